// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads a task text back, as a pupil reads it, for the page's tests, the
// benchmarks, the screenshot scripts and (through its command line) the
// shell tests: "(-3) · 4 =" gives -12, and a screen reader hears it as
// "minus 3 mal 4". A negative number must stand in parentheses and a
// non-negative one must not; anything that is not such a task is an error,
// not a number. A task heard is written back the same way.
//   node tests/TaskText.mjs "TASK"            prints its result, or fails
//   node tests/TaskText.mjs --heard "WORDS"   the same for a task heard
//   node tests/TaskText.mjs --written "WORDS" the task text of a task heard

import { argv, exit, stderr } from 'node:process';
import { fileURLToPath } from 'node:url';

const operand = String.raw`(\(-\d{1,3}\)|\d{1,3})`;
const task = new RegExp(`^${operand} ([-+·:]) ${operand} =$`);

function parse(text) {
    const match = task.exec(text);
    if (!match)
        throw new Error(`not a task: "${text}"`);
    return { a: Number(match[1].replace(/[()]/g, '')), sign: match[2], b: Number(match[3].replace(/[()]/g, '')) };
}

// A number read aloud: -6 is "minus 6".
export function spokenNumber(n) {
    return n < 0 ? `minus ${-n}` : String(n);
}

// `text` read aloud, or an Error thrown where it is no task.
export function spoken(text) {
    const { a, sign, b } = parse(text);
    const words = { '+': 'plus', '-': 'minus', '·': 'mal', ':': 'geteilt durch' }[sign];
    return `${spokenNumber(a)} ${words} ${spokenNumber(b)}`;
}

// The task text of a task heard: "minus 3 mal 4" is "(-3) · 4 =", or an
// Error thrown where it is no task.
export function written(words) {
    const number = String.raw`(minus )?(\d{1,3})`;
    const match = new RegExp(`^${number} (plus|minus|mal|geteilt durch) ${number}$`).exec(words);
    if (!match)
        throw new Error(`not a task heard: "${words}"`);
    const operand = (minus, digits) => (minus ? `(-${digits})` : digits);
    const sign = { plus: '+', minus: '-', mal: '·', 'geteilt durch': ':' }[match[3]];
    return `${operand(match[1], match[2])} ${sign} ${operand(match[4], match[5])} =`;
}

// The result of `text`, or an Error thrown where it is no task.
export function solve(text) {
    const { a, sign, b } = parse(text);
    // Whole numbers only: "0 · (-3)" is 0, not JavaScript's -0.
    return { '+': a + b, '-': a - b, '·': a * b, ':': a / b }[sign] + 0;
}

if (argv[1] === fileURLToPath(import.meta.url)) {
    try {
        const heard = () => written(argv[3] ?? '');
        console.log({ '--heard': () => solve(heard()), '--written': heard }[argv[2]]?.() ?? solve(argv[2] ?? ''));
    } catch (error) {
        stderr.write(`${error.message}\n`);
        exit(1);
    }
}
