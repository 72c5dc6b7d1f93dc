// The web module against the native program: the same studies give the same
// cell texts, messages, rejections and errors as `terba-cli study --format
// json` under the Russian locale, and every call gives the same answer, byte
// for byte, as the same calls built natively (terba-core-json).
//
// On a processor with fused multiply-add the native C library picks variants
// of exp and log that may round the last bit differently from the generic
// ones, which the module's library shares. The native series are therefore
// compared bit for bit with the C library told to leave those variants
// alone; the texts are compared with the native program as it runs.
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
const nativeCore = env('TERBA_CORE_JSON');
const cli = env('TERBA_CLI');
const ruEnv = { ...process.env, LOCPATH: env('TERBA_LOCPATH'), LANG: 'ru_RU.UTF-8', LC_ALL: 'ru_RU.UTF-8' };
const genericLibm = 'glibc.cpu.hwcaps=-AVX2,-FMA,-FMA4';
const genericEnv = (base) => ({ ...base, GLIBC_TUNABLES: genericLibm });

let core;
test.before(async () => {
  const create = require(modulePath);
  core = await create({ wasmBinary: fs.readFileSync(modulePath.replace(/\.js$/, '.wasm')) });
});

// --- the two native sides --------------------------------------------------------

function cliArgs(request) {
  const args = ['study', '--format', 'json'];
  if (request.scheme) args.push('--scheme', String(request.scheme));
  if (request.argument) args.push('--argument', String(request.argument));
  if (request.freshSteam) args.push('--fresh-steam', String(request.freshSteam));
  if (request.pumpWork === false) args.push('--pump-work', 'off');
  if (request.wetness === false) args.push('--wetness', 'off');
  if (request.points) args.push('--points', String(request.points));
  if (request.balance) args.push('--balance');
  for (const [name, text] of Object.entries(request.fields || {})) args.push(`--${name}=${text}`);
  return args;
}

// The console tool exits 1 on an error and 2 on a rejection, with its JSON.
function nativeStudy(request, generic) {
  try {
    const options = { env: generic ? genericEnv(ruEnv) : ruEnv, encoding: 'utf8' };
    return JSON.parse(execFileSync(cli, cliArgs(request), options));
  } catch (e) {
    if (e.status === 1 || e.status === 2) return JSON.parse(e.stdout);
    throw e;
  }
}

function nativeCall(name, request) {
  const options = { input: JSON.stringify(request), encoding: 'utf8', env: genericEnv(process.env) };
  return execFileSync(nativeCore, [name], options).trimEnd();
}

function webStudy(request) {
  const answer = JSON.parse(core.study(JSON.stringify({ separator: ',', ...request })));
  assert.equal(answer.failure, undefined, `the call failed: ${answer.failure}`);
  return answer;
}

// The console's fields, with the web module's extra "variant" of a watched
// run left out; the numbers compare as the doubles they denote.
function sameStudy(request) {
  const web = webStudy(request);
  delete web.variant;
  if (web.balance) for (const pass of ['thermal', 'internal']) if (web.balance[pass]) delete web.balance[pass].rows;
  const { series, points, balance, ...texts } = web;
  const native = nativeStudy(request, false);
  delete native.series;
  delete native.points;
  delete native.balance;
  assert.deepStrictEqual(texts, native);
  assert.deepStrictEqual(web, nativeStudy(request, true));
  return web;
}

// --- the table of studies ----------------------------------------------------------

// Every scheme with every argument, under both fresh-steam states, with the
// window's defaults. Ranges the defaults do not suit end in rejections or in
// calculator messages, which are compared as well.
const sweep = [];
for (const freshSteam of [1, 2])
  for (let scheme = 1; scheme <= 9; ++scheme)
    for (let argument = 1; argument <= 8; ++argument)
      sweep.push({ scheme, argument, freshSteam });

test('every scheme, argument and fresh steam gives the native study', () => {
  const outcomes = { finished: 0, rejected: 0, messages: 0 };
  for (const request of sweep) {
    const web = sameStudy(request);
    if (web.rejection) ++outcomes.rejected;
    else if (web.error === null) ++outcomes.finished;
    if (web.messages.length) ++outcomes.messages;
  }
  // The table must exercise the calculators, not only the range check.
  assert.ok(outcomes.finished > sweep.length / 2, JSON.stringify(outcomes));
  assert.ok(outcomes.rejected > 0 && outcomes.messages > 0, JSON.stringify(outcomes));
});

