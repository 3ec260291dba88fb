#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A blind pupil's series, on the desktop or on the page in a browser, under
# the real Orca screen reader at its default settings, worked with the
# keyboard alone. One table of steps for all: the instructions with what
# starts a series, each new task in words, a right answer, a wrong one
# ("Falsch" and the right result once each), keys typed after a message
# landing in the answer field, a refused answer, the task and the evaluation
# as the focus comes onto them, the help's rules in words, and new series as
# the boxes are cleared, down to "+" chosen again. What the voice is handed
# must hold no sign read as a word ("Doppelpunkt", "Strich", "größer als").
# The braille display of 40 cells, as each step leaves it: every
# announcement on it, never a blank line; each new task at the start of the
# answer field, in signs ("(-3) · 4 = 12"); a message's text for as long as
# it is up; the instructions and the help's rules whole, panned across.
# What Orca cannot hear or show is one table (`lacks`), each entry with the
# engine's and Orca's versions it was measured on, reported by name. The
# window's title and Tab order come from the windows' description of this
# build (window-texts.json, named by MIRELO_WINDOW_TEXTS). Run inside
# run-in-x.sh.
#   orca_test.sh desktop PATH_TO_MIRELO
#   orca_test.sh chromium|firefox|webkit WEB_ZIP
# MIRELO_BROWSER names another browser of the engine.
set -euo pipefail
# A step that fails inside $(...) fails the series.
shopt -s inherit_errexit
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
source "$here/orca_session.sh"

target=$1
description=${MIRELO_WINDOW_TEXTS:?names window-texts.json of this build}
title=$(node -p 'require(process.argv[1]).controls.Form1.text' "$description")
# Text read from standard input as an extended regex that matches it: its
# signs escaped.
as_regex() { sed 's/[][\.*^$(){}+?|/]/\\&/g'; }
# The evaluation as a series starts, read aloud.
prompt=$(node -p 'require(process.argv[1]).prompt.spoken' "$description" | as_regex)
mapfile -t tab_order < <(node -p 'require(process.argv[1]).tabOrder.join("\n")' "$description")
# text_of CONTROL PART: a control's text (text, hint, name or spoken) as the
# description gives it, as a regex; without its closing sign, which a
# screen reader may say or not.
text_of() {
    node -p 'require(process.argv[1]).controls[process.argv[2]][process.argv[3]].replace(/[.!:]$/, "")' \
        "$description" "$1" "$2" | as_regex
}
answer_field=$(text_of Ergebnis name)
# The instructions' hint, which ends what is read of them; the help's
# memory aid in words, from its first sentence to its last.
instructions_hint=$(text_of Anleitung hint)
help_heard=$(node -p 'const s = require(process.argv[1]).controls.Label1.spoken.replace(/\.$/, "").split(". ");
                      s[0] + "\n" + s[s.length - 1]' "$description" | as_regex)
# tabs FROM TO: the Tab keys from control FROM to control TO, onwards
# (shift+Tab back where TO comes before FROM in the Tab order).
tabs() {
    local from to i keys=()
    for i in "${!tab_order[@]}"; do
        [ "${tab_order[$i]}" = "$1" ] && from=$i
        [ "${tab_order[$i]}" = "$2" ] && to=$i
    done
    [ -n "${from:-}" ] && [ -n "${to:-}" ] || fail "tabs $1 $2: not both in the Tab order ${tab_order[*]}"
    for ((i = from; i < to; i++)); do keys+=(Tab); done
    for ((i = to; i < from; i++)); do keys+=(shift+Tab); done
    echo "${keys[*]}"
}
for control in Aufgabe Auswertung Hilfe CheckBoxPlus CheckBoxMinus CheckBoxMal CheckBoxDurch; do
    tabs Ergebnis "$control" >/dev/null
done

# The versions this series runs with, as Orca and the engine give them:
# WebKitGTK's those of the library the browser loads.
orca_version=$(orca --version | grep -oE '[0-9]+(\.[0-9]+)+' | head -n 1)
engine_version() {
    local lib
    case $target in
    desktop) /usr/lib/qt6/bin/qtpaths6 --qt-version ;;
    chromium) "${MIRELO_BROWSER:-chromium}" --version ;;
    firefox) "${MIRELO_BROWSER:-firefox-esr}" --version ;;
    webkit)
        lib=$(ldd "${MIRELO_BROWSER:-$(ls /usr/lib/*/webkit2gtk-4.1/MiniBrowser | head -n 1)}" |
            awk '/libwebkit2gtk-4\.1\.so/ { print $3 }')
        python3 -c 'import ctypes, sys
