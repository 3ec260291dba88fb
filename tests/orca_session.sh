# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the screen reader's tests, after common.sh: a session of their
# own with the real Orca at its default settings, and what it says. Speech
# goes through speech-dispatcher and espeak-ng into ALSA's null device; what
# Orca says is read from its debug log, and what the voice is handed, once
# speech-dispatcher has put the signs Orca's default level reads into words,
# from speech-dispatcher's.
# Orca writes braille to a display of 40 cells, played by braille_display.py
# through BRLTTY's virtual driver, which records each line it shows.
# MIRELO_ORCA_LOG=FILE keeps what Orca said, MIRELO_ORCA_VOICE=FILE what the
# voice was handed, MIRELO_ORCA_BRAILLE=FILE what the display showed (each
# line with its time), MIRELO_ORCA_KEEP=FILE Orca's whole debug log.
# MIRELO_VOICE_CRASHES=FILE gets a line for each test whose speech-dispatcher
# ended mid-run.

# A session bus of our own, so that the accessibility bus, speech-dispatcher
# and Orca are this test's alone. speech-dispatcher crashes now and then
# (a segmentation fault, seen about once in 90 series), after which Orca
# says nothing more: a test whose voice ended (status 75) runs once more, in
# a new session, and says so; a second time it fails.
voice_ended=75
if [ -z "${MIRELO_ORCA_SESSION:-}" ]; then
    for run in 1 2; do
        status=0
        MIRELO_ORCA_SESSION=$run dbus-run-session -- "$0" "$@" || status=$?
        [ "$status" -eq "$voice_ended" ] || exit "$status"
        echo "speech-dispatcher ended mid-run ($run of 2 runs): $(basename "$0") $*" |
            tee -a "${MIRELO_VOICE_CRASHES:-/dev/null}" >&2
    done
    exit "$status"
fi

