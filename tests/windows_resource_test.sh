#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Compiles the Windows resource script with MinGW's windres and reads the
# version information back from the compiled resource.
#   windows_resource_test.sh WINDRES RC_FILE VERSION (e.g. 1.0.4)
set -euo pipefail
source "$(dirname "$0")/common.sh"
windres=$1 rc=$2 version=$3
work=$(mktemp -d)
on_end 'rm -rf "$work"'

# No Windows headers are needed, so the host's preprocessor serves.
"$windres" --preprocessor=cpp -i "$rc" -O res -o "$work/mirelo.res"
"$windres" --preprocessor=cpp -i "$work/mirelo.res" -O rc -o "$work/back.rc"
back=$(grep -v '^  0x' "$work/back.rc")

numbers="${version//./, }, 0"
for expected in "FILEVERSION $numbers" "PRODUCTVERSION $numbers" 'BLOCK "040704E4"' \
                "VALUE \"FileVersion\", \"$version.0\"" 'VALUE "ProductVersion", "1.0.0.0"' \
                'VALUE "Translation", 0x407, 1252' 'VALUE "CompanyName", ""' 'LANGUAGE 7, 1'; do
    grep -qF "$expected" <<<"$back" || fail "compiled resource lacks: $expected"
done
[ "$(grep -c 'Element no' <<<"$back")" -ge 2 ] || fail "icon group has too few sizes"
echo "resource compiles; version block as expected"
