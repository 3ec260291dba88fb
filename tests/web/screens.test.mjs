// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page as it is opened: on a tablet and on phones upright and
// sideways, in English, from a teacher's link; the page as index.html holds
// it and what its module changes as it starts, a key before the
// instructions have the focus, the instructions' face, and every text
// against the windows' description.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { solve } from '../TaskText.mjs';
import {
    Description, server, browser, lacking, notRun, lacks, open, read, typeAnswer, works,
} from './harness.mjs';

describe('other screens and languages', () => {
    test('a tablet: every control a finger meets is 44 CSS pixels high at least', { skip: lacks('touch') }, async () => {
        for (const [width, height] of [[768, 1024], [1024, 768]]) {
            const { page } = await open({ width, height, touch: true });
            await page.tap('#Anleitung');
            const small = await page.evaluate(() => [...document.querySelectorAll('button, label, input:not([type=checkbox])')]
                .filter((e) => e.getClientRects().length && e.getBoundingClientRect().height < 44)
                .map((e) => e.id || e.textContent));
            assert.deepEqual(small, [], `${width}×${height}`);
            await page.close();
        }
    });

    // What the pupil needs in sight: the task and the answer inside the
    // screen and above an open help, the help inside it, the page not
    // scrolled; no box's sign pressed against the next box, and "nur
    // positive Zahlen" on one line.
    async function inSight(page) {
        return page.evaluate(() => {
            const rect = (e) => e.getBoundingClientRect();
            const inside = (r) => r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;
            const help = document.getElementById('Form2');
            const helpTop = help.open ? rect(help).top : innerHeight;
            const shown = (id) => {
                const r = rect(document.getElementById(id));
                return inside(r) && r.bottom <= helpTop;
            };
            const caption = document.createRange();
            caption.selectNodeContents(document.querySelector('.positiv span'));
            return {
                task: shown('Aufgabe'),
                answer: shown('Ergebnis'),
                help: !help.open || inside(rect(help)),
                scrollable: document.documentElement.scrollHeight > innerHeight,
                scrollY,
                cramped: [...document.querySelectorAll('.operation, .positiv')]
                    .filter((label) => label.scrollWidth > label.clientWidth).map((label) => label.textContent),
                positivLines: caption.getClientRects().length,
            };
        });
    }

    test('phones upright and sideways: a series needs no scrolling, and the help leaves the task and the answer in sight',
        async (t) => {
            if (lacking.touch)
                notRun(t, 'the keypad, which shows only where the pointer is coarse', 'touch');
            const fits = { task: true, answer: true, help: true, scrollable: false, scrollY: 0, cramped: [], positivLines: 1 };
            for (const [width, height] of [[320, 568], [360, 640], [640, 360]]) {
                const where = `${width}×${height}`;
                if (lacking.narrow && width < 447) {
                    notRun(t, where, 'narrow');
                    continue;
                }
                const { page, errors } = await open({ width, height, touch: !lacking.touch });
                await page.keyboard.press('x');
                const { task } = await read(page);
                await typeAnswer(page, String(solve(task) + 1));
                await page.keyboard.press('Enter');
                await page.keyboard.press('Enter');
                assert.match((await read(page)).evaluation, /^0 von 1 /, where);
                assert.deepEqual(await inSight(page), fits, `${where}, a series`);
                await page.click('#Hilfe');
                assert.ok((await read(page)).help, where);
                assert.deepEqual(await inSight(page), fits, `${where}, the help open`);
                await page.click('#Button1');
                assert.ok(!(await read(page)).help, where);
                assert.deepEqual(await inSight(page), fits, `${where}, the help closed`);
                assert.deepEqual(errors, []);
                await page.close();
            }
        });

    test('the page stands in index.html, and its module changes nothing of it as it starts',
        async (t) => {
            // As the browser gets it, before any script runs.
            const html = await (await fetch(server.url)).text();
            // The instructions' first sentence, and every control of the
            // windows' description, and the page's own elements.
            const firstSentence = Description.controls.Anleitung.text.split('. ')[0];
            assert.ok(new RegExp(`<div [^>]*id="Anleitung"[^>]*>.*${firstSentence}\\.`).test(html), firstSentence);
            for (const id of [...Object.keys(Description.controls), 'Hinweis', 'Meldung', 'Ansage'])
                assert.match(html, new RegExp(` id="${id}"`), id);
            if (lacking.preload)
                return notRun(t, 'what the page changes as it starts', 'preload');
            const page = await browser.newPage();
            // Every change to the document from the end of its parsing on,
            // which comes before the page's script runs.
            await page.evaluateOnNewDocument(() => {
                window.changes = { nodes: [], first: new Map() };
                document.addEventListener('readystatechange', () => {
                    if (document.readyState !== 'interactive')
                        return;
                    const name = (node) => (node.nodeType === Node.ELEMENT_NODE ? node.id || node.localName : '#text');
                    new MutationObserver((records) => {
                        for (const r of records) {
                            if (r.type === 'childList') {
                                for (const node of r.addedNodes)
                                    window.changes.nodes.push(`${name(r.target)} +${name(node)}`);
                                for (const node of r.removedNodes)
                                    window.changes.nodes.push(`${name(r.target)} -${name(node)}`);
                            } else if (r.type === 'characterData') {
                                window.changes.nodes.push(`${name(r.target.parentNode)} text`);
                            } else if (!window.changes.first.has(r.target)) {
                                window.changes.first.set(r.target, new Map([[r.attributeName, r.oldValue]]));
                            } else if (!window.changes.first.get(r.target).has(r.attributeName)) {
                                window.changes.first.get(r.target).set(r.attributeName, r.oldValue);
                            }
                        }
                    }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true,
                                           attributeOldValue: true });
                });
            });
            const errors = [];
            page.on('pageerror', (error) => errors.push(error.message));
            await page.goto(server.url);
            await page.waitForFunction(() => document.activeElement?.id === 'Anleitung');
            const changes = await page.evaluate(() => ({
                nodes: window.changes.nodes,
                // Attributes written, even with the value they had: a
                // screen reader may hear of each as the page loads. The
                // bar's fill gets its width as a style of its own.
                attributes: [...window.changes.first].flatMap(([element, first]) => [...first]
                    .filter(([name]) => !(name === 'style' && element.className === 'fill'))
                    .map(([name]) => `${element.id || element.localName} ${name}`)),
            }));
            assert.deepEqual(changes, { nodes: ['body -Hinweis'], attributes: [] });
            assert.deepEqual(errors, []);
            await works(page);
            await page.close();
        });

    test('the percentage takes the browser\'s language: a point in English', async () => {
        const { page } = await open({ locale: 'en-US' });
        await page.keyboard.press('x');
        const { task } = await read(page);
        await typeAnswer(page, String(solve(task) + 1));
        await page.keyboard.press('Enter');
        await page.keyboard.press('Enter');
        assert.equal((await read(page)).evaluation, '0 von 1 Aufgabe richtig entspricht 0.0% und damit Zensur: 6');
        await page.close();
    });

    test('the instructions are drawn in the page\'s own Comic Neue, not in a script face', async () => {
        const { page, errors } = await open();
        const face = await page.evaluate(async (instructions) => {
            await document.fonts.ready;
            const comicNeue = [...document.fonts].find((f) => f.family.replace(/"/g, '') === 'Mirelo Comic Neue');
            const style = getComputedStyle(document.getElementById('Anleitung'));
            // The faces by name: engines differ in how they quote them.
            const families = style.fontFamily.split(',').map((f) => f.trim().replace(/^["']|["']$/g, ''));
            return { status: comicNeue?.status, families,
                     drawn: document.fonts.check(`${style.fontSize} "Mirelo Comic Neue"`, instructions) };
        }, Description.controls.Anleitung.text);
        assert.deepEqual(face, { status: 'loaded', families: ['Mirelo Comic Neue', 'Comic Sans MS', 'sans-serif'],
                                 drawn: true });
        assert.deepEqual(errors, []);
        await page.close();
    });

    test('a teacher\'s link sets the boxes, and the pupil can still change them', async () => {
        const { page, errors } = await open({ query: '?rechenarten=mal,geteilt&positiv=1' });
        assert.equal((await read(page)).boxes, '00111');
        await page.keyboard.press('x');
        for (let i = 0; i < 10; ++i) {
            const { task } = await read(page);
            assert.match(task, /^\d+ [·:] \d+ =$/);
            await typeAnswer(page, String(solve(task)));
            await page.keyboard.press('Enter');
        }
        await page.focus('#CheckBoxPlus');
        await page.keyboard.press(' ');
        assert.equal((await read(page)).boxes, '10111');
        assert.deepEqual(errors, []);
        await page.close();
    });

    test('a link with an unknown choice starts as usual, and none of it becomes markup', async () => {
        const { page, errors } = await open({ query: '?rechenarten=%3Cimg%20src%3Dx%3E,mal&positiv=ja' });
        const s = await read(page);
        assert.equal(s.boxes, '11110');
        assert.equal(await page.evaluate(() => document.querySelector('img')), null);
        assert.deepEqual(errors, []);
        await page.close();
    });

    test('a key that comes to the document before the instructions have the focus starts the series', async () => {
        const { page } = await open();
        // As in the frame after the load, before the instructions take the
        // focus: taken from them once they have it, so that their taking it
        // comes before, not between this and the key.
        await page.waitForFunction(() => document.activeElement?.id === 'Anleitung');
        await page.evaluate(() => document.activeElement.blur());
        assert.ok(await page.evaluate(() => document.activeElement === document.body));
        await page.keyboard.press('a');
        const s = await read(page);
        assert.ok(!s.covered);
        assert.equal(s.focus, 'Ergebnis');
        assert.equal(s.answer, '');
        await page.close();
    });

    test('the feedback address is a mailto link', async () => {
        const { page } = await open();
        assert.equal(await page.$eval('#eMailAdr', (a) => a.getAttribute('href')),
            `mailto:${await page.$eval('#eMailAdr', (a) => a.textContent)}`);
        await page.close();
    });

    test('every text is the window description\'s', async (t) => {
        const desktop = Description.controls;
        const { page } = await open();
        const shown = {};
        for (const id of Object.keys(desktop)) {
            const handle = id === 'Form1' ? null : await page.$(`#${id}`);
            assert.ok(id === 'Form1' || handle, `the page has #${id}`);
            shown[id] = await page.evaluate((e, id) => {
                if (!e)
                    return { text: document.title, hint: '', name: document.title };
                const text = id === 'Form2' ? e.querySelector('.caption').textContent
                    : e.type === 'checkbox' ? e.parentElement.textContent
                    : e.tagName === 'INPUT' ? e.value
                    : id === 'Aufgabe' || id === 'Auswertung' ? document.getElementById(`${id}Text`).textContent
                    : (e.querySelector(':scope > [aria-hidden]') ?? e).textContent;
                return { text, hint: e.closest('[title]')?.title ?? '', spoken: e.querySelector(':scope > .spoken')?.textContent,
                         unheard: e.closest('[aria-hidden="true"]') !== null };
            }, handle, id);
        }
        // The name a screen reader is given, as the browser computes it: the
        // instructions' before the series, the rest's once they are uncovered.
        const names = async () => {
            const found = {};
            if (lacking.tree)
                return found;
            for (const id of Object.keys(desktop)) {
                const handle = await page.$(`#${id}`);
                const node = handle && await page.accessibility.snapshot({ root: handle, interestingOnly: false });
                found[id] = node?.name ?? '';
            }
            return found;
        };
        const covered = await names();
        await page.keyboard.press('a');
        const uncovered = await names();
        for (const id of Object.keys(shown))
            shown[id].name ??= covered[id] || uncovered[id];
        for (const [id, qt] of Object.entries(desktop)) {
            assert.equal(shown[id].text, qt.text, `${id}: text`);
            assert.equal(shown[id].hint, qt.hint, `${id}: tooltip`);
            // Static text has no name of its own: it is read as it stands,
            // or as its text for the ear where it has one. The bar alone is
            // for the eye: the evaluation says the same in words, and a
            // screen reader would say each new value of it unasked.
            if (id === 'ProgressBar1') {
                assert.ok(shown[id].unheard, `${id}: hidden from screen readers`);
                continue;
            }
            if (qt.spoken)
                assert.equal(shown[id].spoken, qt.spoken, `${id}: text for the ear`);
            if (!lacking.tree)
                assert.equal(shown[id].name || shown[id].spoken || shown[id].text, qt.name || qt.spoken || qt.text,
                    `${id}: accessible name`);
        }
        if (lacking.tree)
            notRun(t, 'the names a screen reader is given', 'tree');
        await page.close();
    });
});
