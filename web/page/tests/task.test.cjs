// ?task=CODE in headless Chromium: the page takes an assignment's choices,
// switches and fields, and OK computes the cells the native console gives
// for the same code; a mistyped code is refused in a message box.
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
const cli = process.env.TERBA_CLI || path.join(top, 'build/cli/terba-cli');
const assign = process.env.TERBA_ASSIGN || path.join(top, 'build/ui/terba-assign');
const locpath = process.env.TERBA_LOCPATH || path.join(top, 'build/locale');
const ruEnv = { ...process.env, LOCPATH: locpath, LANG: 'ru_RU.UTF-8', LC_ALL: 'ru_RU.UTF-8' };

let server, browser, base, students, dir;
test.before(async () => {
  // A small group of the teacher's program gives the codes.
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'terba-task-'));
  fs.writeFileSync(path.join(dir, 'names.txt'), 'Первый\nВторой\nТретий\nЧетвёртый\n');
  execFileSync(assign, ['make', '--students', path.join(dir, 'names.txt'), '--group', 'Г-1',
    '--seed', '9', path.join(dir, 'out')], { env: { ...process.env, HOME: dir, QT_QPA_PLATFORM: 'offscreen' } });
  students = JSON.parse(fs.readFileSync(path.join(dir, 'out', 'assignments.json'), 'utf8')).students;
  server = await serve(site, 0);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await launch();
});
test.after(async () => {
  await browser?.close();
  server?.close();
  if (dir) fs.rmSync(dir, { recursive: true, force: true });
});

async function openTaskPage(code) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1366, height: 768 });
  await page.goto(`${base}?task=${encodeURIComponent(code)}`);
  await page.waitForSelector('body[data-task]', { timeout: 20000 });
  return page;
}

const cellTexts = (page) => page.$$eval('#StrG_ID tbody tr', (rows) =>
  rows.map((r) => [...r.cells].slice(1).map((c) => c.textContent)));

test('the page opens a code to the console study of the same code', async () => {
  for (const s of students) {
    const page = await openTaskPage(s.code);
    const inputs = s.inputs;
    for (const [name, text] of Object.entries(inputs)) {
      if (/^[A-Za-z]\w*$/.test(name) && !['scheme', 'argument', 'wetness', 'Nvar'].includes(name))
        assert.equal(await page.$eval(`#LbEd_${name}`, (e) => e.value), text, `${s.code} ${name}`);
    }
    assert.match(await page.$eval('#taskText', (e) => e.textContent), new RegExp(`Схема ${inputs.scheme}:`));
    await page.click('#BB_Ok');
    await page.waitForFunction(() => document.getElementById('BB_Ok').disabled, { timeout: 20000 });
    const native = JSON.parse(execFileSync(cli, ['study', '--assignment', s.code, '--format', 'json'],
      { env: ruEnv, encoding: 'utf8' }));
    assert.deepEqual(await cellTexts(page), native.cells, s.code);
    await page.close();
  }
});

test('a mistyped code is refused by its check character', async () => {
  const code = students[0].code;
  const typo = (code[0] === '3' ? '4' : '3') + code.slice(1);
  const page = await openTaskPage(typo);
  await page.waitForSelector('#messageBox[open]', { timeout: 5000 });
  assert.match(await page.$eval('#messageText', (e) => e.textContent), /Код задания набран с ошибкой/);
  await page.close();
});
