#!/bin/sh
# Builds the Debian packages (tarnox, tarnox-data, tarnox-server and their -dbgsym) with
# dpkg-buildpackage from a copy of the source tree, so that nothing of another build folder is
# reused and nothing is written beside the tree.
#
#   scripts/build-debs.sh OUT_DIR [JOBS]
# The .deb files end up in OUT_DIR; OUT_DIR/build.log holds the build's output.
set -eu
out=$1
jobs=${2:-2}
top=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -rf "$out/src" "$out"/*.deb "$out"/*.ddeb "$out"/*.changes "$out"/*.buildinfo
mkdir "$out/src"
# The tracked files and new ones not ignored: what a clean clone of this work would hold.
(cd "$top" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 -I{} sh -c '[ -e "$1" ] && printf "%s\0" "$1"' _ {} |
    tar --null -T - -cf -) | tar -xf - -C "$out/src"
if ! (cd "$out/src" &&
    DEB_BUILD_OPTIONS="parallel=$jobs nocheck" dpkg-buildpackage -us -uc -b) \
    >"$out/build.log" 2>&1; then
    tail -n 40 "$out/build.log"
    echo "build-debs: dpkg-buildpackage failed; see $out/build.log" >&2
    exit 1
fi
rm -rf "$out/src"
ls "$out"/*.deb
