// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a teacher chooses for a class before a pupil starts: the operations
// and "nur positive Zahlen", given in a link to the page
// (index.html?rechenarten=mal,geteilt&positiv=1) or on the program's command
// line (mirelo --rechenarten=mal,geteilt --positiv). The pupil can still
// change them. Anything else in the link or on the command line is ignored,
// and a list of operations that is empty or names anything but plus, minus,
// mal and geteilt leaves the usual four.

#include "Rechenart.h"

#include <string>
#include <string_view>
#include <vector>

namespace mirelo {

struct Vorwahl {
    Rechenarten rechenarten = alleVier;
    bool nurPositiv = false;

    bool operator==(const Vorwahl&) const = default;
};

// The operations named in `liste` ("mal,geteilt"); the usual four where it
// names none or anything else.
Rechenarten rechenartenAus(std::string_view liste);

// From a link's query, with or without its "?": "rechenarten=mal%2Cgeteilt"
// as a browser may write it, and "positiv=1".
Vorwahl vorwahlAusAdresse(std::string_view query);

// From the program's arguments after its name: "--rechenarten=mal,geteilt"
// (or "--rechenarten mal,geteilt") and "--positiv".
Vorwahl vorwahlAusArgumenten(const std::vector<std::string>& argumente);

} // namespace mirelo
