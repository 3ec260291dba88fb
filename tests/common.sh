# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the shell tests and scripts: failing with a message, waiting
# for something to happen, and reading the program's windows and tasks.

fail() { echo "FAIL: $*" >&2; exit 1; }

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

# The result of a task text as the window shows it: "(-3) · 4 =" gives -12.
# Anything that is not such a task fails here instead of being evaluated.
result_of() {
    local operand='(\(-[0-9]{1,3}\)|[0-9]{1,3})'
    [[ $1 =~ ^$operand\ (\+|-|·|:)\ $operand\ =$ ]] || fail "not a task: '$1'"
    local t=${1//·/*}
    t=${t//:/\/}
    echo $(( ${t%=} ))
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
