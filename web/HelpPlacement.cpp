// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HelpPlacement.h"

#include <algorithm>
#include <string>

namespace web {

namespace {

// The CSS pixels the help takes with all its text in sight.
double wholeHeight(const Dialog& help)
{
    return help.root()["offsetHeight"].as<double>() - help.text()["clientHeight"].as<double>()
         + help.text()["scrollHeight"].as<double>();
}

double bottom(const val& e)
{
    return e.call<val>("getBoundingClientRect")["bottom"].as<double>();
}

} // namespace

// The help's top, in CSS pixels from the screen's top: below the working
// surface where it fits there whole (a desktop); otherwise over the
// surface's lower part, below the keypad (a phone, a tablet), or below the
// answer where the keypad leaves too little room (a phone held sideways).
// Where it fits whole nowhere, it stands where a good part of it does, and
// its text scrolls. Below its top the help takes what it needs up to the
// screen's bottom (the style sheet's --top).
void placeHelp(const Dialog& help, const val& form, const val& answer, const val& keypad)
{
    const double screen = val::global("innerHeight").as<double>();
    const double rem = val::global("parseFloat")(
        val::global("getComputedStyle")(document()["documentElement"])["fontSize"]).as<double>();
    const double gap = rem / 2;
    const double belowAnswer = std::max(bottom(answer), 0.0) + gap;
    // A keypad not shown lies at the top, with no height.
    const double belowKeys = std::max(belowAnswer, bottom(keypad) + gap);
    const double places[] = {bottom(form), belowKeys};
    const double goodPart = 16 * rem; // the caption, seven lines, "OK"
    const double top = [&] {
        for (const double room : {wholeHeight(help), goodPart}) {
            for (const double place : places) {
                if (screen - place >= room)
                    return place;
            }
        }
        return belowAnswer;
    }();
    help.root()["style"].call<void>("setProperty", val("--top"), std::to_string(top) + "px");
}

} // namespace web
