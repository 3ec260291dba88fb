#include "Appearance.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QStringList>
#include <QTranslator>
#include <QWidget>
#include <QWindow>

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
            if (handle->frameMargins().isNull())
                handle->installEventFilter(this);
            else
                deleteLater();
        } else if (auto* handle = qobject_cast<QWindow*>(watched);
                   handle && (event->type() == QEvent::Expose || event->type() == QEvent::Move)) {
            // The window manager has framed the window once it tells the
            // frame's size; place it again, frame included, and be done.
            if (!handle->frameMargins().isNull()) {
                handle->removeEventFilter(this);
                centre(handle);
                deleteLater();
            }
        }
        return false;
    }

private:
    static void centre(QWindow* handle)
    {
        QRect frame = handle->frameGeometry();
        frame.moveCenter(handle->screen()->availableGeometry().center());
        if (frame.topLeft() != handle->frameGeometry().topLeft())
            handle->setFramePosition(frame.topLeft());
    }

    QWidget* m_window;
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
