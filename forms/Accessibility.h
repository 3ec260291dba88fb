// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a screen reader needs beyond the accessible names of the controls:
// announcements that do not move the focus, text fields that give their
// whole text or a spoken form of it, and the help window as a dialog.

#include <QPlainTextEdit>
#include <QString>

class QWidget;

// A multi-line text field whose accessible text is `spokenText()`, all of it
// one line: a screen reader that reads the line under the cursor reads it
// whole. Without a spoken text of its own it gives its plain text.
class Memo final : public QPlainTextEdit {
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

    void setSpokenText(const QString& text);
    QString spokenText() const;

private:
    QString m_spokenText;
};

// Has a screen reader say `text` without moving the focus; `source` is the
// window it concerns. Uses what the Qt at hand offers: an announcement event
// from Qt 6.8 on, before it a value change on Windows (a UI Automation
// notification) and elsewhere a notification element shown afresh, which
// Orca reads out. Does nothing while no screen reader listens.
void announce(QWidget* source, const QString& text);

// Installs the accessible interfaces of Memo and of the help window (a
// dialog, so that a screen reader reads its text when it opens). Once, after
// the application object is made.
void installAccessibility();
