// The web build in headless Chromium: from loading to play, moving miners, a paid upgrade pressed
// with the mouse, the pinch zoom with two fingers, the manifest, a German browser's German,
// progress across a reload, a save moved as a text to another browser, the offline start, and
// the browser's reduced-motion wish. The browser runs in real time, so every check waits for a
// condition, with a generous bound. Software WebGL draws a few frames a second here, so the
// checks that need no fresh start share one page in play.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  CHANGE_TIMEOUT,
  LOAD_TIMEOUT,
  frames,
  get,
  launchBrowser,
  moneyValue,
  newContext,
  openGame,
  screenToCss,
  send,
  startSite,
  until,
  untilReady,
} from '../lib/harness.mjs';

const EARNING_BUTTON = '/GamePlay/Canvas/UpgradeBar/EarningButton';
const FOV = 'CameraTouchScript._mainCamera.fieldOfView';

let site;
let browser;
let play; // the shared page in play
const contexts = [];

before(async () => {
  site = await startSite();
  browser = await launchBrowser();
});

after(async () => {
  for (const c of contexts) await c.close().catch(() => {});
  await browser?.close();
  await site?.close();
});

async function context(options) {
  const c = await newContext(browser, options);
  contexts.push(c);
  return c;
}

// Main-thread tasks over 50 ms, as the browser reports them, from before the page's own scripts.
async function observeLongTasks(c) {
  await c.addInitScript(() => {
    window.__strataLongTasks = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.__strataLongTasks.push({ at: Math.round(e.startTime), ms: Math.round(e.duration) });
    }).observe({ type: 'longtask', buffered: true });
  });
}

async function playing() {
  if (!play) {
    const c = await context();
    await observeLongTasks(c);
    play = await openGame(c, url());
  }
  return play;
}
const url = () => site.url;

// Money set as a trip would leave it, with the screen told, so the cards light up.
async function giveMoney(page, value) {
  await send(page, { cmd: 'set', path: 'GameManager.totalMoney', value: { value, moneyPrefix: 0 } });
  await send(page, { cmd: 'call', path: 'GamePlayGui.UpdateMoney' });
}

// A real mouse press at the centre of a UI element of the game.
async function clickElement(page, object) {
  const rect = await send(page, { cmd: 'rect', object });
  const css = await screenToCss(page, rect);
  await page.mouse.move(css.x + css.width / 2, css.y + css.height / 2);
  await page.mouse.down();
  // Held for a couple of frames, as a finger is: the game samples its input once a frame.
  await frames(page);
  await page.mouse.up();
}

// Buys one level of the earning card with the mouse; answers the new level and the money before
// and after. The miners keep earning meanwhile (a trip pays as much as the first price), so the
// card is made to cost a million first: its price then stands out of the trips' income.
const PRICE = 1e6;
async function buyEarningLevel(page) {
  await send(page, { cmd: 'set', path: 'GameManager.currentEarningUpgradePrice', value: { value: PRICE, moneyPrefix: 0 } });
  await giveMoney(page, 1.5 * PRICE);
  await until('the card to be pressable', async () => (await get(page, `${EARNING_BUTTON}:Button.interactable`)) === true);
  const level = await get(page, 'GameManager.earningIndex');
  const before = moneyValue(await get(page, 'GameManager.totalMoney'));
  await clickElement(page, EARNING_BUTTON);
  await until('the upgrade to be bought', async () => (await get(page, 'GameManager.earningIndex')) === level + 1);
  return { level: level + 1, before, after: await get(page, 'GameManager.totalMoney') };
}

// The part of the canvas between the top bar and the upgrade cards, where the miners work.
async function mineShot(page) {
  const box = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { x: b.x, y: b.y, width: b.width, height: b.height };
  });
  return page.screenshot({ clip: { x: box.x, y: box.y + box.height * 0.2, width: box.width, height: box.height * 0.45 } });
}

