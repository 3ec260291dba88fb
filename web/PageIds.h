// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The ids of the page's elements that the window description
// (Fenstertexte.h) does not give, for the markup that index.html holds
// (tools/IndexHtml.cpp writes it) and the page that finds its elements by
// them. Every control of the description has its name as its id.

namespace web::ids {

inline constexpr char Form1[] = "Form1";
// The task and the evaluation as they are shown, beside their fields.
inline constexpr char AufgabeText[] = "AufgabeText";
inline constexpr char AuswertungText[] = "AuswertungText";
inline constexpr char ProgressBar1Fill[] = "ProgressBar1Fill";
inline constexpr char Feedback[] = "Feedback";
// The message: the dialog, its text and its "OK".
inline constexpr char Meldung[] = "Meldung";
inline constexpr char MeldungText[] = "MeldungText";
inline constexpr char MeldungOK[] = "MeldungOK";
// The live region of announcements, and the bubble of a hint.
inline constexpr char Ansage[] = "Ansage";
inline constexpr char HintBubble[] = "HintBubble";

// A modal dialog's pane: its id, then this.
inline constexpr char Pane[] = "Pane";

} // namespace web::ids
