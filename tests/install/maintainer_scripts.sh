#!/bin/bash
# The server package's maintainer scripts, run as dpkg runs them on an install, an upgrade, a
# removal and a purge: in a small chroot of their own whose systemd is "running", with recording
# stand-ins for systemd-sysusers, systemctl, deb-systemd-invoke and deb-systemd-helper. Each run
# must succeed and ask for what its step needs: the system user, the service restarted on an
# upgrade and stopped on a removal, the state folder kept until a purge removes it.
#
#   maintainer_scripts.sh CONTROL_DIR     (the package's control files, from dpkg-deb -e)
set -u
control=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/tarnox_maintainer_XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: maintainer scripts: $*"
    failures=$((failures + 1))
}

# The chroot: a shell and rm with their libraries, the scripts, and the stand-ins, which append
# their name and arguments to /calls and succeed.
root=$work/root
mkdir -p "$root/usr/bin" "$root/usr/lib" "$root/usr/lib64" "$root/DEBIAN" "$root/tmp" "$root/dev"
# The scripts send output to /dev/null: a plain file does as well as the device there.
: >"$root/dev/null"
for link in bin sbin lib lib64; do ln -s "usr/${link/sbin/bin}" "$root/$link"; done
for program in /usr/bin/dash /usr/bin/rm /usr/bin/env; do
    cp "$program" "$root/usr/bin/"
    for library in $(ldd "$program" | grep -o '/[^ ]*'); do
        mkdir -p "$root$(dirname "$library")"
        cp -L "$library" "$root$library"
    done
done
ln -s dash "$root/usr/bin/sh"
for stand_in in systemd-sysusers systemctl deb-systemd-invoke deb-systemd-helper; do
    printf '#!/bin/sh\necho "%s $*" >> /calls\nexit 0\n' "$stand_in" >"$root/usr/bin/$stand_in"
    chmod 755 "$root/usr/bin/$stand_in"
done
for script in postinst prerm postrm; do
    [ -f "$control/$script" ] && cp "$control/$script" "$root/DEBIAN/"
done

# Runs a maintainer script with dpkg's arguments; the calls it made are in $calls.
in_root() {
    if [ "$(id -u)" = 0 ]; then
        chroot "$root" "$@"
    else
        unshare --map-root-user chroot "$root" "$@"
    fi
}
calls=""
run() {
    local script=$1
    shift
    : >"$root/calls"
    if [ ! -f "$root/DEBIAN/$script" ]; then
        fail "no $script"
    elif ! out=$(in_root /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/sh -e "/DEBIAN/$script" "$@" 2>&1); then
        fail "$script $* failed: $out"
    fi
    calls=$(cat "$root/calls")
}
expect_call() {
    grep -qE "$2" <<<"$calls" || fail "$1: no call like '$2' among: ${calls:-none}"
}
expect_no_call() {
    grep -qE "$2" <<<"$calls" && fail "$1: a call like '$2' among: $calls"
}

in_root /bin/sh -c 'exit 0' 2>/dev/null ||
    { fail "no chroot could be entered (root, or unprivileged user namespaces, are needed)"; exit 1; }
mkdir -p "$root/run/systemd/system" "$root/var/lib/tarnox-server" \
    "$root/etc/systemd/system/multi-user.target.wants"
echo "kept" >"$root/var/lib/tarnox-server/server_config.ini"
template_link=$root/etc/systemd/system/multi-user.target.wants/tarnox-server@27015.service
ln -s /lib/systemd/system/tarnox-server@.service "$template_link"

run postinst configure
expect_call "a first install" '^systemd-sysusers .*tarnox-server\.conf'
expect_no_call "a first install" '(stop|restart) .*tarnox-server'

run prerm upgrade 1.0
expect_no_call "the old version's prerm on an upgrade" 'stop'
run postinst configure 1.0
expect_call "an upgrade" '^systemd-sysusers .*tarnox-server\.conf'
expect_call "an upgrade" "^deb-systemd-invoke (try-)?restart .*tarnox-server\.service"
# The template's running servers run the new program too, restarted once the units are reloaded.
reload_line=$(grep -nE 'daemon-reload' <<<"$calls" | head -n 1 | cut -d: -f1)
template_line=$(grep -nE "^deb-systemd-invoke try-restart .*tarnox-server@\*\.service" <<<"$calls" |
    cut -d: -f1)
[ -n "$template_line" ] && [ -n "$reload_line" ] && [ "$template_line" -gt "$reload_line" ] ||
    fail "an upgrade does not restart the template's servers after the reload: ${calls:-none}"

run prerm remove
expect_call "a removal" "^deb-systemd-invoke stop .*tarnox-server\.service"
expect_call "a removal" "^deb-systemd-invoke stop .*tarnox-server@"
run postrm remove
expect_call "a removal" '^systemctl .*daemon-reload'
[ -f "$root/var/lib/tarnox-server/server_config.ini" ] ||
    fail "a removal deleted the state folder, which only a purge may"
[ -L "$template_link" ] || fail "a removal deleted the operator's links, which only a purge may"

run postrm purge
expect_call "a purge" "^deb-systemd-helper purge .*tarnox-server\.service"
[ -e "$root/var/lib/tarnox-server" ] && fail "a purge left the state folder"
[ -L "$template_link" ] && fail "a purge left the operator's links to template servers"

# Without a running systemd (a container, a chroot) nothing asks for the service manager.
rm -r "$root/run/systemd"
run postinst configure 1.0
expect_no_call "an upgrade without systemd" '^(systemctl|deb-systemd-invoke) '
run prerm remove
expect_no_call "a removal without systemd" '^(systemctl|deb-systemd-invoke) '

exit $((failures > 0))
