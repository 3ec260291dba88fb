// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the trainer's random draws come from. The trainer asks for a fresh
// seed at the start of every series and for uniform numbers below a bound;
// tests hand in a source of their own to make a series repeatable.

#include <cstdint>
#include <functional>
#include <random>

namespace mirelo {

class Zufallsquelle {
public:
    virtual ~Zufallsquelle() = default;
    // A uniformly distributed r with 0 <= r < n; n > 0.
    virtual int Random(int n) = 0;
    // Reseeds the generator for a new series.
    virtual void Randomize() = 0;
};

// A Mersenne Twister that takes its seed from a seed source at each
// Randomize(); the default source is the clock.
class MersenneZufall final : public Zufallsquelle {
public:
    using Saatquelle = std::function<std::uint64_t()>;

    static std::uint64_t saatAusDerUhr();

    explicit MersenneZufall(Saatquelle saaten = saatAusDerUhr);

    int Random(int n) override;
    void Randomize() override;

private:
    Saatquelle m_saaten;
    std::mt19937 m_generator;
};

} // namespace mirelo
