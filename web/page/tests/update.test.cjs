// A copy of the built site, changed and stamped again as a new build would
// be, under a browser that has loaded it before: the new version shows on
// the next load, an older page open meanwhile says once that it is there,
// unchanged files are not fetched again, and the page works offline after.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { launch } = require('./browser.cjs');
const { serve, SECURITY } = require('../serve.cjs');
const { copy, stamp } = require('../site.cjs');

const top = path.resolve(__dirname, '../../..');
const built = process.env.TERBA_SITE || path.join(top, 'build-web/site');

let tmp, site, server, base, browser;
const asked = []; // every path the server was asked for
test.before(async () => {
  tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'terba-update-'));
  site = path.join(tmp, 'site');
  copy(built, site);
  server = await serve(site, 0);
  server.prependListener('request', (req) => asked.push(decodeURIComponent(req.url)));
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await launch();
});
test.after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(tmp, { recursive: true, force: true });
});

function rebuild(file, change) {
  const name = path.join(site, file);
  fs.writeFileSync(name, change(fs.readFileSync(name, 'utf8')));
  return stamp(site);
}

const version = (page) => page.$eval('meta[name=terba-version]', (m) => m.content);
const ready = (page) => page.waitForSelector('body[data-ready=true]', { timeout: 20000 });
// The worker of `v` has taken over: its store is the only one.
const storeIs = (page, v) => page.waitForFunction(async (want) =>
  navigator.serviceWorker.controller !== null && (await caches.keys()).join() === `terba-${want}`,
{ timeout: 20000 }, v);
const firstHeader = (page) => page.$eval('#StrG_ID thead th', (e) => e.textContent);

test('a new build shows on the next load, is said once on an older page, and works offline', { timeout: 120000 }, async () => {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(base);
  await ready(page);
  const v1 = await version(page);
  await storeIs(page, v1);
  assert.ok(!asked.includes('/ТЕОРИЯ.pdf') && !asked.includes('/vendor/exceljs.min.js'),
    'the large files wait for their first use');
  assert.ok(await page.evaluate(async () => (await fetch('ТЕОРИЯ.pdf')).ok));

  // A changed module: one plain load shows it, whole.
  const v2 = rebuild('page/main.js', (t) => t.replace('th.textContent = h;', "th.textContent = h.replace('N, вар', 'N, вар*');"));
  assert.notEqual(v2, v1);
  await page.reload();
  await ready(page);
  assert.equal(await version(page), v2);
  assert.equal(await firstHeader(page), 'N, вар*');
  await storeIs(page, v2);
  assert.equal(await page.$eval('#updateNotice', (e) => e.hidden), true, 'nothing to say on the new version');

  // A change while this page is open: the worker's check finds it, the
  // page says so once, and its button loads the new version.
  asked.length = 0;
  const v3 = rebuild('index.html', (t) => t.replace('<h1>', '<h1 data-build="3">'));
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  await page.waitForSelector('#updateNotice:not([hidden])', { timeout: 20000 });
  assert.equal(await page.$eval('#updateNotice', (e) => e.textContent), 'Доступна новая версия — обновить');
  await storeIs(page, v3);
  assert.deepEqual(asked.filter((a) => /\.(wasm|pdf)$|\/page\//.test(a)), [],
    'files of the same hash come from the older store');
  await Promise.all([page.waitForNavigation(), page.click('#updateReload')]);
  await ready(page);
  assert.equal(await version(page), v3);
  assert.equal(await page.$eval('h1', (e) => e.dataset.build), '3');

  await page.setOfflineMode(true);
  try {
    await page.reload();
    await ready(page);
    assert.equal(await version(page), v3);
    assert.equal(await firstHeader(page), 'N, вар*');
    await page.click('#BB_Ok');
    await page.waitForFunction(() => document.getElementById('BB_Ok').disabled);
    const kept = await page.evaluate(async () => Promise.all(
      ['ТЕОРИЯ.pdf', 'DopFile/TestVopr.txt', 'schemes/Sx9B.svg', 'report.html', 'page/reportPage.js'].map(async (f) => (await fetch(f)).ok)));
    assert.deepEqual(kept, [true, true, true, true, true], 'the theory kept since its first use, the report\'s files kept');
    // The kept pages are held to the server's policies as the served ones are.
    const policies = await page.evaluate(async () => Promise.all(['index.html', 'report.html'].map(async (f) =>
      (await fetch(f)).headers.get('Content-Security-Policy'))));
    assert.deepEqual(policies, [SECURITY['Content-Security-Policy'], SECURITY['Content-Security-Policy']]);
  } finally {
    await page.setOfflineMode(false);
  }
  assert.deepEqual(problems, []);
  await page.close();
});
