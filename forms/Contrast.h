// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How well colours and drawn edges stand out from each other, after WCAG 2.x,
// and the feedback address's colour that follows from it.

#include <QColor>

class QImage;
class QPalette;
class QRect;

// Contrast of two colours, from 1 (none) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// How well the edge of `edge`, drawn in `image` on `face`, stands out: along
// each side the strongest contrast to the face from `outside` pixels outside
// the edge to `inside` pixels within it, the median along the side (rounded
// corners do not count), the weakest side.
double edgeContrast(const QImage& image, const QRect& edge, const QColor& face, int outside, int inside);

// The colour of the feedback address on the window's face: classic blue
// where it reads well (4.5 : 1 at least), on a dark face the palette's link
// colour, lightened or darkened until it does.
QColor linkColour(const QPalette& palette);
