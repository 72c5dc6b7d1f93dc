// The page holds no copy of the core's catalogue: no text literal of its
// modules is a text of the module's "catalogue" answer, and what the page
// renders (the choices, labels, hints, defaults, the table's headers and the
// cycle dialog's tables) is that answer's.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { launch } = require('./browser.cjs');
const { serve } = require('../serve.cjs');
const { loadModule, site } = require('./module.cjs');

const sources = path.resolve(__dirname, '../src');
// Debian's acorn, which the core's build installs (the folder of its node modules).
const debian = (name) => require(path.join(process.env.NODE_PATH || '/usr/share/nodejs', name));
const acorn = debian('acorn');
const walk = debian('acorn-walk');

let catalogue, call;
test.before(async () => {
  call = await loadModule();
  catalogue = call('catalogue', {});
});

// Every text of the answer (whole); a text with "%1", "%2", … also by its
// pieces of two words or more ("Цикл варианта", not "КПДt =" or "(вариант").
const words = (text) => (text.match(/\p{L}{2,}/gu) || []).length;
function catalogueTexts(value, out = { whole: new Set(), all: new Set() }) {
  if (typeof value === 'string') {
    if (value.trim()) out.whole.add(value.trim());
    out.all.add(value.trim());
    for (const piece of value.split(/%\d/).map((p) => p.trim())) if (words(piece) >= 2) out.all.add(piece);
  } else if (value && typeof value === 'object') {
    for (const v of Object.values(value)) catalogueTexts(v, out);
  }
  out.all.delete('');
  return out;
}

// The Cyrillic texts of the page's frame: between its tags and in the
// attributes a reader is shown.
function cyrillicHtmlTexts(file) {
  const html = fs.readFileSync(file, 'utf8');
  const found = [];
  const note = (text, at) => {
    if (/[\u0400-\u04ff]/.test(text))
      found.push({ text, where: `${path.basename(file)}:${html.slice(0, at).split('\n').length}` });
  };
  for (const m of html.matchAll(/>([^<]+)</g)) note(m[1], m.index);
  for (const m of html.matchAll(/\s(?:title|alt|aria-label)="([^"]*)"/g)) note(m[1], m.index);
  return found;
}

// The Cyrillic texts of a module's string literals and template pieces.
function cyrillicLiterals(file) {
  const ast = acorn.parse(fs.readFileSync(file, 'utf8'), { ecmaVersion: 'latest', sourceType: 'module', locations: true });
  const found = [];
  walk.full(ast, (node) => {
    const texts = node.type === 'Literal' && typeof node.value === 'string' ? [node.value]
      : node.type === 'TemplateLiteral' ? node.quasis.map((q) => q.value.cooked) : [];
    for (const text of texts)
      if (/[\u0400-\u04ff]/.test(text)) found.push({ text, where: `${path.basename(file)}:${node.loc.start.line}` });
  });
  return found;
}

// Whether `text` holds `part` as whole words ("не рассчитан", not "не рассчитаны").
function holds(text, part) {
  const letter = /[\p{L}\d]/u;
  for (let at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + 1)) {
    const before = text[at - 1] ?? ' ', after = text[at + part.length] ?? ' ';
    if (!letter.test(before) && !letter.test(after)) return true;
  }
  return false;
}

// The literals that copy a catalogue text: one that is such a text (or a
// template's piece), or that holds one of the longer texts as whole words.
function copies(literals) {
  const { whole, all } = catalogueTexts(catalogue);
  const long = [...whole].filter((t) => t.length >= 12 && /[\u0400-\u04ff]/.test(t));
  return literals.filter(({ text }) => all.has(text.trim()) || long.some((t) => holds(text, t)))
    .map((c) => `${c.where} ${JSON.stringify(c.text)}`);
}

test('no text literal of the page\'s modules or frame is a text of the catalogue', () => {
  const files = fs.readdirSync(sources).map((f) => path.join(sources, f));
  const literals = [...files.filter((f) => f.endsWith('.js')).flatMap(cyrillicLiterals),
    ...files.filter((f) => f.endsWith('.html')).flatMap(cyrillicHtmlTexts)];
  assert.ok(literals.length > 0, 'the page has texts of its own');
  assert.deepEqual(copies(literals), []);
});

