// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainPage.h"

#include "Rechenart.h"
#include "Tastenfeld.h"

#include <emscripten/bind.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace web {

namespace {

namespace texte = mirelo::texte;

MainPage* s_page = nullptr;

// A field a screen reader reads as read-only text, as the desktop's memos:
// the text shown, hidden from screen readers, and the same in words (see
// setText), which is the field's description. Firefox and WebKit read no
// content of such a field as the focus comes, and Chromium only its first
// line; each reads a description whole.
val readOnlyField(const texte::Steuerelement& texts, const std::string& shown = "", const std::string& spoken = "")
{
    val field = element("div", texts);
    field.set("tabIndex", 0);
    setAttribute(field, "role", "textbox");
    setAttribute(field, "aria-readonly", "true");
    setAttribute(field, "aria-multiline", "true");
    setText(field, shown, spoken);
    val ear = field["children"][0];
    const std::string id = std::string(texts.name) + "Gesprochen";
    ear.set("id", id);
    ear.set("hidden", true);
    setAttribute(field, "aria-describedby", id);
    return field;
}

// A check box in its label: the caption and the space around it take the
// click, and the tooltip shows over all of it. The label goes into the page
// as the box's parent.
val checkBox(const texte::Steuerelement& texts, const char* className)
{
    val box = element("input", texts);
    box.set("type", val("checkbox"));
    removeAttribute(box, "title");
    val label = element("label", className);
    if (*texts.hinweis)
        setAttribute(label, "title", texts.hinweis);
    val caption = element("span");
    setText(caption, texts.text);
    append(label, box);
    append(label, caption);
    listen(box, "click", "AnleitungClick");
    return box;
}

val button(const texte::Steuerelement& texts, const char* handler)
{
    val b = element("button", texts);
    b.set("type", val("button"));
    setText(b, texts.text);
    listen(b, "click", handler);
    return b;
}

// The keypad: 1 to 5, minus, back; 6 to 9, 0, Enter. Each key's value
// says what it does.
val keypad()
{
    val pad = element("div", texte::Tastenfeld);
    pad.set("className", val("keypad"));
    setAttribute(pad, "role", "group");
    const auto key = [&pad](const texte::Steuerelement& texts, const std::string& value) {
        val b = button(texts, "TastenfeldClick");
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
        key({id.c_str(), digits[i], "", ""}, digits[i]);
    }
    key(texte::TasteEnter, texte::TasteEnter.name);
    return pad;
}

// Whether fingers type: a touch screen is the pointer, and no keyboard is
// likely.
bool fingersType()
{
    return val::global("matchMedia")(val("(pointer: coarse)"))["matches"].as<bool>();
}

// The separator of the browser's language, for the percentage: "," in
// German, "." in English. The browser's first number format takes it tens
// of milliseconds on an old tablet (its locale data): it is asked once the
// page's first picture is painted, not on the pupil's first answer.
const std::string& decimalSeparator()
{
    static const std::string separator = [] {
        val parts = val::global("Intl")["NumberFormat"].new_().call<val>("formatToParts", 1.5);
        const int count = parts["length"].as<int>();
        for (int i = 0; i < count; ++i) {
            if (parts[i]["type"].as<std::string>() == "decimal")
                return parts[i]["value"].as<std::string>();
        }
        return std::string(".");
    }();
    return separator;
}

// The first frame's callback, before its picture is painted: the separator
// is learnt after it, once the browser is idle (Safari has no idle
// callbacks: there in a task of its own, with an argument as the other's).
void FirstFrame(val /*timestamp*/)
{
    val window = val::global("window");
    if (window["requestIdleCallback"].isUndefined())
        window.call<void>("setTimeout", val::module_property("LearnSeparator"), 0, val::undefined());
    else
        window.call<void>("requestIdleCallback", val::module_property("LearnSeparator"));
}

// A text's lines as one, each run of blanks and line breaks one blank: a
// screen reader reads it whole, not up to the first line break.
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

// The instructions as a screen reader hears them, as their description:
// on one line, the hint too, and where fingers type, that a tap starts.
std::string anleitungGesprochen()
{
    const std::string tap = fingersType() ? std::string(texte::anleitungTippen) + " " : "";
    return oneLine(texte::Anleitung.text) + " " + tap + texte::Anleitung.hinweis;
}

// A key that would type into the instructions, as a letter, a digit, a
// blank or Enter does; not a shortcut, an arrow, Shift or Tab.
bool editsText(const val& event)
{
    const std::string key = event["key"].as<std::string>();
    if (key == "Enter" || key == "Backspace" || key == "Delete")
        return true;
    const bool shortcut = (event["ctrlKey"].as<bool>() || event["metaKey"].as<bool>()) && !event["altKey"].as<bool>();
    // Named keys ("ArrowLeft", "Shift") are words; a typed character is
    // one code point, which takes up to four bytes of UTF-8.
    std::size_t codePoints = 0;
    for (const char c : key)
        codePoints += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return codePoints == 1 && !shortcut;
}

} // namespace

