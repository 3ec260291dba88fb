// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Vorwahl.h"

#include "Umwandlungen.h"

#include <optional>

namespace mirelo {

namespace {

// Strips only spaces at both ends; a tab or a blank inside a name stays, so the name then matches
// nothing. The result is a view into the caller's text.
std::string_view ohneLeerzeichen(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// The match is exact and case-sensitive: "Mal" gives no value, which makes rechenartenAus drop the
// whole list.
std::optional<Rechenart> rechenartNamens(std::string_view name)
{
    if (name == "plus")
        return Rechenart::Plus;
    if (name == "minus")
        return Rechenart::Minus;
    if (name == "mal")
        return Rechenart::Mal;
    if (name == "geteilt")
        return Rechenart::Durch;
    return std::nullopt;
}

// A part of a query as it reads: "%2C" is ",", "+" a blank. A "%" not
// followed by two hex digits stands for itself.
std::string entschluesselt(std::string_view teil)
{
    std::string text;
    for (std::size_t i = 0; i < teil.size(); ++i) {
        if (teil[i] == '+') {
            text += ' ';
        } else if (teil[i] == '%' && i + 2 < teil.size() && hexWert(teil[i + 1]) >= 0
                   && hexWert(teil[i + 2]) >= 0) {
            // "%2C" gives 2 * 16 + 12 = 44, the comma. The result is not scanned again, so "%2B"
            // stays a plus and does not become a blank.
            text += static_cast<char>(hexWert(teil[i + 1]) * 16 + hexWert(teil[i + 2]));
            i += 2;
        } else {
            text += teil[i];
        }
    }
    return text;
}

} // namespace

Rechenarten rechenartenAus(std::string_view liste)
{
    Rechenarten gewaehlt;
    while (true) {
        const std::size_t komma = liste.find(',');
        // Without a comma, substr takes all that is left. An empty list or a trailing comma
        // ("mal,") yields an empty name here, and so the usual four.
        const auto art = rechenartNamens(ohneLeerzeichen(liste.substr(0, komma)));
        if (!art)
            return alleVier;
        gewaehlt.hinzu(*art);
        if (komma == std::string_view::npos)
            return gewaehlt;
        liste.remove_prefix(komma + 1);
    }
}

Vorwahl vorwahlAusAdresse(std::string_view query)
{
    if (!query.empty() && query.front() == '?')
        query.remove_prefix(1);
    Vorwahl vorwahl;
    while (!query.empty()) {
        const std::size_t ende = query.find('&');
        const std::string_view paar = query.substr(0, ende);
        const std::size_t gleich = paar.find('=');
        // Decoded only after the split at "&" and "=", so an encoded "%26" or "%3D" stays part of
        // its name or value.
        const std::string name = entschluesselt(paar.substr(0, gleich));
        const std::string wert = gleich == std::string_view::npos ? "" : entschluesselt(paar.substr(gleich + 1));
        if (name == "rechenarten")
            vorwahl.rechenarten = rechenartenAus(wert);
        else if (name == "positiv")
            vorwahl.nurPositiv = wert == "1";
        // On the last pair `ende` is npos, and npos + 1 would wrap to 0: nothing would be removed
        // and the loop would not end.
        query.remove_prefix(ende == std::string_view::npos ? query.size() : ende + 1);
    }
    return vorwahl;
}

Vorwahl vorwahlAusArgumenten(const std::vector<std::string>& argumente)
{
    static constexpr std::string_view rechenarten = "--rechenarten";
    Vorwahl vorwahl;
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        // Later arguments override earlier ones. "--rechenarten" takes the next argument as its
        // list, whatever that is; as the last argument it changes nothing.
        const std::string_view argument = argumente[i];
        if (argument == "--positiv")
            vorwahl.nurPositiv = true;
        else if (argument == rechenarten && i + 1 < argumente.size())
            vorwahl.rechenarten = rechenartenAus(argumente[++i]);
        else if (argument.substr(0, rechenarten.size() + 1) == "--rechenarten=")
            vorwahl.rechenarten = rechenartenAus(argument.substr(rechenarten.size() + 1));
    }
    return vorwahl;
}

} // namespace mirelo
