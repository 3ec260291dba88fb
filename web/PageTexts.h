// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Texts of the page made from the window description (Fenstertexte.h), for
// its markup (tools/IndexHtml.cpp) and for the page as it runs.

#include "Fenstertexte.h"

#include <string>
#include <string_view>

namespace web {

// A text's lines as one, each run of blanks and line breaks one blank: a
// screen reader reads it whole, not up to the first line break.
std::string oneLine(std::string_view text);

// The instructions as a screen reader hears them: on one line, the hint
// too, and where fingers type, that a tap starts.
std::string instructionsSpoken(bool fingersType);

// What a braille display shows of a read-only field, which it shows by its
// name and not its description: the name, then the text as it is shown
// (signs and all, as braille readers read mathematics). Empty, where the
// field shows nothing: the display shows its name then.
std::string fieldBraille(const mirelo::texte::Steuerelement& field, std::string_view shown);
// What a braille display shows of a dialog's "OK", which has the focus
// while the dialog is up: the dialog's text, then "OK".
std::string okBraille(std::string_view text);

} // namespace web
