// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// WCAG 2.2 A and AA, by axe-core, in each state of a series and each colour
// mode; and the outline of every framed control, and the bar's fill, against
// what lies behind it.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

import { solve } from '../TaskText.mjs';
import {
    engine, chromium, server, launch, lacks, started, open, read, typeAnswer,
} from './harness.mjs';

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
