// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A multi-line text field whose accessible text is `spokenText()`, all of it
// one line: a screen reader that reads the line under the cursor reads it
// whole. Without a spoken text of its own it gives its plain text.

#include <QPlainTextEdit>
#include <QString>

class Memo final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit Memo(QWidget* parent = nullptr);

    void setSpokenText(const QString& text);
    QString spokenText() const;

private:
    QString m_spokenText;
};
