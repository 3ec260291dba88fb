#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A blind pupil's series: the real program under the real Orca screen reader,
# worked with the keyboard alone, and what Orca says checked at each step:
# the start hint, each new task in words, right, wrong ("Falsch" before the
# right result) and refused answers, the score with its grade, the task and
# the evaluation when the focus moves onto them, the help text, and new
# series as the boxes are cleared, down to "+" chosen again. Speech goes
# through speech-dispatcher and espeak-ng into ALSA's null device; what Orca
# says is read from its debug log, and what the voice is handed, once
# speech-dispatcher has put the signs Orca's default level reads into words,
# from speech-dispatcher's: no sign of the program's texts may come out as a
# word ("Doppelpunkt", "Strich", "größer als"). Run inside run-in-x.sh.
#   orca_test.sh PATH_TO_MIRELO VERSION_TEXT
# MIRELO_ORCA_LOG=FILE keeps what Orca said, MIRELO_ORCA_VOICE=FILE what the
# voice was handed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"

# A session bus of our own, so that the accessibility bus, speech-dispatcher
# and Orca are this test's alone.
if [ -z "${MIRELO_ORCA_SESSION:-}" ]; then
    MIRELO_ORCA_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi

program=$1
title="Mirelo $2"
pids=()
orca_pid=
work=$(mktemp -d)
on_end cleanup
chmod 700 "$work"
cleanup() {
    [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null || true
    # Orca ignores SIGTERM while idle.
    if [ -n "$orca_pid" ]; then
        kill "$orca_pid" 2>/dev/null || true
        wait_for "Orca to end" 1 eval "! kill -0 $orca_pid" 2>/dev/null || kill -9 "$orca_pid" 2>/dev/null || true
    fi
    [ -z "${MIRELO_ORCA_LOG:-}" ] || cp "$work/said" "$MIRELO_ORCA_LOG" 2>/dev/null || true
    [ -z "${MIRELO_ORCA_VOICE:-}" ] || voice >"$MIRELO_ORCA_VOICE" 2>/dev/null || true
    rm -rf "$work"
}
[ -z "${MIRELO_ORCA_KEEP:-}" ] || on_end 'cp "$work/orca.log" "$MIRELO_ORCA_KEEP"'

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/runtime" LANG=de_DE.UTF-8 LANGUAGE=de NO_AT_BRIDGE=0
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Services the bus starts get this environment, not the one it was started in.
dbus-update-activation-environment DISPLAY HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_RUNTIME_DIR LANG LANGUAGE

# The accessibility bus and its registry, with a screen reader announced.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null

# speech-dispatcher with espeak-ng into the null device: without an audio
# output it can open, Orca would wait for it for ever.
mkdir -p "$work/speechd"
cp -r /etc/speech-dispatcher/modules "$work/speechd/"
cat /etc/speech-dispatcher/speechd.conf - >"$work/speechd/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "de"
CONF
# At log level 5 it logs each text as it hands it to the voice, into
# speech-dispatcher.log.
speech-dispatcher -s -t 0 -l 5 -C "$work/speechd" -L "$work" >"$work/speechd.out" 2>&1 &
pids+=($!)
wait_for "speech-dispatcher" 20 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" \
    || { cat "$work/speechd.out" >&2; exit 1; }

# Orca with fresh settings, braille and sounds off; its debug log written
# line by line, or lines are lost when it is killed.
mkdir -p "$work/orca"
cat >"$work/orca/user-settings.conf" <<'CONF'
{"general": {"startingProfile": ["Default", "default"], "activeProfile": ["Default", "default"]},
 "keybindings": {}, "pronunciations": {},
 "profiles": {"default": {"profile": ["Default", "default"],
                          "enableBraille": false, "enableBrailleMonitor": false, "enableSound": false,
                          "enableSpeech": true, "enableEchoByCharacter": false, "enableKeyEcho": false,
                          "speechServerFactory": "orca.speechdispatcherfactory"}}}
CONF
cat >"$work/orca/orca-customizations.py" <<CONF
import orca.debug
orca.debug.debugFile = open("$work/orca.log", "w", buffering=1)
CONF
orca -u "$work/orca" --debug-file "$work/orca.log" >"$work/orca.out" 2>&1 &
orca_pid=$!
disown "$orca_pid" # killed below; no job notice

# What Orca said so far, one utterance a line (an utterance may span lines
# in the log; Orca 43 writes the voice right after it, Orca 48 after a space).
said() {
    perl -0777 -ne 'while (/SPEECH OUTPUT: \x27(.*?)\x27 ?(?:\{|$)/gms) { (my $u = $1) =~ s/\s+/ /g; print "$u\n" }' \
        "$work/orca.log" 2>/dev/null >"$work/said" || true
    cat "$work/said"
}
lines_said() { said | wc -l; }
# Waits until Orca has said something matching the extended regex, after
# line FROM of what it said.
heard() {
    local from=$1 pattern=$2
    wait_for "Orca to say /$pattern/" 20 eval "said | tail -n +$((from + 1)) | grep -qE -- \"\$pattern\"" || {
        echo "it said: $(said | tail -n +"$((from + 1))" | tr '\n' '|')" >&2
        echo "where the focus went: $(grep -o 'locusOfFocus: \[[^]]*\]' "$work/orca.log" | tail -n 8 | tr '\n' '|')" >&2
        return 1
    }
}
# Orca has handled every event it took in: each one it queued it has taken
# from its queue (or dropped in a flood of events), and each it began to
# process it has finished.
orca_idle() {
    awk '/EVENT MANAGER: Queueing /  { queued++ }
         /EVENT MANAGER: Dequeued /  { dequeued++ }
         match($0, /EVENT MANAGER: [0-9]+ events pruned/) { split(substr($0, RSTART + 15), n, " "); queued -= n[1] }
         /^vvvvv PROCESS /           { begun++ }
         /^\^\^\^\^\^ PROCESS / { ended++ }
         END { exit !(queued == dequeued && begun == ended) }' "$work/orca.log"
}
# Waits until Orca has handled what the last step made the program raise.
quiet() {
    wait_for "Orca to handle every event (it said: $(said | tail -n 3 | tr '\n' '|'))" 20 orca_idle
}
# The task of Orca's last announcement, in words.
task_heard() {
    said | grep -oE "Aufgabe $spoken_task" | tail -n 1 | sed 's/^Aufgabe //'
}
# The result of the task shown, read as a pupil at the keyboard can: Shift+Tab
# onto the task field, select all, copy, Tab back to the answer. The text
# comes from the clipboard, emptied first; what Orca says is not turned back
# into a task.
copied_task() { [[ "$(xclip -o -selection clipboard 2>/dev/null)" == *=* ]]; }
result_shown() {
    xclip -selection clipboard -i /dev/null
    key shift+Tab ctrl+a ctrl+c Tab
    wait_for "the task on the clipboard" 20 copied_task
    quiet
    result_of "$(xclip -o -selection clipboard)"
}
spoken_task='(minus )?[0-9]+ (plus|minus|mal|geteilt durch) (minus )?[0-9]+'
spoken_number() { [ "$1" -lt 0 ] && echo "minus $((-$1))" || echo "$1"; }
# What the voice was handed, one text a line, without speech-dispatcher's
# marks.
voice() {
    sed -n 's/.*Command sent to output module: |<speak>\(.*\)<\/speak>|.*/\1/p' "$work/speech-dispatcher.log" | sed -E 's/<[^>]*>//g'
}
key() { xdotool key --delay 60 "$@"; }
answer() {
    xdotool type --delay 60 -- "$1"
    key Return
}
# step PATTERN COMMAND...: runs COMMAND, waits until Orca has said PATTERN,
# then until it is quiet again.
step() {
    local pattern=$1 from
    shift
    from=$(lines_said)
    "$@"
    heard "$from" "$pattern"
    quiet
}
start_program() {
    "$program" >"$work/program.out" 2>&1 &
    pids+=($!)
}

wait_for "Orca to start" 60 eval 'grep -q "SPEECH OUTPUT" "$work/orca.log" 2>/dev/null' \
    || { cat "$work/orca.out" >&2; exit 1; }
quiet

# The instructions as the program starts, with the hint that a key starts.
step "Klick und schon geht es los" start_program
said | grep -q "Drücke eine Taste um zu beginnen" || fail "the instructions were not read"

step "Neue Serie\. Aufgabe $spoken_task" key a
right=$(result_shown)
step "Richtig\. 1 von 1 gelöst, Zensur 1, Aufgabe $spoken_task" answer "$right"

# A wrong answer: "Falsch" is heard as the message comes up, before the
# right result.
right=$(result_shown)
from=$(lines_said)
step "Richtig war $(spoken_number "$right")" answer "$((right + 1))"
said | tail -n +"$((from + 1))" | grep -E "Falsch|Richtig war" | head -n 1 | grep -q "Falsch" \
    || fail "\"Falsch\" was not heard before the right result: $(said | tail -n +"$((from + 1))" | tr '\n' '|')"
step "1 von 2 gelöst, Zensur 4, Aufgabe $spoken_task" key Return

task=$(task_heard)
step "Keine gültige Eingabe" answer abc
step "Aufgabe $task" key Return

# The task field and the evaluation, as the focus comes onto them: the task
# in words, the evaluation whole.
step "^$task\.?$" key shift+Tab
step "1 von 2 Aufgaben richtig entspricht 50 Komma 0 Prozent und damit Zensur 4" key Tab Tab Tab

# Help: its memory aid is read in words as the dialog opens; OK goes back to
# the answer.
step "Hilfe Dialog Eselsbrücke, mehr muss man nicht wissen\. Bei gleichen Vorzeichen plus.*minus 3 mal 4 gibt minus 12" \
    key Tab Tab Tab Tab Tab space
step "Dein Ergebnis" key Return

# Every box cleared starts a new series; after the last "+" comes back on.
# Each change puts the focus back into the answer field.
step "Neue Serie\. Aufgabe $spoken_task" key Tab Tab Tab space
step "Neue Serie\. Aufgabe $spoken_task" key Tab Tab Tab Tab space
step "Neue Serie\. Aufgabe $spoken_task" key Tab Tab Tab Tab Tab space
step "Neue Serie, Plus-Aufgaben wieder gewählt\. Aufgabe (minus )?[0-9]+ plus (minus )?[0-9]+" key Tab Tab Tab Tab Tab Tab space

if grep -E "Richtig war|Aufgabe " "$work/said" | grep -qE '\(|·'; then
    fail "a task was read as symbols: $(grep -E '\(|·' "$work/said" | head -n 1)"
fi
punctuation='\b(Doppelpunkt|Strich|Bindestrich|größer als|kleiner als|Klammer auf|Klammer zu|Prozentzeichen|Schrägstrich)\b'
voice | grep -q 'Aufgabe' || fail "speech-dispatcher's log holds no text handed to the voice"
if voice | grep -qE "$punctuation"; then
    fail "signs read out as words: $(voice | grep -E "$punctuation" | tr '\n' '|')"
fi
echo "Orca said the start hint, every task in words, right, wrong with \"Falsch\" first, refused, the evaluation with its grade, the help and a new series with \"+\" chosen again"
