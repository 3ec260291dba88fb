// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Announcer.h"

#include "Accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <utility>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0) && !defined(Q_OS_WIN)
namespace {

// An element that a screen reader reads out each time it appears, shown
// afresh with the text in a label of its own: Orca speaks a notification's
// name and labels, and puts its labels alone on the braille display, which
// a notification without one leaves blank. It has no size and draws nothing.
class Notification final : public QWidget {
public:
    explicit Notification(QWidget* window)
        : QWidget(window)
        , m_text(new QLabel(this))
    {
        provideAccessible<Notification>([](Notification* notification) {
            return new QAccessibleWidget(notification, QAccessible::Notification);
        });
        setObjectName(QStringLiteral("Ansage"));
        setFixedSize(0, 0);
        setFocusPolicy(Qt::NoFocus);
        m_text->setTextFormat(Qt::PlainText);
        hide();
    }

    void say(const QString& text)
    {
        hide();
        m_text->setText(text);
        show();
    }

private:
    QLabel* m_text;
};

} // namespace
#endif

Announcer::Announcer(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

void Announcer::say(const QString& text)
{
    if (text.isEmpty())
        return;
    if (!m_window->isActiveWindow()) {
        m_held = text;
        return;
    }
    m_held.clear(); // out of date
    raise(text);
}

bool Announcer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::ActivationChange && m_window->isActiveWindow()
        && !m_held.isEmpty()) {
        // After the screen reader has named the window and its focus.
        QTimer::singleShot(0, this, [this] {
            if (m_window->isActiveWindow() && !m_held.isEmpty())
                raise(std::exchange(m_held, QString()));
        });
    }
    return QObject::eventFilter(watched, event);
}

void Announcer::raise(const QString& text)
{
    if (!QAccessible::isActive())
        return; // no screen reader listens
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(m_window, text);
    QAccessible::updateAccessibility(&event);
#elif defined(Q_OS_WIN)
    // Qt's UI Automation bridge raises a notification for a value change
    // that carries a text.
    QAccessibleValueChangeEvent event(m_window, text);
    QAccessible::updateAccessibility(&event);
#else
    if (!m_notification)
        m_notification = new Notification(m_window);
    static_cast<Notification*>(m_notification)->say(text);
#endif
}
