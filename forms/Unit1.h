#pragma once

// The main window. A map of the program:
//
//   widgets --events--> TForm1 handlers --> mirelo::Trainer (series, tasks, grading)
//   widgets <--TrainerWindow operations-- mirelo::Trainer
//
// TForm1 only lays out the controls, forwards their events and carries out
// the window operations the trainer asks for. The help window is TForm2.

#include "Random.h"
#include "Trainer.h"
#include "TrainerWindow.h"

#include <QWidget>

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
    bool isChecked(mirelo::Box box) const override;
    void checkPlus() override;
    void hideAnleitung() override;
    void focusErgebnis() override;
    std::string ergebnisText() const override;
    void setErgebnisText(const std::string& text) override;
    void setAufgabeText(const std::string& text) override;
    void setAuswertungText(const std::string& text) override;
    void setProgressMaximum(int maximum) override;
    void setProgressValue(int value) override;
    void showMessage(const std::string& text) override;
    std::string decimalSeparator() const override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ErgebnisKeyDown(const QKeyEvent& event);
    void eMailAdrClick();
    void FertigClick();
    void HilfeClick();
    void FormShow();
    void AnleitungClick();
    void NeuClick();

    QLabel* eMailAdr;
    QLabel* eMailAnsage;
    QPushButton* Neu;
    QPlainTextEdit* Aufgabe;
    QLineEdit* Ergebnis;
    QPushButton* Fertig;
    QProgressBar* ProgressBar1;
    QPlainTextEdit* Auswertung;
    QCheckBox* CheckBoxPlus;
    QCheckBox* CheckBoxMinus;
    QCheckBox* CheckBoxMal;
    QCheckBox* CheckBoxDurch;
    QPushButton* Hilfe;
    QCheckBox* positiv;
    QPlainTextEdit* Anleitung;

    QWidget* m_hilfeFenster = nullptr;
    mirelo::MersenneRandom m_random;
    mirelo::Trainer m_trainer{*this, m_random};
};
