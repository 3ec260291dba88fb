// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// listen() hands an event to the function the page exports under the name
// it is given; a name the page does not export must stop the page as it is
// built, with an error that names it, instead of leaving a control that
// silently does nothing. Run by Node.js; the test reads what it prints.

#include "Dom.h"

#include <emscripten/bind.h>
#include <emscripten/em_asm.h>

#include <cstdio>

using emscripten::val;

EMSCRIPTEN_BINDINGS(domCheck)
{
    emscripten::function("Heard", +[](val event) { std::printf("heard %s\n", event["type"].as<std::string>().c_str()); });
    emscripten::function("ListenForUnknown", +[] {
        web::listen(val::global("EventTarget").new_(), "ping", "NoSuchHandler");
    });
}

int main()
{
    val target = val::global("EventTarget").new_();
    web::listen(target, "ping", "Heard");
    target.call<bool>("dispatchEvent", val::global("Event").new_(val("ping")));
    std::fflush(stdout);
    // The error goes to whoever builds the page; here that is this script.
    EM_ASM({
        try {
            Module.ListenForUnknown();
            console.log('listened for an unknown handler');
        } catch (error) {
            console.log('refused: ' + error.message);
        }
    });
    return 0;
}
