// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// listen() hands each event to the C++ handler it was given, and only that
// one: two targets, each with its own handler, and a handler that sees the
// event it was called for. Run by Node.js; the test reads what it prints.

#include "Dom.h"

#include <cstdio>
#include <string>

using web::val;

int main()
{
    val first = val::global("EventTarget").new_();
    val second = val::global("EventTarget").new_();
    const auto heard = [](const char* who) {
        return [who](const val& event) {
            std::printf("%s heard %s\n", who, event["type"].as<std::string>().c_str());
        };
    };
    web::listen(first, "ping", heard("first"));
    web::listen(second, "pong", heard("second"));
    second.call<bool>("dispatchEvent", val::global("Event").new_(val("pong")));
    first.call<bool>("dispatchEvent", val::global("Event").new_(val("ping")));
    // Not listened for: nobody hears it.
    first.call<bool>("dispatchEvent", val::global("Event").new_(val("pong")));
    std::printf("done\n");
    return 0;
}
