// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The four operations and the set of them a pupil has chosen. The codes are
// bits, so that a set of operations is their sum: "+" and ":" are 1 + 8.

#include <array>
#include <initializer_list>
#include <cstdint>

namespace mirelo {

enum class Rechenart : std::uint8_t { Plus = 1, Minus = 2, Mal = 4, Durch = 8 };

// In the order of the boxes in the window and of the random draw.
inline constexpr std::array<Rechenart, 4> alleRechenarten{Rechenart::Plus, Rechenart::Minus, Rechenart::Mal,
                                                          Rechenart::Durch};

class Rechenarten {
public:
    constexpr Rechenarten() = default;
    constexpr Rechenarten(std::initializer_list<Rechenart> arten)
    {
        for (const Rechenart art : arten)
            hinzu(art);
    }

    constexpr void hinzu(Rechenart art) { m_bits |= static_cast<std::uint8_t>(art); }
    constexpr bool enthaelt(Rechenart art) const { return (m_bits & static_cast<std::uint8_t>(art)) != 0; }
    constexpr bool leer() const { return m_bits == 0; }

    constexpr bool operator==(const Rechenarten&) const = default;

private:
    std::uint8_t m_bits = 0;
};

inline constexpr Rechenarten alleVier{Rechenart::Plus, Rechenart::Minus, Rechenart::Mal, Rechenart::Durch};

} // namespace mirelo
