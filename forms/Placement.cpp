// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>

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
