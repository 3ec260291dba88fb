// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HelpDialog.h"

#include <emscripten/bind.h>

#include <string>
#include <utility>

namespace web {

namespace {

namespace texte = mirelo::texte;

HelpDialog* s_help = nullptr;

} // namespace

HelpDialog::HelpDialog(std::function<void()> closing)
    : Form2(element("dialog", texte::Form2))
    , Button1(element("button", texte::Button1))
    , Label1(element("p"))
    , m_closing(std::move(closing))
{
    s_help = this;
    val title = element("h2", "caption");
    title.set("id", val("Form2Titel"));
    setText(title, texte::Form2.text);
    setAttribute(Form2, "aria-labelledby", "Form2Titel");
    // The memory aid is read as the help opens, its signs in words.
    Label1.set("id", val(texte::Label1.name));
    setText(Label1, texte::Label1.text, texte::Label1.zugaenglicherName);
    setAttribute(Form2, "aria-describedby", texte::Label1.name);
    setText(Button1, texte::Button1.text);
    val buttons = element("div", "buttons");
    append(buttons, Button1);
    append(Form2, title);
    append(Form2, Label1);
    append(Form2, buttons);
    listen(Button1, "click", "Button1Click");
    listen(Form2, "keydown", "Form2KeyDown");
}

void HelpDialog::show()
{
    m_goes = false;
    if (!Form2["open"].as<bool>())
        Form2.call<void>("show");
    // The only control that takes the focus: Enter and Space close the help.
    Button1.call<void>("focus");
}

void HelpDialog::place(double top)
{
    Form2["style"].call<void>("setProperty", val("--oben"), std::to_string(top) + "px");
}

double HelpDialog::wholeHeight() const
{
    return Form2["offsetHeight"].as<double>() - Label1["clientHeight"].as<double>() + Label1["scrollHeight"].as<double>();
}

void HelpDialog::close()
{
    if (!isOpen())
        return;
    // The focus goes back first, and the help a frame later: a screen
    // reader that loses the focus with the help misses where it went (Orca
    // said nothing, and stayed in browse mode).
    m_goes = true;
    m_closing();
    afterTheFrame("Form2Hide");
}

void HelpDialog::Form2Hide()
{
    if (m_goes && Form2["open"].as<bool>())
        closeDialog(Form2);
    m_goes = false;
}

bool HelpDialog::isOpen() const
{
    return Form2["open"].as<bool>() && !m_goes;
}

void HelpDialog::Button1Click()
{
    close();
}

void HelpDialog::Form2KeyDown(const val& event)
{
    if (event["key"].as<std::string>() == "Escape") {
        event.call<void>("preventDefault");
        close();
    }
}

} // namespace web

EMSCRIPTEN_BINDINGS(helpDialog)
{
    using emscripten::function;
    using web::val;
    function("Button1Click", +[](val) { web::s_help->Button1Click(); });
    function("Form2KeyDown", +[](val event) { web::s_help->Form2KeyDown(event); });
    function("Form2Hide", +[](val) { web::s_help->Form2Hide(); });
}
