// The page in headless Chromium, held against the native console tool: a
// study's table, the grouped messages, a rejection, a conversion error, the
// selection model's showing and enabling, Enter, the chart, the cycle of a
// variant, the workbook against the desktop export, the knowledge test to
// its grade, the documents, and the layout on a laptop and a phone.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { launch } = require('./browser.cjs');
const { serve } = require('../serve.cjs');

const top = path.resolve(__dirname, '../../..');
const site = process.env.TERBA_SITE || path.join(top, 'build-web/site');
const cli = process.env.TERBA_CLI || path.join(top, 'build/cli/terba-cli');
const locpath = process.env.TERBA_LOCPATH || path.join(top, 'build/locale');
const shots = process.env.TERBA_SCREENSHOTS || path.join(top, 'build-web/screenshots');
// Debian's python3 with its openpyxl, not whatever python3 comes first on PATH.
const python = process.env.TERBA_PYTHON || '/usr/bin/python3';
const ruEnv = { ...process.env, LOCPATH: locpath, LANG: 'ru_RU.UTF-8', LC_ALL: 'ru_RU.UTF-8' };

function nativeStudy(args) {
  try {
    return JSON.parse(execFileSync(cli, ['study', '--format', 'json', ...args], { env: ruEnv, encoding: 'utf8' }));
  } catch (e) {
    if (e.status === 1 || e.status === 2) return JSON.parse(e.stdout);
    throw e;
  }
}

let server, browser, base;
test.before(async () => {
  server = await serve(site, 0);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await launch();
  fs.mkdirSync(shots, { recursive: true });
});
test.after(async () => {
  await browser?.close();
  server?.close();
});

async function openPage(width = 1366, height = 768) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  page.on('requestfailed', (r) => problems.push(`${r.url()} ${r.failure()?.errorText}`));
  await page.setViewport({ width, height });
  await page.goto(base);
  await page.waitForSelector('body[data-ready=true]', { timeout: 20000 });
  page.problems = problems;
  return page;
}

const cellTexts = (page) => page.$$eval('#StrG_ID tbody tr', (rows) =>
  rows.map((r) => [...r.cells].slice(1).map((c) => c.textContent)));
const enabled = (page, id) => page.$eval(`#${id}`, (e) => !e.disabled);
const shown = (page, id) => page.$eval(`#${id}`, (e) => !e.closest('[hidden]'));

// The next message box's text, then its OK, once the page has done what it
// does on that answer (its boxes' promise settles after that).
async function takeMessage(page) {
  await page.waitForSelector('#messageBox[open]', { timeout: 20000 });
  const text = await page.$eval('#messageText', (e) => e.textContent);
  await page.evaluate(async () => {
    const { messagesDone } = await import('./page/dialogs.js');
    window.boxAnswered = messagesDone();
  });
  await page.click('#messageBox button');
  await page.evaluate(() => window.boxAnswered);
  return text;
}

// No box shown or waiting: what an action that says nothing leaves.
const boxesPending = (page) => page.evaluate(async () => (await import('./page/dialogs.js')).messagesPending());

async function setField(page, name, text) {
  await page.$eval(`#LbEd_${name}`, (e, t) => { e.value = t; }, text);
}

const PQ_MESSAGE = 'Ошибка в задании Pq. Температура после ПП1 не выше температуры насыщения ';
// The desktop's box of that run: the text, without its trailing blank and
// with a full stop, over the line of its variants.
const PQ_GROUPED = 'Ошибка в задании Pq. Температура после ПП1 не выше температуры насыщения.\nВарианты 12–15';