// Cases chosen for what they reach, each with what it must show natively, so
// that a case that stops reaching it is noticed.
const cases = [
  // switches and the natural arguments of the steam-reheat schemes
  { name: 'no pump work, no wetness loss', request: { scheme: 9, argument: 4, pumpWork: false, wetness: false }, expect: 'messages' },
  { name: 'superheated two-stage gas reheat over Tpp2', request: { scheme: 3, argument: 7, freshSteam: 2 }, expect: 'finished' },
  { name: 'Pq of the two-stage reheat inside P0', request: { scheme: 7, argument: 8, fields: { PqMax: '5,9' } }, expect: 'finished' },
  { name: 'supercritical fresh steam', request: { scheme: 2, argument: 4, freshSteam: 2, fields: { P0: '25', T0: '560' } }, expect: 'finished' },
  { name: 'steam reheat across 22.08 MPa', request: { scheme: 6, argument: 1, freshSteam: 2, fields: { P0min: '20', P0max: '24', T0: '560' } }, expect: 'messages' },
  { name: 'equal bounds', request: { fields: { P0min: '7', P0max: '7' } }, expect: 'finished' },
  { name: 'a point and a comma read alike', request: { fields: { P0min: '6.5', P0max: '7,5' } }, expect: 'finished' },
  { name: 'exponent in a field', request: { fields: { Pk: '1e-2', Pkmin: '1E-2' }, argument: 3 }, expect: 'finished' },
  { name: 'a denormal bound', request: { argument: 3, fields: { Pkmin: '1e-310' } }, expect: 'any' },
  { name: 'another variant count', request: { fields: { Nvar: '25' } }, expect: 'finished' },
  // rejections, one per row of the range check
  { name: 'swapped bounds of Po', request: { fields: { P0min: '8', P0max: '6' } }, expect: 'rejected' },
  { name: 'swapped bounds of Tpp', request: { scheme: 2, argument: 6, freshSteam: 2, fields: { TppMin: '600', TppMax: '450' } }, expect: 'rejected' },
  { name: 'dry Po at 21.5 MPa', request: { fields: { P0max: '21,5' } }, expect: 'rejected' },
  { name: 'dry Po just below 21.5 MPa', request: { fields: { P0max: '21,49' } }, expect: 'finished' },
  { name: 'Po down to Pk', request: { fields: { P0min: '0,01' } }, expect: 'rejected' },
  { name: 'superheated Po beyond saturation at T0', request: { freshSteam: 2, fields: { T0: '300', P0max: '9' } }, expect: 'rejected' },
  { name: 'To at saturation', request: { argument: 2, freshSteam: 2, fields: { T0min: '275,5' } }, expect: 'rejected' },
  { name: 'Prasd up to P0', request: { scheme: 4, argument: 4, fields: { PrasdMax: '6' } }, expect: 'rejected' },
  { name: 'Prasd2 up to Prasd', request: { scheme: 5, argument: 5, fields: { Prasd2max: '2' } }, expect: 'rejected' },
  { name: 'Pq down to Prasd', request: { scheme: 7, argument: 8, fields: { PqMin: '2' } }, expect: 'rejected' },
  { name: 'variant count refused', request: { fields: { Nvar: '1' } }, expect: 'rejected' },
  // conversion errors
  { name: 'two separators', request: { fields: { KPDoiW: '8,5,1' } }, expect: 'error' },
  { name: 'an empty field', request: { fields: { Pq: '' } }, expect: 'error' },
  { name: 'a word', request: { fields: { P0max: 'восемь' } }, expect: 'error' },
  { name: 'a count that is not whole', request: { fields: { Nvar: '15,5' } }, expect: 'error' },
  { name: 'an overflowing number', request: { fields: { T0: '1e999' } }, expect: 'error' },
  { name: 'an underflowing number', request: { fields: { T0: '1e-400' } }, expect: 'error' },
  // calculator messages and property failures
  { name: 'superheated steam before the separator', request: { scheme: 4, argument: 4, freshSteam: 2, fields: { T0: '560' } }, expect: 'messages' },
  { name: 'reheat below saturation', request: { scheme: 2, argument: 6, freshSteam: 2, fields: { TppMin: '200', TppMax: '300', Prasd: '4' } }, expect: 'messages' },
  { name: 'fresh steam out of range', request: { argument: 1, freshSteam: 2, fields: { P0min: '90', P0max: '120', T0: '600' } }, expect: 'error' },
  // sense checks of the efficiencies, losses and temperature differences
  { name: 'a zero pump efficiency with pump work', request: { fields: { KPDnas: '0' } }, expect: 'rejected' },
  { name: 'a zero pump efficiency without pump work', request: { pumpWork: false, fields: { KPDnas: '0' } }, expect: 'finished' },
  { name: 'an HP efficiency above 1', request: { fields: { KPDoiW: '1,01' } }, expect: 'rejected' },
  { name: 'an HP efficiency of exactly 1', request: { fields: { KPDoiW: '1' } }, expect: 'finished' },
  { name: 'an IP efficiency the scheme does not take', request: { scheme: 4, argument: 4, fields: { KPDoiS: '0' } }, expect: 'finished' },
  { name: 'an IP efficiency the scheme takes', request: { scheme: 5, argument: 4, fields: { KPDoiS: '0' } }, expect: 'rejected' },
  { name: 'a pressure loss of 100 per cent', request: { scheme: 4, argument: 4, fields: { dPspp: '100' } }, expect: 'rejected' },
  { name: 'a negative second pressure loss', request: { scheme: 9, argument: 4, fields: { dPspp2: '-0,1' } }, expect: 'rejected' },
  { name: 'a negative temperature difference', request: { scheme: 6, argument: 4, fields: { dTspp: '-1' } }, expect: 'rejected' },
  { name: 'a negative second temperature difference', request: { scheme: 7, argument: 8, fields: { PqMax: '5,9', dTspp2: '-1' } }, expect: 'rejected' },
  { name: 'the first of two senseless fields is named', request: { scheme: 9, argument: 4, fields: { KPDoiN: '2', dTspp: '-1' } }, expect: 'rejected' },
  { name: 'a sense check comes before swapped bounds', request: { fields: { KPDoiW: '0', P0min: '8', P0max: '6' } }, expect: 'rejected' },
  // floating-point faults: natively from the flags, here from the values
  { name: 'a sweep step that overflows', request: { freshSteam: 2, fields: { P0min: '-1e308', P0max: '1e308' } }, expect: 'error' },
  { name: 'a condenser sweep that overflows', request: { argument: 3, fields: { Pkmin: '-1e308', Pkmax: '1e308' } }, expect: 'error' },
  { name: 'condenser below the triple point', request: { argument: 3, fields: { Pkmin: '0,0001', Pkmax: '0,001' } }, expect: 'error' },
];

