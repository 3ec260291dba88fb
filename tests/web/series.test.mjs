// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A pupil's series on the page, step by step: one worked with the keyboard
// on a desktop's screen, one with taps on a phone's (its keypad, its hints
// for a long press, ENDE).

import { before, describe } from 'node:test';
import assert from 'node:assert/strict';

import { solve, spoken, spokenNumber } from '../TaskText.mjs';
import {
    Description, Title, Prompt, lacking, notRun, lacks, open, read, typeAnswer, seen, work,
} from './harness.mjs';

describe('a series worked with the keyboard', () => {
    let page;
    let errors;
    before(async () => ({ page, errors } = await open()));

    const steps = [
        ['the page opens with the instructions only', async () => {}, async (s) => {
            assert.equal(s.title, Title);
            assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
            assert.equal(await page.$eval('link[rel=icon]', (link) => new URL(link.href).pathname), '/mirelo-32.png');
            assert.ok(s.covered);
            assert.equal(s.focus, 'Anleitung');
            assert.equal(s.task, '');
            assert.equal(s.boxes, '11110');
            // With a keyboard, the eight lines and no line for fingers.
            assert.equal(await page.$eval('#Anleitung .tap-line', (line) => line.getClientRects().length), 0);
            assert.doesNotMatch(await page.$eval('#AnleitungSpoken', (e) => e.textContent), /Ohne Tastatur/);
        }],
        ['an arrow key starts nothing', () => page.keyboard.press('ArrowDown'), (s) => assert.ok(s.covered)],
        ['a letter starts the first series and is typed nowhere', () => page.keyboard.press('a'), async (s, t) => {
            assert.ok(!s.covered);
            // A screen reader reads the task field in words, as its description.
            if (lacking.tree) {
                notRun(t, 'the task field as a screen reader reads it', 'tree');
            } else {
                const field = await page.accessibility.snapshot({ root: await page.$('#Aufgabe') });
                assert.deepEqual([field.name, field.description], ['Aufgabe', s.spoken]);
            }
            assert.equal(s.focus, 'Ergebnis');
            assert.equal(s.answer, '');
            assert.equal(s.evaluation, Prompt);
            assert.equal(s.spoken, spoken(s.task));
            assert.equal(s.live, `Neue Serie. Aufgabe ${s.spoken}`);
            assert.equal(s.bar, '0%');
        }],
        ['a right answer counts', async () => {
            await typeAnswer(page, String(solve(seen.task)));
            await page.keyboard.press('Enter');
        }, (s) => {
            assert.equal(s.message, null);
            assert.equal(s.evaluation, '1 von 1 Aufgabe richtig entspricht 100,0% und damit Zensur: 1');
            // Heard without its signs.
            assert.equal(s.evaluationHeard, '1 von 1 Aufgabe richtig entspricht 100 Komma 0 Prozent und damit Zensur 1');
            assert.equal(s.bar, '100%');
            assert.equal(s.answer, '');
            assert.equal(s.focus, 'Ergebnis');
            assert.match(s.live, /^Richtig\. 1 von 1 gelöst, Zensur 1, Aufgabe /);
            assert.ok(s.live.endsWith(s.spoken));
        }],
        ['a wrong answer: the message over the old task and the wrong answer', async () => {
            await typeAnswer(page, String(solve(seen.task) + 1));
            await page.keyboard.down('Enter');
        }, async (s, t) => {
            assert.deepEqual(s.message, { caption: Title, text: `Richtig war: ${solve(seen.task)}`,
                                          heard: `Falsch. Richtig war ${spokenNumber(solve(seen.task))}` });
            // A screen reader names it by its caption, then the verdict and
            // the text in words.
            if (lacking.tree) {
                notRun(t, 'the message\'s name as a screen reader hears it', 'tree');
            } else {
                const message = await page.accessibility.snapshot({ root: await page.$('#Meldung') });
                assert.equal(message.name, `${Title} Falsch. Richtig war ${spokenNumber(solve(seen.task))}`);
            }
            assert.equal(s.task, seen.task);
            assert.equal(s.answer, String(solve(seen.task) + 1));
            assert.equal(s.evaluation, seen.evaluation);
            assert.equal(s.live, seen.live);
            assert.equal(s.focus, 'MeldungOK');
        }],
        ['the Enter still held does not press OK', () => page.keyboard.down('Enter'), (s) => {
            assert.ok(s.message);
        }, { skip: lacks('repeat') }],
        ['while the message is up, Tab stays on OK and the page takes no pointer', () => page.keyboard.press('Tab'),
            async (s) => {
                assert.ok(s.message);
                assert.equal(s.focus, 'MeldungOK');
                const under = await page.evaluate(() => {
                    const neu = document.getElementById('Neu').getBoundingClientRect();
                    return document.elementFromPoint(neu.x + neu.width / 2, neu.y + neu.height / 2).className;
                });
                assert.equal(under, 'pane');
            }],
        ['Enter presses OK, then the next task and the evaluation show', async () => {
            await page.keyboard.up('Enter');
            await page.keyboard.press('Enter');
        }, (s) => {
            assert.equal(s.message, null);
            assert.notEqual(s.spoken, '');
            assert.equal(s.evaluation, '1 von 2 Aufgaben richtig entspricht 50,0% und damit Zensur: 4');
            assert.equal(s.bar, '50%');
            assert.equal(s.answer, '');
            assert.equal(s.focus, 'Ergebnis');
            assert.equal(s.live, `1 von 2 gelöst, Zensur 4, Aufgabe ${s.spoken}`);
        }],
        ['a refused answer is emptied, then the message says why', async () => {
            await typeAnswer(page, '1,5');
            await page.keyboard.press('Enter');
        }, (s) => {
            assert.deepEqual(s.message, { caption: Title, text: 'Keine gültige Eingabe',
                                          heard: 'Keine gültige Eingabe' });
            assert.equal(s.answer, '');
            assert.equal(s.task, seen.task);
            assert.equal(s.evaluation, seen.evaluation);
        }],
        ['Escape closes the message; the same task waits', () => page.keyboard.press('Escape'), (s) => {
            assert.equal(s.message, null);
            assert.equal(s.task, seen.task);
            assert.equal(s.evaluation, seen.evaluation);
            assert.equal(s.focus, 'Ergebnis');
            assert.equal(s.live, `Aufgabe ${s.spoken}`);
        }],
        ['Space closes a message too', async () => {
            await typeAnswer(page, String(solve(seen.task) - 1));
            await page.keyboard.press('Enter');
            await page.keyboard.press(' ');
        }, (s) => {
            assert.equal(s.message, null);
            assert.equal(s.evaluation, '1 von 3 Aufgaben richtig entspricht 33,3% und damit Zensur: 5');
        }],
        ['a held Enter grades once', async (t) => {
            await typeAnswer(page, String(solve(seen.task)));
            if (lacking.repeat) {
                notRun(t, 'the Enter held: graded by one press only', 'repeat');
                await page.keyboard.press('Enter');
                return;
            }
            await page.keyboard.down('Enter');
            await page.keyboard.down('Enter');
            await page.keyboard.up('Enter');
        }, (s) => {
            assert.equal(s.evaluation, '2 von 4 Aufgaben richtig entspricht 50,0% und damit Zensur: 4');
        }],
        ['Tab runs in the window\'s order', async () => {}, async () => {
            // In a series the instructions are gone; the feedback address,
            // a link on the page, is the last stop.
            const expected = [...Description.tabOrder.filter((id) => id !== 'Anleitung'), 'eMailAdr'];
            await page.focus(`#${expected[0]}`);
            const order = [(await read(page)).focus];
            while (order.length < expected.length) {
                await page.keyboard.press('Tab');
                order.push((await read(page)).focus);
            }
            assert.deepEqual(order, expected);
        }],
        ['a box changed by Space starts a new series', async () => {
            await page.focus('#CheckBoxMinus');
            await page.keyboard.press(' ');
        }, (s) => {
            assert.equal(s.boxes, '10110');
            assert.equal(s.evaluation, Prompt);
            assert.equal(s.bar, '0%');
            assert.equal(s.focus, 'Ergebnis');
        }],
        ['clearing the last box leaves "+" and an addition', async () => {
            for (const id of ['CheckBoxPlus', 'CheckBoxMal', 'CheckBoxDurch']) {
                await page.focus(`#${id}`);
                await page.keyboard.press(' ');
            }
        }, (s) => {
            assert.equal(s.boxes, '10000');
            assert.match(s.task, / \+ /);
            assert.equal(s.evaluation, Prompt);
        }],
        ['"nur positive Zahlen" starts a new series without negative numbers', async () => {
            await page.focus('#positiv');
            await page.keyboard.press(' ');
        }, (s) => {
            assert.equal(s.boxes, '10001');
            assert.doesNotMatch(s.task, /-/);
            assert.equal(s.evaluation, Prompt);
        }],
        ['"Neu" starts afresh', async () => {
            await typeAnswer(page, String(solve(seen.task)));
            await page.keyboard.press('Enter');
            await page.focus('#Neu');
            await page.keyboard.press('Enter');
        }, (s) => {
            assert.equal(s.evaluation, Prompt);
            assert.equal(s.boxes, '10001');
        }],
        ['"Hilfe" shows the help beside the series', async () => {
            await page.focus('#Hilfe');
            await page.keyboard.press(' ');
        }, (s) => {
            assert.ok(s.help);
            assert.equal(s.focus, 'Button1');
            assert.equal(s.task, seen.task);
            assert.equal(s.evaluation, seen.evaluation);
        }],
        ['Escape closes the help', () => page.keyboard.press('Escape'), (s) => {
            assert.ok(!s.help);
            assert.equal(s.focus, 'Ergebnis');
            assert.equal(s.task, seen.task);
        }],
        // The page asks the browser to close it, and leaves itself as the
        // next pupil must find it where the browser keeps it: a browser closes
        // only a page that a script opened, as the drivers' pages are, so the
        // page's request is taken down here instead of carried out.
        ['"ENDE" asks to close the page, and leaves it as the next pupil must find it', async () => {
            await page.evaluate(() => {
                window.closeAsked = 0;
                window.close = () => { window.closeAsked += 1; };
            });
            await page.focus('#Fertig');
            await page.keyboard.press('Enter');
        }, async (s) => {
            assert.equal(await page.evaluate(() => window.closeAsked), 1);
            assert.ok(s.covered);
            assert.equal(s.boxes, '11110');
            assert.equal(s.task, '');
            assert.equal(s.evaluation, '');
            assert.equal(s.bar, '0%');
            assert.equal(s.focus, 'Anleitung');
        }],
    ];

    work(() => ({ page, errors }), steps);
});