pids=()
orca_pid=
work=$(mktemp -d)
on_end orca_cleanup
chmod 700 "$work"
# Whether every process of PIDS has ended (an ended child stays a zombie
# until it is waited for).
all_ended() {
    local pid state
    for pid in "$@"; do
        state=$(ps -o stat= -p "$pid") && [ "${state:0:1}" != Z ] && return 1
    done
    return 0
}
orca_cleanup() {
    if [ ${#pids[@]} -gt 0 ]; then
        kill "${pids[@]}" 2>/dev/null || true
        # speech-dispatcher may hang as it ends, its voice blocked on a
        # pipe: after a few seconds it is killed.
        wait_for "the test's processes to end" 10 all_ended "${pids[@]}" 2>/dev/null \
            || kill -9 "${pids[@]}" 2>/dev/null || true
        wait "${pids[@]}" 2>/dev/null || true
    fi
    # Orca ignores SIGTERM while idle.
    if [ -n "$orca_pid" ]; then
        kill "$orca_pid" 2>/dev/null || true
        wait_for "Orca to end" 1 eval "! kill -0 $orca_pid" 2>/dev/null || kill -9 "$orca_pid" 2>/dev/null || true
    fi
    [ -z "${MIRELO_ORCA_LOG:-}" ] || cp "$work/said" "$MIRELO_ORCA_LOG" 2>/dev/null || true
    [ -z "${MIRELO_ORCA_VOICE:-}" ] || voice >"$MIRELO_ORCA_VOICE" 2>/dev/null || true
    [ -z "${MIRELO_ORCA_BRAILLE:-}" ] || cp "$work/braille/lines" "$MIRELO_ORCA_BRAILLE" 2>/dev/null || true
    [ -z "${MIRELO_ORCA_KEEP:-}" ] || cp "$work/orca.log" "$MIRELO_ORCA_KEEP" 2>/dev/null || true
    # A browser's helpers may still write into its profile as they end.
    wait_for "the test's files to go" 20 rm -rf "$work" 2>/dev/null || rm -rf "$work"
}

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
speechd_pid=$!
pids+=($!)
# Where speech-dispatcher has ended, after which Orca falls silent, says so
# and ends the test with the status for it.
speechd_ended() {
    all_ended "$speechd_pid" || return 0
    echo "speech-dispatcher has ended: Orca speaks no more" >&2
    exit "$voice_ended"
}
wait_for "speech-dispatcher" 20 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" \
    || { cat "$work/speechd.out" >&2; exit 1; }

# A braille display of 40 cells, as most pupils' are: BRLTTY with its
# virtual driver, which hands each line to braille_display.py, and BrlAPI,
# through which Orca writes to it, on a local socket of a number no other
# BRLTTY uses, behind a key of this test's.
braille=$work/braille
mkdir -p "$braille"
mkfifo "$braille/keys"
# Held open both ways: a key pressed never waits for the display to read it.
exec {braille_keys}<>"$braille/keys"
: >"$braille/lines"
head -c 32 /dev/urandom >"$braille/key"
brlapi_number=
for n in $(seq 20 99); do
    [ -e "/var/lib/BrlAPI/$n" ] || { brlapi_number=$n; break; }
done
[ -n "$brlapi_number" ] || fail "no free BrlAPI socket in /var/lib/BrlAPI"
export BRLAPI_HOST=":$brlapi_number" BRLAPI_AUTH="keyfile:$braille/key"
"$(command -v brltty || echo /usr/sbin/brltty)" -n -q -f /dev/null -b vr -d "server:$braille/display" \
    -x no -s no -t de -A "auth=keyfile:$braille/key,host=$BRLAPI_HOST" -W "$braille" -P "$braille/pid" \
    -l info -L "$braille/brltty.log" >"$braille/brltty.out" 2>&1 &
pids+=($!)
python3 "$(dirname "${BASH_SOURCE[0]}")/braille_display.py" "$braille/display" 40 "$braille/lines" "$braille/keys" \
    >"$braille/display.out" 2>&1 &
pids+=($!)
wait_for "BRLTTY to show its first line" 30 test -s "$braille/lines" \
    || { cat "$braille/brltty.out" "$braille/display.out" >&2; exit 1; }
wait_for "BrlAPI's socket" 20 test -S "/var/lib/BrlAPI/$brlapi_number" || { cat "$braille/brltty.out" >&2; exit 1; }

# Orca with fresh settings, braille on (at its default settings), sounds
# off; its debug log written line by line, or lines are lost when it is
# killed.
mkdir -p "$work/orca"
cat >"$work/orca/user-settings.conf" <<'CONF'
{"general": {"startingProfile": ["Default", "default"], "activeProfile": ["Default", "default"]},
 "keybindings": {}, "pronunciations": {},
 "profiles": {"default": {"profile": ["Default", "default"],
                          "enableBraille": true, "enableBrailleMonitor": false, "enableSound": false,
                          "enableSpeech": true, "enableEchoByCharacter": false, "enableKeyEcho": false,
                          "speechServerFactory": "orca.speechdispatcherfactory"}}}
CONF
# What Orca says and its queue of events are logged at the level of
# information; its finer detail only slows it.
cat >"$work/orca/orca-customizations.py" <<CONF
import orca.debug
orca.debug.debugFile = open("$work/orca.log", "w", buffering=1)
orca.debug.debugLevel = orca.debug.LEVEL_INFO
CONF
# Orca leaves at once where another Orca of this user runs (pgrep -x orca,
# which also finds one that was killed and is not yet reaped): the last
# test's must be gone first.
wait_for "the last Orca to be gone" 30 eval '! pgrep -u "$(id -u)" -x orca >/dev/null' \
    || fail "another Orca of this user runs: $(pgrep -a -u "$(id -u)" -x orca | tr '\n' '|')"
orca -u "$work/orca" --debug-file "$work/orca.log" >"$work/orca.out" 2>&1 &
orca_pid=$!
disown "$orca_pid" # killed at the end; no job notice

# What Orca said so far, one utterance a line (an utterance may span lines
# in the log; Orca 43 writes the voice right after it, Orca 48 after a space).
said() {
    perl -0777 -ne 'while (/SPEECH OUTPUT: \x27(.*?)\x27 ?(?:\{|$)/gms) { (my $u = $1) =~ s/\s+/ /g; print "$u\n" }' \
        "$work/orca.log" 2>/dev/null >"$work/said" || true
    cat "$work/said"
}
lines_said() { said | wc -l; }
# What Orca said after line FROM, one utterance after another.
said_since() { said | tail -n +"$(($1 + 1))" | tr '\n' '|'; }
# said_after FROM PATTERN: whether Orca said something matching the extended
# regex after line FROM. Searched in a file: a grep -q that stops at the
# first match would end a pipe into it with SIGPIPE, which pipefail counts
# as a failure whatever it found.
said_after() {
    said | tail -n +"$(($1 + 1))" >"$work/said-after"
    grep -qE -- "$2" "$work/said-after"
}
# Waits until Orca has said something matching the extended regex, after
# line FROM of what it said.
heard() {
    local from=$1 pattern=$2
    wait_for "Orca to say /$pattern/" 20 said_after "$from" "$pattern" || {
        echo "it said: $(said_since "$from")" >&2
        echo "where the focus went: $(grep -o 'locusOfFocus: \[[^]]*\]' "$work/orca.log" | tail -n 8 | tr '\n' '|')" >&2
        speechd_ended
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
    wait_for "Orca to handle every event (it said: $(said | tail -n 3 | tr '\n' '|'))" 20 orca_idle || {
        speechd_ended
        return 1
    }
}
# What the voice was handed, one text a line, without speech-dispatcher's
# marks.
voice() {
    sed -n 's/.*Command sent to output module: |<speak>\(.*\)<\/speak>|.*/\1/p' "$work/speech-dispatcher.log" | sed -E 's/<[^>]*>//g'
}
key() { xdotool key --delay 60 "$@"; }

# What the braille display showed so far, one line of it a line, without
# the blank cells at its end.
shown() { cut -f 2- "$braille/lines" | sed 's/ *$//'; }
lines_shown() { wc -l <"$braille/lines"; }
# What it showed after line FROM, one line after another.
shown_since() { shown | tail -n +"$(($1 + 1))" | tr '\n' '|'; }
# shown_after FROM PATTERN: whether a line after line FROM matched the
# extended regex.
shown_after() {
    shown | tail -n +"$(($1 + 1))" >"$work/shown-after"
    grep -qE -- "$2" "$work/shown-after"
}
# Waits until the display has shown a line matching PATTERN after line FROM.
displayed() {
    wait_for "the display to show /$2/" 20 shown_after "$1" "$2" || {
        echo "it showed: $(shown_since "$1")" >&2
        return 1
    }
}
# The line on the display now, all its cells, and whether it matches
# PATTERN.
on_display() { tail -n 1 "$braille/lines" | cut -f 2-; }
showing_now() { [ -s "$braille/lines" ] && on_display | grep -qE -- "$1"; }
# Waits until the line on the display matches PATTERN: a message Orca
# flashes onto it stays for seconds, and then the line it covered comes
# back.
showing() {
    wait_for "the display to show /$1/ and keep it" 20 showing_now "$1" || {
        echo "it shows: $(on_display) (before: $(shown | tail -n 6 | tr '\n' '|'))" >&2
        return 1
    }
}
# Presses a key of the display (FWINRT pans right, FWINLT left), waits
# until Orca has handled it, and then for the line it brings; false where
# Orca's view stayed where it was.
braille_keys_handled() { grep -c '^\^\^\^\^\^ PROCESS BRAILLE' "$work/orca.log" || true; }
orca_view() { grep -F " VISIBLE:  '" "$work/orca.log" | tail -n 1 | sed 's/^.* VISIBLE:  //' || true; }
press() {
    local from handled view
    from=$(lines_shown)
    handled=$(braille_keys_handled)
    view=$(orca_view)
    echo "$1" >&"$braille_keys"
    wait_for "Orca to handle the display's $1" 20 eval '[ "$(braille_keys_handled)" -gt "$handled" ]' \
        || fail "Orca did not take the display's $1"
    [ "$(orca_view)" != "$view" ] || return 1
    wait_for "the display to show a line after $1" 20 eval '[ "$(lines_shown)" -gt "$from" ]' \
        || fail "Orca moved its view after $1, but the display showed nothing new: $(on_display)"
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

wait_for "Orca to start" 60 eval 'grep -q "SPEECH OUTPUT" "$work/orca.log" 2>/dev/null' \
    || { cat "$work/orca.out" >&2; exit 1; }
quiet
