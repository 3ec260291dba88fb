// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Memo.h"

#include "Accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

// Keeps a text for screen readers beside the visible one and serves it through Qt's accessibility
// text interface. The spoken text set here wins over the field's own; when it is empty, the plain
// text is used, reduced to one line. The accessible object stores no copy but asks the field at
// each query, so its answers follow the current text. A change is reported as an update from the
// old to the new resolved text, and only while accessibility is active.
void Memo::setSpokenText(const QString& text)
{
    if (text == m_spokenText)
        return;
    if (!QAccessible::isActive()) {
        m_spokenText = text;
        return;
    }
    // Taken before the member changes: with an empty spoken text the old value is the plain text,
    // which the event must carry as what was heard until now.
    const QString before = spokenText();
    m_spokenText = text;
    QAccessibleTextUpdateEvent event(this, 0, before, spokenText());
    QAccessible::updateAccessibility(&event);
}

QString Memo::spokenText() const
{
    if (!m_spokenText.isEmpty())
        return m_spokenText;
    // A paragraph break is a pause, not a new line.
    return toPlainText().simplified();
}

namespace {

// Read-only text as one line: every boundary but a character's or a word's
// takes in the whole text.
class MemoAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit MemoAccessible(Memo* memo)
        : QAccessibleWidget(memo, QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Assistive technology finds the text methods below only through this cast; other
        // interfaces are left to the base class.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Read at each query, so a later setReadOnly() shows. The role stays EditableText either
        // way; these flags tell the two cases apart.
        s.readOnly = memo()->isReadOnly();
        s.editable = !memo()->isReadOnly();
        s.multiLine = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return memo()->spokenText();
        return QAccessibleWidget::text(t);
    }

    // QAccessibleTextInterface
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    // The spoken text can differ from the visible one, so positions in the two do not match.
    // Selection and cursor are therefore reported as none and 0, and requests to change them do
    // nothing.
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // `end` is exclusive: in "minus 6", 0 to 5 gives "minus".
    QString text(int start, int end) const override { return spoken().mid(start, end - start); }
    int characterCount() const override { return int(spoken().size()); }
    // The spoken text has no layout of its own, so every character gets the rectangle of the whole
    // field.
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return 0; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = offset;
        *end = offset + 1;
        return {};
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        const QString all = spoken();
        // An offset equal to the length is allowed, as the place after the last character; the
        // cases below must not read a character there.
        offset = qBound(0, offset, int(all.size()));
        switch (boundary) {
        case QAccessible::CharBoundary:
            *start = offset;
            *end = qMin(offset + 1, int(all.size()));
            break;
        // Widens both ways to the nearest space. In "minus 6", offset 2 gives 0 to 5, "minus";
        // offset 5, the space itself, gives the same word, since the character before it belongs
        // to it.
        case QAccessible::WordBoundary: {
            int s = offset;
            while (s > 0 && !all.at(s - 1).isSpace())
                --s;
            int e = offset;
            while (e < all.size() && !all.at(e).isSpace())
                ++e;
            *start = s;
            *end = e;
            break;
        }
        default:
            *start = 0;
            *end = int(all.size());
            break;
        }
        return all.mid(*start, *end - *start);
    }
    QString textBeforeOffset(int, QAccessible::TextBoundaryType, int* start, int* end) const override
    {
        *start = *end = 0;
        return {};
    }
    // Empty, as is the text before: the whole text counts as one line, so no neighbour follows it.
    QString textAfterOffset(int, QAccessible::TextBoundaryType, int* start, int* end) const override
    {
        *start = *end = characterCount();
        return {};
    }

private:
    // The cast holds because the constructor accepts only a Memo.
    Memo* memo() const { return static_cast<Memo*>(widget()); }
    QString spoken() const { return memo()->spokenText(); }
};

} // namespace

Memo::Memo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    provideAccessible<Memo>([](Memo* memo) { return new MemoAccessible(memo); });
}
