// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The help as a page's dialog, as the desktop's TForm2: a memory aid on the
// sign of a result, beside the working surface and not modal. "OK" and
// Escape close it; it only presents.

#include "Dom.h"

namespace web {

class HelpDialog {
public:
    HelpDialog();

    const val& root() const { return Form2; }
    // Shows the help, or brings it to the front when it is open.
    void show();
    void close();
    bool isOpen() const;

    void Button1Click();
    void Form2KeyDown(const val& event);

private:
    val Form2;
    val Button1;
};

} // namespace web
