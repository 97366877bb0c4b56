// The web build on a phone held sideways (844 x 390 CSS pixels): the game fills the screen
// instead of a portrait column, lays its screen out for landscape with texts of at least 12 CSS
// pixels, answers a finger where it draws (a purchase pulses through navigator.vibrate), and
// turns back to portrait when the phone does.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { frames, get, launchBrowser, newContext, openGame, screenToCss, send, startSite, until, webBuild } from '../lib/harness.mjs';

const CANVAS = '/GamePlay/Canvas';
const sideways = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true };

let site;
let browser;
let context;

before(async () => {
  site = await startSite();
  browser = await launchBrowser();
  context = await newContext(browser, sideways);
  // The page's vibrations, recorded: headless Chromium has no motor to ask.
  await context.addInitScript(() => {
    window.__pulses = [];
    navigator.vibrate = (ms) => {
      window.__pulses.push(ms);
      return true;
    };
  });
});

after(async () => {
  await context?.close().catch(() => {});
  await browser?.close();
  await site?.close();
});

async function canvasBox(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const b = c.getBoundingClientRect();
    return { x: b.x, y: b.y, width: b.width, height: b.height, bufferWidth: c.width, bufferHeight: c.height, dpr: devicePixelRatio };
  });
}

// CSS pixels of the smallest of these labels, from the canvas's scale and their sizes.
async function smallestText(page, labels) {
  const scale = await get(page, `${CANVAS}:Canvas.scaleFactor`);
  const dpr = await page.evaluate(() => devicePixelRatio);
  let smallest = Infinity;
  for (const label of labels) smallest = Math.min(smallest, ((await get(page, `${label}:Text.fontSize`)) * scale) / dpr);
  return smallest;
}

const LABELS = [
  `${CANVAS}/UpgradeBar/EarningButton/Level`,
  `${CANVAS}/UpgradeBar/EarningButton/PricePill/PriceText`,
  `${CANVAS}/LevelBar/FillBar/LevelText`,
  `${CANVAS}/Hud/MoneyCounter/MoneyText`,
];

test('sideways the game fills the screen, reads at 12 CSS pixels or more, and turns back upright', async () => {
  const page = await openGame(context, site.url);
  await until('the play screen', async () => (await page.evaluate(() => window.strata.command({ cmd: 'scene' })))?.active === 'GamePlay');
  await until('the world to load', async () => (await get(page, 'GameManager.isLoadingDone')) === true);

  const box = await canvasBox(page);
  assert.equal(Math.round(box.width), 844, JSON.stringify(box));
  assert.equal(Math.round(box.height), 390, JSON.stringify(box));
  assert.equal(await get(page, 'Screen.width'), box.bufferWidth);
  assert.equal(await get(page, 'Screen.height'), box.bufferHeight);
  assert.equal(await get(page, `${CANVAS}:ScreenFit.isLandscape`), true);
  const smallest = await smallestText(page, LABELS);
  assert.ok(smallest >= 12, `the smallest label is ${smallest.toFixed(1)} CSS px`);

  // The upgrade cards lie inside the screen, and a finger on the settings button opens them.
  for (const card of ['EarningButton', 'SpeedButton', 'HireButton']) {
    const r = await screenToCss(page, await send(page, { cmd: 'rect', object: `${CANVAS}/UpgradeBar/${card}` }));
    assert.ok(r.x >= 0 && r.y >= 0 && r.x + r.width <= 844.5 && r.y + r.height <= 390.5, `${card}: ${JSON.stringify(r)}`);
  }
  fs.writeFileSync(path.join(webBuild, 'web-landscape.png'), await page.screenshot());

  // A finger on a card that can be paid buys it, and the purchase is felt.
  const CARD = `${CANVAS}/UpgradeBar/EarningButton`;
  await send(page, { cmd: 'set', path: 'GameManager.currentEarningUpgradePrice', value: { value: 1e6, moneyPrefix: 0 } });
  await send(page, { cmd: 'set', path: 'GameManager.totalMoney', value: { value: 1.5e6, moneyPrefix: 0 } });
  await send(page, { cmd: 'call', path: 'GamePlayGui.UpdateMoney' });
  await until('the card to be pressable', async () => (await get(page, `${CARD}:Button.interactable`)) === true);
  const level = await get(page, 'GameManager.earningIndex');
  const card = await screenToCss(page, await send(page, { cmd: 'rect', object: CARD }));
  await page.touchscreen.tap(card.x + card.width / 2, card.y + card.height / 2);
  await until('the upgrade to be bought', async () => (await get(page, 'GameManager.earningIndex')) === level + 1);
  await until('the purchase to pulse', async () => (await page.evaluate(() => window.__pulses)).includes(12));
  const gear = await screenToCss(page, await send(page, { cmd: 'rect', object: `${CANVAS}/Hud/SettingsButton` }));
  await page.touchscreen.tap(gear.x + gear.width / 2, gear.y + gear.height / 2);
  await until('the settings to open', async () => (await get(page, `${CANVAS}/SettingsPanel.activeSelf`)) === true);
  await frames(page, 6);
  fs.writeFileSync(path.join(webBuild, 'web-landscape-settings.png'), await page.screenshot());
  await send(page, { cmd: 'call', path: `${CANVAS}/SettingsPanel:SettingPanel.ClosePanel` });

  // Upright again: the portrait layout, filling the screen as before.
  await page.setViewportSize({ width: 390, height: 844 });
  await until('the portrait layout', async () => (await get(page, `${CANVAS}:ScreenFit.isLandscape`)) === false);
  const upright = await canvasBox(page);
  assert.equal(Math.round(upright.width), 390, JSON.stringify(upright));
  assert.equal(Math.round(upright.height), 844, JSON.stringify(upright));
  assert.ok((await smallestText(page, LABELS)) >= 12);
});
