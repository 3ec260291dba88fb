#pragma once

// What the trainer needs of its window, and nothing more. The main window
// implements it with Qt widgets; tests implement it with a recording fake.
// Texts are UTF-8.

#include <string>

namespace mirelo {

// The check boxes the trainer reads: the four operations and "nur positive Zahlen".
enum class Box { Plus, Minus, Mal, Durch, Positiv };

class TrainerWindow {
public:
    virtual ~TrainerWindow() = default;

    virtual bool isChecked(Box box) const = 0;
    // Checks the "+" box. Like a click on it, a change of its state starts a
    // new series (Trainer::Starten) before this returns.
    virtual void checkPlus() = 0;

    virtual void hideAnleitung() = 0;
    virtual void focusErgebnis() = 0;
    virtual std::string ergebnisText() const = 0;
    virtual void setErgebnisText(const std::string& text) = 0;
    virtual void setAufgabeText(const std::string& text) = 0;
    virtual void setAuswertungText(const std::string& text) = 0;
    // The progress bar runs from 0 to its maximum.
    virtual void setProgressMaximum(int maximum) = 0;
    virtual void setProgressValue(int value) = 0;

    // A modal message with one "OK" button; returns once the pupil has closed it.
    virtual void showMessage(const std::string& text) = 0;
    // The decimal separator of the user's locale.
    virtual std::string decimalSeparator() const = 0;
};

} // namespace mirelo
