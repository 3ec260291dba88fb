// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Test doubles for the trainer: a window that records what the trainer
// reports and keeps an answer field and the boxes as the main window does,
// taking the report's steps in their order, and random sources that are
// repeatable.

#include "TaskText.h"
#include "Trainer.h"
#include "TrainerFenster.h"
#include "Zufall.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace mirelo::test {

class FakeWindow : public TrainerFenster {
public:
    explicit FakeWindow(Zufallsquelle& random)
        : trainer(*this, random)
    {
    }

    Trainer trainer;
    Rueckmeldung last;          // the trainer's last report
    std::string answerField;       // the answer field
    Rechenarten boxes = alleVier; // the operation boxes
    bool positiv = false;
    std::string separator = ",";

    struct Message {
        std::string text;
        std::string answerWhileShown;
    };
    std::vector<Message> messages;

    // The pupil clicks the instructions or "Neu".
    void start() { trainer.Starten(boxes, positiv); }
    // The pupil changes a box. A window starts a new series on every change
    // (the window tests check that); here the test says when.
    void toggle(Rechenart art) { boxes = boxes.umgeschaltet(art); }
    // The pupil types an answer and presses Enter.
    void answer(const std::string& text)
    {
        answerField = text;
        trainer.ergebnisPruefen(answerField, separator);
    }

    void zeigen(const Rueckmeldung& r) override
    {
        last = r;
        for (const Schritt step : r.schritte()) {
            if (step == Schritt::Meldung) {
                messages.push_back({r.meldung, answerField});
            } else if (step == Schritt::Ansicht) {
                boxes = r.ansicht.Auswahl;
                answerField.clear();
            }
        }
    }

    // What the window shows: the view of the last report.
    const Ansicht& shown() const { return last.ansicht; }
    // The result of the task shown, read from its text as the pupil reads it.
    int solution() const;
};

inline int FakeWindow::solution() const
{
    const auto task = parseTask(shown().AufgabeText);
    if (!task)
        throw std::logic_error("no task shown: \"" + shown().AufgabeText + "\"");
    return task->result();
}

// A Mersenne Twister whose series seeds count up from a given start.
inline MersenneZufall seededRandom(std::uint64_t seed)
{
    return MersenneZufall([seed]() mutable { return seed++; });
}

// Hands out the values a test scripted, in order.
class ScriptedRandom : public Zufallsquelle {
public:
    std::deque<int> values;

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
    void Randomize() override {}
};

} // namespace mirelo::test
