// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page in headless Chromium, against the built zip served on localhost:
// a series worked with the keyboard on a desktop's screen and one worked
// with taps on a phone's, step by step as a pupil works; the texts compared
// with what the desktop window shows; the layout on a phone and a tablet;
// the page without network after one visit, replaced by a new version, under
// its security policy, and opened from a folder.
//   MIRELO_WEB_ZIP      the zip to test
//   MIRELO_WINDOW_TEXTS what both windows show of each control (this build's)
//   MIRELO_ENGINE       chromium (default), firefox or webkit
//   MIRELO_BROWSER      the browser (default /usr/bin/chromium, /usr/bin/firefox-esr,
//                       WebKitGTK's MiniBrowser)
// Chromium is driven over the DevTools protocol, Firefox over WebDriver BiDi,
// WebKit over WebDriver. What an engine cannot be made to do is reported by
// name as not run.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import {
    appendFileSync, cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, renameSync, rmSync, utimesSync,
    writeFileSync,
} from 'node:fs';
import { constants, tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath, pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

import { serve } from '../../scripts/serve-web.mjs';
import { solve, spoken, spokenNumber } from '../TaskText.mjs';
import { launchWebKit } from './webdriver.mjs';

const zip = process.env.MIRELO_WEB_ZIP;
const windowTexts = process.env.MIRELO_WINDOW_TEXTS;
assert.ok(zip, 'MIRELO_WEB_ZIP names the zip to test');
assert.ok(windowTexts && existsSync(windowTexts),
    `${windowTexts}: the windows' description, written by this build (window_texts)`);
const Description = JSON.parse(readFileSync(windowTexts, 'utf8'));
// The program's title with this build's version, the caption of every message.
const Title = Description.controls.Form1.text;

const engine = process.env.MIRELO_ENGINE ?? 'chromium';
const chromium = engine === 'chromium';
assert.ok(['chromium', 'firefox', 'webkit'].includes(engine), `MIRELO_ENGINE: ${engine}`);
const Prompt = Description.prompt.text;
const scratch = mkdtempSync(join(tmpdir(), 'mirelo-web-'));
let server;
let browser;
let site;
const servers = [];

// The browser and the server end with the run, also when it is stopped.
async function end() {
    await Promise.all(browsers.map((b) => b.close().catch(() => {})));
    await server?.close();
    await Promise.all(servers.map((s) => s.close()));
    rmSync(scratch, { recursive: true, force: true });
}
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP'])
    process.once(signal, () => end().finally(() => process.exit(128 + constants.signals[signal])));

// A browser of the engine under test, German unless `locale` says other.
// Firefox and WebKit take their language and colour modes only as they
// start: `prefs` are Firefox's settings, `args` MiniBrowser's options.
const browsers = [];
async function launch({ locale = 'de-DE', prefs = {}, args = [] } = {}) {
    const userDataDir = mkdtempSync(join(scratch, 'profile-'));
    const env = { ...process.env, LANG: `${locale.replace('-', '_')}.UTF-8`, LC_ALL: `${locale.replace('-', '_')}.UTF-8` };
    const launched = await (engine === 'webkit'
        ? launchWebKit({ binary: process.env.MIRELO_BROWSER, args, env })
        : chromium
        ? puppeteer.launch({
            executablePath: process.env.MIRELO_BROWSER ?? '/usr/bin/chromium',
            headless: true,
            userDataDir,
            args: [
                ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
                '--lang=de-DE', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--disable-quic',
            ],
        })
        : puppeteer.launch({
            browser: 'firefox',
            executablePath: process.env.MIRELO_BROWSER ?? '/usr/bin/firefox-esr',
            headless: true,
            userDataDir,
            env,
            extraPrefsFirefox: { 'intl.regional_prefs.use_os_locales': true, 'intl.accept_languages': locale, ...prefs },
        }));
    browsers.push(launched);
    return launched;
}

// What the engine under test cannot be made to do here, and why.
const lacking = {
    chromium: {},
    firefox: {
        tree: 'the accessibility tree comes through CDP',
        touch: 'a touch screen with a coarse pointer is emulated through CDP',
        throttle: 'the CPU is slowed through CDP',
    },
    webkit: {
        tree: 'the accessibility tree comes through CDP',
        touch: 'WebDriver in WebKitGTK cannot emulate a touch screen',
        repeat: 'WebDriver in WebKit sends no second keydown for a key held down',
        requests: 'WebDriver tells no request as it goes out; the page\'s resource timings are checked',
        errors: 'WebDriver gives no log; errors are caught from the end of the load on',
        forced: 'WebKit has no forced-colours mode',
        preload: 'WebDriver classic runs no script before the page\'s own',
        narrow: 'MiniBrowser\'s window is at least 447 CSS pixels wide',
        throttle: 'WebDriver cannot slow the CPU',
    },
}[engine];

// Reported under the test, by name, where this engine cannot do a part of
// it for want of `feature`.
function notRun(t, what, feature) {
    t.diagnostic(`not run in ${engine}: ${what}${feature ? ` (${lacking[feature]})` : ''}`);
}
// For a test or step the engine cannot do at all: its reason to be skipped.
const lacks = (what) => (lacking[what] ? `not run in ${engine}: ${lacking[what]}` : false);

before(async () => {
    execFileSync('python3', ['-m', 'zipfile', '-e', zip, scratch]);
    // The zip holds one folder, the same for every version.
    site = join(scratch, 'mirelo');
    server = await serve(site);
    browser = await launch();
});
after(end);

// ---------------------------------------------------------------------------
// What a pupil sees and what a screen reader is told, read from the page.

// Browsers of another language than German, by language.
const foreign = {};

// The page has started: its module has given the elements of index.html
// their behaviour, and taken away the sentence for a page that cannot start.
async function started(page) {
    await page.waitForFunction(() => !document.getElementById('Hinweis'));
}

async function open({ width = 1024, height = 700, touch = false, locale = 'de-DE', query = '' } = {}) {
    const page = chromium || locale === 'de-DE' ? await browser.newPage()
        : await (foreign[locale] ??= launch({ locale })).then((b) => b.newPage());
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
    // Nothing may be asked of another origin.
    if (!lacking.requests) {
        page.on('request', (request) => {
            if (!request.url().startsWith(server.url) && !request.url().startsWith('data:'))
                errors.push(`asked elsewhere: ${request.url()}`);
        });
    }
    await page.setViewport({ width, height, hasTouch: touch, isMobile: touch });
    if (chromium) {
        const cdp = await page.createCDPSession();
        await cdp.send('Emulation.setLocaleOverride', { locale });
    }
    await page.goto(`${server.url}${query}`);
    await started(page);
    return { page, errors };
}

// Events reach the page in tasks of their own (a dialog's "close" among
// them): what they show is read once the browser has had a frame.
async function read(page) {
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done))));
    return page.evaluate(() => {
        const $ = (id) => document.getElementById(id);
        // What the eye reads, and what a screen reader does where the page
        // gives it a text of its own.
        const shown = (e) => (e.querySelector(':scope > [aria-hidden]') ?? e).textContent;
        const heard = (e) => (e.querySelector(':scope > .spoken') ?? e).textContent;
        const dialog = $('Meldung');
        return {
            title: document.title,
            covered: !$('Anleitung').hidden,
            task: $('AufgabeText').textContent,
            spoken: $('Aufgabe').textContent,
            answer: $('Ergebnis').value,
            evaluation: $('AuswertungText').textContent,
            evaluationHeard: heard($('Auswertung')),
            bar: $('ProgressBar1').firstElementChild.style.width,
            boxes: ['CheckBoxPlus', 'CheckBoxMinus', 'CheckBoxMal', 'CheckBoxDurch', 'positiv']
                .map((id) => ($(id).checked ? 1 : 0)).join(''),
            focus: document.activeElement === document.body ? ''
                : document.activeElement.id || document.activeElement.textContent,
            live: $('Ansage').textContent.trim(),
            message: dialog.open ? { caption: $('MeldungTitle').textContent, text: shown($('MeldungText')),
                                     heard: heard($('MeldungText')) } : null,
            help: $('Form2').open,
            hint: $('HintBubble').hidden ? null : $('HintBubble').textContent,
            // Whatever the page fetched from another origin.
            elsewhere: performance.getEntriesByType('resource').map((entry) => entry.name)
                .filter((url) => new URL(url).origin !== location.origin && !url.startsWith('data:')),
        };
    });
}

