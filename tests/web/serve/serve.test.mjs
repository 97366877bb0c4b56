// The site server's boundary: a symbolic link inside the site that leads outside it is refused,
// one that stays inside is served, and so is a site folder that is itself reached through a link.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
let base, server, url;

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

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
  const port = await freePort();
  url = `http://127.0.0.1:${port}`;
  server = spawn(process.execPath, [path.join(repoRoot, 'scripts/serve.mjs'), path.join(base, 'linked-site')], {
    env: { ...process.env, PORT: String(port) },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  await new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => chunk.toString().includes('serving') && resolve());
    server.once('exit', (code) => reject(new Error(`serve.mjs exited with ${code}`)));
  });
});

after(() => {
  server?.kill();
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
