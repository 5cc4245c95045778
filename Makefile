# The two set-up commands (make run, make test) and a few conveniences.
BUILD      ?= build
TEST_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
FUZZ_SECONDS ?= 60
# Seconds of mutated inputs per fuzz target inside make test (after its seed corpus).
TEST_FUZZ_SECONDS ?= 3
PACKAGE_BUILD ?= build-package
JOBS       ?= $(shell nproc)
# Tests at once: many end-to-end tests spend most of their time waiting on real time (a minute of
# lossy online play, servers that must time out), so twice the processors keeps both busy.
TEST_JOBS  ?= $(shell echo $$(($(JOBS) * 2)))

.PHONY: all deps build run server test fuzz bench package format pot clean

all: build

deps:
	@scripts/install-deps.sh

# The programs and their assets only: tests and benchmarks have build folders of their own.
$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNOX_TESTS=OFF -DTARNOX_BENCH=OFF

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/run && ../Tarnox

server: build
	cd $(BUILD)/run && ../Tarnox_Server --headless

# One sanitizer build runs every test, the fuzz targets' seed corpus and a few seconds of
# mutations of it included (a plain driver stands in for libFuzzer; make fuzz builds that).
# The sanitizers' reports need line tables only, not full debug information (-g1): the build
# is made from scratch on every clean clone, and full debug information nearly doubles it. -O1 is
# the sanitizers' own advice, and compiles the instrumented code a third quicker than -O2.
TEST_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
	-DTARNOX_SANITIZE=ON -DTARNOX_BENCH=OFF -DTARNOX_FUZZ_TEST_SECONDS=$(TEST_FUZZ_SECONDS)
$(TEST_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(TEST_BUILD) $(TEST_FLAGS)

test: deps $(TEST_BUILD)/CMakeCache.txt
	cmake -S . -B $(TEST_BUILD) $(TEST_FLAGS) > /dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(TEST_JOBS) --timeout 600

fuzz: deps
	FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) scripts/fuzz.sh

$(BENCH_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNOX_TESTS=OFF -DTARNOX_BENCH=ON

bench: deps $(BENCH_BUILD)/CMakeCache.txt
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	cd $(BENCH_BUILD) && ./bench/run_benchmarks.sh

# The Debian packages (tarnox, tarnox-data, tarnox-video, tarnox-server) and their source
# package, built by dpkg-buildpackage from a copy of the tree in $(PACKAGE_BUILD); the .deb files
# and the source package (.dsc, .tar.xz) are copied here.
package: deps
	scripts/build-debs.sh $(PACKAGE_BUILD) $(JOBS)
	cp $(PACKAGE_BUILD)/*.deb $(PACKAGE_BUILD)/*.dsc $(PACKAGE_BUILD)/*.tar.xz .

# The texts the client shows, extracted into po/tarnox.pot; each po/<code>.po gains the new ones
# (untranslated, for a translator to fill in) and loses none.
pot:
	scripts/extract-texts.sh . po/tarnox.pot
	for po in po/*.po; do msgmerge --quiet --update --backup=none --no-fuzzy-matching \
		--add-location=file --no-wrap $$po po/tarnox.pot; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) $(PACKAGE_BUILD)