webkit = ctypes.CDLL(sys.argv[1])
print("%d.%d.%d" % (webkit.webkit_get_major_version(), webkit.webkit_get_minor_version(),
                    webkit.webkit_get_micro_version()))' "$lib"
        ;;
    esac | grep -oE '[0-9]+(\.[0-9]+)+' | head -n 1
}
engine_version=$(engine_version) || true
ran_with="$target$([ "$target" != desktop ] || echo ", Qt") ${engine_version:-of unknown version}, Orca $orca_version"
echo "# $ran_with" >&2

# What Orca hears of the page in an engine, where it hears less than the
# desktop gives, as measured: each entry "ENGINE VERSION ORCA NEED:WHY".
# An entry holds on the release series it was measured on, the versions
# but their last number (WebKitGTK 2.50.x for 2.50.6, Orca 43.x for 43.1);
# with any other version the step is checked as everywhere else. Orca 43
# takes the answer field of WebKitGTK, where the caret was, for where it
# still is: going back to it from the task field it says nothing and keeps
# its own keys (a digit is a heading key); the same makes the focus coming
# back from a dialog unheard.
lacks='
webkit 2.50.6 43.1 announcement:WebKitGTK reports no change a live region makes to Orca, only focus changes
webkit 2.50.6 43.1 focus-back:Orca 43 follows the focus back from a closing dialog in WebKitGTK without a word (the keys then go into the field: the refused answer shows it)
webkit 2.50.6 43.1 task-field:Orca 43 says nothing as Tab goes back from the task field to the answer field of WebKitGTK, and takes the digits typed there for its own keys; the series is one wrong answer
webkit 2.54.5 48.1 announcement:WebKitGTK reports no change a live region makes to Orca, only focus changes
chromium 156.0.8078.159 43.1 braille-instructions:Orca 43 puts its cursor after the braille label of a text field without text of its own, so the instructions show from their end; it pans left by the width of the display from there, not from the start of a window, and stops 12 cells short of their start ("se die Aufgaben im Kopf")
firefox 153.9.0 43.1 braille-instructions:Orca 43 puts its cursor after the braille label of a text field without text of its own, so the instructions show from their end; it pans left by the width of the display from there, not from the start of a window, and stops 12 cells short of their start ("se die Aufgaben im Kopf")
chromium 156.0.8078.159 48.1 braille-instructions:Orca 48 puts its cursor after the braille label of a text field without text of its own, so the instructions show from their end; it pans left by the width of the display from there, not from the start of a window, and stops 12 cells short of their start ("se die Aufgaben im Kopf")
firefox 153.9.0 48.1 braille-instructions:Orca 48 puts its cursor after the braille label of a text field without text of its own, so the instructions show from their end; it pans left by the width of the display from there, not from the start of a window, and stops 12 cells short of their start ("se die Aufgaben im Kopf")
chromium 156.0.8078.159 48.1 braille-refused:Orca 48 takes focus events first from its queue, and handles the caret move of the answer field, emptied a frame before the message came, after "OK" has the focus: it follows the move (in Chromium onto the inner text of the field), and the display shows the task field while the message is up
firefox 153.9.0 48.1 braille-refused:Orca 48 takes focus events first from its queue, and handles the caret move of the answer field, emptied a frame before the message came, after "OK" has the focus: it follows the move into the field, and the display shows the field while the message is up
chromium 156.0.8078.159 48.1 braille-task-kept:Orca 48 keeps the attributes it read of an object, its braille label among them, until it handles a change of children, which its queue puts after the text events of the field; Chromium reports no change of the label: the field, emptied or focused again, may be shown with the task before, and the display comes back to it after the announcement, until the next key
firefox 153.9.0 48.1 braille-task-kept:Orca 48 keeps the attributes it read of an object, its braille label among them, until it handles a change of children, which its queue puts after the text events of the field; Firefox reports no change of the label: the field, emptied or focused again, may be shown with the task before, and the display comes back to it after the announcement, until the next key
webkit 2.54.5 48.1 braille-task:WebKitGTK gives Orca no braille label: the answer field shows its name ("Dein Ergebnis")
webkit 2.54.5 48.1 braille-message:WebKitGTK gives Orca no braille label: "OK" in the message shows "OK" alone
webkit 2.54.5 48.1 braille-refused:WebKitGTK gives Orca no braille label: "OK" in the message shows "OK" alone
webkit 2.54.5 48.1 braille-help:WebKitGTK gives Orca no braille label: "OK" in the help shows "OK" alone
webkit 2.50.6 43.1 braille-instructions:WebKitGTK gives Orca no braille label: the display shows the instructions up to their first line break
webkit 2.50.6 43.1 braille-task:WebKitGTK gives Orca no braille label: the answer field shows its name ("Dein Ergebnis")
webkit 2.50.6 43.1 braille-message:WebKitGTK gives Orca no braille label: "OK" in the message shows "OK" alone
webkit 2.50.6 43.1 braille-refused:WebKitGTK gives Orca no braille label: "OK" in the message shows "OK" alone
webkit 2.50.6 43.1 braille-help:WebKitGTK gives Orca no braille label: "OK" in the help shows "OK" alone
desktop 6.4.2 43.1 braille-task:Qt has no text for braille alone, and Orca shows the answer field by the name it speaks ("Dein Ergebnis"): the task stands on the display as announced, in words
desktop 6.8.2 48.1 braille-task:Qt has no text for braille alone, and Orca shows the answer field by the name it speaks ("Dein Ergebnis"): the task stands on the display as announced, in words
'
release_series() { echo "${1%.*}"; }
lacking=
while read -r engine version orca need; do
    [ "$engine" = "$target" ] && [ -n "$engine_version" ] || continue
    [ "$(release_series "$version")" = "$(release_series "$engine_version")" ] \
        && [ "$(release_series "$orca")" = "$(release_series "$orca_version")" ] || continue
    lacking+="$need (measured on $engine $version with Orca $orca)"$'\n'