async function typeAnswer(page, text) {
    await page.$eval('#Ergebnis', (field) => { field.value = ''; });
    await page.focus('#Ergebnis');
    await page.keyboard.type(text);
}

// ---------------------------------------------------------------------------

// The state before the step that runs.
let seen;

// Runs a table of steps, each a test: what the pupil does, then what must
// show; a step's options may skip it (`lacks`). A last step checks that the
// way had no script error, that nothing came from another origin, and that
// every file the page asked for was there (sent, or "not modified" where the
// browser had it).
function work(session, steps) {
    const elsewhere = new Set();
    const last = ['no script error on the way, nothing from elsewhere, and every file asked for was there', async () => {}, (s, t) => {
        assert.deepEqual(session().errors, []);
        if (lacking.errors)
            notRun(t, 'script errors while the page loads', 'errors');
        assert.deepEqual([...elsewhere], []);
        assert.deepEqual(server.requests.filter((r) => r.status !== 200 && r.status !== 304), []);
        for (const file of ['/', '/mirelo.js', /^\/mirelo-[0-9a-f]{16}\.wasm$/, '/sw.js'])
            assert.ok(server.requests.some((r) => (file instanceof RegExp ? file.test(r.path) : r.path === file)), file);
    }];
    for (const [name, act, check, options = {}] of [...steps, last]) {
        test(name, options, async (t) => {
            // A page that closed itself ("ENDE") shows nothing more.
            const state = async () => {
                const s = await read(session().page).catch((error) => {
                    if (/detached|closed|no longer exist|no such window/i.test(error.message))
                        return null;
                    throw error;
                });
                s?.elsewhere.forEach((url) => elsewhere.add(url));
                return s;
            };
            seen = await state();
            await act(t);
            await check(await state(), t);
        });
    }
}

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
            // A screen reader names it by its caption, then reads the verdict
            // and the text in words.
            if (lacking.tree) {
                notRun(t, 'the message\'s name as a screen reader hears it', 'tree');
            } else {
                const message = await page.accessibility.snapshot({ root: await page.$('#Meldung') });
                assert.equal(message.name, Title);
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
            assert.equal(s.hint, 'Nase voll? Dann hier klicken. Deine Ergebnisse verschwinden aber für immer!');
            assert.equal(s.live, s.hint);
        }],
        ['a tap elsewhere, and "ENDE" warns again', async () => {
            await page.tap('#Taste2');
            await page.tap('#Fertig');
        }, (s) => {
            assert.ok(!s.covered);
            assert.equal(s.answer, '12');
            assert.match(s.hint, /^Nase voll/);
        }],
        ['"ENDE" tapped while its warning shows ends', () => page.tap('#Fertig'), (s) => {
            assert.ok(s.covered);
            assert.equal(s.hint, null);
        }],
    ];

    work(() => ({ page, errors }), steps);
});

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
            assert.match(html, /<div [^>]*id="Anleitung"[^>]*>.*Löse die Aufgaben im Kopf\./);
            for (const id of ['Hinweis', 'Aufgabe', 'Ergebnis', 'Fertig', 'CheckBoxPlus', 'Hilfe', 'positiv', 'Neu', 'eMailAdr',
                'Meldung', 'Form2', 'Ansage'])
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
        const face = await page.evaluate(async () => {
            await document.fonts.ready;
            const comicNeue = [...document.fonts].find((f) => f.family.replace(/"/g, '') === 'Mirelo Comic Neue');
            const style = getComputedStyle(document.getElementById('Anleitung'));
            // The faces by name: engines differ in how they quote them.
            const families = style.fontFamily.split(',').map((f) => f.trim().replace(/^["']|["']$/g, ''));
            return { status: comicNeue?.status, families,
                     drawn: document.fonts.check(`${style.fontSize} "Mirelo Comic Neue"`, 'Löse die Aufgaben') };
        });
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
        // As in the frame after the load, before the instructions take the focus.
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

// ---------------------------------------------------------------------------
// Nothing a pupil does goes astray

// Opens the page without waiting for it to start: resolves once its first
// picture (the instructions, from index.html) is there. It is opened by a
// script of a page of the same site: the drivers' own navigation waits for
// the page's load, which WebKit holds until the module has come.
async function openFirstPicture(page) {
    await page.goto(`${server.url}licenses/README.txt`);
    await page.evaluate((url) => { setTimeout(() => location.assign(url)); }, server.url);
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
    // The state table: which inputs each state takes.
    const takes = {
        instructions: ['start'],
        series: ['typing', 'answer', 'choice', 'restart', 'openHelp', 'end'],
        help: ['typing', 'answer', 'choice', 'restart', 'openHelp', 'end', 'closeHelp'],
        message: ['closeMessage'],
    };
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

// ---------------------------------------------------------------------------
// Offline, updated, locked down

// A page of its own browser profile part (its own service worker and
// caches), on a server of its own for a copy of the site.
async function ownSite() {
    const folder = mkdtempSync(join(scratch, 'site-'));
    cpSync(site, folder, { recursive: true });
    const own = await serve(folder);
    servers.push(own);
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    return { folder, own, context, page, errors };
}

// Loads the page and waits until a service worker controls it and keeps its
// files.
async function loadKept(page, url) {
    await page.goto(url);
    await started(page);
    await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller)
            await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, { once: true }));
    });
}

// A series starts and poses a task: the program runs.
async function works(page) {
    await started(page);
    await page.keyboard.press('a');
    const { task } = await read(page);
    assert.match(task, /=$/);
}

// Build B from build A: its page and its module changed (a custom section
// added, which the program does not read), the module named anew and the
// worker written anew by the build's own step. A's module is gone from the
// server, as when a school puts up a new version. Returns the name of A's
// module and of B's cache.
function makeVersionB(folder) {
    const index = join(folder, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="mirelo-build" content="B">'));
    const moduleA = readdirSync(folder).find((name) => /^mirelo-.*\.wasm$/.test(name));
    renameSync(join(folder, moduleA), join(folder, 'mirelo.wasm'));
    appendFileSync(join(folder, 'mirelo.wasm'), Buffer.from([0, 2, 1, 0x42]));
    const script = join(folder, 'mirelo.js');
    writeFileSync(script, readFileSync(script, 'utf8').replace(`"${moduleA}"`, '"mirelo.wasm"'));
    const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
    execFileSync(join(root, 'cmake', 'web-worker.sh'),
        [folder, join(root, 'web', 'sw.js.in'), join(root, 'web', 'web.config.in'), join(root, 'web', 'htaccess'),
            join(root, 'web', 'nginx.conf.in')]);
    assert.ok(!existsSync(join(folder, moduleA)));
    const cacheB = /const CACHE = '([^']+)'/.exec(readFileSync(join(folder, 'sw.js'), 'utf8'))[1];
    return { moduleA, cacheB };
}
const build = (page) => page.evaluate(
    () => document.querySelector('meta[name="mirelo-build"]')?.content ?? 'A');
