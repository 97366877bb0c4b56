// Size and speed figures of the web build, printed as a small table:
//  - what a first visit transfers: every file the page (and its service worker) fetches, gzipped;
//  - time from navigation to the first frame of play, and how much of it is the game's own
//    loading sequence (window.strata.loadingDoneAt / firstFrameAt), median of three cold loads;
//  - one simulated hour with 40 miners in node (WebAssembly) next to the native benchmark's hour.
// Run through scripts/web-figures.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { LOAD_TIMEOUT, launchBrowser, newContext, phone, repoRoot, startSite, webBuild } from './lib/harness.mjs';

// More cold loads (STRATA_WEB_LOADS) for a steadier median on a busy machine.
const LOADS = Math.max(1, Number(process.env.STRATA_WEB_LOADS) || 3);
const HOURS = 3;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kib = (n) => `${(n / 1024).toFixed(1)} KiB`;
const ms = (n) => `${Math.round(n)} ms`;

// One cold first visit: a fresh profile, so no HTTP cache and no service worker yet.
// Main-thread tasks over 50 ms, as the browser reports them (a longtask observer installed before
// the page's own scripts run), with their start from navigation.
const LONG_PLAY_SECONDS = 10;
async function observeLongTasks(context) {
  await context.addInitScript(() => {
    window.__strataLongTasks = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.__strataLongTasks.push({ at: e.startTime, ms: e.duration });
    }).observe({ type: 'longtask', buffered: true });
  });
}

async function firstVisit(browser, url) {
  const context = await newContext(browser);
  await observeLongTasks(context);
  const fetched = new Map();
  context.on('requestfinished', async (request) => {
    const response = await request.response();
    if (!response || response.status() !== 200) return;
    const u = new URL(request.url());
    if (u.origin !== new URL(url).origin) return;
    const sizes = await request.sizes().catch(() => null);
    const wire = sizes ? sizes.responseBodySize + sizes.responseHeadersSize : 0;
    const key = u.pathname;
    const seen = fetched.get(key) ?? { wire: 0, count: 0 };
    fetched.set(key, { wire: seen.wire + wire, count: seen.count + 1 });
  });
  const page = await context.newPage();
  await page.goto(url, { waitUntil: 'load', timeout: LOAD_TIMEOUT });
  await page.waitForFunction(() => window.strata && window.strata.ready, null, { timeout: LOAD_TIMEOUT });
  const at = await page.evaluate(async () => {
    const first = await window.strata.ready;
    const s = window.strata;
    return { first, firstFrameAt: s.firstFrameAt, loadingDoneAt: s.loadingDoneAt, gameStartedAt: s.gameStartedAt };
  });
  // A few seconds of play after the first frame of play, for the tasks while the game runs.
  await page.waitForTimeout(LONG_PLAY_SECONDS * 1000);
  at.longTasks = await page.evaluate(() => window.__strataLongTasks);
  // The service worker's own first fetches (its cache of the site) belong to the first visit too.
  await page.evaluate(() => navigator.serviceWorker?.ready).catch(() => {});
  await page.waitForLoadState('networkidle', { timeout: LOAD_TIMEOUT }).catch(() => {});
  await context.close();
  return { at, fetched };
}

function gzipped(folder, urlPath) {
  let rel = decodeURIComponent(urlPath).replace(/^\/+/, '');
  if (rel === '' || rel.endsWith('/')) rel += 'index.html';
  const file = path.join(folder, rel);
  if (!fs.existsSync(file)) return null;
  const body = fs.readFileSync(file);
  return { file, raw: body.length, gz: zlib.gzipSync(body, { level: 9 }).length };
}

function runJson(cmd, args, options = {}) {
  const r = spawnSync(cmd, args, { encoding: 'utf8', maxBuffer: 1 << 24, ...options });
  if (r.status !== 0) throw new Error(`${cmd} ${args.join(' ')} failed (${r.status}):\n${r.stderr}`);
  return r.stdout;
}

function wasmHours() {
  const script = path.join(webBuild, 'node/strata-hour.js');
  if (!fs.existsSync(script)) throw new Error(`no ${script}: run make web first`);
  const seconds = [];
  for (let i = 0; i < HOURS; i++) {
    const out = runJson(process.execPath, ['--no-experimental-fetch', script], { cwd: path.dirname(script) });
    const line = JSON.parse(out.trim().split('\n').pop());
    seconds.push(line.seconds);
  }
  return seconds;
}

// The native hour: the same scenario in the whole-run benchmark, 40 miners, three repetitions.
function nativeHours() {
  const build = path.resolve(repoRoot, process.env.STRATA_NATIVE_BUILD ?? 'build/release');
  const bench = path.join(build, 'bench/game_bench');
  if (!fs.existsSync(bench)) {
    if (!fs.existsSync(path.join(build, 'CMakeCache.txt'))) {
      runJson('cmake', ['--preset', 'release'], { cwd: repoRoot, stdio: ['ignore', 'ignore', 'pipe'] });
    }
    runJson('cmake', ['--build', build, '--target', 'game_bench'], { cwd: repoRoot });
  }
  const out = runJson(bench, ['--benchmark_filter=BM_HourOfPlay/40/', `--benchmark_repetitions=${HOURS}`, '--benchmark_format=json']);
  return JSON.parse(out)
    .benchmarks.filter((b) => b.run_type === 'iteration')
    .map((b) => (b.real_time * { ns: 1e-9, us: 1e-6, ms: 1e-3, s: 1 }[b.time_unit]));
}

