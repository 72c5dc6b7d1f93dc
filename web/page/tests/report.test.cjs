// The page's "Отчёт" in headless Chromium: the report tab printed to PDF
// (page.pdf, as the browser's "Save as PDF" does) holds the sections, the
// result rows, the gain over the Rankine cycle and the stopped variants'
// message of the desktop's report of the same study (terba-report), with
// page numbers and no raster image.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { launch } = require('./browser.cjs');
const { serve } = require('../serve.cjs');

const top = path.resolve(__dirname, '../../..');
const site = process.env.TERBA_SITE || path.join(top, 'build-web/site');
const report = process.env.TERBA_REPORT || path.join(top, 'build/ui/terba-report');
const locpath = process.env.TERBA_LOCPATH || path.join(top, 'build/locale');
const ruEnv = { ...process.env, LOCPATH: locpath, LANG: 'ru_RU.UTF-8', LC_ALL: 'ru_RU.UTF-8', QT_QPA_PLATFORM: 'offscreen' };

// Each study: how the page is set, the same study for terba-report, its
// heading and whether it stops at some variants.
const STUDIES = [
  { name: 'scheme 4 over Pр', clicks: ['#RB_C'], fields: {}, args: ['--scheme', '4', '--argument', '4'],
    heading: 'Исследование 1: схема 4, аргумент Pр', stops: false },
  { name: 'scheme 9 over Pр2, stopping', clicks: ['#RadioButton1', '#RB_Prasd2'],
    fields: { Prasd2min: '0,1', Prasd2max: '1' },
    args: ['--scheme', '9', '--argument', '5', '--Prasd2min=0,1', '--Prasd2max=1'],
    heading: 'Исследование 1: схема 9, аргумент Pр2', stops: true },
];
const SECTIONS = ['1. Цель работы', '2. Методика расчёта', '3.1. Схема установки', '3.2. Исходные данные',
  '3.3. Результаты расчёта', '3.4. Графики', '3.5. Выигрыш по сравнению с циклом Ренкина',
  '3.6. Расчёт варианта', '3.7. Эксергетический анализ при t0 = 20 °C', '3.8. Выводы по исследованию 1', '4. Выводы', '5. Литература', 'Выполнил:', 'Проверил:',
  'Оценка', 'Обозначения на схеме', 'Проверка по первому закону термодинамики'];

let server, browser, base, dir;
test.before(async () => {
  server = await serve(site, 0);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await launch();
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'terba-report-'));
});
test.after(async () => {
  await browser?.close();
  server?.close();
  if (dir && !process.env.TERBA_KEEP_REPORTS) fs.rmSync(dir, { recursive: true, force: true });
});

const pdftotext = (file, ...extra) => execFileSync('pdftotext', ['-layout', ...extra, file, '-'], { encoding: 'utf8' });
const flat = (text) => text.replace(/\s+/g, ' ');

// The rows of a table of the text: the lines that start with a variant number.
function numberedRows(text, from, to) {
  const part = text.slice(text.indexOf(from), to ? text.indexOf(to, text.indexOf(from)) : undefined);
  return part.split('\n').map((l) => l.trim().split(/\s+/)).filter((cells) => /^\d+$/.test(cells[0]) && cells.length > 3);
}

// The report's tab once its own script has run and its pictures are drawn.
async function reportTab(opened) {
  const tab = await (await opened).page();
  await tab.waitForSelector('body[data-ready=true]', { timeout: 20000 });
  await tab.waitForFunction(() => document.readyState === 'complete'
    && [...document.images].every((i) => i.complete && i.naturalWidth > 0));
  return tab;
}

