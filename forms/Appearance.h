// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the two windows share in looks and language: their typefaces, their
// place in the middle of the desktop, and Qt's own texts in German.

#include <QColor>
#include <QFont>

class QCoreApplication;
class QPalette;
class QWidget;

// Each face asks for its classic Windows family first and falls back to a
// free face of similar shape that Debian ships.
namespace Fonts {

QFont verdana(int pixelSize);
QFont comicSans(int pixelSize);
QFont msSansSerif(int pixelSize, bool bold = false);

} // namespace Fonts

// Places a top-level window in the middle of the desktop, frame and title
// bar included, when it is first shown; later it stays where the pupil puts
// it. Where the frame is known only once the window manager has put it
// around the window (X11), the window is placed again as soon as it is.
// Where the compositor places windows itself (Wayland), nothing is done.
void centreOnFirstShow(QWidget* window);

// Qt's own texts (the context menus of the text fields, for one) in German,
// as every other text of the program. Returns false where Qt's German
// translation is not installed; Qt's English texts then remain.
bool installGermanQtTexts(QCoreApplication& app);

// Contrast of two colours after WCAG 2.x, from 1 (none) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// The colour of the feedback address on the window's face: classic blue
// where it reads well (4.5 : 1 at least), on a dark face the palette's link
// colour, lightened or darkened until it does.
QColor linkColour(const QPalette& palette);

// Outlines of check boxes, text fields and buttons that stand out from the
// window's face by 3 : 1 at least, in a light, a dark or a high-contrast
// palette. The application's style is kept where its own outlines do so;
// where they do not (Fusion draws them as the face darkened by 40 %, 1.2 : 1
// on a dark face and 2 : 1 on its own light one), an outline in a colour
// between text and face that reaches 3 : 1 is drawn over them.
void outlineControls();
