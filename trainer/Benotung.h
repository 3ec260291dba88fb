// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Turns the score of a series into what the pupil reads: the percentage, the
// school grade (Zensur, 1 best to 6 worst) and the evaluation sentence. It
// keeps no score itself; the Trainer counts and asks here.

#include <cstdint>
#include <string>
#include <string_view>

namespace mirelo {

// Percentage of correct answers. The product comes first, so that a ratio
// that equals a threshold exactly (41 of 50) yields exactly 82.0 and not
// 81.99999999999999. `anzahl` must be positive.
double prozentVon(std::int32_t richtige, std::int32_t anzahl);

// Grade for a percentage; a percentage on a threshold gets the better grade.
int zensurFuer(double prozent);

// The score of a series and the grade it earns.
struct Wertung {
    std::int32_t richtige = 0;
    std::int32_t anzahl = 0;
    double prozent = 0;
    int zensur = 6;
};

// "3 von 4 Aufgaben richtig entspricht 75,0% und damit Zensur: 3"
std::string auswertungsSatz(const Wertung& wertung, std::string_view dezimaltrenner);
// The same sentence read aloud, without a sign a screen reader would say as
// a word, whatever the separator shown: "3 von 4 Aufgaben richtig entspricht
// 75 Komma 0 Prozent und damit Zensur 3".
std::string auswertungsSatzGesprochen(const Wertung& wertung);
// The score kept short for an announcement: "3 von 4 gelöst, Zensur 3". The
// grade alone stands for the percentage: a figure rounded for speech could
// contradict it (81,8 % heard as "82 Prozent" beside "Zensur 3"), and
// "Komma null" is noise. The whole sentence stays in its field.
std::string wertungKurz(const Wertung& wertung);

} // namespace mirelo