test('scheme 9: the table is the console\'s, the messages come in one box by variant', async () => {
  const page = await openPage();
  await page.click('#RadioButton1');
  assert.equal(await page.$eval('#Rb_P0', (e) => e.checked), false);
  assert.equal(await page.$eval('#RB_Prasd', (e) => e.checked), true, 'scheme 9 takes Pр');
  await page.click('#BB_Ok');
  assert.equal(await takeMessage(page), PQ_GROUPED);
  assert.equal(await boxesPending(page), 0, 'one box for the whole run');

  const native = nativeStudy(['--scheme', '9', '--argument', '4']);
  assert.deepEqual(native.messages, Array(4).fill(PQ_MESSAGE));
  assert.deepEqual(await cellTexts(page), native.cells);
  assert.match(native.cells[0][8], /^0,\d{4}$/, 'the decimal comma');
  const tips = await page.$$eval('#StrG_ID tbody tr', (rows) => rows.map((r) => r.title));
  assert.deepEqual(tips.map((t, i) => [i + 1, t]).filter(([, t]) => t),
    [12, 13, 14, 15].map((v) => [v, PQ_MESSAGE.trim()]));
  // A tap on a marked row says the same; a row that ran says nothing.
  await page.click('#StrG_ID tbody tr:nth-child(13) td:nth-child(3)');
  assert.equal(await takeMessage(page), PQ_MESSAGE.trim());
  await page.click('#StrG_ID tbody tr:nth-child(2) td:nth-child(3)');
  assert.equal(await boxesPending(page), 0);
  // Its cycle window says why it has no cycle.
  await page.click('#StrG_ID tbody tr:nth-child(12) th button');
  await page.waitForSelector('#fmCycle[open]');
  assert.equal(await page.$eval('#cycleStopped', (e) => (e.hidden ? null : e.textContent)),
    `Расчет варианта остановлен:\n${PQ_MESSAGE.trim()}`);
  await page.keyboard.press('Escape');
  await page.waitForSelector('#fmCycle:not([open])');
  // After a run only Clear, Line and Excel of the run's buttons are on.
  for (const [id, on] of [['BB_Ok', false], ['Bt_Clear', true], ['BtLine', true], ['BtSxem', false], ['BtExcel', true]])
    assert.equal(await enabled(page, id), on, id);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a rejection empties the range fields; a text that is not a number stops the run', async () => {
  const page = await openPage();
  await page.click('#RB_C');
  await setField(page, 'PrasdMin', '5');
  await setField(page, 'PrasdMax', '4');
  await page.click('#BB_Ok');
  const native = nativeStudy(['--scheme', '4', '--argument', '4', '--PrasdMin=5', '--PrasdMax=4']);
  assert.equal(await takeMessage(page), native.rejection.message);
  assert.equal(await page.$eval('#LbEd_PrasdMin', (e) => e.value), '');
  assert.equal(await page.$eval('#LbEd_PrasdMax', (e) => e.value), '');
  assert.ok(await enabled(page, 'BB_Ok'), 'a rejected run leaves OK on');
  assert.ok(!(await enabled(page, 'BtLine')));
  assert.ok((await cellTexts(page)).every((row) => row.every((t) => t === '')));

  await setField(page, 'PrasdMin', '2');
  await setField(page, 'PrasdMax', '4');
  // A text that is not a number is named by its field, as the window names
  // it, and the focus goes there; the count of variants must be whole.
  for (const [field, text, expected] of [
    ['Pk', '0,0l', 'Поле "Pк": "0,0l" не является числом'],
    ['KPDoiW', '0.8.5', 'Поле "КПДoi(вд)": "0.8.5" не является числом'],
    ['Nvar', '1x', 'Поле "Nвар": "1x" не является целым числом'],
  ]) {
    const before = await page.$eval(`#LbEd_${field}`, (e) => e.value);
    await setField(page, field, text);
    await page.click('#BB_Ok');
    assert.ok(nativeStudy(['--scheme', '4', '--argument', '4', `--${field}=${text}`]).error, `${field}: an error`);
    assert.equal(await takeMessage(page), expected);
    assert.equal(await page.evaluate(() => document.activeElement.id), `LbEd_${field}`);
    assert.ok(await enabled(page, 'BB_Ok'));
    await setField(page, field, before);
  }
  await page.close();
});

