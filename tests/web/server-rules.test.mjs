// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The examples for the servers in the page's folder say the same: Apache's
// .htaccess, IIS's web.config and nginx.conf give every file of the folder
// the same security policy and headers and the same caching, and the types
// the page needs; their script-src is the page's own. Read as each server
// reads them, for the rules the examples use.
//   MIRELO_WEB_SITE   the built folder (build-web/mirelo-web)

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { extname, join, relative } from 'node:path';

import { headersOf } from '../../scripts/serve-web.mjs';

const site = process.env.MIRELO_WEB_SITE;
assert.ok(site, 'MIRELO_WEB_SITE names the built folder');
const read = (name) => readFileSync(join(site, name), 'utf8');

// Every file the folder serves, as its path below the folder: not the
// servers' own files.
const files = (function walk(folder) {
    return readdirSync(folder).flatMap((name) => {
        const path = join(folder, name);
        return statSync(path).isDirectory() ? walk(path) : [relative(site, path)];
    });
}(site)).filter((path) => !['.htaccess', 'web.config', 'nginx.conf', 'apache2-mirelo.conf'].includes(path));

// A Cache-Control value as its set of directives, in one order.
const directives = (value) => (value ?? '').split(',').map((d) => d.trim()).filter(Boolean).sort().join(', ');

// Apache: AddType, and Header set at the top or in <FilesMatch>, later
// rules over earlier ones (as the page's test server serves).
function apache() {
    const text = read('.htaccess');
    const types = Object.fromEntries([...text.matchAll(/^\s*AddType\s+(\S+)\s+\.(\w+)\s*$/gm)].map((m) => [m[2], m[1]]));
    const rules = headersOf(text);
    const headers = (file) => {
        const set = {};
        for (const [pattern, name, value] of rules) {
            if (!pattern || pattern.test(file.split('/').pop()))
                set[name.toLowerCase()] = value;
        }
        return set;
    };
    return { types, headers };
}

// IIS: mimeMap, customHeaders for every file, clientCache for all and in
// <location path="..."> for one file.
function iis() {
    const text = read('web.config');
    const types = Object.fromEntries([...text.matchAll(/<mimeMap fileExtension="\.(\w+)" mimeType="([^"]+)"/g)]
        .map((m) => [m[1], m[2]]));
    const custom = Object.fromEntries([...text.matchAll(/<add name="([^"]+)" value="([^"]+)"/g)]
        .map((m) => [m[1].toLowerCase(), m[2].replace(/&apos;/g, "'").replace(/&quot;/g, '"').replace(/&amp;/g, '&')]));
    const cacheOf = (element) => {
        const mode = /cacheControlMode="(\w+)"/.exec(element)[1];
        if (mode === 'DisableCache')
            return 'no-cache';
        assert.equal(mode, 'UseMaxAge');
        const [, days, hours, minutes, seconds] = /cacheControlMaxAge="(\d+)\.(\d+):(\d+):(\d+)"/.exec(element).map(Number);
        const custom = /cacheControlCustom="([^"]*)"/.exec(element)?.[1];
        return [custom, `max-age=${((days * 24 + hours) * 60 + minutes) * 60 + seconds}`].filter(Boolean).join(', ');
    };
    const everywhere = cacheOf(/<system\.webServer>[\s\S]*?<clientCache [^>]*>/.exec(text)[0]);
    const locations = [...text.matchAll(/<location path="([^"]+)">[\s\S]*?(<clientCache [^>]*>)/g)]
        .map((m) => [m[1], cacheOf(m[2])]);
    const headers = (file) => ({
        ...custom,
        'cache-control': locations.find(([path]) => path === file)?.[1] ?? everywhere,
    });
    return { types, headers };
}

// nginx: the types block, and the add_header lines of the location, or of
// the inner location whose regular expression matches (nginx then sends
// the inner one's alone).
function nginx() {
    const text = read('nginx.conf').replace(/#.*$/gm, '');
    const outer = /location (\/\S*) \{/.exec(text)[1];
    const types = {};
    for (const [, type, extensions] of /types \{([^}]*)\}/.exec(text)[1].matchAll(/(\S+)\s+([^;]+);/g)) {
        for (const extension of extensions.trim().split(/\s+/))
            types[extension] = type;
    }
    const addHeaders = (block) => Object.fromEntries([...block.matchAll(/add_header (\S+) "([^"]*)" always;/g)]
        .map((m) => [m[1].toLowerCase(), m[2]]));
    const inner = [...text.matchAll(/location ~ (\S+) \{([^}]*)\}/g)].map((m) => [new RegExp(m[1]), addHeaders(m[2])]);
    const outerHeaders = addHeaders(text.replace(/location ~ \S+ \{[^}]*\}/g, ''));
    const headers = (file) => inner.find(([pattern]) => pattern.test(`${outer}${file}`))?.[1] ?? outerHeaders;
    return { types, headers };
}

const servers = { apache: apache(), iis: iis(), nginx: nginx() };

test('every file gets the same headers and caching from each server', () => {
    for (const file of files) {
        const [first, ...others] = Object.entries(servers).map(([name, server]) => {
            const { 'cache-control': cache, ...rest } = server.headers(file);
            return [name, { ...rest, 'cache-control': directives(cache) }];
        });
        for (const [name, headers] of others)
            assert.deepEqual(headers, first[1], `${file}: ${name} against ${first[0]}`);
        assert.ok(first[1]['cache-control'], `${file}: a caching rule`);
    }
    const module = files.find((file) => /^mirelo-[0-9a-f]+\.wasm$/.test(file));
    assert.equal(servers.apache.headers(module)['cache-control'], 'public, max-age=31536000, immutable');
    assert.equal(servers.apache.headers('index.html')['cache-control'], 'no-cache');
});

test('the servers\' policy allows the scripts the page\'s own policy allows', () => {
    const page = /<meta http-equiv="Content-Security-Policy" content="([^"]+)"/.exec(read('index.html'))[1];
    const scriptSrc = (policy) => /script-src [^;]+/.exec(policy)[0];
    for (const [name, server] of Object.entries(servers)) {
        const policy = server.headers('index.html')['content-security-policy'];
        assert.equal(scriptSrc(policy), scriptSrc(page), name);
        assert.match(policy, /frame-ancestors 'self'$/, name);
    }
});

test('each server sends the types the page needs, and no two disagree', () => {
    const needed = { wasm: 'application/wasm', webmanifest: 'application/manifest+json', woff2: 'font/woff2' };
    for (const [name, server] of Object.entries(servers)) {
        for (const [extension, type] of Object.entries(needed))
            assert.equal(server.types[extension], type, `${name}: .${extension}`);
    }
    // nginx's types block in a location is all it knows there.
    for (const extension of new Set(files.map((file) => extname(file).slice(1))))
        assert.ok(servers.nginx.types[extension], `nginx: .${extension}`);
    for (const [name, server] of Object.entries(servers)) {
        for (const [extension, type] of Object.entries(server.types)) {
            for (const [other, its] of Object.entries(servers))
                assert.ok(!its.types[extension] || its.types[extension] === type, `.${extension}: ${name} against ${other}`);
        }
    }
});