// Waits until a value read each frame stays the same over a few frames.
async function settled(page, p) {
  return until(`${p} to settle`, async () => {
    const a = await get(page, p);
    await frames(page, 3);
    return a === (await get(page, p)) ? { value: a } : null;
  });
}

describe('one page in play', () => {
  // Closed when done, so its frames do not slow the fresh starts below.
  after(async () => play?.context().close());

  test('the page loads and reaches play', async () => {
    const page = await playing();
    const at = await page.evaluate(() => window.strata.ready);
    assert.equal(typeof at, 'number');
    const scene = await send(page, { cmd: 'scene' });
    assert.equal(scene.active, 'GamePlay', JSON.stringify(scene));
    const hooks = await page.evaluate(() => ({ first: window.strata.firstFrameAt, loading: window.strata.loadingDoneAt }));
    assert.equal(hooks.first, at);
    assert.equal(typeof hooks.loading, 'number');
    // The loading overlay is gone: a press in the middle of the screen reaches the game's canvas.
    assert.equal(await page.evaluate(() => document.elementFromPoint(innerWidth / 2, innerHeight / 2)?.id), 'canvas');
    // The drawing buffer is the canvas's CSS size times the device pixel ratio, and is the screen.
    const size = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, cw: c.clientWidth, ch: c.clientHeight, dpr: devicePixelRatio };
    });
    assert.ok(Math.abs(size.w - size.cw * size.dpr) <= 1, JSON.stringify(size));
    assert.ok(Math.abs(size.h - size.ch * size.dpr) <= 1, JSON.stringify(size));
    assert.ok(size.h > size.w, 'portrait');
    assert.equal(await get(page, 'Screen.width'), size.w);
    assert.equal(await get(page, 'Screen.height'), size.h);
    // Commands that step time are refused: the page runs in real time.
    const run = await page.evaluate(() => window.strata.command({ cmd: 'run', seconds: 1 }));
    assert.equal(run.ok, false);
  });

  test('no main-thread task over 200 ms while the game loads and plays; the mine is placed over frames', async () => {
    const page = await playing();
    // A few seconds of play after the first frame of play.
    const playedFrom = await page.evaluate(() => performance.now());
    await until('five seconds of play', async () => (await page.evaluate(() => performance.now())) - playedFrom > 5000);
    const { tasks, context } = await page.evaluate(() => ({ tasks: window.__strataLongTasks, context: window.strata.contextCreations }));
    // The browser's own making of the page's WebGL context (its GPU side starting, slow on a
    // loaded machine) is not the game's: it is taken out of the task that holds it. The page makes
    // the context while the game loads, and the game's own request may wait for the GPU side too.
    const own = (t) => (context ?? []).reduce((ms, c) => (c.at >= t.at && c.at <= t.at + t.ms ? ms - c.ms : ms), t.ms);
    const long = tasks.filter((t) => own(t) > 200);
    assert.deepEqual(long, [], `tasks over 200 ms (all over 50 ms: ${JSON.stringify(tasks)}; WebGL context ${JSON.stringify(context)})`);
    // The world came in slices behind the moving bar under the loading screen, which is gone now.
    const placing = await page.evaluate(() => ({ frames: window.strata.placingFrames, hidden: document.getElementById('placing').hidden }));
    assert.ok(placing.frames >= 2, JSON.stringify(placing));
    assert.equal(placing.hidden, true);
  });

  test('the loader writes in the game\'s font', async () => {
    const page = await playing();
    const font = await page.evaluate(async () => {
      await document.fonts.ready;
      const loading = document.getElementById('loading');
      const faces = [...document.fonts].filter((f) => f.family.replace(/"/g, '') === 'Comfortaa');
      return { family: getComputedStyle(loading).fontFamily, loaded: faces.some((f) => f.status === 'loaded') };
    });
    assert.match(font.family, /^"?Comfortaa"?,/, JSON.stringify(font));
    assert.ok(font.loaded, JSON.stringify(font));
  });

  test('miners move: the mine looks different a few seconds later', async () => {
    const page = await playing();
    const first = await mineShot(page);
    await until('the mine to change on screen', async () => !(await mineShot(page)).equals(first));
  });

  test('a click on an upgrade that can be paid lowers the money', async () => {
    const page = await playing();
    const { before, after } = await buyEarningLevel(page);
    assert.ok(moneyValue(after) < before - PRICE / 2, `the price was taken off the money: ${before} -> ${JSON.stringify(after)}`);
  });

  test('a two-finger pinch changes the field of view', async () => {
    const page = await playing();
    const cdp = await page.context().newCDPSession(page);
    const centre = await page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return { x: b.x + b.width / 2, y: b.y + b.height * 0.45 };
    });
    // Two fingers on the mine, moved apart (or together) a little each frame.
    const pinch = async (from, to) => {
      const points = (gap) => [
        { x: centre.x - gap / 2, y: centre.y, id: 1 },
        { x: centre.x + gap / 2, y: centre.y, id: 2 },
      ];
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(from) });
      await frames(page);
      const steps = 8;
      for (let i = 1; i <= steps; i++) {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(from + ((to - from) * i) / steps) });
        await frames(page, 1);
      }
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await frames(page);
    };
    const start = (await settled(page, FOV)).value;
    await pinch(40, 200);
    const apart = (await settled(page, FOV)).value;
    await pinch(200, 40);
    const together = (await settled(page, FOV)).value;
    assert.ok(apart !== start || together !== apart, `the pinch left the field of view at ${start}`);
    if (apart !== start) assert.ok(apart < start, `fingers apart zoom in: ${start} -> ${apart}`);
    if (together !== apart) assert.ok(together > apart, `fingers together zoom out: ${apart} -> ${together}`);
  });

  test('the manifest is served and parses', async () => {
    const page = await playing();
    const href = await page.evaluate(() => document.querySelector('link[rel="manifest"]')?.href);
    assert.ok(href, 'the page links a manifest');
    const res = await page.request.get(href);
    assert.equal(res.status(), 200);
    assert.match(res.headers()['content-type'] ?? '', /^application\/manifest\+json/);
    const manifest = JSON.parse(await res.text());
    assert.ok(manifest.name || manifest.short_name, 'the manifest names the game');
    assert.ok(Array.isArray(manifest.icons) && manifest.icons.length > 0, 'the manifest lists icons');
    for (const icon of manifest.icons) {
      const got = await page.request.get(new URL(icon.src, href).href);
      assert.equal(got.status(), 200, icon.src);
      assert.match(got.headers()['content-type'] ?? '', /^image\/png/, icon.src);
      assert.deepEqual([...(await got.body()).subarray(0, 4)], [0x89, 0x50, 0x4e, 0x47], `${icon.src} is a PNG`);
    }
  });


  // After everything above ran on it: what the browser reported about the page.
  test('the page drew without WebGL errors and threw nothing', async () => {
    const page = await playing();
    await frames(page, 5);
    const wrong = page.said.filter((l) => /GL_INVALID|WebGL: INVALID|CONTEXT_LOST|^page error:/.test(l));
    assert.deepEqual(wrong, []);
  });
});

