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
double ProzentVon(std::int32_t richtige, std::int32_t anzahl);

// Grade for a percentage; a percentage on a threshold gets the better grade.
int ZensurFuer(double prozent);

// "3 von 4 Aufgaben richtig entspricht 75,0% und damit Zensur: 3"
std::string AuswertungText(std::int32_t richtige, std::int32_t anzahl, double prozent, int zensur,
                           std::string_view decimalSeparator);

} // namespace mirelo