test('the choices show and enable the fields as the selection model says', async () => {
  const page = await openPage();
  // [clicks, fields shown, fields hidden, enabled, disabled]
  const cases = [
    [[], ['LbEd_P0min', 'LbEd_P0max'], ['LbEd_P0'], ['Rb_P0', 'RB_Pk', 'LbEd_KPDoiW'],
      ['RB_T0', 'LbEd_T0', 'RB_GPP', 'LbEd_KPDoiN', 'LbEd_dPspp']],
    [['RB_CPP2'], ['LbEd_PqMin', 'LbEd_PqMax'], ['LbEd_Pq', 'LbEd_P0min'],
      ['RB_Pq', 'LbEd_PqMin', 'LbEd_KPDoiS', 'LbEd_dTspp2'], ['RB_T0', 'RB_Tpp']],
    [['RB_X02'], ['LbEd_P0min'], ['LbEd_PqMin'], ['RB_T0', 'LbEd_T0', 'RB_GPP', 'RB_GPP2'], ['RB_C', 'RB_CPP2']],
    [['RB_X02', 'RB_GPP2', 'RB_Tpp2'], ['LbEd_Tpp2min', 'LbEd_Tpp2max'], ['LbEd_Tpp2'],
      ['LbEd_Tpp2min', 'RB_Prasd2'], []],
    [['GB_Argument'], ['LbEd_P0'], ['LbEd_P0min', 'LbEd_P0max'], [], []],
  ];
  for (const [clicks, on, off, en, dis] of cases) {
    await page.reload();
    await page.waitForSelector('body[data-ready=true]');
    for (const id of clicks) {
      if (id === 'GB_Argument') await page.$eval('#GB_Argument', (g) => g.click());
      else await page.click(`#${id}`);
    }
    for (const id of on) assert.ok(await shown(page, id), `${clicks}: ${id} shown`);
    for (const id of off) assert.ok(!(await shown(page, id)), `${clicks}: ${id} hidden`);
    for (const id of en) assert.ok(await enabled(page, id), `${clicks}: ${id} enabled`);
    for (const id of dis) assert.ok(!(await enabled(page, id)), `${clicks}: ${id} disabled`);
  }
  // No choice changes a field's text.
  assert.equal(await page.$eval('#LbEd_Pq', (e) => e.value), '4,497');
  await page.close();
});

