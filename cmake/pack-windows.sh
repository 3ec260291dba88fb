#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs the installed Windows folder into the portable zip and the MSI, the
# same bytes from the same commit: every file time is SOURCE_DATE_EPOCH,
# entries stand in a fixed order, and the MSI's dates and package code come
# from the version and that epoch, not from the clock. Signs mirelo.exe and
# the MSI when a certificate is given (scripts/sign-windows.sh), and writes
# SHA256SUMS beside the packages.
#   pack-windows.sh STAGE PORTABLE_NAME ZIP MSI WXS ICON STRIP VERSION SIGN_SCRIPT
set -euo pipefail
stage=$1 portable=$2 zip=$3 msi=$4 wxs=$5 icon=$6 strip=$7 version=$8 sign=$9
epoch=${SOURCE_DATE_EPOCH:?}
export TZ=UTC LC_ALL=C

cd "$stage"
# Qt's and MinGW's DLLs come with their symbols; CMake's --strip reaches only
# our own targets.
find "$portable" \( -name '*.dll' -o -name '*.exe' \) -exec "$strip" --strip-unneeded {} +
"$sign" "$portable/mirelo.exe"
cp "$icon" mirelo.ico
find . -exec touch -h -d "@$epoch" {} +

rm -f "$zip"
find "$portable" -type f | sort | zip -X -D -q "$zip" -@

# wixl-heat names components, files and folders at random; numbered in the
# order of the sorted list instead, they come out the same each time.
find "$portable" -type f | sort \
    | wixl-heat -p "$portable/" --win64 --directory-ref INSTALLDIR --component-group MireloFiles \
                --var var.SourceDir \
    | perl -pe 's/\b(cmp|fil|dir)[0-9A-F]{32}\b/$1 . ($id{$&} \/\/= sprintf("%03d", ++$count{$1}))/ge' >files.wxs
# wixl and msibuild take their dates, the cabinet's file times among them,
# from the clock: a clock stopped at the epoch (-f with an absolute time). A
# clock that only starts there is not enough: Debian 13's libfaketime lets it
# run in a way that differs from one build to the next.
stopped_clock=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
rm -f "$msi"
faketime -f "$stopped_clock" \
    wixl --arch x64 -D Win64=yes -D "SourceDir=$portable" -o "$msi" "$wxs" files.wxs
# The same version of another build (a school's own feedback address, with
# a product code of its own) is replaced too: the upgrade's highest version
# is this one itself (msidbUpgradeAttributesVersionMaxInclusive, 512, beside
# migrating the features, 1), which wixl knows no attribute for.
msiinfo export "$msi" Upgrade | sed 's/\t1\t\tWIX_UPGRADE_DETECTED\r$/\t513\t\tWIX_UPGRADE_DETECTED\r/' >Upgrade.idt
grep -qP '\t513\t\tWIX_UPGRADE_DETECTED' Upgrade.idt || { echo "pack-windows: no upgrade of earlier versions in $msi" >&2; exit 1; }
faketime -f "$stopped_clock" msibuild "$msi" -i Upgrade.idt
rm Upgrade.idt
# The package code, which wixl draws at random: a name-based UUID of the
# version and the epoch.
package_code=$(python3 -c 'import sys, uuid; print(str(uuid.uuid5(uuid.NAMESPACE_URL, "mirelo-msi:" + sys.argv[1] + ":" + sys.argv[2])).upper())' "$version" "$epoch")
faketime -f "$stopped_clock" \
    msibuild "$msi" -s "Mirelo $version" Mirelo "x64;1031" "{$package_code}"
"$sign" "$msi"

cd "$(dirname "$zip")"
sha256sum "$(basename "$zip")" "$(basename "$msi")" >SHA256SUMS
