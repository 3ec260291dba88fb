// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window as a page. A map of it:
//
//   DOM events --> MainPage handlers --choice, answer--> mirelo::Trainer
//   DOM        <--zeigen(Rueckmeldung)-- mirelo::Trainer
//
// The controls, their texts and their Tab order are the desktop window's
// (TForm1, texts from Fenstertexte.h). A message is a MessageDialog; unlike
// the desktop's message box it does not wait, so what the trainer reported
// to be shown after it waits for the dialog to close. The help is
// HelpDialog; screen readers hear the trainer's announcements from a
// LiveRegion. Where fingers type, a keypad under the task gives the digits,
// the minus sign and Enter (its editing rule: Tastenfeld.h), and
// TouchHints shows the tooltips.

#include "Dom.h"
#include "HelpDialog.h"
#include "LiveRegion.h"
#include "MessageDialog.h"
#include "TouchHints.h"

#include "Trainer.h"
#include "TrainerFenster.h"
#include "Vorwahl.h"
#include "Zufall.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace web {

class MainPage final : public mirelo::TrainerFenster {
public:
    MainPage();

    // TrainerFenster
    void zeigen(const mirelo::Rueckmeldung& report) override;

    // The events, as the page's exported functions hand them on.
    void ErgebnisKeyDown(const val& event);
    void TastenfeldClick(const val& event);
    void AnleitungClick();
    void AnleitungKeyDown(const val& event);
    void NeuClick();
    void FertigClick();
    void HilfeClick();
    void PageLoaded();
    void PageResized();
    void focusWorkingPlace();

private:
    void FormShow();
    void grade();
    void startFresh();
    void startSeries();
    void goOn();
    void show(const mirelo::Ansicht& view);
    void messageClosed();
    void setCovered(bool covered);
    void fillBar(int value);
    double helpTop() const;

    val Form1;
    val Aufgabe;
    val AufgabeText;
    val Ergebnis;
    val Tastenfeld;
    val Fertig;
    val ProgressBar1;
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
    val eMailAnsage;
    val eMailAdr;
    val m_barFill;
    // The count of tasks that fills the bar (Ansicht::balkenUmfang).
    int m_barScale = 100;
    // The operation boxes in the order of mirelo::alleRechenarten.
    std::array<val, 4> m_operationBoxes;
    MessageDialog m_message;
    HelpDialog m_help;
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
