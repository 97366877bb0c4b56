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
for (const name of fs.readdirSync(site).sort()) {
  const file = path.join(site, name);
  if (!fs.statSync(file).isFile()) continue;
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
rows.push(["total", rows.reduce((n, r) => n + r[1], 0), totalBr, totalGz]);
console.log(`strata: the site in ${site} (bytes: raw, brotli, gzip):`);
for (const [name, raw, br, gz] of rows)
  console.log(`  ${name.padEnd(24)} ${String(raw).padStart(9)} ${String(br).padStart(9)} ${String(gz).padStart(9)}`);