// The caches of the versions the worker keeps (beside them, its list of pages).
const caches = (page) => page.evaluate(
    () => window.caches.keys().then((names) => names.filter((name) => /^mirelo-[0-9a-f]+$/.test(name))));

// Waits until the worker of the version whose cache is `cache` has filled
// it and is the one in charge.
const newWorkerActive = (page, cache) => page.waitForFunction(async (name) => {
    const registration = await navigator.serviceWorker.getRegistration();
    return (await window.caches.keys()).includes(name) && !registration.installing && !registration.waiting
        && registration.active?.state === 'activated';
}, { timeout: 20000, polling: 200 }, cache);

describe('offline, updated, locked down', () => {
    test('after one visit the page starts and works with the server gone', async () => {
        const { own, context, page, errors } = await ownSite();
        await loadKept(page, own.url);
        await own.close();
        await page.reload();
        await works(page);
        assert.deepEqual(errors, []);
        await context.close();
    });

    test('a new version is in use by the second load, online and offline, and the old cache is gone', async () => {
        const { folder, own, context, page, errors } = await ownSite();
        await loadKept(page, own.url);
        assert.equal(await build(page), 'A');
        const before = await caches(page);
        const { cacheB } = makeVersionB(folder);
        const loads = [];
        for (let load = 1; load <= 2; ++load) {
            await page.reload();
            await started(page);
            loads.push(await build(page));
            // The pupil works a while: the new version's worker fills its
            // cache and takes over.
            if (load === 1)
                await newWorkerActive(page, cacheB);
        }
        assert.equal(loads[1], 'B', `builds in use, load by load: ${loads}`);
        // The page of the new version lets go of the old cache.
        await page.waitForFunction((old) => window.caches.keys().then((names) => !names.includes(old)),
            { timeout: 20000, polling: 200 }, before[0]);
        const after = await caches(page);
        assert.equal(after.length, 1, after.join(', '));
        assert.notDeepEqual(after, before);
        await own.close();
        await page.reload();
        assert.equal(await build(page), 'B');
        await works(page);
        assert.deepEqual(errors, []);
        await context.close();
    });

    test('a page of the old version still starting when the new worker takes over finds its module', async () => {
        const { folder, own, context, page, errors } = await ownSite();
        await loadKept(page, own.url);
        const before = await caches(page);
        const { moduleA, cacheB } = makeVersionB(folder);
        // The browser looks for a new worker as a page loads; here the page
        // of A asks, and its module is fetched only after B has taken over.
        await page.evaluate(() => navigator.serviceWorker.ready.then((registration) => registration.update()));
        await newWorkerActive(page, cacheB);
        const fetched = await page.evaluate((url) => fetch(url).then((r) => `${r.status} ${r.headers.get('content-type')}`),
            moduleA);
        assert.equal(fetched, '200 application/wasm');
        // Kept while this page of A is open.
        assert.ok((await caches(page)).includes(before[0]));
        await page.reload();
        assert.equal(await build(page), 'B');
        await works(page);
        assert.deepEqual(errors, []);
        await context.close();
    });

    test('two tabs across an update: a page of the old version still starting finds its module, '
        + 'and the old cache goes once no page of it is left', async () => {
        const { folder, own, context, page, errors } = await ownSite();
        await loadKept(page, own.url);
        const [cacheA] = await caches(page);
        // A second tab of A, served by A's worker.
        const second = await context.newPage();
        second.on('pageerror', (error) => errors.push(error.message));
        await second.goto(own.url);
        await started(second);
        const { moduleA, cacheB } = makeVersionB(folder);
        await page.evaluate(() => navigator.serviceWorker.ready.then((registration) => registration.update()));
        await newWorkerActive(page, cacheB);
        // The first tab loads B; once it has its page, B's worker has decided
        // which caches to keep.
        await page.reload();
        await started(page);
        assert.equal(await build(page), 'B');
        // The tab of A asks for its module, as a page still starting does.
        const fetched = await second.evaluate((url) => fetch(url).then((r) => `${r.status} ${r.headers.get('content-type')}`),
            moduleA);
        assert.equal(fetched, '200 application/wasm');
        assert.ok((await caches(page)).includes(cacheA), 'A\'s cache is kept while a page of A is open');
        // No page of A left: the next page of B lets go of A's cache.
        await second.close();
        await page.reload();
        await page.waitForFunction((old) => window.caches.keys().then((names) => !names.includes(old)),
            { timeout: 20000, polling: 200 }, cacheA);
        await works(page);
        assert.deepEqual(errors, []);
        await context.close();
    });

    // Where no worker runs (plain HTTP, a first visit, a browser that
    // evicted it), the server's caching alone must bring a new version
    // whole: the files stand on the server as long as a school leaves them,
    // and a browser keeps a file that says nothing of caching for a tenth of
    // its age.
    test('with the worker blocked, a new version starts whole after an update', async () => {
        const { folder, own, context, page, errors } = await ownSite();
        const aYearAgo = new Date(Date.now() - 365 * 24 * 3600 * 1000);
        const blockWorker = () => rmSync(join(folder, 'sw.js'));
        blockWorker();
        for (const file of readdirSync(folder))
            utimesSync(join(folder, file), aYearAgo, aYearAgo);
        await page.goto(own.url);
        await works(page);
        assert.equal(await build(page), 'A');
        makeVersionB(folder);
        blockWorker();
        // The pupil leaves the page and opens it anew (no reload).
        await page.goto('about:blank');
        await page.goto(own.url);
        await works(page);
        assert.equal(await build(page), 'B');
        assert.ok(!own.requests.some((r) => r.path === '/sw.js' && r.status === 200));
        assert.deepEqual(errors, []);
        await context.close();
    });

    // The server's header allows inline styles, so that it need not change
    // with each version; the page's own policy narrows that to its style
    // sheet.
    for (const [what, tag, text, directive] of [
        ['an inline script', 'script', 'window.inlineRan = true;', /^script-src/],
        ['a style sheet other than the page\'s own', 'style', 'html { --inline-ran: 1; }', /^style-src/],
    ]) {
        test(`the security policy is in force: ${what} is refused`, async () => {
            const { page, errors } = await open();
            const refused = await page.evaluate((tag, text) => new Promise((done) => {
                document.addEventListener('securitypolicyviolation', (event) => done(event.violatedDirective), { once: true });
                const element = document.createElement(tag);
                element.textContent = text;
                document.body.append(element);
                const ran = () => window.inlineRan || getComputedStyle(document.documentElement).getPropertyValue('--inline-ran');
                setTimeout(() => done(ran() ? 'ran' : 'no report'), 2000);
            }), tag, text);
            assert.match(refused, directive);
            // The browser reports the refusal as an error; nothing else is one.
            assert.deepEqual(errors.filter((e) => !/Content Security Policy/.test(e)), []);
            await page.close();
        });
    }

    // Whether the program started or the sentence shows, once one of them
    // is so.
    const startedOrSentence = (page) => page.waitForFunction(() => {
        const notice = document.getElementById('Hinweis');
        if (!notice)
            return document.getElementById('Anleitung') ? 'started' : false;
        return getComputedStyle(notice).visibility === 'visible' && 'sentence';
    }, { timeout: 10000 }).then((handle) => handle.jsonValue());

    // The sentence, and nothing of the first picture, which would not work.
    async function sentenceAlone(page, sentence) {
        assert.match(await page.$eval('#Hinweis', (p) => p.textContent), sentence);
        await page.waitForFunction(() => getComputedStyle(document.getElementById('Form1')).visibility === 'hidden');
    }

    test('opened from a folder it works, or one German sentence says how to open it', async (t) => {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.goto(pathToFileURL(join(site, 'index.html')).href);
        // Chromium and WebKit refuse to fetch the module from a folder;
        // Firefox lets it.
        const outcome = await startedOrSentence(page);
        t.diagnostic(`${engine} from a folder: ${outcome}`);
        assert.equal(outcome, { chromium: 'sentence', firefox: 'started', webkit: 'sentence' }[engine]);
        if (outcome === 'started')
            await works(page);
        else
            await sentenceAlone(page, /^Mirelo startet so nicht: Öffne es über/);
        await context.close();
    });

    // A browser that does not know 'wasm-unsafe-eval' takes the policy
    // without it, and refuses the module as it refuses eval.
    test('a browser too old for the policy shows the sentence, not a blank page', async () => {
        const { folder, own, context, page } = await ownSite();
        const index = join(folder, 'index.html');
        const html = readFileSync(index, 'utf8');
        assert.ok(html.includes(" 'wasm-unsafe-eval'"));
        writeFileSync(index, html.replace(" 'wasm-unsafe-eval'", ''));
        await page.goto(own.url);
        assert.equal(await startedOrSentence(page), 'sentence');
        await sentenceAlone(page, /^Mirelo startet so nicht: .* in einem aktuellen Browser/);
        await context.close();
    });
});

