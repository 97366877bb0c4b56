// A small static server for the web build: node scripts/serve.mjs [folder] (default
// build/web/site), on 127.0.0.1 and the port in PORT (default 8080). Correct types (the .wasm
// as application/wasm, so browsers compile it while it streams), gzip when the client takes it,
// no caching headers that would hide a new build (every use asks again, and an unchanged file
// is answered with 304 and no body), and nothing served from outside the folder, symbolic links
// included. Files the build compressed ahead (NAME.br, NAME.gz beside NAME, as scripts/web-build
// writes them) are sent as they are when the browser takes that encoding: brotli first, then gzip.
import { createServer } from "node:http";
import { createReadStream, promises as fs } from "node:fs";
import { extname, join, normalize, resolve, sep } from "node:path";
import { createGzip } from "node:zlib";

const root = resolve(process.argv[2] || "build/web/site");
const port = Number(process.env.PORT || 8080);
const host = process.env.HOST || "127.0.0.1";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json; charset=utf-8",
  ".webmanifest": "application/manifest+json; charset=utf-8",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".ico": "image/x-icon",
  ".css": "text/css; charset=utf-8",
  ".txt": "text/plain; charset=utf-8",
};
// Already compressed: gzip would only cost time.
const STORED = new Set([".png", ".ico"]);

function isUnchanged(requestHeaders, etag, mtime) {
  const match = requestHeaders["if-none-match"];
  if (match !== undefined) return match.split(",").some((tag) => tag.trim() === etag || tag.trim() === "*");
  const since = Date.parse(requestHeaders["if-modified-since"] || "");
  return !Number.isNaN(since) && Math.floor(mtime.getTime() / 1000) * 1000 <= since;
}

// The file a request names once symbolic links are followed, or null when that lies outside the
// site (a link to a system file) or is not there. The site's own folder is resolved the same way,
// so a site that is itself reached through a link still serves.
async function realPathInsideSite(file) {
  let real, base;
  try {
    [real, base] = await Promise.all([fs.realpath(file), fs.realpath(root)]);
  } catch {
    return null;
  }
  return real === base || real.startsWith(base + sep) ? real : null;
}

// The encodings a request takes, from its Accept-Encoding ("br;q=0" refuses brotli).
function acceptedEncodings(header) {
  const taken = new Set();
  for (const part of (header || "").split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) taken.add(name);
  }
  return taken;
}

// A copy compressed ahead that this request can take, or null: it must be a file and no older
// than the file it was made from, so a rebuilt page never gets a stale copy.
async function precompressed(file, stat, acceptEncoding) {
  const taken = acceptedEncodings(acceptEncoding);
  for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
    if (!taken.has(encoding)) continue;
    try {
      const copy = await fs.stat(file + suffix);
      if (!copy.isFile() || copy.mtimeMs < stat.mtimeMs) continue;
      // A copy is held to the same rule as the file: a link out of the site is not served.
      const path = await realPathInsideSite(file + suffix);
      if (path) return { path, stat: copy, encoding };
    } catch {
      // no copy in this encoding
    }
  }
  return null;
}

function fail(res, code, text) {
  res.writeHead(code, { "Content-Type": "text/plain; charset=utf-8" });
  res.end(text + "\n");
}

async function handle(req, res) {
  if (req.method !== "GET" && req.method !== "HEAD") return fail(res, 405, "method not allowed");
  let path;
  try {
    path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
  } catch {
    return fail(res, 400, "bad address");
  }
  if (path.includes("\0")) return fail(res, 400, "bad address");
  if (path.endsWith("/")) path += "index.html";
  const file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) return fail(res, 403, "forbidden");
  try {
    await fs.lstat(file);
  } catch {
    return fail(res, 404, "not found");
  }
  const real = await realPathInsideSite(file);
  if (!real) return fail(res, 403, "forbidden");
  let stat;
  try {
    stat = await fs.stat(real);
  } catch {
    return fail(res, 404, "not found");
  }
  if (!stat.isFile()) return fail(res, 404, "not found");

  const ext = extname(file).toLowerCase();
  const ready = STORED.has(ext) ? null : await precompressed(real, stat, req.headers["accept-encoding"]);
  // Each encoding is its own representation, with its own tag.
  const etag = `W/"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${ready ? "-" + ready.encoding : ""}"`;
  const headers = {
    "Content-Type": TYPES[ext] || "application/octet-stream",
    "Cache-Control": "no-cache",
    ETag: etag,
    "Last-Modified": stat.mtime.toUTCString(),
    "X-Content-Type-Options": "nosniff",
    Vary: "Accept-Encoding",
  };
  // The service worker's install fetches what the page has just loaded: the browser's cache
  // answers it once we confirm the file has not changed.
  if (isUnchanged(req.headers, etag, stat.mtime)) {
    res.writeHead(304, headers);
    return res.end();
  }
  if (ext === ".js" && file.endsWith(`${sep}sw.js`)) headers["Service-Worker-Allowed"] = "/";
  const gzip = !ready && !STORED.has(ext) && /\bgzip\b/.test(req.headers["accept-encoding"] || "");
  if (ready) {
    headers["Content-Encoding"] = ready.encoding;
    headers["Content-Length"] = ready.stat.size;
  } else if (gzip) headers["Content-Encoding"] = "gzip";
  else headers["Content-Length"] = stat.size;
  res.writeHead(200, headers);
  if (req.method === "HEAD") return res.end();
  const stream = createReadStream(ready ? ready.path : real);
  stream.on("error", () => res.destroy());
  if (gzip) stream.pipe(createGzip({ level: 6 })).pipe(res);
  else stream.pipe(res);
}

const server = createServer((req, res) => {
  handle(req, res).catch((e) => {
    if (!res.headersSent) fail(res, 500, "server error");
    else res.destroy();
    console.error(e);
  });
});
server.listen(port, host, () => {
  console.log(`strata: serving ${root} on http://${host}:${port}/ (Ctrl-C stops)`);
});
for (const signal of ["SIGINT", "SIGTERM"]) process.on(signal, () => server.close(() => process.exit(0)));
