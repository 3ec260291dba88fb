// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The help as a page's dialog, as the desktop's TForm2: a memory aid on the
// sign of a result, beside the working surface and not modal. "OK" and
// Escape close it; it only presents.

#include "Dom.h"

#include <functional>

namespace web {

class HelpDialog {
public:
    // `closing` is called as it closes, before it goes.
    explicit HelpDialog(std::function<void()> closing);

    const val& root() const { return Form2; }
    // Shows the help, or brings it to the front when it is open.
    void show();
    // Puts the help's top `top` CSS pixels below the screen's top; below it
    // the help takes what it needs up to the screen's bottom, and its text
    // scrolls where that is too little.
    void place(double top);
    // The CSS pixels the help takes with all its text in sight.
    double wholeHeight() const;
    void close();
    bool isOpen() const;

    void Button1Click();
    void Form2KeyDown(const val& event);
    void Form2Hide();

private:
    val Form2;
    val Button1;
    // The memory aid.
    val Label1;
    std::function<void()> m_closing;
    bool m_goes = false;
};

} // namespace web
