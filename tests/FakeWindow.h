#pragma once

// Test doubles for the trainer: a window that records what the trainer shows
// and behaves like the real one where the trainer relies on it, and random
// sources that are repeatable.

#include "Random.h"
#include "Trainer.h"
#include "TrainerWindow.h"

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace mirelo::test {

class FakeWindow : public TrainerWindow {
public:
    // As in the main window: every change of a box starts a new series.
    Trainer* trainer = nullptr;

    std::map<Box, bool> checked{{Box::Plus, true}, {Box::Minus, true}, {Box::Mal, true},
                                {Box::Durch, true}, {Box::Positiv, false}};
    bool anleitungVisible = true;
    bool ergebnisFocused = false;
    std::string ergebnis;
    std::string aufgabe;
    std::string auswertung;
    int progressMaximum = 100;
    int progressValue = 0;
    std::string separator = ",";

    struct Message {
        std::string text;
        std::string ergebnisWhileShown;
    };
    std::vector<Message> messages;
    std::vector<std::string> aufgabeWrites;

    // The pupil changes a box.
    void setBox(Box box, bool on)
    {
        if (checked[box] == on)
            return;
        checked[box] = on;
        if (trainer)
            trainer->Starten();
    }
    void onlyBoxes(bool plus, bool minus, bool mal, bool durch, bool positiv)
    {
        checked = {{Box::Plus, plus}, {Box::Minus, minus}, {Box::Mal, mal}, {Box::Durch, durch},
                   {Box::Positiv, positiv}};
    }
    // The pupil types an answer and presses Enter.
    void answer(const std::string& text)
    {
        ergebnis = text;
        trainer->ErgebnisKeyDown(VK_RETURN);
    }

    bool isChecked(Box box) const override { return checked.at(box); }
    void checkPlus() override { setBox(Box::Plus, true); }
    void hideAnleitung() override { anleitungVisible = false; }
    void focusErgebnis() override { ergebnisFocused = true; }
    std::string ergebnisText() const override { return ergebnis; }
    void setErgebnisText(const std::string& text) override { ergebnis = text; }
    void setAufgabeText(const std::string& text) override
    {
        aufgabe = text;
        aufgabeWrites.push_back(text);
    }
    void setAuswertungText(const std::string& text) override { auswertung = text; }
    void setProgressMaximum(int maximum) override { progressMaximum = maximum; }
    void setProgressValue(int value) override { progressValue = value; }
    void showMessage(const std::string& text) override { messages.push_back({text, ergebnis}); }
    std::string decimalSeparator() const override { return separator; }
};

// A Mersenne Twister whose series seeds count up from a given start.
inline MersenneRandom seededRandom(std::uint64_t seed)
{
    return MersenneRandom([seed]() mutable { return seed++; });
}

// Hands out the values a test scripted, in order, and counts reseeds.
class ScriptedRandom : public RandomSource {
public:
    std::deque<int> values;
    int randomizeCalls = 0;

    int Random(int n) override
    {
        if (values.empty())
            throw std::logic_error("scripted random values used up");
        const int v = values.front();
        values.pop_front();
        if (v < 0 || v >= n)
            throw std::logic_error("scripted value out of range");
        return v;
    }
    void Randomize() override { ++randomizeCalls; }
};

} // namespace mirelo::test
