#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the built program into a temporary prefix and builds the Debian
# package, then checks both with the desktop's own validators.
#   install_test.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
source "$(dirname "$0")/common.sh"
build=$1 app_id=$2 version=$3
work=$(mktemp -d)
on_end 'rm -rf "$work"'

cmake --install "$build" --prefix "$work/prefix" >/dev/null
share=$work/prefix/share
for file in bin/mirelo \
            "share/applications/$app_id.desktop" \
            "share/metainfo/$app_id.metainfo.xml" \
            "share/icons/hicolor/32x32/apps/$app_id.png" \
            "share/icons/hicolor/256x256/apps/$app_id.png" \
            "share/icons/hicolor/scalable/apps/$app_id.svg"; do
    [ -e "$work/prefix/$file" ] || fail "not installed: $file"
done
# Both as software centres read them, without a message: but for the one
# AppStream 0.16 (Debian 12) gives for <developer>, which 1.0 (Debian 13)
# reads, and the one 1.0 gives for <developer_name>, which 0.16 reads.
desktop-file-validate "$share/applications/$app_id.desktop" >"$work/validated" 2>&1 \
    && [ ! -s "$work/validated" ] || fail "desktop-file-validate: $(cat "$work/validated")"
appstreamcli validate --pedantic --no-net "$share/metainfo/$app_id.metainfo.xml" >"$work/validated" 2>&1 \
    || fail "appstreamcli validate: $(cat "$work/validated")"
if grep -E '^[EWIP]: ' "$work/validated" |
    grep -vE '^I: [^:]+:[0-9]+: (unknown-tag developer|developer-name-tag-deprecated)$'; then
    fail "appstreamcli validate --pedantic has more to say"
fi
grep -q "<release version=\"$version\"" "$share/metainfo/$app_id.metainfo.xml" \
    || fail "metainfo does not name release $version"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = mirelo ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version: $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
# The packages that hold the libraries the program links, whatever this
# release calls them (libqt6core6 on Debian 12, libqt6core6t64 on 13).
libraries=$(ldd "$build/mirelo" | awk '/libQt6(Core|Gui|Widgets)|libstdc\+\+|libc\.so/ {print $3}')
# dpkg knows each file by the path its package gives, with or without /usr.
owner() {
    local path found
    for path in "$1" "$(realpath "$1")" "${1#/usr}" "/usr${1#/usr}"; do
        found=$(dpkg -S "$path" 2>/dev/null) && { echo "${found%%:*}"; return 0; }
    done
    fail "no package owns $1"
}
owners=$(for library in $libraries; do owner "$library"; done | sort -u)
[ -n "$owners" ] || fail "no package owns the libraries the program links"
for needed in $owners qt6-qpa-plugins; do
    grep -qxF "$needed" <<<"$names" || fail "Depends lacks $needed: $depends"
done
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/mirelo "./usr/share/applications/$app_id.desktop" "./usr/share/metainfo/$app_id.metainfo.xml" \
            ./usr/share/doc/mirelo/copyright ./usr/share/doc/mirelo/changelog.gz \
            ./usr/share/man/man1/mirelo.1.gz ./usr/share/man/de/man1/mirelo.1.gz; do
    grep -qF "$file" <<<"$contents" || fail "package lacks $file"
done
# Debian's rules: no error, no warning.
lint=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $lint"
echo "installed and packaged: $(basename "$deb"); Depends: $depends"
