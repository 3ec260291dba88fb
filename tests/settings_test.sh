#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A school builds Mirelo with its own feedback address: the address must
# reach the window and both manual pages, the version and release date of
# CMakeLists.txt the manual pages and the changelog. Configuring is enough.
#   settings_test.sh SOURCE_DIR VERSION
set -euo pipefail
source "$(dirname "$0")/common.sh"
source=$1 version=$2
work=$(mktemp -d)
on_end 'rm -rf "$work"'

address=lehrerzimmer@schule.example
cmake -S "$source" -B "$work" -DMIRELO_FEEDBACK_ADDRESS="$address" -DBUILD_TESTING=OFF >/dev/null
date=$(sed -n 's/^set(MIRELO_RELEASE_DATE "\(.*\)")$/\1/p' "$source/CMakeLists.txt")
[ -n "$date" ] || fail "no release date in CMakeLists.txt"

grep -qF "feedbackAdresse[] = \"$address\"" "$work/trainer/Fenstertexte.h" || fail "the window does not show $address"
for page in docs/mirelo.1 docs/de/mirelo.1; do
    grep -qxF "$address." "$work/resources/$page" || fail "$page does not name $address"
    head -n 1 "$work/resources/$page" | grep -qF ".TH MIRELO 1 $date \"Mirelo $version\"" \
        || fail "$page: $(head -n 1 "$work/resources/$page")"
done
changelog="$work/resources/docs/changelog"
head -n 1 "$changelog" | grep -qF "mirelo ($version) stable" || fail "changelog: $(head -n 1 "$changelog")"
grep -qE "^ -- .* <$address>  [A-Z][a-z]{2}, [0-9]{2} [A-Z][a-z]{2} [0-9]{4} 12:00:00 \+0000$" "$changelog" \
    || fail "changelog: $(tail -n 1 "$changelog")"
[ "$(date -u -d "$(tail -n 1 "$changelog" | sed 's/.*>  //')" +%F)" = "$date" ] || fail "changelog date is not $date"
# What is no plain address would break the texts it is written into.
if cmake -S "$source" -B "$work/refused" -DMIRELO_FEEDBACK_ADDRESS='a"b@schule.example' -DBUILD_TESTING=OFF \
    >"$work/refused.log" 2>&1; then
    fail "an address with a quotation mark was taken"
fi
grep -q "no plain e-mail address" "$work/refused.log" || fail "refused without saying why: $(tail -n 3 "$work/refused.log")"
echo "configured with $address: the window, both manual pages and the changelog say it; version $version of $date"