test('chosen studies give the native answers', async (t) => {
  for (const c of cases) {
    await t.test(c.name, () => {
      const web = sameStudy(c.request);
      const reached = web.rejection ? 'rejected' : web.error !== null ? 'error'
        : web.messages.length ? 'messages' : 'finished';
      if (c.expect !== 'any') assert.equal(reached, c.expect, JSON.stringify(web.rejection ?? web.error));
    });
  }
});

// The cases left out of the identity. The module sees only the values that
// a computation produces: a fault whose infinity or nan never reaches one
// goes unnoticed, and an infinity that turns into a nan before it is seen is
// named an invalid operation where the native flags name the overflow. Each
// is held to its listed departure, so that a change either way shows; the
// web side also needs the property unit's door, since only the range check's
// comparison meets the value.
const departures = [
  {
    name: 'the saturation pressure of an absurd T0 overflows inside the property unit',
    request: { freshSteam: 2, fields: { T0: '-1e300' } },
    native: 'Floating point overflow',
    web: 'Invalid floating point operation',
  },
];

test('the listed departures depart as listed', async (t) => {
  for (const d of departures) {
    await t.test(d.name, () => {
      assert.equal(nativeStudy(d.request, false).error, d.native);
      assert.equal(webStudy(d.request).error, d.web);
    });
  }
});

// --- state points, export, curves, selection, knowledge test ----------------------------

const natural = [
  { scheme: 1, argument: 1 }, { scheme: 2, argument: 4, freshSteam: 2 },
  { scheme: 3, argument: 4, freshSteam: 2 }, { scheme: 4, argument: 4 }, { scheme: 5, argument: 4 },
  { scheme: 6, argument: 4 }, { scheme: 7, argument: 8, fields: { PqMax: '5,9' } },
  { scheme: 8, argument: 4 }, { scheme: 9, argument: 4 },
];

