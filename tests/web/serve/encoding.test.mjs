// The site server's choice of encoding (scripts/serve.mjs): the copies the build compressed
// ahead go to browsers that take them, brotli before gzip; a copy older than its file is never
// sent; each encoding has its own tag, and a 304 answers only the tag of the same encoding.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { serveOnLoopback } from '../../../scripts/local-server.mjs';

const body = Buffer.from('strata '.repeat(2000));
let folder;
let site;

before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'strata-serve-'));
  fs.writeFileSync(path.join(folder, 'index.html'), '<!doctype html><title>t</title>');
  fs.writeFileSync(path.join(folder, 'game.wasm'), body);
  fs.writeFileSync(path.join(folder, 'game.wasm.br'), zlib.brotliCompressSync(body));
  fs.writeFileSync(path.join(folder, 'game.wasm.gz'), zlib.gzipSync(body));
  // A file rebuilt after its copies were made: the copies are stale.
  fs.writeFileSync(path.join(folder, 'stale.js'), body);
  fs.writeFileSync(path.join(folder, 'stale.js.br'), zlib.brotliCompressSync(Buffer.from('old')));
  const past = new Date(Date.now() - 60_000);
  fs.utimesSync(path.join(folder, 'stale.js.br'), past, past);
  site = await serveOnLoopback(folder);
});

after(async () => {
  await site?.close();
  fs.rmSync(folder, { recursive: true, force: true });
});

function get(file, headers) {
  return new Promise((resolve, reject) => {
    http.get(new URL(file, site.url), { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, raw: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

function decoded(res) {
  const encoding = res.headers['content-encoding'];
  if (encoding === 'br') return zlib.brotliDecompressSync(res.raw);
  if (encoding === 'gzip') return zlib.gunzipSync(res.raw);
  return res.raw;
}

test('each Accept-Encoding gets the best copy it takes, and every one decodes to the file', async () => {
  const cases = [
    { accept: 'gzip, deflate, br', encoding: 'br' },
    { accept: 'br;q=0, gzip', encoding: 'gzip' },
    { accept: 'gzip', encoding: 'gzip' },
    { accept: 'identity', encoding: undefined },
    { accept: undefined, encoding: undefined },
  ];
  for (const { accept, encoding } of cases) {
    const res = await get('game.wasm', accept ? { 'Accept-Encoding': accept } : {});
    assert.equal(res.status, 200, `${accept}`);
    assert.equal(res.headers['content-encoding'], encoding, `${accept}`);
    assert.equal(res.headers['content-type'], 'application/wasm', `${accept}`);
    assert.equal(res.headers.vary, 'Accept-Encoding');
    assert.ok(decoded(res).equals(body), `${accept}: the body is the file`);
    if (encoding) assert.equal(Number(res.headers['content-length']), res.raw.length, `${accept}: the copy's length`);
  }
});

test('a copy older than its file is not sent', async () => {
  const res = await get('stale.js', { 'Accept-Encoding': 'br, gzip' });
  assert.notEqual(res.headers['content-encoding'], 'br');
  assert.ok(decoded(res).equals(body));
});

test('an unchanged file is answered with 304 only for the tag of the encoding asked for', async () => {
  const br = await get('game.wasm', { 'Accept-Encoding': 'br' });
  const gz = await get('game.wasm', { 'Accept-Encoding': 'gzip' });
  assert.notEqual(br.headers.etag, gz.headers.etag);
  assert.equal((await get('game.wasm', { 'Accept-Encoding': 'br', 'If-None-Match': br.headers.etag })).status, 304);
  const other = await get('game.wasm', { 'Accept-Encoding': 'gzip', 'If-None-Match': br.headers.etag });
  assert.equal(other.status, 200);
  assert.ok(decoded(other).equals(body));
});
