// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The help window: a memory aid on the sign of a result. It only presents;
// it is shown by the main window's "Hilfe" button and hidden by its "OK".
// A screen reader meets it as a dialog, and so reads its text when it
// opens; it is no modal one, so that the task stays in reach.

#include <QWidget>

class QLabel;
class QPushButton;

class TForm2 : public QWidget {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

private:
    void Button1Click();

    QLabel* Label1;
    QPushButton* Button1;
};