test('the state points and the balance of a variant per scheme are the native ones', () => {
  for (const request of natural) {
    const watched = { ...request, points: 8, balance: true };
    const web = sameStudy(watched);
    assert.ok(web.points && web.points.internal.length > 3, `scheme ${request.scheme} has no points`);
    assert.ok(web.balance && web.balance.internal.lines.length > 3, `scheme ${request.scheme} has no balance`);
    assert.equal(core.study(JSON.stringify({ separator: ',', ...watched })), nativeCall('study', { separator: ',', ...watched }));
  }
});

test('each text names the variant the run was computing when it was said', () => {
  // Variants 1 to 3 stop at the separator; variant 4 meets a state outside
  // the property functions' range, which ends the run: the messages before
  // keep their variants.
  const stopped = webStudy({ scheme: 4, argument: 1, freshSteam: 2, textVariants: true,
    fields: { P0min: '6', P0max: '120', T0: '560' } });
  assert.equal(typeof stopped.error, 'string');
  assert.deepEqual(stopped.messageVariants, [1, 2, 3]);
  assert.deepEqual(stopped.warningVariants, []);
  const finished = webStudy({ scheme: 7, argument: 4, textVariants: true, fields: { PrasdMax: '4,2' } });
  assert.equal(finished.error, null);
  assert.deepEqual(finished.messageVariants, [11, 12, 13, 14, 15]);
});

test('a watched variant past the study is refused, not thrown', () => {
  assert.match(JSON.parse(core.study(JSON.stringify({ points: 16 }))).failure, /1 to 15/);
  assert.match(JSON.parse(core.study(JSON.stringify({ balance: true }))).failure, /points/);
});

test('the export of the default study is the native operation list', () => {
  const web = core.exportOperations('{}');
  assert.equal(web, nativeCall('export', {}));
  const ops = JSON.parse(web).operations;
  assert.equal(ops[0].kind, 'CreateApplication');
  assert.ok(ops.some((op) => op.kind === 'WriteCell' && op.cell && op.cell.decimals === 4));
  // Only a finished run is exported.
  assert.match(JSON.parse(core.exportOperations('{"fields": {"Nvar": "1"}}')).failure, /finished/);
});

test('a value shown as 1.798E+308 is exported as the value the run stored', () => {
  // A field the scheme does not use holds the largest double; its cell text
  // reads back past it.
  const request = { argument: 7, fields: { Tpp: '1,7976931348623157e+308' } };
  const web = core.exportOperations(JSON.stringify(request));
  assert.equal(web, nativeCall('export', request));
  const answer = JSON.parse(web);
  assert.equal(answer.failure, undefined);
  const cell = answer.operations.find((op) => op.kind === 'WriteCell' && op.row === 4 && op.column === 9);
  assert.deepEqual(cell.cell, { value: 1.7976931348623157e+308, decimals: 3, scientific: true });
});

test('the curves of each scheme are the native ones', () => {
  for (const request of natural) {
    const r = { ...request, variant: 5 };
    const web = core.curves(JSON.stringify(r));
    assert.equal(web, nativeCall('curves', r), `scheme ${request.scheme}`);
    assert.ok(JSON.parse(web).internal.lines.length > 0);
  }
});

test('selections give the native flags', () => {
  const sequences = [
    [], ['RB_X02', 'RB_GPP2', 'RB_Tpp2'], ['RB_C2', 'RB_Prasd2', 'RB_X02'],
    ['RadioButton1', 'RB_Pq', 'argumentFreeArea'], ['RB_CPP2', 'RB_REN', 'RB_T0'],
  ];
  for (const actions of sequences)
    assert.equal(core.selection(JSON.stringify({ actions })), nativeCall('selection', { actions }));
  assert.match(JSON.parse(core.selection('{"actions": ["RB_NONE"]}')).failure, /RB_NONE/);
});

