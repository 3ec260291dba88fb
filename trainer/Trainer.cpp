#include "Trainer.h"

#include "Conversions.h"
#include "Grading.h"

namespace mirelo {

namespace {

const char* symbolText(Rechenart rechenart)
{
    switch (rechenart) {
    case Rechenart::Plus:
        return "+ ";
    case Rechenart::Minus:
        return "- ";
    case Rechenart::Mal:
        return "\u00B7 "; // middle dot
    case Rechenart::Durch:
        break;
    }
    return ": ";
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

Rechenart RechenartWuerfeln(RandomSource& random)
{
    return alleRechenarten[static_cast<std::size_t>(random.Random(4))];
}

Trainer::Trainer(TrainerWindow& window, RandomSource& random)
    : m_window(window)
    , m_random(random)
{
}

Ansicht Trainer::ansicht() const
{
    const auto& s = m_state;
    const bool laeuft = s.Anzahl > 0;
    // While a series runs one task is always posed and not yet graded.
    return {laeuft, s.Auswahl, s.AufgabeText, s.AuswertungText, s.Richtige, laeuft ? s.Anzahl - 1 : 0};
}

void Trainer::Starten(Rechenarten auswahl, bool nurPositiv)
{
    m_state.Auswahl = auswahl;
    m_state.nurPositiv = nurPositiv;
    if (m_state.Auswahl.leer())
        PlusErzwingen();
    m_random.Randomize();
    m_state.Anzahl = 0;
    m_state.Richtige = 0;
    m_state.AuswertungText = "Gib das Ergebnis ein und best\u00E4tige mit [ENTER]";
    NeueAufgabe();
    m_window.zeigen(ansicht());
}

void Trainer::PlusErzwingen()
{
    // At least one operation is always on; the window shows "+" checked again.
    m_state.Auswahl = {Rechenart::Plus};
}

std::int32_t Trainer::zieheZahl()
{
    std::int32_t zahl = m_random.Random(21) - 10;
    while (m_state.nurPositiv && zahl < 0)
        zahl = m_random.Random(21) - 10;
    return zahl;
}

Rechenart Trainer::RechenartWaehlen()
{
    // Drawn from all four and redrawn until chosen, so each chosen one has
    // the same chance.
    Rechenart rechenart = RechenartWuerfeln(m_random);
    while (!m_state.Auswahl.enthaelt(rechenart))
        rechenart = RechenartWuerfeln(m_random);
    return rechenart;
}

void Trainer::NeueAufgabe()
{
    auto& s = m_state;
    ++s.Anzahl;
    std::int32_t zahl1 = zieheZahl();
    std::int32_t zahl2 = zieheZahl();
    const Rechenart rechenart = RechenartWaehlen();

    // A division is built backwards from its quotient, so the divisor must not be 0.
    while (rechenart == Rechenart::Durch && zahl2 == 0)
        zahl2 = zieheZahl();
    // Without negative numbers a difference must not drop below 0. One draw
    // from the whole range each time: the condition alone keeps it in 0..zahl1.
    while (rechenart == Rechenart::Minus && s.nurPositiv && (zahl2 > zahl1 || zahl2 < 0))
        zahl2 = m_random.Random(21) - 10;

    switch (rechenart) {
    case Rechenart::Plus:
        s.Loesung = zahl1 + zahl2;
        break;
    case Rechenart::Minus:
        s.Loesung = zahl1 - zahl2;
        break;
    case Rechenart::Mal:
        s.Loesung = zahl1 * zahl2;
        break;
    case Rechenart::Durch:
        s.Loesung = zahl1;
        zahl1 *= zahl2;
        break;
    }

    s.AufgabeText.clear();
    appendOperand(s.AufgabeText, zahl1);
    s.AufgabeText += ' ';
    s.AufgabeText += symbolText(rechenart);
    appendOperand(s.AufgabeText, zahl2);
    s.AufgabeText += " =";
}

void Trainer::ErgebnisPruefen(std::string_view eingabe, std::string_view dezimaltrenner)
{
    auto& s = m_state;
    // Before the first series no task stands to be answered.
    if (s.Anzahl == 0)
        return;

    const auto zahl = StrToInt(eingabe);
    if (!zahl) {
        // The same task waits for a fresh answer: the refused text goes
        // before the message says why.
        m_window.zeigen(ansicht());
        m_window.melden("Keine g\u00FCltige Eingabe");
        return;
    }

    // The wrong answer is still to be seen while the message is up.
    if (*zahl != s.Loesung)
        m_window.melden("Richtig war: " + IntToStr(s.Loesung));
    else
        ++s.Richtige;

    const double prozent = ProzentVon(s.Richtige, s.Anzahl);
    s.AuswertungText = AuswertungText(s.Richtige, s.Anzahl, prozent, ZensurFuer(prozent), dezimaltrenner);
    NeueAufgabe();
    m_window.zeigen(ansicht());
}

} // namespace mirelo
