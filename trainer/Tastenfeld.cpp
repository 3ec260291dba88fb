// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Tastenfeld.h"

namespace mirelo {

// Edits a copy and returns it, so the caller's text stays as it was.
std::string getippt(std::string_view antwort, Taste taste, char ziffer)
{
    std::string neu(antwort);
    switch (taste) {
    case Taste::Ziffer:
        neu += ziffer;
        break;
    case Taste::Minus:
        // Pressing minus twice restores the text; on an empty answer it leaves a lone "-".
        neu = neu.starts_with('-') ? neu.substr(1) : '-' + neu;
        break;
    case Taste::Zurueck:
        // Continuation bytes of UTF-8 are 10xxxxxx.
        while (!neu.empty() && (static_cast<unsigned char>(neu.back()) & 0xC0) == 0x80)
            neu.pop_back();
        // Removes the lead byte, or a plain ASCII character.
        if (!neu.empty())
            neu.pop_back();
        break;
    }
    return neu;
}

} // namespace mirelo