describe('fresh starts', () => {
  test('a browser set to German plays in German, its numbers with a decimal comma', async () => {
    const page = await openGame(await context({ locale: 'de-DE' }), site.url);
    assert.equal(await page.evaluate(() => navigator.language), 'de-DE');
    assert.equal(await get(page, '/GamePlay/Canvas/UpgradeBar/SpeedButton/Title:Text.text'), 'Tempo');
    await send(page, { cmd: 'set', path: 'GameManager.totalMoney', value: { value: 1.5, moneyPrefix: 1 } });
    await send(page, { cmd: 'call', path: 'GamePlayGui.UpdateMoney' });
    // The miners go on earning in real time: the counter reads 1,5K or a little more.
    await until('the money counter reads thousands with a comma', async () =>
      /^\d+,\dK$/.test(await get(page, 'GamePlayGui.totalMoney.text')));
  });

  test('the browser\'s prefers-reduced-motion holds back the coin flights until the player chooses', async () => {
    const page = await openGame(await context({ reducedMotion: 'reduce' }), site.url);
    // A flight the game asks for shows at once, or not at all.
    const flightShown = async () => {
      await send(page, { cmd: 'call', path: 'ParticleManager.ShowMoveAbleCoins' });
      const pool = await get(page, 'ParticleManager.moveAbleCoins');
      for (let i = 0; i < pool.length; ++i)
        if (await get(page, `ParticleManager.moveAbleCoins[${i}].activeSelf`)) return true;
      return false;
    };
    assert.equal(await flightShown(), false, 'the page asks for reduced motion');
    const keys = (await send(page, { cmd: 'prefs' })).keys;
    assert.equal(keys.ReducedMotion, undefined, 'the browser\'s wish is not stored as the player\'s choice');
    // The player wants the motion after all.
    await send(page, { cmd: 'prefs_set', key: 'ReducedMotion', type: 'int', value: 0 });
    await until('a coin flight to show', flightShown);
  });

  test('a reload keeps the progress', async () => {
    const page = await openGame(await context(), site.url);
    const { level, after } = await buyEarningLevel(page);
    const money = moneyValue(after);

    await page.reload({ waitUntil: 'load', timeout: LOAD_TIMEOUT });
    await untilReady(page);
    assert.equal(await get(page, 'GameManager.earningIndex'), level);
    // The miners may have earned a little more before the page went away, never less.
    assert.ok(moneyValue(await get(page, 'GameManager.totalMoney')) >= money * 0.999);
    const blob = await page.evaluate(() => localStorage.getItem('strata:prefs'));
    assert.doesNotThrow(() => JSON.parse(blob), 'the save is one JSON blob');
  });

  test('the save moves as a text: exported, refused when changed, imported into another browser', async () => {
    const from = await openGame(await context(), site.url);
    const { level } = await buyEarningLevel(from);
    const text = await from.evaluate(() => window.strata.exportSave());
    const save = JSON.parse(text);
    assert.equal(save.format, 'strata-save');
    assert.equal(save.prefs.MultiplyFactorEarningIndex.int, level);

    const to = await openGame(await context(), site.url);
    const changed = text.replace('"MultiplyFactorEarningIndex":{"int":', '"MultiplyFactorEarningIndex":{"int":9');
    assert.match(await to.evaluate((t) => window.strata.importSave(t), changed), /checksum does not match/);
    assert.equal(await get(to, 'GameManager.earningIndex'), 1, 'a refused import changes nothing');
    assert.equal(await to.evaluate((t) => window.strata.importSave(t), text), '');
    // The game starts again from the imported save.
    await until('the imported level', async () => {
      const answer = await to.evaluate(() => window.strata.command({ cmd: 'get', path: 'GameManager.earningIndex' }));
      return answer.ok && answer.value === level;
    });
    // The save it replaced is kept beside it.
    const backup = await to.evaluate(() => localStorage.getItem('strata:prefs.backup'));
    assert.ok(backup && JSON.parse(backup).prefs, 'a backup beside the save');
  });

  test('the service worker registers and a second load works offline', async () => {
    const ctx = await context();
    const page = await openGame(ctx, site.url);
    await until('the service worker to be active', () =>
      page.evaluate(async () => (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated'), CHANGE_TIMEOUT);

    await page.close();
    await ctx.setOffline(true);
    const offline = await ctx.newPage();
    offline.said = [];
    offline.on('pageerror', (e) => offline.said.push(`page error: ${e.message}`));
    await offline.goto(site.url, { waitUntil: 'load', timeout: LOAD_TIMEOUT });
    await untilReady(offline);
    assert.equal((await send(offline, { cmd: 'scene' })).active, 'GamePlay');
    assert.equal(await offline.evaluate(() => navigator.onLine), false);
  });
});