// ---------------------------------------------------------------------------
// WCAG 2.2 A and AA, by axe-core, in each state of a series and each colour
// mode; and the outline of every framed control, and the bar's fill, against
// what lies behind it.

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// Runs axe-core in the page as it stands (put in by the test, past the
// page's own policy) and returns the violations, one line each.
async function axeViolations(page) {
    await page.evaluate(axeSource);
    const result = await page.evaluate(() => window.axe.run(document, {
        runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa'] },
        resultTypes: ['violations'],
    }));
    return result.violations.flatMap((v) => v.nodes.map((n) => `${v.id}: ${n.target.join(' ')} (${n.failureSummary.replace(/\s+/g, ' ')})`));
}

// Framed controls whose frame, and the bar's fill where it has any width,
// stands out from what lies behind by less than 3 : 1 (forced colours draw
// a background in the canvas colour).
function faintOutlines(page) {
    return page.evaluate(() => {
        const rgb = (text) => (text.match(/[\d.]+/g) ?? []).map(Number);
        const luminance = ([r, g, b]) => [r, g, b]
            .map((c) => c / 255).map((c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4))
            .reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
        const contrast = (a, b) => {
            const [la, lb] = [luminance(a), luminance(b)].sort((x, y) => y - x);
            return (la + 0.05) / (lb + 0.05);
        };
        const behind = (element) => {
            for (let e = element.parentElement; e; e = e.parentElement) {
                const colour = rgb(getComputedStyle(e).backgroundColor);
                if (colour.length === 3 || (colour.length === 4 && colour[3] > 0))
                    return colour.slice(0, 3);
            }
            return [255, 255, 255];
        };
        const faint = [];
        for (const control of document.querySelectorAll('button, input, #ProgressBar1, [role="textbox"]')) {
            if (!control.checkVisibility() || control.type === 'checkbox')
                continue;
            const style = getComputedStyle(control);
            if (parseFloat(style.borderTopWidth) === 0)
                continue;
            const ratio = contrast(rgb(style.borderTopColor), behind(control));
            if (ratio < 3)
                faint.push(`${control.id || control.textContent}: ${ratio.toFixed(2)} : 1`);
        }
        const fill = document.querySelector('#ProgressBar1 .fill');
        if (fill.checkVisibility() && fill.getBoundingClientRect().width > 0) {
            const ratio = contrast(rgb(getComputedStyle(fill).backgroundColor), behind(fill));
            if (ratio < 3)
                faint.push(`the bar's fill: ${ratio.toFixed(2)} : 1`);
        }
        return faint;
    });
}

