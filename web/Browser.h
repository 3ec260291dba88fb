// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the page asks of the browser it runs in.

#include "Dom.h"

#include <string>

namespace web {

// Whether fingers type: a touch screen is the pointer, and no keyboard is
// likely.
bool fingersType();

// The separator of the browser's language, for the percentage: "," in
// German, "." in English.
const std::string& decimalSeparator();
// Learns the separator once the page's first picture is painted and the
// browser is idle, not on the pupil's first answer: the browser's first
// number format takes it tens of milliseconds on an old tablet (its locale
// data).
void learnDecimalSeparatorWhenIdle();

// Whether a key would type into a text, as a letter, a digit, a blank or
// Enter does; not a shortcut, an arrow, Shift or Tab.
bool editsText(const val& keyEvent);

} // namespace web
