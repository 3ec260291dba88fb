// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The training series: it poses tasks, grades the answers and keeps the
// score. The window hands it what the pupil did (the choice of operations
// when a series starts, the typed answer when Enter is pressed) and gets back,
// through TrainerFenster, what the pupil should see. Conversions and the
// grade table live in Umwandlungen.h and Benotung.h, random numbers come from
// a Zufallsquelle.

#include "Rechenart.h"
#include "TrainerFenster.h"
#include "Zufall.h"

#include <cstdint>
#include <string_view>

namespace mirelo {

// What the evaluation says as a series starts, before its first answer; and
// as it is read aloud (a screen reader would name the brackets).
inline constexpr char aufforderung[] = "Gib das Ergebnis ein und best\u00E4tige mit [ENTER]";
inline constexpr char aufforderungGesprochen[] = "Gib das Ergebnis ein und best\u00E4tige mit Enter";

class Trainer {
public:
    Trainer(TrainerFenster& fenster, Zufallsquelle& zufall);

    // Starts a new series with the operations and sign the pupil chose:
    // fresh seed, zero score, prompt, first task. With no operation chosen
    // the series has "+".
    void Starten(Rechenarten auswahl, bool nurPositiv);
    // The pupil confirmed `eingabe`: a right answer counts, a wrong one brings
    // the right result, and either way the next task follows. Text that is no
    // number is refused with a message and changes nothing. `dezimaltrenner`
    // is the separator of the pupil's locale, for the percentage.
    void ergebnisPruefen(std::string_view eingabe, std::string_view dezimaltrenner);

private:
    void NeueAufgabe();
    Rechenart RechenartWaehlen();
    void PlusErzwingen();
    std::int32_t zieheZahl();

    TrainerFenster& m_fenster;
    Zufallsquelle& m_zufall;
    Ansicht m_ansicht;
    bool m_nurPositiv = false; // no negative operands or results
    std::int32_t Loesung = 0;  // the result of the task shown
};

} // namespace mirelo