async function browserReport(study) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(base);
  await page.waitForSelector('body[data-ready=true]', { timeout: 20000 });
  for (const c of study.clicks) await page.click(c);
  for (const [name, text] of Object.entries(study.fields))
    await page.$eval(`#LbEd_${name}`, (e, t) => { e.value = t; }, text);
  await page.click('#BB_Ok');
  await page.waitForFunction(() => document.getElementById('BB_Ok').disabled
    || document.querySelector('#messageBox[open]'));
  if (await page.$('#messageBox[open]')) await page.click('#messageBox button');
  await page.waitForFunction(() => document.getElementById('BB_Ok').disabled);
  const opened = browser.waitForTarget((t) => t.opener() === page.target() && t.url().endsWith('/report.html'));
  await page.click('#BtReport');
  const tab = await reportTab(opened);
  // The student writes the names on the title page: the signatures take
  // them, and the browser keeps them for the next report.
  await tab.$eval('.name[data-key=student]', (e) => { e.textContent = 'Иванов Иван Иванович'; e.dispatchEvent(new Event('input')); });
  assert.equal(await tab.$eval('[data-copy=student]', (e) => e.textContent), 'Иванов Иван Иванович');
  assert.equal(await tab.evaluate(() => JSON.parse(localStorage.getItem('terba.report.names')).student), 'Иванов Иван Иванович');
  const file = path.join(dir, `${study.args[1]}-browser.pdf`);
  await tab.pdf({ path: file, preferCSSPageSize: true, printBackground: false });
  assert.deepEqual(problems, []);
  await tab.close();
  await page.close();
  return file;
}

// terba-report in a home of the test's own, so that no settings file of
// whoever runs the tests reaches the title page.
const reportEnv = () => ({ ...ruEnv, HOME: dir, XDG_CONFIG_HOME: path.join(dir, '.config'),
  XDG_DATA_HOME: path.join(dir, '.local', 'share') });

function desktopReport(study) {
  const file = path.join(dir, `${study.args[1]}-desktop.pdf`);
  execFileSync(report, ['--student', 'Иванов Иван Иванович', '--group', 'ТЭ-21', ...study.args, file],
    { env: reportEnv(), stdio: ['ignore', 'ignore', 'pipe'] });
  return file;
}

for (const study of STUDIES) {
  test(`the printed page holds the desktop report of ${study.name}`, async () => {
    const printed = await browserReport(study);
    const desktop = desktopReport(study);
    const web = pdftotext(printed), native = pdftotext(desktop);
    for (const s of [...SECTIONS, study.heading, 'Выполнил: студент Иванов Иван Иванович'])
      assert.ok(flat(web).includes(s), `browser: ${s}`);
    // The inputs as the desktop words them.
    const inputs = (text) => flat(text).match(/Исходные данные (.*?) \d\.\d\. Результаты расчёта/)[1]
      .replace(/ стр\. \d+ из \d+/, '');
    assert.equal(inputs(web), inputs(native));
    // The results table and the gain table, row by row, as the desktop's.
    for (const [from, to] of [['Результаты расчёта: схема', 'Графики'], ['Выигрыш в термическом КПД', 'Расчёт варианта']]) {
      const rows = numberedRows(native, from, to);
      assert.equal(rows.length, 15, from);
      assert.deepEqual(numberedRows(web, from, to), rows, from);
    }
    const stopped = /Варианты? [\d–, ]+ не рассчитаны \(прочерк в таблице\): «[^»]+»/;
    assert.equal(stopped.test(flat(web)), study.stops);
    if (study.stops) assert.equal(flat(web).match(stopped)[0], flat(native).match(stopped)[0]);
    const best = flat(native).match(/Расчёт варианта (\d+) с наибольшим КПДt/)[1];
    assert.ok(flat(web).includes(`Расчёт варианта ${best} с наибольшим КПДt`));
    // The best variant's exergy table: its numbers in the desktop's order.
    const exergyNumbers = (text) => {
      const part = flat(text).replace(/ стр\. \d+ из \d+/g, '');
      const begin = part.indexOf('Эксергетический баланс варианта');
      assert.ok(begin > 0);
      return part.slice(begin, part.indexOf('Баланс эксергии сходится', begin)).match(/−?-?\d+,\d+/g);
    };
    assert.ok(exergyNumbers(native).length > 8);
    assert.deepEqual(exergyNumbers(web), exergyNumbers(native));
    assert.ok(flat(web).includes('Баланс эксергии сходится'));
    for (const worked of flat(native).match(/КПД[ti] = l \/ q = [\d,]+ \/ [\d,]+ = [\d,]+\. Программа даёт КПД[ti] = [\d,]+ %/g))
      assert.ok(flat(web).includes(worked), worked);

    // A4 pages numbered from the second; the scheme is a vector picture too.
    const info = execFileSync('pdfinfo', [printed], { encoding: 'utf8' });
    assert.match(info, /Page size:\s+59[45](\.\d+)? x 84[12](\.\d+)? pts \(A4\)/);
    const pages = Number(info.match(/Pages:\s+(\d+)/)[1]);
    assert.ok(pages >= 5, `${pages} pages`);
    for (let k = 2; k <= pages; ++k)
      assert.ok(pdftotext(printed, '-f', String(k), '-l', String(k)).includes(`стр. ${k} из ${pages}`), `page ${k}`);
    assert.ok(!pdftotext(printed, '-f', '1', '-l', '1').includes('стр. '));
    const images = execFileSync('pdfimages', ['-list', printed], { encoding: 'utf8' }).split('\n').slice(2).filter(Boolean);
    assert.deepEqual(images, []);
  });
}

