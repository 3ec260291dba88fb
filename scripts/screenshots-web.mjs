// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders the pictures of the page in docs/ from the built page in headless
// Chromium: a running series on a phone, a wrong answer on a tablet, and the
// help on a desktop's screen. With --screens FOLDER it renders, to look at,
// the instructions, a series, a message and the help on phones, tablets and
// desktops, upright and sideways, light and dark, each also in forced
// colours (as in a contrast theme), into FOLDER instead. After
// scripts/test.sh (which builds the page and installs puppeteer-core):
//   node scripts/screenshots-web.mjs [--screens FOLDER] [PAGE_FOLDER, by default build-web/mirelo-web]

import { createRequire } from 'node:module';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { serve } from './serve-web.mjs';
import { solve } from '../tests/TaskText.mjs';

const top = fileURLToPath(new URL('..', import.meta.url));
const puppeteer = createRequire(join(top, 'tests/web/package.json'))('puppeteer-core');
const args = process.argv.slice(2);
const screens = args[0] === '--screens' ? args.splice(0, 2)[1] : null;
if (screens)
    mkdirSync(screens, { recursive: true });
const server = await serve(args[0] ?? join(top, 'build-web/mirelo-web'));
const profile = mkdtempSync(join(tmpdir(), 'mirelo-shots-'));
const browser = await puppeteer.launch({
    executablePath: process.env.MIRELO_BROWSER ?? '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu', '--disable-background-networking'],
});

async function shoot(name, { width, height, touch, dark = false, forced = false, folder = join(top, 'docs') }, act) {
    const page = await browser.newPage();
    await page.setViewport({ width, height, hasTouch: touch, isMobile: touch });
    const cdp = await page.createCDPSession();
    // Puppeteer's own call knows no forced colours.
    await cdp.send('Emulation.setEmulatedMedia', { features: [
        { name: 'prefers-color-scheme', value: dark ? 'dark' : 'light' },
        { name: 'forced-colors', value: forced ? 'active' : 'none' }] });
    await cdp.send('Emulation.setLocaleOverride', { locale: 'de-DE' });
    await page.goto(server.url);
    // Started: the module has taken away the sentence for a page that cannot start.
    await page.waitForFunction(() => !document.getElementById('Hinweis'));
    await act(page);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 100))));
    await page.screenshot({ path: join(folder, name) });
    await page.close();
}

// Answers the task shown: right, or one off.
async function answer(page, right) {
    const result = solve(await page.$eval('#AufgabeText', (e) => e.textContent));
    await page.type('#Ergebnis', String(right ? result : result + 1));
    await page.keyboard.press('Enter');
}

// Phones and tablets are touch screens; the last two sizes are a desktop's.
const sizes = [[320, 568], [360, 640], [640, 360], [768, 1024], [1024, 768], [1366, 1024], [1280, 720], [1366, 768]];

try {
    if (screens) {
        for (const [dark, forced] of [[false, false], [true, false], [false, true], [true, true]]) {
            for (const [width, height] of sizes) {
                const screen = { width, height, touch: !(width >= 1280 && height <= 768), dark, forced, folder: screens };
                const name = (what) => `${width}x${height}${forced ? '-kontrast' : ''}${dark ? '-dunkel' : ''}-${what}.png`;
                await shoot(name('anleitung'), screen, async () => {});
                await shoot(name('serie'), screen, async (page) => {
                    await page.keyboard.press('a');
                    await answer(page, true);
                    await answer(page, false);
                    await page.keyboard.press('Enter');
                });
                await shoot(name('meldung'), screen, async (page) => {
                    await page.keyboard.press('a');
                    await answer(page, false);
                });
                await shoot(name('hilfe'), screen, async (page) => {
                    await page.keyboard.press('a');
                    await answer(page, true);
                    await page.click('#Hilfe');
                });
            }
        }
    } else {
        await shoot('mirelo-web-telefon.png', { width: 360, height: 640, touch: true }, async (page) => {
            await page.tap('#Anleitung');
            for (const right of [true, true, true])
                await answer(page, right);
        });
        await shoot('mirelo-web-tablet.png', { width: 1024, height: 768, touch: true }, async (page) => {
            await page.tap('#Anleitung');
            await answer(page, true);
            await answer(page, false);
        });
        await shoot('mirelo-web-desktop.png', { width: 1280, height: 720, touch: false }, async (page) => {
            await page.keyboard.press('a');
            await answer(page, true);
            await page.click('#Hilfe');
        });
    }
} finally {
    await browser.close();
    await server.close();
    rmSync(profile, { recursive: true, force: true });
}