test('a knowledge test with a fixed pick is the native session', () => {
  const bytes = [...fs.readFileSync(env('TERBA_QUESTIONS'))];
  const questionCount = parseInt(Buffer.from(bytes).toString('latin1').split(/\r?\n/)[0], 10);  // the file's first line
  // Fisher–Yates from the top: each draw swaps position j with a fixed partner.
  const draws = [];
  for (let j = questionCount; j >= 2; --j) draws.push(1 + ((draws.length * 37 + 11) % j));
  const session = { bytes, askCount: '10', draws, answers: [1, 2, 3, 4, 0, 1, 2, 3, 4, 1] };
  const web = core.quiz(JSON.stringify(session));
  assert.equal(web, nativeCall('quiz', session));
  assert.match(JSON.parse(web).grade.message, /^Ваша оценка =[1-5]$/);
  // Refusals of Start come back as texts.
  for (const askCount of ['0', 'десять', String(questionCount + 1)]) {
    const refused = { ...session, askCount };
    const answer = core.quiz(JSON.stringify(refused));
    assert.equal(answer, nativeCall('quiz', refused));
    assert.equal(typeof JSON.parse(answer).refusal, 'string');
  }
  const damaged = { ...session, bytes: bytes.slice(0, 200) };
  assert.equal(core.quiz(JSON.stringify(damaged)), nativeCall('quiz', damaged));
});

test('a broken request is a failure text, never an exception', () => {
  for (const [name, request] of [['study', '{'], ['study', '[]'], ['nothing', '{}'], ['study', '{"scheme": 10}'], ['study', '{"freshSteam": 3}'], ['study', '{"fields": {"P0": 6}}']]) {
    const answer = JSON.parse(core.call(name, request));
    assert.equal(typeof answer.failure, 'string', `${name} ${request}`);
  }
});

// The request as raw bytes to the native side, its answer as bytes.
function nativeRaw(name, bytes) {
  return execFileSync(nativeCore, [name], { input: bytes, env: genericEnv(process.env) });
}

test('broken text and numbers that do not fit are refused by name, never wrapped or thrown', () => {
  const strictUtf8 = new TextDecoder('utf-8', { fatal: true });
  const refused = [
    ['study', 'Я', /parse error/], ['study', '{"scheme": Я}', /parse error/],
    ['study', '{"scheme": 4294967297}', /"scheme"/], ['study', '{"scheme": 9.99}', /"scheme"/],
    ['study', '{"scheme": true}', /"scheme"/], ['study', '{"scheme": 1e300}', /"scheme"/],
    ['study', '{"argument": -4294967295}', /"argument"/], ['study', '{"freshSteam": 1.5}', /"freshSteam"/],
    ['study', '{"pumpWork": 1}', /"pumpWork"/], ['study', '{"wetness": "yes"}', /"wetness"/],
    ['study', '{"separator": ";"}', /"separator"/], ['study', '{"separator": ""}', /"separator"/],
    ['study', '{"points": 4294967297}', /"points"/], ['study', '{"points": 1, "balance": 1}', /"balance"/],
    ['curves', '{"variant": 1e300}', /"variant"/],
    ['quiz', '{"bytes": [256]}', /"bytes"/], ['quiz', '{"bytes": [48.5]}', /"bytes"/],
    ['quiz', '{"bytes": [49], "draws": [4294967297]}', /"draws"/],
    ['quiz', '{"bytes": [49], "answers": [true]}', /"answers"/],
  ];
  for (const [name, request, named] of refused) {
    const web = core.call(name, request);
    assert.match(JSON.parse(web).failure, named, `${name} ${request}`);
    const native = nativeRaw(name, Buffer.from(request));
    assert.equal(strictUtf8.decode(native).trimEnd(), web, `${name} ${request}`);
  }
  // A request cut inside a character, and stray bytes that are no UTF-8 at all.
  for (const bytes of [Buffer.from('{"scheme": Я}').subarray(0, 12), Buffer.from([0x7b, 0x22, 0xff, 0xfe, 0x22])]) {
    const native = strictUtf8.decode(nativeRaw('study', bytes));
    assert.equal(typeof JSON.parse(native).failure, 'string', bytes.toString('hex'));
  }
  // What a whole number may be written as is taken: 4.0 is 4.
  assert.equal(core.study('{"scheme": 4.0, "fields": {"Nvar": "2"}}'), core.study('{"scheme": 4, "fields": {"Nvar": "2"}}'));
  assert.equal(JSON.parse(core.study('{"separator": ".", "fields": {"Nvar": "2"}}')).cells[0][0], '6.00');
});
