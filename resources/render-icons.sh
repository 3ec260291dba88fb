#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Mirelo contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Renders the icon source mirelo.svg to the committed PNG and ICO files (192
# and 512 pixels for the page's manifest).
# Needs ImageMagick with an SVG reader (apt-get install imagemagick librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 192 256 512; do
    convert -background none -density $((96 * size / 32)) mirelo.svg -resize ${size}x${size} "PNG32:mirelo-$size.png"
done
convert mirelo-16.png mirelo-32.png mirelo-48.png mirelo-256.png mirelo.ico
rm mirelo-16.png mirelo-48.png
