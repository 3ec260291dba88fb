// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Dialog.h"

#include "PageIds.h"
#include "PageTexts.h"

#include <utility>

namespace web {

Dialog::Dialog(Kind kind, const std::string& id, const std::string& textId, const std::string& okId,
               std::function<bool(const val&)> mayClose, std::function<void()> closing)
    : m_kind(kind)
    , m_root(byId(id))
    , m_text(byId(textId))
    , m_ok(byId(okId))
    , m_mayClose(std::move(mayClose))
    , m_closing(std::move(closing))
{
    listen(m_ok, "click", [this](const val& event) { closeAsked(event); });
    m_keyDown = callback([this](const val& event) { keyDown(event); });
    m_root.call<void>("addEventListener", val("keydown"), m_keyDown);
    if (kind == Kind::modal) {
        m_pane = byId(id + ids::Pane);
        m_watcherClosed = callback([this](const val& event) { closeAsked(event); });
    }
}

void Dialog::setText(const std::string& shown, const std::string& spoken, const std::string& braille)
{
    // A new message comes in a new dialog, which the screen reader reads
    // with its own text: Orca 48 keeps what it has read of a dialog for
    // a while, and in WebKitGTK read the last verdict over the new one
    // ("Falsch. Richtig war 7" over "Keine gültige Eingabe"). One that is
    // up keeps its element.
    if (!m_root["open"].as<bool>() && m_text["children"][0]["textContent"].as<std::string>() != spoken) {
        // Its attributes without its children or handlers.
        val fresh = m_root.call<val>("cloneNode", false);
        while (!m_root["firstChild"].isNull())
            fresh.call<void>("append", m_root["firstChild"]);
        fresh.call<void>("addEventListener", val("keydown"), m_keyDown);
        m_root.call<void>("replaceWith", fresh);
        m_root = fresh;
    }
    web::setText(m_text, shown, spoken);
    setBrailleLabel(m_ok, okBraille(braille));
}

void Dialog::show()
{
    m_up = true;
    // Modal by hand: a modal <dialog> makes the page inert before it takes
    // the focus, and a screen reader that sees the field the focus comes
    // from vanish says nothing of the message (Orca in Chromium and Firefox
    // says "OK" at most). A page made inert once the focus has come still
    // keeps Orca from reading the message in Chromium and Firefox, in
    // Firefox also a frame later. So the dialog is shown as a
    // modeless one, the pane under it takes the pointer, the focus goes to
    // "OK" and stays there for Tab, and whatever reaches the page behind it
    // finds nothing taken there (its owner's table of states and inputs).
    if (m_kind == Kind::modal)
        m_pane.set("hidden", false);
    if (!m_root["open"].as<bool>())
        m_root.call<void>("show");
    m_ok.call<void>("focus");
    if (m_kind != Kind::modal)
        return;
    if (m_watcher.isUndefined() && !val::global("CloseWatcher").isUndefined()) {
        m_watcher = val::global("CloseWatcher").new_();
        m_watcher.set("onclose", m_watcherClosed);
    }
}

void Dialog::showAfterTheFrame()
{
    m_up = true;
    if (m_kind == Kind::modal)
        m_pane.set("hidden", false);
    afterTheFrame([this] {
        if (m_up)
            show();
    });
}

void Dialog::close()
{
    if (!m_up)
        return;
    m_up = false;
    if (m_kind == Kind::modal) {
        m_pane.set("hidden", true);
        if (!m_watcher.isUndefined())
            std::exchange(m_watcher, val::undefined()).call<void>("destroy");
    }
    m_closing();
    // Unless it was shown again meanwhile.
    afterTheFrame([this] {
        if (!m_up && m_root["open"].as<bool>())
            closeDialog(m_root);
    });
}

void Dialog::closeAsked(const val& event)
{
    if (m_mayClose(event))
        close();
}

void Dialog::keyDown(const val& event)
{
    const std::string key = event["key"].as<std::string>();
    // An Enter still held from the answer repeats: it must not press "OK".
    // In a modal dialog "OK" is all a pupil can reach.
    if (event["repeat"].as<bool>() || (key == "Tab" && m_kind == Kind::modal)) {
        event.call<void>("preventDefault");
    } else if (key == "Escape") {
        event.call<void>("preventDefault");
        closeAsked(event);
    }
}

} // namespace web
