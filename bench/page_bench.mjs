// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page against the floor (bench/page-floor: a page of one line and a
// field, and a script that fills the field on a key), side by side in one
// run of headless Chromium on a local server, each figure also with the CPU
// slowed four times (a school's old tablet):
// - the bytes a first visit transfers, the service worker's downloads
//   included, as gzip would send them;
// - from navigation to the instructions painted (the floor: its line), as
//   the browser reports its largest text painted;
// - from the first key to the first task painted (the floor: its text);
// - an answer cycle, from Enter to the next task painted (the floor: a key
//   to its text), median and 99th percentile.
// Each figure is the median of ROUNDS runs.
// Times are read in the page (performance.now() and the next frame).
// NAME=FOLDER measures the page in FOLDER too, in the same run, beside the
// page as built and the floor (a change tried on a copy of mirelo-web/).
//   node bench/page_bench.mjs [ANSWERS] [ROUNDS] [NAME=FOLDER ...]   (after the test command)

import { createRequire } from 'node:module';
import { gzipSync } from 'node:zlib';
import { readFileSync, readdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { execFileSync } from 'node:child_process';
import { argv } from 'node:process';
import { fileURLToPath } from 'node:url';

import { serve } from '../scripts/serve-web.mjs';
import { solve } from '../tests/TaskText.mjs';

const root = fileURLToPath(new URL('..', import.meta.url));
const puppeteer = createRequire(join(root, 'tests/web/package.json'))('puppeteer-core');
const answers = Number(argv[2] ?? 60);
const rounds = Number(argv[3] ?? 5);

const zip = readdirSync(join(root, 'build-web')).find((name) => /^mirelo-web-.*\.zip$/.test(name));
if (!zip)
    throw new Error('no build-web/mirelo-web-*.zip: run the test command first');
const scratch = mkdtempSync(join(tmpdir(), 'mirelo-bench-'));
execFileSync('python3', ['-m', 'zipfile', '-e', join(root, 'build-web', zip), scratch]);
// `shown` changes with the first task, `answered` with every answer (the
// page's task may come twice in a row, its evaluation never stays).
// `first` is what the first picture must show, `started` says that the
// page takes keys.
const pageSite = (folder) => ({ isPage: true, folder, first: '#Anleitung',
    started: () => !document.getElementById('Hinweis'), shown: '#AufgabeText', answered: '#Auswertung' });
const sites = {
    page: pageSite(join(scratch, 'mirelo')),
    ...Object.fromEntries(argv.slice(4).map((arg) => [arg.split('=')[0], pageSite(arg.split('=').slice(1).join('='))])),
    floor: { folder: join(root, 'bench/page-floor'), first: '#Zeile', started: () => window.floorStarted,
             shown: '#Zeile', answered: '#Zeile' },
};

const browser = await puppeteer.launch({
    executablePath: process.env.MIRELO_BROWSER ?? '/usr/bin/chromium',
    headless: true,
    args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu', '--no-first-run',
        '--disable-background-networking', '--disable-component-update'],
});

// The time in the page when the next frame after `change` is painted.
const afterPaint = () => new Promise((done) => requestAnimationFrame(() => setTimeout(() => done(performance.now()))));

// When the largest text was painted, and whether it lies in `first`.
const largestPainted = (first) => new Promise((done) => {
    new PerformanceObserver((list) => {
        const entry = list.getEntries().at(-1);
        done({ time: entry.renderTime || entry.startTime, inFirst: Boolean(entry.element?.closest(first)) });
    }).observe({ type: 'largest-contentful-paint', buffered: true });
});

async function measure(name, slowdown) {
    const site = sites[name];
    const server = await serve(site.folder);
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    await page.goto(server.url);
    await page.waitForFunction(site.started);
    await page.evaluate(afterPaint);
    const largest = await page.evaluate(largestPainted, site.first);
    if (!largest.inFirst)
        throw new Error(`${name}: the largest text painted is not in ${site.first}`);
    const painted = largest.time;
    // The service worker's downloads come after the first picture.
    if (site.isPage)
        await page.evaluate(() => navigator.serviceWorker.ready);
    await new Promise((done) => setTimeout(done, 500));
    let bytes = 0;
    for (const request of server.requests.filter((r) => r.status === 200)) {
        const path = request.path.endsWith('/') ? `${request.path}index.html` : request.path;
        bytes += gzipSync(readFileSync(join(site.folder, path)), { level: 9 }).length;
    }

    // From a key to the text of `selector` painted anew.
    const timed = async (selector, act) => {
        await page.evaluate((selector) => {
            window.benchStart = null;
            window.benchSeen = document.querySelector(selector).textContent;
            addEventListener('keydown', () => { window.benchStart ??= performance.now(); }, { capture: true, once: true });
        }, selector);
        await act();
        await page.waitForFunction((changed) => document.querySelector(changed).textContent !== window.benchSeen,
            { polling: 'raf' }, selector);
        const end = await page.evaluate(afterPaint);
        return end - await page.evaluate(() => window.benchStart);
    };
    const firstTask = await timed(site.shown, () => page.keyboard.press('a'));
    const cycles = [];
    for (let i = 0; i < answers; ++i) {
        cycles.push(await timed(site.answered, async () => {
            if (site.isPage) {
                const task = await page.$eval('#AufgabeText', (e) => e.textContent);
                await page.$eval('#Ergebnis', (field, value) => { field.value = value; }, String(solve(task)));
                await page.keyboard.press('Enter');
            } else {
                await page.keyboard.press('x');
            }
        }));
    }
    cycles.sort((a, b) => a - b);
    await context.close();
    await server.close();
    return {
        bytes, painted, firstTask,
        median: cycles[Math.floor(cycles.length / 2)],
        p99: cycles[Math.min(cycles.length - 1, Math.ceil(cycles.length * 0.99) - 1)],
    };
}

// Each figure the median of `rounds` runs, page and floor interleaved after
// a warm-up of each.
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const rows = [];
for (const slowdown of [1, 4]) {
    const runs = Object.fromEntries(Object.keys(sites).map((name) => [name, []]));
    for (const name of Object.keys(sites))
        await measure(name, slowdown);
    for (let round = 0; round < rounds; ++round) {
        for (const name of Object.keys(sites))
            runs[name].push(await measure(name, slowdown));
    }
    for (const name of Object.keys(sites).filter((n) => n !== 'floor')) {
        for (const key of ['bytes', 'painted', 'firstTask', 'median', 'p99']) {
            const page = median(runs[name].map((r) => r[key]));
            const floor = median(runs.floor.map((r) => r[key]));
            rows.push({ name, slowdown, key, page, floor, ratio: page / floor });
        }
    }
}
await browser.close();
rmSync(scratch, { recursive: true, force: true });

const what = {
    bytes: 'first visit, bytes (gzip)', painted: 'instructions painted, ms', firstTask: 'first key to first task, ms',
    median: 'answer cycle, median, ms', p99: 'answer cycle, 99th percentile, ms',
};
console.log('page     | CPU | what                              |     page |    floor | ratio');
for (const r of rows) {
    const fmt = (v) => (r.key === 'bytes' ? String(v) : v.toFixed(1)).padStart(8);
    console.log(`${r.name.padEnd(8)} | ${String(r.slowdown).padStart(2)}x | ${what[r.key].padEnd(33)} | ${fmt(r.page)} | ${fmt(r.floor)} | ${r.ratio.toFixed(2)}`);
}
