// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The few things the page does with the browser's document, in C++: make an
// element with the name, tooltip and screen-reader name its texts give, set
// texts and attributes, and hand events to C++ functions.
//
// The page's first state already stands in index.html, written at build
// time by this same code (tools/FirstPicture.cpp). Every element the page
// makes has an id; where the first picture holds an element of that id and
// tag, the page takes it over instead of making it anew. Setting what an
// element already has changes nothing: nothing is drawn twice.

#include "Fenstertexte.h"

#include <emscripten/val.h>

#include <functional>
#include <string>

namespace web {

using emscripten::val;

val document();

// An element of `tag` with the id, tooltip (title) and accessible name
// (aria-label) of `texts`, each only where the texts have one.
val element(const char* tag, const mirelo::texte::Steuerelement& texts);
// An element of `tag` with the id `id`, optionally of a class.
val element(const char* tag, const std::string& id, const char* className = nullptr);

// Marks each element made from now on as part of the first picture, for the
// page to take it over as it starts.
void markElements();
// Removes what was not taken over of the first picture.
void dropUnclaimed();

void setText(val element, const std::string& text);
// Text for the eye and the same for the ear, where a screen reader would
// read signs of the shown text as words ("Zensur: 3") or stop at its line
// breaks: the shown text is hidden from screen readers, the spoken one,
// all on one line, from the eye. The spoken one comes first: WebKitGTK
// gives screen readers a field's first line whatever is hidden from them.
// The two parts are elements with the ids `<id>Spoken` and `<id>Shown`.
void setText(val element, const std::string& shown, const std::string& spoken);
void setAttribute(const val& element, const char* name, const std::string& value);
void removeAttribute(const val& element, const char* name);
// What a braille display shows of `element` in place of its name
// (aria-braillelabel); its name again where `text` is empty. The ear keeps
// the name.
void setBrailleLabel(const val& element, const std::string& text);
// Puts `child` last into `parent`, where it is not in it yet.
void append(const val& parent, const val& child);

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
