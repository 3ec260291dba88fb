// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The application as the windows need it, and its end.

#include <chrono>

class QApplication;
class QString;

// Names the program and its desktop entry (`appId`) for the desktop, gives
// it its icon, Qt's own texts in German and controls' outlines that stand
// out.
void prepareApplication(QApplication& app, const QString& appId);

// Once the windows are closed the program must end. Tearing down the
// connection to a Wayland compositor can hang in Qt's event thread (Qt 6.8
// under load: the reader waits in wl_display_read_events for ever), and
// a program that stays behind its closed window keeps running unseen. Given
// `grace` for an orderly end, it then ends with `status`.
void endWithin(std::chrono::seconds grace, int status);
