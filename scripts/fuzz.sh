#!/bin/sh
# Builds the coverage-guided fuzz targets (clang, in a build folder of their own) and runs each
# for FUZZ_SECONDS (default 60), one after the other. Fails on the first crash, leak, timeout or
# broken invariant; the input that found it is kept under $FUZZ_BUILD/fuzz/findings/.
# FUZZ_TARGETS picks some of the targets (default: all).
set -e
FUZZ_BUILD=${FUZZ_BUILD:-build-fuzz}
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
FUZZ_TARGETS=${FUZZ_TARGETS:-"server_dispatch client_dispatch chat_command key_config online_settings rankings server_config"}
JOBS=${JOBS:-$(nproc)}
# Slower than this for one input counts as a hang.
INPUT_TIMEOUT_SECONDS=10

if [ ! -f "$FUZZ_BUILD/CMakeCache.txt" ]; then
    launcher=""
    command -v ccache >/dev/null && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
    # -O1 with line tables: quick to build, and the reports still name files and lines.
    cmake -S . -B "$FUZZ_BUILD" -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" \
        -DCMAKE_CXX_COMPILER=clang++ $launcher -DTARNOX_FUZZ=ON -DTARNOX_TESTS=OFF -DTARNOX_BENCH=OFF
fi
cmake --build "$FUZZ_BUILD" -j "$JOBS" --target fuzzers

out=$(cd "$FUZZ_BUILD/fuzz" && pwd)
rm -rf "$out/seeds"
"$out/fuzz_seeds" "$out/seeds"
mkdir -p "$out/findings"
# The targets write their files in a scratch folder; a memory-backed one keeps them fast.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm

for target in $FUZZ_TARGETS; do
    mkdir -p "$out/corpus/$target"
    echo "fuzz_$target: $FUZZ_SECONDS s"
    "$out/fuzz_$target" -max_total_time="$FUZZ_SECONDS" -timeout=$INPUT_TIMEOUT_SECONDS \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/findings/$target-" \
        "$out/corpus/$target" "$out/seeds/$target" 2>"$out/$target.log" || {
        tail -n 60 "$out/$target.log"
        echo "fuzz_$target found a fault: see $out/findings/"
        exit 1
    }
    grep -E '^#[0-9]+[[:space:]]+DONE' "$out/$target.log" || true
done