test('Enter runs while OK is on; Line draws the maxima; Clear empties the table', async () => {
  const page = await openPage();
  await page.focus('#LbEd_P0min');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('BB_Ok').disabled);
  const native = nativeStudy([]);
  assert.deepEqual(await cellTexts(page), native.cells);
  const before = await cellTexts(page);
  await page.keyboard.press('Enter'); // OK is off now: nothing happens
  assert.equal(await boxesPending(page), 0);
  assert.deepEqual(await cellTexts(page), before);

  await page.click('#BtLine');
  assert.ok(await shown(page, 'Chart1'));
  assert.ok(!(await shown(page, 'Image1')));
  const max = (list) => (Math.max(...list) * 100).toFixed(2).replace('.', ',');
  assert.equal(await page.$eval('#Lb_MaxKPD', (e) => e.textContent), max(native.series.KPDt));
  assert.equal(await page.$eval('#Lb_MaxKPDr', (e) => e.textContent), max(native.series.KPDtR));
  assert.equal(await page.$$eval('#chartPlot canvas', (c) => c.length), 1);
  await page.click('#BtSxem');
  assert.ok(await shown(page, 'Image1'));
  assert.match(await page.$eval('#Image1', (e) => e.src), /schemes\/Sx1B\.svg$/);
  assert.ok(await page.$eval('#Image1', (e) => e.complete && e.naturalWidth > 0), 'the scheme picture loads');

  await page.click('#Bt_Clear');
  assert.ok((await cellTexts(page)).every((row) => row.every((t) => t === '')));
  assert.deepEqual(await page.$$eval('#StrG_ID tbody th', (h) => h.map((e) => e.textContent)),
    Array.from({ length: 15 }, (_, i) => String(i + 1)));
  for (const [id, on] of [['BB_Ok', true], ['Bt_Clear', false], ['BtLine', false], ['BtExcel', false]])
    assert.equal(await enabled(page, id), on, id);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a variant\'s cycle: its title, its state points and both diagrams; Escape closes it', async () => {
  const page = await openPage();
  await page.click('#RB_C');
  await page.click('#BB_Ok');
  await page.waitForFunction(() => document.getElementById('BB_Ok').disabled);
  // A double click on the row, here on its КПДi, as on the desktop.
  const row3 = await page.$('#StrG_ID tbody tr:nth-child(3) td:nth-child(11)');
  await row3.click({ count: 2 });
  await page.waitForSelector('#fmCycle[open]');
  const title = await page.$eval('#cycleTitle', (e) => e.textContent);
  assert.match(title, /^Цикл варианта 3: Pр = 2,286 МПа; ЦВД\+ С\+ ЦНД; КПДt = \d\d,\d\d %, КПДi = \d\d,\d\d %$/);
  const native = nativeStudy(['--scheme', '4', '--argument', '4', '--points', '3', '--balance']);
  const names = await page.$$eval('#StatePoints tbody tr', (rows) => rows.map((r) => r.cells[0].textContent));
  const expected = ['Идеальный цикл', ...native.points.thermal.map((p) => p.name),
    'Действительный цикл', ...native.points.internal.map((p) => p.name)];
  assert.deepEqual(names, expected);
  const firstH = await page.$eval('#StatePoints tbody tr:nth-child(2) td:nth-child(4)', (e) => e.textContent);
  assert.equal(firstH, native.points.thermal[0].h.toFixed(2).replace('.', ','));
  const balance = await page.$$eval('#CycleBalance dd', (d) => d.map((e) => e.textContent));
  assert.deepEqual(balance, native.cells[2].slice(8), 'the variant\'s results are its row\'s');
  // The balance: the boiler's heat of both passes as the console gives it,
  // one bar per pass for each destination of the heat added (net work,
  // condenser, remainder), and the check row named for both efficiencies.
  await page.click('#fmCycle [data-tab=Balance]');
  const boiler = await page.$$eval('#BalanceTable tbody tr:first-child td', (c) => c.map((e) => e.textContent));
  const kj = (v) => v.toFixed(2).replace('.', ',');
  assert.equal(boiler[1], kj(native.balance.thermal.lines[0].perFreshSteam));
  assert.equal(boiler[3], kj(native.balance.internal.lines[0].perFreshSteam));
  assert.equal(await page.$$eval('#BalanceChart .bar-ideal', (b) => b.length), 3);
  assert.equal(await page.$$eval('#BalanceChart .bar-real', (b) => b.length), 3);
  const labels = await page.$$eval('#BalanceTable tbody tr td:first-child', (c) => c.map((e) => e.textContent));
  assert.ok(labels.includes('КПДt / КПДi варианта'), labels.join('|'));
  assert.ok(!labels.includes('КПДt варианта'));
  await page.screenshot({ path: path.join(shots, 'balance-1366x768.png') });
  await page.click('#fmCycle [data-tab=TsDiagram]');
  for (const id of ['TsDiagram', 'HsDiagram']) {
    const lines = await page.$$eval(`#${id} polyline`, (p) => p.map((e) => e.getAttribute('stroke-dasharray')));
    assert.ok(lines.includes('6 4') && lines.includes('none'), `${id}: the ideal cycle dashed, the real solid`);
  }
  // The point names do not lie on each other.
  const boxes = await page.$$eval('#TsDiagram .point-name', (t) => t.map((e) => e.getBBox()).map((b) => [b.x, b.y, b.width, b.height]));
  for (let i = 0; i < boxes.length; ++i)
    for (let j = i + 1; j < boxes.length; ++j) {
      const [a, b] = [boxes[i], boxes[j]];
      assert.ok(a[0] + a[2] <= b[0] || b[0] + b[2] <= a[0] || a[1] + a[3] <= b[1] || b[1] + b[3] <= a[1],
        `labels ${i} and ${j} overlap`);
    }
  await page.screenshot({ path: path.join(shots, 'cycle-1366x768.png') });
  await page.keyboard.press('Escape');
  await page.waitForSelector('#fmCycle:not([open])');
  await page.close();
});

// [scheme's choice, fields typed, the console's options]: the default study,
// and one of 20 variants, whose rows run on under the table's place, so that
// the cycle's name in C20 stands beside numbers and widens its column.
const WORKBOOK_STUDIES = [
  ['RB_C2', {}, ['--scheme', '5', '--argument', '4']],
  ['RB_C2', { Nvar: '20' }, ['--scheme', '5', '--argument', '4', '--Nvar=20']],
];

