// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace mirelo::test {

// Whether a screen reader at its own settings says a text as it stands:
// letters, figures, blanks, line breaks, full stops and commas, a question or
// exclamation mark that ends a sentence, and a hyphen that joins two words
// ("Plus-Aufgaben"). Any other sign it reads out as a word ("Doppelpunkt",
// "Strich", "größer als", "Eckige Klammer auf").
inline bool forTheEar(const std::string& text)
{
    static const std::array<std::string, 7> umlauts{"\u00E4", "\u00F6", "\u00FC", "\u00C4",
                                                    "\u00D6", "\u00DC", "\u00DF"};
    const auto letter = [&](std::size_t i) {
        return i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]));
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (std::isalnum(byte) || byte == ' ' || byte == '\n' || byte == '.' || byte == ',')
            continue;
        if ((byte == '!' || byte == '?') && i > 0 && letter(i - 1) && (i + 1 == text.size() || text[i + 1] == ' '))
            continue;
        if (byte == '-' && i > 0 && letter(i - 1) && letter(i + 1))
            continue;
        const auto umlaut = std::find_if(umlauts.begin(), umlauts.end(),
                                         [&](const std::string& u) { return text.compare(i, u.size(), u) == 0; });
        if (umlaut == umlauts.end())
            return false;
        i += umlaut->size() - 1;
    }
    return true;
}

} // namespace mirelo::test
