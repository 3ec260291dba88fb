// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Does, for the tests, what a screen reader does first to a window:
//   uia_wake TITLE
// sends the window titled TITLE one WM_GETOBJECT for its UI Automation root,
// which starts Qt's UI Automation bridge and hands Qt's root element to the
// UI Automation core.

#include <windows.h>

#include <stdio.h>

int main(void)
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 2) {
        fputs("usage: uia_wake TITLE\n", stderr);
        return 2;
    }
    HWND window = FindWindowW(NULL, argv[1]);
    if (!window) {
        fputs("no such window\n", stderr);
        return 1;
    }
    DWORD_PTR result = 0;
    const LPARAM uiaRootObjectId = -25;
    if (!SendMessageTimeoutW(window, WM_GETOBJECT, 0, uiaRootObjectId, SMTO_ABORTIFHUNG, 5000, &result)) {
        fputs("the window did not answer\n", stderr);
        return 1;
    }
    return 0;
}
