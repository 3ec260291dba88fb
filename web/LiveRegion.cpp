// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LiveRegion.h"

#include "PageIds.h"

namespace web {

LiveRegion::LiveRegion()
    : m_region(byId(ids::Ansage))
{
}

// A live region says a text once it changes; the same text again is made to
// differ by a blank that is not heard.
void LiveRegion::say(const std::string& text)
{
    const bool same = m_region["textContent"].as<std::string>() == text;
    setText(m_region, same ? text + "\u00A0" : text);
}

void LiveRegion::clear()
{
    setText(m_region, "");
}

} // namespace web
