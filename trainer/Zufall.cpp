// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Zufall.h"

#include <chrono>
#include <utility>

namespace mirelo {

std::uint64_t MersenneZufall::saatAusDerUhr()
{
    // Nanoseconds, so that two restarts within one millisecond still differ.
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

MersenneZufall::MersenneZufall(Saatquelle saaten)
    : m_saaten(std::move(saaten))
{
    Randomize();
}

int MersenneZufall::Random(int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(m_generator);
}

void MersenneZufall::Randomize()
{
    const std::uint64_t saat = m_saaten();
    std::seed_seq folge{static_cast<std::uint32_t>(saat), static_cast<std::uint32_t>(saat >> 32)};
    m_generator.seed(folge);
}

} // namespace mirelo
