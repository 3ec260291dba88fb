// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// WebKit for the page's tests: WebKitGTK's MiniBrowser, driven over
// WebDriver (the classic HTTP protocol) by WebKitWebDriver. It offers the
// few calls of puppeteer's Browser and Page that the tests make, so that one
// table of steps runs in every engine. WebDriver gives no events: script
// errors are gathered by listeners put into the page after each load, and
// what it cannot do at all (touch, the accessibility tree, requests as they
// go out) throws, so that a test reports it instead of passing unseen.

import { existsSync, readdirSync } from 'node:fs';

import webdriver from 'selenium-webdriver';
import http from 'selenium-webdriver/http/index.js';
import portprober from 'selenium-webdriver/net/portprober.js';
import remote from 'selenium-webdriver/remote/index.js';

const { By, Capabilities, Key, WebDriver } = webdriver;

// Debian's MiniBrowser, in the folder of the machine's architecture.
const MiniBrowser = readdirSync('/usr/lib').map((arch) => `/usr/lib/${arch}/webkit2gtk-4.1/MiniBrowser`)
    .find((path) => existsSync(path));

// puppeteer's names of the keys the tests press, as WebDriver codes them.
const keyCodes = { Enter: Key.ENTER, Escape: Key.ESCAPE, Tab: Key.TAB, ArrowDown: Key.ARROW_DOWN, Backspace: Key.BACK_SPACE };
function code(key) {
    if (keyCodes[key])
        return keyCodes[key];
    if (key.length !== 1)
        throw new Error(`no WebDriver code for the key ${key}`);
    return key;
}

// One session of WebKitWebDriver with a MiniBrowser of its own, its own
// empty profile: WebKitWebDriver runs one browser at a time. `env` goes to
// both (the language is LANG's). Quitting the session ends both.
async function startSession(binary, args, env) {
    const port = await portprober.findFreePort('127.0.0.1');
    const service = new remote.DriverService('WebKitWebDriver', {
        port,
        args: [`--port=${port}`],
        loopback: true,
        env,
    });
    const capabilities = new Capabilities({ 'webkitgtk:browserOptions': { binary, args: ['--automation', ...args] } });
    const executor = new http.Executor(service.start().then((url) => new http.HttpClient(url)));
    // Should this process end by any other way, the driver ends with it and
    // closes its browser. A handler of 'exit' runs nothing asynchronous, and
    // the service's kill() is: the driver's process is killed at once. The
    // service hands its process out only through a field of its own
    // (selenium-webdriver 4, pinned by the lock file), set by start().
    let driverProcess = null;
    service.command_.then((command) => { driverProcess = command; });
    const kill = () => driverProcess?.kill('SIGTERM');
    process.once('exit', kill);
    const driver = WebDriver.createSession(executor, capabilities, async () => {
        await service.kill();
        process.off('exit', kill);
    });
    await driver.getSession();
    return driver;
}

// MiniBrowsers as puppeteer's Browser: `args` go to each (`--dark-mode`,
// say), `env` to each and its driver.
export async function launchWebKit({ binary = MiniBrowser, args = [], env = process.env } = {}) {
    if (!binary)
        throw new Error('no MiniBrowser in /usr/lib/*/webkit2gtk-4.1: the package webkit2gtk-driver brings it');
    const pages = new Set();
    const browser = {
        // Every page is a browser of its own, with its own empty profile.
        async newPage() {
            const page = new Page(await startSession(binary, args, env), () => pages.delete(page));
            pages.add(page);
            return page;
        },
        // A context is one browser: its first page starts it, each further
        // page is a window of it, sharing its profile (its service worker
        // and caches among them).
        async createBrowserContext() {
            const own = [];
            return {
                newPage: async () => {
                    const page = own.length ? await own[0].newWindow() : await browser.newPage();
                    own.push(page);
                    return page;
                },
                close: async () => {
                    await Promise.all(own.slice(1).map((page) => page.close()));
                    await own[0]?.close();
                },
            };
        },
        close: () => Promise.all([...pages].map((page) => page.close())),
    };
    return browser;
}

// Put into the page after each load: what goes wrong in its scripts, and
// the policy's refusals, kept until the test asks.
function listen() {
    if (window.mireloErrors)
        return;
    window.mireloErrors = [];
    addEventListener('error', (event) => window.mireloErrors.push(event.message));
    addEventListener('unhandledrejection', (event) => window.mireloErrors.push(String(event.reason)));
    document.addEventListener('securitypolicyviolation',
        (event) => window.mireloErrors.push(`Content Security Policy: ${event.violatedDirective} refused`));
    const error = console.error;
    console.error = (...parts) => {
        window.mireloErrors.push(parts.join(' '));
        error.apply(console, parts);
    };
}

class Page {
    #driver;
    #closed;
    #errorListeners = [];
    #held = new Set();
    // The window of the session this page is, and which window the session
    // has in hand (shared by the session's pages): commands go to the
    // session's current window, so each page makes itself current first.
    #window;
    #current;
    #ownsSession;

