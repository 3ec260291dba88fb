#include "FakeWindow.h"
#include "TaskText.h"
#include "Trainer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace mirelo;
using namespace mirelo::test;

namespace {

const std::string Prompt = "Gib das Ergebnis ein und best\u00E4tige mit [ENTER]";

// A trainer wired to a fake window, as the main window wires the real one.
struct Series {
    explicit Series(RandomSource& random)
        : trainer(window, random)
    {
        window.trainer = &trainer;
    }
    const TrainingState& state() const { return trainer.state(); }
    std::string right() const { return std::to_string(state().Loesung); }
    std::string wrong() const { return std::to_string(state().Loesung + 1); }

    FakeWindow window;
    Trainer trainer;
};

// ---------------------------------------------------------------------------
// Tasks

struct Choice {
    bool plus, minus, mal, durch, positiv;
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
// its text states it, and only enabled operations appear.
TEST_P(TasksForChoice, ObeyTheRules)
{
    const Choice c = GetParam();
    const bool noneChosen = !(c.plus || c.minus || c.mal || c.durch);
    std::set<std::string> allowed;
    if (c.plus || noneChosen) allowed.insert("+");
    if (c.minus) allowed.insert("-");
    if (c.mal) allowed.insert("\u00B7");
    if (c.durch) allowed.insert(":");

    std::set<std::string> seen;
    bool sawZeroDividend = false, sawZeroMinusZero = false, sawNegativeDividend = false;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        auto random = seededRandom(seed * 7919);
        Series s(random);
        s.window.onlyBoxes(c.plus, c.minus, c.mal, c.durch, c.positiv);
        s.trainer.Starten();
        for (int task = 0; task < 100; ++task) {
            const auto& st = s.state();
            const auto parsed = parseTask(s.window.aufgabe);
            ASSERT_TRUE(parsed) << "malformed task text: " << s.window.aufgabe;
            const ParsedTask& t = *parsed;
            ASSERT_EQ(s.window.aufgabe, st.AufgabeText);
            ASSERT_TRUE(allowed.count(t.sign)) << st.AufgabeText;
            seen.insert(t.sign);
            const int low = c.positiv ? 0 : -10;
            if (t.sign == ":") {
                EXPECT_NE(t.right, 0);
                EXPECT_GE(t.right, low);
                EXPECT_LE(t.right, 10);
                EXPECT_EQ(t.left, st.Loesung * t.right) << st.AufgabeText;
                EXPECT_GE(st.Loesung, low);
                EXPECT_LE(st.Loesung, 10);
                sawZeroDividend |= t.left == 0;
                sawNegativeDividend |= t.left < 0;
            } else {
                EXPECT_GE(t.left, low);
                EXPECT_LE(t.left, 10);
                EXPECT_GE(t.right, low);
                EXPECT_LE(t.right, 10);
                EXPECT_EQ(st.Loesung, t.result()) << st.AufgabeText;
                if (t.sign == "-" && c.positiv) {
                    EXPECT_GE(st.Loesung, 0) << st.AufgabeText;
                }
                sawZeroMinusZero |= st.AufgabeText == "0 - 0 =";
            }
            s.window.answer(task % 3 ? s.right() : s.wrong());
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

// Scripted draws reach the redraw loops on purpose.
struct Scripted {
    const char* name;
    Choice choice;
    std::vector<int> draws;
    const char* text;
    int loesung;
};
void PrintTo(const Scripted& p, std::ostream* os) { *os << p.name; }

class ScriptedTask : public testing::TestWithParam<Scripted> {};

TEST_P(ScriptedTask, RedrawsUntilTheRulesHold)
{
    const auto& p = GetParam();
    ScriptedRandom random;
    random.values.assign(p.draws.begin(), p.draws.end());
    Series s(random);
    s.window.onlyBoxes(p.choice.plus, p.choice.minus, p.choice.mal, p.choice.durch, p.choice.positiv);
    s.trainer.Starten();
    EXPECT_EQ(s.window.aufgabe, p.text);
    EXPECT_EQ(s.state().Loesung, p.loesung);
    EXPECT_TRUE(random.values.empty()) << "draws left over";
}

// Draws: Zahl1 (Random(21), value - 10, redrawn while negative if positive
// only), Zahl2 likewise, the operation (Random(4)), then the guards' redraws.
INSTANTIATE_TEST_SUITE_P(
    Guards, ScriptedTask,
    testing::Values(
        Scripted{"NegativeOperandsInParentheses", {0, 0, 1, 0, 0}, {7, 14, 2}, "(-3) \u00B7 4 =", -12},
        Scripted{"NegativeBothSides", {0, 1, 0, 0, 0}, {4, 4, 1}, "(-6) - (-6) =", 0},
        Scripted{"DivisionBackwards", {0, 0, 0, 1, 0}, {7, 6, 3}, "12 : (-4) =", -3},
        Scripted{"NegativeDividend", {0, 0, 0, 1, 0}, {7, 14, 3}, "(-12) : 4 =", -3},
        Scripted{"DivisorZeroRedrawn", {0, 0, 0, 1, 0}, {15, 10, 3, 10, 12}, "10 : 2 =", 5},
        Scripted{"PositiveRedrawsNegatives", {1, 0, 0, 0, 1}, {3, 15, 0, 12, 0}, "5 + 2 =", 7},
        Scripted{"PositiveDivisorNeverZero", {0, 0, 0, 1, 1}, {10, 10, 3, 2, 10, 11}, "0 : 1 =", 0},
        Scripted{"PositiveDifferenceRedrawn", {0, 1, 0, 0, 1}, {13, 20, 1, 20, 0, 12}, "3 - 2 =", 1},
        Scripted{"DisabledOperationsRedrawn", {0, 0, 1, 0, 0}, {11, 12, 0, 1, 3, 2}, "1 \u00B7 2 =", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Starting and restarting a series

TEST(Starten, ShowsPromptAndPosesFirstTask)
{
    ScriptedRandom random;
    random.values = {10, 12, 0};
    Series s(random);
    s.trainer.Starten();
    EXPECT_EQ(random.randomizeCalls, 1);
    EXPECT_FALSE(s.window.anleitungVisible);
    EXPECT_TRUE(s.window.ergebnisFocused);
    EXPECT_EQ(s.window.auswertung, Prompt);
    EXPECT_EQ(s.window.progressValue, 0);
    EXPECT_EQ(s.window.aufgabe, "0 + 2 =");
    EXPECT_EQ(s.state().Anzahl, 1);
    EXPECT_EQ(s.state().Richtige, 0);
}

TEST(Starten, RestartZeroesTheScore)
{
    auto random = seededRandom(5);
    Series s(random);
    s.trainer.Starten();
    s.window.answer(s.right());
    s.window.answer(s.wrong());
    s.window.answer(s.right());
    ASSERT_EQ(s.window.progressMaximum, 3);

    s.trainer.Starten();
    EXPECT_EQ(s.window.auswertung, Prompt);
    EXPECT_EQ(s.window.progressValue, 0);
    EXPECT_EQ(s.window.progressMaximum, 3) << "the maximum waits for the next answer";
    s.window.answer(s.right());
    EXPECT_EQ(s.window.auswertung, "1 von 1 Aufgabe richtig entspricht 100,0% und damit Zensur: 1");
}

TEST(Starten, ChangingABoxMidSeriesRestarts)
{
    auto random = seededRandom(9);
    Series s(random);
    s.trainer.Starten();
    for (const Box box : {Box::Positiv, Box::Mal, Box::Plus}) {
        s.window.answer(s.right());
        s.window.answer(s.right());
        ASSERT_EQ(s.state().Anzahl, 3);
        s.window.setBox(box, !s.window.checked[box]);
        EXPECT_EQ(s.state().Anzahl, 1);
        EXPECT_EQ(s.state().Richtige, 0);
        EXPECT_EQ(s.window.auswertung, Prompt);
        EXPECT_EQ(s.window.progressValue, 0);
    }
}

// Clearing the last operation box checks "+" again; checking it starts a
// series inside the running one, and the outer one must not count twice.
TEST(Starten, ClearingTheLastOperationForcesPlus)
{
    for (const Box last : {Box::Plus, Box::Minus, Box::Mal, Box::Durch}) {
        SCOPED_TRACE(static_cast<int>(last));
        ScriptedRandom random;
        Series s(random);
        s.window.onlyBoxes(last == Box::Plus, last == Box::Minus, last == Box::Mal, last == Box::Durch, false);
        const int only = last == Box::Plus ? 0 : last == Box::Minus ? 1 : last == Box::Mal ? 2 : 3;
        random.values = {15, 15, only}; // "5 ? 5 ="
        s.trainer.Starten();
        random.values = {12, 12, only}; // "2 ? 2 ="
        s.window.answer(s.wrong());
        ASSERT_EQ(s.state().Anzahl, 2);
        s.window.aufgabeWrites.clear();
        const int reseedsBefore = random.randomizeCalls;

        // Outer series draws 3 and 4, finds no box; the nested one draws 1 and 2 and the "+".
        random.values = {13, 14, 11, 12, 0};
        s.window.setBox(last, false);

        EXPECT_TRUE(s.window.checked[Box::Plus]);
        EXPECT_EQ(random.randomizeCalls - reseedsBefore, 2);
        EXPECT_EQ(s.state().Anzahl, 1);
        EXPECT_EQ(s.state().Richtige, 0);
        EXPECT_EQ(s.state().Rechenart, Rechenarten::Plus);
        EXPECT_EQ(s.state().Auswahl, Rechenarten::Plus);
        EXPECT_EQ(s.window.auswertung, Prompt);
        EXPECT_EQ(s.window.progressValue, 0);
        EXPECT_EQ(s.window.aufgabe, "1 + 2 =");
        EXPECT_EQ(s.state().Loesung, 3);
        EXPECT_EQ(s.window.aufgabeWrites, (std::vector<std::string>{"1 + 2 =", "1 + 2 ="}));
        EXPECT_TRUE(random.values.empty());

        random.values = {10, 10, 0};
        s.window.answer("3");
        EXPECT_EQ(s.window.auswertung, "1 von 1 Aufgabe richtig entspricht 100,0% und damit Zensur: 1");
    }
}

// ---------------------------------------------------------------------------
// Answers

class Answers : public testing::Test {
protected:
    MersenneRandom random = seededRandom(42);
    Series s{random};
    void SetUp() override { s.trainer.Starten(); }
};

TEST_F(Answers, RightAnswerCountsWithoutMessage)
{
    s.window.answer(s.right());
    EXPECT_TRUE(s.window.messages.empty());
    EXPECT_EQ(s.window.auswertung, "1 von 1 Aufgabe richtig entspricht 100,0% und damit Zensur: 1");
    EXPECT_EQ(s.window.progressMaximum, 1);
    EXPECT_EQ(s.window.progressValue, 1);
    EXPECT_EQ(s.state().Anzahl, 2);
    EXPECT_EQ(s.window.ergebnis, "");
    EXPECT_TRUE(s.window.ergebnisFocused);
}

TEST_F(Answers, WrongAnswerShowsTheRightResult)
{
    const std::string loesung = s.right();
    const std::string typed = s.wrong();
    s.window.answer(typed);
    ASSERT_EQ(s.window.messages.size(), 1u);
    EXPECT_EQ(s.window.messages[0].text, "Richtig war: " + loesung);
    EXPECT_EQ(s.window.messages[0].ergebnisWhileShown, typed);
    EXPECT_EQ(s.window.auswertung, "0 von 1 Aufgabe richtig entspricht 0,0% und damit Zensur: 6");
    EXPECT_EQ(s.window.progressMaximum, 1);
    EXPECT_EQ(s.window.progressValue, 0);
    EXPECT_EQ(s.window.ergebnis, "");
}

TEST_F(Answers, ScoreAndProgressFollowEveryAnswer)
{
    s.window.separator = ".";
    s.window.answer(s.right());
    s.window.answer(s.wrong());
    s.window.answer(" " + s.right());
    EXPECT_EQ(s.window.auswertung, "2 von 3 Aufgaben richtig entspricht 66.7% und damit Zensur: 3");
    EXPECT_EQ(s.window.progressMaximum, 3);
    EXPECT_EQ(s.window.progressValue, 2);
    EXPECT_EQ(s.state().Anzahl, 4);
    EXPECT_EQ(s.state().Richtige, 2);
}

TEST_F(Answers, InvalidAnswerChangesNothing)
{
    s.window.answer(s.right());
    const TrainingState before = s.state();
    const std::string auswertung = s.window.auswertung;
    const std::string aufgabe = s.window.aufgabe;

    for (const std::string& typed : {std::string(""), std::string("7 "), std::string("1,5"), std::string("sieben")}) {
        s.window.messages.clear();
        s.window.answer(typed);
        ASSERT_EQ(s.window.messages.size(), 1u);
        EXPECT_EQ(s.window.messages[0].text, "Keine g\u00FCltige Eingabe");
        EXPECT_EQ(s.window.messages[0].ergebnisWhileShown, "") << "emptied before the message";
        EXPECT_EQ(s.state().Anzahl, before.Anzahl);
        EXPECT_EQ(s.state().Richtige, before.Richtige);
        EXPECT_EQ(s.window.auswertung, auswertung);
        EXPECT_EQ(s.window.aufgabe, aufgabe);
        EXPECT_EQ(s.window.progressMaximum, 1);
        EXPECT_EQ(s.window.progressValue, 1);
    }
    // The task still stands; the right answer counts it once.
    s.window.answer(s.right());
    EXPECT_EQ(s.window.auswertung, "2 von 2 Aufgaben richtig entspricht 100,0% und damit Zensur: 1");
}

TEST_F(Answers, OnlyEnterGrades)
{
    const TrainingState before = s.state();
    s.window.ergebnis = s.right();
    for (const std::uint16_t key : {std::uint16_t{0}, std::uint16_t{9}, std::uint16_t{27}, std::uint16_t{'5'}})
        s.trainer.ErgebnisKeyDown(key);
    EXPECT_EQ(s.state().Anzahl, before.Anzahl);
    EXPECT_EQ(s.window.auswertung, Prompt);
    EXPECT_EQ(s.window.ergebnis, s.right());
}

TEST(AnswerBeforeFirstSeries, IsIgnored)
{
    auto random = seededRandom(1);
    Series s(random);
    s.window.auswertung = "";
    s.window.answer("0");
    s.window.answer("abc");
    EXPECT_TRUE(s.window.messages.empty());
    EXPECT_EQ(s.window.auswertung, "");
    EXPECT_EQ(s.state().Anzahl, 0);
    EXPECT_TRUE(s.window.anleitungVisible);
}

} // namespace
