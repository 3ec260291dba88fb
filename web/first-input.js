// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Stands inside index.html, named by its hash in the page's security
// policy, and runs as the page is parsed: it keeps what the pupil does on
// the instructions before the page's module has started (a key pressed, a
// click or a tap), so that nothing is lost while the module still loads.
// The module takes what was kept once, through mireloKeptInput(), and
// from then on hears every event itself.
'use strict';
(() => {
    const kept = [];
    const keep = (event) => {
        // A key goes to the instructions once the module has given them
        // the focus; before that, to the document.
        const target = event.target;
        const onInstructions = target.closest && target.closest('#Anleitung');
        if (event.type === 'click' && onInstructions) {
            kept.push({ type: 'click', preventDefault() {} });
        } else if (event.type === 'keydown' && (onInstructions || target === document.body
                   || target === document.documentElement)) {
            kept.push({
                type: 'keydown', key: event.key, ctrlKey: event.ctrlKey, metaKey: event.metaKey,
                altKey: event.altKey, isComposing: event.isComposing, repeat: event.repeat, preventDefault() {},
            });
        }
    };
    document.addEventListener('keydown', keep, true);
    document.addEventListener('click', keep, true);
    window.mireloKeptInput = () => {
        document.removeEventListener('keydown', keep, true);
        document.removeEventListener('click', keep, true);
        delete window.mireloKeptInput;
        return kept;
    };
})();
