// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A dialog of the page, as the desktop's message box and help window are:
// a caption, a text, one "OK" (as index.html has them). "OK" (clicked, or Enter or Space on it) and
// Escape close it, and a key still held from before it opened presses
// nothing. As it closes, whoever opened it is told first and puts the
// focus back into the page; the dialog goes a frame later: a screen reader
// that loses the focus with the dialog misses where it went (Orca says
// nothing and stays in browse mode).
//
// A modal one is the message box: the pane under it takes the pointer,
// Tab stays on "OK", and the browser's close request (Android's back
// gesture) closes it; what stands behind it takes no input (its owner's
// table of states and inputs says so). A modeless one is the help: beside the working surface; shown again,
// it only takes the focus.

#include "Dom.h"

#include <functional>
#include <string>

namespace web {

class Dialog {
public:
    enum class Kind { modeless, modal };

    // `mayClose` says whether the pupil's "OK", Escape or close request
    // (the event) is taken now; `closing` is called each time the dialog
    // closes, before it goes. The dialog is index.html's of the id `id`,
    // with its text and "OK" of the ids `textId` and `okId`, and where it is
    // modal, its pane (PageIds.h).
    Dialog(Kind kind, const std::string& id, const std::string& textId, const std::string& okId,
           std::function<bool(const val&)> mayClose, std::function<void()> closing);
    // Its handlers hold on to it: it stays where it was made.
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    const val& root() const { return m_root; }
    const val& text() const { return m_text; }

    // The text: `shown`, read as `spoken`. A braille display, which shows
    // the focus and not the dialog's description, shows `braille` on "OK",
    // before its caption: the text stands there as long as the dialog is up.
    void setText(const std::string& shown, const std::string& spoken, const std::string& braille);
    // Shows the dialog, or brings it to the front, and puts the focus on "OK".
    void show();
    // The same a frame later, the dialog up (isUp) from now: what the page
    // changed just before has been reported to a screen reader by then.
    // Firefox reports the answer field emptied after a focus given to "OK"
    // in the same frame, and Orca then follows the field.
    void showAfterTheFrame();
    void close();
    // Shown, and not yet closed.
    bool isUp() const { return m_up; }

private:
    void closeAsked(const val& event);
    void keyDown(const val& event);

    Kind m_kind;
    val m_root;
    val m_text;
    val m_ok;
    // Its handler of keys, on each element the dialog has.
    val m_keyDown = val::undefined();
    // A modal dialog's pane, which keeps the pointer from the page while
    // it is up.
    val m_pane = val::null();
    // The browser's close request while a modal dialog is up.
    val m_watcher = val::undefined();
    val m_watcherClosed = val::undefined();
    std::function<bool(const val&)> m_mayClose;
    std::function<void()> m_closing;
    bool m_up = false;
};

} // namespace web
