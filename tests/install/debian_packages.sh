#!/bin/bash
# The Debian packages as a packager judges them: dpkg-buildpackage builds the source package and
# the four binary ones from a copy of the tree, lintian finds no error or warning in any, and the
# packages unpacked into a scratch root hold what they must, with maintainer scripts that, run in
# a chroot, make the system user and restart, stop and clean up the service.
#
#   debian_packages.sh SOURCE_DIR VERSION
# Exit status 77 (skipped) when the Debian tools are not installed.
set -u
source_dir=$1
version=$2
for tool in dpkg-buildpackage dpkg-parsechangelog dh lintian dpkg-deb readelf; do
    command -v "$tool" >/dev/null ||
        { echo "skipped: $tool is not installed (scripts/install-deps.sh installs it)"; exit 77; }
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarnox_debs_XXXXXX")
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill -KILL "$server_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

started=$(date +%s)
# What is judged here is the packaging, not the optimiser: a lighter optimisation and line tables
# only (dpkg-buildflags appends them to its own flags; hardening stays) shorten the build, and so
# does compiling a few files at a time as one (the same files, the same programs).
TARNOX_UNITY_BUILD=ON DEB_CXXFLAGS_APPEND="-O1 -g1" \
    "$source_dir/scripts/build-debs.sh" "$scratch/out" 2 >/dev/null ||
    { echo "FAIL: the build"; exit 1; }
echo "debian packages: built in $(($(date +%s) - started)) s"
# The source format is 3.0 (native): the version is the program's own (or it with +N for a change
# of the packaging alone), never one with a Debian revision, which dpkg-source refuses.
package_version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
[[ $package_version == "$version" || $package_version == "$version"+* ]] ||
    fail "the package version $package_version is not the program's $version"
[[ $package_version == *-* ]] && fail "the native package version $package_version has a revision"
deb() { echo "$scratch/out/$1_${package_version}_$2.deb"; }
game=$(deb tarnox amd64)
data=$(deb tarnox-data all)
video=$(deb tarnox-video amd64)
server=$(deb tarnox-server amd64)
dsc=$scratch/out/tarnox_${package_version}.dsc
for package in "$game" "$data" "$video" "$server" "$(deb tarnox-dbgsym amd64)" \
    "$(deb tarnox-video-dbgsym amd64)" "$(deb tarnox-server-dbgsym amd64)" "$dsc" \
    "$scratch/out/tarnox_${package_version}.tar.xz"; do
    [ -f "$package" ] || { ls "$scratch/out"; echo "FAIL: no $package"; exit 1; }
done

# lintian over the source package and the binary ones: no error and no warning (informational
# and pedantic notes may stay).
lintian --fail-on error,warning "$dsc" "$game" "$data" "$video" "$server" \
    >"$scratch/lintian.txt" 2>&1 ||
    fail "lintian: $(cat "$scratch/lintian.txt")"
grep -q "^[EW]: " "$scratch/lintian.txt" && fail "lintian: $(grep "^[EW]: " "$scratch/lintian.txt")"

