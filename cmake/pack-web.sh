#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs the page's folder into its zip, under the folder "mirelo", without
# the version: unpacked on a school's server, every version has the same
# address. The same bytes from the same commit: every file time is
# SOURCE_DATE_EPOCH and the entries stand in sorted order. Writes SHA256SUMS
# beside it.
#   pack-web.sh SITE_FOLDER ZIP
set -euo pipefail
source "$(dirname "$0")/../tests/common.sh"
site=$1 zip=$2
epoch=${SOURCE_DATE_EPOCH:?}
export TZ=UTC LC_ALL=C

name=mirelo
stage=$(mktemp -d)
on_end 'rm -rf "$stage"'
cp -r "$site" "$stage/$name"
cd "$stage"
find "$name" -exec touch -h -d "@$epoch" {} +
rm -f "$zip"
find "$name" -type f | sort | zip -X -D -q "$zip" -@
cd "$(dirname "$zip")"
sha256sum "$(basename "$zip")" >SHA256SUMS
