// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The few things the page does with the browser's document, in C++: find
// an element of index.html by its id, set texts and attributes, and hand
// events to C++ functions.

#include <emscripten/val.h>

#include <functional>
#include <string>

namespace web {

using emscripten::val;

val document();

// The element of index.html with the id `id` (tools/IndexHtml.cpp writes
// them all).
val byId(const std::string& id);

void setText(val element, const std::string& text);
// Text for the eye and the same for the ear, where a screen reader would
// read signs of the shown text as words ("Zensur: 3") or stop at its line
// breaks: the element holds two parts, the spoken one first (its id
// `<id>Spoken`), all on one line and hidden from the eye, then the shown
// one (`<id>Shown`), hidden from screen readers. The spoken one comes
// first: WebKitGTK gives screen readers a field's first line whatever is
// hidden from them.
void setText(val element, const std::string& shown, const std::string& spoken);
void setAttribute(const val& element, const char* name, const std::string& value);
void removeAttribute(const val& element, const char* name);
// What a braille display shows of `element` in place of its name
// (aria-braillelabel); its name again where `text` is empty. The ear keeps
// the name. An unchanged label is not written again (the answer
// field's after a refused answer): a screen reader hears of every write.
void setBrailleLabel(const val& element, const std::string& text);

// What the browser hands to C++: an event, a frame's time, a promise's value.
using Handler = std::function<void(const val&)>;

// A JavaScript function that calls `handler` with its one argument, for as
// long as the page lives. Each call makes a new one: make it once. It takes
// exactly one argument: a timer is given one (setTimeout(f, ms, undefined)).
val callback(Handler handler);

// Calls `handler` with the event each time `type` fires on `target`.
// `Phase::capture` calls it before the handlers of the target's own.
enum class Phase { bubble, capture };
void listen(const val& target, const char* type, Handler handler, Phase phase = Phase::bubble);
// Closes a <dialog> and leaves the focus where it is: WebKit puts it back
// where it was as the dialog opened, wherever it is now.
void closeDialog(const val& dialog);
// Calls `then` once the browser has drawn the next frame, and so has told a
// screen reader what changed before.
void afterTheFrame(std::function<void()> then);

} // namespace web
