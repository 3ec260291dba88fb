# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that need an X display: starts Xvfb, and openbox
# where windows must be framed, activated and focused as on a pupil's
# desktop. Each fails loudly, with the server's log, when something does not
# come up. The caller has x_stop run when it ends (on_end x_stop).

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

x_pids=()
x_log=

x_stop() {
    [ ${#x_pids[@]} -eq 0 ] || kill "${x_pids[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
}

# x_start WORK_DIR: a fresh display of its own; exports DISPLAY and a private
# XDG_RUNTIME_DIR, as a desktop login would give.
x_start() {
    local work=$1
    x_log="$work/xvfb.log"
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # Xvfb picks a free display itself and writes its number to fd 5. By
    # default an X server resets when its last client leaves, and a client
    # that connects during the reset is refused: a poll that ends just as the
    # window manager or the program starts would make it fail at random.
    Xvfb -displayfd 5 -noreset -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>"$x_log" &
    x_pids+=($!)
    wait_for "Xvfb to start" 10 test -s "$work/display" || { cat "$x_log" >&2; return 1; }
    export DISPLAY=":$(cat "$work/display")"
}

# x_start_wm: openbox on the display. It publishes its client list once it
# manages windows; a window mapped earlier would be adopted without the focus.
x_start_wm() {
    openbox --sm-disable >"$x_log.openbox" 2>&1 &
    x_pids+=($!)
    if ! wait_for "the window manager" 20 eval "xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q 'window id'"; then
        cat "$x_log" "$x_log.openbox" >&2
        return 1
    fi
}
