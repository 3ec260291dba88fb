#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The MSI as a school's IT uses it, in a fresh Wine prefix: a silent install,
# the program started from the target of its Start-menu shortcut, a short
# series worked with keys and ended with ENDE (exit status 0); a school's own
# build of the same version (another product code and contact, as a build
# with another feedback address has) installed over it and the published one
# over that again, each leaving that one alone installed; then a silent
# removal that leaves nothing in Program Files. Run inside run-in-x.sh.
#   msi_test.sh MSI VERSION_TEXT
set -euo pipefail
source "$(dirname "$0")/xdisplay.sh"
msi=$(realpath "$1")
title="Mirelo $2"
work=$(mktemp -d)
export USER=${USER:-$(id -un)}
export WINEPREFIX="$work/prefix" WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all LANG=de_DE.UTF-8
pid=
on_end '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; wineserver -k 2>/dev/null || true; rm -rf "$work"'

wineboot -i >/dev/null 2>&1
# wineboot returns before the prefix is ready (a program started then is
# not found: "ShellExecuteEx fehlgeschlagen"); its server ends once it is.
wineserver -w
cp /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
program_files="$WINEPREFIX/drive_c/Program Files/Mirelo"
# Windows puts a per-machine shortcut into the common Start menu; Wine's
# installer puts it into the installing user's.
shortcuts=("$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Mirelo.lnk"
           "$WINEPREFIX/drive_c/users/$USER/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Mirelo.lnk")

wine msiexec /i "$(winepath -w "$msi")" /qn >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "msiexec /i"; }
shortcut=
for candidate in "${shortcuts[@]}"; do
    [ -f "$candidate" ] && shortcut=$candidate
done
[ -n "$shortcut" ] || fail "no Start-menu shortcut Mirelo"
# The link's local base path, e.g. C:\Program Files\Mirelo\mirelo.exe.
target=$(strings "$shortcut" | grep -iE '^[a-z]:\\.*\\mirelo\.exe$' | head -n 1)
[ -f "$(winepath -u "$target")" ] || fail "the shortcut's target is missing: $target"
[ "$(winepath -u "$target")" -ef "$program_files/mirelo.exe" ] || fail "installed elsewhere: $target"

wine "$target" >"$work/out" 2>&1 &
pid=$!
wait_for "the main window" 60 eval '[ "$(windows_titled "$title")" -ge 1 ]'
window=$(window_titled "$title")

# A read-only field's text, copied as a pupil could: click it, select all,
# copy. The task, and the evaluation below it.
# The clipboard is emptied first and read once the program has filled it:
# under load the copy comes late, and the clipboard still held the last text.
field_text() {
    xclip -selection clipboard -i /dev/null
    xdotool mousemove --window "$window" "$1" "$2" click 1 key ctrl+a ctrl+c
    wait_for "the field's text on the clipboard" 20 eval '[ -n "$(xclip -o -selection clipboard 2>/dev/null)" ]'
    xclip -o -selection clipboard
}
task() { field_text 100 40; }
evaluation_is() { [ "$(field_text 100 140)" = "$1" ]; }
answer() {
    xdotool mousemove --window "$window" 420 40 click 1
    keys "$1"
    xdotool key Return
}

xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool key a # starts the series
work_series 20
xdotool mousemove --window "$window" 452 192 click 1 # "ENDE"
wait_for "the program to end after ENDE" 30 eval '! kill -0 "$pid" 2>/dev/null'
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || { cat "$work/out" >&2; fail "exit status $status"; }

# The Property table, exported and imported as msitools write it (CRLF lines).
property() { msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' -v name="$2" '$1 == name { print $2 }'; }
published_code=$(property "$msi" ProductCode)
school_code="{$(python3 -c 'import uuid; print(str(uuid.uuid4()).upper())')}"
cp "$msi" "$work/school.msi"
msiinfo export "$work/school.msi" Property |
    sed -e "s/^ProductCode\t.*\r\$/ProductCode\t$school_code\r/" -e "s/^ARPCONTACT\t.*\r\$/ARPCONTACT\tit@schule.example\r/" \
    >"$work/Property.idt"
(cd "$work" && msibuild school.msi -i Property.idt)
[ "$(property "$work/school.msi" ProductCode)" = "$school_code" ] || fail "the school's package has no product code of its own"
installed() { wine reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1" >/dev/null 2>&1; }
for package in "$work/school.msi" "$msi"; do
    wine msiexec /i "$(winepath -w "$package")" /qn >"$work/install.log" 2>&1 \
        || { cat "$work/install.log" >&2; fail "msiexec /i $(basename "$package") over the other build"; }
    now=$published_code other=$school_code
    [ "$package" = "$msi" ] || { now=$school_code other=$published_code; }
    installed "$now" || fail "$(basename "$package") is not listed as installed"
    ! installed "$other" || fail "$(basename "$package") went beside the other build instead of replacing it"
    [ -f "$program_files/mirelo.exe" ] || fail "no mirelo.exe after $(basename "$package")"
done

wine msiexec /x "$(winepath -w "$msi")" /qn >"$work/remove.log" 2>&1 || { cat "$work/remove.log" >&2; fail "msiexec /x"; }
[ ! -e "$program_files" ] || fail "left behind: $(find "$program_files" | head -n 5)"
[ ! -e "$shortcut" ] || fail "shortcut left behind"
echo "installed silently, started from the shortcut's target, answered, ended, replaced by a school's build of the version and back, removed without a trace"
