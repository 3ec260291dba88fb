#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the last commit twice, in two folders one after the other, and
# compares what is shipped: the .deb, mirelo.exe, the portable zip, the MSI
# (unsigned) and the page's zip must be the same bytes. When this checkout is the last
# commit as it stands and has been built (build/ and build-win/, as the test
# command leaves them), that build is the first, and one fresh clone in
# another folder the second; otherwise two fresh clones.
#   reproducible.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${WEB_PACKAGES[@]}" git dpkg-dev
source tests/common.sh

work=$(mktemp -d)
on_end 'rm -rf "$work"'

source scripts/build-packages.sh
# The Windows packages compared unsigned.
unset MIRELO_SIGN_PKCS12

if [ -z "$(git status --porcelain)" ] && [ -x build/mirelo ] && [ -f build-win/bin/mirelo.exe ] \
    && [ -f build-web/mirelo-web/mirelo.wasm ]; then
    first=$PWD
    echo "== Packing the build of $(git rev-parse --short HEAD) in $first"
    build_packages "$first"
else
    first="$work/first"
    echo "== Building $(git rev-parse --short HEAD) in $first"
    git clone -q . "$first"
    build_packages "$first" -DBUILD_TESTING=OFF
fi
second="$work/second/in/a/longer/folder"
echo "== Building $(git rev-parse --short HEAD) in $second"
git clone -q . "$second"
build_packages "$second" -DBUILD_TESTING=OFF

# What each build ships, as CMake named it in the build folders.
files=()
for folder in build build-win build-web; do
    while read -r file; do
        files+=("$folder/$file")
    done <"$first/$folder/packages.txt"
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
