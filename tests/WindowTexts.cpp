// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes what both windows show of each control, from this build's texts,
// to the file its argument names, for the page's test to compare the page
// with.
//   window_texts FILE

#include "WindowTexts.h"

#include <fstream>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << mirelo::test::windowTextsJson();
    return file.flush() ? 0 : 1;
}
