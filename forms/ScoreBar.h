// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The share of right answers as a bar, drawn as the style draws a progress
// bar. Unlike QProgressBar it raises no value change for a screen reader:
// Orca reads each new value of a progress bar unasked and NVDA beeps it,
// before the verdict, and a percentage rounded for speech may contradict the
// grade (9 of 11 is 81.8 %, heard as "82 Prozent" beside "Zensur 3"). The announcement
// says the score; a screen reader that comes onto the bar reads its value.

#include <QWidget>

class ScoreBar final : public QWidget {
    Q_OBJECT

public:
    explicit ScoreBar(QWidget* parent = nullptr);

    // `value` of `maximum` filled; the maximum is positive.
    void setMaximum(int maximum);
    void setValue(int value);
    int maximum() const { return m_maximum; }
    int value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_maximum = 100;
    int m_value = 0;
};