// The report's sections as the module words them, laid out as they are:
// each sentence a paragraph, each table's rows the module's rows, the
// totals marked, in the order of the report; and the same sentences in the
// desktop's report of the study.
const SECTION_STUDIES = [
  { name: 'scheme 1 over Po, dry steam', clicks: [], scheme: 1, argument: 1, freshSteam: 1, fields: {}, args: ['--scheme', '1', '--argument', '1', '--fresh-steam', '1'] },
  { name: 'scheme 9 over Pр2, stopping', clicks: ['#RadioButton1', '#RB_Prasd2'], scheme: 9, argument: 5, freshSteam: 1, fields: { Prasd2min: '0,1', Prasd2max: '1' },
    args: ['--scheme', '9', '--argument', '5', '--fresh-steam', '1', '--Prasd2min=0,1', '--Prasd2max=1'] },
  { name: 'scheme 3 over Tпп, 25 variants', clicks: ['#RB_X02', '#RB_GPP2'], scheme: 3, argument: 6, freshSteam: 2, fields: { Nvar: '25' },
    args: ['--scheme', '3', '--argument', '6', '--fresh-steam', '2', '--Nvar=25'] },
];

// The report of `request` with the fields as the window holds them once
// `clicks` chose its scheme and argument.
async function reportDocument(request, clicks) {
  const page = await browser.newPage();
  await page.goto(base);
  await page.waitForSelector('body[data-ready=true]', { timeout: 20000 });
  for (const c of clicks) await page.click(c);
  const shown = await page.evaluate(async (list) => {
    const { reportHtml } = await import('./page/report.js');
    const fields = {};
    for (const e of document.querySelectorAll('input[id^=LbEd_]')) fields[e.id.slice(5)] = e.value;
    const requests = list.map((r) => ({ pumpWork: true, wetness: true, separator: ',', ...r, fields: { ...fields, ...r.fields } }));
    const doc = new DOMParser().parseFromString(reportHtml(requests), 'text/html');
    const text = (e) => e.textContent.replace(/\s+/g, ' ').trim();
    const rows = (table) => [...table.tBodies[0].rows].map((r) => ({ cells: [...r.cells].map(text), total: r.classList.contains('total') }));
    return { requests, paragraphs: [...doc.querySelectorAll('p')].map(text),
      results: [...doc.querySelectorAll('table.results')].map(rows), gain: [...doc.querySelectorAll('table.gain')].map(rows), balance: [...doc.querySelectorAll('table.balance')].map(rows) };
  }, [request]);
  await page.close();
  return shown;
}