MainPage::MainPage()
    : Form1(element("main", "form"))
    , Aufgabe(readOnlyField(texte::Aufgabe))
    , AufgabeText(element("div"))
    , Ergebnis(element("input", texte::Ergebnis))
    , Tastenfeld(keypad())
    , Fertig(button(texte::Fertig, "FertigClick"))
    , ProgressBar1(element("div", texte::ProgressBar1))
    , Auswertung(readOnlyField(texte::Auswertung))
    , AuswertungText(element("div"))
    , CheckBoxPlus(checkBox(texte::CheckBoxPlus, "operation"))
    , CheckBoxMinus(checkBox(texte::CheckBoxMinus, "operation"))
    , CheckBoxMal(checkBox(texte::CheckBoxMal, "operation"))
    , CheckBoxDurch(checkBox(texte::CheckBoxDurch, "operation"))
    , Hilfe(button(texte::Hilfe, "HilfeClick"))
    , Anleitung(readOnlyField(texte::Anleitung, texte::Anleitung.text, anleitungGesprochen()))
    , positiv(checkBox(texte::positiv, "positiv"))
    , Neu(button(texte::Neu, "NeuClick"))
    , eMailAnsage(element("span"))
    , eMailAdr(element("a", texte::eMailAdr))
    , m_barFill(element("div", "fill"))
    , m_operationBoxes{CheckBoxPlus, CheckBoxMinus, CheckBoxMal, CheckBoxDurch}
    , m_message([this] { messageClosed(); })
    , m_help([this] { focusWorkingPlace(); })
    , m_hints(fingersType())
    // A teacher's choice in the page's address (?rechenarten=mal,geteilt&positiv=1),
    // also for the next pupil after ENDE.
    , m_vorwahl(mirelo::vorwahlAusAdresse(val::global("location")["search"].as<std::string>()))
{
    s_page = this;
    Form1.set("id", val("Form1"));

    // The task and the evaluation as shown lie on their fields, which hold
    // them as they are read: WebKitGTK reads a field's shown text, signs
    // and all ("Zensur Doppelpunkt"), whatever is hidden from it.
    for (val* shown : {&AufgabeText, &AuswertungText})
        setAttribute(*shown, "aria-hidden", "true");
    AufgabeText.set("id", val("AufgabeText"));
    AuswertungText.set("id", val("AuswertungText"));

    Ergebnis.set("type", val("text"));
    for (const char* off : {"autocomplete", "autocorrect", "autocapitalize"})
        setAttribute(Ergebnis, off, "off");
    Ergebnis.set("spellcheck", false);
    setAttribute(Ergebnis, "enterkeyhint", "done");
    // The keypad stands in for the on-screen keyboard.
    if (fingersType())
        setAttribute(Ergebnis, "inputmode", "none");
    listen(Ergebnis, "keydown", "ErgebnisKeyDown");

    // The bar shows what the evaluation says in words: on the page it is for
    // the eye. A progress bar's every new value is said unasked, before the
    // verdict ("100 Prozent. Richtig.") and rounded, and WebKitGTK reports
    // it even where it is hidden from screen readers: a track and its fill.
    setAttribute(ProgressBar1, "aria-hidden", "true");
    append(ProgressBar1, m_barFill);

    // Where fingers type, a line below the instructions says that a tap
    // starts (the style sheet shows it there).
    val line = element("span", "tippen");
    setAttribute(line, "aria-hidden", "true");
    setText(line, texte::anleitungTippen);
    append(Anleitung, line);
    listen(Anleitung, "click", "AnleitungClick");
    listen(Anleitung, "keydown", "AnleitungKeyDown");

    val feedback = element("div", "feedback");
    eMailAnsage.set("id", val(texte::eMailAnsage.name));
    setText(eMailAnsage, texte::eMailAnsage.text, texte::eMailAnsage.zugaenglicherName);
    setText(eMailAdr, texte::eMailAdr.text);
    eMailAdr.set("href", std::string("mailto:") + texte::feedbackAdresse);
    append(feedback, eMailAnsage);
    append(feedback, eMailAdr);

    // The order of the elements is the Tab order of the desktop window; the
    // style sheet places them as the window does.
    for (const val* control : {&Aufgabe, &AufgabeText, &Ergebnis, &Tastenfeld, &Fertig, &ProgressBar1, &Auswertung,
                                 &AuswertungText})
        append(Form1, *control);
    for (const val& box : m_operationBoxes)
        append(Form1, box["parentNode"]);
    append(Form1, Hilfe);
    append(Form1, Anleitung);
    append(Form1, positiv["parentNode"]);
    append(Form1, Neu);
    append(Form1, feedback);

    val body = document()["body"];
    append(body, Form1);
    append(body, m_message.pane());
    append(body, m_message.root());
    append(body, m_help.root());
    append(body, m_announcer.root());
    append(body, m_hints.root());
    listen(val::global("window"), "resize", "PageResized");
    startFresh();
    val::global("requestAnimationFrame")(val::module_property("FirstFrame"));
}