test('the workbook is the desktop export of the same study', async () => {
  for (const [scheme, fields, options] of WORKBOOK_STUDIES) {
    const page = await openPage();
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'terba-downloads-'));
    try {
      const cdp = await page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
      await page.click(`#${scheme}`);
      for (const [name, text] of Object.entries(fields)) await setField(page, name, text);
      await page.click('#BB_Ok');
      await page.waitForFunction(() => document.getElementById('BB_Ok').disabled);
      await page.click('#BtExcel');
      let file;
      for (let i = 0; i < 300 && !file; ++i) {
        await new Promise((r) => setTimeout(r, 100));
        file = fs.readdirSync(downloads).find((f) => f.endsWith('.xlsx'));
      }
      assert.ok(file, `${options.join(' ')}: a workbook was downloaded`);
      assert.match(file, /^Результаты расчета \d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.xlsx$/);
      const desktop = path.join(downloads, 'desktop.xlsx');
      execFileSync(cli, ['study', ...options, '--xlsx', desktop], { env: ruEnv });
      const compared = spawnSync(python, [path.join(__dirname, 'compare_workbooks.py'),
        path.join(downloads, file), desktop], { encoding: 'utf8' });
      assert.equal(compared.status, 0, `${options.join(' ')}:\n${compared.stdout}${compared.stderr}`);
      assert.ok(Number(compared.stdout) > 100, `cells compared: ${compared.stdout}`);
    } finally {
      fs.rmSync(downloads, { recursive: true, force: true });
    }
    await page.close();
  }
});

test('the knowledge test: a refused count, then three questions to the grade', async () => {
  const page = await openPage();
  await page.click('#Bt_Control');
  await page.waitForSelector('#fmControl[open]');
  const quizWidth = () => page.$eval('#fmControl', (d) => Math.round(d.getBoundingClientRect().width));
  const widths = [await quizWidth()];
  // The right option of each question, from the file itself.
  const lines = new TextDecoder('windows-1251').decode(fs.readFileSync(path.join(top, 'data/DopFile/TestVopr.txt')))
    .split(/\r?\n/);
  await page.$eval('#LEd_SadKolVopr', (e) => { e.value = '0'; });
  await page.click('#ButPusk');
  assert.equal(await takeMessage(page), `Количество вопросов должно быть от 1 до ${Number(lines[0])}`);

  const right = new Map();
  for (let i = 0, line = 2; i < Number(lines[0]); ++i) {
    right.set(lines[line - 1], Number(lines[line + 1]));
    line += Number(lines[line]) + 3;
  }
  await page.$eval('#LEd_SadKolVopr', (e) => { e.value = '3'; });
  await page.click('#ButPusk');
  const seen = [];
  for (let q = 1; q <= 3; ++q) {
    const question = await page.$eval('#Memo1', (e) => e.textContent);
    assert.ok(right.has(question), `a question of the file: ${question}`);
    assert.ok(!seen.includes(question), 'no question twice');
    seen.push(question);
    // Right for the first two, no answer for the third.
    if (q < 3) await page.click(`#answers label:nth-child(${right.get(question)}) input`);
    widths.push(await quizWidth());
    await page.click('#ButOtwet');
  }
  assert.equal(await takeMessage(page), 'Ваша оценка =4\nПравильных ответов: 2 из 3');
  widths.push(await quizWidth());
  assert.deepEqual(new Set(widths).size, 1, `the test window keeps its width: ${widths}`);
  assert.ok(await enabled(page, 'ButPusk'));
  assert.ok(!(await enabled(page, 'ButOtwet')));
  await page.close();
});

test('the documents: the theory document is the native build\'s, the help opens', async () => {
  const page = await openPage();
  const served = await page.evaluate(async () => [...new Uint8Array(await (await fetch('ТЕОРИЯ.pdf')).arrayBuffer())]);
  assert.deepEqual(Buffer.from(served), fs.readFileSync(path.join(top, 'build/data/Theory.pdf')));
  await page.keyboard.press('F1');
  await page.waitForSelector('#HelpWindow[open]');
  const frame = await (await page.$('#HelpBrowser')).contentFrame();
  await frame.waitForFunction(() => document.title.startsWith('Справка'));
  await page.close();
});

// Whether an element's box lies in the window above the bar.
const inView = (page, selector) => page.$eval(selector, (e) => {
  const r = e.getBoundingClientRect();
  const bottom = document.getElementById('bar').getBoundingClientRect().top;
  return r.height > 0 && r.top >= 0 && r.bottom <= bottom;
});

