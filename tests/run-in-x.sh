#!/usr/bin/env bash
# Runs a command in a fresh X display with a window manager, so that windows
# are mapped, framed, activated and focused as on a pupil's desktop.
#   run-in-x.sh COMMAND [ARGS...]
set -euo pipefail
work=$(mktemp -d)
pids=()
cleanup() {
    [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A session of its own, as a desktop login would give.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Xvfb picks a free display itself and writes its number to fd 5.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
# Openbox publishes its client list once it has started up and manages
# windows; a window mapped earlier would be adopted without the focus.
for _ in $(seq 200); do
    xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

"$@"
