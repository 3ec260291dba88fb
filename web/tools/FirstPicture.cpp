// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes index.html at build time so that the browser can draw the page's
// first state from it and the instructions' face alone, and keep what the
// pupil does before the page's module has started:
// - the style sheet inside it, named in its security policy by its SHA-256
//   (the template's "<!-- style sheet -->" and "{style sheet's hash}");
// - the first-input script inside it, named the same way
//   ("<!-- first input -->" and "{first input's hash}");
// - the page as its own code builds it (the instructions over the working
//   surface), in the document that first-picture.js gives Node.js, each
//   element marked for the page to take it over as it starts (Dom.h), in
//   place of the template's "<!-- first picture -->".
//   node first_picture.js TEMPLATE STYLE_SHEET FIRST_INPUT INDEX_HTML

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
    if (argc != 5) {
        std::cerr << "usage: first_picture TEMPLATE STYLE_SHEET FIRST_INPUT INDEX_HTML\n";
        return 2;
    }
    std::string html, style, script;
    if (!read(argv[1], html) || !read(argv[2], style) || !read(argv[3], script)) {
        std::cerr << "first_picture: cannot read " << argv[1] << ", " << argv[2] << " or " << argv[3] << '\n';
        return 1;
    }
    const auto hash = [](const std::string& text) {
        return "'sha256-" + web::val::global("mireloSha256")(web::val(text)).as<std::string>() + "'";
    };

    web::markElements();
    const web::MainPage page;
    const std::string picture = web::val::global("mireloFirstPicture")().as<std::string>();

    for (const auto& [mark, by] : {std::pair<std::string, std::string>{"<!-- style sheet -->", "<style>" + style + "</style>"},
                                   {"{style sheet's hash}", hash(style)},
                                   {"<!-- first input -->", "<script>" + script + "</script>"},
                                   {"{first input's hash}", hash(script)},
                                   {"<!-- first picture -->", picture}}) {
        if (!replace(html, mark, by)) {
            std::cerr << argv[1] << ": no " << mark << '\n';
            return 1;
        }
    }
    std::ofstream out(argv[4], std::ios::binary | std::ios::trunc);
    out << html;
    return out.flush() ? 0 : 1;
}
