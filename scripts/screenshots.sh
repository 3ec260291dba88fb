#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Renders the pictures in docs/ from the real program: the main window with
# its instructions, a running series, the help window, and a series in a dark
# desktop theme (GTK's Adwaita-dark through Qt's GTK platform theme), on the Xvfb
# display with the openbox window manager that the window tests use, as a
# pupil would see them; and the series at twice the size
# (docs/mirelo-serie-2x.png), for software centres, which want pictures at
# least 620 pixels wide.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${MIRELO_SCREENSHOT_DISPLAY:-}" ]; then
    source scripts/deps.sh
    ensure_packages "${BUILD_PACKAGES[@]}" xvfb xauth openbox xdotool x11-utils xclip imagemagick \
        qt6-gtk-platformtheme
    cmake -S . -B build
    cmake --build build --parallel "$(nproc)" --target mirelo
    MIRELO_SCREENSHOT_DISPLAY=1 exec tests/run-in-x.sh "$0"
fi

source tests/common.sh
mirelo=
on_end '[ -z "$mirelo" ] || kill "$mirelo" 2>/dev/null || true'
# start [VARIABLE=VALUE...]: the program, in place of the last one, with the
# environment given; its main window in $window.
start() {
    if [ -n "$mirelo" ]; then
        kill "$mirelo"
        wait "$mirelo" 2>/dev/null || true
    fi
    env LANG=de_DE.UTF-8 "$@" build/mirelo &
    mirelo=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$mirelo" --name '^Mirelo ' | head -n 1)
    [ -n "$window" ] || { echo "the main window did not appear (${*:-as it starts})" >&2; exit 1; }
    sleep 0.5
}
start
title=$(xdotool getwindowname "$window") # message boxes carry the same

# The window with the frame the window manager put around it.
shoot() {
    local frame
    frame=$(xwininfo -tree -id "$1" | awk '/Parent window id/ {print $4}')
    import -window "$frame" "$2"
}
# Reads the task as a pupil does (selecting it with the mouse), and types
# the result, or a wrong one when asked to, closing the message it brings.
# Places in the window at its normal size, at the window's scale.
scale=1
at() { echo $(($1 * scale)) $(($2 * scale)); }
answer() {
    xdotool mousemove --window "$window" $(at 12 40) mousedown 1 mousemove --window "$window" $(at 370 40) mouseup 1
    local result
    result=$(result_of "$(xclip -o -selection primary)")
    [ "${1:-}" = wrong ] && result=$((result + 1))
    xdotool mousemove --window "$window" $(at 420 40) click 1
    xdotool type -- "$result"
    xdotool key Return
    sleep 0.3
    if [ "$(windows_titled "$title")" -gt 1 ]; then
        xdotool key Return
        sleep 0.2
    fi
}

# series HOW...: a key starts a series, then an answer for each HOW (right
# or wrong).
series() {
    xdotool type a
    sleep 0.3
    for how in "$@"; do answer "$how"; done
}

shoot "$window" docs/mirelo-anleitung.png
series right right wrong right right right
shoot "$window" docs/mirelo-serie.png
xdotool mousemove --window "$window" $(at 356 192) click 1 # "Hilfe"
helper=$(timeout 10 xdotool search --sync --onlyvisible --name '^Hilfe$' | head -n 1)
[ -n "$helper" ] || { echo "the help window did not appear" >&2; exit 1; }
sleep 0.3
shoot "$helper" docs/mirelo-hilfe.png

start GTK_THEME=Adwaita:dark QT_QPA_PLATFORMTHEME=gtk3
series right wrong right
shoot "$window" docs/mirelo-dunkel.png

scale=2
start QT_SCALE_FACTOR=$scale
series right right wrong right right right
shoot "$window" docs/mirelo-serie-2x.png
echo "Written: docs/mirelo-anleitung.png docs/mirelo-serie.png docs/mirelo-hilfe.png docs/mirelo-dunkel.png docs/mirelo-serie-2x.png"
