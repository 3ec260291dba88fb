// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Controls.h"

#include "PageTexts.h"

namespace web {

void setFieldText(val& field, const mirelo::texte::Steuerelement& texts, const std::string& shown,
                  const std::string& spoken, const std::string& braille)
{
    const val parts = field["children"];
    // The spoken part is the first child, the shown one the second; both must match for the field
    // to stay as it is.
    if (parts[0]["textContent"].as<std::string>() == spoken && parts[1]["textContent"].as<std::string>() == shown)
        return;
    val fresh = field.call<val>("cloneNode", true);
    setText(fresh, shown, spoken);
    setBrailleLabel(fresh, fieldBraille(texts, braille));
    field.call<void>("replaceWith", fresh);
    // The caller's handle must follow the swap: the old element is detached now, and later writes
    // to it would never reach the page.
    field = fresh;
}

} // namespace web
