// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A message as a page's modal dialog, as the desktop's message box: the
// program's title as its caption, the text, one "OK". Unlike the desktop's
// box it does not wait; whoever shows it hears when it has closed, however
// it was closed (OK, Enter, Space, Escape, the browser's back gesture).

#include "Dom.h"

#include <functional>
#include <string>

namespace web {

class MessageDialog {
public:
    // `closed` is called each time the message has closed.
    explicit MessageDialog(std::function<void()> closed);

    const val& root() const { return Meldung; }
    // Shows `text`, read as `spoken`; a screen reader names the message by
    // `verdict` where it is not empty, by the caption where it is.
    void show(const std::string& text, const std::string& spoken, const std::string& verdict);

    void MeldungClick();
    void MeldungKeyDown(const val& event);
    void MeldungClose();

private:
    val Meldung;
    val MeldungText;
    std::function<void()> m_closed;
};

} // namespace web
