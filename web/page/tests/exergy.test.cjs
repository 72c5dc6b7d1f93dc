// The cycle dialog's "Эксергия" tab in headless Chromium, held against the
// native console tool: the table of both passes as the console gives it, a
// bar of each pass for every process that destroys exergy, t0 taken with a
// comma and a t0 at the condensing temperature refused in the message box.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { launch } = require('./browser.cjs');
const { serve } = require('../serve.cjs');

const top = path.resolve(__dirname, '../../..');
const site = process.env.TERBA_SITE || path.join(top, 'build-web/site');
const cli = process.env.TERBA_CLI || path.join(top, 'build/cli/terba-cli');
const locpath = process.env.TERBA_LOCPATH || path.join(top, 'build/locale');
const shots = process.env.TERBA_SCREENSHOTS || path.join(top, 'build-web/screenshots');
const ruEnv = { ...process.env, LOCPATH: locpath, LANG: 'ru_RU.UTF-8', LC_ALL: 'ru_RU.UTF-8' };

const nativeExergy = (args) =>
  JSON.parse(execFileSync(cli, ['study', '--format', 'json', ...args, '--exergy'], { env: ruEnv, encoding: 'utf8' }));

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

const kj = (v) => v.toFixed(2).replace('.', ',').replace(/^-(0,00)$/, '$1');
const tableRows = (page) => page.$$eval('#ExergyTable tbody tr', (rows) =>
  rows.map((r) => [...r.cells].map((c) => c.textContent)));

test('the exergy tab of a variant is the console\'s analysis, at 20 °C and at a t0 typed with a comma', async () => {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.setViewport({ width: 1366, height: 768 });
  await page.goto(base);
  await page.waitForSelector('body[data-ready=true]', { timeout: 20000 });
  await page.click('#RB_C');
  await page.click('#BB_Ok');
  await page.waitForFunction(() => document.getElementById('BB_Ok').disabled);
  const row3 = await page.$('#StrG_ID tbody tr:nth-child(3) td');
  await row3.click({ count: 2 });
  await page.waitForSelector('#fmCycle[open]');
  await page.click('#fmCycle [data-tab=Exergy]');
  await page.waitForSelector('#Exergy:not([hidden]) #ExergyTable');

  const check = async (ambient) => {
    const native = nativeExergy(['--scheme', '4', '--argument', '4', '--points', '3', `--ambient=${ambient}`]).exergy;
    const rows = await tableRows(page);
    for (const [k, pass] of [[1, native.thermal], [3, native.internal]])
      for (const line of pass.lines) {
        const row = rows.find((r) => r[0] === line.label);
        assert.ok(row, line.label);
        assert.equal(row[k], kj(line.perFreshSteam), `${line.label} at ${ambient}`);
        assert.equal(row[k + 1], kj(line.perBoilerSteam), `${line.label} at ${ambient}`);
      }
    const work = rows.find((r) => r[0] === 'Полезная работа');
    assert.equal(work[3], kj(native.internal.netWork));
    const real = await page.$$eval('#ExergyChart .bar-real', (b) => b.length);
    const destroyed = native.internal.lines.filter((l) =>
      ['section', 'pump', 'separator', 'steamReheater', 'pressureDrop', 'mixing'].includes(l.kind) &&
      l.perFreshSteam >= 0.005);
    assert.equal(real, destroyed.length);
    const share = await page.$eval('#ExergyChart .condenser-share', (e) => e.textContent);
    assert.ok(share.includes(native.internal.condenser.toFixed(1).replace('.', ',')), share);
  };
  assert.equal(await page.$eval('#AmbientField', (e) => e.value), '20');
  await check('20');

  await page.$eval('#AmbientField', (e) => { e.value = ''; });
  await page.type('#AmbientField', '12,5');
  await page.keyboard.press('Tab');
  await page.waitForFunction(() => document.getElementById('AmbientField').value === '12,5');
  await check('12,5');
  await page.screenshot({ path: path.join(shots, 'exergy-1366x768.png') });

  await page.$eval('#AmbientField', (e) => { e.value = ''; });
  await page.type('#AmbientField', '50');
  await page.keyboard.press('Tab');
  await page.waitForSelector('#messageBox[open]');
  assert.equal(await page.$eval('#messageText', (e) => e.textContent),
    'Ошибка в задании t0. Температура окружающей среды не ниже температуры конденсации');
  await page.click('#messageBox button');
  await page.waitForSelector('#messageBox:not([open])');
  assert.equal(await page.$eval('#AmbientField', (e) => e.value), '12,5');
  assert.deepEqual(problems, []);
  await page.close();
});
