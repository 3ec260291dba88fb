#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program as a native Wayland client, in a Weston compositor of its
# own: a key starts a series, a refused answer and a wrong one each bring
# their message, Enter closes it, Tab and Enter on ENDE end the program. It
# must exit with status 0 and print nothing. When a message closes, Weston's
# kiosk shell gives the keyboard back to the main window on Debian 13 and to
# no window on Debian 12; the test clicks into the answer field then, as a
# pupil would, and waits until its text cursor blinks, which it does only
# with the focus: Weston drops keys that reach no focused window. Run inside
# an X display (run-in-x.sh): Weston's headless backend has no seat to type
# with, so Weston runs on its X11 backend and takes keys and clicks from
# xdotool; the program itself speaks only Wayland.
#   wayland_test.sh PATH_TO_MIRELO
set -euo pipefail
source "$(dirname "$0")/xdisplay.sh"
program=$1
work=$(mktemp -d)
weston=
pid=
on_end '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; [ -z "$weston" ] || kill "$weston" 2>/dev/null || true
      rm -rf "$work"'
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The kiosk shell shows the main window full-screen on an output of its size,
# so its controls stand where they stand in the window.
weston --backend=x11-backend.so --shell=kiosk-shell.so --socket=mirelo-test --width=483 --height=217 \
    --idle-time=0 >"$work/weston.log" 2>&1 &
weston=$!
wait_for "Weston's socket" 20 test -S "$XDG_RUNTIME_DIR/mirelo-test" || { cat "$work/weston.log" >&2; exit 1; }
wait_for "Weston's window" 20 eval 'xdotool search --class "^Weston Compositor$" >/dev/null' \
    || { cat "$work/weston.log" >&2; exit 1; }
output=$(xdotool search --class "^Weston Compositor$" | head -n 1)

# screen NAME: the compositor's picture, as $work/NAME.png.
screen() { import -window "$output" "$work/$1.png"; }
# pixels A B: how many pixels differ between two pictures.
pixels() {
    local metric status=0
    metric=$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1) || status=$?
    if [ "$status" -gt 1 ]; then
        echo "compare failed: $metric" >&2
        exit 1
    fi
    awk '{ printf "%d", $1 }' <<<"$metric"
}
# differ A B PIXELS: more than PIXELS pixels differ. A blink of the text
# cursor changes under 50, typed characters or a focus frame a few hundred, a
# window or message coming or going tens of thousands.
differ() { [ "$(pixels "$1" "$2")" -gt "$3" ]; }
# change_over SECONDS: how many pixels change within that time.
change_over() {
    screen first
    sleep "$1"
    screen second
    pixels first second
}
blink=200
big=5000
screen empty

# No X for the program: only the Wayland socket.
env -u DISPLAY WAYLAND_DISPLAY=mirelo-test QT_QPA_PLATFORM=wayland LANG=de_DE.UTF-8 \
    "$program" >"$work/out" 2>&1 &
pid=$!
xdotool windowfocus --sync "$output"
xdotool mousemove --window "$output" 420 40 # over the answer field

# The compositor is all the test can see. A step waits for the big change it
# is taken for, so that neither a blink nor the echo of a typed key counts as
# its outcome, then for the picture to stand still.
settled() { [ "$(change_over 0.3)" -le "$blink" ]; }
step() { # step WHAT KEYS...
    local what=$1
    shift
    screen before
    xdotool key --delay 50 "$@"
    wait_for "$what" 20 eval 'screen now && differ before now "$big"'
    wait_for "the picture to settle after $what" 20 settled
}
blinks() {
    local changed
    changed=$(change_over 0.2)
    [ "$changed" -gt 0 ] && [ "$changed" -le "$blink" ]
}
focus_answer() { # the pointer rests on the answer field
    xdotool click 1
    wait_for "the answer field's text cursor to blink" 20 blinks
}
wait_for "the main window" 20 eval 'screen now && differ empty now "$big"'
wait_for "the main window to settle" 20 settled
step "the series to start" a
step "the message on a refused answer" x Return
step "the message to close" Return
focus_answer
step "the message with the right result" 1 2 3 4 5 Return # never right: results lie within -100..100
step "the message to close" Return
focus_answer
xdotool key Tab Return # Tab from the answer field reaches ENDE
# First the window must go (the keys arrived and ENDE closed it), then the
# process must end: two faults, told apart.
wait_for "the window to close after Tab and Enter on ENDE" 20 eval 'screen now && ! differ empty now "$blink"'
expect_clean_exit "$pid" "$work/out"
pid=
echo "a native Wayland client: started, answered, ended cleanly"
