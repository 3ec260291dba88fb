// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LabelledButton.h"

#include "Accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

#include <utility>

namespace {

class LabelledButtonAccessible final : public QAccessibleWidget {
public:
    explicit LabelledButtonAccessible(LabelledButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.defaultButton = button()->isDefault();
        return s;
    }

    QStringList actionNames() const override { return QStringList(pressAction()) + QAccessibleWidget::actionNames(); }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Label) && button()->label())
            found.append({QAccessible::queryAccessibleInterface(button()->label()), QAccessible::Label});
        return found;
    }

private:
    LabelledButton* button() const { return static_cast<LabelledButton*>(widget()); }
};

} // namespace

LabelledButton::LabelledButton(const QString& caption, QLabel* text, QWidget* parent)
    : QPushButton(parent)
    , m_text(text)
{
    provideAccessible<LabelledButton>([](LabelledButton* button) { return new LabelledButtonAccessible(button); });
    // Given its caption only now: a change of it has a screen reader ask for
    // its interface, which before this constructor ran would be a plain
    // button's.
    setText(caption);
    setAccessibleName(caption);
    // The label's side of the relation.
    if (text)
        text->setBuddy(this);
}
