// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for the page's benchmark: the least a page can do of what
// Mirelo's does. Its page shows one line of text and a field; on a key this
// puts a text into the field.
'use strict';

const line = document.getElementById('Zeile');
const field = document.getElementById('Feld');
window.floorStarted = true;
let count = 0;
document.addEventListener('keydown', (event) => {
    event.preventDefault();
    field.value = `${++count} + ${count} =`;
    line.textContent = field.value;
});
