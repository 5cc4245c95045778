# The two set-up commands (make run, make test) and a few conveniences.
BUILD      ?= build
TEST_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# The bounded pass of every fuzz target inside make test.
TEST_FUZZ_SECONDS ?= 3
PACKAGE_BUILD ?= build-package
JOBS       ?= $(shell nproc)

.PHONY: all deps build run server test fuzz bench package format clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/run && ../Tarnox

server: build
	cd $(BUILD)/run && ../Tarnox_Server --headless

$(TEST_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNOX_SANITIZE=ON -DTARNOX_BENCH=OFF

test: deps $(TEST_BUILD)/CMakeCache.txt
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600
	FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_SECONDS=$(TEST_FUZZ_SECONDS) JOBS=$(JOBS) scripts/fuzz.sh

fuzz: deps
	FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) scripts/fuzz.sh

bench: build
	cd $(BUILD) && ./bench/run_benchmarks.sh

# The Debian packages (tarnox, tarnox-data, tarnox-server), built by dpkg-buildpackage from a
# copy of the tree in $(PACKAGE_BUILD); the .deb files are copied here.
package: deps
	scripts/build-debs.sh $(PACKAGE_BUILD) $(JOBS)
	cp $(PACKAGE_BUILD)/*.deb .

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD)
