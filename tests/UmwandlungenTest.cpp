// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Umwandlungen.h"
#include "Benotung.h"
#include "ExactScore.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

using mirelo::FloatToStrF;
using mirelo::IntToStr;
using mirelo::StrToInt;

namespace {

// Tables of inputs and expected results pin down how StrToInt, IntToStr and FloatToStrF turn text
// into numbers and numbers into text. Each parameterised test runs once per table row, and the
// lambda at the end of a table makes the row's name part of the test's name, so names must be
// unique within a table and hold only letters, digits or underscores. Loops then cover what tables
// cannot: a sweep through the 32-bit range and the ratios of up to 2000 tasks. The last test
// changes the process-wide C locale and has to put it back.
struct Accepted {
    const char* name;
    std::string text;
    std::int32_t value;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Accepted. Without it a row would be printed as raw bytes, pointers included.
void PrintTo(const Accepted& p, std::ostream* os) { *os << p.name; }

class StrToIntAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(StrToIntAccepts, ReadsValue)
{
    const auto result = StrToInt(GetParam().text);
    // ASSERT rather than EXPECT: it leaves the test here when there is no value, since the next
    // line dereferences the optional.
    ASSERT_TRUE(result.has_value()) << '"' << GetParam().text << '"';
    EXPECT_EQ(*result, GetParam().value);
}

// Blanks may only lead, and one sign may follow them in a decimal number. Hex digits fill the 32
// bits as they stand, so $FFFFFFFF reads as -1 and $80000000 as the smallest value. Leading zeros
// never count towards a length limit: a thousand of them before 42 still give 42.
INSTANTIATE_TEST_SUITE_P(
    AnswerSyntax, StrToIntAccepts,
    testing::Values(Accepted{"Plain", "7", 7}, Accepted{"Negative", "-12", -12}, Accepted{"PlusSign", "+7", 7},
                    Accepted{"LeadingBlank", " 7", 7}, Accepted{"LeadingBlanks", "   -3", -3},
                    Accepted{"LeadingZeros", "007", 7}, Accepted{"MinusZero", "-0", 0},
                    Accepted{"Zero", "0", 0}, Accepted{"Max", "2147483647", 2147483647},
                    Accepted{"Min", "-2147483648", std::numeric_limits<std::int32_t>::min()},
                    Accepted{"ManyLeadingZeros", std::string(1000, '0') + "42", 42},
                    Accepted{"HexDollar", "$A", 10}, Accepted{"HexLowerX", "xa", 10},
                    Accepted{"HexUpperX", "XFF", 255}, Accepted{"HexZeroX", "0xA", 10},
                    Accepted{"HexZeroUpperX", "0X1f", 31}, Accepted{"HexAllOnes", "$FFFFFFFF", -1},
                    Accepted{"HexSignBit", "$80000000", std::numeric_limits<std::int32_t>::min()},
                    Accepted{"HexLeadingZerosNotCounted", "$000000000001", 1},
                    Accepted{"HexAfterBlank", " $10", 16}),
    [](const auto& info) { return std::string(info.param.name); });

struct Rejected {
    const char* name;
    std::string text;
};
void PrintTo(const Rejected& p, std::ostream* os) { *os << p.name; }

class StrToIntRejects : public testing::TestWithParam<Rejected> {};

TEST_P(StrToIntRejects, GivesNoValue)
{
    EXPECT_FALSE(StrToInt(GetParam().text).has_value()) << '"' << GetParam().text << '"';
}

// The limits are tested one step outside: 2147483648, -2147483649 and a ninth significant hex
// digit. "\xC2\xA0" and "7" are separate literals because a hex escape takes in every hex digit
// that follows it. The Nul row passes its length, 2, since a string built from the pointer alone
// would end before the NUL and be a plain, valid "7".
INSTANTIATE_TEST_SUITE_P(
    AnswerSyntax, StrToIntRejects,
    testing::Values(Rejected{"Empty", ""}, Rejected{"BlanksOnly", "   "}, Rejected{"TrailingBlank", "7 "},
                    Rejected{"SignAlone", "-"}, Rejected{"PlusAlone", "+"}, Rejected{"BlankAfterSign", "- 5"},
                    Rejected{"DoubleSign", "--5"}, Rejected{"Comma", "1,5"}, Rejected{"FullStop", "1.5"},
                    Rejected{"Letter", "abc"}, Rejected{"TrailingLetter", "12a"},
                    Rejected{"Tab", "\t7"}, Rejected{"NonBreakingSpace", "\xC2\xA0" "7"},
                    Rejected{"Nul", std::string("7\0", 2)}, Rejected{"AboveMax", "2147483648"},
                    Rejected{"BelowMin", "-2147483649"}, Rejected{"HugeNumber", std::string(1000, '9')},
                    Rejected{"DollarAlone", "$"}, Rejected{"ZeroXAlone", "0x"}, Rejected{"XAlone", "x"},
                    Rejected{"SignedHex", "-$A"}, Rejected{"PlusHex", "+0x1"}, Rejected{"HexNineDigits", "$100000000"},
                    Rejected{"HexBadDigit", "$G"}, Rejected{"HexWithBlank", "$ A"},
                    Rejected{"DoublePrefix", "0x0x1"}, Rejected{"ArabicIndicDigit", "\xD9\xA3"},
                    Rejected{"FullwidthDigit", "\xEF\xBC\x97"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IntToStr, WritesDigitsAndMinusOnly)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(42), "42");
    EXPECT_EQ(IntToStr(-12), "-12");
    EXPECT_EQ(IntToStr(std::numeric_limits<std::int32_t>::max()), "2147483647");
    // The smallest value has no positive counterpart in 32 bits, so code that negates first and
    // then writes digits would overflow here.
    EXPECT_EQ(IntToStr(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(IntToStr, ReadsBackThroughStrToInt)
{
    // The counter has 64 bits because the last step goes beyond the 32-bit maximum, which would
    // overflow an int32_t. The sweep starts at the minimum and tries about 65,500 values, but
    // stops 224 short of the maximum; the test above covers that end.
    for (std::int64_t v = std::numeric_limits<std::int32_t>::min(); v <= std::numeric_limits<std::int32_t>::max();
         v += 65521) {
        const auto value = static_cast<std::int32_t>(v);
        // Compares the optional itself with the number: an empty one counts as unequal and fails
        // the check without being dereferenced.
        EXPECT_EQ(StrToInt(IntToStr(value)), value);
    }
}

struct Fixed {
    const char* name;
    double value;
    const char* separator;
    const char* text;
};
void PrintTo(const Fixed& p, std::ostream* os) { *os << p.name; }

class FloatToStrFOneDigit : public testing::TestWithParam<Fixed> {};

TEST_P(FloatToStrFOneDigit, Formats)
{
    EXPECT_EQ(FloatToStrF(GetParam().value, 1, GetParam().separator), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Percentages, FloatToStrFOneDigit,
    testing::Values(Fixed{"Zero", 0.0, ",", "0,0"}, Fixed{"Whole", 75.0, ",", "75,0"},
                    Fixed{"Hundred", 100.0, ",", "100,0"}, Fixed{"Third", 200.0 / 3, ",", "66,7"},
                    Fixed{"HalfUpSmall", 6.25, ",", "6,3"}, Fixed{"HalfUpLarger", 18.75, ",", "18,8"},
                    Fixed{"BelowHalf", 6.24, ",", "6,2"}, Fixed{"HalfOnDoubleBelow", 0.15, ",", "0,2"},
                    Fixed{"CarryThroughSeparator", 9.96, ",", "10,0"}, Fixed{"CarryNewDigit", 99.95, ",", "100,0"},
                    Fixed{"EnglishSeparator", 75.0, ".", "75.0"}, Fixed{"Negative", -2.25, ",", "-2,3"},
                    Fixed{"NegativeRoundsToZero", -0.04, ",", "0,0"},
                    Fixed{"BelowOneTenth", 0.05, ",", "0,1"}, Fixed{"FiveDigits", 12345.65, ",", "12345,7"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every ratio a series can reach must round as a person rounds the true
// ratio: tenths of a percent, half up, done in whole numbers.
TEST(FloatToStrF, RoundsEveryRatioLikeExactArithmetic)
{
    // About two million pairs, from none right to all right for each number of tasks.
    for (std::int64_t tasks = 1; tasks <= 2000; ++tasks) {
        for (std::int64_t right = 0; right <= tasks; ++right) {
            const std::int64_t tenths = mirelo::test::exactTenths(right, tasks);
            // Splits whole tenths of a percent into the expected text: 2 of 3 is 667 tenths, so
            // 667 / 10 and 667 % 10 give "66,7".
            const std::string expected = std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
            const double percent = mirelo::prozentVon(static_cast<std::int32_t>(right),
                                                      static_cast<std::int32_t>(tasks));
            // ASSERT stops at the first wrong ratio; EXPECT could report a failure for each of the
            // pairs.
            ASSERT_EQ(FloatToStrF(percent, 1, ","), expected) << right << " of " << tasks;
        }
    }
}

// The program runs in the pupil's locale, in which the C library may write
// "66,7": the text must depend only on the separator asked for.
TEST(FloatToStrF, IgnoresTheCLocale)
{
    // With a null pointer setlocale only asks for the current setting. The answer is copied into a
    // string because later calls may overwrite the C library's buffer.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const char* german = nullptr;
    // Locale names differ between systems, so the first one that setlocale accepts is used. A
    // refused name leaves the locale as it was, which is why the skip below has nothing to
    // restore.
    for (const char* name : {"de_DE.UTF-8", "German_Germany.1252"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            german = name;
            break;
        }
    }
    if (!german)
        GTEST_SKIP() << "no German C locale on this system";
    // EXPECT lets the test run on after a failure, so that the old locale is still restored at the
    // end.
    EXPECT_EQ(FloatToStrF(200.0 / 3, 1, "."), "66.7") << german;
    EXPECT_EQ(FloatToStrF(6.25, 1, "."), "6.3") << german;
    std::setlocale(LC_NUMERIC, before.c_str());
}

} // namespace
