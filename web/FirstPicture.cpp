// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes index.html at build time so that the browser can draw the page's
// first state from it and the instructions' face alone:
// - the style sheet inside it, named in its security policy by its SHA-256
//   (the template's "<!-- style sheet -->" and "{style sheet's hash}");
// - the page as its own code builds it (the instructions over the working
//   surface), in the document that first-picture.js gives Node.js, each
//   element marked for the page to take it over as it starts (Dom.h), in
//   place of the template's "<!-- first picture -->".
//   node first_picture.js TEMPLATE STYLE_SHEET INDEX_HTML

#include "Dom.h"
#include "MainPage.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

bool read(const char* path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    text = content.str();
    return static_cast<bool>(in);
}

// Puts `by` in the place of `mark` in `html`; false where there is none.
bool replace(std::string& html, const std::string& mark, const std::string& by)
{
    const auto at = html.find(mark);
    if (at == std::string::npos)
        return false;
    html.replace(at, mark.size(), by);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::cerr << "usage: first_picture TEMPLATE STYLE_SHEET INDEX_HTML\n";
        return 2;
    }
    std::string html, style;
    if (!read(argv[1], html) || !read(argv[2], style)) {
        std::cerr << "first_picture: cannot read " << argv[1] << " or " << argv[2] << '\n';
        return 1;
    }
    const std::string hash =
        "'sha256-" + web::val::global("mireloSha256")(web::val(style)).as<std::string>() + "'";

    web::markElements();
    const web::MainPage page;
    std::string picture;
    const web::val parts = web::document()["body"]["children"];
    for (int i = 0; i < parts["length"].as<int>(); ++i)
        picture += (i ? "\n" : "") + parts[i]["outerHTML"].as<std::string>();

    for (const auto& [mark, by] : {std::pair<std::string, std::string>{"<!-- style sheet -->", "<style>" + style + "</style>"},
                                   {"{style sheet's hash}", hash},
                                   {"<!-- first picture -->", picture}}) {
        if (!replace(html, mark, by)) {
            std::cerr << argv[1] << ": no " << mark << '\n';
            return 1;
        }
    }
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << html;
    return out.flush() ? 0 : 1;
}
