// SPDX-FileCopyrightText: 2026 Mirelo contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A static web server on localhost for the page: serves one folder with the
// types a school's server must send, and nothing else. The page's tests use
// it, and scripts/run.sh --web:
//   node scripts/serve-web.mjs FOLDER [PORT]

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { argv } from 'node:process';
import { fileURLToPath } from 'node:url';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.txt': 'text/plain; charset=utf-8',
};

// Starts serving `root` on `port` (a free one by default) of 127.0.0.1;
// resolves to { url, requests, close }. `requests` lists every path asked
// for, each with the status it got.
export async function serve(root, port = 0) {
    const requests = [];
    const server = createServer(async (request, response) => {
        const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
        const answer = (status, headers, body) => {
            requests.push({ path, status });
            response.writeHead(status, headers).end(body);
        };
        const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
        if (!file.startsWith(normalize(root)))
            return answer(403);
        try {
            const body = await readFile(file);
            answer(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' }, body);
        } catch {
            answer(404);
        }
    });
    await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        requests,
        close: () => new Promise((resolve) => server.close(resolve)),
    };
}

if (argv[1] === fileURLToPath(import.meta.url)) {
    const { url } = await serve(argv[2], Number(argv[3] ?? 0));
    console.log(url);
}
