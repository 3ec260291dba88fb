#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the real program and works it as a pupil does, with keys and mouse:
# a key starts the series, a right answer counts, a wrong one brings the
# message with the right result, "Hilfe" opens the help, "ENDE" ends the
# program. It must exit with status 0 and print nothing: no Qt warning, and
# in the sanitizer build no leak report. Run inside run-in-x.sh.
#   program_test.sh PATH_TO_MIRELO VERSION_TEXT
set -euo pipefail
source "$(dirname "$0")/xdisplay.sh"
program=$1
title="Mirelo $2"
work=$(mktemp -d)
pid=
on_end '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$work"'
# Text of a read-only field, selected with the mouse as a pupil would.
# A click first drops what was selected before; a drag that began on
# selected text would drag it away instead of selecting. The pause keeps the
# click and the drag from making a double click.
# The selection is emptied first and read once the program has taken it.
field_text() {
    xclip -selection primary -i /dev/null
    xdotool mousemove --window "$window" "$1" "$2" click 1 sleep 0.6 \
        mousedown 1 mousemove --window "$window" "$3" "$4" mouseup 1
    wait_for "the field's text as the selection" 20 eval '[ -n "$(xclip -o -selection primary 2>/dev/null)" ]'
    xclip -o -selection primary
}
task() { field_text 12 40 370 40; }
evaluation() { field_text 12 116 470 165; } # it wraps onto a second line
evaluation_is() { [ "$(evaluation)" = "$1" ]; }
answer() {
    xdotool mousemove --window "$window" 420 40 click 1
    xdotool type --delay 20 -- "$1"
    xdotool key Return
}

LANG=de_DE.UTF-8 "$program" >"$work/out" 2>&1 &
pid=$!
wait_for "the main window" 20 eval '[ "$(windows_titled "$title")" -eq 1 ]'
window=$(window_titled "$title")

xdotool type --window "$window" a # starts the series
work_series 10

xdotool mousemove --window "$window" 356 192 click 1 # "Hilfe"
wait_for "the help window" 10 eval '[ "$(windows_titled Hilfe)" -eq 1 ]'
xdotool mousemove --window "$window" 452 192 click 1 # "ENDE"
wait_for "the windows to close after ENDE" 10 eval '[ "$(windows_titled "$title")" -eq 0 ] && [ "$(windows_titled Hilfe)" -eq 0 ]'
expect_clean_exit "$pid" "$work/out"
pid=
echo "started, answered right and wrong, opened help, ended cleanly"
