// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What changes on the page's read-only fields (index.html's task,
// evaluation and instructions, written by tools/IndexHtml.cpp): a field a
// screen reader reads as read-only text, as the desktop's memos, with the
// text shown hidden from screen readers and the same in words as its
// description (Dom.h's two parts).

#include "Dom.h"

#include "Fenstertexte.h"

#include <string>

namespace web {

// A read-only field's new texts, in a copy of `field` that takes its place
// (attributes and all, the page's inert too): Firefox reports a field's
// changed description only as the focus comes onto it, after Orca has read
// the old one, and Orca 43 cannot read a field of WebKitGTK whose text has
// changed. A new field is read with its own texts. A braille display shows
// the field's name and `braille`, the text as it is shown (PageTexts.h).
// Nothing changes where the texts are those the field has.
void setFieldText(val& field, const mirelo::texte::Steuerelement& texts, const std::string& shown,
                  const std::string& spoken, const std::string& braille);

} // namespace web
