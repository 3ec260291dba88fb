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

import { spawn } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { createServer } from 'node:net';

const Element = 'element-6066-11e4-a52e-4f735466cecf';

// Debian's MiniBrowser, in the folder of the machine's architecture.
const MiniBrowser = readdirSync('/usr/lib').map((arch) => `/usr/lib/${arch}/webkit2gtk-4.1/MiniBrowser`)
    .find((path) => existsSync(path));

// puppeteer's names of the keys the tests press, as WebDriver codes them.
const keyCodes = { Enter: '\uE007', Escape: '\uE00C', Tab: '\uE004', ArrowDown: '\uE015' };
function code(key) {
    if (keyCodes[key])
        return keyCodes[key];
    if (key.length !== 1)
        throw new Error(`no WebDriver code for the key ${key}`);
    return key;
}

async function freePort() {
    const probe = createServer();
    await new Promise((resolve) => probe.listen(0, '127.0.0.1', resolve));
    const { port } = probe.address();
    await new Promise((resolve) => probe.close(resolve));
    return port;
}

// A driver on a free port, for one session: WebKitWebDriver runs one
// browser at a time. `env` goes to both (the language is LANG's).
async function startDriver(env) {
    const port = await freePort();
    const driver = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: ['ignore', 'ignore', 'pipe'] });
    let log = '';
    driver.stderr.on('data', (chunk) => { log += chunk; });
    const ended = new Promise((resolve) => driver.once('exit', resolve));
    // Should this process end by any other way, the driver ends with it and
    // closes its browser.
    const kill = () => driver.kill();
    process.once('exit', kill);
    const base = `http://127.0.0.1:${port}`;

    async function send(method, path, body) {
        const response = await fetch(base + path, {
            method,
            headers: { 'content-type': 'application/json' },
            body: method === 'POST' ? JSON.stringify(body ?? {}) : undefined,
        });
        const { value } = await response.json();
        if (value?.error)
            throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
        return value;
    }
    for (let tries = 0; ; ++tries) {
        try {
            await send('GET', '/status');
            break;
        } catch (error) {
            if (tries === 100 || driver.exitCode !== null)
                throw new Error(`WebKitWebDriver did not start: ${error.message}\n${log}`);
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
    }
    return {
        send,
        async stop() {
            driver.kill();
            await ended;
            process.off('exit', kill);
        },
    };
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
            const driver = await startDriver(env);
            const session = await driver.send('POST', '/session', {
                capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: ['--automation', ...args] } } },
            }).catch(async (error) => {
                await driver.stop();
                throw error;
            });
            const page = new Page(driver.send, session.sessionId, async () => {
                pages.delete(page);
                await driver.stop();
            });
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

class ElementHandle {
    constructor(reference) {
        this.reference = reference;
    }
}

class Page {
    #send;
    #session;
    #closed;
    #errorListeners = [];
    #held = new Set();
    // The window of the session this page is, and which window the session
    // has in hand (shared by the session's pages): commands go to the
    // session's current window, so each page makes itself current first.
    #window = null;
    #current;
    #ownsSession;

    constructor(send, session, closed, window = null, current = { window: null }) {
        this.#send = send;
        this.#session = session;
        this.#closed = closed;
        this.#window = window;
        this.#current = current;
        this.#ownsSession = window === null;
        this.keyboard = {
            press: async (key) => this.#keys([{ type: 'keyDown', value: code(key) }, { type: 'keyUp', value: code(key) }]),
            // WebKit sends no second keydown for a key that is down already:
            // a held key's repeat cannot be made.
            down: async (key) => {
                if (this.#held.has(key))
                    throw new Error(`WebDriver in WebKit cannot repeat the held key ${key}`);
                this.#held.add(key);
                await this.#keys([{ type: 'keyDown', value: code(key) }]);
            },
            up: async (key) => {
                this.#held.delete(key);
                await this.#keys([{ type: 'keyUp', value: code(key) }]);
            },
            type: async (text) => this.#keys([...text].flatMap((c) => [{ type: 'keyDown', value: c }, { type: 'keyUp', value: c }])),
        };
    }

    async #command(method, path, body) {
        if (this.#session === null)
            throw new Error('the page is closed');
        this.#window ??= await this.#send('GET', `/session/${this.#session}/window`);
        if (this.#current.window !== this.#window) {
            await this.#send('POST', `/session/${this.#session}/window`, { handle: this.#window });
            this.#current.window = this.#window;
        }
        return this.#send(method, `/session/${this.#session}${path}`, body);
    }

    // Another window of this page's browser, as a page of its own.
    async newWindow() {
        const { handle } = await this.#command('POST', '/window/new', { type: 'tab' });
        return new Page(this.#send, this.#session, async () => {}, handle, this.#current);
    }

    #keys(actions) {
        return this.#command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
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
        const errors = await this.#run('return window.mireloErrors ? window.mireloErrors.splice(0) : [];', []);
        for (const message of errors)
            this.#errorListeners.forEach((listener) => listener(message));
    }

    async #loaded() {
        await this.#run(`(${listen})();`, []);
    }

