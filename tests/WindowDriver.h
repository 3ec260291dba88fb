// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the Qt test suites share to drive the real windows: finding a control
// by name, reading the task's result as a pupil reads it, the message box a
// pupil could click now and a watcher that answers each one, and a stand-in
// for the mail program.

#include "TaskText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <optional>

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

// The message box that is up, once a pupil could click it: shown on the
// screen and laid out. With Qt 6.8 a timer can see the box before its layout
// has run, when its buttons are still zero pixels high and a click misses.
inline QMessageBox* openMessage()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed())
        return nullptr;
    const QAbstractButton* ok = box->button(QMessageBox::Ok);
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
