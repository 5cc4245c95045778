#!/bin/sh
# Runs every benchmark program, then the programs' own --stats runs. From the build folder.
set -e
cd "$(dirname "$0")/.."
for b in bench/*_bench; do
    [ -x "$b" ] && "$b"
done
cd run
../Tarnox --headless --no-pacing --frames 600 --stats