test('the literal check finds a catalogue text written into a module or a frame', () => {
  const dir = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'terba-literals-'));
  try {
    const { caption } = catalogue.schemes[3];
    const js = path.join(dir, 'copy.js'), html = path.join(dir, 'copy.html');
    fs.writeFileSync(js, [
      `export const NAME = ${JSON.stringify(caption)};`, // a catalogue text
      `export const TITLE = (v) => \`Цикл варианта \${v}\`;`, // a template's piece
      `export const NOTE = '${catalogue.cycle.balance.chartTitle}, по вариантам';`, // a long text inside
      "export const OWN = 'не рассчитаны все';", // "не рассчитан" as a part of a word only
    ].join('\n'));
    fs.writeFileSync(html, `<p title="${catalogue.window.groups.scheme}">${catalogue.report.gainTable}</p>`);
    assert.deepEqual(copies([...cyrillicLiterals(js), ...cyrillicHtmlTexts(html)]), [
      `copy.js:1 ${JSON.stringify(caption)}`, 'copy.js:2 "Цикл варианта "',
      `copy.js:3 ${JSON.stringify(`${catalogue.cycle.balance.chartTitle}, по вариантам`)}`,
      `copy.html:1 ${JSON.stringify(catalogue.report.gainTable)}`, `copy.html:1 ${JSON.stringify(catalogue.window.groups.scheme)}`,
    ]);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('each column of the catalogue is the cells of its series, written with its decimals', () => {
  for (const [scheme, argument, freshSteam] of [[1, 1, 1], [9, 4, 1], [3, 7, 2], [6, 6, 1]]) {
    const answer = call('study', { scheme, argument, freshSteam });
    assert.ok(answer.cells.length > 0, `scheme ${scheme}: the study ran`);
    const numbers = answer.cells.flatMap((row, v) =>
      catalogue.columns.map((c) => [answer.series[c.series][v], c.decimals, c.digits]));
    const texts = call('numbers', { numbers }).texts;
    assert.deepEqual(answer.cells.flat(), texts, `scheme ${scheme}, argument ${argument}`);
  }
  assert.deepEqual(catalogue.columns.filter((c) => !c.output).map((c) => c.series),
    catalogue.arguments.map((a) => a.fixed), 'the input columns are the arguments\' in their order');
});

let server, browser, base;
test.before(async () => {
  server = await serve(site, 0);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await launch();
});
test.after(async () => {
  await browser?.close();
  server?.close();
});

test('the page renders its choices, fields, headers and the cycle\'s tables from the catalogue', { timeout: 120000 }, async () => {
  const page = await browser.newPage();
  await page.goto(base);
  await page.waitForSelector('body[data-ready=true]', { timeout: 20000 });
  const groups = await page.$$eval('#choices fieldset', (sets) => sets.map((s) => ({
    id: s.id, legend: s.querySelector('legend').textContent,
    choices: [...s.querySelectorAll('label.choice')].map((l) => [l.querySelector('input').id, l.textContent]),
  })));
  const { window: w } = catalogue;
  const byPlace = [...catalogue.schemes].sort((a, b) => a.place - b.place);
  assert.deepEqual(groups, [
    { id: 'GB_FreshSteam', legend: w.groups.freshSteam, choices: w.freshSteam.map((c) => [c.control, c.caption]) },
    { id: 'GB_Scheme', legend: w.groups.scheme, choices: byPlace.map((s) => [s.control, s.caption]) },
    { id: 'GB_Argument', legend: w.groups.argument, choices: catalogue.arguments.map((a) => [a.control, a.caption]) },
    ...w.switches.map((s) => ({ id: s.control, legend: s.caption,
      choices: w.switchItems.map((item, k) => [`${s.control}_${k}`, item]) })),
  ]);

  const fields = await page.$$eval('.field', (list) => list.map((f) => {
    const input = f.querySelector('input');
    return { name: input.name, label: f.querySelector('label').textContent, hint: input.title, value: input.value };
  }));
  const row = (name) => catalogue.fields.find((f) => f.name === name);
  const expected = [...catalogue.arguments.flatMap((a) => [a.fixed, a.min, a.max]), 'Nvar', ...w.middleFields]
    .map((name) => ({ name, label: row(name).label, hint: name === 'Nvar' ? '' : row(name).hint || '', value: row(name).default }));
  assert.deepEqual(fields, expected);
  assert.equal(await page.$eval('#Label4', (e) => e.textContent), w.efficiencyFieldsCaption);

  const headers = await page.$$eval('#StrG_ID thead th', (list) => list.map((th) => th.textContent));
  assert.deepEqual(headers, [catalogue.variantHeader, ...catalogue.columns.map((c) => c.header)]);
  assert.equal(await page.$$eval('#StrG_ID tbody tr', (rows) => rows.length), catalogue.tableVariants);

  await page.click('#BB_Ok');
  await page.waitForFunction(() => !document.querySelector('#StrG_ID button.variant').disabled, { timeout: 20000 });
  await page.click('#StrG_ID button.variant');
  await page.waitForSelector('#fmCycle[open]');
  const cycle = await page.evaluate(() => ({
    points: [...document.querySelectorAll('#StatePoints thead th')].map((th) => th.textContent),
    passes: [...document.querySelectorAll('#StatePoints th.pass')].map((th) => th.textContent),
    balance: [...document.querySelectorAll('#BalanceTable thead th')].map((th) => th.textContent),
    exergy: [...document.querySelectorAll('#ExergyTable thead th')].map((th) => th.textContent),
    charts: [...document.querySelectorAll('#BalanceChart svg, #ExergyChart svg')].map((s) => s.getAttribute('aria-label')),
    title: document.getElementById('cycleTitle').textContent,
  }));
  const c = catalogue.cycle;
  assert.deepEqual(cycle.points, c.pointColumns.map((p) => p.header));
  assert.deepEqual(cycle.passes, [c.idealCycle, c.realCycle]);
  assert.deepEqual(cycle.balance.slice(0, 2), [c.item, `${c.idealCycle},\n${c.perFreshSteam}`]);
  assert.deepEqual(cycle.exergy.slice(2), [`${c.idealCycle},\n${c.perBoilerSteam}`,
    `${c.realCycle},\n${cycle.exergy[1].split('\n')[1]}`, `${c.realCycle},\n${c.perBoilerSteam}`]);
  assert.deepEqual(cycle.charts, [c.balance.chartTitle, c.exergy.chartTitle]);
  const scheme = catalogue.schemes[0], arg = catalogue.arguments[0];
  assert.ok(cycle.title.startsWith(`Цикл варианта 1: ${arg.name} = `) && cycle.title.includes(` ${arg.unit}; ${scheme.name}; КПДt = `),
    cycle.title);
  await page.close();
});
