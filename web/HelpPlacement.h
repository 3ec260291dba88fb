// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the help stands on the screen, so that the task stays in sight.

#include "Dialog.h"

namespace web {

// Puts the help where it fits under the working surface `form`, below its
// answer field and keypad, and where it leaves the task in sight (see
// HelpPlacement.cpp).
void placeHelp(const Dialog& help, const val& form, const val& answer, const val& keypad);

} // namespace web
