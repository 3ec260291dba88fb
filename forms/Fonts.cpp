// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fonts.h"

#include <QStringList>

namespace {

QFont pixelFont(const QStringList& families, int pixelSize, bool bold = false)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

namespace Fonts {

QFont verdana(int pixelSize)
{
    return pixelFont({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")}, pixelSize);
}

QFont comicSans(int pixelSize)
{
    return pixelFont({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")}, pixelSize);
}

QFont msSansSerif(int pixelSize, bool bold)
{
    // Windows keeps MS Sans Serif as a bitmap font in three cell heights:
    // Qt matches a character height of 11 px to the 13 px cell and then gets
    // the next larger size from GDI, and none of them grows on a scaled
    // screen. Microsoft Sans Serif is its scalable twin with the same
    // metrics. Elsewhere the condensed DejaVu, as narrow, keeps the captions
    // in the room they were laid out for.
    return pixelFont({QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")},
                     pixelSize, bold);
}

} // namespace Fonts
