#pragma once

// The training series: it poses tasks, grades the answers and keeps the
// score. Conversions and the grade table live in Conversions.h and
// Grading.h, random numbers come from a RandomSource, and everything the
// pupil sees goes out through a TrainerWindow.

#include "Random.h"
#include "TrainerWindow.h"

#include <cstdint>
#include <string>

namespace mirelo {

// Operation codes; the set of enabled operations uses the same bits.
namespace Rechenarten {
enum : std::int32_t { Plus = 1, Minus = 2, Mal = 4, Durch = 8 };
}

// The state of the running series. All zero before the first series.
struct TrainingState {
    std::int32_t Zahl1 = 0;     // first operand; for a division the dividend once posed
    std::int32_t Zahl2 = 0;     // second operand; for a division the divisor
    std::int32_t Loesung = 0;   // the result of the task shown
    std::int32_t Eingabe = 0;   // the last answer read
    std::int32_t Rechenart = 0; // operation of the task shown: 1, 2, 4 or 8
    std::int32_t Wurf = 0;      // the last operation index drawn, 0..3
    std::int32_t Auswahl = 0;   // bit set of the enabled operations
    std::int32_t Anzahl = 0;    // tasks posed in this series, the one shown included
    std::int32_t Richtige = 0;  // correct answers in this series
    std::int32_t Zensur = 0;    // grade 1..6 after the last answer
    double Prozent = 0;         // percentage of correct answers after the last answer
    std::string AufgabeText;    // text of the task shown, e.g. "(-3) · 4 ="
};

// Key code of Enter, as the window reports it for both Enter keys.
inline constexpr std::uint16_t VK_RETURN = 13;

// Draws one of the four operations into state.Wurf and state.Rechenart.
void RechenartWuerfeln(TrainingState& state, RandomSource& random);

class Trainer {
public:
    Trainer(TrainerWindow& window, RandomSource& random);

    // Starts a new series: fresh seed, zero score, prompt, first task.
    void Starten();
    // Poses the next task of the series.
    void NeueAufgabe();
    // A key pressed in the answer field; Enter grades the answer.
    void ErgebnisKeyDown(std::uint16_t key);

    const TrainingState& state() const { return m_state; }

private:
    void RechenartWaehlen();
    void PlusErzwingen();
    std::int32_t zieheZahl(bool nurPositiv);

    TrainerWindow& m_window;
    RandomSource& m_random;
    TrainingState m_state;
};

} // namespace mirelo
