#pragma once

// The main window. A map of the program:
//
//   widgets --clicks, keys--> TForm1 handlers --choice, answer--> mirelo::Trainer
//   widgets <--zeigen(Ansicht), melden(text)-- mirelo::Trainer
//
// TForm1 lays out the controls, hands the pupil's choices and answers to the
// trainer and shows what the trainer reports; which widget shows what, the
// focus and the progress bar's scale are its own business. The help window
// is TForm2.

#include "Random.h"
#include "Trainer.h"
#include "TrainerWindow.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TForm1 : public QWidget, public mirelo::TrainerWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // The window that the "Hilfe" button shows.
    void setHilfeFenster(QWidget* hilfe);

    // The application title: window caption and message box caption.
    static QString titel();

    // TrainerWindow
    void zeigen(const mirelo::Ansicht& ansicht) override;
    void melden(const std::string& text) override;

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

    void anleitungFaerben();
    void arbeitsflaecheZeigen();

    QLabel* eMailAdr = nullptr;
    QLabel* eMailAnsage = nullptr;
    QPushButton* Neu = nullptr;
    QPlainTextEdit* Aufgabe = nullptr;
    QLineEdit* Ergebnis = nullptr;
    QPushButton* Fertig = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPlainTextEdit* Auswertung = nullptr;
    QCheckBox* CheckBoxPlus = nullptr;
    QCheckBox* CheckBoxMinus = nullptr;
    QCheckBox* CheckBoxMal = nullptr;
    QCheckBox* CheckBoxDurch = nullptr;
    QPushButton* Hilfe = nullptr;
    QCheckBox* positiv = nullptr;
    QPlainTextEdit* Anleitung = nullptr;

    // The operation boxes in the order of mirelo::alleRechenarten.
    std::array<QCheckBox*, 4> m_rechenartBoxen{};
    // The control a left button went down on: a click is a press and a
    // release on the same control.
    QObject* m_gedrueckt = nullptr;
    QWidget* m_hilfeFenster = nullptr;
    mirelo::MersenneRandom m_random;
    mirelo::Trainer m_trainer{*this, m_random};
};