// ---------------------------------------------------------------------------
// Events

void MainPage::FormShow()
{
    if (document()["title"].as<std::string>() != texte::titel)
        document().set("title", val(texte::titel));
    // A focus given while the page still loads is lost in the browser's
    // report that it has loaded: Orca said "Fokus-Modus" and not a word of
    // the instructions. It comes a frame after the load.
    if (document()["readyState"].as<std::string>() == "complete")
        Anleitung.call<void>("focus");
    else
        listen(val::global("window"), "load", "PageLoaded");
}

void MainPage::PageLoaded()
{
    afterTheFrame("AnleitungFocus");
}

void MainPage::ErgebnisKeyDown(const val& event)
{
    // The Enter that ends a word in an input method's composition is no answer.
    if (event["key"].as<std::string>() != "Enter" || event["isComposing"].as<bool>())
        return;
    // Nothing else is done with this Enter: it must not also press the
    // message's "OK" that gets the focus now.
    event.call<void>("preventDefault");
    // A held-down Enter would grade the emptied field over and over.
    if (!event["repeat"].as<bool>())
        grade();
}

void MainPage::grade()
{
    m_trainer->ergebnisPruefen(Ergebnis["value"].as<std::string>(), decimalSeparator());
}

// A key of the keypad edits the answer (its value says which key it is);
// Enter confirms.
void MainPage::TastenfeldClick(const val& event)
{
    const std::string key = event["currentTarget"]["value"].as<std::string>();
    if (key == texte::TasteEnter.name) {
        grade();
        return;
    }
    const std::string answer = Ergebnis["value"].as<std::string>();
    if (key == texte::TasteMinus.name)
        Ergebnis.set("value", mirelo::getippt(answer, mirelo::Taste::Minus));
    else if (key == texte::TasteZurueck.name)
        Ergebnis.set("value", mirelo::getippt(answer, mirelo::Taste::Zurueck));
    else if (key.size() == 1)
        Ergebnis.set("value", mirelo::getippt(answer, mirelo::Taste::Ziffer, key.front()));
    Ergebnis.call<void>("focus");
}

