#pragma once

// What the two windows share in looks: their typefaces, and their place in
// the middle of the desktop.

#include <QFont>

class QWidget;

// Each face asks for its classic Windows family first and falls back to a
// free face of similar shape that Debian ships.
namespace Fonts {

QFont verdana(int pixelSize);
QFont comicSans(int pixelSize);
QFont msSansSerif(int pixelSize, bool bold = false);

} // namespace Fonts

// Moves a top-level window to the centre of the desktop it appears on.
void centerOnDesktop(QWidget* window);
