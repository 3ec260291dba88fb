// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Tastenfeld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using mirelo::getippt;
using mirelo::Taste;

struct Tastendruck {
    const char* vorher;
    Taste taste;
    char ziffer;
    const char* nachher;
};

class KeypadTest : public testing::TestWithParam<Tastendruck> {};

TEST_P(KeypadTest, EditsTheAnswer)
{
    const Tastendruck& t = GetParam();
    EXPECT_EQ(getippt(t.vorher, t.taste, t.ziffer), t.nachher);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeypadTest,
    testing::Values(Tastendruck{"", Taste::Ziffer, '7', "7"}, Tastendruck{"1", Taste::Ziffer, '0', "10"},
                    Tastendruck{"-1", Taste::Ziffer, '2', "-12"},
                    // The sign changes at the front, wherever the pupil is.
                    Tastendruck{"", Taste::Minus, 0, "-"}, Tastendruck{"12", Taste::Minus, 0, "-12"},
                    Tastendruck{"-12", Taste::Minus, 0, "12"}, Tastendruck{"-", Taste::Minus, 0, ""},
                    // Back takes one character, not one byte.
                    Tastendruck{"12", Taste::Zurueck, 0, "1"}, Tastendruck{"-", Taste::Zurueck, 0, ""},
                    Tastendruck{"", Taste::Zurueck, 0, ""}, Tastendruck{"3\xC3\xA4", Taste::Zurueck, 0, "3"},
                    Tastendruck{"3\xE2\x88\x92", Taste::Zurueck, 0, "3"},
                    Tastendruck{"\xF0\x9F\x98\x80", Taste::Zurueck, 0, ""},
                    // A stray continuation byte alone goes with the back key too.
                    Tastendruck{"\x80", Taste::Zurueck, 0, ""}));

} // namespace
