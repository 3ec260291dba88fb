// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Trainer.h"

#include "Benotung.h"
#include "Umwandlungen.h"

#include <string>
#include <utility>

namespace mirelo {

namespace {

// The sign as it is written and as it is read aloud.
struct Zeichen {
    const char* geschrieben;
    const char* gesprochen;
};

Zeichen zeichenFuer(Rechenart rechenart)
{
    switch (rechenart) {
    case Rechenart::Plus:
        return {"+ ", "plus"};
    case Rechenart::Minus:
        return {"- ", "minus"};
    case Rechenart::Mal:
        return {"\u00B7 ", "mal"}; // middle dot
    case Rechenart::Durch:
        break;
    }
    return {": ", "geteilt durch"};
}

// A negative operand stands in parentheses: "(-3) · 4 =".
void zahlAnhaengen(std::string& text, std::int32_t zahl)
{
    if (zahl < 0)
        text += '(';
    text += IntToStr(zahl);
    if (zahl < 0)
        text += ')';
}

// Read aloud, a negative operand is "minus 3", never "Klammer auf".
std::string zahlGesprochen(std::int32_t zahl)
{
    return zahl < 0 ? "minus " + IntToStr(-zahl) : IntToStr(zahl);
}

// What a screen reader says of a task as it is posed, always last:
// "Aufgabe minus 3 mal 4". No colon: at their own settings screen readers
// read it out ("Aufgabe Doppelpunkt").
std::string aufgabeAnsage(const Ansicht& ansicht)
{
    return "Aufgabe " + ansicht.aufgabeGesprochen;
}

// One of the four operations, each with the same chance.
Rechenart RechenartWuerfeln(Zufallsquelle& zufall)
{
    return alleRechenarten[static_cast<std::size_t>(zufall.Random(4))];
}

} // namespace

Trainer::Trainer(TrainerFenster& fenster, Zufallsquelle& zufall)
    : m_fenster(fenster)
    , m_zufall(zufall)
{
}

void Trainer::Starten(Rechenarten auswahl, bool nurPositiv)
{
    m_ansicht.Auswahl = auswahl;
    m_nurPositiv = nurPositiv;
    // A box change starts a series too, and "+" may come back on by itself:
    // a pupil who cannot see the window hears both.
    std::string ansage = "Neue Serie";
    if (m_ansicht.Auswahl.leer()) {
        PlusErzwingen();
        ansage += ", Plus-Aufgaben wieder gew\u00E4hlt";
    }
    m_zufall.Randomize();
    m_ansicht.Anzahl = 0;
    m_ansicht.Richtige = 0;
    m_ansicht.auswertung = aufforderung;
    m_ansicht.auswertungGesprochen = aufforderungGesprochen;
    NeueAufgabe();
    m_fenster.zeigen({.ansicht = m_ansicht,
                      .meldung = {},
                      .meldungGesprochen = {},
                      .urteil = {},
                      .meldungZuerst = false,
                      .ansage = ansage + ". " + aufgabeAnsage(m_ansicht)});
}

void Trainer::PlusErzwingen()
{
    // At least one operation is always on; the window shows "+" checked again.
    m_ansicht.Auswahl = {Rechenart::Plus};
}

std::int32_t Trainer::zieheZahl()
{
    std::int32_t zahl = m_zufall.Random(21) - 10;
    while (m_nurPositiv && zahl < 0)
        zahl = m_zufall.Random(21) - 10;
    return zahl;
}

Rechenart Trainer::RechenartWaehlen()
{
    // Drawn from all four and redrawn until chosen, so each chosen one has
    // the same chance.
    Rechenart rechenart = RechenartWuerfeln(m_zufall);
    while (!m_ansicht.Auswahl.enthaelt(rechenart))
        rechenart = RechenartWuerfeln(m_zufall);
    return rechenart;
}

void Trainer::NeueAufgabe()
{
    ++m_ansicht.Anzahl;
    std::int32_t Zahl1 = zieheZahl();
    std::int32_t Zahl2 = zieheZahl();
    const Rechenart rechenart = RechenartWaehlen();

    // A division is built backwards from its quotient, so the divisor must not be 0.
    while (rechenart == Rechenart::Durch && Zahl2 == 0)
        Zahl2 = zieheZahl();
    // Without negative numbers a difference must not drop below 0. One draw
    // from the whole range each time: the condition alone keeps it in 0..Zahl1.
    while (rechenart == Rechenart::Minus && m_nurPositiv && (Zahl2 > Zahl1 || Zahl2 < 0))
        Zahl2 = m_zufall.Random(21) - 10;

    switch (rechenart) {
    case Rechenart::Plus:
        Loesung = Zahl1 + Zahl2;
        break;
    case Rechenart::Minus:
        Loesung = Zahl1 - Zahl2;
        break;
    case Rechenart::Mal:
        Loesung = Zahl1 * Zahl2;
        break;
    case Rechenart::Durch:
        Loesung = Zahl1;
        Zahl1 *= Zahl2;
        break;
    }

    const Zeichen zeichen = zeichenFuer(rechenart);
    std::string& text = m_ansicht.AufgabeText;
    text.clear();
    zahlAnhaengen(text, Zahl1);
    text += ' ';
    text += zeichen.geschrieben;
    zahlAnhaengen(text, Zahl2);
    text += " =";
    m_ansicht.aufgabeGesprochen = zahlGesprochen(Zahl1) + ' ' + zeichen.gesprochen + ' ' + zahlGesprochen(Zahl2);
}

void Trainer::ergebnisPruefen(std::string_view eingabe, std::string_view dezimaltrenner)
{
    // Before the first series no task stands to be answered.
    if (!m_ansicht.serieLaeuft())
        return;

    const auto Eingabe = StrToInt(eingabe);
    if (!Eingabe) {
        // The same task waits for a fresh answer.
        m_fenster.zeigen({.ansicht = m_ansicht,
                          .meldung = "Keine g\u00FCltige Eingabe",
                          .meldungGesprochen = "Keine g\u00FCltige Eingabe",
                          .urteil = {},
                          .meldungZuerst = false,
                          .ansage = aufgabeAnsage(m_ansicht)});
        return;
    }

    const bool richtig = *Eingabe == Loesung;
    // Said before the next task replaces Loesung. The verdict "Falsch" goes
    // with it, to be heard first; the announcement does not repeat either.
    std::string meldung = richtig ? std::string() : "Richtig war: " + IntToStr(Loesung);
    std::string meldungGesprochen = richtig ? std::string() : "Richtig war " + zahlGesprochen(Loesung);
    if (richtig)
        ++m_ansicht.Richtige;
    const double Prozent = prozentVon(m_ansicht.Richtige, m_ansicht.Anzahl);
    const Wertung wertung{m_ansicht.Richtige, m_ansicht.Anzahl, Prozent, zensurFuer(Prozent)};
    m_ansicht.auswertung = auswertungsSatz(wertung, dezimaltrenner);
    m_ansicht.auswertungGesprochen = auswertungsSatzGesprochen(wertung);
    m_ansicht.BalkenUmfang = m_ansicht.Anzahl;
    NeueAufgabe();

    // "Zensur 2, Aufgabe": a grade followed by a full stop and a capital
    // would be read as an ordinal ("zweite Aufgabe").
    std::string ansage = richtig ? "Richtig. " : "";
    ansage += wertungKurz(wertung) + ", " + aufgabeAnsage(m_ansicht);
    m_fenster.zeigen({.ansicht = m_ansicht,
                      .meldung = std::move(meldung),
                      .meldungGesprochen = std::move(meldungGesprochen),
                      .urteil = richtig ? std::string() : "Falsch",
                      .meldungZuerst = !richtig,
                      .ansage = std::move(ansage)});
}

} // namespace mirelo
