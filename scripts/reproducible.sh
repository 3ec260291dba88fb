#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the last commit twice, from two clones in different folders one
# after the other, and compares what is shipped: the .deb, mirelo.exe, the
# portable zip and the MSI (unsigned) must be the same bytes.
#   reproducible.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" git dpkg-dev
source tests/common.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
first="$work/first"
second="$work/second/in/a/longer/folder"
files=(build/mirelo_1.04_amd64.deb build-win/bin/mirelo.exe build-win/mirelo-1.04-win64.zip build-win/mirelo-1.04-x64.msi)

for clone in "$first" "$second"; do
    echo "== Building $(git rev-parse --short HEAD) in $clone"
    git clone -q . "$clone"
    (
        cd "$clone"
        unset SOURCE_DATE_EPOCH MIRELO_SIGN_PKCS12
        cmake -S . -B build -DBUILD_TESTING=OFF >/dev/null
        cmake --build build --parallel "$(nproc)" >/dev/null
        (cd build && cpack -G DEB >/dev/null)
        scripts/build-windows.sh -DBUILD_TESTING=OFF >/dev/null
    )
done

status=0
printf '%-34s %-16s %-16s\n' file first second
for file in "${files[@]}"; do
    a=$(sha256sum <"$first/$file" | cut -c1-16)
    b=$(sha256sum <"$second/$file" | cut -c1-16)
    printf '%-34s %-16s %-16s %s\n' "$(basename "$file")" "$a" "$b" "$([ "$a" = "$b" ] && echo same || echo DIFFERENT)"
    [ "$a" = "$b" ] || status=1
done
[ "$status" -eq 0 ] || fail "two builds of one commit differ"
echo "reproducible: both builds gave the same bytes"
