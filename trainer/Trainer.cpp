#include "Trainer.h"

#include "Conversions.h"
#include "Grading.h"

namespace mirelo {

using namespace Rechenarten;

namespace {

const char* symbolText(std::int32_t rechenart)
{
    switch (rechenart) {
    case Plus:
        return "+ ";
    case Minus:
        return "- ";
    case Mal:
        return "\u00B7 "; // middle dot
    default:
        return ": ";
    }
}

// A negative operand stands in parentheses: "(-3) · 4 =".
void appendOperand(std::string& text, std::int32_t zahl)
{
    if (zahl < 0)
        text += '(';
    text += IntToStr(zahl);
    if (zahl < 0)
        text += ')';
}

} // namespace

void RechenartWuerfeln(TrainingState& state, RandomSource& random)
{
    state.Wurf = random.Random(4);
    state.Rechenart = std::int32_t{1} << state.Wurf;
}

Trainer::Trainer(TrainerWindow& window, RandomSource& random)
    : m_window(window)
    , m_random(random)
{
}

void Trainer::Starten()
{
    m_random.Randomize();
    m_window.hideAnleitung();
    m_window.focusErgebnis();
    m_state.Anzahl = 0;
    m_state.Richtige = 0;
    m_window.setAuswertungText("Gib das Ergebnis ein und best\u00E4tige mit [ENTER]");
    m_window.setProgressValue(0);
    NeueAufgabe();
}

std::int32_t Trainer::zieheZahl(bool nurPositiv)
{
    std::int32_t zahl = m_random.Random(21) - 10;
    while (nurPositiv && zahl < 0)
        zahl = m_random.Random(21) - 10;
    return zahl;
}

void Trainer::NeueAufgabe()
{
    auto& s = m_state;
    m_window.focusErgebnis();
    ++s.Anzahl;
    m_window.setErgebnisText("");

    const bool nurPositiv = m_window.isChecked(Box::Positiv);
    s.Zahl1 = zieheZahl(nurPositiv);
    s.Zahl2 = zieheZahl(nurPositiv);
    // May start a new series inside (see PlusErzwingen); the operands it
    // leaves behind are the ones used below.
    RechenartWaehlen();

    // A division is built backwards from its quotient, so the divisor must not be 0.
    while (s.Rechenart == Durch && s.Zahl2 == 0)
        s.Zahl2 = zieheZahl(nurPositiv);
    // Without negative numbers a difference must not drop below 0.
    while (s.Rechenart == Minus && nurPositiv && (s.Zahl2 > s.Zahl1 || s.Zahl2 < 0))
        s.Zahl2 = m_random.Random(21) - 10;

    switch (s.Rechenart) {
    case Plus:
        s.Loesung = s.Zahl1 + s.Zahl2;
        break;
    case Minus:
        s.Loesung = s.Zahl1 - s.Zahl2;
        break;
    case Mal:
        s.Loesung = s.Zahl1 * s.Zahl2;
        break;
    default:
        s.Loesung = s.Zahl1;
        s.Zahl1 = s.Zahl1 * s.Zahl2;
        break;
    }

    s.AufgabeText.clear();
    appendOperand(s.AufgabeText, s.Zahl1);
    s.AufgabeText += ' ';
    s.AufgabeText += symbolText(s.Rechenart);
    appendOperand(s.AufgabeText, s.Zahl2);
    s.AufgabeText += " =";
    m_window.setAufgabeText(s.AufgabeText);
}

void Trainer::RechenartWaehlen()
{
    auto& s = m_state;
    s.Rechenart = 0;
    s.Auswahl = 0;
    if (m_window.isChecked(Box::Plus))
        s.Auswahl += Plus;
    if (m_window.isChecked(Box::Minus))
        s.Auswahl += Minus;
    if (m_window.isChecked(Box::Mal))
        s.Auswahl += Mal;
    if (m_window.isChecked(Box::Durch))
        s.Auswahl += Durch;
    if (s.Auswahl == 0)
        PlusErzwingen();
    while ((s.Rechenart & s.Auswahl) == 0)
        RechenartWuerfeln(s, m_random);
}

void Trainer::PlusErzwingen()
{
    // At least one operation is always on. Checking "+" starts a new series
    // inside this call, which poses an addition; Rechenart is then already
    // Plus and the caller draws nothing more.
    m_window.checkPlus();
    m_state.Auswahl = Plus;
}

void Trainer::ErgebnisKeyDown(std::uint16_t key)
{
    auto& s = m_state;
    if (key != VK_RETURN)
        return;
    // Before the first series no task stands to be answered.
    if (s.Anzahl == 0)
        return;

    const auto eingabe = StrToInt(m_window.ergebnisText());
    if (!eingabe) {
        m_window.setErgebnisText("");
        m_window.showMessage("Keine g\u00FCltige Eingabe");
        return;
    }
    s.Eingabe = *eingabe;

    if (s.Eingabe != s.Loesung)
        m_window.showMessage("Richtig war: " + IntToStr(s.Loesung));
    else
        ++s.Richtige;

    m_window.setProgressMaximum(s.Anzahl);
    m_window.setProgressValue(s.Richtige);
    s.Prozent = ProzentVon(s.Richtige, s.Anzahl);
    s.Zensur = ZensurFuer(s.Prozent);
    m_window.setAuswertungText(AuswertungText(s.Richtige, s.Anzahl, s.Prozent, s.Zensur,
                                              m_window.decimalSeparator()));
    NeueAufgabe();
}

} // namespace mirelo
