// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the page's tests share (each file of them tests one concern, run
// with node --test in one engine): the built zip served on localhost, a
// browser of the engine under test, the page opened and read as a pupil
// sees it and as a screen reader is told, and the runner of a table of
// steps. Importing it starts the server and the browser before the file's
// tests and ends them after.
//   MIRELO_WEB_ZIP      the zip to test
//   MIRELO_WINDOW_TEXTS what both windows show of each control (this build's)
//   MIRELO_PAGE_STATES  which input each state of the page takes (this build's)
//   MIRELO_ENGINE       chromium (default), firefox or webkit
//   MIRELO_BROWSER      the browser (default /usr/bin/chromium, /usr/bin/firefox-esr,
//                       WebKitGTK's MiniBrowser)
// Chromium is driven over the DevTools protocol, Firefox over WebDriver BiDi,
// WebKit over WebDriver. What an engine cannot be made to do is reported by
// name as not run.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { constants, tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

import { serve } from '../../scripts/serve-web.mjs';
import { launchWebKit } from './webdriver.mjs';

const zip = process.env.MIRELO_WEB_ZIP;
const windowTexts = process.env.MIRELO_WINDOW_TEXTS;
assert.ok(zip, 'MIRELO_WEB_ZIP names the zip to test');
assert.ok(windowTexts && existsSync(windowTexts),
    `${windowTexts}: the windows' description, written by this build (window_texts)`);
export const Description = JSON.parse(readFileSync(windowTexts, 'utf8'));
// The program's title with this build's version, the caption of every message.
export const Title = Description.controls.Form1.text;

export const engine = process.env.MIRELO_ENGINE ?? 'chromium';
export const chromium = engine === 'chromium';
assert.ok(['chromium', 'firefox', 'webkit'].includes(engine), `MIRELO_ENGINE: ${engine}`);
export const Prompt = Description.prompt.text;
// Which inputs each state of the page takes, from the page's own table.
const pageStates = process.env.MIRELO_PAGE_STATES;
assert.ok(pageStates && existsSync(pageStates), `${pageStates}: the page's states, written by this build (page_states)`);
export const PageStates = JSON.parse(readFileSync(pageStates, 'utf8'));
export const scratch = mkdtempSync(join(tmpdir(), 'mirelo-web-'));
export let server;
export let browser;
export let site;
export const servers = [];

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
export async function launch({ locale = 'de-DE', prefs = {}, args = [] } = {}) {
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
export const lacking = {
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
export function notRun(t, what, feature) {
    t.diagnostic(`not run in ${engine}: ${what}${feature ? ` (${lacking[feature]})` : ''}`);
}
// For a test or step the engine cannot do at all: its reason to be skipped.
export const lacks = (what) => (lacking[what] ? `not run in ${engine}: ${lacking[what]}` : false);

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
export async function started(page) {
    await page.waitForFunction(() => !document.getElementById('Hinweis'));
}

export async function open({ width = 1024, height = 700, touch = false, locale = 'de-DE', query = '' } = {}) {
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
export async function read(page) {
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

export async function typeAnswer(page, text) {
    await page.$eval('#Ergebnis', (field) => { field.value = ''; });
    await page.focus('#Ergebnis');
    await page.keyboard.type(text);
}

// ---------------------------------------------------------------------------

// The state before the step that runs.
export let seen;

// Runs a table of steps, each a test: what the pupil does, then what must
// show; a step's options may skip it (`lacks`). A last step checks that the
// way had no script error, that nothing came from another origin, and that
// every file the page asked for was there (sent, or "not modified" where the
// browser had it).
export function work(session, steps) {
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


// A series starts and poses a task: the program runs.
export async function works(page) {
    await started(page);
    await page.keyboard.press('a');
    const { task } = await read(page);
    assert.match(task, /=$/);
}