describe('accessible in every state and colour mode', () => {
    const modes = {
        light: [{ name: 'prefers-color-scheme', value: 'light' }],
        dark: [{ name: 'prefers-color-scheme', value: 'dark' }],
        'forced colours': [{ name: 'forced-colors', value: 'active' }],
    };
    // Firefox's and WebKit's modes are settings they start with.
    const startedIn = {
        firefox: {
            light: { prefs: { 'layout.css.prefers-color-scheme.content-override': 1 } },
            dark: { prefs: { 'layout.css.prefers-color-scheme.content-override': 0 } },
            'forced colours': { prefs: { 'browser.display.document_color_use': 2 } },
        },
        webkit: { light: {}, dark: { args: ['--dark-mode'] } },
    }[engine];
    const modeBrowsers = {};
    const states = {
        start: async () => {},
        series: async (page) => {
            await page.keyboard.press('a');
            const { task } = await read(page);
            await typeAnswer(page, String(solve(task)));
            await page.keyboard.press('Enter');
        },
        message: async (page) => {
            await page.keyboard.press('a');
            const { task } = await read(page);
            await typeAnswer(page, String(solve(task) + 1));
            await page.keyboard.press('Enter');
        },
        help: async (page) => {
            await page.keyboard.press('a');
            await page.click('#Hilfe');
        },
    };
    for (const [mode, features] of Object.entries(modes)) {
        for (const [state, reach] of Object.entries(states)) {
            test(`${state}, ${mode}`, { skip: mode === 'forced colours' && lacks('forced') }, async () => {
                let page;
                if (chromium) {
                    ({ page } = await open());
                    const cdp = await page.createCDPSession();
                    await cdp.send('Emulation.setEmulatedMedia', { features });
                } else {
                    modeBrowsers[mode] ??= await launch(startedIn[mode]);
                    page = await modeBrowsers[mode].newPage();
                    await page.setViewport({ width: 1024, height: 700 });
                    await page.goto(server.url);
                    await started(page);
                }
                for (const { name, value } of features)
                    assert.ok(await page.evaluate((query) => matchMedia(query).matches, `(${name}: ${value})`));
                await reach(page);
                await read(page);
                assert.deepEqual(await axeViolations(page), []);
                assert.deepEqual(await faintOutlines(page), []);
                await page.close();
            });
        }
    }
});
