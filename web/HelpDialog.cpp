// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HelpDialog.h"

#include <emscripten/bind.h>

#include <string>

namespace web {

namespace {

namespace texte = mirelo::texte;

HelpDialog* s_help = nullptr;

} // namespace

HelpDialog::HelpDialog()
    : Form2(element("dialog", texte::Form2))
    , Button1(element("button", texte::Button1))
{
    s_help = this;
    val title = element("h2", "caption");
    title.set("id", val("Form2Titel"));
    setText(title, texte::Form2.text);
    setAttribute(Form2, "aria-labelledby", "Form2Titel");
    // The memory aid is read as the help opens, its signs in words.
    val text = element("p");
    text.set("id", val(texte::Label1.name));
    setText(text, texte::Label1.text, texte::Label1.zugaenglicherName);
    setAttribute(Form2, "aria-describedby", texte::Label1.name);
    setText(Button1, texte::Button1.text);
    val buttons = element("div", "buttons");
    append(buttons, Button1);
    append(Form2, title);
    append(Form2, text);
    append(Form2, buttons);
    listen(Button1, "click", "Button1Click");
    listen(Form2, "keydown", "Form2KeyDown");
}

void HelpDialog::show()
{
    if (!isOpen())
        Form2.call<void>("show");
    // The only control that takes the focus: Enter and Space close the help.
    Button1.call<void>("focus");
}

void HelpDialog::close()
{
    if (isOpen())
        Form2.call<void>("close");
}

bool HelpDialog::isOpen() const
{
    return Form2["open"].as<bool>();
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
}
