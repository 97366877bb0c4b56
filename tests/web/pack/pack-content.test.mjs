// The content as the page packs it (apps/strata-web/tools/pack-content.mjs): JSON loses only the
// whitespace between tokens, never a character inside a string nor the form of a number; what is
// not JSON comes through as it was; what is left out is not packed, and an old staging folder
// does not leak files that the content no longer has.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { minifyJson, packContent } from '../../../apps/strata-web/tools/pack-content.mjs';

test('JSON keeps every token as written', () => {
  const cases = [
    // [what the file says, what is packed]
    ['{ "a" : 1.0,\n  "b": [ 1e-7 , -0, 2E+3 ] }', '{"a":1.0,"b":[1e-7,-0,2E+3]}'],
    ['{"text": "two  spaces,\\ttab, \\"quoted  \\" and\\\\"  ,"next" : true }', '{"text":"two  spaces,\\ttab, \\"quoted  \\" and\\\\","next":true}'],
    ['\r\n[\r\n\t"line\\nbreak",\tnull, false ]\r\n', '["line\\nbreak",null,false]'],
    ['{"ends with a backslash\\\\": "x"}', '{"ends with a backslash\\\\":"x"}'],
    ['"Ünïcödé  text"', '"Ünïcödé  text"'],
    ['{}', '{}'],
  ];
  for (const [text, packed] of cases) {
    assert.equal(minifyJson(text), packed, text);
    assert.deepEqual(JSON.parse(minifyJson(text)), JSON.parse(text), text);
  }
});

test('text that is not JSON is packed as it was', () => {
  // A string left open, and tokens that only whitespace keeps apart: the game's loader then
  // reports the file as it would the original.
  for (const text of ['{"open": "never closed', '{"a": "\\"}x', '[1 2]', 'true false', '{"a": 1} trailing words']) {
    assert.equal(minifyJson(text), text, text);
  }
});

test('the packed folder has the content without what is left out', () => {
  const base = fs.mkdtempSync(path.join(os.tmpdir(), 'strata-pack-'));
  try {
    const from = path.join(base, 'content');
    const to = path.join(base, 'packed');
    const files = {
      'scenes/Launch.json': '{ "objects": [ ] }',
      'worlds/World_0.json': '{ "layers": 8 }',
      'worlds/World_1.json': '{ "layers": 9 }',
      'worlds/src/generator.txt': 'sources',
      'strings/README.md': 'notes',
      'fonts/Font.ttf': Buffer.from([0, 1, 2, 255, 10, 32, 32]),
    };
    for (const [rel, body] of Object.entries(files)) {
      fs.mkdirSync(path.dirname(path.join(from, rel)), { recursive: true });
      fs.writeFileSync(path.join(from, rel), body);
    }
    // Left over from an earlier build: must not survive.
    fs.mkdirSync(path.join(to, 'scenes'), { recursive: true });
    fs.writeFileSync(path.join(to, 'scenes/Removed.json'), '{}');

    packContent(from, to, ['worlds/World_1.json', 'worlds/src']);
    const packed = [];
    const walk = (dir) => {
      for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
        const p = path.join(dir, e.name);
        if (e.isDirectory()) walk(p);
        else packed.push(path.relative(to, p).split(path.sep).join('/'));
      }
    };
    walk(to);
    assert.deepEqual(packed.sort(), ['fonts/Font.ttf', 'scenes/Launch.json', 'worlds/World_0.json']);
    assert.equal(fs.readFileSync(path.join(to, 'scenes/Launch.json'), 'utf8'), '{"objects":[]}');
    assert.deepEqual(fs.readFileSync(path.join(to, 'fonts/Font.ttf')), files['fonts/Font.ttf']);
  } finally {
    fs.rmSync(base, { recursive: true, force: true });
  }
});
