#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the folder a school or a mirror takes as it is: the .deb, the MSI,
# the Windows zip, the page's zip and the source tarball of the last
# commit, built in a fresh clone (so the same commit gives the same bytes),
# with SHA256SUMS and this version's part of CHANGELOG.md.
#   release.sh [FOLDER]         (default: release/<version>)
# MIRELO_FEEDBACK_ADDRESS       the school's own feedback address
# MIRELO_SIGN_PKCS12, MIRELO_SIGN_PASSWORD
#                               sign mirelo.exe and the MSI (docs/windows.md)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${WEB_PACKAGES[@]}" git dpkg-dev
source tests/common.sh

[ -z "$(git status --porcelain)" ] || echo "release.sh: changes not committed are left out: the last commit is built" >&2
settings=(-DBUILD_TESTING=OFF)
[ -z "${MIRELO_FEEDBACK_ADDRESS:-}" ] || settings+=("-DMIRELO_FEEDBACK_ADDRESS=$MIRELO_FEEDBACK_ADDRESS")

work=$(mktemp -d)
on_end 'rm -rf "$work"'
source=$work/mirelo
echo "== Building $(git rev-parse --short HEAD) in a fresh clone"
git clone -q . "$source"
source scripts/build-packages.sh
build_packages "$source" "${settings[@]}"

version=$(version_text)
[ -n "$version" ] || fail "no MIRELO_VERSION_TEXT in CMakeLists.txt"
out=${1:-release/$version}
mkdir -p "$out"
# The packages; mirelo.exe, which the Windows build also names, comes
# inside the zip and the MSI.
for folder in build build-win build-web; do
    while read -r file; do
        case $file in
            *.deb | *.msi | *.zip | *.tar.gz) cp "$source/$folder/$file" "$out/" ;;
        esac
    done <"$source/$folder/packages.txt"
done
# This version's part of the changelog: its heading up to the next one.
awk -v heading="## $version" '$0 == heading || index($0, heading " ") == 1 { on = 1; print; next }
    /^## / { on = 0 } on' CHANGELOG.md >"$out/CHANGES.md"
[ -s "$out/CHANGES.md" ] || fail "CHANGELOG.md has no part for $version"
(cd "$out" && rm -f SHA256SUMS && sha256sum -- * >SHA256SUMS)
echo "== $out"
ls -l "$out"
