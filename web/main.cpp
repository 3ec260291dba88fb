// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Mirelo in the browser: the page is built once the WebAssembly module runs,
// and lives as long as the page; the browser's event loop drives it.

#include "MainPage.h"

int main()
{
    static web::MainPage Form1;
    return 0;
}
