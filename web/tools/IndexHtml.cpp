// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes index.html at build time, so that the browser draws the page's
// first state from it (the instructions over the working surface) and
// keeps what the pupil does before the page's module has started:
// - the style sheet inside it, named in its security policy by its SHA-256
//   (the template's "<!-- style sheet -->" and "{style sheet's hash}");
// - the first-input script inside it, named the same way
//   ("<!-- first input -->" and "{first input's hash}");
// - the page's elements, made from the window description (Fenstertexte.h)
//   in the window's Tab order, in place of "<!-- page -->". The page finds
//   them by their ids (the controls' names, and PageIds.h) as it starts.
//   node index_html.js TEMPLATE STYLE_SHEET FIRST_INPUT INDEX_HTML

#include "Fenstertexte.h"
#include "PageIds.h"
#include "PageTexts.h"
#include "Rechenart.h"
#include "Vorwahl.h"

#include <emscripten/val.h>

#include <array>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace texte = mirelo::texte;
namespace ids = web::ids;

std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// An element of the markup: its tag, attributes, text and children.
class Element {
public:
    Element(std::string tag, const std::string& id) : m_tag(std::move(tag)) { set("id", id); }

    Element& set(const char* name, const std::string& value)
    {
        m_attributes.emplace_back(name, value);
        return *this;
    }
    // Where `value` is not empty.
    Element& setIf(const char* name, const std::string& value) { return value.empty() ? *this : set(name, value); }
    Element& flag(const char* name, bool on = true) { return on ? set(name, "") : *this; }
    Element& cls(const char* name) { return set("class", name); }
    Element& text(const std::string& text)
    {
        m_text = text;
        return *this;
    }
    Element& add(Element child)
    {
        m_children.push_back(std::move(child));
        return *this;
    }
    const std::string& id() const { return m_attributes.front().second; }

    std::string html() const
    {
        std::string out = "<" + m_tag;
        for (const auto& [name, value] : m_attributes)
            out += " " + name + "=\"" + escaped(value) + "\"";
        out += ">";
        if (m_tag == "input")
            return out;
        out += escaped(m_text);
        for (const Element& child : m_children)
            out += child.html();
        return out + "</" + m_tag + ">";
    }

private:
    std::string m_tag;
    std::vector<std::pair<std::string, std::string>> m_attributes;
    std::string m_text;
    std::vector<Element> m_children;
};

// An element named by its texts: the id, tooltip (title) and accessible
// name (aria-label) of the control, each where it has one.
Element control(const char* tag, const texte::Steuerelement& texts)
{
    Element e(tag, texts.name);
    e.setIf("title", texts.hinweis).setIf("aria-label", texts.zugaenglicherName);
    return e;
}

// A text for the eye and the same for the ear, in the two parts the page
// sets (Dom.h): the spoken one first, the shown one hidden from screen
// readers.
Element& twoParts(Element& e, const std::string& shown, const std::string& spoken, bool spokenHidden = false)
{
    Element ear("span", e.id() + "Spoken");
    ear.cls("spoken").flag("hidden", spokenHidden).text(spoken);
    Element eye("span", e.id() + "Shown");
    eye.set("aria-hidden", "true").text(shown);
    return e.add(std::move(ear)).add(std::move(eye));
}

// A field a screen reader reads as read-only text, as the desktop's memos:
// Firefox and WebKit read no content of such a field as the focus comes,
// and Chromium only its first line; each reads a description whole. So
// the shown text is hidden from screen readers, and the same in words is
// the field's description.
Element readOnlyField(const texte::Steuerelement& texts, const std::string& shown = "",
                      const std::string& spoken = "")
{
    Element field = control("div", texts);
    field.set("tabindex", "0")
        .set("role", "textbox")
        .set("aria-readonly", "true")
        .set("aria-multiline", "true")
        .set("aria-describedby", std::string(texts.name) + "Spoken")
        .setIf("aria-braillelabel", web::fieldBraille(texts, shown));
    return std::move(twoParts(field, shown, spoken, true));
}

// A check box in its label, which takes the click with its caption and the
// space around it, and shows the tooltip over all of it.
Element checkBox(const texte::Steuerelement& texts, const char* className, bool checked)
{
    const std::string id = texts.name;
    Element label("label", id + "Label");
    label.cls(className).setIf("title", texts.hinweis);
    Element box("input", id);
    box.setIf("aria-label", texts.zugaenglicherName).set("type", "checkbox").flag("checked", checked);
    Element caption("span", id + "Caption");
    caption.text(texts.text);
    return std::move(label.add(std::move(box)).add(std::move(caption)));
}

