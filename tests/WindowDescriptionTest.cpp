// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fenstertexte.h"
#include "ForTheEar.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace texte = mirelo::texte;

std::vector<const texte::Steuerelement*> everyControl()
{
    std::vector<const texte::Steuerelement*> all(std::begin(texte::gemeinsameSteuerelemente),
                                                 std::end(texte::gemeinsameSteuerelemente));
    all.insert(all.end(), std::begin(texte::seitenSteuerelemente), std::end(texte::seitenSteuerelemente));
    return all;
}

// What a screen reader is handed of a control: its name, its tooltip, and
// the text for the ear, or where it has none and no name stands in for its
// caption, the text as shown. The instructions are read as they stand
// beside their name. The feedback address is read as the school wrote it.
std::vector<std::string> heard(const texte::Steuerelement& c)
{
    std::vector<std::string> said;
    std::string name = c.zugaenglicherName;
    if (const auto address = name.find(texte::feedbackAdresse); address != std::string::npos)
        name.erase(address, std::string_view(texte::feedbackAdresse).size());
    for (const std::string& text : {name, std::string(c.hinweis), std::string(c.gesprochen)})
        said.push_back(text);
    if (!*c.gesprochen && (!*c.zugaenglicherName || &c == &texte::Anleitung))
        said.push_back(c.text);
    return said;
}

class HeardTest : public testing::TestWithParam<const texte::Steuerelement*> {};

TEST_P(HeardTest, HasNoSignReadAsAWord)
{
    for (const std::string& text : heard(*GetParam()))
        EXPECT_TRUE(mirelo::test::forTheEar(text)) << text;
}

INSTANTIATE_TEST_SUITE_P(EveryControl, HeardTest, testing::ValuesIn(everyControl()),
                         [](const auto& info) { return std::string(info.param->name); });

// The rule itself, on what it is there to catch.
TEST(ForTheEar, RefusesSignsAndTakesWords)
{
    for (const char* sign : {"Ohne Tastatur: Tippe", "bei ++ oder --", "(-3) mal 4", "75,0%", "Enter >",
                             "mal/geteilt", "- 3", "ENDE!!"})
        EXPECT_FALSE(mirelo::test::forTheEar(sign)) << sign;
    for (const char* words : {"Plus-Aufgaben", "Nochmal ganz von vorn?", "Nase voll? Dann hier klicken.",
                              "Verbesserungsvorschläge nur schriftlich an", "minus 3 mal 4 gibt minus 12"})
        EXPECT_TRUE(mirelo::test::forTheEar(words)) << words;
}

// The Tab order names each control that takes the focus once, and only
// controls that both windows have.
TEST(TabOrder, NamesEachSharedControlOnce)
{
    std::set<std::string_view> shared, seen;
    for (const texte::Steuerelement* c : texte::gemeinsameSteuerelemente)
        shared.insert(c->name);
    for (const texte::Steuerelement* c : texte::tabFolge) {
        EXPECT_TRUE(shared.contains(c->name)) << c->name;
        EXPECT_TRUE(seen.insert(c->name).second) << c->name << " twice";
    }
}

} // namespace
