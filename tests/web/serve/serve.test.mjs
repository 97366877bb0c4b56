// The site server's boundary: a symbolic link inside the site that leads outside it is refused,
// one that stays inside is served, and so is a site folder that is itself reached through a link.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serveOnLoopback } from '../../../scripts/local-server.mjs';

let base, server, url;

before(async () => {
  base = fs.mkdtempSync(path.join(os.tmpdir(), 'strata-serve-'));
  const site = path.join(base, 'site');
  fs.mkdirSync(path.join(site, 'sub'), { recursive: true });
  fs.writeFileSync(path.join(site, 'index.html'), '<p>home</p>');
  fs.writeFileSync(path.join(site, 'sub', 'inner.txt'), 'inner');
  fs.writeFileSync(path.join(base, 'secret.txt'), 'secret');
  fs.symlinkSync(path.join(base, 'secret.txt'), path.join(site, 'leak.txt'));
  fs.symlinkSync(base, path.join(site, 'up'));
  fs.symlinkSync(path.join(site, 'sub', 'inner.txt'), path.join(site, 'alias.txt'));
  fs.symlinkSync(site, path.join(base, 'linked-site'));
  server = await serveOnLoopback(path.join(base, 'linked-site'));
  url = server.url.slice(0, -1);  // the cases name their paths from the root
});

after(async () => {
  await server?.close();
  fs.rmSync(base, { recursive: true, force: true });
});

test('links that lead outside the site are refused, links inside it are served', async () => {
  const cases = [
    ['/index.html', 200, '<p>home</p>'],
    ['/', 200, '<p>home</p>'],
    ['/sub/inner.txt', 200, 'inner'],
    ['/alias.txt', 200, 'inner'],
    ['/leak.txt', 403, null],
    ['/up/secret.txt', 403, null],
    ['/up/', 404, null],  // /up/index.html is not there
    ['/missing.txt', 404, null],
  ];
  for (const [where, status, body] of cases) {
    const res = await fetch(url + where, { headers: { 'accept-encoding': 'identity' } });
    assert.equal(res.status, status, where);
    const text = await res.text();
    if (body !== null) assert.equal(text, body, where);
    else assert.ok(!text.includes('secret'), where);
  }
});
