#!/bin/bash
# The installed programs, run as a player and an operator would: installed into a scratch prefix,
# started from an unrelated folder with a scratch HOME and no XDG variables, they must find their
# assets and keep every file under the per-user folders, none in the working folder.
#
#   installed_programs.sh BUILD_DIR VERSION
set -u
build=$1
version=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tarnox_install_XXXXXX")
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
expect_file() {
    [ -f "$1" ] || fail "missing $1"
}

prefix=$scratch/prefix
work=$scratch/elsewhere
home=$scratch/home
mkdir -p "$work" "$home"
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log"; echo "FAIL: cmake --install"; exit 1; }

# Runs an installed program in the unrelated folder as a player with nothing set up.
as_player() {
    (cd "$work" && env -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_CONFIG_HOME -u XDG_PICTURES_DIR \
        -u STATE_DIRECTORY -u XDG_RUNTIME_DIR -u RUNTIME_DIRECTORY HOME="$home" "$@")
}

# Both programs answer --version and --help without starting.
for program in tarnox tarnox-server; do
    out=$(as_player "$prefix/games/$program" --version) || fail "$program --version status"
    [ "$out" = "Tarnox $version" ] || fail "$program --version printed '$out'"
    out=$(as_player "$prefix/games/$program" --help) || fail "$program --help status"
    for word in --headless --frames --clock-start --seed --stats --help --version "saves: " "logs: "; do
        [[ $out == *"$word"* ]] || fail "$program --help does not mention $word"
    done
done
out=$(as_player "$prefix/games/tarnox" --help)
[[ $out == *"assets: $prefix/share/games/tarnox/res"* ]] || fail "--help names no assets: $out"
[[ $out == *"saves: $home/.local/share/tarnox/save"* ]] || fail "--help names no saves: $out"

# The client: assets from the prefix, files under the home folder.
as_player timeout 120 "$prefix/games/tarnox" --headless --frames 60 \
    --screenshot "60:$scratch/title.png" >"$scratch/client.out" 2>&1 ||
    { cat "$scratch/client.out"; fail "the installed client did not exit cleanly"; }
expect_file "$scratch/title.png"
[ "$(stat -c %s "$scratch/title.png" 2>/dev/null || echo 0)" -gt 20000 ] ||
    fail "the title screenshot is nearly empty: were the assets found?"
grep -q "読み込み失敗\|not found" "$scratch/client.out" && fail "assets missing: $(cat "$scratch/client.out")"
expect_file "$home/.local/share/tarnox/save/keyconf.ini"
[ "$(stat -c %a "$home/.local/share/tarnox/save")" = 700 ] || fail "the save folder is not private"
[ "$(stat -c %a "$home/.local/share/tarnox")" = 700 ] || fail "the data folder is not private"
[ -d "$home/.local/state/tarnox/log" ] || fail "no log folder under the state home"

# A project folder with a res/ of its own (not a build's) is not the game's: the installed game
# still takes the installed assets and keeps its files in the per-user folders.
project=$scratch/project
mkdir -p "$project/res"
(cd "$project" && env -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_CONFIG_HOME HOME="$home" \
    timeout 120 "$prefix/games/tarnox" --headless --frames 30 >"$scratch/project.out" 2>&1) ||
    fail "the installed client in a project folder: $(cat "$scratch/project.out")"
[ -e "$project/save" ] && fail "the installed client wrote save/ into a project folder"

# A client that finds no assets says where it looked, and leaves with status 1.
mkdir -p "$scratch/bare/games"
cp "$prefix/games/tarnox" "$scratch/bare/games/"
(cd "$work" && HOME="$home" "$scratch/bare/games/tarnox" --headless --frames 1 \
    >"$scratch/bare.out" 2>&1)
[ $? = 1 ] || fail "a client without assets did not leave with status 1"
grep -q "$work/res" "$scratch/bare.out" && grep -q "$scratch/bare/share/games/tarnox/res" \
    "$scratch/bare.out" || fail "the missing-assets message does not name the folders tried: \
$(cat "$scratch/bare.out")"

# The server: standard input at its end (as under the service manager) neither stops it nor
# keeps it busy; SIGTERM saves its configuration and closes its log under its state folder.
port=$((40000 + RANDOM % 20000))
(cd "$work" && exec env -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_CONFIG_HOME \
    -u XDG_RUNTIME_DIR HOME="$home" \
    timeout 120 "$prefix/games/tarnox-server" --headless "port=$port" \
    </dev/null >"$scratch/server.out" 2>&1) &
server_pid=$!
state=$home/.local/state/tarnox-server
for _ in $(seq 100); do
    ls "$state"/log/server_*.log >/dev/null 2>&1 && break
    sleep 0.1
done
started=$(date +%s%N)
sleep 3
running=$(pgrep -P "$server_pid" -x tarnox-server || pgrep -P "$server_pid")
if [ -z "$running" ] || ! kill -0 "$running" 2>/dev/null; then
    fail "the server stopped at the end of its standard input"
else
    read -r -a fields <"/proc/$running/stat"
    cpu_ticks=$((fields[13] + fields[14]))
    wall_ticks=$((($(date +%s%N) - started) * $(getconf CLK_TCK) / 1000000000))
    # A loop polling a closed input would take a whole core; a paced server takes a sliver.
    [ "$cpu_ticks" -lt "$wall_ticks" ] || fail "the server spun: $cpu_ticks CPU ticks in $wall_ticks"
    kill -TERM "$running"
fi
wait "$server_pid" || fail "the server did not leave cleanly after SIGTERM: $(cat "$scratch/server.out")"
server_pid=""
expect_file "$state/save/server_config.ini"
log=$(ls "$state"/log/server_*.log 2>/dev/null | head -1)
[ -n "$log" ] && grep -q "Port = $port" "$log" || fail "no server log under $state/log"
[ -n "$log" ] && grep -q "サーバーを閉じた" "$log" || fail "the log was not closed by SIGTERM"

leftovers=$(ls -A "$work")
[ -z "$leftovers" ] || fail "files written into the working folder: $leftovers"
[ $failures = 0 ] && echo "installed programs: ok"
exit $((failures > 0))
