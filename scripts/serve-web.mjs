// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A static web server on localhost for the page: serves one folder as a
// school's Apache would with the folder's .htaccess, and nothing else. It
// sends the types the page needs, the headers the .htaccess sets (for every
// file, or for those its <FilesMatch> blocks name), the file's time as
// Last-Modified and a tag of its content as ETag, answering a request that
// already has that version with 304 (by the tag where the request names one:
// a file rewritten within the second keeps its time). The page's tests use it, and scripts/run.sh --web:
//   node scripts/serve-web.mjs FOLDER [PORT]

import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { readFileSync } from 'node:fs';
import { basename, extname, isAbsolute, join, relative, resolve, sep } from 'node:path';
import { argv } from 'node:process';
import { fileURLToPath } from 'node:url';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.woff2': 'font/woff2',
    '.txt': 'text/plain; charset=utf-8',
};

// The headers an .htaccess sets: [pattern of the file's name or null for
// every file, name, value], in its order. Only "Header set" is read, at the
// top or in a <FilesMatch "regex">; <IfModule> is taken as there.
export function headersOf(htaccess) {
    const rules = [];
    let files = null;
    for (const line of htaccess.split('\n').map((l) => l.trim())) {
        let m;
        if ((m = /^<FilesMatch\s+"([^"]+)"\s*>$/.exec(line)))
            files = new RegExp(m[1]);
        else if (/^<\/FilesMatch>$/.test(line))
            files = null;
        else if ((m = /^Header\s+set\s+(\S+)\s+"([^"]*)"$/.exec(line)))
            rules.push([files, m[1], m[2]]);
    }
    return rules;
}

// The file of the folder `root` that `pathname` (as it stands in the
// address, still encoded) names, or null where it names none: a malformed
// address, or one that leads out of the folder.
export function fileFor(root, pathname) {
    let path;
    try {
        path = decodeURIComponent(pathname);
    } catch {
        return null;
    }
    if (path.includes('\0'))
        return null;
    const file = resolve(root, `.${path.endsWith('/') ? `${path}index.html` : path}`);
    const inside = relative(resolve(root), file);
    const outside = inside === '..' || inside.startsWith(`..${sep}`) || isAbsolute(inside);
    return inside && !outside ? file : null;
}

// Starts serving `root` on `port` (a free one by default) of 127.0.0.1;
// resolves to { url, requests, holdBack, close }. `requests` lists every
// path asked for, each with the status it got. holdBack(pattern) keeps
// the answers to paths that match until the function it returns is called,
// as a crowded network would.
export async function serve(root, port = 0) {
    const requests = [];
    const held = [];
    let rules = [];
    try {
        rules = headersOf(readFileSync(join(root, '.htaccess'), 'utf8'));
    } catch {
        // served without the school's headers
    }
    const server = createServer(async (request, response) => {
        const pathname = new URL(request.url, 'http://localhost').pathname;
        await Promise.all(held.filter(({ pattern }) => pattern.test(pathname)).map(({ released }) => released));
        const answer = (status, headers = {}, body = undefined) => {
            requests.push({ path: pathname, status });
            response.writeHead(status, headers).end(body);
        };
        const file = fileFor(root, pathname);
        if (!file)
            return answer(400);
        let body;
        let modified;
        try {
            modified = (await stat(file)).mtime;
            body = await readFile(file);
        } catch {
            return answer(404);
        }
        const tag = `"${createHash('sha256').update(body).digest('base64url').slice(0, 22)}"`;
        const headers = {
            'Content-Type': types[extname(file)] ?? 'application/octet-stream',
            'Last-Modified': modified.toUTCString(),
            'ETag': tag,
        };
        for (const [files, name, value] of rules) {
            if (!files || files.test(basename(file)))
                headers[name] = value;
        }
        const tags = request.headers['if-none-match'];
        const since = Date.parse(request.headers['if-modified-since'] ?? '');
        const unchanged = tags !== undefined
            ? tags.split(',').map((t) => t.trim().replace(/^W\//, '')).some((t) => t === tag || t === '*')
            : since >= Math.floor(modified.getTime() / 1000) * 1000;
        if (unchanged)
            return answer(304, headers);
        answer(200, headers, body);
    });
    await new Promise((done) => server.listen(port, '127.0.0.1', done));
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        requests,
        holdBack: (pattern) => {
            let release;
            const hold = { pattern, released: new Promise((done) => { release = done; }) };
            held.push(hold);
            return () => {
                held.splice(held.indexOf(hold), 1);
                release();
            };
        },
        close: () => new Promise((done) => {
            server.close(done);
            server.closeAllConnections();
        }),
    };
}

if (argv[1] === fileURLToPath(import.meta.url)) {
    const { url } = await serve(argv[2], Number(argv[3] ?? 0));
    console.log(url);
}