// The instructions' click, and every box's change.
void MainPage::AnleitungClick()
{
    startSeries();
}

// A key that types into the instructions starts the first series, and is
// typed nowhere.
void MainPage::AnleitungKeyDown(const val& event)
{
    if (!editsText(event))
        return;
    event.call<void>("preventDefault");
    startSeries();
}

void MainPage::NeuClick()
{
    startSeries();
}

// The answer field takes the focus back as the help closes (not before it
// opens, as the desktop's window has it: Firefox then reported that focus
// after the help's, and Orca took the help for closed).
void MainPage::HilfeClick()
{
    m_help.show();
    m_help.place(helpTop());
}

// A phone turned, or a window made smaller: the help finds its place anew.
void MainPage::PageResized()
{
    if (m_help.isOpen())
        m_help.place(helpTop());
}

// A browser closes only a window that a script opened; where it keeps the
// page, the next pupil finds it as if just opened. Where fingers type, no
// tooltip warns that the results go: the first tap shows the warning, and a
// second one while it shows ends.
void MainPage::FertigClick()
{
    if (fingersType() && !m_hints.showing(Fertig)) {
        m_hints.show(Fertig);
        m_announcer.say(texte::Fertig.hinweis);
        return;
    }
    m_hints.hide();
    val::global("window").call<void>("close");
    startFresh();
}

// However the message was closed, what waited for it shows now.
void MainPage::messageClosed()
{
    if (!m_report)
        return;
    // The view that waited for the message takes the focus itself, once it
    // has emptied the field: a caret that moves in the field after the
    // focus came hides the focus's coming from a screen reader (Orca then
    // stayed in browse mode, and the next digit was a key of its own).
    if (m_stepsLeft.empty() || m_stepsLeft.front() != mirelo::Schritt::Ansicht)
        focusWorkingPlace();
    goOn();
}

// ---------------------------------------------------------------------------

void MainPage::startFresh()
{
    m_help.close();
    m_report.reset();
    m_stepsLeft.clear();
    m_trainer.emplace(*this, m_random);
    for (std::size_t i = 0; i < m_operationBoxes.size(); ++i)
        m_operationBoxes[i].set("checked", m_vorwahl.rechenarten.enthaelt(mirelo::alleRechenarten[i]));
    positiv.set("checked", m_vorwahl.nurPositiv);
    setText(AufgabeText, "");
    setText(Aufgabe, "", "");
    setText(Auswertung, "", "");
    setText(AuswertungText, "");
    m_barScale = 100;
    fillBar(0);
    Ergebnis.set("value", val(""));
    m_announcer.clear();
    setCovered(true);
    FormShow();
}

void MainPage::startSeries()
{
    m_trainer->Starten(mirelo::auswahlAus(m_operationBoxes, [](const val& box) { return box["checked"].as<bool>(); }),
                       positiv["checked"].as<bool>());
}

// While the instructions cover the working surface, nothing under them can
// be reached, by Tab nor by a screen reader.
void MainPage::setCovered(bool covered)
{
    Anleitung.set("hidden", !covered);
    val children = Form1["children"];
    const int count = children["length"].as<int>();
    for (int i = 0; i < count; ++i) {
        val child = children[i];
        if (child.strictlyEquals(Anleitung))
            continue;
        if (covered)
            setAttribute(child, "inert", "");
        else
            removeAttribute(child, "inert");
    }
}

// The fill's width is set through the style object, which the page's
// security policy allows, unlike a style attribute.
void MainPage::fillBar(int value)
{
    m_barFill["style"].set("width", std::to_string(m_barScale > 0 ? 100.0 * value / m_barScale : 0.0) + "%");
}

