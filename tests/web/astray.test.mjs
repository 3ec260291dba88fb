// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Nothing a pupil does goes astray: a key or a click on the instructions
// before the module has come is kept and acted on once, an answer typed
// behind a message is not graded, and every input in every state of the
// page has its effect where the page's table of states takes it and
// changes nothing where it does not.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { solve } from '../TaskText.mjs';
import {
    PageStates, Prompt, server, browser, lacks, started, open, read, typeAnswer,
} from './harness.mjs';

// Opens the page without waiting for it to start: resolves once its first
// picture (the instructions, from index.html) is there. It is opened by a
// script of a page of the same site: the drivers' own navigation waits for
// the page's load, which WebKit holds until the module has come. The script
// is a string, which the WebKit driver runs with no second call after it
// (for the page's errors) that the page leaving would cut short.
async function openFirstPicture(page) {
    await page.goto(`${server.url}licenses/README.txt`);
    await page.evaluate(`setTimeout(() => location.assign(${JSON.stringify(server.url)}))`);
    await page.waitForSelector('#Anleitung');
}

// Counts the tasks the page shows from now on: each is written once into
// the task field, which the first picture already holds.
const countTasks = (page) => page.evaluate(() => {
    window.tasksShown = 0;
    new MutationObserver((records) => { window.tasksShown += records.length; })
        .observe(document.getElementById('AufgabeText'), { childList: true, characterData: true, subtree: true });
});

// A series running, one task answered right: the evaluation says so.
async function seriesRunning(page) {
    await page.keyboard.press('a');
    await typeAnswer(page, String(solve((await read(page)).task)));
    await page.keyboard.press('Enter');
}
// A wrong answer's message up: 99 is no result of any task.
async function messageUp(page) {
    await seriesRunning(page);
    await typeAnswer(page, '99');
    await page.keyboard.press('Enter');
}
async function helpOpen(page) {
    await seriesRunning(page);
    await page.click('#Hilfe');
}

