#!/bin/sh
# Installs the Debian packages the build and the tests need, only when one is missing.
set -e
PACKAGES="build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev \
libopenal-dev libsndfile1-dev libvorbis-dev libpng-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev \
fonts-vlgothic clang-format clang libclang-rt-14-dev desktop-file-utils appstream dpkg-dev file man-db \
systemd libsodium-dev xvfb gettext debhelper lintian libsystemd-dev \
libavcodec-dev libavformat-dev libswscale-dev libswresample-dev python3"
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q || true
$SUDO apt-get install -y -q --no-install-recommends $missing
