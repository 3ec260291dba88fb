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
    , m_ok(element("button"))
    , m_pane(element("div", "pane"))
    , m_closed(std::move(closed))
{
    s_message = this;
    val caption = element("h2", "caption");
    caption.set("id", val("MeldungTitel"));
    setText(caption, texte::titel);
    // The caption is the title bar: a screen reader hears the message's
    // name, not a heading.
    setAttribute(caption, "aria-hidden", "true");
    MeldungText.set("id", val("MeldungText"));
    setText(m_ok, texte::ok);
    m_ok.set("type", val("button"));
    m_pane.set("hidden", true);
    val buttons = element("div", "buttons");
    append(buttons, m_ok);
    Meldung.set("id", val("Meldung"));
    setAttribute(Meldung, "role", "dialog");
    setAttribute(Meldung, "aria-labelledby", "MeldungTitel");
    // Its spoken text alone: WebKit describes it by the shown text too.
    setText(MeldungText, "", "");
    MeldungText["children"][0].set("id", val("MeldungGesprochen"));
    setAttribute(Meldung, "aria-describedby", "MeldungGesprochen");
    append(Meldung, caption);
    append(Meldung, MeldungText);
    append(Meldung, buttons);
    listen(m_ok, "click", "MeldungClick");
    listen(Meldung, "keydown", "MeldungKeyDown");
}

void MessageDialog::show(const std::string& text, const std::string& spoken, const std::string& verdict)
{
    // A screen reader reads the message in words, after its verdict where
    // it has one: "Falsch. Richtig war minus 6". Orca 48 says no dialog's
    // name: the verdict is part of the text.
    setText(MeldungText, text, verdict.empty() ? spoken : verdict + ". " + spoken);
    // Modal by hand: a modal dialog makes the page inert before it takes
    // the focus, and a screen reader that sees the field the focus comes
    // from vanish says nothing of the message (Orca in Chromium and Firefox
    // said "OK" at most). Shown as the help is, it is read as the help is;
    // the pane below it takes the pointer, and the focus stays on "OK".
    m_pane.set("hidden", false);
    Meldung.call<void>("show");
    m_ok.call<void>("focus");
    if (!val::global("CloseWatcher").isUndefined()) {
        m_watcher = val::global("CloseWatcher").new_();
        m_watcher.set("onclose", val::module_property("MeldungClick"));
    }
}

void MessageDialog::close()
{
    if (!isUp())
        return;
    m_pane.set("hidden", true);
    if (!m_watcher.isUndefined())
        std::exchange(m_watcher, val::undefined()).call<void>("destroy");
    // What waited for the message goes on, the focus back in the page; the
    // message goes once the browser has reported that: a screen reader that
    // loses the focus with the message misses where it went (Orca stayed in
    // browse mode, and the next digit was a key of its own).
    m_closed();
    afterTheFrame("MeldungHide");
}

bool MessageDialog::isUp() const
{
    return !m_pane["hidden"].as<bool>();
}

void MessageDialog::hide()
{
    // Unless another message came meanwhile.
    if (!isUp())
        closeDialog(Meldung);
}

void MessageDialog::MeldungClick()
{
    close();
}

void MessageDialog::MeldungKeyDown(const val& event)
{
    const std::string key = event["key"].as<std::string>();
    // The Enter still held from the answer repeats: it must not press "OK".
    // "OK" is all a pupil can reach while the message is up.
    if (event["repeat"].as<bool>() || key == "Tab")
        event.call<void>("preventDefault");
    else if (key == "Escape")
        close();
}

} // namespace web

EMSCRIPTEN_BINDINGS(messageDialog)
{
    using emscripten::function;
    using web::val;
    function("MeldungClick", +[](val) { web::s_message->MeldungClick(); });
    function("MeldungHide", +[](val) { web::s_message->hide(); });
    function("MeldungKeyDown", +[](val event) { web::s_message->MeldungKeyDown(event); });
}
