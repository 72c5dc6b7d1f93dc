// The module's exergy analysis of a variant against the console's: the same
// numbers for one variant of every scheme, the window's rows beside them,
// and the same refusals.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { execFileSync } = require('node:child_process');

const env = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run this through scripts/web-core`);
  return value;
};
const modulePath = env('TERBA_WEB_MODULE');
const cli = env('TERBA_CLI');
const ruEnv = { ...process.env, LOCPATH: env('TERBA_LOCPATH'), LANG: 'ru_RU.UTF-8', LC_ALL: 'ru_RU.UTF-8' };

let core;
test.before(async () => {
  const create = require(modulePath);
  core = await create({ wasmBinary: fs.readFileSync(modulePath.replace(/\.js$/, '.wasm')) });
});

function consoleExergy(scheme, argument, v, ambient) {
  const args = ['study', '--format', 'json', '--scheme', String(scheme), '--argument', String(argument),
    '--points', String(v), '--exergy', `--ambient=${ambient}`];
  try {
    return JSON.parse(execFileSync(cli, args, { env: ruEnv, encoding: 'utf8' }));
  } catch (e) {
    if (e.status === 1) return JSON.parse(e.stdout);
    throw e;
  }
}

function webExergy(scheme, argument, v, ambient) {
  const request = { separator: ',', scheme, argument, points: v, exergy: true, ambient };
  const answer = JSON.parse(core.study(JSON.stringify(request)));
  assert.equal(answer.failure, undefined, `the call failed: ${answer.failure}`);
  return answer;
}

test('one variant of every scheme gives the console\'s analysis', () => {
  for (let scheme = 1; scheme <= 9; ++scheme) {
    const web = webExergy(scheme, 4, 6, 15.5);
    const native = consoleExergy(scheme, 4, 6, '15,5');
    assert.equal(web.error, native.error, `scheme ${scheme}`);
    assert.ok(web.exergy && web.exergy.internal, `scheme ${scheme} has no analysis`);
    for (const pass of ['thermal', 'internal']) {
      const rows = web.exergy[pass].rows;
      delete web.exergy[pass].rows;
      // The window's rows: every line by its label, then the totals and ηex.
      const labels = rows.map((r) => r.label);
      for (const line of web.exergy[pass].lines) assert.ok(labels.includes(line.label), line.label);
      assert.ok(labels.includes('Невязка баланса эксергии'));
      const closure = rows.find((r) => r.label === 'Невязка баланса эксергии');
      assert.equal(closure.perFreshSteam, '0,00', `scheme ${scheme} ${pass}`);
    }
    assert.deepStrictEqual(web.exergy, native.exergy, `scheme ${scheme}`);
  }
});

test('an environment at the condensing temperature is refused as the console refuses it', () => {
  const web = webExergy(1, 1, 1, 46);
  const native = consoleExergy(1, 1, 1, '46');
  assert.equal(web.exergy, null);
  assert.equal(web.error, native.error);
  assert.match(web.error, /не ниже температуры конденсации/);
  assert.match(JSON.parse(core.study(JSON.stringify({ exergy: true }))).failure, /points/);
});
