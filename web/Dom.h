// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The few things the page does with the browser's document, in C++: make an
// element with the name, tooltip and screen-reader name its texts give, set
// texts and attributes, and hand events to functions the page exports.
//
// The page's first state already stands in index.html, written at build
// time by this same code (FirstPicture.cpp): each element there is marked
// with its place in the order in which the page makes its elements, and the
// page takes it over instead of making it anew. Setting what an element
// already has changes nothing: nothing is drawn twice.

#include "Fenstertexte.h"

#include <emscripten/val.h>

#include <string>

namespace web {

using emscripten::val;

val document();

// An element of `tag` with the id, tooltip (title) and accessible name
// (aria-label) of `texts`, each only where the texts have one.
val element(const char* tag, const mirelo::texte::Steuerelement& texts);
// A plain element, optionally of a class.
val element(const char* tag, const char* className = nullptr);

// Marks each element made from now on with its place in the order in which
// the page makes them, for the first picture to be written.
void markElements();
// Removes what was not taken over of the first picture.
void dropUnclaimed();

void setText(val element, const std::string& text);
// Text for the eye and the same for the ear, where a screen reader would
// read signs of the shown text as words ("Zensur: 3") or stop at its line
// breaks: the shown text is hidden from screen readers, the spoken one,
// all on one line, from the eye. The spoken one comes first: WebKitGTK
// gives screen readers a field's first line whatever is hidden from them.
void setText(val element, const std::string& shown, const std::string& spoken);
void setAttribute(const val& element, const char* name, const std::string& value);
void removeAttribute(const val& element, const char* name);
// Puts `child` last into `parent`, where it is not in it yet.
void append(const val& parent, const val& child);

// Calls the function that the page exported as `handler` (see the bindings
// in MainPage.cpp) with the event, each time `type` fires on `target`. A
// name the page does not export throws an Error as the page is built,
// instead of leaving a control that silently does nothing.
// `Phase::capture` calls it before the handlers of the target's own.
enum class Phase { bubble, capture };
void listen(const val& target, const char* type, const char* handler, Phase phase = Phase::bubble);
// Closes a <dialog> and leaves the focus where it is: WebKit puts it back
// where it was as the dialog opened, wherever it is now.
void closeDialog(const val& dialog);
// Calls the exported `handler` once the browser has drawn the next frame,
// and so has told a screen reader what changed before.
void afterTheFrame(const char* handler);

} // namespace web