describe('nothing a pupil does goes astray', () => {
    // A key, a click, or both, on the instructions drawn from index.html
    // while the module is still on its way: the series starts once the
    // module has come, and once only. Also with the CPU slowed four times
    // (a school's old tablet), as the page is still being parsed.
    for (const [what, act, options = {}] of [
        ['a key', (page) => page.keyboard.press('a')],
        ['a click', (page) => page.click('#Anleitung')],
        ['a key and then a click', async (page) => {
            await page.keyboard.press('x');
            await page.click('#Anleitung');
        }],
        ['a key (the CPU four times slower)', (page) => page.keyboard.press('a'), { slowdown: 4 }],
    ]) {
        test(`${what} on the first picture before the module has come starts the series, once`,
            { skip: options.slowdown && lacks('throttle') }, async () => {
                const release = server.holdBack(/\.wasm$/);
                // Nothing kept from earlier visits: the module comes from the server.
                const context = await browser.createBrowserContext();
                const page = await context.newPage();
                try {
                    if (options.slowdown) {
                        const cdp = await page.createCDPSession();
                        await cdp.send('Emulation.setCPUThrottlingRate', { rate: options.slowdown });
                    }
                    await openFirstPicture(page);
                    assert.ok(await page.evaluate(() => !!document.getElementById('Hinweis')), 'the module has not started');
                    await countTasks(page);
                    await act(page);
                    release();
                    await started(page);
                    await page.waitForFunction(() => document.getElementById('Anleitung').hidden);
                    const s = await read(page);
                    assert.equal(s.evaluation, Prompt);
                    assert.equal(s.focus, 'Ergebnis');
                    assert.equal(s.live, `Neue Serie. Aufgabe ${s.spoken}`);
                    assert.equal(await page.evaluate(() => window.tasksShown), 1);
                } finally {
                    release();
                    await context.close();
                }
            });
    }

    // The pane takes the pointer and Tab stays on "OK"; a screen reader in
    // browse mode or a script can still move the focus behind the message.
    test('an answer typed behind the message is not graded', async () => {
        const { page } = await open();
        await messageUp(page);
        const before = await read(page);
        assert.equal(before.evaluation, '1 von 1 Aufgabe richtig entspricht 100,0% und damit Zensur: 1');
        await page.focus('#Ergebnis');
        assert.equal((await read(page)).focus, 'Ergebnis');
        await page.keyboard.type('5');
        await page.keyboard.press('Enter');
        let s = await read(page);
        assert.deepEqual(s.message, before.message);
        assert.equal(s.answer, '99');
        assert.equal(s.task, before.task);
        assert.equal(s.evaluation, before.evaluation);
        await page.click('#MeldungOK');
        s = await read(page);
        assert.equal(s.message, null);
        assert.equal(s.evaluation, '1 von 2 Aufgaben richtig entspricht 50,0% und damit Zensur: 4');
        assert.equal(s.answer, '');
        await page.close();
    });

    // Every input in every state, as a script or an assistive tool gives
    // it (controls that are inert or hidden take it too): what each state
    // takes has its effect, and what it does not take changes nothing.
    const states = { instructions: async () => {}, series: seriesRunning, help: helpOpen, message: messageUp };
    const dispatch = (page, id, init) => page.evaluate((i, e) => {
        const target = document.getElementById(i);
        target.dispatchEvent(e.type === 'keydown'
            ? new KeyboardEvent('keydown', { key: e.key, bubbles: true, cancelable: true })
            : new InputEvent('beforeinput', { inputType: 'insertText', data: e.data, bubbles: true, cancelable: true }));
    }, id, init);
    const clickOn = (page, id) => page.evaluate((i) => document.getElementById(i).click(), id);
    // [input, how it is given, what it does where it is taken]
    const inputs = [
        ['start', (page) => clickOn(page, 'Anleitung'), (s) => assert.ok(!s.covered)],
        ['start', (page) => dispatch(page, 'Anleitung', { type: 'keydown', key: 'a' }), (s) => assert.ok(!s.covered)],
        ['typing', (page) => clickOn(page, 'Taste7'), (s, before) => assert.equal(s.answer, `${before.answer}7`)],
        ['typing', (page) => page.evaluate(() => {
            const field = document.getElementById('Ergebnis');
            const event = new InputEvent('beforeinput', { inputType: 'insertText', data: '7', bubbles: true, cancelable: true });
            field.dispatchEvent(event);
            window.typingRefused = event.defaultPrevented;
        }), async (s, before, page) => assert.equal(await page.evaluate(() => window.typingRefused), false)],
        // The field is empty: graded, the answer is refused with a message.
        ['answer', (page) => dispatch(page, 'Ergebnis', { type: 'keydown', key: 'Enter' }),
            (s) => assert.equal(s.message?.text, 'Keine gültige Eingabe')],
        ['answer', (page) => clickOn(page, 'TasteEnter'), (s) => assert.equal(s.message?.text, 'Keine gültige Eingabe')],
        ['choice', (page) => clickOn(page, 'CheckBoxMinus'), (s) => assert.equal(s.boxes, '10110')],
        ['choice', (page) => clickOn(page, 'positiv'), (s) => assert.equal(s.boxes, '11111')],
        ['restart', (page) => clickOn(page, 'Neu'), (s) => assert.equal(s.evaluation, Prompt)],
        ['openHelp', (page) => clickOn(page, 'Hilfe'), (s) => assert.ok(s.help)],
        // The page's request to close itself taken down (a browser closes the
        // drivers' pages, not a pupil's tab).
        ['end', async (page) => {
            await page.evaluate(() => { window.close = () => {}; });
            await clickOn(page, 'Fertig');
        }, (s) => assert.ok(s.covered)],
        ['closeHelp', (page) => clickOn(page, 'Button1'), (s) => assert.ok(!s.help)],
        ['closeMessage', (page) => clickOn(page, 'MeldungOK'), (s) => assert.equal(s.message, null)],
    ];
    // The page's own table (PageState.h, as the build writes it): which
    // inputs each state takes. Each of them is given above, and each state
    // is reached.
    const takes = PageStates;
    test('every state and every input of the page\'s table is tried', () => {
        assert.deepEqual(Object.keys(takes).sort(), Object.keys(states).sort());
        assert.deepEqual([...new Set(Object.values(takes).flat())].sort(), [...new Set(inputs.map(([input]) => input))].sort());
    });
    const unchanged = ({ live, elsewhere, ...s }) => s;
    for (const [state, reach] of Object.entries(states)) {
        test(`${state}: takes ${takes[state].join(', ')}; every other input changes nothing`, async () => {
            let page;
            const fresh = async () => {
                await page?.close().catch(() => {});
                ({ page } = await open());
                await reach(page);
            };
            await fresh();
            for (const [input, give, effect] of inputs) {
                const before = await read(page);
                await give(page);
                const after = await read(page);
                if (takes[state].includes(input)) {
                    await effect(after, before, page);
                    await fresh();
                } else {
                    assert.deepEqual(unchanged(after), unchanged(before), `${state} × ${input}`);
                }
            }
            await page.close();
        });
    }
});
