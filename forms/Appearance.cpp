#include "Appearance.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QStringList>
#include <QTranslator>
#include <QWidget>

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
    // MS Sans Serif is narrow; the condensed DejaVu keeps the captions in
    // the room they were laid out for.
    return pixelFont({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("DejaVu Sans")},
                     pixelSize, bold);
}

} // namespace Fonts

void centerOnDesktop(QWidget* window)
{
    const QRect desktop = window->screen()->availableGeometry();
    window->move(desktop.center() - QPoint(window->width() / 2, window->height() / 2));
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
