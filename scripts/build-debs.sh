#!/bin/sh
# Builds the Debian source package and the binary ones (tarnox, tarnox-data, tarnox-video,
# tarnox-server and their -dbgsym) with dpkg-buildpackage from a copy of the source tree, so that
# nothing of another build folder is reused and nothing is written beside the tree.
#
#   scripts/build-debs.sh OUT_DIR [JOBS]
# The .dsc, .tar.xz, .deb and .changes files end up in OUT_DIR; OUT_DIR/build.log holds the
# build's output.
set -eu
out=$1
jobs=${2:-2}
top=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
# The copy is named as dpkg-source expects a source folder: <package>-<version>.
src=$out/tarnox-$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
rm -rf "$out"/tarnox-*/ "$out/src" "$out"/*.deb "$out"/*.ddeb "$out"/*.changes \
    "$out"/*.buildinfo "$out"/*.dsc "$out"/*.tar.*
mkdir "$src"
# The tracked files and new ones not ignored: what a clean clone of this work would hold.
(cd "$top" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 -I{} sh -c '[ -e "$1" ] && printf "%s\0" "$1"' _ {} |
    tar --null -T - -cf -) | tar -xf - -C "$src"
if ! (cd "$src" && DEB_BUILD_OPTIONS="parallel=$jobs nocheck" dpkg-buildpackage -us -uc) \
    >"$out/build.log" 2>&1; then
    tail -n 40 "$out/build.log"
    echo "build-debs: dpkg-buildpackage failed; see $out/build.log" >&2
    exit 1
fi
rm -rf "$src"
ls "$out"/*.dsc "$out"/*.deb