    #run(script, args) {
        return this.#command('POST', '/execute/sync', { script, args });
    }

    async setViewport({ width, height, hasTouch = false }) {
        if (hasTouch)
            throw new Error('WebDriver in WebKit cannot emulate a touch screen');
        // The window so big that its page has the size asked for.
        await this.#command('POST', '/window/rect', { width, height });
        const [innerWidth, innerHeight] = await this.#run('return [innerWidth, innerHeight];', []);
        await this.#command('POST', '/window/rect', { width: 2 * width - innerWidth, height: 2 * height - innerHeight });
    }

    async goto(url) {
        await this.#command('POST', '/url', { url });
        await this.#loaded();
    }

    async reload() {
        await this.#command('POST', '/refresh');
        await this.#loaded();
    }

    // The page that started the browser ends its session, and the browser
    // with it; a further window of it only closes.
    async close() {
        if (this.#session === null)
            return;
        if (this.#ownsSession) {
            const session = this.#session;
            this.#session = null;
            await this.#send('DELETE', `/session/${session}`).catch(() => {});
        } else {
            await this.#command('DELETE', '/window').catch(() => {});
            this.#current.window = null;
            this.#session = null;
        }
        await this.#closed();
    }

    // Runs `fn` in the page with `args` (element handles among them) and
    // resolves to what it returns or resolves to; a string is run as it
    // stands.
    async evaluate(fn, ...args) {
        if (typeof fn === 'string') {
            await this.#run(`${fn};\nreturn null;`, []);
            return undefined;
        }
        const wrapped = args.map((arg) => (arg instanceof ElementHandle ? { [Element]: arg.reference } : arg));
        const { value, error } = await this.#command('POST', '/execute/async', {
            script: `const done = arguments[arguments.length - 1];
                Promise.resolve().then(() => (${fn})(...[...arguments].slice(0, -1)))
                    .then((value) => done({ value: value === undefined ? null : value }),
                          (error) => done({ error: String(error && error.stack || error) }));`,
            args: wrapped,
        });
        await this.#collect();
        if (error)
            throw new Error(`in the page: ${error}`);
        return value;
    }

    async $(selector) {
        const found = await this.#command('POST', '/elements', { using: 'css selector', value: selector });
        return found.length ? new ElementHandle(found[0][Element]) : null;
    }

    async $eval(selector, fn, ...args) {
        const handle = await this.$(selector);
        if (!handle)
            throw new Error(`no element matches ${selector}`);
        return this.evaluate(fn, handle, ...args);
    }

    focus(selector) {
        return this.$eval(selector, (element) => element.focus());
    }

    async click(selector) {
        const handle = await this.$(selector);
        if (!handle)
            throw new Error(`no element matches ${selector}`);
        await this.#command('POST', `/element/${handle.reference}/click`);
        await this.#collect();
    }

    tap() {
        throw new Error('WebDriver in WebKit cannot tap');
    }

    async waitForFunction(fn, { timeout = 30000, polling = 50 } = {}, ...args) {
        const until = Date.now() + timeout;
        for (;;) {
            const value = await this.evaluate(fn, ...args);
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
