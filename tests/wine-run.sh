#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows program under Wine, in a Wine prefix of its own beside the
# build's programs, made on first use, one for each program so that tests can
# run side by side. Its exit status is the program's; Wine's helper processes
# end with it, before the X display they use goes away.
#   wine-run.sh PROGRAM.exe [ARGS...]
set -euo pipefail
source "$(dirname "$0")/common.sh"
own_test_processes
program=$1
shift
# Wine would offer to download Mono and Gecko into a new prefix; no program
# here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
export WINEPREFIX=${WINEPREFIX:-$(cd "$(dirname "$program")/.." && pwd)/wine/$(basename "$program" .exe)}
export LANG=de_DE.UTF-8
# Without a console QtTest would log to the Windows debug output. Wine hands
# variables named WINE<name> to the program as <name>.
export WINEQT_FORCE_STDERR_LOGGING=1

prepare_prefix() {
    [ -f "$WINEPREFIX/.ready" ] && return 0
    wineboot -i >/dev/null 2>&1
    wineserver -w
    # Wine's own fonts, which its default dialog font expects; without them
    # Windows programs fall back to a serif face.
    cp /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    touch "$WINEPREFIX/.ready"
}
mkdir -p "$(dirname "$WINEPREFIX")"
# Tests may start together; one of them makes the prefix.
exec 9>"$WINEPREFIX.lock"
flock 9
prepare_prefix
flock -u 9

on_end 'wineserver -k 2>/dev/null'
# In the background, so that a signal reaches the cleanup at once.
wine "$program" "$@" &
wait "$!"
