/*
 * Draws random integers from an engine that is seeded on construction and again at each Randomize
 * call. The seed comes from the stored source, so equal seeds repeat the same draws.
 */
#include "Random.h"

#include <chrono>
#include <utility>

namespace mirelo {

std::uint64_t MersenneRandom::clockSeed()
{
    // Nanoseconds, so that two restarts within one millisecond still differ.
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

MersenneRandom::MersenneRandom(SeedSource seeds)
    : m_seeds(std::move(seeds))
{
    Randomize();
}

int MersenneRandom::Random(int n)
{
    // Both bounds are inclusive, hence n - 1; `n` must be at least 1.
    return std::uniform_int_distribution<int>(0, n - 1)(m_engine);
}

void MersenneRandom::Randomize()
{
    const std::uint64_t seed = m_seeds();
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    m_engine.seed(sequence);
}

} // namespace mirelo
