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
inline std::int64_t exactTenths(std::int64_t right, std::int64_t tasks)
{
    return (2000 * right + tasks) / (2 * tasks);
}

// The grade of the true ratio; on a threshold the better grade.
inline int exactGrade(std::int64_t right, std::int64_t tasks)
{
    if (100 * right >= 96 * tasks) return 1;
    if (100 * right >= 82 * tasks) return 2;
    if (100 * right >= 65 * tasks) return 3;
    if (100 * right >= 50 * tasks) return 4;
    if (100 * right >= 25 * tasks) return 5;
    return 6;
}

} // namespace mirelo::test
