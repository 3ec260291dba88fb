// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScoreBar.h"

#include "Accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyleOptionProgressBar>

namespace {

// A progress bar whose value a screen reader can read, and that never
// reports a change of it.
class ScoreBarAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ScoreBarAccessible(ScoreBar* bar)
        : QAccessibleWidget(bar, QAccessible::ProgressBar)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Without this cast a screen reader would find the role of a progress bar but no value to
        // read.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return bar()->value(); }
    void setCurrentValue(const QVariant&) override {} // the pupil's answers set it
    QVariant maximumValue() const override { return bar()->maximum(); }
    // The same lower end that paintEvent gives the style, so the value read and the bar drawn
    // share one range.
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    ScoreBar* bar() const { return static_cast<ScoreBar*>(widget()); }
};

} // namespace

ScoreBar::ScoreBar(QWidget* parent)
    : QWidget(parent)
{
    provideAccessible<ScoreBar>([](ScoreBar* bar) { return new ScoreBarAccessible(bar); });
    // The bar takes no input, so neither Tab nor a click moves the focus to it.
    setFocusPolicy(Qt::NoFocus);
}

void ScoreBar::setMaximum(int maximum)
{
    m_maximum = maximum;
    update();
}

void ScoreBar::setValue(int value)
{
    // Only stores and schedules a repaint. Raising an accessibility event here would make screen
    // readers speak each new score unasked.
    m_value = value;
    update();
}

void ScoreBar::paintEvent(QPaintEvent*)
{
    QStyleOptionProgressBar option;
    option.initFrom(this);
    // The style takes the bar's direction from this flag, which initFrom() does not set.
    option.state |= QStyle::State_Horizontal;
    option.minimum = 0;
    option.maximum = m_maximum;
    // The style works out the filled share itself: 9 with a maximum of 11 fills about 82 % of the
    // bar.
    option.progress = m_value;
    option.textVisible = false;
    QPainter painter(this);
    style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
}