# make package copies the packages into the tree: git must not see them, or the next build's copy
# of the tree would carry them.
if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
    for file in "$scratch/out"/*.deb "$scratch/out"/*.dsc "$scratch/out"/*.tar.xz; do
        git -C "$source_dir" check-ignore -q "$(basename "$file")" ||
            fail "git does not ignore $(basename "$file")"
    done
fi

# What each package holds, unpacked into one scratch root as dpkg would lay them out.
root=$scratch/root
for package in "$game" "$data" "$video" "$server"; do dpkg-deb -x "$package" "$root"; done
for path in usr/games/tarnox usr/games/tarnox-server usr/share/man/man6/tarnox.6.gz \
    usr/share/man/man6/tarnox-server.6.gz usr/share/games/tarnox/res/gui/icon.png \
    usr/share/games/tarnox/res/bgm/forest01.ogg usr/share/applications/org.tarnox.Tarnox.desktop \
    usr/share/metainfo/org.tarnox.Tarnox.metainfo.xml \
    usr/share/icons/hicolor/48x48/apps/org.tarnox.Tarnox.png \
    usr/share/locale/en/LC_MESSAGES/tarnox.mo \
    lib/systemd/system/tarnox-server.service lib/systemd/system/tarnox-server@.service \
    usr/lib/sysusers.d/tarnox-server.conf usr/share/doc/tarnox-server/copyright \
    usr/share/doc/tarnox-data/README.md.gz; do
    [ -e "$root/$path" ] || fail "no /$path"
done
# The server speaks the operator's language without the game's data installed.
dpkg-deb -c "$server" | grep -q "/usr/share/locale/en/LC_MESSAGES/tarnox-server.mo$" ||
    fail "tarnox-server lacks its text catalogue"
readmes=$(find "$root/usr/share/doc" -name "README*")
[ "$(wc -l <<<"$readmes")" = 1 ] || fail "the README is shipped more than once: $readmes"
font=$root/usr/share/games/tarnox/res/font/pelora-P.ttf
[[ $(readlink "$font") == ../* ]] && [[ $(readlink "$font") == */fonts/truetype/vlgothic/* ]] ||
    fail "the font is not a relative link to fonts-vlgothic: $(readlink "$font")"
for stray in .portable .generated; do
    [ -e "$root/usr/share/games/tarnox/res/$stray" ] && fail "the data holds res/$stray"
done
[ "$(dpkg-deb -f "$data" Architecture)" = all ] || fail "tarnox-data is not Architecture: all"
dpkg-deb -f "$game" Depends | grep -q "tarnox-data (= $package_version)" ||
    fail "tarnox does not depend on its data: $(dpkg-deb -f "$game" Depends)"
# The video module: in the game's private library folder, the only part that links FFmpeg, in a
# package of its own, so that FFmpeg's libraries come only with the module the game suggests.
modules=("$root"/usr/lib/*/tarnox/libtarnox-video.so)
[ -f "${modules[0]}" ] || fail "no /usr/lib/<triplet>/tarnox/libtarnox-video.so"
[ -f "${modules[0]}" ] && ! readelf -d "${modules[0]}" | grep -q "libavcodec" &&
    fail "the video module does not link FFmpeg"
grep -q "/tarnox/libtarnox-video.so$" <<<"$(dpkg-deb -c "$video")" ||
    fail "tarnox-video does not hold the video module"
grep -q "libtarnox-video" <<<"$(dpkg-deb -c "$game")" && fail "tarnox holds the video module"
readelf -d "$root/usr/games/tarnox" | grep -qiE "libav|libsw" &&
    fail "the game program links FFmpeg instead of loading its video module"
grep -qiE "libav|libsw" <<<"$(dpkg-deb -f "$game" Depends)" &&
    fail "tarnox depends on FFmpeg: $(dpkg-deb -f "$game" Depends)"
depends=$(dpkg-deb -f "$video" Depends)
grep -q "libavcodec" <<<"$depends" && grep -q "libavformat" <<<"$depends" &&
    grep -q "tarnox (= $package_version)" <<<"$depends" ||
    fail "tarnox-video does not depend on FFmpeg and its game: $depends"
dpkg-deb -f "$game" Suggests Recommends | grep -q "tarnox-video" ||
    fail "tarnox neither suggests nor recommends tarnox-video"
depends=$(dpkg-deb -f "$server" Depends)
grep -qiE "sdl|openal|sndfile|vorbis|libpng|fonts-|libav|libsw" <<<"$depends" &&
    fail "the server depends on the desktop stack: $depends"
readelf -d "$root/usr/games/tarnox-server" | grep -qiE "sdl|openal|sndfile|vorbis|libav|libsw" &&
    fail "the server program links a window or sound library"

