#!/usr/bin/env bash
# Starts the real program, waits for its window, works one task with the
# keyboard, opens the help and ends the program with "ENDE". It must exit with
# status 0 and print nothing: no Qt warning, and in the sanitizer build no
# leak report. Run inside run-in-x.sh.
#   program_test.sh PATH_TO_MIRELO
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

"$program" >"$work/out" 2>&1 &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Mirelo 1\.04$' | head -n 1)

xdotool type --window "$window" a            # starts the series
xdotool type --window "$window" 12345        # some answer, right or wrong
xdotool key --window "$window" Return
sleep 0.5
# A wrong answer brings a message box; Return closes it.
if [ "$(xdotool search --onlyvisible --name '^Mirelo 1\.04$' | wc -l)" -gt 1 ]; then
    xdotool key Return
    sleep 0.3
fi
xdotool mousemove --window "$window" 356 192 click 1   # "Hilfe"
timeout 10 xdotool search --sync --onlyvisible --name '^Hilfe$' >/dev/null
xdotool mousemove --window "$window" 452 192 click 1   # "ENDE"

status=0
timeout 20 tail --pid="$pid" -f /dev/null || { echo "FAIL: still running after ENDE" >&2; exit 1; }
wait "$pid" || status=$?
if [ "$status" -ne 0 ] || [ -s "$work/out" ]; then
    echo "FAIL: exit status $status; output:" >&2
    cat "$work/out" >&2
    exit 1
fi
echo "started, answered, opened help, ended cleanly"
