// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How a key of the page's keypad edits the answer field, where fingers type:
// a digit is appended, the minus key changes the sign, the back key takes
// the last character away, a whole character however many bytes of UTF-8 it
// takes (the pupil may have typed anything before). Enter is no edit: it
// confirms.

#include <string>
#include <string_view>

namespace mirelo {

enum class Taste { Ziffer, Minus, Zurueck };

// The answer after `taste`; `ziffer` is the digit of a Ziffer key.
std::string getippt(std::string_view antwort, Taste taste, char ziffer = '\0');

} // namespace mirelo
