// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The page's kinds of control, made from their texts (Fenstertexte.h) as
// the desktop window's are.

#include "Dom.h"

#include <string>
#include <string_view>

namespace web {

// A text's lines as one, each run of blanks and line breaks one blank: a
// screen reader reads it whole, not up to the first line break.
std::string oneLine(std::string_view text);

// A field a screen reader reads as read-only text, as the desktop's memos:
// the text shown, hidden from screen readers, and the same in words (see
// setText), which is the field's description. A braille display shows the
// field's name and `braille`, the text as it is shown (signs and all, as
// braille readers read mathematics), where there is one.
val readOnlyField(const mirelo::texte::Steuerelement& texts, const std::string& shown = "",
                  const std::string& spoken = "", const std::string& braille = "");
// A read-only field's new texts, in a new field that takes the place of
// `field` (and keeps the page's inert): Firefox reports a field's changed
// description only as the focus comes onto it, after Orca has read the old
// one, and Orca 43 cannot read a field of WebKitGTK whose text has changed.
// A new field is read with its own texts. The old one's listeners stay
// behind with it.
void setFieldText(val& field, const mirelo::texte::Steuerelement& texts, const std::string& shown,
                  const std::string& spoken, const std::string& braille);

// A check box in its label, which goes into the page as the box's parent.
val checkBox(const mirelo::texte::Steuerelement& texts, const char* className, Handler clicked);

val button(const mirelo::texte::Steuerelement& texts, Handler clicked);

// The keypad where fingers type: 1 to 5, minus, back; 6 to 9, 0, Enter.
// Each key's value says what it does.
val keypad(const Handler& keyClicked);

// The instructions as a screen reader hears them: on one line, the hint
// too, and where fingers type, that a tap starts.
std::string instructionsSpoken(bool fingersType);

} // namespace web
