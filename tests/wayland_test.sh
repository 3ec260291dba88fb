#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program as a native Wayland client, in a Weston compositor of its
# own: a key starts a series, a refused answer and a wrong one each bring
# their message, Enter closes it, Tab and Enter on ENDE end the program. It
# must exit with status 0 and print nothing. Each step waits on the Wayland
# protocol between the program and Weston, as libwayland logs it for the
# program (WAYLAND_DEBUG): which surface has the keyboard, which windows
# stand, what the program drew after a key; nothing is read off the screen.
# When a message closes, Weston's kiosk shell gives the keyboard back to the
# main window on Debian 13 and to no window on Debian 12, and drops keys that
# reach no window: the test clicks into the answer field then, as a pupil
# would, and waits until the main window has the keyboard. Run inside an X
# display (run-in-x.sh): Weston's headless backend has no seat to type with,
# so Weston runs on its X11 backend and takes keys and clicks from xdotool;
# the program itself speaks only Wayland.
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

# No X for the program: only the Wayland socket. What it says to Weston and
# hears back goes with what it prints, one message a line.
protocol=$work/protocol
env -u DISPLAY WAYLAND_DISPLAY=mirelo-test QT_QPA_PLATFORM=wayland LANG=de_DE.UTF-8 WAYLAND_DEBUG=client \
    "$program" >"$protocol" 2>&1 &
pid=$!
xdotool windowfocus --sync "$output"
xdotool mousemove --window "$output" 420 40 # over the answer field

# What the protocol tells so far. A line of it begins with its time in
# brackets; a request from the program carries "->". An object is named
# "wl_surface@16" by libwayland up to 1.22 (Debian 12), "wl_surface#16"
# from 1.23 on (Debian 13).
messages() { grep -aE '^\[ *[0-9]+\.[0-9]+\] ' "$protocol" || true; }
# The surfaces of the windows the program made, in order, and of those
# still standing.
window_surfaces() {
    messages | sed -nE 's/.*-> xdg_wm_base[@#][0-9]+\.get_xdg_surface\(new id xdg_surface[@#][0-9]+, (wl_surface[@#][0-9]+)\).*/\1/p'
}
windows_made() { messages | grep -c -- '-> xdg_surface[@#][0-9]*\.get_toplevel(' || true; }
windows_gone() { messages | grep -c -- '-> xdg_toplevel[@#][0-9]*\.destroy()' || true; }
windows_standing() { [ $(($(windows_made) - $(windows_gone))) -eq "$1" ]; }
main_surface() { window_surfaces | head -n 1; }
newest_surface() { window_surfaces | tail -n 1; }
# The surface that has the keyboard: the last enter, unless a leave followed.
keyboard_on() {
    messages | sed -nE 's/.*wl_keyboard[@#][0-9]+\.(enter\([0-9]+, (wl_surface[@#][0-9]+)|leave\().*/\2/p' | tail -n 1
}
has_keyboard() { local surface; surface=$($1) && [ -n "$surface" ] && [ "$(keyboard_on)" = "$surface" ]; }
# The number of protocol lines so far, to look only at what follows.
mark() { messages | wc -l; }
# After line FROM: Weston handed a key press to the program, and the program
# then drew its main window anew.
drew_after_key() {
    messages | tail -n +"$(($1 + 1))" | awk -v main="$(main_surface)" '
        /wl_keyboard[@#][0-9]+\.key\([0-9]+, [0-9]+, [0-9]+, 1\)/ { pressed = 1 }
        pressed && index($0, "-> " main ".commit()") { found = 1 }
        END { exit !found }'
}
# Clicks into the answer field and waits until the main window has the
# keyboard.
focus_answer() {
    xdotool click 1
    wait_for "the main window to have the keyboard after a click" 20 has_keyboard main_surface
}
# A message: a second window that has the keyboard.
message_up() { windows_standing 2 && has_keyboard newest_surface; }

wait_for "the main window with the keyboard" 20 has_keyboard main_surface
from=$(mark)
xdotool key a
wait_for "the series to start" 20 drew_after_key "$from"
xdotool key x Return
wait_for "the message on a refused answer" 20 message_up
xdotool key Return
wait_for "the message to close" 20 windows_standing 1
focus_answer
xdotool key 1 2 3 4 5 Return # never right: results lie within -100..100
wait_for "the message with the right result" 20 message_up
xdotool key Return
wait_for "the message to close" 20 windows_standing 1
focus_answer
xdotool key Tab Return # Tab from the answer field reaches ENDE
# First the window must go (the keys arrived and ENDE closed it), then the
# process must end: two faults, told apart.
wait_for "the window to close after Tab and Enter on ENDE" 20 windows_standing 0
grep -avE '^\[ *[0-9]+\.[0-9]+\] ' "$protocol" >"$work/out" || true
expect_clean_exit "$pid" "$work/out"
pid=
echo "a native Wayland client: started, answered, ended cleanly"
