// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// For IndexHtml.cpp, run by Node.js: a text's SHA-256 in base64, as the
// page's security policy names what index.html holds.
'use strict';
globalThis.mireloSha256 = (text) => require('crypto').createHash('sha256').update(text, 'utf8').digest('base64');
