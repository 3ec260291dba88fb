// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Controls.h"

#include <string_view>
#include <utility>

namespace web {

namespace texte = mirelo::texte;

std::string oneLine(std::string_view text)
{
    std::string line;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n';
        if (!blank)
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    if (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

// Firefox and WebKit read no content of such a field as the focus comes,
// and Chromium only its first line; each reads a description whole.
val readOnlyField(const texte::Steuerelement& texts, const std::string& shown, const std::string& spoken,
                  const std::string& braille)
{
    val field = element("div", texts);
    field.set("tabIndex", 0);
    setAttribute(field, "role", "textbox");
    setAttribute(field, "aria-readonly", "true");
    setAttribute(field, "aria-multiline", "true");
    setText(field, shown, spoken);
    val ear = field["children"][0];
    ear.set("hidden", true);
    setAttribute(field, "aria-describedby", ear["id"].as<std::string>());
    // A braille display shows a field's name, not its description: the
    // field's text stands on it after the name, as it is shown.
    if (!braille.empty())
        setBrailleLabel(field, std::string(texts.zugaenglicherName) + " " + oneLine(braille));
    return field;
}

void setFieldText(val& field, const texte::Steuerelement& texts, const std::string& shown, const std::string& spoken,
                  const std::string& braille)
{
    const val parts = field["children"];
    if (parts[0]["textContent"].as<std::string>() == spoken && parts[1]["textContent"].as<std::string>() == shown)
        return;
    val fresh = readOnlyField(texts, shown, spoken, braille);
    if (field.call<bool>("hasAttribute", val("inert")))
        setAttribute(fresh, "inert", "");
    field.call<void>("replaceWith", fresh);
    field = fresh;
}

// The caption and the space around it take the click, and the tooltip
// shows over all of it.
val checkBox(const texte::Steuerelement& texts, const char* className, Handler clicked)
{
    val box = element("input", texts);
    box.set("type", val("checkbox"));
    removeAttribute(box, "title");
    const std::string id = texts.name;
    val label = element("label", id + "Label", className);
    if (*texts.hinweis)
        setAttribute(label, "title", texts.hinweis);
    val caption = element("span", id + "Caption");
    setText(caption, texts.text);
    append(label, box);
    append(label, caption);
    listen(box, "click", std::move(clicked));
    return box;
}

val button(const texte::Steuerelement& texts, Handler clicked)
{
    val b = element("button", texts);
    b.set("type", val("button"));
    setText(b, texts.text);
    listen(b, "click", std::move(clicked));
    return b;
}

val keypad(const Handler& keyClicked)
{
    val pad = element("div", texte::Tastenfeld);
    pad.set("className", val("keypad"));
    setAttribute(pad, "role", "group");
    const auto key = [&](const texte::Steuerelement& texts, const std::string& value) {
        val b = button(texts, keyClicked);
        b.set("value", value);
        append(pad, b);
    };
    static constexpr const char* digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    for (int i = 0; i < 10; ++i) {
        if (i == 5) {
            key(texte::TasteMinus, texte::TasteMinus.name);
            key(texte::TasteZurueck, texte::TasteZurueck.name);
        }
        const std::string id = std::string("Taste") + digits[i];
        key({id.c_str(), digits[i]}, digits[i]);
    }
    key(texte::TasteEnter, texte::TasteEnter.name);
    return pad;
}

std::string instructionsSpoken(bool fingersType)
{
    const std::string tap = fingersType ? std::string(texte::anleitungTippen.gesprochen) + " " : "";
    return oneLine(texte::Anleitung.text) + " " + tap + texte::Anleitung.hinweis;
}

} // namespace web
