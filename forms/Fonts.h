// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The typefaces of the two windows. Each asks for its classic Windows family
// first and falls back to a free face of similar shape that Debian ships.

#include <QFont>

namespace Fonts {

QFont verdana(int pixelSize);
QFont comicSans(int pixelSize);
QFont msSansSerif(int pixelSize, bool bold = false);

} // namespace Fonts
