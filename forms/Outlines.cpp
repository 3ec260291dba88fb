// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Outlines.h"

#include "Contrast.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>

#include <map>
#include <tuple>

namespace {

constexpr double perceivable = 3.0;

// The colour nearest the face, on the way to the text colour, that stands out
// from the face by 3 : 1.
QColor outlineColour(const QPalette& palette)
{
    const QColor face = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    for (int percent = 40; percent < 100; percent += 5) {
        const auto mix = [&](int a, int b) { return (a * (100 - percent) + b * percent) / 100; };
        const QColor c(mix(face.red(), text.red()), mix(face.green(), text.green()), mix(face.blue(), text.blue()));
        if (contrastRatio(c, face) >= perceivable + 0.2)
            return c;
    }
    return text;
}

// Draws the outline of check boxes, text fields and buttons over the style's
// own where that does not stand out by 3 : 1. Whether it does is found once
// for each element, face and state, by drawing it.
class ControlOutlines final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element == PE_IndicatorCheckBox || element == PE_FrameLineEdit) {
            outlineIfFaint(element, *option, painter, 0, [&](QPainter* p) {
                baseStyle()->drawPrimitive(element, option, p, widget);
            });
        }
    }

    // Buttons as a whole: some styles draw their panel without asking for
    // the primitive.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButtonBevel) {
            outlineIfFaint(0x10000 | element, *option, painter, 2, [&](QPainter* p) {
                baseStyle()->drawControl(element, option, p, widget);
            });
        }
    }

private:
    template <typename Draw>
    void outlineIfFaint(int element, const QStyleOption& option, QPainter* painter, qreal radius, Draw draw) const
    {
        if (option.rect.width() < 8 || option.rect.height() < 8 || standsOut(element, option, draw))
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, radius > 0);
        painter->setPen(QPen(outlineColour(option.palette), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        painter->restore();
    }

    template <typename Draw>
    bool standsOut(int element, const QStyleOption& option, Draw draw) const
    {
        const QColor face = option.palette.color(QPalette::Window);
        // A focused field's outline is the highlight, a default button's
        // another: all that changes the drawing is in the key.
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
        const auto key = std::tuple{element, face.rgba(), int(option.state), button ? int(button->features) : 0,
                                    option.rect.width(), option.rect.height()};
        if (const auto known = m_standsOut.find(key); known != m_standsOut.end())
            return known->second;
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        image.fill(face);
        {
            QPainter painter(&image);
            painter.translate(-option.rect.topLeft());
            draw(&painter);
        }
        const bool enough = edgeContrast(image, image.rect(), face, 0, 2) >= perceivable;
        m_standsOut.emplace(key, enough);
        return enough;
    }

    mutable std::map<std::tuple<int, QRgb, int, int, int, int>, bool> m_standsOut;
};

} // namespace

void outlineControls()
{
    QApplication::setStyle(new ControlOutlines(QApplication::style()->name()));
}
