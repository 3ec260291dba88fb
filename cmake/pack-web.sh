#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs the page's folder into its zip, the same bytes from the same commit:
# every file time is SOURCE_DATE_EPOCH and the entries stand in sorted order.
# Writes SHA256SUMS beside it.
#   pack-web.sh BUILD_DIR SITE_NAME
set -euo pipefail
build=$1 site=$2
epoch=${SOURCE_DATE_EPOCH:?}
export TZ=UTC LC_ALL=C

cd "$build"
find "$site" -exec touch -h -d "@$epoch" {} +
rm -f "$site.zip"
find "$site" -type f | sort | zip -X -D -q "$site.zip" -@
sha256sum "$site.zip" >SHA256SUMS
