// What every browser test needs: the site served on loopback, headless Chromium from PATH, a page
// that has reached play, and the game's automation commands through window.strata.command.
import { chromium } from 'playwright-core';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { freePort } from '../../../scripts/local-server.mjs';
import { serveFolder } from './static-server.mjs';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
// The web build's folder, as scripts/web-build takes it (WEB_BUILD, default build/web).
export const webBuild = path.resolve(repoRoot, process.env.WEB_BUILD ?? 'build/web');
export const defaultSite = path.join(webBuild, 'site');

// Loading the .wasm and .data and compiling them on a software renderer takes a while on a
// busy two-core machine; these bound the waits, they are not expected durations.
export const LOAD_TIMEOUT = 180_000;
export const CHANGE_TIMEOUT = 60_000;

export function findChromium() {
  const wanted = process.env.STRATA_CHROMIUM;
  if (wanted) return wanted;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error('no chromium on PATH (set STRATA_CHROMIUM to the browser to use)');
}

// Headless, no network chatter of its own (this machine refuses outside connections), and
// WebGL 2 on SwiftShader, the software renderer Chromium ships, in the browser's GPU process as a
// phone's GPU works beside its page (with --disable-gpu the page's own thread drew every frame,
// half a second each, so no task of the page could be told from the renderer's). Playwright gives
// every launch a fresh profile folder and passes --no-sandbox itself.
export const chromiumArgs = [
  '--use-angle=swiftshader',
  '--use-gl=angle',
  '--enable-unsafe-swiftshader',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-quic',
  '--no-first-run',
];

export function launchBrowser() {
  return chromium.launch({ executablePath: findChromium(), headless: true, args: chromiumArgs });
}

async function waitForServer(url, child) {
  const deadline = Date.now() + 20_000;
  for (;;) {
    if (child.exitCode !== null) throw new Error(`the site server exited with ${child.exitCode}`);
    try {
      const res = await fetch(url);
      if (res.ok) return;
    } catch {}
    if (Date.now() > deadline) throw new Error(`the site server did not answer on ${url}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Serves the web build's site (or STRATA_WEB_SITE, e.g. the fake page under fixtures/) with the
// repository's own server script, so its MIME types and gzip are part of what is tested; the small
// server here stands in only where that script is missing.
export async function startSite(site = process.env.STRATA_WEB_SITE ?? defaultSite) {
  const folder = path.resolve(site);
  if (!fs.existsSync(path.join(folder, 'index.html'))) {
    throw new Error(`no web site at ${folder}: run make web (or bash scripts/web-build) first`);
  }
  const serveScript = path.join(repoRoot, 'scripts/serve.mjs');
  if (!fs.existsSync(serveScript)) {
    const site = await serveFolder(folder);
    return { ...site, folder };
  }
  const port = await freePort();
  const child = spawn(process.execPath, [serveScript, folder], {
    cwd: repoRoot,
    env: { ...process.env, PORT: String(port) },
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  const url = `http://127.0.0.1:${port}/`;
  try {
    await waitForServer(url, child);
  } catch (e) {
    child.kill();
    throw e;
  }
  return {
    url,
    folder,
    close: () =>
      new Promise((resolve) => {
        if (child.exitCode !== null) return resolve();
        child.once('exit', resolve);
        child.kill();
      }),
  };
}

// A small phone held upright: CSS pixels times a device pixel ratio of 2 make a 540 x 960 drawing
// buffer. Software WebGL's cost grows with the pixels (about 0.35 s a frame at this size on a
// loaded machine, 0.6 s at 720 x 1480), and every command waits for the frame in progress.
export const phone = { viewport: { width: 270, height: 480 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

export async function newContext(browser, options = {}) {
  return browser.newContext({ ...phone, ...options });
}

// Opens the page and waits for the first frame of play. Console errors and page errors are kept
// so a failing check can show what the page said.
export async function openGame(context, url) {
  const page = await context.newPage();
  const said = [];
  page.on('console', (m) => {
    const line = `${m.type()}: ${m.text()}`;
    if ((m.type() === 'error' || m.type() === 'warning') && said.length < 50 && !said.includes(line)) said.push(line);
  });
  page.on('pageerror', (e) => said.push(`page error: ${e.message}`));
  page.said = said;
  await page.goto(url, { waitUntil: 'load', timeout: LOAD_TIMEOUT });
  await untilReady(page);
  return page;
}

export async function untilReady(page) {
  // A game that aborts (a .wasm that does not compile, say) never gets ready: fail at once.
  let onError;
  const aborted = new Promise((_, reject) => {
    onError = (e) => /^Aborted\b/.test(e.message) && reject(new Error(`the game aborted: ${e.message}`));
    page.on('pageerror', onError);
  });
  try {
    await Promise.race([page.waitForFunction(() => window.strata && window.strata.ready, null, { timeout: LOAD_TIMEOUT }), aborted]);
    return await page.evaluate(() => window.strata.ready);
  } catch (e) {
    // What the loading screen and the game were at when the wait gave up.
    const where = await page
      .evaluate(() => ({
        status: document.getElementById('status')?.textContent,
        started: window.strata?._started,
        scene: window.strata?.command?.({ cmd: 'scene' }),
      }))
      .catch((err) => err.message);
    throw new Error(`${e.message}\npage: ${JSON.stringify(where)}\nthe page said:\n${(page.said ?? []).join('\n')}`);
  } finally {
    page.off('pageerror', onError);
    aborted.catch(() => {});
  }
}

// One automation command; an answer with ok:false fails the test with the command and answer.
export async function send(page, command) {
  const answer = await page.evaluate((c) => window.strata.command(c), command);
  if (!answer || answer.ok !== true) {
    throw new Error(`${JSON.stringify(command)} -> ${JSON.stringify(answer)}`);
  }
  return answer;
}

export async function get(page, p) {
  return (await send(page, { cmd: 'get', path: p })).value;
}

// Polls fn until it returns something truthy; fails after the timeout with the last value.
export async function until(what, fn, timeout = CHANGE_TIMEOUT) {
  const deadline = Date.now() + timeout;
  let last;
  for (;;) {
    last = await fn();
    if (last) return last;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what} (last: ${JSON.stringify(last)})`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// The next frames the page draws: lets input reach the game frame by frame.
export function frames(page, count = 2) {
  return page.evaluate(
    (n) =>
      new Promise((resolve) => {
        const step = () => (n-- <= 0 ? resolve() : requestAnimationFrame(step));
        requestAnimationFrame(step);
      }),
    count,
  );
}

// A rectangle of the game's screen (pixels, origin bottom-left) in CSS pixels of the page.
export async function screenToCss(page, r) {
  const screen = { width: await get(page, 'Screen.width'), height: await get(page, 'Screen.height') };
  const box = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { x: b.x, y: b.y, width: b.width, height: b.height };
  });
  const sx = box.width / screen.width;
  const sy = box.height / screen.height;
  return {
    x: box.x + r.x * sx,
    y: box.y + (screen.height - r.y - r.height) * sy,
    width: r.width * sx,
    height: r.height * sy,
  };
}

// Money as the protocol writes it: a value and a power of a thousand.
export function moneyValue(m) {
  return m ? m.value * Math.pow(1000, m.moneyPrefix) : 0;
}
