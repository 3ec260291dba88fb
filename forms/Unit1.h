// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window. A map of the program:
//
//   widgets --clicks, keys--> TForm1 handlers --choice, answer--> mirelo::Trainer
//   widgets <--zeigen(Rueckmeldung)-- mirelo::Trainer
//
// TForm1 lays out the controls, hands the pupil's choices and answers to the
// trainer and shows what it reports: the view, a message before or after it,
// and an announcement for a screen reader (Announcer). Which widget shows what, the
// focus and the progress bar's scale are its own business. The help window
// is TForm2.

#include "Trainer.h"
#include "TrainerFenster.h"
#include "Vorwahl.h"

#include <QWidget>

#include <array>

class Announcer;
class Memo;
class ScoreBar;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm1 : public QWidget, public mirelo::TrainerFenster {
    Q_OBJECT

public:
    // The trainer draws its tasks from `random`, which must outlive the window.
    explicit TForm1(mirelo::Zufallsquelle& random, QWidget* parent = nullptr);

    // The window that the "Hilfe" button shows.
    void setHelpWindow(QWidget* help);
    // A teacher's choice of operations and "nur positive Zahlen": the boxes
    // as it sets them, before the pupil starts the first series.
    void vorwaehlen(const mirelo::Vorwahl& vorwahl);

    // TrainerFenster
    void zeigen(const mirelo::Rueckmeldung& report) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ErgebnisKeyDown(const QKeyEvent& event);
    void eMailAdrClick();
    void FertigClick();
    void HilfeClick();
    void FormShow();
    void AnleitungClick();
    void NeuClick();

    void startSeries();
    static void setQuietly(QCheckBox* box, bool checked);
    void showView(const mirelo::Ansicht& view);
    void showMessage(const QString& text, const QString& spoken, const QString& verdict);
    void followPalette();
    void uncoverWorkingSurface();

    QLabel* eMailAdr = nullptr;
    QLabel* eMailAnsage = nullptr;
    QPushButton* Neu = nullptr;
    Memo* Aufgabe = nullptr;
    QLineEdit* Ergebnis = nullptr;
    QPushButton* Fertig = nullptr;
    ScoreBar* ProgressBar1 = nullptr;
    Memo* Auswertung = nullptr;
    QCheckBox* CheckBoxPlus = nullptr;
    QCheckBox* CheckBoxMinus = nullptr;
    QCheckBox* CheckBoxMal = nullptr;
    QCheckBox* CheckBoxDurch = nullptr;
    QPushButton* Hilfe = nullptr;
    QCheckBox* positiv = nullptr;
    Memo* Anleitung = nullptr;

    // The operation boxes in the order of mirelo::alleRechenarten.
    std::array<QCheckBox*, 4> m_operationBoxes{};
    // The control a left button went down on: a click is a press and a
    // release on the same control.
    QObject* m_pressed = nullptr;
    QWidget* m_helpWindow = nullptr;
    Announcer* m_announcer = nullptr;
    mirelo::Trainer m_trainer;
};
