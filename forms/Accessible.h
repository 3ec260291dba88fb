// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Gives the widgets of one of the program's classes the accessible
// interface a screen reader should meet, in place of the one Qt would pick
// by their base class.

#include <QAccessible>

#include <type_traits>

// From the first call on, Qt asks `make` (a lambda without captures, taking
// a W*) for the interface of each W; later calls change nothing.
template <typename W, typename Make>
void provideAccessible(Make)
{
    static_assert(std::is_empty_v<Make>, "the factory is a plain function: no captures");
    static const bool installed =
        (QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
             auto* widget = dynamic_cast<W*>(object);
             return widget ? Make{}(widget) : nullptr;
         }),
         true);
    Q_UNUSED(installed);
}
