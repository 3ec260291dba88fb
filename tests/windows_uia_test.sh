#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a Windows screen reader receives, checked under Wine. Wine's own UI
# Automation core cannot deliver Qt's events to a client, so a stand-in
# (tests/windows/uiautomationcore.c) takes its place in a throw-away prefix:
# it says a client is listening and writes down every event Qt raises, and
# the window's elements when the window hands over its root. The real
# program is woken as a screen reader wakes it (one WM_GETOBJECT), a series
# is worked with the keyboard, and the log is checked:
# - the elements' German names and control types, and where the focus is;
# - each step's announcement, in order, raised by the main window, with
#   Qt's processing; nothing raised while a message is up;
# - under a model of NVDA's rules (it speaks what the focused application
#   raises; a focus change or a notification processed as "most recent"
#   cancels what it is saying), no verdict is cut by what follows it before
#   the pupil's next key.
# The model is a model: no screen reader is heard here.
# Run inside run-in-x.sh.
#   windows_uia_test.sh MIRELO.EXE STAND-IN.DLL UIA_WAKE.EXE VERSION_TEXT QT_VERSION WINDOW_TEXTS_JSON
# MIRELO_UIA_LOG_COPY=FILE keeps the log.
set -euo pipefail
source "$(dirname "$0")/common.sh"
own_test_processes
program=$1
standin=$2
wake=$3
title="Mirelo $4"
qt_version=$5
# The windows' description of this build (window-texts.json).
description=$6
work=$(mktemp -d)
pid=
on_end '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; wineserver -k 2>/dev/null || true
        [ -z "${MIRELO_UIA_LOG_COPY:-}" ] || cp "$work/uia.log" "$MIRELO_UIA_LOG_COPY" 2>/dev/null || true
        rm -rf "$work"'

export WINEPREFIX="$work/prefix" WINEDEBUG=-all LANG=de_DE.UTF-8
# Qt 6.4 loads the core only from system32; there the stand-in must win
# over Wine's own.
export WINEDLLOVERRIDES="mscoree,mshtml=;uiautomationcore=n,b"
wineboot -i >/dev/null 2>&1
# wineboot returns before the prefix is ready (a program started then is
# not found: "ShellExecuteEx fehlgeschlagen"); its server ends once it is.
wineserver -w
cp /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
cp "$standin" "$WINEPREFIX/drive_c/windows/system32/uiautomationcore.dll"
log=$work/uia.log
: >"$log"
MIRELO_UIA_LOG=$(winepath -w "$log")
export MIRELO_UIA_LOG

# What the pupil does, written into the log between the events.
pupil() {
    printf 'pupil\t%s\n' "$*" >>"$log"
}
since_last_step() { awk -F'\t' '$1 == "pupil" { n = NR } END { print n + 0 }' "$log"; }
# Waits for a line of the log after the last step that matches the extended
# regex.
logged() {
    local pattern=$1 from
    from=$(since_last_step)
    wait_for "the log to show /$pattern/ (it shows: $(tail -n +"$((from + 1))" "$log" | tr '\t\n' ' |'))" 20 \
        eval "tail -n +$((from + 1)) \"\$log\" | grep -qE -- \"\$pattern\""
}
# The result of the task of the last announcement, from the words a screen
# reader says: "minus 3 geteilt durch minus 1" gives 3.
spoken_task='(minus )?[0-9]+ (plus|minus|mal|geteilt durch) (minus )?[0-9]+'
heard_result() {
    local said
    said=$(grep -oE "Aufgabe $spoken_task" "$log" | tail -n 1 | sed 's/^Aufgabe //')
    [[ $said =~ ^(minus )?([0-9]+)\ (plus|minus|mal|geteilt\ durch)\ (minus )?([0-9]+)$ ]] \
        || fail "no task heard: '$said'"
    local a=${BASH_REMATCH[2]} b=${BASH_REMATCH[5]}
    [ -z "${BASH_REMATCH[1]}" ] || a=$((-a))
    [ -z "${BASH_REMATCH[4]}" ] || b=$((-b))
    case ${BASH_REMATCH[3]} in
    plus) echo $((a + b)) ;;
    minus) echo $((a - b)) ;;
    mal) echo $((a * b)) ;;
    *) echo $((a / b)) ;;
    esac
}
# The main window's elements as a client reads them: name, control type, and
# where the focus is. UIA control types: 50000 button, 50002 check box,
# 50004 edit, 50012 progress bar, 50020 text, 50032 window.
# The stand-in writes them one by one as the window hands them over: the
# test waits until they are all there.
tree_now() {
    tail -n +"$(($(since_last_step) + 1))" "$log" |
        awk -F'\t' '$1 == "element" && $2 <= 1 && $3 != "" { print $3 "\t" $4 "\t" $5 }'
}
tree_is() {
    local expected=$1
    wait_for "the window's elements" 20 eval '[ "$(tree_now)" = "$expected" ]' 2>/dev/null ||
        fail "the elements differ:
$(diff <(echo "$expected") <(tree_now))"
}
# The name a screen reader gives each control, as the description has it
# (its text for the ear where it has no name), by the control's name.
declare -A heard
while IFS=$'\t' read -r control name; do
    heard[$control]=$name
