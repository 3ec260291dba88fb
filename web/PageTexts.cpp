// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PageTexts.h"

namespace web {

namespace texte = mirelo::texte;

std::string oneLine(std::string_view text)
{
    std::string line;
    for (const char c : text) {
        // Only the space and the line feed count as blanks; a tab or carriage return is copied
        // like a letter.
        const bool blank = c == ' ' || c == '\n';
        // A blank is added only after a non-blank, so " a \n b " has become "a b " when the loop
        // ends.
        if (!blank)
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    // The loop leaves at most one blank at the end, so one pop_back is enough.
    if (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

std::string instructionsSpoken(bool fingersType)
{
    // The tap sentence brings its own trailing blank, so without it no double blank stands before
    // the hint.
    const std::string tap = fingersType ? std::string(texte::anleitungTippen.gesprochen) + " " : "";
    return oneLine(texte::Anleitung.text) + " " + tap + texte::Anleitung.hinweis;
}

std::string fieldBraille(const texte::Steuerelement& field, std::string_view shown)
{
    return shown.empty() ? std::string() : std::string(field.zugaenglicherName) + " " + oneLine(shown);
}

std::string okBraille(std::string_view text)
{
    // Without the test an empty text would give "OK" with a blank before it.
    return text.empty() ? std::string() : oneLine(text) + " " + texte::ok;
}

} // namespace web