done <<<"$lacks"
# back_to_typing FROM: after a dialog closed (the key after line FROM of
# what Orca said), where Orca may stay in browse mode: the pupil presses
# Orca+A until Orca says focus mode, and keys type into the field again.
# Where Orca went back to focus mode by itself, the lack is heard.
back_to_typing() {
    needs focus-mode-back && return
    unheard focus-mode-back "$1" "^Fokus-Modus$"
    local from
    from=$(lines_said)
    key Insert+a
    heard "$from" "^(Fokus|Stöbern)-Modus$" || fail "Orca+A: no mode said"
    quiet
    said_after "$from" "^Fokus-Modus$" && return
    # A second press within Orca's double-press time (0.5 s) would be
    # Orca+A twice, "Dauerhafter Fokus-Modus".
    sleep 1
    step "^Fokus-Modus$" key Insert+a
}
# needs NAME: whether the target lets Orca hear (or show) NAME; where not, says so
# once, by name, and the step that needs it only waits for Orca to be quiet;
# where what Orca says would show the step passing, unheard checks that it
# did not come.
declare -A told=()
needs() {
    local why
    why=$(printf '%s' "$lacking" | sed -n "s/^$1://p")
    [ -z "$why" ] && return 0
    [ -n "${told[$1]:-}" ] || echo "# lacking in $target: $1: $why" >&2
    told[$1]=1
    return 1
}

