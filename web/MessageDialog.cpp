// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessageDialog.h"

#include <emscripten/bind.h>

#include <utility>

namespace web {

namespace {

namespace texte = mirelo::texte;

MessageDialog* s_message = nullptr;

} // namespace

MessageDialog::MessageDialog(std::function<void()> closed)
    : Meldung(element("dialog", "message"))
    , MeldungText(element("p"))
    , m_closed(std::move(closed))
{
    s_message = this;
    val caption = element("h2", "caption");
    caption.set("id", val("MeldungTitel"));
    setText(caption, texte::titel);
    MeldungText.set("id", val("MeldungText"));
    val ok = element("button");
    setText(ok, texte::ok);
    ok.set("type", val("button"));
    ok.set("autofocus", true);
    val buttons = element("div", "buttons");
    append(buttons, ok);
    Meldung.set("id", val("Meldung"));
    setAttribute(Meldung, "role", "alertdialog");
    setAttribute(Meldung, "aria-labelledby", "MeldungTitel");
    setAttribute(Meldung, "aria-describedby", "MeldungText");
    append(Meldung, caption);
    append(Meldung, MeldungText);
    append(Meldung, buttons);
    listen(ok, "click", "MeldungClick");
    listen(Meldung, "keydown", "MeldungKeyDown");
    listen(Meldung, "close", "MeldungClose");
}

void MessageDialog::show(const std::string& text, const std::string& spoken, const std::string& verdict)
{
    setText(MeldungText, text, spoken);
    // A screen reader names the message by its verdict, where it has one,
    // and then reads its text in words: "Falsch. Richtig war minus 6".
    // (aria-labelledby would take precedence over aria-label.)
    if (verdict.empty()) {
        removeAttribute(Meldung, "aria-label");
        setAttribute(Meldung, "aria-labelledby", "MeldungTitel");
    } else {
        removeAttribute(Meldung, "aria-labelledby");
        setAttribute(Meldung, "aria-label", verdict);
    }
    Meldung.call<void>("showModal");
}

void MessageDialog::MeldungClick()
{
    Meldung.call<void>("close");
}

void MessageDialog::MeldungKeyDown(const val& event)
{
    // The Enter still held from the answer repeats: it must not press "OK".
    if (event["repeat"].as<bool>())
        event.call<void>("preventDefault");
}

void MessageDialog::MeldungClose()
{
    m_closed();
}

} // namespace web

EMSCRIPTEN_BINDINGS(messageDialog)
{
    using emscripten::function;
    using web::val;
    function("MeldungClick", +[](val) { web::s_message->MeldungClick(); });
    function("MeldungKeyDown", +[](val event) { web::s_message->MeldungKeyDown(event); });
    function("MeldungClose", +[](val) { web::s_message->MeldungClose(); });
}
