// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the trainer tells its window. After each event it hands over one
// Rueckmeldung: the series as the pupil should now see it, a message when
// there is one and whether it comes first, and what a screen reader should
// say, in an order of steps. The window decides which widget shows what,
// where the focus goes and how a message is shown; the trainer never
// asks it anything and has finished its step before it calls. The main
// window implements this with Qt widgets, the tests with a recording fake.
// Texts are UTF-8.

#include "Rechenart.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mirelo {

struct Ansicht {
    // The operations in force. "+" alone when the pupil cleared the last box.
    Rechenarten Auswahl = alleVier;
    std::string AufgabeText;       // "(-3) · 4 =", empty before the first series
    std::string aufgabeGesprochen; // the same read aloud: "minus 3 mal 4"
    std::string auswertung;        // the prompt, or "3 von 4 Aufgaben richtig entspricht 75,0% und damit Zensur: 3"
    std::string auswertungGesprochen; // the same read aloud: "… 75,0 Prozent und damit Zensur 3"
    std::int32_t Anzahl = 0;       // tasks posed in this series, the one shown included
    std::int32_t Richtige = 0;     // right answers of the series
    // The count of answers that fills the progress bar: those graded so
    // far. Before the first answer of a series there is none: the bar
    // keeps the scale it had (100 before the first series), and shows it
    // empty.
    std::int32_t BalkenUmfang = 100;

    // Once a series has started the working surface shows; before, the
    // instructions cover it.
    bool serieLaeuft() const { return Anzahl > 0; }
    // Answers graded so far: every task posed but the one shown.
    std::int32_t bewertet() const { return serieLaeuft() ? Anzahl - 1 : 0; }
};

// The parts of a report, as the window shows them one after another.
enum class Schritt { Meldung, Ansicht, Ansage };

struct Rueckmeldung {
    Ansicht ansicht;
    // A modal message with one "OK" button, or empty.
    std::string meldung;
    // The same read aloud: "Richtig war minus 6" for "Richtig war: -6".
    std::string meldungGesprochen;
    // The verdict a screen reader hears first when the message comes up,
    // in place of the window's title: "Falsch" before "Richtig war: 6".
    // Empty where the message's own text is the verdict.
    std::string urteil;
    // Whether the message comes before the view: a wrong answer stays in the
    // field while its message is up, and the next task comes after it; a
    // refused one is emptied before its message says why.
    bool meldungZuerst = false;
    // What a screen reader says once the view (and any message) is through,
    // written for listening: the verdict (unless the message gave it), what
    // changed that the pupil did not do, the score kept short, and the task
    // last. "Richtig. 3 von 4 gelöst, Zensur 2, Aufgabe 10 minus 4"
    std::string ansage;

    // The order the pupil meets the parts in: the message (where there is
    // one) before or after the view, as meldungZuerst says, and the
    // announcement last, once the message is closed.
    std::vector<Schritt> schritte() const
    {
        std::vector<Schritt> folge{Schritt::Ansicht};
        if (!meldung.empty())
            folge.insert(meldungZuerst ? folge.begin() : folge.end(), Schritt::Meldung);
        folge.push_back(Schritt::Ansage);
        return folge;
    }
};

class TrainerFenster {
public:
    virtual ~TrainerFenster() = default;

    virtual void zeigen(const Rueckmeldung& rueckmeldung) = 0;
};

} // namespace mirelo
