// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExactScore.h"
#include "FakeWindow.h"
#include "ForTheEar.h"
#include "SpokenTasks.h"
#include "TaskText.h"
#include "Trainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace mirelo;
using namespace mirelo::test;

namespace mirelo {
void PrintTo(Schritt step, std::ostream* os)
{
    *os << (step == Schritt::Meldung ? "Meldung" : step == Schritt::Ansicht ? "Ansicht" : "Ansage");
}
} // namespace mirelo

namespace {

const std::string Prompt = mirelo::aufforderung;

std::string right(const FakeWindow& w) { return std::to_string(w.solution()); }
std::string wrong(const FakeWindow& w) { return std::to_string(w.solution() + 1); }

// ---------------------------------------------------------------------------
// Tasks

struct Choice {
    bool plus, minus, mal, durch, positiv;

    // As a window reads its boxes, in their order.
    Rechenarten rechenarten() const
    {
        return auswahlAus(std::array{plus, minus, mal, durch}, [](bool ticked) { return ticked; });
    }
};

std::string choiceName(const Choice& c);
void PrintTo(const Choice& c, std::ostream* os) { *os << choiceName(c); }

std::string choiceName(const Choice& c)
{
    std::string name;
    name += c.plus ? "Plus" : "";
    name += c.minus ? "Minus" : "";
    name += c.mal ? "Mal" : "";
    name += c.durch ? "Durch" : "";
    if (name.empty())
        name = "NoOperation";
    return name + (c.positiv ? "Positive" : "AnySign");
}

class TasksForChoice : public testing::TestWithParam<Choice> {};

// Many tasks for one choice of boxes: each obeys the rules of its operation,
// the text the pupil reads states the result the trainer expects, and only
// enabled operations appear.
TEST_P(TasksForChoice, ObeyTheRules)
{
    const Choice c = GetParam();
    const bool noneChosen = c.rechenarten().leer();
    std::set<std::string> allowed;
    if (c.plus || noneChosen) allowed.insert("+");
    if (c.minus) allowed.insert("-");
    if (c.mal) allowed.insert("\u00B7");
    if (c.durch) allowed.insert(":");

    std::set<std::string> seen;
    bool sawZeroDividend = false, sawZeroMinusZero = false, sawNegativeDividend = false;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        auto random = seededRandom(seed * 7919);
        FakeWindow w(random);
        w.boxes = c.rechenarten();
        w.positiv = c.positiv;
        w.start();
        int rightSoFar = 0;
        for (int task = 0; task < 100; ++task) {
            const std::string& text = w.shown().AufgabeText;
            SCOPED_TRACE("seed " + std::to_string(seed) + ", task \"" + text + "\"");
            const auto parsed = parseTask(text);
            ASSERT_TRUE(parsed) << "malformed task text";
            const ParsedTask& t = *parsed;
            const int result = t.result();
            ASSERT_TRUE(allowed.count(t.sign));
            seen.insert(t.sign);
            const int low = c.positiv ? 0 : -10;
            if (t.sign == ":") {
                EXPECT_NE(t.right, 0);
                EXPECT_GE(t.right, low);
                EXPECT_LE(t.right, 10);
                EXPECT_EQ(t.left, result * t.right);
                EXPECT_GE(result, low);
                EXPECT_LE(result, 10);
                sawZeroDividend |= t.left == 0;
                sawNegativeDividend |= t.left < 0;
            } else {
                EXPECT_GE(t.left, low);
                EXPECT_LE(t.left, 10);
                EXPECT_GE(t.right, low);
                EXPECT_LE(t.right, 10);
                if (t.sign == "-" && c.positiv) {
                    EXPECT_GE(result, 0);
                }
                sawZeroMinusZero |= text == "0 - 0 =";
            }
            // The trainer grades by the result the text states.
            const bool answerRight = task % 3 != 0;
            w.answer(answerRight ? right(w) : wrong(w));
            rightSoFar += answerRight;
            ASSERT_EQ(w.shown().Richtige, rightSoFar);
        }
    }
    EXPECT_EQ(seen, allowed);
    if (c.durch && c.positiv) {
        EXPECT_TRUE(sawZeroDividend) << "0 : s = never posed";
    }
    if (c.durch && !c.positiv) {
        EXPECT_TRUE(sawNegativeDividend);
    }
    if (c.minus && !c.plus && !c.mal && !c.durch && c.positiv) {
        EXPECT_TRUE(sawZeroMinusZero) << "0 - 0 = never posed";
    }
}

