// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What both windows show of each control before a series starts, taken from
// the one source of texts: its text, its tooltip and the name a screen
// reader gives it (the control's own where it has one, else its text), as
// JSON: {"Neu": {"text": "Neu", "hint": "…", "name": "Neu"}, …}. The desktop's
// window test and the page's test each compare what they show with it, so
// that neither can drift from the source, nor from the other.

#include "Fenstertexte.h"

#include <cstdio>
#include <string>

namespace mirelo::test {

inline std::string jsonString(const char* text)
{
    std::string out = "\"";
    for (const char* c = text; *c; ++c) {
        switch (*c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        default:
            if (static_cast<unsigned char>(*c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(static_cast<unsigned char>(*c)));
                out += escaped;
            } else {
                out += *c;
            }
        }
    }
    return out + "\"";
}

inline std::string windowTextsJson()
{
    namespace t = mirelo::texte;
    const t::Steuerelement form1{"Form1", t::titel, "", ""};
    const t::Steuerelement* const controls[] = {
        &form1,         &t::eMailAdr,      &t::eMailAnsage, &t::Neu,        &t::Aufgabe,  &t::Ergebnis,
        &t::Fertig,     &t::ProgressBar1,  &t::Auswertung,  &t::CheckBoxPlus, &t::CheckBoxMinus,
        &t::CheckBoxMal, &t::CheckBoxDurch, &t::Hilfe,       &t::positiv,    &t::Anleitung, &t::Form2,
        &t::Label1,     &t::Button1};
    std::string json = "{";
    for (const t::Steuerelement* c : controls) {
        if (json.size() > 1)
            json += ",";
        const char* name = *c->zugaenglicherName ? c->zugaenglicherName : c->text;
        json += "\n  " + jsonString(c->name) + ": {\"text\": " + jsonString(c->text)
              + ", \"hint\": " + jsonString(c->hinweis) + ", \"name\": " + jsonString(name) + "}";
    }
    return json + "\n}\n";
}

} // namespace mirelo::test
