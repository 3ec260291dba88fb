// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the Qt test suites share to drive the real windows: finding a control
// by name, reading the task's result as a pupil reads it, where the window
// system has put the keyboard, the message box a pupil could click now and
// a watcher that answers each one, and a stand-in for the mail program.

#include "TaskText.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <optional>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace mirelo::test {

// How long a window test waits for the window system to report a state (a
// window exposed, activated, framed, a held announcement said): the cap of
// a wait that ends as soon as the state is there, set for a busy machine.
inline constexpr int platformWait = 20000;

// The control named `name` in `window`; a missing one ends the test run.
template <typename W>
W* control(const QWidget* window, const char* name)
{
    auto* w = window->findChild<W*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// The result of the task in the window's "Aufgabe" field, when one is shown.
inline std::optional<int> solution(const QWidget* window)
{
    const QString text = control<QPlainTextEdit>(window, "Aufgabe")->toPlainText();
    const auto task = parseTask(text.toStdString());
    return task ? std::optional<int>(task->result()) : std::nullopt;
}

// Whether the window system has given `window` the keyboard. On X11 Qt
// counts a window as active as soon as it has asked the window manager to
// activate it, before the window manager has done so, and openbox drops the
// request when the window is closing by the time it gets to it. A test that
// closed the help or a message that fast, quicker than any pupil, would
// leave the keyboard where it was while Qt then counts no window as active,
// and wait in vain for the main window's activation. The X server's input
// focus tells. Elsewhere Qt's own account follows the platform's.
inline bool keyboardIn(const QWidget* window)
{
#if QT_CONFIG(xcb)
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* connection = x11->connection();
        xcb_get_input_focus_reply_t* focus =
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
        const bool in = focus && focus->focus == window->winId();
        std::free(focus);
        return in;
    }
#endif
    return window->isActiveWindow();
}

// Waits until `window` holds the keyboard, as the window system and Qt both
// report it.
[[nodiscard]] inline bool waitForKeyboard(const QWidget* window)
{
    return QTest::qWaitFor([window] { return keyboardIn(window) && QApplication::activeWindow() == window; },
                           platformWait);
}

// The message box that is up, once a pupil could click it: shown on the
// screen, laid out and holding the keyboard. With Qt 6.8 a timer can see the
// box before its layout has run, when its buttons are still zero pixels high
// and a click misses.
inline QMessageBox* openMessage()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed() || !keyboardIn(box))
        return nullptr;
    const QPushButton* ok = box->defaultButton();
    return ok && !ok->rect().isEmpty() ? box : nullptr;
}

// While it lives, hands each message box to `answer` as soon as a pupil could
// click it; `answer` must close it. Polls every `interval` milliseconds: the
// boxes run their own event loop, in which the test's code does not run.
class MessageWatcher {
public:
    template <typename Answer>
    MessageWatcher(QObject* context, int interval, Answer answer)
    {
        m_poll.setInterval(interval);
        QObject::connect(&m_poll, &QTimer::timeout, context, [answer] {
            if (QMessageBox* box = openMessage())
                answer(box);
        });
        m_poll.start();
    }

private:
    QTimer m_poll;
};

// Takes the mailto: links the program opens, instead of a mail program,
// while it lives.
class MailCatcher : public QObject {
    Q_OBJECT

public:
    MailCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "open"); }
    ~MailCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }

    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};

} // namespace mirelo::test
