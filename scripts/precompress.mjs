// Compresses the site's files ahead, once per build, for scripts/serve.mjs to send as they are:
// NAME.br (brotli at its best quality) and NAME.gz (gzip -9) beside each NAME, remade only when
// NAME is newer. Prints each file's size as sent, both ways, and the totals.
//   node scripts/precompress.mjs build/web/site
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const site = path.resolve(process.argv[2] || "build/web/site");
// Already compressed: another pass would only cost time.
const STORED = new Set([".png", ".ico", ".br", ".gz"]);
const TEXT = new Set([".html", ".js", ".mjs", ".json", ".webmanifest", ".css", ".svg", ".txt"]);

function fresh(copy, source) {
  try {
    return fs.statSync(copy).mtimeMs >= fs.statSync(source).mtimeMs;
  } catch {
    return false;
  }
}

const rows = [];
let totalBr = 0;
let totalGz = 0;
// Every file of the site, those in its folders too (the worlds kept apart under content/).
function filesOf(folder, prefix = "") {
  const out = [];
  for (const entry of fs.readdirSync(folder, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))) {
    if (entry.isDirectory()) out.push(...filesOf(path.join(folder, entry.name), prefix + entry.name + "/"));
    else if (entry.isFile()) out.push(prefix + entry.name);
  }
  return out;
}

for (const name of filesOf(site)) {
  const file = path.join(site, name);
  const ext = path.extname(name).toLowerCase();
  if (ext === ".br" || ext === ".gz") continue;
  const body = fs.readFileSync(file);
  let br = body.length;
  let gz = body.length;
  if (!STORED.has(ext)) {
    if (!fresh(file + ".br", file)) {
      const mode = TEXT.has(ext) ? zlib.constants.BROTLI_MODE_TEXT : zlib.constants.BROTLI_MODE_GENERIC;
      fs.writeFileSync(file + ".br", zlib.brotliCompressSync(body, {
        params: {
          [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
          [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
          [zlib.constants.BROTLI_PARAM_MODE]: mode,
          [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length,
        },
      }));
    }
    if (!fresh(file + ".gz", file)) fs.writeFileSync(file + ".gz", zlib.gzipSync(body, { level: 9 }));
    br = fs.statSync(file + ".br").size;
    gz = fs.statSync(file + ".gz").size;
  }
  totalBr += br;
  totalGz += gz;
  rows.push([name, body.length, br, gz]);
}
// The page is what a first visit needs to play; the worlds kept apart come later, when asked for.
const later = rows.filter((r) => r[0].startsWith("content/"));
const sum = (list, i) => list.reduce((n, r) => n + r[i], 0);
rows.push(["the page", sum(rows, 1) - sum(later, 1), totalBr - sum(later, 2), totalGz - sum(later, 3)]);
if (later.length) rows.push(["later worlds", sum(later, 1), sum(later, 2), sum(later, 3)]);
console.log(`strata: the site in ${site} (bytes: raw, brotli, gzip):`);
for (const [name, raw, br, gz] of rows)
  console.log(`  ${name.padEnd(24)} ${String(raw).padStart(9)} ${String(br).padStart(9)} ${String(gz).padStart(9)}`);
