#!/bin/bash
# The installed desktop files and service units pass their own validators, and the Debian package
# holds the installed tree with the dependencies it needs.
#
#   installed_files.sh validate BUILD_DIR
#   installed_files.sh package BUILD_DIR VERSION
# Exit status 77 (skipped) when a validator cannot run on this machine.
set -u
mode=$1
build=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarnox_files_XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
app_id=org.tarnox.Tarnox

validate() {
    local prefix=$scratch/prefix skipped=""
    cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
    if command -v desktop-file-validate >/dev/null; then
        out=$(desktop-file-validate "$prefix/share/applications/$app_id.desktop" 2>&1) ||
            fail "desktop entry: $out"
        [ -z "$out" ] || fail "desktop entry warnings: $out"
        grep -q "^Comment\[ja\]=" "$prefix/share/applications/$app_id.desktop" ||
            fail "the desktop entry has no Japanese comment"
    else
        skipped="$skipped desktop-file-validate"
    fi
    if command -v appstreamcli >/dev/null; then
        out=$(appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" 2>&1) ||
            fail "metainfo: $out"
    else
        skipped="$skipped appstreamcli"
    fi
    for size in 32 48 64 128 256; do
        icon=$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png
        file "$icon" | grep -q "PNG image data, $size x $size" || fail "icon $size: $(file "$icon")"
    done
    for page in tarnox tarnox-server; do
        out=$(LC_ALL=C.UTF-8 man --warnings -l "$prefix/share/man/man6/$page.6" 2>&1 >/dev/null)
        [ -z "$out" ] || fail "man page $page: $out"
    done
    # The units name the program where the configured prefix puts it; point them at this install.
    if systemd-analyze --version >/dev/null 2>&1; then
        mkdir -p "$scratch/units"
        for unit in tarnox-server.service tarnox-server@.service; do
            sed "s|^ExecStart=[^ ]*|ExecStart=$prefix/games/tarnox-server|" \
                "$prefix/lib/systemd/system/$unit" >"$scratch/units/$unit"
        done
        grep -q "^ExecStart=.* --headless port=%i$" "$scratch/units/tarnox-server@.service" ||
            fail "the template does not take its port from the instance"
        out=$(systemd-analyze verify --man=no "$scratch/units/tarnox-server.service" \
            "$scratch/units/tarnox-server@51300.service" 2>&1) || fail "units: $out"
        [ -z "$out" ] || fail "unit warnings: $out"
        # Sandboxed: an exposure of 2.5 or less (the scale's 25 of 100).
        for unit in tarnox-server.service tarnox-server@.service; do
            out=$(systemd-analyze security --offline=true --threshold=25 "$scratch/units/$unit" \
                2>&1) || fail "$unit is exposed: $(tail -n 1 <<<"$out")"
        done
    else
        skipped="$skipped systemd-analyze"
    fi
    [ -f "$prefix/share/doc/tarnox/LICENSE" ] && [ -f "$prefix/share/doc/tarnox/FONT-LICENSE" ] ||
        fail "the licences are not installed"
    [ $failures = 0 ] && [ -n "$skipped" ] && { echo "skipped:$skipped"; exit 77; }
}

package() {
    local version=$1
    (cd "$build" && cpack -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1) ||
        { cat "$scratch/cpack.log"; echo "FAIL: cpack"; exit 1; }
    deb=$scratch/package/tarnox_${version}_amd64.deb
    [ -f "$deb" ] || { ls "$scratch/package"; echo "FAIL: no $deb"; exit 1; }
    listing=$(dpkg-deb -c "$deb")
    for path in games/tarnox games/tarnox-server share/games/tarnox/res/gui/icon.png \
        share/games/tarnox/res/bgm/forest01.ogg share/applications/$app_id.desktop \
        share/metainfo/$app_id.metainfo.xml share/icons/hicolor/256x256/apps/$app_id.png \
        share/man/man6/tarnox.6 share/man/man6/tarnox-server.6 \
        share/locale/en/LC_MESSAGES/tarnox.mo share/locale/en/LC_MESSAGES/tarnox-server.mo \
        lib/systemd/system/tarnox-server.service lib/systemd/system/tarnox-server@.service \
        lib/sysusers.d/tarnox-server.conf share/doc/tarnox/LICENSE share/doc/tarnox/FONT-LICENSE; do
        grep -q "/$path\$" <<<"$listing" || fail "the package lacks $path"
    done
    grep -q "share/games/tarnox/res/font/pelora-P.ttf -> /usr/share/fonts/" <<<"$listing" ||
        fail "the package's font is not the system's"
    grep -q "save/\|log/\|\.generated" <<<"$listing" && fail "the package holds runtime files"
    # FFmpeg is the video module's, in the game's private library folder; the program maps it
    # only to export a video.
    grep -q "/lib/\(.*/\)\?tarnox/libtarnox-video.so\$" <<<"$listing" ||
        fail "the package lacks the video module"
    depends=$(dpkg-deb -f "$deb" Depends)
    for needed in fonts-vlgothic libsdl2 libsdl2-image libsdl2-ttf libopenal libsndfile1 libavcodec \
        libavformat libc6; do
        grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
    done
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
    dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -q "postinst" || fail "no postinst"
}

case $mode in
    validate) validate ;;
    package) package "$3" ;;
    *) echo "unknown mode $mode"; exit 2 ;;
esac
[ $failures = 0 ] && echo "$mode: ok"
exit $((failures > 0))
