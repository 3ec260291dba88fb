// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A message as a page's modal dialog, as the desktop's message box: the
// program's title as its caption, the text, one "OK". Unlike the desktop's
// box it does not wait; whoever shows it hears when it closes, however it
// is closed (OK, Enter, Space, Escape, the browser's back gesture where the
// browser has close watchers).

#include "Dom.h"

#include <functional>
#include <string>

namespace web {

class MessageDialog {
public:
    // `closed` is called each time the message closes, before it goes.
    explicit MessageDialog(std::function<void()> closed);

    // The message, and the pane under it that keeps the pointer from the
    // page while it is up.
    const val& root() const { return Meldung; }
    const val& pane() const { return m_pane; }
    // Shows `text`, read as `spoken` after `verdict` where there is one
    // ("Falsch. Richtig war minus 6").
    void show(const std::string& text, const std::string& spoken, const std::string& verdict);

    void close();
    // Whether it is up: shown, and not yet closed.
    bool isUp() const;
    void hide();

    void MeldungClick();
    void MeldungKeyDown(const val& event);

private:
    val Meldung;
    val MeldungText;
    val m_ok;
    val m_pane;
    // The browser's close request (Android's back gesture) while it is up.
    val m_watcher = val::undefined();
    std::function<void()> m_closed;
};

} // namespace web