std::vector<Choice> allChoices()
{
    std::vector<Choice> all;
    for (int bits = 0; bits < 32; ++bits)
        all.push_back({(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, (bits & 16) != 0});
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryChoice, TasksForChoice, testing::ValuesIn(allChoices()),
                         [](const auto& info) { return choiceName(info.param); });

// The boxes show a choice as they give it: each box its own operation, in
// the same order both ways.
TEST(Boxes, ShowEveryChoiceAsTheyGiveIt)
{
    for (const Choice& c : allChoices()) {
        std::array<bool, 4> boxes{};
        auswahlZeigen(boxes, c.rechenarten(), [](bool& box, bool ticked) { box = ticked; });
        EXPECT_EQ(boxes, (std::array{c.plus, c.minus, c.mal, c.durch})) << choiceName(c);
        EXPECT_EQ(auswahlAus(boxes, [](bool ticked) { return ticked; }), c.rechenarten()) << choiceName(c);
    }
}

// Scripted draws reach the redraw loops on purpose.
struct Scripted {
    const char* name;
    Choice choice;
    std::vector<int> draws;
    const char* text;
    int result;
};
void PrintTo(const Scripted& p, std::ostream* os) { *os << p.name; }

class ScriptedTask : public testing::TestWithParam<Scripted> {};

TEST_P(ScriptedTask, RedrawsUntilTheRulesHold)
{
    const auto& p = GetParam();
    ScriptedRandom random;
    random.values.assign(p.draws.begin(), p.draws.end());
    FakeWindow w(random);
    w.boxes = p.choice.rechenarten();
    w.positiv = p.choice.positiv;
    w.start();
    EXPECT_EQ(w.shown().AufgabeText, p.text);
    EXPECT_EQ(w.solution(), p.result);
    const std::string spoken = spokenTask(p.text).value_or("(not in spoken-tasks.tsv)");
    EXPECT_EQ(w.shown().aufgabeGesprochen, spoken);
    const std::string plusAgain = p.choice.rechenarten().leer() ? ", Plus-Aufgaben wieder gew\u00E4hlt" : "";
    EXPECT_EQ(w.last.ansage, "Neue Serie" + plusAgain + ". Aufgabe " + spoken);
    EXPECT_TRUE(random.values.empty()) << "draws left over";
}

// Draws: Zahl1 (Random(21), value - 10, redrawn while negative if positive
// only), Zahl2 likewise, the operation (Random(4)), then the guards' redraws.
INSTANTIATE_TEST_SUITE_P(
    Guards, ScriptedTask,
    testing::Values(
        Scripted{"NegativeOperandsInParentheses", {0, 0, 1, 0, 0}, {7, 14, 2}, "(-3) \u00B7 4 =", -12},
        Scripted{"PlusANegative", {1, 0, 0, 0, 0}, {17, 1, 0}, "7 + (-9) =", -2},
        Scripted{"NegativeBothSides", {0, 1, 0, 0, 0}, {4, 4, 1}, "(-6) - (-6) =", 0},
        Scripted{"DivisionBackwards", {0, 0, 0, 1, 0}, {7, 6, 3}, "12 : (-4) =", -3},
        Scripted{"NegativeDividend", {0, 0, 0, 1, 0}, {7, 14, 3}, "(-12) : 4 =", -3},
        Scripted{"DivisorZeroRedrawn", {0, 0, 0, 1, 0}, {15, 10, 3, 10, 12}, "10 : 2 =", 5},
        Scripted{"PositiveRedrawsNegatives", {1, 0, 0, 0, 1}, {3, 15, 0, 12, 0}, "5 + 2 =", 7},
        Scripted{"PositiveDivisorNeverZero", {0, 0, 0, 1, 1}, {10, 10, 3, 2, 10, 11}, "0 : 1 =", 0},
        Scripted{"PositiveDifferenceRedrawn", {0, 1, 0, 0, 1}, {13, 20, 1, 20, 0, 12}, "3 - 2 =", 1},
        Scripted{"DisabledOperationsRedrawn", {0, 0, 1, 0, 0}, {11, 12, 0, 1, 3, 2}, "1 \u00B7 2 =", 2},
        Scripted{"NoOperationChosenGivesPlus", {0, 0, 0, 0, 0}, {11, 12, 3, 2, 1, 0}, "1 + 2 =", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The tests' reader of task texts reads every task of the table to its result.
TEST(TaskText, ReadsEveryTaskOfTheTable)
{
    const auto rows = spokenTasks();
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        const auto parsed = parseTask(row.shown);
        ASSERT_TRUE(parsed) << row.shown;
        EXPECT_EQ(parsed->result(), row.result) << row.shown;
    }
}

// Every task of the table of spoken tasks comes up in a long series, and is
// read aloud as the table says.
TEST(Aufgabe, IsReadAloudAsTheTableSays)
{
    std::map<std::string, std::string> unmet;
    for (const auto& row : spokenTasks())
        unmet.emplace(row.shown, row.spoken);
    ASSERT_FALSE(unmet.empty());
    auto random = seededRandom(5);
    FakeWindow w(random);
    w.start();
    for (int task = 0; task < 500000 && !unmet.empty(); ++task) {
        const auto row = unmet.find(w.shown().AufgabeText);
        if (row != unmet.end()) {
            EXPECT_EQ(w.shown().aufgabeGesprochen, row->second) << row->first;
            unmet.erase(row);
        }
        w.answer(right(w));
    }
    for (const auto& [shown, spoken] : unmet)
        ADD_FAILURE() << "never posed: " << shown;
}

// ---------------------------------------------------------------------------
// Starting and restarting a series

TEST(Starten, ShowsPromptAndPosesFirstTask)
{
    ScriptedRandom random;
    random.values = {10, 12, 0};
    FakeWindow w(random);
    w.start();
    EXPECT_TRUE(w.shown().serieLaeuft());
    EXPECT_EQ(w.shown().auswertung, Prompt);
    EXPECT_EQ(w.shown().AufgabeText, "0 + 2 =");
    EXPECT_EQ(w.shown().Richtige, 0);
    EXPECT_EQ(w.shown().bewertet(), 0);
    EXPECT_TRUE(w.messages.empty());
    EXPECT_EQ(w.last.ansage, "Neue Serie. Aufgabe 0 plus 2");
}

// Each series starts from a fresh seed: with the same seed twice in a row the
// two series are the same, with a new one they differ. Without the reseed the
// second series would go on where the first stopped.
TEST(Starten, ReseedsEverySeries)
{
    std::vector<std::uint64_t> seeds{100, 100, 100, 101};
    std::size_t next = 0;
    MersenneZufall random([&] { return seeds.at(next++); }); // the first seed is taken at construction
    FakeWindow w(random);
    const auto series = [&] {
        w.start();
        std::string tasks;
        for (int i = 0; i < 10; ++i) {
            tasks += w.shown().AufgabeText + "|";
            w.answer(right(w));
        }
        return tasks;
    };
    const std::string first = series();
    EXPECT_EQ(series(), first) << "same seed, same series";
    EXPECT_NE(series(), first) << "new seed, new series";
    EXPECT_EQ(next, seeds.size()) << "one seed for each series";
}

// A series started again in its middle, with the same boxes or others (the
// windows start one on every change of a box, as their tests check), begins
// at zero.
TEST(Starten, RestartZeroesTheScore)
{
    auto random = seededRandom(5);
    FakeWindow w(random);
    w.start();
    const std::pair<Rechenarten, bool> choices[] = {
        {alleVier, false}, {{Rechenart::Mal}, false}, {{Rechenart::Plus, Rechenart::Mal}, true}};
    for (const auto& [boxes, positiv] : choices) {
        w.answer(right(w));
        w.answer(wrong(w));
        w.answer(right(w));
        ASSERT_EQ(w.shown().bewertet(), 3);

        w.boxes = boxes;
        w.positiv = positiv;
        w.start();
        EXPECT_EQ(w.shown().auswertung, Prompt);
        EXPECT_EQ(w.shown().Richtige, 0);
        EXPECT_EQ(w.shown().bewertet(), 0);
        EXPECT_EQ(w.shown().BalkenUmfang, 3) << "the bar keeps its scale, empty";
    }
    w.answer(right(w));
    EXPECT_EQ(w.shown().auswertung, "1 von 1 Aufgabe richtig entspricht 100,0% und damit Zensur: 1");
    EXPECT_EQ(w.shown().BalkenUmfang, 1);
}

// Clearing the last operation box leaves "+" checked and a fresh series of
// additions, whichever box was cleared last.
TEST(Starten, ClearingTheLastOperationForcesPlus)
{
    for (const Rechenart last : alleRechenarten) {
        SCOPED_TRACE(static_cast<int>(last));
        auto random = seededRandom(77);
        FakeWindow w(random);
        w.boxes = {last};
        w.start();
        w.answer(wrong(w));
        w.answer(right(w));

        w.toggle(last);
        w.start();

        EXPECT_EQ(w.boxes, Rechenarten{Rechenart::Plus}) << "the window shows \"+\" checked";
        EXPECT_EQ(w.shown().auswertung, Prompt);
        EXPECT_EQ(w.shown().Richtige, 0);
        EXPECT_EQ(w.shown().bewertet(), 0);
        for (int i = 0; i < 20; ++i) {
            const auto task = parseTask(w.shown().AufgabeText);
            ASSERT_TRUE(task);
            EXPECT_EQ(task->sign, "+") << w.shown().AufgabeText;
            w.answer(right(w));
            if (i == 0) {
                EXPECT_EQ(w.shown().auswertung, "1 von 1 Aufgabe richtig entspricht 100,0% und damit Zensur: 1");
            }
        }
        EXPECT_EQ(w.messages.size(), 1u) << "only the one wrong answer before";
    }
}

// ---------------------------------------------------------------------------
// Answers

class Answers : public testing::Test {
protected:
    MersenneZufall random = seededRandom(42);
    FakeWindow w{random};
    void SetUp() override { w.start(); }
};

TEST_F(Answers, RightAnswerCountsWithoutMessage)
{
    const std::string task = w.shown().AufgabeText;
    w.answer(right(w));
    EXPECT_TRUE(w.messages.empty());
    EXPECT_EQ(w.shown().auswertung, "1 von 1 Aufgabe richtig entspricht 100,0% und damit Zensur: 1");
    EXPECT_EQ(w.shown().bewertet(), 1);
    EXPECT_EQ(w.shown().Richtige, 1);
    EXPECT_EQ(w.answerField, "");
    EXPECT_EQ(w.last.schritte(), (std::vector{Schritt::Ansicht, Schritt::Ansage}));
    EXPECT_TRUE(parseTask(w.shown().AufgabeText)) << "the next task follows";
    EXPECT_EQ(w.last.ansage, "Richtig. 1 von 1 gel\u00F6st, Zensur 1, Aufgabe " + w.shown().aufgabeGesprochen);
}

TEST_F(Answers, WrongAnswerShowsTheRightResult)
{
    const std::string result = right(w);
    const std::string typed = wrong(w);
    w.answer(typed);
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.messages[0].text, "Richtig war: " + result);
    // The wrong answer stays in the field while the message is up; the next
    // task comes after it, and the announcement last.
    EXPECT_EQ(w.last.schritte(), (std::vector{Schritt::Meldung, Schritt::Ansicht, Schritt::Ansage}));
    EXPECT_EQ(w.messages[0].answerWhileShown, typed);
    EXPECT_EQ(w.shown().auswertung, "0 von 1 Aufgabe richtig entspricht 0,0% und damit Zensur: 6");
    EXPECT_EQ(w.shown().bewertet(), 1);
    EXPECT_EQ(w.shown().Richtige, 0);
    EXPECT_EQ(w.answerField, "");
    EXPECT_EQ(w.last.urteil, "Falsch") << "heard with the message, before the result";
    EXPECT_EQ(w.last.ansage, "0 von 1 gel\u00F6st, Zensur 6, Aufgabe " + w.shown().aufgabeGesprochen);
}

TEST_F(Answers, ScoreFollowsEveryAnswer)
{
    w.separator = ".";
    w.answer(right(w));
    w.answer(wrong(w));
    w.answer(" " + right(w));
    EXPECT_EQ(w.shown().auswertung, "2 von 3 Aufgaben richtig entspricht 66.7% und damit Zensur: 3");
    EXPECT_EQ(w.shown().bewertet(), 3);
    EXPECT_EQ(w.shown().Richtige, 2);
}

// Text that is no number: refused with a message, after the field was
// emptied, and the series stays as it was. The task still stands, and the
// right answer then counts it once. Which texts are numbers is the parser's
// business (UmwandlungenTest); these rows stand for the kinds a pupil types.
struct Refused {
    const char* name;
    const char* text;
};
void PrintTo(const Refused& p, std::ostream* os) { *os << p.name; }

class RefusedAnswer : public testing::TestWithParam<Refused> {};

TEST_P(RefusedAnswer, ChangesNothing)
{
    auto random = seededRandom(42);
    FakeWindow w(random);
    w.start();
    w.answer(right(w));
    const Ansicht before = w.shown();

    w.answer(GetParam().text);
    ASSERT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.last.ansage, "Aufgabe " + before.aufgabeGesprochen) << "the task is said again";
    EXPECT_EQ(w.last.urteil, "") << "the message says it";
    EXPECT_EQ(w.messages[0].text, "Keine g\u00FCltige Eingabe");
    EXPECT_EQ(w.last.schritte(), (std::vector{Schritt::Ansicht, Schritt::Meldung, Schritt::Ansage}));
    EXPECT_EQ(w.messages[0].answerWhileShown, "") << "emptied before the message";
    EXPECT_EQ(w.shown().AufgabeText, before.AufgabeText);
    EXPECT_EQ(w.shown().auswertung, before.auswertung);
    EXPECT_EQ(w.shown().bewertet(), before.bewertet());
    EXPECT_EQ(w.shown().Richtige, before.Richtige);

    w.answer(right(w));
    EXPECT_EQ(w.shown().auswertung, "2 von 2 Aufgaben richtig entspricht 100,0% und damit Zensur: 1");
}

INSTANTIATE_TEST_SUITE_P(NoNumber, RefusedAnswer,
                         testing::Values(Refused{"EmptyField", ""}, Refused{"DecimalComma", "1,5"},
                                         Refused{"Word", "sieben"}, Refused{"BeyondEveryTask", "99999999999"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnswerBeforeFirstSeries, IsIgnored)
{
    auto random = seededRandom(1);
    FakeWindow w(random);
    w.answer("0");
    w.answer("abc");
    EXPECT_TRUE(w.messages.empty());
    EXPECT_FALSE(w.shown().serieLaeuft()) << "nothing was shown";
    // Nor was anything counted: the first series starts from nothing.
    w.start();
    w.answer(right(w));
    EXPECT_EQ(w.shown().auswertung, "1 von 1 Aufgabe richtig entspricht 100,0% und damit Zensur: 1");
}

// ---------------------------------------------------------------------------
// What a screen reader hears

// The words of a text, lower case: letters, umlauts and hyphens; figures and
// punctuation part them.
std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> found;
    std::string word;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalpha(byte) || byte >= 0x80 || c == '-') {
            word += static_cast<char>(std::tolower(byte));
        } else if (!word.empty()) {
            found.push_back(std::exchange(word, {}));
        }
    }
    if (!word.empty())
        found.push_back(word);
    return found;
}

