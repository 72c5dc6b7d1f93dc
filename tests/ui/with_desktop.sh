#!/bin/sh
# with_desktop.sh WxH COMMAND...: runs COMMAND on a virtual X display of
# WxH pixels managed by a window manager (openbox), as a student's desktop
# frames the windows; both go when COMMAND ends. The window manager's
# files stay in a temporary folder of its own.
set -eu
size=$1
shift
dir=$(mktemp -d)
x=
wm=
cleanup() {
    [ -z "$wm" ] || kill "$wm" 2>/dev/null || true
    [ -z "$x" ] || kill "$x" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT INT TERM

# The server names its display once it accepts clients.
Xvfb -displayfd 3 -nolisten tcp -screen 0 "${size}x24" 3>"$dir/display" 2>"$dir/xvfb.log" &
x=$!
while ! grep -q '^[0-9]' "$dir/display" 2>/dev/null; do
    kill -0 "$x" 2>/dev/null || { cat "$dir/xvfb.log" >&2; exit 1; }
    sleep 0.05
done
DISPLAY=:$(head -n 1 "$dir/display")
export DISPLAY

# openbox runs its start-up command once it manages the screen.
mkdir -p "$dir/home"
HOME=$dir/home XDG_CONFIG_HOME=$dir/home XDG_CACHE_HOME=$dir/home XDG_DATA_HOME=$dir/home \
    openbox --startup "touch $dir/managed" >"$dir/wm.log" 2>&1 &
wm=$!
while [ ! -e "$dir/managed" ]; do
    kill -0 "$wm" 2>/dev/null || { cat "$dir/wm.log" >&2; exit 1; }
    sleep 0.05
done

"$@"
