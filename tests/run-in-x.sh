#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command in a fresh X display with a window manager, so that windows
# are mapped, framed, activated and focused as on a pupil's desktop. However
# it ends, whatever the command started ends with it, and then the display.
#   run-in-x.sh COMMAND [ARGS...]
set -euo pipefail
source "$(dirname "$0")/xdisplay.sh"
work=$(mktemp -d)
on_end 'rm -rf "$work"'
on_end x_stop
x_start "$work"
x_start_wm
own_test_processes
# In the background, so that a signal reaches the cleanup at once.
"$@" &
wait "$!"
