#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command in a fresh X display with a window manager, so that windows
# are mapped, framed, activated and focused as on a pupil's desktop.
#   run-in-x.sh COMMAND [ARGS...]
set -euo pipefail
source "$(dirname "$0")/xdisplay.sh"
work=$(mktemp -d)
trap 'x_stop; rm -rf "$work"' EXIT
x_start "$work"
x_start_wm
"$@"