# Stripped, hardened programs: position independent, bound now, fortified, stack protected.
for program in tarnox tarnox-server; do
    binary=$root/usr/games/$program
    readelf -S "$binary" | grep -q "\.debug_info" && fail "$program is not stripped"
    readelf -h "$binary" | grep -q "DYN" || fail "$program is not position independent"
    readelf -d "$binary" | grep -q "BIND_NOW\|FLAGS_1.*NOW" || fail "$program is not bound now"
    symbols=$(readelf -W --dyn-syms "$binary")
    grep -q "__stack_chk_fail" <<<"$symbols" || fail "$program has no stack protector"
    grep -q "_chk@" <<<"$symbols" || fail "$program is not fortified"
done

# The maintainer scripts: they parse, and run as dpkg runs them they make the system user,
# restart the service on an upgrade, stop it on removal, and clean up on purge with the state
# folder.
dpkg-deb -e "$server" "$scratch/control"
for script in postinst prerm postrm; do
    [ -f "$scratch/control/$script" ] || { fail "tarnox-server has no $script"; continue; }
    sh -n "$scratch/control/$script" || fail "$script does not parse"
done
"$(dirname "$0")/maintainer_scripts.sh" "$scratch/control" || fail "the maintainer scripts"

# The units: a start that cannot succeed is not retried for ever. A refused command line (status
# 2) is not retried at all; any other failure reaches the start limit, its tries RestartSec apart
# within the interval. The state folder the service manager made for nothing goes again.
for unit in tarnox-server.service tarnox-server@.service; do
    file=$root/lib/systemd/system/$unit
    setting() { sed -n "s/^$1=//p" "$file" | tail -n 1; }
    [[ " $(setting RestartPreventExitStatus) " == *" 2 "* ]] ||
        fail "$unit restarts after a refused command line"
    interval=$(setting StartLimitIntervalSec)
    burst=$(setting StartLimitBurst)
    pause=$(setting RestartSec)
    [[ $interval =~ ^[0-9]+$ && $burst =~ ^[0-9]+$ && $pause =~ ^[0-9]+$ ]] &&
        [ "$burst" -gt 0 ] && [ $((burst * pause)) -lt "$interval" ] ||
        fail "$unit never reaches its start limit: $burst starts ${pause} s apart in ${interval} s"
    grep -q "^ExecStopPost=.*rmdir --ignore-fail-on-non-empty %S/$(setting StateDirectory)$" \
        "$file" || fail "$unit leaves an empty state folder behind"
done

# The units: sandboxed to an exposure of 2.5 or less.
if systemd-analyze --version >/dev/null 2>&1; then
    for unit in tarnox-server.service tarnox-server@.service; do
        out=$(systemd-analyze security --offline=true --threshold=25 \
            "$root/lib/systemd/system/$unit" 2>&1) ||
            fail "$unit is exposed: $(tail -n 1 <<<"$out")"
    done
fi

# The packaged server runs without any window library and answers its operator.
home=$scratch/home
mkdir -p "$home"
out=$("$root/usr/games/tarnox-server" --version) || fail "tarnox-server --version"
[ "$out" = "Tarnox $version" ] || fail "tarnox-server --version printed '$out'"
port=$((40000 + RANDOM % 20000))
(cd "$scratch" && exec env -u XDG_STATE_HOME -u XDG_RUNTIME_DIR -u STATE_DIRECTORY \
    -u RUNTIME_DIRECTORY HOME="$home" "$root/usr/games/tarnox-server" "port=$port" \
    </dev/null >"$scratch/server.out" 2>&1) &
server_pid=$!
socket=$home/.local/state/tarnox-server/control-$port.sock
for _ in $(seq 100); do
    [ -S "$socket" ] && break
    sleep 0.1
done
answer=$(cd "$scratch" && env -u XDG_STATE_HOME -u XDG_RUNTIME_DIR HOME="$home" \
    "$root/usr/games/tarnox-server" --command "ban 203.0.113.5 60" --port "$port") ||
    fail "--command was not answered: $answer $(cat "$scratch/server.out")"
[[ $answer == *"203.0.113.5"* ]] || fail "--command printed '$answer'"
kill -TERM "$server_pid"
wait "$server_pid" || fail "the packaged server did not leave cleanly: $(cat "$scratch/server.out")"
server_pid=""

[ $failures = 0 ] && echo "debian packages: ok"
exit $((failures > 0))
