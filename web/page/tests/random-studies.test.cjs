// 500 random studies, as a student might type them, through the module the
// site serves and through the console tool: the same cell texts, messages,
// warnings, rejections and errors. The seed is fixed unless TERBA_SEED says
// otherwise (TERBA_SEED=new takes a fresh one); a failure names its seed and
// its study, so that it can be run again.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFile } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const top = path.resolve(__dirname, '../../..');
const site = process.env.TERBA_SITE || path.join(top, 'build-web/site');
const cli = process.env.TERBA_CLI || path.join(top, 'build/cli/terba-cli');
const locpath = process.env.TERBA_LOCPATH || path.join(top, 'build/locale');
const ruEnv = { ...process.env, LOCPATH: locpath, LANG: 'ru_RU.UTF-8', LC_ALL: 'ru_RU.UTF-8' };
const STUDIES = 500;
const seed = process.env.TERBA_SEED === 'new' ? Math.floor(Math.random() * 2 ** 31)
  : Number(process.env.TERBA_SEED || 31031);

// A small generator of its own, so that a seed means the same studies everywhere.
function generator(s) {
  let state = s >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 2 ** 32;
  };
  return {
    real: (lo, hi) => lo + (hi - lo) * next(),
    whole: (lo, hi) => lo + Math.floor(next() * (hi - lo + 1)),
    chance: (p) => next() < p,
    pick: (list) => list[Math.floor(next() * list.length)],
  };
}

// Where a student's values lie (somewhat beyond what the range check takes).
const BOUNDS = {
  P0: [1, 26], T0: [250, 660], Pk: [0.002, 0.3], Prasd: [0.1, 12], Prasd2: [0.01, 3], Tpp: [200, 640],
  Tpp2: [200, 640], Pq: [0.5, 14], KPDoiW: [0.5, 1], KPDoiS: [0.5, 1], KPDoiN: [0.5, 1], KPDnas: [0.4, 1],
  dPspp: [0, 20], dPspp2: [0, 20], dTspp: [0, 50], dTspp2: [0, 50],
};
const RANGES = { P0: ['P0min', 'P0max'], T0: ['T0min', 'T0max'], Pk: ['Pkmin', 'Pkmax'],
  Prasd: ['PrasdMin', 'PrasdMax'], Prasd2: ['Prasd2min', 'Prasd2max'], Tpp: ['TppMin', 'TppMax'],
  Tpp2: ['Tpp2min', 'Tpp2max'], Pq: ['PqMin', 'PqMax'] };
const NOT_NUMBERS = ['', 'abc', '1,2,3', '0,0l', '5 6', '--1', '1e', ' '];

// A study over every scheme and argument of the core's catalogue.
function randomStudy(r, catalogue) {
  const text = (v) => {
    const digits = r.whole(0, 4);
    const t = v.toFixed(digits);
    return r.chance(0.5) ? t.replace('.', ',') : t;
  };
  const fields = {};
  for (const [name, [lo, hi]] of Object.entries(BOUNDS)) {
    if (!r.chance(0.4)) continue;
    fields[name] = text(r.real(lo, hi));
    if (RANGES[name] && r.chance(0.7)) {
      let [a, b] = [r.real(lo, hi), r.real(lo, hi)].sort((x, y) => x - y);
      if (r.chance(0.1)) [a, b] = [b, a];
      fields[RANGES[name][0]] = text(a);
      fields[RANGES[name][1]] = text(b);
    }
  }
  if (r.chance(0.2)) fields.Nvar = String(r.whole(1, 26));
  if (r.chance(0.05)) fields[r.pick([...Object.keys(BOUNDS), 'Nvar'])] = r.pick(NOT_NUMBERS);
  return {
    scheme: r.whole(1, catalogue.schemes.length), argument: r.whole(1, catalogue.arguments.length),
    freshSteam: r.whole(1, 2),
    pumpWork: r.chance(0.8), wetness: r.chance(0.8), fields,
  };
}

function cliArgs(request) {
  const args = ['study', '--format', 'json', '--scheme', String(request.scheme), '--argument', String(request.argument),
    '--fresh-steam', String(request.freshSteam), '--pump-work', request.pumpWork ? 'on' : 'off',
    '--wetness', request.wetness ? 'on' : 'off'];
  for (const [name, value] of Object.entries(request.fields)) args.push(`--${name}=${value}`);
  return args;
}

// The console exits 1 on an error and 2 on a rejection, with its answer.
function consoleStudy(request) {
  return new Promise((resolve, reject) => {
    execFile(cli, cliArgs(request), { env: ruEnv, encoding: 'utf8' }, (error, stdout, stderr) => {
      if (error && error.code !== 1 && error.code !== 2) reject(new Error(`${error.message}\n${stderr}`));
      else resolve(JSON.parse(stdout));
    });
  });
}

const shownParts = ({ rejection, error, messages, warnings, cells }) => ({ rejection, error, messages, warnings, cells });

test(`${STUDIES} random studies give the console's texts (seed ${seed})`, { timeout: 600000 }, async (t) => {
  const create = require(path.join(site, 'terba_core.js'));
  const core = await create({ wasmBinary: fs.readFileSync(path.join(site, 'terba_core.wasm')) });
  const catalogue = JSON.parse(core.catalogue('{}'));
  const r = generator(seed);
  const studies = Array.from({ length: STUDIES }, () => randomStudy(r, catalogue));
  const outcomes = { finished: 0, rejected: 0, error: 0, messages: 0 };
  let at = 0;
  // A few console runs at a time.
  const worker = async () => {
    while (at < studies.length) {
      const k = at++;
      const request = studies[k];
      const web = JSON.parse(core.study(JSON.stringify({ ...request, separator: ',' })));
      assert.equal(web.failure, undefined, `study ${k}: the call failed: ${web.failure}`);
      const native = await consoleStudy(request);
      assert.deepStrictEqual(shownParts(web), shownParts(native),
        `seed ${seed}, study ${k}: terba-cli ${cliArgs(request).join(' ')}`);
      if (web.rejection) ++outcomes.rejected;
      else if (web.error) ++outcomes.error;
      else ++outcomes.finished;
      if (web.messages.length) ++outcomes.messages;
    }
  };
  await Promise.all([worker(), worker(), worker()]);
  // The studies must reach the calculators, their messages, the range check
  // and the conversions, not only one of them.
  t.diagnostic(JSON.stringify(outcomes));
  for (const [what, least] of [['finished', 50], ['rejected', 20], ['error', 5], ['messages', 10]])
    assert.ok(outcomes[what] >= least, `${what}: ${JSON.stringify(outcomes)}`);
});
