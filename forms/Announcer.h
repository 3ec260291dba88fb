// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Has a screen reader say a text without moving the focus, with what the Qt
// at hand offers: from Qt 6.8 on an announcement event; before it, on
// Windows, a value change that carries the text (Qt's UI Automation bridge
// raises a notification for it), elsewhere a notification element shown
// afresh, which Orca reads out.
//
// A text handed over while the window is not active (a message is up, or
// has just closed and the window has not got the activation back) waits
// until it is, so that it is heard after the screen reader has named the
// window and its focus, not cut off by them. Only the newest text waits:
// one said or held later replaces it.

#include <QObject>
#include <QString>

class QWidget;

class Announcer final : public QObject {
public:
    // Speaks for `window`, and lives as long as it does.
    explicit Announcer(QWidget* window);

    void say(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void raise(const QString& text);

    QWidget* m_window;
    QString m_held;
    QWidget* m_notification = nullptr; // where an element reads the text out
};
