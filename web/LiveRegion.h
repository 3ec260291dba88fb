// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a screen reader says without the focus moving: a polite live region,
// unseen (index.html's), that says each text it is given.

#include "Dom.h"

#include <string>

namespace web {

class LiveRegion {
public:
    LiveRegion();

    // Has `text` said, also when it is the same as the last one (a second
    // refused answer).
    void say(const std::string& text);
    void clear();

private:
    val m_region;
};

} // namespace web
