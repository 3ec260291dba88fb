// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Test doubles for the trainer: a window that records what the trainer
// reports and keeps an answer field and the boxes as the main window does,
// showing a message before or after the view as the main window does, and
// random sources that are repeatable.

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
    // The pupil changes a box: every change starts a new series.
    void toggle(Rechenart art)
    {
        Rechenarten changed;
        for (const Rechenart a : alleRechenarten) {
            if (boxes.enthaelt(a) != (a == art))
                changed.hinzu(a);
        }
        boxes = changed;
        start();
    }
    // The pupil types an answer and presses Enter.
    void answer(const std::string& text)
    {
        answerField = text;
        trainer.ergebnisPruefen(answerField, separator);
    }

    void zeigen(const Rueckmeldung& r) override
    {
        last = r;
        if (r.meldungZuerst)
            record(r.meldung);
        boxes = r.ansicht.Auswahl;
        answerField.clear();
        if (!r.meldungZuerst)
            record(r.meldung);
    }

    // What the window shows: the view of the last report.
    const Ansicht& shown() const { return last.ansicht; }
    // The result of the task shown, read from its text as the pupil reads it.
    int solution() const;

private:
    void record(const std::string& text)
    {
        if (!text.empty())
            messages.push_back({text, answerField});
    }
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
