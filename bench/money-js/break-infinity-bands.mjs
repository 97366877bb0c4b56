// break_infinity.js's add and compare timed per magnitude band, on the same pairs as
// bench/money/MoneyBandsMain.cpp (the same generator, repeated here), printing the same lines:
//   {"band":"1e150-1e300","op":"add","ns":41.2}
//   node bench/money-js/break-infinity-bands.mjs [--millis N]
import Decimal from 'break_infinity.js';

const BANDS = [
  ['1e0-1e15', 0, 4],
  ['1e15-1e50', 5, 16],
  ['1e50-1e100', 17, 33],
  ['1e100-1e150', 34, 49],
  ['1e150-1e300', 50, 99],
];
const PAIRS = 1024;
const i = process.argv.indexOf('--millis');
const millis = i >= 0 ? Number(process.argv[i + 1]) : 200;

// The 32-bit linear congruential generator of MoneyBandsMain.cpp.
function lcg(seed) {
  let state = seed >>> 0;
  const next = () => (state = (Math.imul(state, 1664525) + 1013904223) >>> 0);
  return { next, unit: () => next() / 4294967296 };
}

// The same amounts: a value in [1, 1000) times 1000 to the power of a prefix within the band.
function amounts(low, high, seed) {
  const g = lcg(seed);
  const out = [];
  for (let k = 0; k < PAIRS; k++) {
    const value = 1 + 999 * g.unit();
    const prefix = low + (g.next() % (high - low + 1));
    out.push(Decimal.fromMantissaExponent(value, 3 * prefix));
  }
  return out;
}

function time(pass) {
  pass();
  let passes = 0;
  const start = process.hrtime.bigint();
  let now = start;
  while (Number(now - start) < millis * 1e6) {
    for (let k = 0; k < 8; k++) pass();
    passes += 8;
    now = process.hrtime.bigint();
  }
  return Number(now - start) / (passes * PAIRS);
}

let sink = 0;
for (const [band, low, high] of BANDS) {
  const a = amounts(low, high, 12345);
  const b = amounts(low, high, 67890);
  const add = time(() => {
    let sum = 0;
    for (let k = 0; k < PAIRS; k++) sum += a[k].add(b[k]).mantissa;
    sink += sum;
  });
  const compare = time(() => {
    let count = 0;
    for (let k = 0; k < PAIRS; k++) count += a[k].lt(b[k]) ? 1 : 0;
    sink += count;
  });
  console.log(JSON.stringify({ band, op: 'add', ns: +add.toFixed(3) }));
  console.log(JSON.stringify({ band, op: 'compare', ns: +compare.toFixed(3) }));
}
if (Number.isNaN(sink)) console.error('(the sums were not numbers)');
