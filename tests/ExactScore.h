// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The score of a series as a teacher works it out by hand, in whole numbers:
// the reference that the trainer's floating-point percentage, its rounding
// and its grade are checked against.

#include <cstdint>

namespace mirelo::test {

// The percentage in tenths, rounded half up: 1 of 16 is 63 (6.3 %).
inline std::int64_t exactTenths(std::int64_t richtige, std::int64_t anzahl)
{
    return (2000 * richtige + anzahl) / (2 * anzahl);
}

// The grade of the true ratio; on a threshold the better grade.
inline int exactZensur(std::int64_t richtige, std::int64_t anzahl)
{
    if (100 * richtige >= 96 * anzahl) return 1;
    if (100 * richtige >= 82 * anzahl) return 2;
    if (100 * richtige >= 65 * anzahl) return 3;
    if (100 * richtige >= 50 * anzahl) return 4;
    if (100 * richtige >= 25 * anzahl) return 5;
    return 6;
}

} // namespace mirelo::test
