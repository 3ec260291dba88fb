// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Mirelo in the browser: once the WebAssembly module runs, the page gives
// index.html's elements their behaviour, and lives as long as the page; the
// browser's event loop drives it.

#include "Dom.h"
#include "MainPage.h"

namespace {

using web::val;

// Where the browser allows a service worker (HTTPS, or this machine), the
// page keeps its files for the next visit without network (sw.js).
void keepForOffline()
{
    val navigator = val::global("navigator");
    if (!val::global("isSecureContext").as<bool>() || navigator["serviceWorker"].isUndefined())
        return;
    val workers = navigator["serviceWorker"];
    // A failed registration leaves the page working online, as over plain
    // HTTP; the console tells why, for whoever looks after the server.
    workers.call<val>("register", val("sw.js")).call<void>("catch", web::callback([](const val& error) {
        val::global("console").call<void>(
            "warn", val("Mirelo works online only: its service worker was not registered:"), error);
    }));
    // The page has started: the worker may let go of what only pages of
    // earlier versions needed.
    workers["ready"].call<void>("then", web::callback([](const val& registration) {
        registration["active"].call<void>("postMessage", val("started"));
    }));
}

} // namespace

int main()
{
    // The sentence for a page that cannot start goes once it has.
    val notice = val::global("document").call<val>("getElementById", val("Hinweis"));
    if (!notice.isNull())
        notice.call<void>("remove");
    static web::MainPage Form1;
    keepForOffline();
    return 0;
}
