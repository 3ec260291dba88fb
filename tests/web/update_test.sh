#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A school's update of the page, as docs/hosting.md says it: the page
# unpacked under /var/www/html/mirelo, its .htaccess edited by the school,
# then the next version unpacked over it without the server files. The
# folder, and so the address and every teacher's link, stays; the new
# version's files are there, the school's server files are as it left them,
# and comparing them with the new version's shows what changed.
#   update_test.sh WEB_ZIP
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../common.sh"
zip=$(realpath "$1")
work=$(mktemp -d)
on_end 'rm -rf "$work"'
html="$work/var/www/html"
mkdir -p "$html"

# This version, as first installed, and the school's edit of its server file.
unzip -q "$zip" -d "$html"
[ "$(ls "$html")" = mirelo ] || fail "the zip unpacks into $(ls "$html" | tr '\n' ' '), not mirelo/"
sed -i "s|frame-ancestors 'self'|frame-ancestors 'self' https://lernen.schule.example|" "$html/mirelo/.htaccess"
cp "$html/mirelo/.htaccess" "$work/school.htaccess"

# The next version: a new module, a changed page and a changed .htaccess,
# packed as the build packs a version.
mkdir "$work/next"
unzip -q "$zip" -d "$work/next"
next="$work/next/mirelo"
echo "<!-- the next version -->" >>"$next/index.html"
echo "# the next version" >>"$next/.htaccess"
cp "$next"/mirelo-*.wasm "$next/mirelo-0123456789abcdef.wasm"
SOURCE_DATE_EPOCH=$(date +%s) "$here/../../cmake/pack-web.sh" "$next" "$work/mirelo-web-next.zip"

# The update, as docs/hosting.md gives it.
(cd "$html" && unzip -q -o "$work/mirelo-web-next.zip" -x 'mirelo/.htaccess' 'mirelo/web.config' 'mirelo/nginx.conf')

[ "$(ls "$html")" = mirelo ] || fail "the update made $(ls "$html" | tr '\n' ' ')"
cmp -s "$html/mirelo/index.html" "$next/index.html" || fail "index.html is not the next version's"
[ -f "$html/mirelo/mirelo-0123456789abcdef.wasm" ] || fail "the next version's module is missing"
cmp -s "$html/mirelo/.htaccess" "$work/school.htaccess" || fail "the school's .htaccess was overwritten"
unzip -p "$work/mirelo-web-next.zip" mirelo/.htaccess | diff "$html/mirelo/.htaccess" - >"$work/changes" || true
grep -q "^> # the next version$" "$work/changes" || fail "the comparison does not show the new version's change: $(cat "$work/changes")"
echo "updated in place under mirelo/: the next version's files there, the school's .htaccess kept, the new one's change shown"
