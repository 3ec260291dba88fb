#pragma once

// The training series: it poses tasks, grades the answers and keeps the
// score. The window hands it what the pupil did (the choice of operations
// when a series starts, the typed answer when Enter is pressed) and gets back,
// through TrainerWindow, what the pupil should see. Conversions and the grade
// table live in Conversions.h and Grading.h, random numbers come from a
// RandomSource.

#include "Random.h"
#include "Rechenart.h"
#include "TrainerWindow.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace mirelo {

// What the series keeps between two events.
struct TrainingState {
    Rechenarten Auswahl = alleVier; // the operations chosen for this series
    bool nurPositiv = false;        // no negative operands or results
    std::int32_t Loesung = 0;       // the result of the task shown
    std::int32_t Anzahl = 0;        // tasks posed in this series, the one shown included
    std::int32_t Richtige = 0;      // correct answers in this series
    std::string AufgabeText;        // "(-3) · 4 ="
    std::string AuswertungText;     // the prompt, or the evaluation of the last answer
};

// One of the four operations, each with the same chance.
Rechenart RechenartWuerfeln(RandomSource& random);

class Trainer {
public:
    Trainer(TrainerWindow& window, RandomSource& random);

    // Starts a new series with the operations and sign the pupil chose:
    // fresh seed, zero score, prompt, first task. With no operation chosen
    // the series has "+".
    void Starten(Rechenarten auswahl, bool nurPositiv);
    // The pupil confirmed `eingabe`: a right answer counts, a wrong one brings
    // the right result, and either way the next task follows. Text that is no
    // number is refused with a message and changes nothing. `dezimaltrenner`
    // is the separator of the pupil's locale, for the percentage.
    void ErgebnisPruefen(std::string_view eingabe, std::string_view dezimaltrenner);

    const TrainingState& state() const { return m_state; }
    Ansicht ansicht() const;

private:
    void NeueAufgabe();
    Rechenart RechenartWaehlen();
    void PlusErzwingen();
    std::int32_t zieheZahl();

    TrainerWindow& m_window;
    RandomSource& m_random;
    TrainingState m_state;
};

} // namespace mirelo