describe('a series worked with taps on a phone', { skip: lacks('touch') }, () => {
    let page;
    let errors;
    before(async () => ({ page, errors } = await open({ width: 360, height: 640, touch: true })));

    // Nothing may stand outside the screen's width, and every control a
    // finger meets is 24 CSS pixels at least.
    async function layout() {
        return page.evaluate(() => {
            const outside = [...document.querySelectorAll('body *')]
                .filter((e) => e.getClientRects().length && e.getBoundingClientRect().right > innerWidth + 0.5)
                .map((e) => e.id || e.tagName);
            // A check box is met on its label.
            const small = [...document.querySelectorAll('button, label, input:not([type=checkbox]), a')]
                .filter((e) => e.getClientRects().length)
                .map((e) => [e.id || e.textContent, e.getBoundingClientRect()])
                .filter(([, r]) => r.width < 24 || r.height < 24)
                .map(([name]) => name);
            return { scroll: document.documentElement.scrollWidth, width: innerWidth, outside, small };
        });
    }

    const steps = [
        ['the instructions fit the screen, and say that a tap starts', async () => {}, async () => {
            const l = await layout();
            assert.equal(l.scroll, l.width);
            assert.deepEqual(l.outside, []);
            assert.deepEqual(await page.$eval('#Anleitung', (e) => [e.querySelector('.tap-line')?.textContent,
                                                                      e.textContent.includes('Drücke eine Taste')]),
                ['Ohne Tastatur: Tippe auf diesen Text, und es geht los!', true]);
        }],
        ['a tap on the instructions starts the series', () => page.tap('#Anleitung'), async (s) => {
            assert.ok(!s.covered);
            assert.equal(s.focus, 'Ergebnis');
            const l = await layout();
            assert.equal(l.scroll, l.width);
            assert.deepEqual(l.outside, []);
            assert.deepEqual(l.small, []);
            // Focusing the answer must not zoom the page: 16 px at least.
            assert.ok(await page.$eval('#Ergebnis', (e) => parseFloat(getComputedStyle(e).fontSize)) >= 16);
        }],
        ['the keypad types an answer; its minus changes the sign, its arrow takes back', async () => {
            for (const key of ['1', '2', 'Minus', '3', 'Zurueck', 'Minus', 'Minus'])
                await page.tap(`#Taste${key}`);
        }, (s) => {
            assert.equal(s.answer, '-12');
            assert.equal(s.focus, 'Ergebnis');
            assert.equal(s.evaluation, Prompt);
        }],
        ['the keypad\'s Enter confirms', async () => {
            await page.$eval('#Ergebnis', (field) => { field.value = ''; });
            for (const digit of String(Math.abs(solve(seen.task))))
                await page.tap(`#Taste${digit}`);
            if (solve(seen.task) < 0)
                await page.tap('#TasteMinus');
            await page.tap('#TasteEnter');
        }, (s) => {
            assert.equal(s.message, null);
            assert.equal(s.evaluation, '1 von 1 Aufgabe richtig entspricht 100,0% und damit Zensur: 1');
        }],
        // No task has 99 for its result.
        ['a wrong answer, and "OK" tapped', async () => {
            await page.tap('#Taste9');
            await page.tap('#Taste9');
            await page.tap('#TasteEnter');
            await page.tap('#Meldung button');
        }, (s) => {
            assert.equal(s.message, null);
            assert.equal(s.evaluation, '1 von 2 Aufgaben richtig entspricht 50,0% und damit Zensur: 4');
        }],
        ['a tapped box starts a new series', () => page.tap('#CheckBoxMal'), (s) => {
            assert.equal(s.boxes, '11010');
            assert.equal(s.evaluation, Prompt);
        }],
        ['a tap on the caption beside a box changes it too', () => page.tap('.positiv span'), (s) => {
            assert.equal(s.boxes, '11011');
        }],
        ['"Hilfe" and its "OK" tapped', async () => {
            await page.tap('#Hilfe');
            assert.ok((await read(page)).help);
            await page.tap('#Button1');
        }, (s) => assert.ok(!s.help)],
        ['"Neu" tapped', async () => {
            await page.tap('#Taste9');
            await page.tap('#Taste9');
            await page.tap('#TasteEnter');
            await page.tap('#Meldung button');
            await page.tap('#Neu');
        }, (s) => assert.equal(s.evaluation, Prompt)],
        ['a long press on a box shows its hint beside it, and changes nothing', async () => {
            const label = await page.$('#CheckBoxMal').then((box) => box.evaluateHandle((e) => e.parentElement));
            const { x, y, width, height } = await label.boundingBox();
            await page.touchscreen.touchStart(x + width / 2, y + height / 2);
            await page.waitForSelector('#HintBubble:not([hidden])');
            await page.touchscreen.touchEnd();
        }, async (s) => {
            assert.equal(s.boxes, seen.boxes);
            assert.equal(s.hint, 'Wähle die gewünschten Rechenarten aus. Es muss immer mindestens eine Rechenart gewählt sein!');
            const [bubble, label] = await page.evaluate(() => [document.getElementById('HintBubble'),
                document.getElementById('CheckBoxMal').parentElement].map((e) => e.getBoundingClientRect().toJSON()));
            assert.ok(bubble.left >= 0 && bubble.right <= 360 && bubble.top >= 0, JSON.stringify(bubble));
            assert.ok(bubble.bottom <= label.top || bubble.top >= label.bottom, 'beside the box, not over it');
        }],
        ['a tap elsewhere takes the hint away', () => page.tap('#Taste1'), (s) => {
            assert.equal(s.hint, null);
            assert.equal(s.answer, '1');
        }],
        ['"ENDE" tapped once shows its warning, read out too, and ends nothing', () => page.tap('#Fertig'), (s) => {
            assert.ok(!s.covered);
            assert.equal(s.hint, Description.controls.Fertig.hint);
            assert.equal(s.live, s.hint);
        }],
        ['a tap elsewhere, and "ENDE" warns again', async () => {
            await page.tap('#Taste2');
            await page.tap('#Fertig');
        }, (s) => {
            assert.ok(!s.covered);
            assert.equal(s.answer, '12');
            assert.equal(s.hint, Description.controls.Fertig.hint);
        }],
        ['"ENDE" tapped while its warning shows ends', () => page.tap('#Fertig'), (s) => {
            assert.ok(s.covered);
            assert.equal(s.hint, null);
        }],
    ];

    work(() => ({ page, errors }), steps);
});
