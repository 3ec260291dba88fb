// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A long random session on the page, seeded: clicks on every element
// (hidden and inert ones too), keys to whatever has the focus or to any
// element, text typed and pasted, the focus moved by script, right, wrong
// and unreadable answers, messages and the help opened and closed, frames
// let pass or not, and between them keys, text and clicks from the driver
// as a pupil's own and the window resized. After every event the page is
// checked against a model of the trainer: the evaluation is what the tasks
// shown and the answers given make, nothing is graded behind a message,
// an answer given is graded or refused with its message, the task is one
// of the operations ticked; and no script error, console error or report
// of the security policy. Most events are given by a script in the page,
// which checks after each; the driver's are checked from here. The tasks
// follow from the seed too (the page's clock, which seeds each series, is
// the test's), so a run replays as far as the browser's timing agrees.
//   MIRELO_SESSION_SEED=<n>    replays a run (every failure names its seed)
//   MIRELO_SESSION_EVENTS=<n>  its length, 10000 by default

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { Prompt, engine, lacking, open } from './harness.mjs';

const seed = Number(process.env.MIRELO_SESSION_SEED ?? Math.floor(Math.random() * 2 ** 32));
const events = Number(process.env.MIRELO_SESSION_EVENTS ?? 10000);

// mulberry32: a small generator whose run follows from its seed.
function generator(state) {
    return () => {
        state = (state + 0x6D2B79F5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 2 ** 32;
    };
}

// Everything the page's script side needs: the model, the events it gives
// and the checks after each. It runs in the page, so it takes nothing from
// here but its arguments.
function install(prompt, clock) {
    const $ = (id) => document.getElementById(id);
    const problems = [];
    addEventListener('error', (event) => problems.push(`script error: ${event.message}`));
    addEventListener('unhandledrejection', (event) => problems.push(`unhandled rejection: ${event.reason}`));
    document.addEventListener('securitypolicyviolation',
        (event) => problems.push(`security policy: ${event.violatedDirective} ${event.blockedURI}`));
    const consoleError = console.error.bind(console);
    console.error = (...parts) => {
        problems.push(`console error: ${parts.join(' ')}`);
        consoleError(...parts);
    };
    // ENDE asks the browser to close the page, which closes the driver's
    // pages; a pupil's tab stays. The feedback address opens no mail program.
    window.close = () => {};
    // The trainer seeds each series from the clock: a clock of the seed's
    // makes the tasks follow from it too.
    Date.now = () => (clock += 1000);
    document.addEventListener('click', (event) => {
        if (event.target.closest?.('a[href^="mailto:"]'))
            event.preventDefault();
    }, true);

    // The trainer as a teacher works it out: right answers, answers graded,
    // and the count of answers that fills the bar.
    const model = { right: 0, graded: 0, scale: 100, waiting: false };
    // What the session came to, for the report: each must come.
    const counts = { 'right answers': 0, 'wrong answers': 0, 'answers refused': 0, 'new series': 0, 'ENDE': 0 };
    const ids = [...document.querySelectorAll('[id]')].map((e) => e.id);

    function solve(task) {
        const m = /^(\(-\d+\)|\d+) ([-+·:]) (\(-\d+\)|\d+) =$/.exec(task);
        if (!m)
            return null;
        const a = Number(m[1].replace(/[()]/g, ''));
        const b = Number(m[3].replace(/[()]/g, ''));
        return { sign: m[2], a, b, result: { '+': a + b, '-': a - b, '·': a * b, ':': a / b }[m[2]] + 0 };
    }
    // The answer field's text as the trainer reads it: blanks before it,
    // a sign, decimal digits, or hexadecimal after "$", "x" or "0x"; a
    // whole number of 32 bits, else nothing.
    function readNumber(text) {
        text = text.replace(/^ +/, '');
        const decimal = (digits, negative) => {
            if (!/^\d+$/.test(digits))
                return null;
            const limit = 2 ** 31 - 1 + (negative ? 1 : 0);
            let value = 0;
            for (const digit of digits) {
                value = 10 * value + Number(digit);
                if (value > limit)
                    return null;
            }
            return negative ? -value : value;
        };
        const hex = (digits) => (/^[0-9a-fA-F]+$/.test(digits) && digits.replace(/^0+/, '').length <= 8
            ? Number.parseInt(digits, 16) | 0 : null);
        if (text[0] === '-' || text[0] === '+')
            return decimal(text.slice(1), text[0] === '-');
        if ('$xX'.includes(text[0] ?? '-'))
            return hex(text.slice(1));
        if (text[0] === '0' && (text[1] === 'x' || text[1] === 'X'))
            return hex(text.slice(2));
        return decimal(text, false);
    }
    // The evaluation of `right` of `graded`, rounded half up, and its grade.
    function sentence(right, graded) {
        const tenths = Math.floor((2000 * right + graded) / (2 * graded));
        const grade = [[96, 1], [82, 2], [65, 3], [50, 4], [25, 5]].find(([from]) => 100 * right >= from * graded)?.[1] ?? 6;
        return `${right} von ${graded} Aufgabe${graded > 1 ? 'n' : ''} richtig entspricht ${Math.floor(tenths / 10)},${tenths % 10}% und damit Zensur: ${grade}`;
    }
    // What the page shows now, as it is set in the handler that changed it
    // (a message is up from the moment its pane is; the instructions cover
    // the page while what lies under them is inert).
    function snapshot() {
        return {
            covered: $('Aufgabe').hasAttribute('inert'),
            message: $('MeldungPane').hidden ? null : $('MeldungTextShown').textContent,
            task: $('AufgabeText').textContent,
            answer: $('Ergebnis').value,
            evaluation: $('AuswertungText').textContent,
            bar: Number.parseFloat($('ProgressBar1Fill').style.width),
            boxes: ['CheckBoxPlus', 'CheckBoxMinus', 'CheckBoxMal', 'CheckBoxDurch'].map((id) => $(id).checked),
            positiv: $('positiv').checked,
            focus: document.activeElement?.id ?? '',
        };
    }
    // Whether `event` gives the answer in the field: Enter on it, or the
    // keypad's Enter.
    const answers = (event) => (event[0] === 'key' && event[2] === 'Enter' && event.target === 'Ergebnis')
        || (event[0] === 'click' && event[1] === 'TasteEnter') || event[0] === 'answer';

    // What must hold after `event` took the page from `before` to `now`;
    // the first thing that does not, or nothing.
    function check(before, now, event) {
        const fail = (what) => `${what}\n  before: ${JSON.stringify(before)}\n  now: ${JSON.stringify(now)}`;
        if (problems.length)
            return fail(problems.join('; '));
        const given = answers(event) && !before.covered && !before.message;
        const restarted = (now.evaluation === prompt && (before.evaluation !== prompt || before.task !== now.task))
            || (now.evaluation === '' && before.evaluation !== '');
        if (restarted) {
            if (before.message)
                return fail('a new series behind a message');
            if (given)
                return fail(`the answer "${before.answer}" started a new series`);
            model.right = 0;
            model.graded = 0;
            counts[now.evaluation === '' ? 'ENDE' : 'new series'] += 1;
            if (now.evaluation === '')
                model.scale = 100;
        } else if (given) {
            const task = solve(before.task);
            const value = readNumber(before.answer);
            if (!task)
                return fail(`an answer taken with no task shown: "${before.task}"`);
            if (value === null) {
                if (now.evaluation !== before.evaluation)
                    return fail(`"${before.answer}" was graded`);
                if (now.message !== 'Keine gültige Eingabe')
                    return fail(`"${before.answer}" refused without "Keine gültige Eingabe"`);
                counts['answers refused'] += 1;
            } else if (value === task.result) {
                if (now.evaluation === before.evaluation)
                    return fail(`the answer "${before.answer}" was lost`);
                model.graded += 1;
                model.right += 1;
                model.scale = model.graded;
                counts['right answers'] += 1;
            } else {
                // Graded, and shown once its message is closed.
                if (now.message !== `Richtig war: ${task.result}`)
                    return fail(`a wrong answer without "Richtig war: ${task.result}"`);
                if (now.evaluation !== before.evaluation)
                    return fail('a wrong answer shown before its message was closed');
                model.waiting = true;
                counts['wrong answers'] += 1;
            }
        } else if (model.waiting && !now.message) {
            model.waiting = false;
            model.graded += 1;
            model.scale = model.graded;
            if (now.evaluation === before.evaluation)
                return fail('a wrong answer not shown as its message closed');
        } else if (now.evaluation !== before.evaluation) {
            return fail('an evaluation changed by no answer, or behind a message');
        }
        if (model.graded > 0 && now.evaluation !== sentence(model.right, model.graded))
            return fail(`the evaluation should be "${sentence(model.right, model.graded)}"`);
        const fill = 100 * model.right / model.scale;
        if (Math.abs(now.bar - fill) > 0.01)
            return fail(`the bar should be ${fill}% full`);
        if (!now.covered) {
            const task = solve(now.task);
            const signs = ['+', '-', '·', ':'];
            if (!task || !now.boxes[signs.indexOf(task.sign)])
                return fail(`"${now.task}" is no task of the operations ticked`);
            const low = now.positiv ? 0 : -10;
            const first = task.sign === ':' ? task.result : task.a;
            if (first < low || first > 10 || task.b < low || task.b > 10 || (now.positiv && task.result < 0))
                return fail(`"${now.task}" lies outside the numbers chosen`);
        }
        if (!now.boxes.some((ticked) => ticked))
            return fail('no operation ticked');
        return null;
    }

    function key(target, name) {
        for (const type of ['keydown', 'keyup'])
            target.dispatchEvent(new KeyboardEvent(type, { key: name, bubbles: true, cancelable: true }));
    }
    // Text as the browser puts it in: asked first (beforeinput), put in
    // where the page does not refuse it.
    function input(text, inputType) {
        const field = $('Ergebnis');
        const asked = new InputEvent('beforeinput', { inputType, data: text, bubbles: true, cancelable: true });
        if (field.dispatchEvent(asked))
            field.value += text;
    }
    const give = {
        click: ([, id]) => $(id)?.click(),
        key: (event) => {
            const target = event[1] ? $(event[1]) : document.activeElement ?? document.body;
            event.target = target?.id ?? '';
            key(target ?? document.body, event[2]);
        },
        focus: ([, id]) => $(id)?.focus(),
        type: ([, text, inputType]) => input(text, inputType),
        answer: (event) => {
            const task = solve($('AufgabeText').textContent);
            const text = { right: String(task?.result ?? 0), wrong: String((task?.result ?? 0) + 1), junk: event[2] }[event[1]];
            $('Ergebnis').value = '';
            input(text, 'insertText');
            before = snapshot();
            event.target = 'Ergebnis';
            key($('Ergebnis'), 'Enter');
        },
    };
    let before = null;
    let last = null;
    window.mireloSession = {
        ids,
        counts,
        // Gives each event of `batch`, and checks after each; where one
        // fails, its index and what failed. `frame` events let the browser
        // draw, and so the page's work of the next frame happen.
        async run(batch) {
            for (const [index, event] of batch.entries()) {
                if (event[0] === 'frame') {
                    await new Promise((done) => requestAnimationFrame(() => setTimeout(done)));
                    continue;
                }
                before = snapshot();
                // Nothing changes the score between one event and the next.
                if (last && (before.evaluation !== last.evaluation || before.task !== last.task))
                    return { index, failed: `the page changed by itself: from ${JSON.stringify(last)} to ${JSON.stringify(before)}` };
                give[event[0]](event);
                last = snapshot();
                const failed = check(before, last, event);
                if (failed)
                    return { index, failed };
            }
            return null;
        },
        // Around an event given from outside.
        before() {
            before = snapshot();
        },
        after(event) {
            event.target = event[0] === 'key' ? before.focus : '';
            last = snapshot();
            return check(before, last, event);
        },
    };
}

test(`a random session of ${events} events, seed ${seed}`, { timeout: 600_000 }, async (t) => {
    t.diagnostic(`seed ${seed} (MIRELO_SESSION_SEED=${seed} replays it), ${events} events`);
    const random = generator(seed);
    const below = (n) => Math.floor(random() * n);
    const pick = (list) => list[below(list.length)];
    const { page } = await open();
    await page.evaluate(install, Prompt, below(2 ** 40) * 1000);
    const ids = await page.evaluate(() => window.mireloSession.ids);
    const junkPool = [...'0123456789--++  $xX,.aZäß·٣７−\u00A0'];
    const junk = (length) => Array.from({ length: below(length + 1) }, () => pick(junkPool)).join('');
    const keys = ['Enter', 'Escape', 'Tab', ' ', 'a', '7', '-', 'Backspace', 'ArrowDown'];
    // One thing the page's script does, as a pupil's input or a script's.
    const inPage = () => pick([
        () => ['click', pick(ids)],
        () => ['click', pick(['Anleitung', 'Neu', 'Hilfe', 'Fertig', 'MeldungOK', 'Button1', 'TasteEnter', 'Taste3'])],
        () => ['key', null, pick(keys)],
        () => ['key', pick(ids), pick(keys)],
        () => ['focus', pick(ids)],
        () => ['type', junk(4), pick(['insertText', 'insertFromPaste'])],
        () => ['answer', 'right'],
        () => ['answer', 'right'],
        () => ['answer', 'wrong'],
        () => ['answer', 'junk', junk(6)],
        () => ['frame'],
    ])();
    const sizes = [[1024, 700], [360, 640], [640, 360], [768, 1024], [1366, 768]];
    // One thing given from outside: a key or text as the pupil types it, a
    // click where the pupil can click, the window resized.
    const outside = async () => {
        const event = pick([
            () => ['key', null, pick(['Enter', 'Escape', 'Tab', 'Space', 'a', '5', 'Minus', 'Backspace'])],
            () => ['typed', junk(3)],
            () => ['pressed', pick(['Anleitung', 'Neu', 'Hilfe', 'MeldungOK', 'Button1', 'CheckBoxMal', 'positiv', 'Ergebnis'])],
            () => ['resized', ...pick(lacking.narrow ? sizes.filter(([w]) => w >= 640) : sizes)],
        ])();
        await page.evaluate(() => window.mireloSession.before());
        if (event[0] === 'key')
            await page.keyboard.press({ Space: ' ', Minus: '-' }[event[2]] ?? event[2]);
        else if (event[0] === 'typed')
            await page.keyboard.type(event[1]);
        else if (event[0] === 'pressed')
            await page.click(`#${event[1]}`).catch(() => {}); // not where a pupil can click now
        else
            await page.setViewport({ width: event[1], height: event[2] });
        return [event, await page.evaluate((e) => window.mireloSession.after(e), event)];
    };

    const started = Date.now();
    let given = 0;
    while (given < events) {
        const batch = Array.from({ length: Math.min(40, events - given) }, inPage);
        const failed = await page.evaluate((b) => window.mireloSession.run(b), batch);
        assert.equal(failed, null, failed
            && `seed ${seed}, event ${given + failed.index} (${JSON.stringify(batch[failed.index])}): ${failed.failed}`);
        given += batch.length;
        if (given < events) {
            const [event, problem] = await outside();
            assert.equal(problem, null, problem && `seed ${seed}, event ${given} (${JSON.stringify(event)}): ${problem}`);
            given += 1;
        }
    }
    const counts = await page.evaluate(() => window.mireloSession.counts);
    t.diagnostic(`${engine}: ${given} events in ${((Date.now() - started) / 1000).toFixed(1)} s; `
        + Object.entries(counts).map(([what, count]) => `${count} ${what}`).join(', '));
    for (const [what, count] of Object.entries(counts))
        assert.ok(count > 0, `seed ${seed}: the session came to no ${what}`);
    await page.close();
});