# listed_but_given NAME WHAT: a step listed as lacking NAME came all the
# same; the list is wrong, and the run fails until the entry goes.
listed_but_given() {
    fail "$target $engine_version with Orca $orca_version is listed as lacking $1, but $2"
}
# unheard NAME FROM PATTERN: a step listed as lacking NAME must not be heard
# (PATTERN said after line FROM).
unheard() {
    said_after "$2" "$3" || return 0
    listed_but_given "$1" "Orca said it: $(said_since "$2")"
}

# unshown NAME FROM PATTERN: the same for the braille display (PATTERN shown
# after its line FROM).
unshown() {
    shown_after "$2" "$3" || return 0
    listed_but_given "$1" "the display showed it: $(shown_since "$2")"
}

# A task in signs, as it stands on the display, and any such task; as
# extended regexes.
task_in_signs() { node "$here/TaskText.mjs" --written "$1" | as_regex; }
any_task_in_signs='(\(-[0-9]+\)|[0-9]+) [-+·:] (\(-[0-9]+\)|[0-9]+) ='
# The task now posed, in signs: the one last heard, where it was heard.
task_posed() {
    if needs announcement; then task_in_signs "$(task_now)"; else echo "$any_task_in_signs"; fi
}
# The task at the start of the last line the answer field showed up to
# line FROM.
task_before() { shown | head -n "$1" | { grep -oE "^$any_task_in_signs" || true; } | tail -n 1 | as_regex; }
# task_shown FROM FLASH: after line FROM the display showed the answer
# field beginning with the task posed, in signs. Where it is listed as
# keeping the task before (`braille-task-kept`), the field must show the
# one posed or, emptied, the one it showed before.
new_tasks=()
task_shown() {
    if ! needs braille-task; then
        unshown braille-task "$1" "^$(task_posed) "
    elif ! needs braille-task-kept; then
        local posed before
        posed=$(task_posed)
        before=$(task_before "$1")
        displayed "$1" "^($posed |${before:-$posed} +\\\$l$)" \
            || fail "neither the task posed nor, emptied, the one before it was at the start of the display"
        # Counted as the run ends, where a new task was posed.
        if [ -n "$before" ] && [ "$before" != "$posed" ]; then
            new_tasks+=("$1"$'\t'"$2"$'\t'"$before")
        fi
    else
        displayed "$1" "^$(task_posed) " || fail "the task posed was not at the start of the display"
    fi
}
# The line on the display comes back to the task once Orca's flash of the
# announcement is over: the pupil reads the task there without a key.
task_stays() {
    needs braille-task && needs braille-task-kept || return 0
    showing "^$(task_posed) " || fail "the display did not keep the task"
}
# flashed FROM PATTERN: after line FROM the display showed the
# announcement (its first 40 cells, PATTERN the start of it), and no blank
# line.
flashed() {
    needs announcement || return 0
    displayed "$1" "^ ?$2" || fail "the announcement /$2/ did not stand on the display"
    if shown | tail -n +"$(($1 + 1))" | grep -qxE ' *'; then
        fail "the display went blank: $(shown_since "$1")"
    fi
}
# message_shown NAME PATTERN: while the message is up, the display shows
# its text: PATTERN stays on it once Orca's own flashes are over. Where
# that is listed as lacking, it is not on the display now.
message_shown() {
    if needs "$1"; then
        showing "$2" || fail "the message's text was not on the display"
    elif showing_now "$2"; then
        listed_but_given "$1" "the display shows it: $(on_display)"
    fi
}
# read_by_panning NAME START END SETTLED: the line on the display, panned
# across as a reader's fingers go (left, then right), holds START and END
# whole; panning begins once the display shows SETTLED.
squeezed() { printf '%s' "$1" | tr -s ' '; }
# joined LEFT RIGHT: two neighbouring windows of the line as one. Orca pans
# so that a word cut at a window's edge stands whole in the next, and back
# by as much as it went: the windows may overlap.
joined() {
    local left=$1 right=$2 k
    for ((k = ${#right} < ${#left} ? ${#right} : ${#left}; k >= 1; k--)); do
        if [ "${left: -k}" = "${right:0:k}" ]; then
            right=${right:k}
            break
        fi
    done
    printf '%s%s' "$left" "$right"
}
panned_across() {
    local start=$1 end=$2 lefts=0 rights=0 i
    panned=$(on_display)
    while ! squeezed "$panned" | grep -qE -- "$start"; do
        [ "$lefts" -lt 40 ] && press FWINLT || return 1
        lefts=$((lefts + 1))
        panned=$(joined "$(on_display)" "$panned")
    done
    for ((i = 0; i < lefts; i++)); do press FWINRT || return 1; done
    while ! squeezed "$panned" | grep -qE -- "$end"; do
        [ "$rights" -lt 40 ] && press FWINRT || return 1
        rights=$((rights + 1))
        panned=$(joined "$panned" "$(on_display)")
    done
}
read_by_panning() {
    local name=$1 start=$2 end=$3 settled=$4 panned
    # Once Orca's flash of its mode ("Fokus-Modus") is over.
    wait_for "the display to show the text" 20 showing_now "$settled" || true
    if needs "$name"; then
        panned_across "$start" "$end" || fail "$name: panned across, the display showed no /$start/ … /$end/: $(squeezed "$panned")"
    elif panned_across "$start" "$end"; then
        listed_but_given "$name" "the display showed it: $(squeezed "$panned")"
    fi
}

# Types ADDRESS into the browser's address bar, as a pupil does.
go_to() {
    key ctrl+l
    quiet
    xdotool type --delay 20 -- "$1"
    key Return
}

case $target in
desktop)
    open_mirelo() {
        "$2" >"$work/program.out" 2>&1 &
        pids+=($!)
    }
    ;;
chromium | firefox | webkit)
    # The zip served as a school's server would, opened in a browser of the
    # engine with a fresh German profile of its own.
    open_mirelo() {
        local zip=$2 folder url profile="$work/profile"
        mkdir -p "$work/site" "$profile"
        unzip -q "$zip" -d "$work/site"
        folder=$(find "$work/site" -mindepth 1 -maxdepth 1 -type d)
        node "$here/../scripts/serve-web.mjs" "$folder" >"$work/url" 2>"$work/server.out" &
        pids+=($!)
        wait_for "the server" 20 test -s "$work/url" || { cat "$work/server.out" >&2; exit 1; }
        url=$(cat "$work/url")
        case $target in
        chromium)
            mkdir -p "$profile/Default"
            echo '{"intl": {"accept_languages": "de-DE,de"}, "translate": {"enabled": false}}' \
                >"$profile/Default/Preferences"
            # It starts empty, and the address is typed in once Orca has met
            # it, as a pupil does: a page Chromium had loaded before Orca
            # first asked about it came with its load reported begun and
            # ended at once, which Orca 43 took in the wrong order (it then
            # thought the page still loading, and read it in browse mode, in
            # which a letter is a key of Orca's, or not at all).
            # As root only without its sandbox; --test-type keeps the
            # warning about that from being read out.
            "${MIRELO_BROWSER:-chromium}" --user-data-dir="$profile" --lang=de-DE --no-first-run \
                --no-default-browser-check --disable-gpu --force-renderer-accessibility \
                $([ "$(id -u)" -ne 0 ] || echo --no-sandbox --test-type) about:blank >"$work/browser.out" 2>&1 &
            pids+=($!)
            wait_for "Orca to meet the browser" 30 said_after 0 "Rahmen" || fail "Orca did not meet the browser"
            quiet
            go_to "$url"
            return
            ;;
        firefox)
            # No page of its own beside the test's: a new tab that Firefox
            # loads in the background takes Orca's attention ("Laden von New
            # Tab abgeschlossen") and the instructions go unheard.
            cat >"$profile/user.js" <<'PREFS'
