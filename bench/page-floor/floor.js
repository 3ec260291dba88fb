// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for the page's benchmark: the least a page can do of what
// Mirelo's does. It shows one line of text and a field, and on a key puts a
// text into the field.
'use strict';

const line = document.createElement('p');
line.id = 'Zeile';
line.textContent = 'Drücke eine Taste um zu beginnen!';
const field = document.createElement('input');
field.id = 'Feld';
document.body.append(line, field);
let count = 0;
document.addEventListener('keydown', (event) => {
    event.preventDefault();
    field.value = `${++count} + ${count} =`;
    line.textContent = field.value;
});
