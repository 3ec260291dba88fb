// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Appearance.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOption>
#include <QStringList>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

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

namespace {

class DesktopCentre final : public QObject {
public:
    explicit DesktopCentre(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show) {
            // Before the window is mapped: the frame is known here on some
            // platforms (Windows), not on others (X11).
            m_window->removeEventFilter(this);
            QWindow* handle = m_window->windowHandle();
            centre(handle);
            if (handle->frameMargins().isNull()) {
                handle->installEventFilter(this);
                // Later moves are the pupil's.
                QTimer::singleShot(std::chrono::seconds(5), this, &QObject::deleteLater);
            } else {
                deleteLater();
            }
        } else if (auto* handle = qobject_cast<QWindow*>(watched);
                   handle && (event->type() == QEvent::Expose || event->type() == QEvent::Move)) {
            // The window manager has framed the window once it tells the
            // frame's size; place it again, frame included, until it stands
            // in the middle. A window manager that will not have it so gets
            // a few tries, not a fight.
            if (handle->frameMargins().isNull())
                return false;
            if (centred(handle) || m_tries == 3) {
                handle->removeEventFilter(this);
            } else {
                ++m_tries;
                centre(handle);
            }
        }
        return false;
    }

private:
    static QRect centredFrame(QWindow* handle)
    {
        QRect frame = handle->frameGeometry();
        frame.moveCenter(handle->screen()->availableGeometry().center());
        return frame;
    }
    static bool centred(QWindow* handle) { return centredFrame(handle).topLeft() == handle->framePosition(); }
    static void centre(QWindow* handle)
    {
        if (!centred(handle))
            handle->setFramePosition(centredFrame(handle).topLeft());
    }

    QWidget* m_window;
    int m_tries = 0;
};

} // namespace

void centreOnFirstShow(QWidget* window)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    new DesktopCentre(window);
}

bool installGermanQtTexts(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        return true;
    }
    delete translator;
    return false;
}

namespace {

// Relative luminance after WCAG 2.x.
double luminance(const QColor& colour)
{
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
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor linkColour(const QPalette& palette)
{
    const QColor face = palette.color(QPalette::Window);
    const QColor blue(Qt::blue);
    if (contrastRatio(blue, face) >= readable)
        return blue;
    // Towards white on a dark face, towards black on a light one, in small
    // steps so that the hue stays as long as it can.
    QColor link = palette.color(QPalette::Link);
    const bool darkFace = luminance(face) < 0.18;
    for (int step = 0; step < 40 && contrastRatio(link, face) < readable; ++step)
        link = darkFace ? link.lighter(110) : link.darker(110);
    if (contrastRatio(link, face) < readable)
        link = darkFace ? QColor(Qt::white) : QColor(Qt::black);
    return link;
}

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

// How well the edge of an element drawn on the face stands out: along each
// side the strongest contrast within two pixels of the edge, the median
// along the side (rounded corners do not count), the weakest side.
double edgeContrast(const QImage& image, const QColor& face)
{
    const auto side = [&](QPoint from, QPoint step, int length, QPoint inward) {
        std::vector<double> along;
        for (int i = 3; i < length - 3; ++i) {
            double best = 1;
            for (int depth = 0; depth < 2; ++depth)
                best = std::max(best, contrastRatio(image.pixelColor(from + step * i + inward * depth), face));
            along.push_back(best);
        }
        if (along.empty())
            return 1.0;
        std::nth_element(along.begin(), along.begin() + along.size() / 2, along.end());
        return along[along.size() / 2];
    };
    const QRect r = image.rect();
    return std::min({side(r.topLeft(), {1, 0}, r.width(), {0, 1}), side(r.bottomLeft(), {1, 0}, r.width(), {0, -1}),
                     side(r.topLeft(), {0, 1}, r.height(), {1, 0}), side(r.topRight(), {0, 1}, r.height(), {-1, 0})});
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
        const bool enough = edgeContrast(image, face) >= perceivable;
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
