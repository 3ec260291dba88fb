// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The windows as their description has it (Fenstertexte.h), as JSON: the
// main window's Tab order, each control of both windows with its text,
// tooltip, the name a screen reader gives it and the text read in place of
// the shown one (empty where it has none), and the trainer's prompt as
// shown and as read:
//   {"tabOrder": ["Aufgabe", …], "controls": {"Form1": {"text": "Mirelo 1.04", …},
//    "Neu": {"text": "Neu", "hint": "…", "name": "Neu", "spoken": ""}, …},
//    "prompt": {"text": "Gib das Ergebnis ein …", "spoken": "…"}}
// The desktop's window test, the page's test and the screen reader's series
// compare what they meet with it, so that no window can drift from it.

#include "Fenstertexte.h"
#include "Trainer.h"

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
    std::string json = "{\n  \"tabOrder\": [";
    for (const t::Steuerelement* c : t::tabFolge)
        json += (c == t::tabFolge[0] ? "" : ", ") + jsonString(c->name);
    json += "],\n  \"controls\": {";
    const t::Steuerelement form1{"Form1", t::titel};
    const auto add = [&json](const t::Steuerelement& c) {
        json += (json.back() == '{' ? "\n    " : ",\n    ") + jsonString(c.name) + ": {\"text\": " + jsonString(c.text)
              + ", \"hint\": " + jsonString(c.hinweis) + ", \"name\": " + jsonString(c.zugaenglicherName)
              + ", \"spoken\": " + jsonString(c.gesprochen) + "}";
    };
    add(form1);
    for (const t::Steuerelement* c : t::gemeinsameSteuerelemente)
        add(*c);
    return json + "\n  },\n  \"prompt\": {\"text\": " + jsonString(mirelo::aufforderung)
         + ", \"spoken\": " + jsonString(mirelo::aufforderungGesprochen) + "}\n}\n";
}

} // namespace mirelo::test