done < <(python3 -c 'import json, sys
for control, texts in json.load(open(sys.argv[1], encoding="utf-8"))["controls"].items():
    print(control, texts["name"] or texts["spoken"], sep="\t")' "$description")
# The main window's elements in the order UI Automation gives them: each
# with its control type, and the one with the focus (the control FOCUS_ON).
controls() {
    local focus_on=$1 control type
    printf '%s\t50032\tfocus\n' "$title"
    while IFS='|' read -r control type; do
        printf '%s\t%s\t%s\n' "${heard[$control]}" "$type" "$([ "$control" = "$focus_on" ] && echo focus || true)"
    done <<'ROWS'
eMailAdr|50020
eMailAnsage|50020
Neu|50000
Aufgabe|50004
Ergebnis|50004
Fertig|50000
ProgressBar1|50012
Auswertung|50004
CheckBoxPlus|50002
CheckBoxMinus|50002
CheckBoxMal|50002
CheckBoxDurch|50002
Hilfe|50000
positiv|50002
ROWS
}

wine "$program" >"$work/out" 2>&1 &
pid=$!
wait_for "the main window" 60 eval '[ "$(windows_titled "$title")" -ge 1 ]'
window=$(window_titled "$title")
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true

pupil "a screen reader starts"
wine "$wake" "$title"
tree_is "$(controls ""; printf '%s\t50004\tfocus' "${heard[Anleitung]}")"

# NotificationKind_Other is 4. Qt 6.4 raises the window's text value change
# as NotificationProcessing_ImportantMostRecent (1), Qt 6.8 a polite
# announcement as NotificationProcessing_All (2).
if [ "$(printf '%s\n' "$qt_version" 6.8 | sort -V | head -n 1)" = 6.8 ]; then
    processing=2
else
    processing=1
fi
notified() { logged "^notification	4	$processing	$1	$title\\|50032\\|$title\$"; }

pupil "key a"
xdotool key a
notified "Neue Serie\\. Aufgabe $spoken_task"

right=$(heard_result)
pupil "right answer $right"
keys "$right"
xdotool key Return
notified "Richtig\\. 1 von 1 gelöst, Zensur 1, Aufgabe $spoken_task"

right=$(heard_result)
pupil "wrong answer $((right + 1))"
keys "$((right + 1))"
xdotool key Return
# The message takes the focus: a screen reader names it "Falsch", then
# reads its text.
logged "^event	20005	OK\\|50000\\|Falsch\$"
# A moment in which nothing may be raised while the message is up (the
# model below checks it): a window to look through, not a wait.
sleep 1

pupil "Enter closes the message"
xdotool key Return
notified "1 von 2 gelöst, Zensur 4, Aufgabe $spoken_task"
task=$(grep -oE "Aufgabe $spoken_task" "$log" | tail -n 1)

pupil "refused answer"
keys abc
xdotool key Return
logged "^event	20005	OK\\|50000\\|$title\$"
sleep 1 # nothing may be raised while the message is up, as above
pupil "Enter closes the message"
xdotool key Return
notified "$task"

pupil "a screen reader looks again"
wine "$wake" "$title"
tree_is "$(controls Ergebnis)"

# The model of NVDA's rules. A verdict is said by the announcement that
# starts with it, or as a message with a verdict for its name takes the
# focus; what is raised after it before the pupil's next step must not cut
# it: no focus change, no notification that cancels speech (processing
# ImportantMostRecent 1 or MostRecent 3). A notification from a window
# that is not the focused one would not be heard at all.
awk -F'\t' -v title="$title" '
    $1 == "pupil" { verdict = ""; message = 0; next }
    $1 == "notification" && message { print "said while a message is up: " $0; bad = 1 }
    verdict != "" && (($1 == "event" && $2 == 20005) || ($1 == "notification" && ($3 == 1 || $3 == 3))) {
        print "cut: \"" verdict "\" by " $0; bad = 1
    }
    $1 == "notification" && $4 ~ /^Richtig\./ { verdict = $4 }
    $1 == "notification" && $5 !~ ("\\|" title "$") { print "not from the main window: " $0; bad = 1 }
    $1 == "event" && $2 == 20005 && $3 ~ /^OK\|/ { message = 1 }
    $1 == "event" && $2 == 20005 && $3 ~ /\|Falsch$/ { verdict = "Falsch" }
    END { exit bad }
' "$log" || fail "a verdict would be cut or not heard"

# No announcement but those the steps above waited for.
announcements=$(awk -F'\t' '$1 == "notification" { print $4 }' "$log")
expected_count=4
[ "$(echo "$announcements" | wc -l)" -eq "$expected_count" ] \
    || fail "$expected_count announcements expected, raised: $(echo "$announcements" | tr '\n' '|')"

echo "Under the stand-in, Qt $qt_version raised each step's announcement in order (processing $processing), named the message \"Falsch\", showed every control with its German name and type and the focus where it is, and no verdict would be cut"
