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

// Checks how the boxes are preset from a web address's query and from command line arguments. Both
// routes are tested alike: a table row holds the input and the Vorwahl it must give, and the test
// compares the two with ==. Where a row expects an empty {}, the input must lead to the same
// Vorwahl as no input at all. The pair below is the expected choice in several rows of both
// tables; its Durch is spelled "geteilt" in the input.
const Rechenarten malGeteilt{Rechenart::Mal, Rechenart::Durch};

// Each row named by what it checks, for CTest and --gtest_filter.
struct Link {
    const char* name;
    const char* query;
    // The expected result, written in the tables as the set of operations followed by the flag
    // that "positiv" turns on.
    Vorwahl vorwahl;
};

class TeacherLinkTest : public testing::TestWithParam<Link> {};

TEST_P(TeacherLinkTest, SetsTheBoxes)
{
    EXPECT_EQ(mirelo::vorwahlAusAdresse(GetParam().query), GetParam().vorwahl) << GetParam().query;
}

// One bad name spoils the whole list: "mal,hoch" does not give Mal alone but the usual start. An
// unknown key such as "farbe" is merely passed over, and the "positiv=1" beside it still counts.
// Escapes are decoded before the list is split, so "mal%2Cgeteilt" reads as two names, and a "+"
// stands for a blank, which is dropped. Names are case-sensitive, and only "1" turns the flag on
// among the values tried here.
INSTANTIATE_TEST_SUITE_P(
    Links, TeacherLinkTest,
    testing::Values(
        Link{"NoQuery", "", {}}, Link{"EmptyQuery", "?", {}},
        Link{"MalGeteiltPositiv", "?rechenarten=mal,geteilt&positiv=1", {malGeteilt, true}},
        Link{"WithoutQuestionMark", "rechenarten=mal,geteilt", {malGeteilt, false}},
        Link{"PositivOnly", "?positiv=1", {alleVier, true}},
        Link{"MinusOnly", "?rechenarten=minus", {{Rechenart::Minus}, false}},
        Link{"AllFourNamed", "?rechenarten=plus,minus,mal,geteilt", {alleVier, false}},
        // As browsers and mail programs may write the comma and blanks.
        Link{"CommaEscapedUpper", "?rechenarten=mal%2Cgeteilt", {malGeteilt, false}},
        Link{"BlankAsPlus", "?rechenarten=mal,+geteilt", {malGeteilt, false}},
        Link{"CommaEscapedLower", "?rechenarten=mal%2cgeteilt", {malGeteilt, false}},
        // Anything unknown or empty leaves the usual start.
        Link{"RechenartenEmpty", "?rechenarten=", {}}, Link{"RechenartenWithoutValue", "?rechenarten", {}},
        Link{"UnknownOperation", "?rechenarten=mal,hoch", {}}, Link{"EmptyOperation", "?rechenarten=mal,,geteilt", {}},
        Link{"CapitalLetter", "?rechenarten=Mal", {}}, Link{"BrokenEscape", "?rechenarten=%", {}},
        Link{"Markup", "?rechenarten=<b>mal</b>", {}}, Link{"PositivJa", "?positiv=ja", {}},
        Link{"PositivZero", "?positiv=0", {}},
        Link{"UnknownWordBeside", "?farbe=rot&positiv=1&", {alleVier, true}},
        // The last word counts, as in a form's address.
        Link{"LastRechenartenCounts", "?rechenarten=plus&rechenarten=mal,geteilt", {malGeteilt, false}}),
    [](const auto& info) { return std::string(info.param.name); });

struct Befehlszeile {
    const char* name;
    // The options alone, without the program's name: a row for a plain start has an empty list.
    std::vector<std::string> argumente;
    Vorwahl vorwahl;
};

class CommandLineTest : public testing::TestWithParam<Befehlszeile> {};

TEST_P(CommandLineTest, SetsTheBoxes)
{
    EXPECT_EQ(mirelo::vorwahlAusArgumenten(GetParam().argumente), GetParam().vorwahl);
}

// The list of operations may follow an equals sign or come as the next argument; both forms must
// give the same result. "--rechenarten" in last place has no next argument to take and changes
// nothing. "--rechenartenmal" must not pass as the option with "mal" attached, nor may a stray
// "mal" after an unknown option be taken for a list.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    testing::Values(Befehlszeile{"NoArguments", {}, {}},
                    Befehlszeile{"MalGeteiltPositiv", {"--rechenarten=mal,geteilt", "--positiv"}, {malGeteilt, true}},
                    Befehlszeile{"ValueAsNextArgument", {"--rechenarten", "mal,geteilt"}, {malGeteilt, false}},
                    Befehlszeile{"PositivOnly", {"--positiv"}, {alleVier, true}},
                    Befehlszeile{"PlusOnly", {"--rechenarten=plus"}, {{Rechenart::Plus}, false}},
                    // Anything unknown or missing leaves the usual start.
                    Befehlszeile{"RechenartenEmpty", {"--rechenarten="}, {}},
                    Befehlszeile{"RechenartenWithoutValue", {"--rechenarten"}, {}},
                    Befehlszeile{"UnknownOperation", {"--rechenarten=teilen"}, {}},
                    Befehlszeile{"NoEqualsSign", {"--rechenartenmal"}, {}},
                    Befehlszeile{"UnknownOption", {"--farbe=rot", "mal"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
