// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The document in which FirstPicture.cpp builds the page's first state at
// build time: jsdom's (Debian's node-jsdom), with stand-ins for what jsdom
// lacks and the page asks for as it is built.
'use strict';
// In the JavaScript that emscripten's optimizer reads: no ?. and no ??.

(() => {
    const { JSDOM } = require('jsdom');
    const { window } = new JSDOM('<!DOCTYPE html><html lang="de"><head></head><body></body></html>');
    globalThis.window = window;
    globalThis.document = window.document;
    globalThis.location = window.location;
    // A mouse points: the first picture is the same on every device, and
    // the page adds what fingers need as it starts.
    globalThis.matchMedia = () => ({ matches: false });
    globalThis.requestAnimationFrame = () => 0;

    // The body's content as index.html holds it. A box's state is its
    // checked attribute there. Styles the page sets stay out: the page's
    // security policy allows no style attribute in markup, and the page
    // sets them again as it starts.
    globalThis.mireloFirstPicture = () => {
        for (const box of document.querySelectorAll('input[type=checkbox]'))
            box.defaultChecked = box.checked;
        for (const styled of document.querySelectorAll('[style]'))
            styled.removeAttribute('style');
        return [...document.body.children].map((element) => element.outerHTML).join('\n');
    };
    // For the page's security policy: a text's SHA-256 in base64.
    globalThis.mireloSha256 = (text) => require('crypto').createHash('sha256').update(text, 'utf8').digest('base64');
})();
