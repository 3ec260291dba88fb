// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Contrast.h"

#include <QImage>
#include <QPalette>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Relative luminance after WCAG 2.x.
double luminance(const QColor& colour)
{
    // Undoes the sRGB curve for a channel between 0 and 1, because the weights below apply to
    // linear light. They sum to 1, so white has luminance 1 and black 0.
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

constexpr double readable = 4.5;

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05
    // keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor linkColour(const QPalette& palette)
{
    const QColor face = palette.color(QPalette::Window);
    const QColor blue(Qt::blue);
    // Pure blue has luminance 0.0722: on white that is 1.05 / 0.1222, about 8.6, and blue is kept;
    // on black it is only about 2.4.
    if (contrastRatio(blue, face) >= readable)
        return blue;
    // Towards white on a dark face, towards black on a light one, in small
    // steps so that the hue stays as long as it can.
    QColor link = palette.color(QPalette::Link);
    // Near 0.18 black and white contrast equally with the face, about 4.6 : 1, so the direction
    // chosen here can reach 4.5 at its far end.
    const bool darkFace = luminance(face) < 0.18;
    // The limit ends the loop for a colour that scaling cannot move: a black link stays black
    // however often it is lightened. The plain white or black below then steps in.
    for (int step = 0; step < 40 && contrastRatio(link, face) < readable; ++step)
        link = darkFace ? link.lighter(110) : link.darker(110);
    if (contrastRatio(link, face) < readable)
        link = darkFace ? QColor(Qt::white) : QColor(Qt::black);
    return link;
}

double edgeContrast(const QImage& image, const QRect& edge, const QColor& face, int outside, int inside)
{
    const auto strongest = [&](QPoint at, QPoint inward) {
        double best = 1;
        // Negative depths lie outside the edge, 0 is the edge's own pixel; `inside` itself is
        // excluded, so 0 and 2 test depths 0 and 1.
        for (int depth = -outside; depth < inside; ++depth) {
            const QPoint p = at + inward * depth;
            if (image.rect().contains(p))
                best = std::max(best, contrastRatio(image.pixelColor(p), face));
        }
        return best;
    };
    const auto side = [&](QPoint from, QPoint step, int length, QPoint inward) {
        std::vector<double> along;
        // Leaves out three pixels at each end, where corners are. A side of six pixels or fewer
        // has no samples and counts as 1, no contrast at all.
        for (int i = 3; i < length - 3; ++i)
            along.push_back(strongest(from + step * i, inward));
        if (along.empty())
            return 1.0;
        // Only the middle element need be in place, so a full sort is spared. With an even count
        // it is the upper of the two middle values.
        std::nth_element(along.begin(), along.begin() + along.size() / 2, along.end());
        return along[along.size() / 2];
    };
    const QRect& r = edge;
    return std::min({side(r.topLeft(), {1, 0}, r.width(), {0, 1}), side(r.bottomLeft(), {1, 0}, r.width(), {0, -1}),
                     side(r.topLeft(), {0, 1}, r.height(), {1, 0}), side(r.topRight(), {0, 1}, r.height(), {-1, 0})});
}