const only = process.argv.find((a) => a === '--page-only' || a === '--hour-only');
if (only !== '--hour-only') await pageFigures();
if (only !== '--page-only') hourFigures();

async function pageFigures() {
  const site = await startSite();
  const browser = await launchBrowser();
  const visits = [];
  try {
    for (let i = 0; i < LOADS; i++) visits.push(await firstVisit(browser, site.url));
  } finally {
    await browser.close();
    await site.close();
  }

  console.log('## First visit: what the page and its service worker fetch\n');
  console.log('| File | Size | gzip -9 | On the wire |');
  console.log('|---|---|---|---|');
  // The page is what the game needs to play; the later worlds (under /content/) come down in the
  // background once it plays, and are counted apart.
  const sums = { page: { raw: 0, gz: 0, wire: 0 }, later: { raw: 0, gz: 0, wire: 0 } };
  const counted = new Set();
  for (const [urlPath, got] of [...visits[0].fetched].sort()) {
    const size = gzipped(site.folder, urlPath);
    const sum = urlPath.startsWith('/content/') ? sums.later : sums.page;
    // "/" and "/index.html" are one file: its bytes count once, its fetches each time.
    if (size && !counted.has(size.file)) {
      counted.add(size.file);
      sum.raw += size.raw;
      sum.gz += size.gz;
    }
    sum.wire += got.wire;
    const times = got.count > 1 ? ` (${got.count} fetches)` : '';
    console.log(`| ${urlPath} | ${size ? kib(size.raw) : '?'} | ${size ? kib(size.gz) : '?'} | ${kib(got.wire)}${times} |`);
  }
  const total = (what, sum) => `| **${what}** | ${kib(sum.raw)} | ${kib(sum.gz)} | **${kib(sum.wire)}** (${(sum.wire / 1e6).toFixed(3)} MB) |`;
  console.log(total('the page (everything but the later worlds)', sums.page));
  console.log(total('the later worlds, fetched once the game plays', sums.later));

  // gameStartedAt: the first frame the game drew at all (its own loading screen). From there to
  // the first frame of play is the game's own loading sequence, the same on every platform.
  const first = visits.map((v) => v.at.firstFrameAt ?? v.at.first);
  const started = visits.map((v) => v.at.gameStartedAt ?? v.at.loadingDoneAt);
  const { width, height } = phone.viewport;
  console.log(`\n## Start on loopback (median of ${LOADS} cold loads, ${width} × ${height} CSS px at ${phone.deviceScaleFactor}×, software WebGL; from navigation)\n`);
  console.log('| | Time |');
  console.log('|---|---|');
  console.log(`| first frame of play | ${ms(median(first))} |`);
  if (started.every((x) => typeof x === 'number')) {
    const sequence = visits.map((_, i) => first[i] - started[i]);
    console.log(`| the game's own loading sequence (its first frame to the first frame of play) | ${ms(median(sequence))} |`);
    console.log(`| **first frame of play minus the game's loading sequence** (fetch, compile, start) | **${ms(median(started))}** |`);
  }
  // Long tasks before the first frame of play (loading) and in the seconds of play after it.
  console.log(`\n## Main-thread tasks over 50 ms (first cold load; play: ${LONG_PLAY_SECONDS} s after the first frame of play)\n`);
  console.log('| | Tasks | Over 200 ms | Longest |');
  console.log('|---|---|---|---|');
  const tasks = visits[0].at.longTasks ?? [];
  const firstPlay = first[0];
  for (const [what, list] of [['loading', tasks.filter((t) => t.at < firstPlay)], ['play', tasks.filter((t) => t.at >= firstPlay)]]) {
    const longest = list.reduce((m, t) => Math.max(m, t.ms), 0);
    console.log(`| ${what} | ${list.length} | ${list.filter((t) => t.ms > 200).length} | ${ms(longest)} |`);
  }
  for (const v of visits) delete v.at.longTasks;
  const range = (xs) => `${ms(Math.min(...xs))}–${ms(Math.max(...xs))}`;
  console.log(`\nfirst frame of play minus the game's loading sequence over the ${LOADS} loads: ${range(started)}`);
  console.log(`\nloads: ${visits.map((v) => JSON.stringify(v.at)).join(' ')}`);
}

function hourFigures() {
  const wasm = wasmHours();
  const native = nativeHours();
  const rate = (s) => `${Math.round(3600 / s).toLocaleString('en')}×`;
  console.log(`\n## One hour of play, 40 miners (median of ${HOURS})\n`);
  console.log('| Build | Wall time | Times real time |');
  console.log('|---|---|---|');
  console.log(`| native (game_bench) | ${ms(median(native) * 1000)} | ${rate(median(native))} |`);
  console.log(`| WebAssembly in node ${process.version} | ${ms(median(wasm) * 1000)} | ${rate(median(wasm))} |`);
  console.log(`| wasm / native | ${(median(wasm) / median(native)).toFixed(2)}× | |`);
  console.log(`\nruns (s): native ${native.map((s) => s.toFixed(3)).join(', ')}; wasm ${wasm.map((s) => s.toFixed(3)).join(', ')}`);
}
