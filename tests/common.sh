# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the shell tests and scripts: failing with a message, cleaning up
# however a script ends, waiting for something to happen, and reading the
# program's windows and tasks.

fail() { echo "FAIL: $*" >&2; exit 1; }

# on_end COMMAND: COMMAND runs once the script ends, however it ends: at its
# exit, or at HUP, INT or TERM, after which it exits with the signal's status
# (bash runs no EXIT trap when a signal it does not trap kills it). The last
# command added runs first. A trap runs only after the command in the
# foreground has ended: run long ones in the background and wait for them.
# SIGKILL cannot be caught: what a script killed by it started stays behind.
_ends=()
on_end() {
    _ends=("$1" ${_ends[@]+"${_ends[@]}"})
    trap _end EXIT
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM
}
_end() {
    local status=$? command
    trap '' HUP INT TERM
    for command in ${_ends[@]+"${_ends[@]}"}; do
        eval "$command" || true
    done
    _ends=()
    exit "$status"
}

# Every process a test starts carries MIRELO_TEST_RUN in its environment,
# whatever process group or session it makes for itself: the services a
# D-Bus bus starts, speech-dispatcher, Orca, a wineserver. The outermost
# script calls own_test_processes; when it ends, it ends every process that
# carries its mark.
own_test_processes() {
    [ -z "${MIRELO_TEST_RUN:-}" ] || return 0
    export MIRELO_TEST_RUN="$$.$(date +%s%N)"
    on_end end_test_processes
}
# The processes whose environment holds ENTRY ("NAME=value"), one number
# after another. The search runs without NAME, so that it does not find
# itself.
marked_processes() {
    env -u "${1%%=*}" MARK="$1" sh -c \
        'grep -lzxF "$MARK" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 | tr "\n" " "' || true
}
# The processes started since, by this script or below it, that are still
# there (this shell keeps the environment it was started with, unmarked).
test_processes() { marked_processes "MIRELO_TEST_RUN=$MIRELO_TEST_RUN"; }
end_test_processes() {
    local pids
    pids=$(test_processes)
    [ -n "${pids// }" ] || return 0
    # shellcheck disable=SC2086 # one argument a process
    kill -TERM $pids 2>/dev/null || true
    wait_for "the test's processes to end" 5 eval '[ -z "$(test_processes)" ]' 2>/dev/null && return 0
    # Orca, for one, ignores SIGTERM while idle.
    # shellcheck disable=SC2086
    kill -KILL $(test_processes) 2>/dev/null || true
}

# wait_for WHAT SECONDS COMMAND...: polls COMMAND until it succeeds; after
# SECONDS says what did not happen and fails.
wait_for() {
    local what=$1 seconds=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "timed out after ${seconds} s waiting for $what" >&2
            return 1
        fi
        sleep 0.05
    done
}

# A window title as an anchored xdotool pattern: "Mirelo 1.04" matches only
# itself.
title_pattern() { printf '^%s$' "${1//./\\.}"; }

# The visible windows titled TITLE: how many, or the first one's id.
windows_titled() { xdotool search --onlyvisible --name "$(title_pattern "$1")" 2>/dev/null | wc -l; }
window_titled() { xdotool search --onlyvisible --name "$(title_pattern "$1")" 2>/dev/null | head -n 1; }

# keys TEXT: types TEXT as a keyboard sends it, a key at a time, into a Wine
# window. A typed "-" may arrive as another key under a German layout; the
# keypad's minus arrives as "-".
keys() {
    local text=$1 i
    for ((i = 0; i < ${#text}; i++)); do
        case ${text:i:1} in
        -) xdotool key KP_Subtract ;;
        *) xdotool key "${text:i:1}" ;;
        esac
    done
}

# The result of a task text as the window shows it: "(-3) · 4 =" gives -12.
# Anything that is not such a task fails here instead of being evaluated.
result_of() {
    node "$(dirname "${BASH_SOURCE[0]}")/TaskText.mjs" "$1" || fail "no result"
}

# work_series SECONDS: the short series the program tests work in the real
# window once a key has started it: a right answer counts without a
# message, a wrong one brings the message with the right result, Enter
# closes it, and the evaluation says one of two. Each step may take SECONDS.
# The caller defines, for its platform, task (prints the task shown),
# answer TEXT and evaluation_is TEXT, and sets $title.
work_series() {
    local seconds=$1 right
    wait_for "the first task" "$seconds" eval '[[ "$(task)" == *=* ]]'
    right=$(result_of "$(task)")
    answer "$right"
    wait_for "the right answer to count" "$seconds" \
        evaluation_is "1 von 1 Aufgabe richtig entspricht 100,0% und damit Zensur: 1"
    [ "$(windows_titled "$title")" -eq 1 ] || fail "a message came up after a right answer"
    right=$(result_of "$(task)")
    answer "$((right + 1))"
    wait_for "the message with the right result" "$seconds" eval '[ "$(windows_titled "$title")" -ge 2 ]'
    xdotool key Return
    wait_for "the message to close" "$seconds" eval '[ "$(windows_titled "$title")" -eq 1 ]'
    wait_for "the wrong answer to count" "$seconds" \
        evaluation_is "1 von 2 Aufgaben richtig entspricht 50,0% und damit Zensur: 4"
}

# expect_clean_exit PID OUTPUT_FILE: after ENDE the program must end, with
# status 0 and having printed nothing (no Qt warning, no sanitizer report).
expect_clean_exit() {
    local pid=$1 output=$2 status=0
    wait_for "the program to end after ENDE" 20 eval "! kill -0 $pid 2>/dev/null" || return 1
    wait "$pid" || status=$?
    if [ "$status" -ne 0 ] || [ -s "$output" ]; then
        echo "FAIL: exit status $status; output:" >&2
        cat "$output" >&2
        return 1
    fi
}
