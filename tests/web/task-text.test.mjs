// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The scripts' reader of task texts (tests/TaskText.mjs) reads every task of
// tests/spoken-tasks.tsv as the table says: its words, the task written back
// from them, and its result; and refuses what is no task.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { readFileSync } from 'node:fs';

import { solve, spoken, written } from '../TaskText.mjs';

const rows = readFileSync(new URL('../spoken-tasks.tsv', import.meta.url), 'utf8').split('\n')
    .filter((line) => line && !line.startsWith('#'))
    .map((line) => line.split('\t'));

test('every task of the table: its words, written back, and its result', () => {
    assert.ok(rows.length > 0);
    for (const [shown, heard, result] of rows) {
        assert.equal(spoken(shown), heard, shown);
        assert.equal(written(heard), shown, heard);
        assert.equal(solve(shown), Number(result), shown);
    }
});

test('what is no task is refused', () => {
    for (const text of ['', '-3 · 4 =', '(3) + 1 =', '3 + 1', '3 × 4 =', '(-3) · 4 = ', '1000 + 1 ='])
        assert.throws(() => solve(text), /not a task/, JSON.stringify(text));
    for (const words of ['', 'drei plus 4', 'minus minus 3 mal 4', '3 hoch 4'])
        assert.throws(() => written(words), /not a task heard/, JSON.stringify(words));
});
