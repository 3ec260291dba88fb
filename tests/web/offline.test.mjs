// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Offline, updated, locked down: the page after one visit without the
// server, a new version taking over from an old one (two tabs across an
// update, the worker blocked), the security policy refusing what it must,
// and the page opened from a folder or in a browser too old for it.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import {
    appendFileSync, cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, renameSync, rmSync, utimesSync,
    writeFileSync,
} from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { serve } from '../../scripts/serve-web.mjs';
import {
    engine, scratch, browser, site, servers, started, open, works,
} from './harness.mjs';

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
