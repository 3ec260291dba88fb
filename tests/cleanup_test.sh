#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# An interrupted test leaves nothing behind. Starts COMMAND, waits until a
# process named NAME runs below it, sends COMMAND SIGTERM, and then no
# process it started may be left: not the X server or the window manager,
# the program, the session bus and the services it started, speech-dispatcher
# or Orca. (SIGKILL cannot be caught: nothing is promised for it.)
#   cleanup_test.sh NAME COMMAND...
set -euo pipefail
source "$(dirname "$0")/common.sh"
name=$1
shift
work=$(mktemp -d)
probe="MIRELO_CLEANUP_PROBE=$$.$(date +%s%N)"
pid=
on_end '[ -z "$pid" ] || kill "$pid" 2>/dev/null; rm -rf "$work"'

# As from a fresh ctest: the command is the outermost test script.
env -u MIRELO_TEST_RUN "$probe" "$@" >"$work/out" 2>&1 &
pid=$!
running() {
    local p
    for p in $(marked_processes "$probe"); do
        [ "$(cat "/proc/$p/comm" 2>/dev/null)" != "$name" ] || return 0
    done
    return 1
}
wait_for "$name to run" 60 running || { cat "$work/out" >&2; fail "$name never ran"; }
sleep 1
before=$(marked_processes "$probe" | wc -w)
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 143 ] || { cat "$work/out" >&2; fail "ended with status $status, not by SIGTERM (143)"; }
left=$(marked_processes "$probe")
if [ -n "$left" ]; then
    # shellcheck disable=SC2086 # one argument a process
    ps -o pid=,args= -p "$(echo $left | tr ' ' ,)" >&2 || true
    fail "left behind after SIGTERM"
fi
echo "SIGTERM while $name ran: all $before processes ended with the test"
