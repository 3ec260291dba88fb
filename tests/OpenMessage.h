#pragma once

// The message box that is up, once a pupil could click it: shown on the
// screen and laid out. With Qt 6.8 a timer can see the box before its layout
// has run, when its buttons are still zero pixels high and a click misses.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWindow>

namespace mirelo::test {

inline QMessageBox* openMessage()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed())
        return nullptr;
    const QAbstractButton* ok = box->button(QMessageBox::Ok);
    return ok && !ok->rect().isEmpty() ? box : nullptr;
}

} // namespace mirelo::test