// Where the help's top stands, in CSS pixels from the screen's top: below
// the working surface where it fits there whole (a desktop); otherwise over
// the surface's lower part, below the keypad (a phone, a tablet), or below
// the answer where the keypad leaves too little room (a phone held
// sideways). Where it fits whole nowhere, it stands where a good part of it
// does, and its text scrolls. The task stays in sight.
double MainPage::helpTop() const
{
    const auto bottom = [](const val& e) { return e.call<val>("getBoundingClientRect")["bottom"].as<double>(); };
    const double screen = val::global("innerHeight").as<double>();
    const double rem = val::global("parseFloat")(
        val::global("getComputedStyle")(document()["documentElement"])["fontSize"]).as<double>();
    const double gap = rem / 2;
    const double answer = std::max(bottom(Ergebnis), 0.0) + gap;
    // A keypad not shown lies at the top, with no height.
    const double keys = std::max(answer, bottom(Tastenfeld) + gap);
    const double places[] = {bottom(Form1), keys};
    const double whole = m_help.wholeHeight();
    const double goodPart = 16 * rem; // the caption, seven lines, "OK"
    for (const double room : {whole, goodPart}) {
        for (const double top : places) {
            if (screen - top >= room)
                return top;
        }
    }
    return answer;
}

void MainPage::focusWorkingPlace()
{
    (Anleitung["hidden"].as<bool>() ? Ergebnis : Anleitung).call<void>("focus");
}

// ---------------------------------------------------------------------------
// What the trainer reports

void MainPage::zeigen(const mirelo::Rueckmeldung& report)
{
    m_report = report;
    m_stepsLeft = report.schritte();
    goOn();
}

// The report's steps up to its message, whose closing goes on with the rest.
void MainPage::goOn()
{
    while (m_report && !m_stepsLeft.empty()) {
        const mirelo::Schritt step = m_stepsLeft.front();
        m_stepsLeft.erase(m_stepsLeft.begin());
        switch (step) {
        case mirelo::Schritt::Meldung:
            m_message.show(m_report->meldung, m_report->meldungGesprochen, m_report->urteil);
            return;
        case mirelo::Schritt::Ansicht:
            show(m_report->ansicht);
            break;
        case mirelo::Schritt::Ansage:
            m_announcer.say(m_report->ansage);
            break;
        }
    }
    m_report.reset();
}

void MainPage::show(const mirelo::Ansicht& view)
{
    // Each answer shows the view again; the surface is uncovered once.
    if (view.serieLaeuft() && !Anleitung["hidden"].as<bool>())
        setCovered(false);
    for (std::size_t i = 0; i < m_operationBoxes.size(); ++i)
        m_operationBoxes[i].set("checked", view.Auswahl.enthaelt(mirelo::alleRechenarten[i]));
    setText(AufgabeText, view.AufgabeText);
    setText(Aufgabe, "", view.aufgabeGesprochen);
    setText(Auswertung, "", view.auswertungGesprochen);
    setText(AuswertungText, view.auswertung);
    if (const auto scale = view.balkenUmfang())
        m_barScale = *scale;
    fillBar(view.Richtige);
    Ergebnis.set("value", val(""));
    Ergebnis.call<void>("focus");
}

} // namespace web

EMSCRIPTEN_BINDINGS(mainPage)
{
    using emscripten::function;
    using web::val;
    function("ErgebnisKeyDown", +[](val event) { web::s_page->ErgebnisKeyDown(event); });
    function("TastenfeldClick", +[](val event) { web::s_page->TastenfeldClick(event); });
    function("AnleitungClick", +[](val) { web::s_page->AnleitungClick(); });
    function("AnleitungKeyDown", +[](val event) { web::s_page->AnleitungKeyDown(event); });
    function("NeuClick", +[](val) { web::s_page->NeuClick(); });
    function("FertigClick", +[](val) { web::s_page->FertigClick(); });
    function("HilfeClick", +[](val) { web::s_page->HilfeClick(); });
    function("PageLoaded", +[](val) { web::s_page->PageLoaded(); });
    function("PageResized", +[](val) { web::s_page->PageResized(); });
    function("AnleitungFocus", +[](val) { web::s_page->focusWorkingPlace(); });
    function("FirstFrame", &web::FirstFrame);
    function("LearnSeparator", +[](val) { web::decimalSeparator(); });
}
