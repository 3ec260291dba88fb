// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The four operations and the set of them a pupil has chosen. The codes are
// bits, so that a set of operations is their sum: "+" and ":" are 1 + 8.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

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
    // The choice after a click on the box of `art`: added where it was not
    // chosen, taken out where it was.
    constexpr Rechenarten umgeschaltet(Rechenart art) const
    {
        Rechenarten danach = *this;
        danach.m_bits ^= static_cast<std::uint8_t>(art);
        return danach;
    }
    constexpr bool enthaelt(Rechenart art) const { return (m_bits & static_cast<std::uint8_t>(art)) != 0; }
    constexpr bool leer() const { return m_bits == 0; }

    constexpr bool operator==(const Rechenarten&) const = default;

private:
    std::uint8_t m_bits = 0;
};

inline constexpr Rechenarten alleVier{Rechenart::Plus, Rechenart::Minus, Rechenart::Mal, Rechenart::Durch};

// The choice a window's four boxes show, in the order of alleRechenarten:
// each box whose `angekreuzt(box)` is true chooses its operation.
template <typename Kaestchen, typename Angekreuzt>
Rechenarten auswahlAus(const std::array<Kaestchen, 4>& kaestchen, Angekreuzt angekreuzt)
{
    Rechenarten auswahl;
    for (std::size_t i = 0; i < kaestchen.size(); ++i) {
        if (angekreuzt(kaestchen[i]))
            auswahl.hinzu(alleRechenarten[i]);
    }
    return auswahl;
}

// Shows `auswahl` in a window's four boxes, in the order of alleRechenarten:
// `ankreuzen(box, an)` ticks each box or clears it.
template <typename Kaestchen, typename Ankreuzen>
void auswahlZeigen(std::array<Kaestchen, 4>& kaestchen, Rechenarten auswahl, Ankreuzen ankreuzen)
{
    for (std::size_t i = 0; i < kaestchen.size(); ++i)
        ankreuzen(kaestchen[i], auswahl.enthaelt(alleRechenarten[i]));
}

} // namespace mirelo
