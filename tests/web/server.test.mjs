// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's server (scripts/serve-web.mjs), on a small folder with the
// page's own .htaccess and a sibling folder whose name begins with the
// served folder's: each file with the caching the .htaccess gives it, a
// malformed address refused without ending the server, nothing outside the
// folder, and "not modified" for a file the browser has.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { cpSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { serve } from '../../scripts/serve-web.mjs';

const scratch = mkdtempSync(join(tmpdir(), 'mirelo-server-'));
const root = join(scratch, 'site');
const module = 'mirelo-0123456789abcdef.wasm';
let server;

before(async () => {
    mkdirSync(root);
    mkdirSync(`${root}-x`);
    cpSync(join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'web', 'htaccess'), join(root, '.htaccess'));
    for (const file of ['index.html', 'mirelo.js', 'sw.js', 'mirelo.webmanifest', module, 'mirelo-32.png'])
        writeFileSync(join(root, file), file);
    writeFileSync(join(`${root}-x`, 'secret.txt'), 'not to be served');
    server = await serve(root);
});
after(async () => {
    await server.close();
    rmSync(scratch, { recursive: true, force: true });
});

// Asks for `path` exactly as written, unnormalised.
function get(path, headers = {}) {
    return new Promise((done, failed) => {
        const url = new URL(server.url);
        request({ host: url.hostname, port: url.port, path, headers }, (response) => {
            let body = '';
            response.setEncoding('utf8');
            response.on('data', (chunk) => { body += chunk; });
            response.on('end', () => done({ status: response.statusCode, headers: response.headers, body }));
        }).on('error', failed).end();
    });
}

const revalidated = 'no-cache';
const forAYear = 'public, max-age=31536000, immutable';
for (const [path, type, caching, body] of [
    ['/', 'text/html; charset=utf-8', revalidated, 'index.html'],
    ['/mirelo.js', 'text/javascript; charset=utf-8', revalidated, 'mirelo.js'],
    ['/sw.js', 'text/javascript; charset=utf-8', revalidated, 'sw.js'],
    ['/mirelo.webmanifest', 'application/manifest+json', revalidated, 'mirelo.webmanifest'],
    [`/${module}`, 'application/wasm', forAYear, module],
    ['/mirelo-32.png', 'image/png', revalidated, 'mirelo-32.png'],
]) {
    test(`${path}: ${type}, ${caching}, with the page's security policy`, async () => {
        const answer = await get(path);
        assert.equal(answer.status, 200);
        assert.equal(answer.body, body);
        assert.equal(answer.headers['content-type'], type);
        assert.equal(answer.headers['cache-control'], caching);
        assert.match(answer.headers['content-security-policy'], /^default-src 'self'; .*frame-ancestors 'self'$/);
        assert.ok(Date.parse(answer.headers['last-modified']) > 0);
    });
}

test('a file the browser has is answered "not modified", by its time or its tag', async () => {
    const first = await get('/mirelo.js');
    const modified = first.headers['last-modified'];
    for (const headers of [{ 'If-Modified-Since': modified }, { 'If-None-Match': first.headers.etag }]) {
        const again = await get('/mirelo.js', headers);
        assert.equal(again.status, 304, JSON.stringify(headers));
        assert.equal(again.body, '');
    }
    const older = new Date(Date.parse(modified) - 1000).toUTCString();
    assert.equal((await get('/mirelo.js', { 'If-Modified-Since': older })).status, 200);
    // Rewritten within the same second: the time is the same, the tag not.
    writeFileSync(join(root, 'mirelo.js'), 'mirelo.js, rewritten');
    const rewritten = await get('/mirelo.js', { 'If-None-Match': first.headers.etag, 'If-Modified-Since': modified });
    assert.equal(rewritten.status, 200);
    assert.equal(rewritten.body, 'mirelo.js, rewritten');
});

for (const [path, status, what] of [
    ['/%E0', 400, 'a malformed escape'],
    ['/mirelo.js%00.png', 400, 'a NUL byte'],
    ['/..%2Fsite-x/secret.txt', 400, 'a sibling folder whose name begins with the folder\'s'],
    ['/..%2F..%2Fetc%2Fpasswd', 400, 'a path out of the folder'],
    ['/%2E%2E/site-x/secret.txt', 404, 'escaped dots, which the address parser resolves within the folder'],
    ['/missing.js', 404, 'a file that is not there'],
]) {
    test(`${what} (${path}): ${status}, and the server goes on`, async () => {
        const answer = await get(path);
        assert.equal(answer.status, status);
        assert.doesNotMatch(answer.body, /not to be served/);
        assert.equal((await get('/')).status, 200);
    });
}
