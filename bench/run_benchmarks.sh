#!/bin/sh
# Runs every benchmark program, then times the client's start-up and its title scene with --stats.
# From the build folder: bench/run_benchmarks.sh
set -e
cd "$(dirname "$0")/.."
for b in bench/*_bench; do
    [ -x "$b" ] && "$b"
done
cd run
start=$(date +%s%N)
../Tarnox --headless --no-pacing --frames 1 > /dev/null
end=$(date +%s%N)
echo "client start-up to first frame and exit: $(( (end - start) / 1000000 )) ms"
echo "title scene, 600 frames:"
../Tarnox --headless --no-pacing --frames 600 --stats
