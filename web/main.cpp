// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Mirelo in the browser: the page is built once the WebAssembly module runs,
// and lives as long as the page; the browser's event loop drives it.

#include "MainPage.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace {

using emscripten::val;

// A failed registration leaves the page working online, as over plain HTTP.
void ServiceWorkerFailed(val) {}

// Where the browser allows a service worker (HTTPS, or this machine), the
// page keeps its files for the next visit without network (sw.js).
void keepForOffline()
{
    val navigator = val::global("navigator");
    if (!val::global("isSecureContext").as<bool>() || navigator["serviceWorker"].isUndefined())
        return;
    navigator["serviceWorker"]
        .call<val>("register", val("sw.js"))
        .call<void>("catch", val::module_property("ServiceWorkerFailed"));
}

} // namespace

EMSCRIPTEN_BINDINGS(offline)
{
    emscripten::function("ServiceWorkerFailed", &ServiceWorkerFailed);
}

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
