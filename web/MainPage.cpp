// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainPage.h"

#include "Browser.h"
#include "Controls.h"
#include "HelpPlacement.h"
#include "PageIds.h"
#include "PageTexts.h"

#include "Rechenart.h"
#include "Tastenfeld.h"

#include <string>

namespace web {

namespace texte = mirelo::texte;

namespace {

// A box ticked or cleared by the page: a change made by script fires no
// event, so no series starts.
void tick(val& box, bool checked)
{
    box.set("checked", checked);
}

} // namespace

MainPage::MainPage()
    : Form1(byId(ids::Form1))
    , Aufgabe(byId(texte::Aufgabe.name))
    , AufgabeText(byId(ids::AufgabeText))
    , Ergebnis(byId(texte::Ergebnis.name))
    , Tastenfeld(byId(texte::Tastenfeld.name))
    , Fertig(byId(texte::Fertig.name))
    , Auswertung(byId(texte::Auswertung.name))
    , AuswertungText(byId(ids::AuswertungText))
    , CheckBoxPlus(byId(texte::CheckBoxPlus.name))
    , CheckBoxMinus(byId(texte::CheckBoxMinus.name))
    , CheckBoxMal(byId(texte::CheckBoxMal.name))
    , CheckBoxDurch(byId(texte::CheckBoxDurch.name))
    , Hilfe(byId(texte::Hilfe.name))
    , Anleitung(byId(texte::Anleitung.name))
    , positiv(byId(texte::positiv.name))
    , Neu(byId(texte::Neu.name))
    , m_barFill(byId(ids::ProgressBar1Fill))
    , m_operationBoxes{CheckBoxPlus, CheckBoxMinus, CheckBoxMal, CheckBoxDurch}
    , m_message(Dialog::Kind::modal, ids::Meldung, ids::MeldungText, ids::MeldungOK,
                [this](const val& event) { return accept(Input::closeMessage, event); },
                [this] { messageClosed(); })
    // The answer field takes the focus back as the help closes (not before it
    // opens, as the desktop's window has it: Firefox then reported that focus
    // after the help's, and Orca took the help for closed).
    , m_help(Dialog::Kind::modeless, texte::Form2.name, texte::Label1.name, texte::Button1.name,
             [this](const val& event) { return accept(Input::closeHelp, event); },
             [this] {
                 m_state = State::series;
                 focusWorkingPlace();
             })
    , m_hints(fingersType())
    // A teacher's choice in the page's address (?rechenarten=mal,geteilt&positiv=1),
    // also for the next pupil after ENDE.
    , m_vorwahl(mirelo::vorwahlAusAdresse(val::global("location")["search"].as<std::string>()))
{
    listen(Fertig, "click", on(Input::end, &MainPage::FertigClick));
    listen(Hilfe, "click", on(Input::openHelp, &MainPage::HilfeClick));
    listen(Neu, "click", on(Input::restart, &MainPage::NeuClick));
    for (const val& box : {CheckBoxPlus, CheckBoxMinus, CheckBoxMal, CheckBoxDurch, positiv})
        listen(box, "click", on(Input::choice, &MainPage::AnleitungClick));
    const val keys = Tastenfeld.call<val>("querySelectorAll", val("button"));
    for (int i = 0; i < keys["length"].as<int>(); ++i)
        listen(keys[i], "click", [this](const val& event) { TastenfeldClick(event); });

    listen(Ergebnis, "keydown", [this](const val& event) { ErgebnisKeyDown(event); });
    // Typed, pasted or dropped: the answer changes only where the page
    // takes typing.
    listen(Ergebnis, "beforeinput", [this](const val& event) { accept(Input::typing, event); });
    // Where fingers type, the keypad stands in for the on-screen keyboard,
    // and the instructions say that a tap starts.
    if (fingersType()) {
        setAttribute(Ergebnis, "inputmode", "none");
        setText(Anleitung["children"][0], instructionsSpoken(true));
    }

    listen(Anleitung, "click", on(Input::start, &MainPage::AnleitungClick));
    listen(Anleitung, "keydown", [this](const val& event) { AnleitungKeyDown(event); });
    // Until the instructions have the focus, a frame after the load, a key
    // goes to the document; it starts the series as on the instructions.
    listen(document(), "keydown", [this](const val& event) {
        const val target = event["target"];
        if (m_state == State::instructions
            && (target.strictlyEquals(document()["body"]) || target.strictlyEquals(document()["documentElement"])))
            AnleitungKeyDown(event);
    });
    listen(val::global("window"), "resize", [this](const val&) { pageResized(); });
    startFresh();
    takeKeptInput();
    learnDecimalSeparatorWhenIdle();
}

// ---------------------------------------------------------------------------
// The states, and which input each takes

bool MainPage::accept(Input input, const val& event) const
{
    if (takes(m_state, input))
        return true;
    event.call<void>("preventDefault");
    return false;
}

Handler MainPage::on(Input input, Member member)
{
    return [this, input, member](const val& event) {
        if (accept(input, event))
            (this->*member)(event);
    };
}

// What the pupil did on the first picture before the page had started: the
// first-input script in index.html kept it (a key's name and modifiers, or
// a click), and each goes through the page's own handlers now, as if it
// came now. The script stops keeping as it hands over.
void MainPage::takeKeptInput()
{
    const val handOver = val::global("mireloKeptInput");
    if (handOver.typeOf().as<std::string>() != "function")
        return;
    const val kept = handOver();
    const int count = kept["length"].as<int>();
    for (int i = 0; i < count; ++i) {
        const val input = kept[i];
        if (input["type"].as<std::string>() == "keydown")
            AnleitungKeyDown(input);
        else if (accept(Input::start, input))
            AnleitungClick(input);
    }
}

// ---------------------------------------------------------------------------
// Events

void MainPage::FormShow()
{
    if (document()["title"].as<std::string>() != texte::titel)
        document().set("title", val(texte::titel));
    // Orca takes a focus that comes before the browser's report that the
    // page has loaded without a word: it says "Fokus-Modus" and nothing of
    // the instructions. Chromium reports the load to screen readers after
    // the document's own load event; so the focus comes a frame after the
    // load, also where the page has loaded before the module starts.
    if (document()["readyState"].as<std::string>() == "complete") {
        afterTheFrame([this] { focusWorkingPlace(); });
        return;
    }
    listen(val::global("window"), "load", [this](const val&) { afterTheFrame([this] { focusWorkingPlace(); }); });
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
    if (accept(Input::answer, event) && !event["repeat"].as<bool>())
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
    if (!accept(key == texte::TasteEnter.name ? Input::answer : Input::typing, event))
        return;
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
void MainPage::AnleitungClick(const val& /*event*/)
{
    startSeries();
}

// A key that types into the instructions starts the first series, and is
// typed nowhere.
void MainPage::AnleitungKeyDown(const val& event)
{
    if (!editsText(event) || !accept(Input::start, event))
        return;
    event.call<void>("preventDefault");
    startSeries();
}

void MainPage::NeuClick(const val& /*event*/)
{
    startSeries();
}

void MainPage::HilfeClick(const val& /*event*/)
{
    m_state = State::help;
    m_help.show();
    placeHelp(m_help, Form1, Ergebnis, Tastenfeld);
}

// A phone turned, or a window made smaller: the help finds its place anew.
void MainPage::pageResized()
{
    if (m_help.isUp())
        placeHelp(m_help, Form1, Ergebnis, Tastenfeld);
}

// A browser closes only a window that a script opened; where it keeps the
// page, the next pupil finds it as if just opened. Where fingers type, no
// tooltip warns that the results go: the first tap shows the warning, and a
// second one while it shows ends.
void MainPage::FertigClick(const val& /*event*/)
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
    m_state = m_underMessage;
    if (!m_report)
        return;
    // The view that waited for the message takes the focus itself, once it
    // has emptied the field: a caret that moves in the field after the
    // focus came hides the focus's coming from a screen reader (Orca then
    // stays in browse mode, and takes the next digit for a key of its own).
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
    setCovered(true);
    show({.Auswahl = m_vorwahl.rechenarten});
    tick(positiv, m_vorwahl.nurPositiv);
    m_announcer.clear();
    FormShow();
}

void MainPage::startSeries()
{
    m_trainer->Starten(mirelo::auswahlAus(m_operationBoxes, [](const val& box) { return box["checked"].as<bool>(); }),
                       positiv["checked"].as<bool>());
}

// While the instructions cover the working surface, nothing under them can
// be reached, by Tab nor by a screen reader. Covered or not already, the
// page writes nothing: index.html has it covered as it starts, and a
// screen reader would hear of every write as the page loads.
void MainPage::setCovered(bool covered)
{
    if ((m_state == State::instructions) == covered)
        return;
    m_state = covered ? State::instructions : State::series;
    // Gone, they let a click through to what lies under them.
    Anleitung["style"].set("pointerEvents", covered ? "" : "none");
    if (covered)
        Anleitung.set("hidden", false);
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
    if (covered)
        return;
    // The instructions' element goes a frame after the answer field has
    // taken the focus (show() gives it in this frame). Going while they have
    // the focus, in one change with it, they keep Orca's braille display on
    // them (Chromium reports their going first, and Orca then takes the
    // focus on the field without showing it).
    afterTheFrame([this] {
        if (m_state != State::instructions)
            Anleitung.set("hidden", true);
    });
}

void MainPage::focusWorkingPlace()
{
    (m_state == State::instructions ? Anleitung : Ergebnis).call<void>("focus");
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
        case mirelo::Schritt::Meldung: {
            // A screen reader reads the message in words, after its verdict
            // where it has one: "Falsch. Richtig war minus 6". The verdict is
            // part of the text, which names the dialog after its caption.
            const std::string& verdict = m_report->urteil;
            const auto withVerdict = [&verdict](const std::string& text) {
                return verdict.empty() ? text : verdict + ". " + text;
            };
            m_message.setText(m_report->meldung, withVerdict(m_report->meldungGesprochen),
                              withVerdict(m_report->meldung));
            m_underMessage = m_state;
            m_state = State::message;
            // After the view, once the screen reader has heard of it.
            if (m_report->meldungZuerst)
                m_message.show();
            else
                m_message.showAfterTheFrame();
            return;
        }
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

// Every change of the window, ENDE's fresh start too.
void MainPage::show(const mirelo::Ansicht& view)
{
    // Each answer shows the view again; the surface is uncovered once.
    if (view.serieLaeuft())
        setCovered(false);
    mirelo::auswahlZeigen(m_operationBoxes, view.Auswahl, tick);
    setText(AufgabeText, view.AufgabeText);
    setFieldText(Aufgabe, texte::Aufgabe, "", view.aufgabeGesprochen, view.AufgabeText);
    setFieldText(Auswertung, texte::Auswertung, "", view.auswertungGesprochen, view.auswertung);
    // On a braille display the answer field begins with the task, in signs,
    // as on a worksheet: "(-3) · 4 = 12". The ear keeps its name.
    setBrailleLabel(Ergebnis, view.AufgabeText);
    setText(AuswertungText, view.auswertung);
    // Through the style object, which the page's security policy allows,
    // unlike a style attribute.
    m_barFill["style"].set("width", std::to_string(100.0 * view.Richtige / view.BalkenUmfang) + "%");
    Ergebnis.set("value", val(""));
    // Under the instructions the field takes no focus; FormShow gives it to
    // them.
    if (m_state != State::instructions)
        Ergebnis.call<void>("focus");
}

} // namespace web