test('laptop, scaled laptop and phone: OK and Line show what they made, every control reachable', async () => {
  for (const [width, height] of [[1366, 768], [1024, 768], [390, 844], [360, 740]]) {
    const page = await openPage(width, height);
    const size = `${width}x${height}`;
    await page.click('#RadioButton1');
    await page.click('#BB_Ok');
    await takeMessage(page);
    assert.ok(await inView(page, '#StrG_ID tbody tr:first-child'), `${size}: after OK the first variant is in view`);
    // Where the table needs a sideways scroll, the efficiencies come first
    // after the variant numbers, which stay.
    const columns = await page.evaluate(() => {
      const box = document.querySelector('#results .table-scroll').getBoundingClientRect();
      const head = document.querySelector('#StrG_ID thead tr').cells;
      const at = (c) => head[c].getBoundingClientRect();
      return { scrolls: document.querySelector('#results .table-scroll').scrollLeft > 0,
        number: at(0).left >= box.left - 1, kpd: at(9).left >= at(0).right - 1 && at(10).right <= box.right + 1 };
    });
    assert.ok(columns.number && columns.kpd, `${size}: КПДt and КПДi in view beside the numbers ${JSON.stringify(columns)}`);
    if (width === 390) await page.screenshot({ path: path.join(shots, `page-${size}-ok.png`) });
    await page.click('#BtLine');
    assert.ok(await inView(page, '#Chart1'), `${size}: after Line the chart is in view`);
    assert.ok(await page.$eval('#chartPlot canvas', (c) => c.getBoundingClientRect().top
      < document.getElementById('bar').getBoundingClientRect().top - 100), `${size}: the plot shows`);
    if (width === 390) await page.screenshot({ path: path.join(shots, `page-${size}-line.png`) });

    // The bar is one row of buttons; folded, it opens to show every button.
    const row = () => page.$$eval('#bar button', (list) => {
      const bar = document.getElementById('bar').getBoundingClientRect();
      const seen = list.filter((b) => getComputedStyle(b).display !== 'none').map((b) => b.getBoundingClientRect())
        .filter((r) => r.bottom <= bar.bottom);
      return { height: bar.height, tops: new Set(seen.map((r) => Math.round(r.top))).size, first: list[0].id };
    });
    const folded = await row();
    assert.equal(folded.tops, 1, `${size}: one row of buttons`);
    assert.ok(folded.height <= 50, `${size}: the bar is ${folded.height} px tall`);
    if (await page.$eval('#BarMore', (b) => getComputedStyle(b).display !== 'none')) {
      assert.ok(width < 1000, `${size}: the bar folds only where its buttons do not fit`);
      await page.click('#BarMore');
    }
    const layout = await page.evaluate(() => ({
      pageWidth: document.documentElement.scrollWidth,
      table: (() => { const s = document.querySelector('.table-scroll'); return [s.scrollWidth, s.clientWidth]; })(),
      bar: [...document.querySelectorAll('#bar button:not(#BarMore)')].map((b) => b.getBoundingClientRect())
        .every((r) => r.left >= 0 && r.right <= innerWidth && r.bottom <= innerHeight),
      unlabelled: [...document.querySelectorAll('input')].filter((i) => !i.labels?.length && !i.getAttribute('aria-label')).map((i) => i.id),
      chart: document.querySelector('#chartPlot canvas').getBoundingClientRect().width,
    }));
    assert.ok(layout.pageWidth <= width, `${size}: the page does not scroll sideways (${layout.pageWidth})`);
    assert.ok(layout.bar, `${size}: every button of the bar is on the screen`);
    assert.deepEqual(layout.unlabelled, []);
    assert.ok(layout.chart <= width, `${size}: the chart fits`);
    if (width < 1000) assert.ok(layout.table[0] > layout.table[1], `${size}: the table scrolls`);
    if (width === 1366 || width === 390) {
      await page.screenshot({ path: path.join(shots, `page-${size}.png`) });
      await page.screenshot({ path: path.join(shots, `page-${size}-full.png`), fullPage: true });
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

test('once loaded, the page works without the network', async () => {
  const page = await openPage();
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
  // The theory document is kept from its first use on.
  assert.ok(await page.evaluate(async () => (await fetch('ТЕОРИЯ.pdf')).ok));
  await page.setOfflineMode(true);
  try {
    await page.reload();
    await page.waitForSelector('body[data-ready=true]', { timeout: 20000 });
    await page.click('#BB_Ok');
    await page.waitForFunction(() => document.getElementById('BB_Ok').disabled);
    assert.deepEqual(await cellTexts(page), nativeStudy([]).cells);
    const stored = await page.evaluate(async () => Promise.all(
      ['ТЕОРИЯ.pdf', 'DopFile/TestVopr.txt', 'TERBA_KPD.html', 'schemes/Sx9B.svg'].map(async (f) => (await fetch(f)).ok)));
    assert.deepEqual(stored, [true, true, true, true]);
  } finally {
    await page.setOfflineMode(false);
  }
  await page.close();
});

test('the keyboard: Tab goes from the last field to the bar; a result cell is edited only when asked, and never read back', async () => {
  const page = await openPage();
  const fields = '#inputs input:not([type=radio]), #middle input';
  assert.deepEqual(await page.$$eval(fields, (list) => [...new Set(list.map((i) => i.inputMode))]), ['decimal'],
    'the number fields bring up a keyboard for numbers');
  const lastField = () => page.$$eval(fields, (list) => list.filter((i) => !i.disabled && i.checkVisibility({ visibilityProperty: true })).pop().id);
  await page.click('#RB_C');
  await page.focus(`#${await lastField()}`);
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'BB_Ok');
  await page.click('#BB_Ok');
  await page.waitForFunction(() => document.getElementById('BB_Ok').disabled);
  await page.focus(`#${await lastField()}`);
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Bt_Clear', 'the first button that is on');
  assert.deepEqual(await page.$$eval('#StrG_ID td', (cells) => [...new Set(cells.map((c) => `${c.tabIndex} ${c.isContentEditable}`))]),
    ['-1 false'], 'no cell is a Tab stop or open for typing');

  // Enter, type, Enter: the cell shows the text; the cycle of its variant
  // goes on from the run.
  const cell = '#StrG_ID tbody tr:nth-child(3) td:nth-child(5)';
  await page.click(cell);
  assert.ok(await page.$eval(cell, (c) => !c.isContentEditable && document.activeElement === c), 'a click only');
  await page.keyboard.press('Enter');
  assert.ok(await page.$eval(cell, (c) => c.isContentEditable && document.activeElement === c));
  await page.keyboard.type('XYZ');
  await page.keyboard.press('Enter');
  assert.ok(!(await page.$eval(cell, (c) => c.isContentEditable)));
  assert.equal(await page.$eval(cell, (c) => c.textContent), '2,286XYZ');
  await page.click('#StrG_ID tbody tr:nth-child(3) th button');
  await page.waitForSelector('#fmCycle[open]');
  assert.match(await page.$eval('#cycleTitle', (e) => e.textContent), /^Цикл варианта 3: Pр = 2,286 МПа;/);
  await page.keyboard.press('Escape');
  await page.waitForSelector('#fmCycle:not([open])');
  // A cell that has the focus opens on Enter; arrows move between cells.
  const next = '#StrG_ID tbody tr:nth-child(4) td:nth-child(5)';
  await page.focus(cell);
  await page.keyboard.press('ArrowDown');
  assert.ok(await page.$eval(next, (c) => document.activeElement === c && !c.isContentEditable));
  await page.keyboard.press('Enter');
  assert.ok(await page.$eval(next, (c) => c.isContentEditable));
  await page.keyboard.press('Escape');
  assert.ok(!(await page.$eval(next, (c) => c.isContentEditable)));
  // Where a row has no cycle, a double click edits its cell.
  await page.click('#Bt_Clear');
  await page.click(cell, { count: 2 });
  assert.ok(await page.$eval(cell, (c) => c.isContentEditable && document.activeElement === c));
  assert.equal(await page.$('#fmCycle[open]'), null);
  await page.close();
});

test('touch: a tap on a result cell brings up no keyboard, a long press edits it', async () => {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true });
  await page.goto(base);
  await page.waitForSelector('body[data-ready=true]', { timeout: 20000 });
  await page.click('#BB_Ok');
  await page.waitForFunction(() => document.getElementById('BB_Ok').disabled);
  const cell = '#StrG_ID tbody tr:nth-child(2) td:nth-child(10)';
  const { x, y } = await page.$eval(cell, (c) => { const r = c.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
  await page.touchscreen.tap(x, y);
  assert.ok(!(await page.$eval(cell, (c) => c.isContentEditable)), 'a tap only');
  await page.touchscreen.touchStart(x, y);
  await page.waitForFunction((s) => document.querySelector(s).isContentEditable, { timeout: 20000 }, cell);
  await page.touchscreen.touchEnd();
  await page.close();
});

test('the cycle window on a 360 px phone: every text of its drawings at least 11 px, the points by number', async () => {
  const page = await openPage(360, 740);
  await page.click('#RadioButton1');
  await page.click('#BB_Ok');
  await takeMessage(page);
  await page.click('#StrG_ID tbody tr:nth-child(3) th button');
  await page.waitForSelector('#fmCycle[open]');
  for (const tab of ['TsDiagram', 'HsDiagram', 'Balance']) {
    await page.click(`#fmCycle [data-tab=${tab}]`);
    const sizes = await page.$$eval(`#${tab} svg text`, (texts) => texts.map((t) =>
      [t.textContent, parseFloat(getComputedStyle(t).fontSize) * Math.hypot(t.getScreenCTM().a, t.getScreenCTM().b)]));
    assert.ok(sizes.length > 5, tab);
    const small = sizes.filter(([, px]) => px < 11);
    assert.deepEqual(small, [], `${tab}: texts under 11 px`);
    if (tab === 'Balance') continue;
    // The points go by their numbers, which the table of points gives; the
    // numbers lie inside the drawing, none on another.
    const named = await page.$$eval(`#${tab} .point-name`, (texts) => texts.map((t) => {
      const b = t.getBBox();
      const view = t.ownerSVGElement.viewBox.baseVal;
      return { text: t.textContent, box: [b.x, b.y, b.width, b.height], inside: b.x >= 0 && b.y >= 0
        && b.x + b.width <= view.width && b.y + b.height <= view.height };
    }));
    const listed = await page.$$eval('#StatePoints td[data-number]', (cells) => cells.map((c) => c.dataset.number));
    assert.ok(named.length >= 5, `${tab}: ${named.length} points`);
    for (const { text, inside } of named) {
      assert.ok(listed.includes(text), `${tab}: point ${text} is in the table`);
      assert.ok(inside, `${tab}: point ${text} inside the drawing`);
    }
    for (let i = 0; i < named.length; ++i)
      for (let j = i + 1; j < named.length; ++j) {
        const [a, b] = [named[i].box, named[j].box];
        assert.ok(a[0] + a[2] <= b[0] || b[0] + b[2] <= a[0] || a[1] + a[3] <= b[1] || b[1] + b[3] <= a[1],
          `${tab}: points ${named[i].text} and ${named[j].text} overlap`);
      }
  }
  await page.screenshot({ path: path.join(shots, 'cycle-360x740.png') });
  await page.close();
});

test('every text of the page stands out from its background at least 4,5:1', async () => {
  const page = await openPage();
  await page.click('#RadioButton1');
  await page.click('#BB_Ok');
  await takeMessage(page);
  await page.click('#BtLine');
  const poor = await page.evaluate(() => {
    const rgba = (text) => (text.match(/[\d.]+/g) || []).map(Number);
    const luminance = ([r, g, b]) => {
      const lin = (c) => { c /= 255; return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; };
      return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
    };
    const over = (top, under) => {
      const a = top.length > 3 ? top[3] : 1;
      return [0, 1, 2].map((i) => top[i] * a + under[i] * (1 - a));
    };
    // The colour under an element: its own background and its ancestors', laid over white.
    const background = (e) => {
      const layers = [];
      for (let n = e; n; n = n.parentElement) {
        const c = rgba(getComputedStyle(n).backgroundColor);
        if (c.length > 3 && c[3] === 0) continue;
        layers.push(c);
        if (c.length === 3 || c[3] === 1) break;
      }
      return layers.reverse().reduce((under, top) => over(top, under), [255, 255, 255]);
    };
    const out = [];
    const elements = [...document.querySelectorAll('body *')].filter((e) => e.checkVisibility({ visibilityProperty: true })
      && !e.closest('svg') && ([...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim())
        || (e.tagName === 'INPUT' && e.type !== 'radio' && e.value)));
    for (const e of elements) {
      const under = background(e);
      const colour = over(rgba(getComputedStyle(e).color), under);
      const [l1, l2] = [luminance(colour), luminance(under)].sort((a, b) => b - a);
      const ratio = (l1 + 0.05) / (l2 + 0.05);
      if (ratio < 4.5) out.push(`${e.id || e.tagName} "${(e.value || e.textContent).trim().slice(0, 30)}" ${ratio.toFixed(2)}`);
    }
    return out;
  });
  assert.deepEqual(poor, []);
  await page.close();
});
