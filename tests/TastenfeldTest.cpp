// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Tastenfeld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using mirelo::getippt;
using mirelo::Taste;

// Each row named by what it checks, for CTest and --gtest_filter.
struct Tastendruck {
    const char* name;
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
    testing::Values(Tastendruck{"DigitIntoEmpty", "", Taste::Ziffer, '7', "7"},
                    Tastendruck{"DigitAppended", "1", Taste::Ziffer, '0', "10"},
                    Tastendruck{"DigitAfterSign", "-1", Taste::Ziffer, '2', "-12"},
                    // The sign changes at the front, wherever the pupil is.
                    Tastendruck{"MinusIntoEmpty", "", Taste::Minus, 0, "-"},
                    Tastendruck{"MinusMakesNegative", "12", Taste::Minus, 0, "-12"},
                    Tastendruck{"MinusMakesPositive", "-12", Taste::Minus, 0, "12"},
                    Tastendruck{"MinusTakesLoneSign", "-", Taste::Minus, 0, ""},
                    // Back takes one character, not one byte.
                    Tastendruck{"BackTakesDigit", "12", Taste::Zurueck, 0, "1"},
                    Tastendruck{"BackTakesSign", "-", Taste::Zurueck, 0, ""},
                    Tastendruck{"BackOnEmpty", "", Taste::Zurueck, 0, ""},
                    Tastendruck{"BackTakesUmlaut", "3\xC3\xA4", Taste::Zurueck, 0, "3"},
                    Tastendruck{"BackTakesMinusSign", "3\xE2\x88\x92", Taste::Zurueck, 0, "3"},
                    Tastendruck{"BackTakesFourByteCharacter", "\xF0\x9F\x98\x80", Taste::Zurueck, 0, ""},
                    // A stray continuation byte alone goes with the back key too.
                    Tastendruck{"BackTakesStrayByte", "\x80", Taste::Zurueck, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
