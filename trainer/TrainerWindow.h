#pragma once

// What the trainer tells its window: the series as the pupil should see it,
// and now and then a message. The window decides which widget shows what,
// where the focus goes and how the progress bar is scaled; the trainer never
// asks it anything. The main window implements it with Qt widgets, the tests
// with a recording fake. Texts are UTF-8.

#include "Rechenart.h"

#include <cstdint>
#include <string>

namespace mirelo {

struct Ansicht {
    // Once a series has started the working surface shows; before, the
    // instructions cover it.
    bool serieLaeuft = false;
    // The operations in force. "+" alone when the pupil cleared the last box.
    Rechenarten rechenarten = alleVier;
    std::string aufgabe;    // "(-3) · 4 =", empty before the first series
    std::string auswertung; // the prompt, or "3 von 4 Aufgaben richtig entspricht 75,0% und damit Zensur: 3"
    std::int32_t richtige = 0; // right answers of the series
    std::int32_t bewertet = 0; // answers graded in the series
};

class TrainerWindow {
public:
    virtual ~TrainerWindow() = default;

    // The series as it now stands; the task shown waits for a fresh answer.
    virtual void zeigen(const Ansicht& ansicht) = 0;
    // A modal message with one "OK" button; returns once the pupil has closed it.
    virtual void melden(const std::string& text) = 0;
};

} // namespace mirelo
