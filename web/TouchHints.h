// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Hints a finger reaches. A touch screen shows no tooltip: there a long
// press on a control with a hint (its title) shows the hint in a bubble
// beside it, as touch platforms show theirs, and the press does nothing
// else. The bubble stays until a touch elsewhere or the focus moves on.
// Where a mouse points, the page listens for none of it: Firefox tells
// screen readers of a document that listens for clicks, and Orca then
// missed the focus as the page loaded.

#include "Dom.h"

namespace web {

class TouchHints {
public:
    // `fingersType`: the pointer is coarse.
    explicit TouchHints(bool fingersType);
    // Its handlers hold on to it: it stays where it was made.
    TouchHints(const TouchHints&) = delete;
    TouchHints& operator=(const TouchHints&) = delete;

    // Shows the hint of `control` (its own title, or its label's) beside it.
    void show(const val& control);
    // Whether the bubble shows the hint of `control`.
    bool showing(const val& control) const;
    void hide();

private:
    void PointerDown(const val& event);
    void PointerMove(const val& event);
    void PointerEnd();
    void HintDue();
    void ContextMenu(const val& event);
    void Click(const val& event);
    void FocusIn(const val& event);
    void stopWaiting();

    val m_bubble;
    // The timer's callback: a press has lasted long enough.
    val m_due;
    // The control under a finger held down, where it was, and the timer
    // that shows its hint.
    val m_pressed = val::null();
    double m_pressX = 0;
    double m_pressY = 0;
    val m_timer = val::null();
    // The control whose hint shows.
    val m_shownFor = val::null();
    // The click that ends the press that showed the hint is no click.
    bool m_swallowClick = false;
};

} // namespace web
