// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The "OK" of a message or of the help, labelled by the text it closes. A
// screen reader reads the text once, with the button, as the focus comes
// onto it ("Richtig war minus 6 OK Druckknopf"), and a braille display,
// which shows the focus, shows the text there for as long as the window is
// up. The text, a label of the button now, is no longer read as the
// window's own besides.

#include <QPointer>
#include <QPushButton>

class QLabel;

class LabelledButton final : public QPushButton {
public:
    // `text` may be null: the button is then a plain one.
    LabelledButton(const QString& caption, QLabel* text, QWidget* parent = nullptr);

    QLabel* label() const { return m_text; }

private:
    QPointer<QLabel> m_text;
};