    constructor(driver, closed, window = null, current = { window: null }) {
        this.#driver = driver;
        this.#closed = closed;
        this.#window = window;
        this.#current = current;
        this.#ownsSession = window === null;
        this.keyboard = {
            press: async (key) => (await this.#actions()).keyDown(code(key)).keyUp(code(key)).perform(),
            // WebKit sends no second keydown for a key that is down already:
            // a held key's repeat cannot be made.
            down: async (key) => {
                if (this.#held.has(key))
                    throw new Error(`WebDriver in WebKit cannot repeat the held key ${key}`);
                this.#held.add(key);
                await (await this.#actions()).keyDown(code(key)).perform();
            },
            up: async (key) => {
                this.#held.delete(key);
                await (await this.#actions()).keyUp(code(key)).perform();
            },
            type: async (text) => (await this.#actions()).sendKeys(text).perform(),
        };
    }

    // The session, with this page's window in hand.
    async #session() {
        if (this.#driver === null)
            throw new Error('the page is closed');
        this.#window ??= await this.#driver.getWindowHandle();
        if (this.#current.window !== this.#window) {
            await this.#driver.switchTo().window(this.#window);
            this.#current.window = this.#window;
        }
        return this.#driver;
    }

    async #actions() {
        return (await this.#session()).actions();
    }

    // Another window of this page's browser, as a page of its own.
    async newWindow() {
        const driver = await this.#session();
        await driver.switchTo().newWindow('tab');
        this.#current.window = await driver.getWindowHandle();
        return new Page(driver, () => {}, this.#current.window, this.#current);
    }

    on(event, listener) {
        if (event !== 'pageerror' && event !== 'console')
            throw new Error(`WebDriver in WebKit gives no ${event} events`);
        // Errors come as page errors; a console's error is one of them.
        if (event === 'pageerror')
            this.#errorListeners.push((message) => listener(new Error(message)));
    }

    // Hands the errors the page gathered since the last call to the
    // listeners.
    async #collect() {
        const errors = await (await this.#session())
            .executeScript('return window.mireloErrors ? window.mireloErrors.splice(0) : [];');
        for (const message of errors)
            this.#errorListeners.forEach((listener) => listener(message));
    }

    async #loaded() {
        await (await this.#session()).executeScript(`(${listen})();`);
    }

    async setViewport({ width, height, hasTouch = false }) {
        if (hasTouch)
            throw new Error('WebDriver in WebKit cannot emulate a touch screen');
        // The window so big that its page has the size asked for: its frame
        // and bars measured while it keeps its size, and the page's own
        // size awaited, which follows a new one after the call has returned.
        const driver = await this.#session();
        const outer = await driver.manage().window().getRect();
        const [innerWidth, innerHeight] = await driver.executeScript('return [innerWidth, innerHeight];');
        await driver.manage().window().setRect({ width: width + outer.width - innerWidth,
                                                 height: height + outer.height - innerHeight });
        await this.waitForFunction((w, h) => innerWidth === w && innerHeight === h, {}, width, height);
    }

    async goto(url) {
        await (await this.#session()).get(url);
        await this.#loaded();
    }

    async reload() {
        await (await this.#session()).navigate().refresh();
        await this.#loaded();
    }

    // The page that started the browser ends its session, and the browser
    // with it; a further window of it only closes.
    async close() {
        if (this.#driver === null)
            return;
        const driver = this.#ownsSession ? this.#driver : await this.#session();
        this.#driver = null;
        await (this.#ownsSession ? driver.quit() : driver.close()).catch(() => {});
        this.#current.window = null;
        this.#closed();
    }

    // Runs `fn` in the page with `args` (elements among them) and resolves
    // to what it returns or resolves to; a string is run as it stands.
    async evaluate(fn, ...args) {
        const driver = await this.#session();
        if (typeof fn === 'string') {
            await driver.executeScript(fn);
            return undefined;
        }
        const { value, error } = await driver.executeAsyncScript(
            `const done = arguments[arguments.length - 1];
            Promise.resolve().then(() => (${fn})(...[...arguments].slice(0, -1)))
                .then((value) => done({ value: value === undefined ? null : value }),
                      (error) => done({ error: String(error && error.stack || error) }));`,
            ...args);
        await this.#collect();
        if (error)
            throw new Error(`in the page: ${error}`);
        return value;
    }

    async $(selector) {
        const found = await (await this.#session()).findElements(By.css(selector));
        return found[0] ?? null;
    }

    async $eval(selector, fn, ...args) {
        const element = await this.$(selector);
        if (!element)
            throw new Error(`no element matches ${selector}`);
        return this.evaluate(fn, element, ...args);
    }

    focus(selector) {
        return this.$eval(selector, (element) => element.focus());
    }

    async click(selector) {
        const element = await this.$(selector);
        if (!element)
            throw new Error(`no element matches ${selector}`);
        await element.click();
        await this.#collect();
    }

    tap() {
        throw new Error('WebDriver in WebKit cannot tap');
    }

    // Like Puppeteer's, it waits through a navigation: a script that the
    // page leaving cuts short has found nothing yet.
    async waitForFunction(fn, { timeout = 30000, polling = 50 } = {}, ...args) {
        const until = Date.now() + timeout;
        for (;;) {
            const value = await this.evaluate(fn, ...args).catch((error) => {
                if (error.name === 'NoSuchFrameError' || /before the unload event/.test(error.message))
                    return false;
                throw error;
            });
            if (value)
                return { jsonValue: async () => value };
            if (Date.now() > until)
                throw new Error(`waited ${timeout} ms in vain for ${fn}`);
            await new Promise((resolve) => setTimeout(resolve, polling));
        }
    }

    async waitForSelector(selector, { timeout = 30000 } = {}) {
        await this.waitForFunction((s) => document.querySelector(s) !== null, { timeout }, selector);
        return this.$(selector);
    }
}