// A figure, a full stop and a capital: "Zensur 1. Aufgabe" is read as
// "Zensur, erste Aufgabe".
bool hasOrdinalTrap(const std::string& text)
{
    for (std::size_t i = 1; i + 2 < text.size(); ++i) {
        if (text[i] != '.' || text[i + 1] != ' ' || !std::isdigit(static_cast<unsigned char>(text[i - 1])))
            continue;
        const auto next = static_cast<unsigned char>(text[i + 2]);
        if (std::isupper(next) || next == 0xC3) // A-Z, or an umlaut's lead byte
            return true;
    }
    return false;
}

// A result read aloud: "minus 6".
std::string spokenNumber(const std::string& number)
{
    return number.starts_with('-') ? "minus " + number.substr(1) : number;
}

// The rules of every announcement, checked over a long series of everything a
// pupil does: right, wrong and refused answers, new series, box changes down
// to no box at all.
TEST(Ansage, IsWrittenForListening)
{
    enum class Step { Start, Right, Wrong, Refused };
    auto random = seededRandom(7);
    FakeWindow w(random);
    std::mt19937 pupil(11);
    std::size_t wordCount = 0;
    int steps = 0;
    for (int i = 0; i < 5000; ++i) {
        Step step = Step::Start;
        bool boxesEmpty = false;
        std::string result;
        const auto roll = pupil() % 100;
        if (i == 0 || roll < 3) {
            w.start();
        } else if (roll < 8) {
            w.toggle(alleRechenarten[pupil() % 4]);
            boxesEmpty = w.boxes.leer();
            w.start();
        } else if (roll < 70) {
            step = Step::Right;
            w.answer(right(w));
        } else if (roll < 92) {
            step = Step::Wrong;
            result = right(w);
            w.answer(wrong(w));
        } else {
            step = Step::Refused;
            w.answer(roll % 2 ? "" : "sieben");
        }

        const Rueckmeldung& r = w.last;
        const std::string& heard = r.ansage;
        SCOPED_TRACE(heard);
        const std::string task = "Aufgabe " + r.ansicht.aufgabeGesprochen;
        ASSERT_GE(heard.size(), task.size());
        ASSERT_EQ(heard.substr(heard.size() - task.size()), task) << "the task comes last";
        const std::string before = heard.substr(0, heard.size() - task.size());

        switch (step) {
        case Step::Start:
            EXPECT_EQ(before.rfind("Neue Serie", 0), 0u);
            EXPECT_EQ(before.find("Plus-Aufgaben wieder gew\u00E4hlt") != std::string::npos, boxesEmpty);
            break;
        case Step::Right:
            EXPECT_EQ(before.rfind("Richtig. ", 0), 0u) << "the verdict first";
            break;
        case Step::Wrong:
            EXPECT_EQ(r.urteil, "Falsch") << "heard as the message comes up";
            EXPECT_EQ(r.meldung, "Richtig war: " + result);
            EXPECT_EQ(r.meldungGesprochen, "Richtig war " + spokenNumber(result));
            for (const auto& word : words(before))
                for (const char* again : {"richtig", "falsch", "war"})
                    EXPECT_NE(word, again) << "said with the message already";
            break;
        case Step::Refused:
            EXPECT_EQ(r.meldung, "Keine g\u00FCltige Eingabe");
            EXPECT_EQ(r.meldungGesprochen, r.meldung);
            EXPECT_EQ(before, "") << "nothing changed but the task to be said again";
            break;
        }
        if (step == Step::Right || step == Step::Wrong) {
            // The score as the window counts it, and the grade its ratio earns.
            const auto graded = r.ansicht.bewertet();
            const std::string score = std::to_string(r.ansicht.Richtige) + " von " + std::to_string(graded)
                                    + " gel\u00F6st, Zensur "
                                    + std::to_string(exactGrade(r.ansicht.Richtige, graded)) + ", ";
            EXPECT_EQ(before.substr(before.size() - std::min(before.size(), score.size())), score);
        }
        EXPECT_FALSE(hasOrdinalTrap(heard));
        // Whatever a screen reader is handed, its signs in words.
        for (const std::string* text : {&heard, &r.urteil, &r.meldungGesprochen, &r.ansicht.auswertungGesprochen,
                                        &r.ansicht.aufgabeGesprochen})
            EXPECT_TRUE(forTheEar(*text)) << *text;
        for (const char* noise : {"Prozent", "Komma", ",0", "%"})
            EXPECT_EQ(heard.find(noise), std::string::npos) << noise;
        // No word twice, and none of the task's words before it.
        const auto said = words(before);
        std::set<std::string> once;
        for (const auto& word : said)
            EXPECT_TRUE(once.insert(word).second) << word << " said twice";
        for (const auto& word : words(r.ansicht.aufgabeGesprochen))
            EXPECT_FALSE(once.contains(word)) << word << " said before the task and in it";
        if (HasFailure())
            return;

        std::istringstream split(heard);
        wordCount += static_cast<std::size_t>(std::distance(std::istream_iterator<std::string>(split),
                                                            std::istream_iterator<std::string>()));
        ++steps;
    }
    const double perStep = double(wordCount) / steps;
    RecordProperty("wordsPerStep", std::to_string(perStep));
    EXPECT_LE(perStep, 12.0) << "kept short";
}

} // namespace
