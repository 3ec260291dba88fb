// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the page's first state into index.html at build time: the page
// as its own code builds it (the instructions over the working surface),
// in the document that first-picture.js gives Node.js, each element marked
// for the page to take it over as it starts (Dom.h). The template's line
// "<!-- first picture -->" makes way for it.
//   node first_picture.js TEMPLATE INDEX_HTML

#include "Dom.h"
#include "MainPage.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::cerr << "usage: first_picture TEMPLATE INDEX_HTML\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string html = text.str();
    const std::string mark = "<!-- first picture -->";
    const auto at = html.find(mark);
    if (!in || at == std::string::npos) {
        std::cerr << argv[1] << ": no line " << mark << '\n';
        return 1;
    }
    web::markElements();
    const web::MainPage page;
    std::string picture;
    const web::val parts = web::document()["body"]["children"];
    for (int i = 0; i < parts["length"].as<int>(); ++i)
        picture += (i ? "\n" : "") + parts[i]["outerHTML"].as<std::string>();
    html.replace(at, mark.size(), picture);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << html;
    return out.flush() ? 0 : 1;
}
