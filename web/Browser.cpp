// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Browser.h"

namespace web {

bool fingersType()
{
    return val::global("matchMedia")(val("(pointer: coarse)"))["matches"].as<bool>();
}

const std::string& decimalSeparator()
{
    static const std::string separator = [] {
        val parts = val::global("Intl")["NumberFormat"].new_().call<val>("formatToParts", 1.5);
        const int count = parts["length"].as<int>();
        for (int i = 0; i < count; ++i) {
            if (parts[i]["type"].as<std::string>() == "decimal")
                return parts[i]["value"].as<std::string>();
        }
        return std::string(".");
    }();
    return separator;
}

// The first frame's callback comes before its picture is painted: the
// separator is learnt after it, once the browser is idle (Safari has no idle
// callbacks: there in a task of its own).
void learnDecimalSeparatorWhenIdle()
{
    static const val learn = callback([](const val&) { decimalSeparator(); });
    static const val firstFrame = callback([](const val&) {
        val window = val::global("window");
        if (window["requestIdleCallback"].isUndefined())
            window.call<void>("setTimeout", learn, 0, val::undefined());
        else
            window.call<void>("requestIdleCallback", learn);
    });
    val::global("requestAnimationFrame")(firstFrame);
}

bool editsText(const val& keyEvent)
{
    const std::string key = keyEvent["key"].as<std::string>();
    if (key == "Enter" || key == "Backspace" || key == "Delete")
        return true;
    const bool shortcut =
        (keyEvent["ctrlKey"].as<bool>() || keyEvent["metaKey"].as<bool>()) && !keyEvent["altKey"].as<bool>();
    // Named keys ("ArrowLeft", "Shift") are words; a typed character is
    // one code point, which takes up to four bytes of UTF-8.
    std::size_t codePoints = 0;
    for (const char c : key)
        codePoints += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return codePoints == 1 && !shortcut;
}

} // namespace web
