// Lighthouse's mobile audit (its default: a mid-range phone, throttled network and CPU) of the
// web build as scripts/serve.mjs serves it, in the Chromium on PATH (STRATA_CHROMIUM picks
// another). Prints the category scores and the loading figures; --json FILE keeps the report.
//   bash bench/lighthouse-audit [--runs N] [--json FILE]
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import lighthouse from 'lighthouse';
import * as chromeLauncher from 'chrome-launcher';
import { serveOnLoopback } from '../../scripts/local-server.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const runs = Number(option('--runs', '3'));
const jsonOut = option('--json', null);
const site = path.resolve(repo, process.env.WEB_SITE ?? 'build/web/site');
if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error(`no web site in ${site}: run scripts/web-build`);

function chromiumPath() {
  if (process.env.STRATA_CHROMIUM) return process.env.STRATA_CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter))
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  throw new Error('no chromium on PATH (set STRATA_CHROMIUM)');
}

const server = await serveOnLoopback(site);
const url = server.url;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const results = [];
try {
  for (let i = 0; i < runs; i++) {
    // A fresh profile each run: a first visit, no cache and no service worker yet.
    const chrome = await chromeLauncher.launch({
      chromePath: chromiumPath(),
      chromeFlags: ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--use-gl=angle', '--enable-unsafe-swiftshader', '--disable-background-networking'],
    });
    try {
      const categories = ['performance', 'accessibility', 'best-practices'];
      const run = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: categories });
      results.push(run.lhr);
    } finally {
      await chrome.kill();
    }
  }
} finally {
  await server.close();
}

if (jsonOut) fs.writeFileSync(jsonOut, JSON.stringify(results[results.length - 1], null, 1));
const lhr = results[0];
console.log(`Lighthouse ${lhr.lighthouseVersion}, ${lhr.configSettings.formFactor}, ${runs} run(s), median:`);
for (const id of Object.keys(lhr.categories)) {
  const scores = results.map((r) => r.categories[id].score);
  console.log(`  ${lhr.categories[id].title.padEnd(16)} ${median(scores).toFixed(2)}  (${scores.map((s) => s.toFixed(2)).join(' ')})`);
}
for (const id of ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'interactive', 'max-potential-fid']) {
  const values = results.map((r) => r.audits[id]?.numericValue).filter((v) => typeof v === 'number');
  if (values.length) console.log(`  ${(lhr.audits[id].title).padEnd(26)} ${Math.round(median(values))} ms`);
}
const failed = Object.values(lhr.audits).filter((a) => a.score !== null && a.score < 1 && lhr.categories.accessibility.auditRefs.some((r) => r.id === a.id && r.weight > 0));
if (failed.length) console.log(`  accessibility audits not passed: ${failed.map((a) => a.id).join(', ')}`);
