// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window as a page. A map of it:
//
//   DOM events --> MainPage handlers --(PageState: taken?)--> mirelo::Trainer
//   DOM        <--zeigen(Rueckmeldung)-- mirelo::Trainer
//
// The controls, their texts and their Tab order are the desktop window's
// (TForm1, texts from Fenstertexte.h): index.html holds them, written from
// the same description (tools/IndexHtml.cpp), and the page finds them by
// their ids.
// Every handler asks the state table (PageState.h) whether the page takes
// its input now. A message is a modal Dialog; unlike the desktop's message
// box it does not wait, so what the trainer reported to be shown after it
// waits for it to close. The help is a modeless Dialog (placed by
// HelpPlacement.h); screen readers hear the trainer's announcements from a
// LiveRegion. Where fingers type, a keypad under the task gives the digits,
// the minus sign and Enter (its editing rule: Tastenfeld.h), and
// TouchHints shows the tooltips.

#include "Dialog.h"
#include "Dom.h"
#include "LiveRegion.h"
#include "PageState.h"
#include "TouchHints.h"

#include "Trainer.h"
#include "TrainerFenster.h"
#include "Vorwahl.h"
#include "Zufall.h"

#include <array>
#include <optional>
#include <vector>

namespace web {

class MainPage final : public mirelo::TrainerFenster {
public:
    MainPage();
    // Its handlers hold on to it: it stays where it was made.
    MainPage(const MainPage&) = delete;
    MainPage& operator=(const MainPage&) = delete;

    // TrainerFenster
    void zeigen(const mirelo::Rueckmeldung& report) override;

private:
    using Member = void (MainPage::*)(const val& event);

    // The events, each bound through on() or asking accept() itself.
    void FormShow();
    void AnleitungClick(const val& event);
    void AnleitungKeyDown(const val& event);
    void ErgebnisKeyDown(const val& event);
    void TastenfeldClick(const val& event);
    void NeuClick(const val& event);
    void FertigClick(const val& event);
    void HilfeClick(const val& event);
    void pageResized();
    void messageClosed();

    // Whether the page takes `input` now; where it does not, what the
    // browser would do with `event` is prevented.
    bool accept(Input input, const val& event) const;
    // A handler that calls `member` where the page takes `input`.
    Handler on(Input input, Member member);

    void takeKeptInput();
    void grade();
    void startFresh();
    void startSeries();
    void goOn();
    void show(const mirelo::Ansicht& view);
    void setCovered(bool covered);
    void focusWorkingPlace();

    val Form1;
    val Aufgabe;
    val AufgabeText;
    val Ergebnis;
    val Tastenfeld;
    val Fertig;
    val Auswertung;
    val AuswertungText;
    val CheckBoxPlus;
    val CheckBoxMinus;
    val CheckBoxMal;
    val CheckBoxDurch;
    val Hilfe;
    val Anleitung;
    val positiv;
    val Neu;
    val m_barFill;
    // What the page takes now (PageState.h), set where it changes: by
    // setCovered, as the help opens and closes, as a message comes up and
    // closes. The instructions' element may still be there for a frame
    // after the state has left them.
    State m_state = State::instructions;
    // The state a message came over, which it goes back to as it closes.
    State m_underMessage = State::series;
    // The operation boxes in the order of mirelo::alleRechenarten.
    std::array<val, 4> m_operationBoxes;
    Dialog m_message;
    Dialog m_help;
    LiveRegion m_announcer;
    TouchHints m_hints;
    mirelo::Vorwahl m_vorwahl;

    // The report being shown and its steps still to come: what waits for
    // the message to close (the next task after a wrong answer, and the
    // announcement after any message).
    std::optional<mirelo::Rueckmeldung> m_report;
    std::vector<mirelo::Schritt> m_stepsLeft;
    mirelo::MersenneZufall m_random;
    std::optional<mirelo::Trainer> m_trainer;
};

} // namespace web
