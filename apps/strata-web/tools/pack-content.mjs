#!/usr/bin/env node
// The content folder as the page packs it (strata.data): a copy of the folder without what the
// page does not pack (the later worlds, which stay on the site; the worlds' sources; the notes
// for developers), with every JSON file's whitespace between tokens taken out. JSON does not
// care for that whitespace, every token stays as written (numbers keep their form, so 1.0 is
// still a float to the game), and it is a twelfth of the packed bytes on the wire.
//
//   node pack-content.mjs CONTENT_DIR OUT_DIR [--leave-out RELATIVE_PATH]...
//
// OUT_DIR is made afresh each time, so a file taken out of the content is gone from it too.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// The text without whitespace outside strings. Text that is not well-formed JSON comes back as it
// was (the game's loader then reports it as it would the original), as does text with a string
// left open.
export function minifyJson(text) {
  let out = '';
  let i = 0;
  const n = text.length;
  while (i < n) {
    const c = text[i];
    if (c === '"') {
      let j = i + 1;
      while (j < n && text[j] !== '"') j += text[j] === '\\' ? 2 : 1;
      if (j >= n) return text;
      out += text.slice(i, j + 1);
      i = j + 1;
    } else if (c === ' ' || c === '\n' || c === '\r' || c === '\t') {
      // Whitespace between two tokens that would run together (two numbers, true false) is
      // needed to keep them apart, and such text is not JSON anyway: keep the original.
      const before = out[out.length - 1];
      let k = i;
      while (k < n && ' \n\r\t'.includes(text[k])) k++;
      if (k < n && before !== undefined && /[\w.+-]/.test(before) && /[\w.+-]/.test(text[k])) return text;
      i = k;
    } else {
      out += c;
      i++;
    }
  }
  return out;
}

export function packContent(from, to, leaveOut = []) {
  const left = new Set(leaveOut.map((p) => p.split(path.sep).join('/')));
  fs.rmSync(to, { recursive: true, force: true });
  const walk = (relative) => {
    const source = path.join(from, relative);
    fs.mkdirSync(path.join(to, relative), { recursive: true });
    for (const entry of fs.readdirSync(source, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))) {
      const rel = relative ? `${relative}/${entry.name}` : entry.name;
      if (left.has(rel) || entry.name.endsWith('.md')) continue;
      if (entry.isDirectory()) walk(rel);
      else if (entry.isFile()) {
        const target = path.join(to, rel);
        if (entry.name.endsWith('.json')) fs.writeFileSync(target, minifyJson(fs.readFileSync(path.join(from, rel), 'utf8')));
        else fs.copyFileSync(path.join(from, rel), target);
      }
    }
  };
  walk('');
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [from, to, ...rest] = process.argv.slice(2);
  const leaveOut = rest.flatMap((a, i) => (a === '--leave-out' && i + 1 < rest.length ? [rest[i + 1]] : []));
  if (!from || !to) {
    console.error('usage: node pack-content.mjs CONTENT_DIR OUT_DIR [--leave-out RELATIVE_PATH]...');
    process.exit(2);
  }
  packContent(from, to, leaveOut);
}
