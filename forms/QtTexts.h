// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QCoreApplication;

// Qt's own texts (the context menus of the text fields, for one) in German,
// as every other text of the program. Returns false where Qt's German
// translation is not installed; Qt's English texts then remain.
bool installGermanQtTexts(QCoreApplication& app);
