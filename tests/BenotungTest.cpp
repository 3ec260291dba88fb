// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Benotung.h"
#include "ExactScore.h"

#include <gtest/gtest.h>

#include <string>

using namespace mirelo;

namespace {

struct Score {
    const char* name;
    int right;
    int tasks;
    const char* percentText;
    int grade;
};
void PrintTo(const Score& p, std::ostream* os) { *os << p.name; }

class GradingOfScore : public testing::TestWithParam<Score> {};

TEST_P(GradingOfScore, GivesPercentageAndGrade)
{
    const auto& p = GetParam();
    const double percent = prozentVon(p.right, p.tasks);
    EXPECT_EQ(zensurFuer(percent), p.grade);
    const std::string text = auswertungsSatz({p.right, p.tasks, percent, zensurFuer(percent)}, ",");
    EXPECT_NE(text.find(std::string(" entspricht ") + p.percentText + "% und"), std::string::npos) << text;
}

// Each grade boundary from both sides, and the roundings worth a look.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, GradingOfScore,
    testing::Values(Score{"NoneRight", 0, 1, "0,0", 6}, Score{"AllRight", 1, 1, "100,0", 1},
                    Score{"JustBelow25", 6, 25, "24,0", 6}, Score{"Exactly25", 1, 4, "25,0", 5},
                    Score{"JustBelow50", 12, 25, "48,0", 5}, Score{"Exactly50", 1, 2, "50,0", 4},
                    Score{"JustBelow65", 64, 100, "64,0", 4}, Score{"Exactly65", 13, 20, "65,0", 3},
                    Score{"TwoOfThree", 2, 3, "66,7", 3}, Score{"JustBelow82", 81, 100, "81,0", 3},
                    Score{"Exactly82", 41, 50, "82,0", 2}, Score{"JustBelow96", 95, 100, "95,0", 2},
                    Score{"Exactly96", 24, 25, "96,0", 1}, Score{"OneOfSixteen", 1, 16, "6,3", 6},
                    Score{"ThreeOfSixteen", 3, 16, "18,8", 6}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever the count, a ratio on a threshold must get the better grade and
// one below it must not; checked against whole-number arithmetic.
TEST(zensurFuer, AgreesWithExactComparisonForEveryRatio)
{
    for (int tasks = 1; tasks <= 2000; ++tasks)
        for (int right = 0; right <= tasks; ++right)
            ASSERT_EQ(zensurFuer(prozentVon(right, tasks)), test::exactGrade(right, tasks)) << right << "/" << tasks;
}

// The sentence on the screen and the one a screen reader says: one task or
// more, the locale's separator; the spoken one has no figure to round.
struct Sentence {
    Wertung score;
    const char* separator;
    const char* written;
    const char* readAloud;
    const char* announced;
};

TEST(Auswertung, WrittenAndSpoken)
{
    const Sentence table[] = {
        {{1, 1, 100.0, 1}, ",", "1 von 1 Aufgabe richtig entspricht 100,0% und damit Zensur: 1",
         "1 von 1 Aufgabe richtig entspricht 100 Komma 0 Prozent und damit Zensur 1", "1 von 1 gel\u00F6st, Zensur 1"},
        {{3, 4, 75.0, 3}, ",", "3 von 4 Aufgaben richtig entspricht 75,0% und damit Zensur: 3",
         "3 von 4 Aufgaben richtig entspricht 75 Komma 0 Prozent und damit Zensur 3", "3 von 4 gel\u00F6st, Zensur 3"},
        {{0, 2, 0.0, 6}, ".", "0 von 2 Aufgaben richtig entspricht 0.0% und damit Zensur: 6",
         "0 von 2 Aufgaben richtig entspricht 0 Komma 0 Prozent und damit Zensur 6", "0 von 2 gel\u00F6st, Zensur 6"},
        // Announced as the grade says, not as "82 Prozent".
        {{9, 11, 81.81818181818181, 3}, ",", "9 von 11 Aufgaben richtig entspricht 81,8% und damit Zensur: 3",
         "9 von 11 Aufgaben richtig entspricht 81 Komma 8 Prozent und damit Zensur 3", "9 von 11 gel\u00F6st, Zensur 3"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(auswertungsSatz(row.score, row.separator), row.written);
        EXPECT_EQ(auswertungsSatzGesprochen(row.score), row.readAloud);
        EXPECT_EQ(wertungKurz(row.score), row.announced);
    }
}

} // namespace
