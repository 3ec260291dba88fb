// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Vorwahl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using mirelo::alleVier;
using mirelo::Rechenart;
using mirelo::Rechenarten;
using mirelo::Vorwahl;

const Rechenarten malGeteilt{Rechenart::Mal, Rechenart::Durch};

struct Link {
    const char* query;
    Vorwahl vorwahl;
};

class TeacherLinkTest : public testing::TestWithParam<Link> {};

TEST_P(TeacherLinkTest, SetsTheBoxes)
{
    EXPECT_EQ(mirelo::vorwahlAusAdresse(GetParam().query), GetParam().vorwahl) << GetParam().query;
}

INSTANTIATE_TEST_SUITE_P(
    Links, TeacherLinkTest,
    testing::Values(
        Link{"", {}}, Link{"?", {}}, Link{"?rechenarten=mal,geteilt&positiv=1", {malGeteilt, true}},
        Link{"rechenarten=mal,geteilt", {malGeteilt, false}}, Link{"?positiv=1", {alleVier, true}},
        Link{"?rechenarten=minus", {{Rechenart::Minus}, false}},
        Link{"?rechenarten=plus,minus,mal,geteilt", {alleVier, false}},
        // As browsers and mail programs may write the comma and blanks.
        Link{"?rechenarten=mal%2Cgeteilt", {malGeteilt, false}}, Link{"?rechenarten=mal,+geteilt", {malGeteilt, false}},
        Link{"?rechenarten=mal%2cgeteilt", {malGeteilt, false}},
        // Anything unknown or empty leaves the usual start.
        Link{"?rechenarten=", {}}, Link{"?rechenarten", {}}, Link{"?rechenarten=mal,hoch", {}},
        Link{"?rechenarten=mal,,geteilt", {}}, Link{"?rechenarten=Mal", {}}, Link{"?rechenarten=%", {}},
        Link{"?rechenarten=<b>mal</b>", {}}, Link{"?positiv=ja", {}}, Link{"?positiv=0", {}},
        Link{"?farbe=rot&positiv=1&", {alleVier, true}},
        // The last word counts, as in a form's address.
        Link{"?rechenarten=plus&rechenarten=mal,geteilt", {malGeteilt, false}}));

struct Befehlszeile {
    std::vector<std::string> argumente;
    Vorwahl vorwahl;
};

class CommandLineTest : public testing::TestWithParam<Befehlszeile> {};

TEST_P(CommandLineTest, SetsTheBoxes)
{
    EXPECT_EQ(mirelo::vorwahlAusArgumenten(GetParam().argumente), GetParam().vorwahl);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    testing::Values(Befehlszeile{{}, {}}, Befehlszeile{{"--rechenarten=mal,geteilt", "--positiv"}, {malGeteilt, true}},
                    Befehlszeile{{"--rechenarten", "mal,geteilt"}, {malGeteilt, false}},
                    Befehlszeile{{"--positiv"}, {alleVier, true}},
                    Befehlszeile{{"--rechenarten=plus"}, {{Rechenart::Plus}, false}},
                    // Anything unknown or missing leaves the usual start.
                    Befehlszeile{{"--rechenarten="}, {}}, Befehlszeile{{"--rechenarten"}, {}},
                    Befehlszeile{{"--rechenarten=teilen"}, {}}, Befehlszeile{{"--rechenartenmal"}, {}},
                    Befehlszeile{{"--farbe=rot", "mal"}, {}}));

} // namespace
