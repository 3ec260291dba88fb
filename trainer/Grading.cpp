/*
 * Computes a percentage, looks up its grade and words the result as a German sentence. The
 * functions share no state: the caller passes the result of ProzentVon to ZensurFuer and both to
 * AuswertungText, which prints them unchecked.
 */
#include "Grading.h"

#include "Conversions.h"

#include <array>

namespace mirelo {

double ProzentVon(std::int32_t richtige, std::int32_t anzahl)
{
    return 100.0 * richtige / anzahl;
}

int ZensurFuer(double prozent)
{
    struct Schwelle {
        double abProzent;
        int zensur;
    };
    static constexpr std::array<Schwelle, 5> tabelle{{{96, 1}, {82, 2}, {65, 3}, {50, 4}, {25, 5}}};
    // Relies on the descending order of the table: 50 passes over three rows and returns 4.
    for (const auto& schwelle : tabelle) {
        if (prozent >= schwelle.abProzent)
            return schwelle.zensur;
    }
    return 6;
}

std::string AuswertungText(std::int32_t richtige, std::int32_t anzahl, double prozent, int zensur,
                           std::string_view decimalSeparator)
{
    std::string text = IntToStr(richtige) + " von " + IntToStr(anzahl) + " Aufgabe";
    if (anzahl > 1)
        text += 'n';
    text += " richtig entspricht " + FloatToStrF(prozent, 1, decimalSeparator) + "% und damit Zensur: "
            + IntToStr(zensur);
    return text;
}

} // namespace mirelo