test('the report\'s sections are the module\'s texts and rows, and the desktop report says the same', async () => {
  const { loadModule } = require('./module.cjs');
  const call = await loadModule();
  const flatText = (t) => t.replace(/\s+/g, ' ').trim();
  for (const study of SECTION_STUDIES) {
    const { args, name, clicks, ...request } = study;
    const shown = await reportDocument(request, clicks);
    const model = call('report', { schemes: [study.scheme], study: shown.requests[0] }).study;
    const best = model.bestVariant;
    // Every sentence once, in the report's order.
    const sentences = [...model.stoppedTexts, ...model.maxima, ...best.steps, best.firstLaw,
      best.exergy.closure, ...model.prompts.map((p) => `— ${p}`)].map(flatText);
    assert.ok(sentences.length > 8, name);
    let last = -1;
    for (const s of sentences) {
      const at = shown.paragraphs.indexOf(s);
      assert.ok(at > last, `${name}: ${s}`);
      last = at;
    }
    assert.equal(shown.paragraphs.filter((p) => p.startsWith('Макс.')).length,
      model.maxima.filter((m) => m.startsWith('Макс.')).length, name);
    // The tables: the results, the gain (none for the Rankine cycle
    // itself), the energy balance, the exergy balance.
    assert.deepEqual(shown.results, [model.table.map((cells, k) => ({ cells: [String(k + 1), ...cells], total: false }))]);
    const asShown = (rows) => rows.map((r) => ({ cells: [r.label, r.ideal, r.real].map(flatText), total: r.total }));
    assert.equal(model.rankineCompared, study.scheme !== 1);
    assert.deepEqual(shown.gain, model.rankineCompared ? [model.gain.map((cells) => ({ cells, total: false }))] : []);
    assert.deepEqual(shown.balance, [asShown(best.balance), asShown(best.exergy.rows)], name);
    assert.equal(model.stoppedTexts.length > 0, study.scheme === 9, name);

    // The desktop's report of the same study holds each of these sentences.
    const file = path.join(dir, `sections-${study.scheme}.pdf`);
    execFileSync(report, ['--student', 'Иванов Иван Иванович', '--group', 'ТЭ-21', ...args, file], { env: reportEnv(), stdio: ['ignore', 'ignore', 'pipe'] });
    const desktop = flat(pdftotext(file)).replace(/ стр\. \d+ из \d+ /g, ' ');
    for (const s of sentences) assert.ok(desktop.includes(s.replace(/^— /, '')), `${name}, desktop: ${s}`);
  }
});

test('"В отчёт" gathers the runs of the page into one report, in their order', async () => {
  const page = await browser.newPage();
  await page.goto(base);
  await page.waitForSelector('body[data-ready=true]', { timeout: 20000 });
  const run = async (scheme) => {
    if (scheme) await page.click(scheme);
    await page.click('#BB_Ok');
    await page.waitForFunction(() => document.getElementById('BB_Ok').disabled);
  };
  await run(null);  // scheme 1 over Po, the defaults
  await page.click('#BtAddReport');
  await page.click('#BtAddReport');  // the same run only once
  await page.click('#Bt_Clear');
  await run('#RB_C');
  await page.click('#BtAddReport');
  await page.click('#Bt_Clear');
  await run('#RB_GPP1');  // shown, not added: it comes last
  const opened = browser.waitForTarget((t) => t.opener() === page.target() && t.url().endsWith('/report.html'));
  await page.click('#BtReport');
  const tab = await reportTab(opened);
  const file = path.join(dir, 'session.pdf');
  await tab.pdf({ path: file, preferCSSPageSize: true });
  const text = flat(pdftotext(file));
  const at = ['3. Исследование 1: схема 1, аргумент Po', '4. Исследование 2: схема 4, аргумент Pр',
    '5. Исследование 3: схема 8, аргумент Pр', '6. Сравнение исследований', '7. Выводы', '8. Литература']
    // A heading, not the end of a subheading such as "3.7. Выводы по …".
    .map((h) => text.search(new RegExp(`(?<![\\d.])${h.replace(/[.()]/g, '\\$&')}`)));
  assert.ok(at.every((k, i) => k > 0 && (i === 0 || k > at[i - 1])), JSON.stringify(at));
  assert.ok(!text.includes('Исследование 4'));
  assert.ok(text.includes('Термический КПД исследований с аргументом Pр'));
  await tab.close();
  await page.close();
});

// Last: it takes the server away.
test('without the network the report opens as well, from the worker\'s store', async () => {
  const page = await browser.newPage();
  await page.goto(base);
  await page.waitForSelector('body[data-ready=true]', { timeout: 20000 });
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  server = null;
  await page.click('#RB_C');
  await page.click('#BB_Ok');
  await page.waitForFunction(() => document.getElementById('BB_Ok').disabled);
  const opened = browser.waitForTarget((t) => t.opener() === page.target() && t.url().endsWith('/report.html'));
  await page.click('#BtReport');
  const tab = await reportTab(opened);
  assert.ok(flat(await tab.$eval('body', (b) => b.textContent)).includes('Исследование 1: схема 4, аргумент Pр'));
  assert.equal(await tab.$$eval('img.scheme', (list) => list.length), 1);
  await tab.close();
  await page.close();
});