Element button(const texte::Steuerelement& texts)
{
    Element b = control("button", texts);
    b.set("type", "button").text(texts.text);
    return b;
}

// The keypad where fingers type: 1 to 5, minus, back; 6 to 9, 0, Enter.
// Each key's value says what it does.
Element keypad()
{
    Element pad = control("div", texte::Tastenfeld);
    pad.cls("keypad").set("role", "group");
    const auto key = [&pad](const texte::Steuerelement& texts, const std::string& value) {
        pad.add(std::move(button(texts).set("value", value)));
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

// A dialog with a caption, a text and one "OK" (Dialog.h). A caption that
// is a title bar, not a heading, is hidden from screen readers, which hear
// it as the dialog's name only. Screen readers get the spoken part of the
// text alone: WebKit describes a dialog by its shown text too.
//
// The message, whose text comes as it is shown, is named by its caption
// and that text ("Mirelo 1.04 Falsch. Richtig war minus 6"), not described
// by it. Orca 48 keeps a description it has read for up to 2 s by the
// address of the object it read it of: a new message dialog whose object
// took the address of a task field just replaced was read with the
// field's words. Orca takes a name from the dialog's own object, which is
// new with each dialog.
Element dialog(const std::string& id, const char* caption, bool captionIsTitleBar, const texte::Steuerelement& text,
               const std::string& spoken, const std::string& okId)
{
    Element root("dialog", id);
    const std::string spokenId = std::string(text.name) + "Spoken";
    root.set("role", "dialog");
    if (spoken.empty())
        root.set("aria-labelledby", id + "Title " + spokenId);
    else
        root.set("aria-labelledby", id + "Title").set("aria-describedby", spokenId);
    Element title("h2", id + "Title");
    title.cls("caption").text(caption);
    if (captionIsTitleBar)
        title.set("aria-hidden", "true");
    Element paragraph("p", text.name);
    Element ok("button", okId);
    ok.setIf("aria-braillelabel", web::okBraille(text.text)).set("type", "button").text(texte::ok);
    Element buttons("div", id + "Buttons");
    buttons.cls("buttons").add(std::move(ok));
    root.add(std::move(title)).add(std::move(twoParts(paragraph, text.text, spoken))).add(std::move(buttons));
    return root;
}

// The body's elements as the page starts: the instructions cover the
// working surface, whose every other element is inert; the boxes show the
// usual choice (a teacher's choice in the address is the page's to show).
std::string pageMarkup()
{
    const mirelo::Vorwahl usual;
    const auto operationBox = [&usual](const texte::Steuerelement& texts, mirelo::Rechenart operation) {
        return checkBox(texts, "operation", usual.rechenarten.enthaelt(operation));
    };
    // The task and the evaluation as shown lie on their fields, which hold
    // them as they are read: WebKitGTK reads a field's shown text, signs
    // and all ("Zensur Doppelpunkt"), whatever is hidden from it.
    Element taskShown("div", ids::AufgabeText);
    taskShown.set("aria-hidden", "true");
    Element answer = control("input", texte::Ergebnis);
    answer.set("type", "text")
        .set("autocomplete", "off")
        .set("autocorrect", "off")
        .set("autocapitalize", "off")
        .set("spellcheck", "false")
        .set("enterkeyhint", "done");
    // The bar shows what the evaluation says in words: on the page it is
    // for the eye. A progress bar's every new value is said unasked, before
    // the verdict ("100 Prozent. Richtig.") and rounded, and WebKitGTK
    // reports it even where it is hidden from screen readers: a track and
    // its fill.
    Element bar = control("div", texte::ProgressBar1);
    bar.set("aria-hidden", "true").add(std::move(Element("div", ids::ProgressBar1Fill).cls("fill")));
    Element scoreShown("div", ids::AuswertungText);
    scoreShown.set("aria-hidden", "true");
    Element instructions = readOnlyField(texte::Anleitung, texte::Anleitung.text, web::instructionsSpoken(false));
    // Where fingers type, a line below the instructions says that a tap
    // starts (the style sheet shows it there).
    instructions.add(std::move(Element("span", texte::anleitungTippen.name)
                                   .cls("tap-line")
                                   .set("aria-hidden", "true")
                                   .text(texte::anleitungTippen.text)));

    // The elements in the window's Tab order, each control with what belongs
    // to it on the page (its shown text, the keypad, the bar beside the
    // evaluation); the style sheet places them as the desktop window does.
    std::vector<std::pair<const texte::Steuerelement*, std::vector<Element>>> parts;
    parts.push_back({&texte::Aufgabe, {readOnlyField(texte::Aufgabe), taskShown}});
    parts.push_back({&texte::Ergebnis, {answer, keypad()}});
    parts.push_back({&texte::Fertig, {button(texte::Fertig)}});
    parts.push_back({&texte::Auswertung, {bar, readOnlyField(texte::Auswertung), scoreShown}});
    parts.push_back({&texte::CheckBoxPlus, {operationBox(texte::CheckBoxPlus, mirelo::Rechenart::Plus)}});
    parts.push_back({&texte::CheckBoxMinus, {operationBox(texte::CheckBoxMinus, mirelo::Rechenart::Minus)}});
    parts.push_back({&texte::CheckBoxMal, {operationBox(texte::CheckBoxMal, mirelo::Rechenart::Mal)}});
    parts.push_back({&texte::CheckBoxDurch, {operationBox(texte::CheckBoxDurch, mirelo::Rechenart::Durch)}});
    parts.push_back({&texte::Hilfe, {button(texte::Hilfe)}});
    parts.push_back({&texte::Anleitung, {instructions}});
    parts.push_back({&texte::positiv, {checkBox(texte::positiv, "positiv", usual.nurPositiv)}});
    parts.push_back({&texte::Neu, {button(texte::Neu)}});
    Element form("main", ids::Form1);
    form.cls("form");
    for (const texte::Steuerelement* tab : texte::tabFolge) {
        for (auto& [owner, elements] : parts) {
            if (owner != tab)
                continue;
            for (Element& e : elements)
                form.add(std::move(e.flag("inert", owner != &texte::Anleitung)));
        }
    }
    Element address = control("a", texte::eMailAdr);
    address.set("href", std::string("mailto:") + texte::feedbackAdresse).text(texte::eMailAdr.text);
    Element said("span", texte::eMailAnsage.name);
    twoParts(said, texte::eMailAnsage.text, texte::eMailAnsage.gesprochen);
    form.add(std::move(Element("div", ids::Feedback).cls("feedback").flag("inert").add(std::move(said)).add(std::move(address))));

    // The message names itself by the program's title, as a message box's
    // title bar does; its text comes with each message.
    Element pane("div", std::string(ids::Meldung) + ids::Pane);
    pane.cls("pane").flag("hidden");
    Element message = dialog(ids::Meldung, texte::titel, true, {ids::MeldungText}, "", ids::MeldungOK);
    message.cls("message");
    // The memory aid, with its signs in words for the ear.
    Element help =
        dialog(texte::Form2.name, texte::Form2.text, false, texte::Label1, texte::Label1.gesprochen, texte::Button1.name);
    Element announcements("div", ids::Ansage);
    announcements.cls("spoken").set("aria-live", "polite");
    Element bubble("div", ids::HintBubble);
    bubble.cls("hint-bubble").set("role", "tooltip").flag("hidden");

    std::string html;
    for (const Element* e : {&form, &pane, &message, &help, &announcements, &bubble})
        html += e->html() + "\n";
    return html;
}

bool read(const char* path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    text = content.str();
    return static_cast<bool>(in);
}

// Puts `by` in the place of `mark` in `html`; false where there is none.
bool replace(std::string& html, const std::string& mark, const std::string& by)
{
    const auto at = html.find(mark);
    if (at == std::string::npos)
        return false;
    html.replace(at, mark.size(), by);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 5) {
        std::cerr << "usage: index_html TEMPLATE STYLE_SHEET FIRST_INPUT INDEX_HTML\n";
        return 2;
    }
    std::string html, style, script;
    if (!read(argv[1], html) || !read(argv[2], style) || !read(argv[3], script)) {
        std::cerr << "index_html: cannot read " << argv[1] << ", " << argv[2] << " or " << argv[3] << '\n';
        return 1;
    }
    // The text's SHA-256 in base64, by Node.js (sha256.js).
    const auto hash = [](const std::string& text) {
        return "'sha256-" + emscripten::val::global("mireloSha256")(emscripten::val(text)).as<std::string>() + "'";
    };
    for (const auto& [mark, by] : {std::pair<std::string, std::string>{"<!-- style sheet -->", "<style>" + style + "</style>"},
                                   {"{style sheet's hash}", hash(style)},
                                   {"<!-- first input -->", "<script>" + script + "</script>"},
                                   {"{first input's hash}", hash(script)},
                                   {"<!-- page -->", pageMarkup()}}) {
        if (!replace(html, mark, by)) {
            std::cerr << argv[1] << ": no " << mark << '\n';
            return 1;
        }
    }
    std::ofstream out(argv[4], std::ios::binary | std::ios::trunc);
    out << html;
    return out.flush() ? 0 : 1;
}
