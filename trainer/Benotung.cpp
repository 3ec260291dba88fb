// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Benotung.h"

#include "Umwandlungen.h"

#include <array>

namespace mirelo {

namespace {

// "3 von 4 Aufgaben richtig"
std::string richtigVon(const Wertung& w)
{
    // Both counts come from the same score, so the sentence reads "1 von 1 Aufgabe" or "3 von 4
    // Aufgaben".
    std::string text = IntToStr(w.richtige) + " von " + IntToStr(w.anzahl) + " Aufgabe";
    if (w.anzahl > 1)
        text += 'n';
    return text + " richtig";
}

} // namespace

double prozentVon(std::int32_t richtige, std::int32_t anzahl)
{
    // The factor 100.0 makes the whole expression floating point; with an integer 100 the division
    // would cut off the decimals.
    return 100.0 * richtige / anzahl;
}

int zensurFuer(double prozent)
{
    struct Schwelle {
        double abProzent;
        int zensur;
    };
    static constexpr std::array<Schwelle, 5> tabelle{{{96, 1}, {82, 2}, {65, 3}, {50, 4}, {25, 5}}};
    // The rows must stay in descending order, because the first threshold reached decides: 81.8
    // misses 96 and 82, meets 65 and earns a 3. Anything below 25 falls through to 6.
    for (const auto& schwelle : tabelle) {
        if (prozent >= schwelle.abProzent)
            return schwelle.zensur;
    }
    return 6;
}

std::string auswertungsSatz(const Wertung& w, std::string_view dezimaltrenner)
{
    return richtigVon(w) + " entspricht " + FloatToStrF(w.prozent, 1, dezimaltrenner) + "% und damit Zensur: "
         + IntToStr(w.zensur);
}

std::string auswertungsSatzGesprochen(const Wertung& w)
{
    // A screen reader takes the comma in "75,0" for a pause.
    const std::string prozent = FloatToStrF(w.prozent, 1, ",");
    // The separator is fixed to "," and one decimal is requested, so the comma is there to split
    // at: "75,0" gives "75" and "0".
    const std::size_t komma = prozent.find(',');
    return richtigVon(w) + " entspricht " + prozent.substr(0, komma) + " Komma " + prozent.substr(komma + 1)
         + " Prozent und damit Zensur " + IntToStr(w.zensur);
}

std::string wertungKurz(const Wertung& w)
{
    return IntToStr(w.richtige) + " von " + IntToStr(w.anzahl) + " gel\u00F6st, Zensur " + IntToStr(w.zensur);
}

} // namespace mirelo