user_pref("intl.accept_languages", "de-DE, de");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.newtab.preload", false);
user_pref("browser.newtabpage.enabled", false);
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
PREFS
            "${MIRELO_BROWSER:-firefox-esr}" --profile "$profile" --no-remote "$url" >"$work/browser.out" 2>&1 &
            ;;
        webkit)
            local browser=${MIRELO_BROWSER:-$(ls /usr/lib/*/webkit2gtk-4.1/MiniBrowser | head -n 1)}
            "$browser" "$url" >"$work/browser.out" 2>&1 &
            ;;
        esac
        pids+=($!)
    }
    ;;
*) fail "unknown target $target" ;;
esac

# The result of the task as a pupil hears it: Shift+Tab onto the task
# field, which says it in words, and Tab back to the answer.
result_heard() {
    local from heard
    from=$(lines_said)
    step "^$(task_now)\.?$" key $(tabs Ergebnis Aufgabe)
    heard=$(said | tail -n +"$((from + 1))" | grep -oE "^$spoken_task" | tail -n 1)
    step "$answer_field" key $(tabs Aufgabe Ergebnis)
    node "$here/TaskText.mjs" --heard "$heard" || fail "no result"
}
spoken_task='(minus )?[0-9]+ (plus|minus|mal|geteilt durch) (minus )?[0-9]+'
# The task the task field is to say: the one last announced, where
# announcements are heard; else any.
task_now() {
    if needs announcement; then
        said | grep -oE "Aufgabe $spoken_task" | tail -n 1 | sed 's/^Aufgabe //'
    else
        echo "$spoken_task"
    fi
}
spoken_number() { [ "$1" -lt 0 ] && echo "minus $((-$1))" || echo "$1"; }
answer() {
    xdotool type --delay 60 -- "$1"
    key Return
}
# announced PATTERN FLASH COMMAND...: a step whose news comes as an
# announcement (FLASH its start on the display), with a new task.
announced() {
    local pattern=$1 flash=$2 from
    shift 2
    from=$(lines_shown)
    if needs announcement; then
        step "$pattern" "$@"
    else
        "$@"
        quiet
    fi
    flashed "$from" "$flash"
    task_shown "$from" "$flash"
}
# How often Orca said PATTERN after line FROM.
times_said() { said | tail -n +"$(($1 + 1))" | grep -oE -- "$2" | wc -l; }

# The instructions as the series starts, with the hint that a key starts.
# In Chromium, they must be read in focus mode, where a letter types into
# them (in browse mode it is a key of Orca's).
if [ "$target" = chromium ]; then
    from=$(lines_said)
    events=$(wc -l <"$work/orca.log")
    open_mirelo "$@"
    wait_for "Orca to take the focus on the instructions" 20 awk -v from="$events" \
        'NR > from && /Dequeued object:state-changed:focused (for )?\[entry(: .| \| )Anleitung/ { found = 1; exit }
         END { exit !found }' "$work/orca.log" \
        || fail "the instructions did not take the focus: $(said_since "$from")"
    quiet
    said | tail -n +"$((from + 1))" >"$work/start"
    grep -q '^Fokus-Modus$' "$work/start" && grep -q "$instructions_hint" "$work/start" \
        || fail "the instructions were not read in focus mode: $(said_since "$from")"
else
    step "$instructions_hint" open_mirelo "$@"
fi
said_after 0 "Drücke eine Taste um zu beginnen" || fail "the instructions were not read"
# On the display, the instructions whole, panned across.
read_by_panning braille-instructions "Löse die Aufgaben im Kopf\." "Wenn Du keine Lust mehr hast, klicke auf ENDE" \
    "Anleitung|Aufgaben im Kopf|auf ENDE"
# The window's name, as the page loads; Orca 48 says no browser's load,
# and a pupil asks for it (Orca+Enter on the keypad; Orca+T says the time).
said_after 0 "$title" || step "$title" key Insert+KP_Enter || fail "the window's name \"$title\" was not heard"

announced "Neue Serie\. Aufgabe $spoken_task" "Neue Serie\. Aufgabe" key a
task_stays
if needs task-field; then
    right=$(result_heard)
    announced "Richtig\. 1 von 1 gelöst, Zensur 1, Aufgabe $spoken_task" "Richtig\. 1 von 1 gelöst, Zensur 1" \
        answer "$right"
    right=$(result_heard)
    wrong=$((right + 1))
    result_said="Richtig war $(spoken_number "$right")\b"
    score="1 von 2 gelöst, Zensur 4"
    evaluation="1 von 2 Aufgaben richtig entspricht 50 Komma 0 Prozent und damit Zensur 4"
else
    # No result lies outside -100..100.
    wrong=999
    result_said="Richtig war (minus )?[0-9]+"
    score="0 von 1 gelöst, Zensur 6"
    evaluation="0 von 1 Aufgabe richtig entspricht 0 Komma 0 Prozent und damit Zensur 6"
fi

# A wrong answer: "Falsch" is heard as the message comes up, before the
# right result, and each once. The answer stands after the task on the
# display as it is typed, and the right result while the message is up.
from=$(lines_said)
typed_from=$(lines_shown)
posed=$(task_posed)
if needs message-text; then
    step "$result_said" answer "$wrong"
    said_after "$from" "Falsch|Richtig war" && [ "$(grep -oE "Falsch|Richtig war" "$work/said-after" | head -n 1)" = Falsch ] \
        || fail "\"Falsch\" was not heard before the right result: $(said_since "$from")"
    for once in Falsch "Richtig war"; do
        [ "$(times_said "$from" "$once")" -eq 1 ] || fail "\"$once\" was not heard once: $(said_since "$from")"
    done
else
    from=$(lines_said)
    step "$title( .*)? Dialog" answer "$wrong"
    unheard message-text "$from" "Richtig war"
fi
if needs braille-task; then
    shown_after "$typed_from" "^$posed $wrong\b" || fail "the answer typed was not after the task: $(shown_since "$typed_from")"
fi
message_shown braille-message "Richtig war:? (minus |-)?[0-9]+ OK"
closed=$(lines_said)
announced "$score, Aufgabe $spoken_task" "$score" key Return
task_stays
back_to_typing "$closed"

# Keys typed after the message go into the answer field, not to Orca: the
# letters are refused as an answer.
if needs message-text; then
    step "Keine gültige Eingabe" answer abc
else
    step "$title( .*)? Dialog" answer abc
fi
message_shown braille-refused "Keine gültige Eingabe OK"
closed=$(lines_said)
announced "Aufgabe $spoken_task" "Aufgabe" key Return
back_to_typing "$closed"

# The task field and the evaluation, as the focus comes onto them: the task
# in words, the evaluation whole.
step "^$(task_now)\.?$" key $(tabs Ergebnis Aufgabe)
step "$evaluation" key $(tabs Aufgabe Auswertung)

# Help: its memory aid is read in words as it opens; OK goes back to the
# answer.
step "${help_heard%%$'\n'*}.*${help_heard#*$'\n'}" \
    key $(tabs Auswertung Hilfe) space
# On the display, its rules whole, panned across: in words on the desktop,
# as shown on the page.
read_by_panning braille-help "(Eselsbrücke|ESELSBRÜCKE),? -? ?mehr muss man nicht wissen" \
    "(minus 3 mal 4 gibt minus 12|das Vorzeichen entsprechend der Regel oben nehmen)" "OK|Eselsbr|ESELSBR"
closed=$(lines_said)
if needs focus-back; then
    step "$answer_field" key Return
else
    key Return
    quiet
    unheard focus-back "$closed" "$answer_field"
fi
back_to_typing "$closed"

# Every box cleared starts a new series; after the last "+" comes back on.
# Each change puts the focus back into the answer field. The evaluation
# field, read before with the last series' score, says the new one's.
announced "Neue Serie\. Aufgabe $spoken_task" "Neue Serie\. Aufgabe" key $(tabs Ergebnis CheckBoxPlus) space
step "^$prompt\.?$" key $(tabs Ergebnis Auswertung)
announced "Neue Serie\. Aufgabe $spoken_task" "Neue Serie\. Aufgabe" key $(tabs Auswertung CheckBoxMinus) space
announced "Neue Serie\. Aufgabe $spoken_task" "Neue Serie\. Aufgabe" key $(tabs Ergebnis CheckBoxMal) space
announced "Neue Serie, Plus-Aufgaben wieder gewählt\. Aufgabe (minus )?[0-9]+ plus (minus )?[0-9]+" "Neue Serie, Plus-Aufgaben" \
    key $(tabs Ergebnis CheckBoxDurch) space

# Where announcements are listed as unheard, none may come, however late.
needs announcement || unheard announcement 0 "Neue Serie\. Aufgabe"

if grep -E "Richtig war|Aufgabe " "$work/said" >"$work/tasks-said"; grep -qE '\(|·' "$work/tasks-said"; then
    fail "a task was read as symbols: $(grep -E '\(|·' "$work/said" | head -n 1)"
fi
punctuation='\b(Doppelpunkt|Strich|Bindestrich|größer als|kleiner als|Klammer auf|Klammer zu|Prozentzeichen|Schrägstrich)\b'
# Mirelo's texts: not the browser's window title ("Mirelo 1.04 - Chromium"),
# nor its address bar, which Orca 48 may read as the address alone
# ("127 .0 .0 .1 Doppelpunkt 36207" once speech-dispatcher has put it into
# words).
ours() { voice | grep -vE ' Rahmen\.? *$|^Address and search bar |^127 ?\.0 ?\.0 ?\.1( Doppelpunkt [0-9]+)?$'; }
# speech-dispatcher logs a text as its voice takes it, which on a busy
# machine may come after Orca has said the last. Read into a file first: a
# grep -q that stops early would end the pipe into it with SIGPIPE, a
# failure under pipefail whatever it found.
voice_handed() { ours >"$work/voice" && grep -q Aufgabe "$work/voice"; }
wait_for "speech-dispatcher's log of what the voice was handed" 20 voice_handed \
    || fail "speech-dispatcher's log holds no text handed to the voice"
if grep -qE "$punctuation" "$work/voice"; then
    fail "signs read out as words: $(grep -E "$punctuation" "$work/voice" | tr '\n' '|')"
fi
echo "Orca said the start hint, every task in words, right, wrong with \"Falsch\" first, refused, the evaluation with its grade, the help and a new series with \"+\" chosen again, and showed them on the display ($ran_with${told[*]+; lacking: ${!told[*]}})"
# Where the display is listed as keeping the task before: how often the
# line it came back to after the announcement's flash (which a key may cut
# short) began with the task before in place of the one posed.
if [ -n "${told[braille-task-kept]:-}" ]; then
    kept_before=0 flashes=0
    for entry in "${new_tasks[@]}"; do
        IFS=$'\t' read -r from flash before <<<"$entry"
        shown | tail -n +"$((from + 1))" >"$work/after-task"
        flash_line=$(grep -nE -m 1 -- "^ ?$flash" "$work/after-task" | cut -d: -f1 || true)
        [ -n "$flash_line" ] || continue
        flashes=$((flashes + 1))
        if tail -n +"$((flash_line + 1))" "$work/after-task" | { grep -E -m 1 "^$any_task_in_signs " || true; } \
            | grep -qE "^$before "; then
            kept_before=$((kept_before + 1))
        fi
    done
    echo "# after the announcement's flash the answer field showed the task before, not the one posed, for $kept_before of $flashes new tasks" >&2
fi
