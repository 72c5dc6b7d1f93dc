// The development server over a small site of links, a compressed twin and
// a file next to the site that must never be served; and the site that
// scripts/web --dist writes, which holds the site alone.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { serve } = require('../serve.cjs');
const { filesOf } = require('../site.cjs');

const top = path.resolve(__dirname, '../../..');

let tmp, root, server, port;
test.before(async () => {
  tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'terba-serve-'));
  root = path.join(tmp, 'site');
  fs.mkdirSync(path.join(root, 'page'), { recursive: true });
  fs.writeFileSync(path.join(tmp, 'secret.txt'), 'не для сайта');
  fs.writeFileSync(path.join(root, 'index.html'), '<!DOCTYPE html><title>сайт</title>');
  fs.writeFileSync(path.join(root, 'page/main.js'), 'console.log(1);\n'.repeat(200));
  fs.writeFileSync(path.join(root, 'page/main.js.gz'), zlib.gzipSync(fs.readFileSync(path.join(root, 'page/main.js'))));
  fs.symlinkSync(path.join(tmp, 'secret.txt'), path.join(root, 'outside.txt'));
  fs.symlinkSync(path.join(root, 'index.html'), path.join(root, 'inside.html'));
  fs.symlinkSync(tmp, path.join(root, 'up'));
  server = await serve(root, 0);
  port = server.address().port;
});
test.after(() => {
  server?.close();
  fs.rmSync(tmp, { recursive: true, force: true });
});

// One request as sent, the path untouched; the answer whole.
function request(method, target, headers = {}, to = port) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port: to, method, path: target, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

test('only GET and HEAD; the security headers on every answer', async () => {
  for (const method of ['POST', 'PUT', 'DELETE', 'PROPFIND', 'PATCH', 'OPTIONS']) {
    const answer = await request(method, '/index.html');
    assert.equal(answer.status, 405, method);
    assert.equal(answer.headers.allow, 'GET, HEAD', method);
    assert.ok(!answer.body.includes('сайт'), `${method} gives no file`);
  }
  const head = await request('HEAD', '/index.html');
  assert.equal(head.status, 200);
  assert.equal(head.body.length, 0);
  for (const answer of [head, await request('GET', '/nothing.js'), await request('POST', '/')]) {
    assert.equal(answer.headers['x-content-type-options'], 'nosniff');
    const csp = answer.headers['content-security-policy'];
    assert.match(csp, /script-src 'self' 'wasm-unsafe-eval'(;|$)/);
    assert.match(csp, /default-src 'self'/);
    assert.doesNotMatch(csp, /(^|\s)'unsafe-eval'|\*/, 'no eval, no wildcard');
  }
});

test('never outside the folder: no traversal, no link followed', async () => {
  for (const target of ['/../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '/page/..%2f..%2fsecret.txt',
    '/outside.txt', '/inside.html', '/up/secret.txt', '/up/site/index.html', '/page%00/main.js', '/page\\..\\..\\secret.txt']) {
    const answer = await request('GET', target);
    assert.ok(answer.status >= 400 && answer.status < 500, `${target}: ${answer.status}`);
    assert.ok(!answer.body.includes('не для сайта'), `${target} leaks the file beside the site`);
  }
  assert.equal((await request('GET', '/')).status, 200, 'the site itself is served');
});

test('the compressed twin goes to a browser that takes gzip; a tag answers a repeated request', async () => {
  const plain = await request('GET', '/page/main.js');
  assert.equal(plain.headers['content-encoding'], undefined);
  const packed = await request('GET', '/page/main.js', { 'Accept-Encoding': 'br, gzip;q=0.8' });
  assert.equal(packed.headers['content-encoding'], 'gzip');
  assert.equal(packed.headers['content-type'], 'text/javascript; charset=utf-8');
  assert.deepEqual(zlib.gunzipSync(packed.body), plain.body);
  assert.ok(packed.body.length < plain.body.length / 4);
  assert.ok(packed.headers.etag && packed.headers.etag !== plain.headers.etag);
  assert.equal(plain.headers['cache-control'], 'no-cache');
  assert.ok(plain.headers['last-modified']);
  const again = await request('GET', '/page/main.js', { 'If-None-Match': plain.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
});

test('an unreadable file is answered and logged, and the server goes on', async () => {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'terba-serve-'));
  fs.chmodSync(site, 0o755);
  fs.writeFileSync(path.join(site, 'index.html'), 'сайт');
  fs.writeFileSync(path.join(site, 'locked.js'), 'x');
  fs.chmodSync(path.join(site, 'locked.js'), 0);
  // Root reads any file: the server then runs as nobody.
  const asNobody = process.getuid?.() === 0 ? { uid: 65534, gid: 65534 } : {};
  const child = spawn(process.execPath, [path.join(__dirname, '../serve.cjs'), site, '0'],
    { stdio: ['ignore', 'pipe', 'pipe'], ...asNobody });
  let log = '';
  child.stderr.on('data', (d) => { log += d; });
  try {
    const address = await new Promise((resolve, reject) => {
      child.stdout.once('data', (d) => resolve(String(d).trim()));
      child.once('exit', (code) => reject(new Error(`the server ended: ${code} ${log}`)));
    });
    const to = Number(new URL(address).port);
    for (let i = 0; i < 3; ++i) {
      const locked = await request('GET', '/locked.js', {}, to);
      assert.equal(locked.status, 403);
      assert.equal((await request('GET', '/index.html', {}, to)).status, 200, 'still serving');
    }
    assert.match(log, /GET \/locked\.js 403: EACCES/);
  } finally {
    child.kill();
    fs.rmSync(site, { recursive: true, force: true });
  }
});

test('--dist writes the site alone: no build file, no link, a .gz beside each text', { timeout: 240000 }, () => {
  const dist = fs.mkdtempSync(path.join(os.tmpdir(), 'terba-dist-'));
  try {
    execFileSync('bash', [path.join(top, 'scripts/web'), '--dist', dist], { stdio: 'pipe' });
    const walk = (dir) => fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
      const full = path.join(dir, e.name);
      assert.ok(!e.isSymbolicLink(), `${full} is a link`);
      return e.isDirectory() ? walk(full) : [path.relative(dist, full)];
    });
    const files = walk(dist);
    assert.deepEqual(files.sort(), filesOf(dist));
    const site = /^(index\.html|report\.html|sw\.js|terba_core\.(js|wasm)|TERBA_KPD\.html|ТЕОРИЯ\.pdf|page\/[a-zA-Z]+\.(js|css)|vendor\/[\w.]+\.(js|css|LICENSE)|schemes\/Sx\dB\.svg|DopFile\/TestVopr\.txt)(\.gz)?$/;
    assert.deepEqual(files.filter((f) => !site.test(f)), [], 'only the site');
    for (const f of ['index.html', 'sw.js', 'terba_core.wasm', 'ТЕОРИЯ.pdf', 'page/main.js', 'page/report.js',
      'page/reportStyle.js', 'page/reportPage.js', 'report.html', 'DopFile/TestVopr.txt'])
      assert.ok(files.includes(f), f);
    for (const f of files.filter((n) => /\.(html|js|css|svg|txt)$/.test(n)))
      assert.deepEqual(zlib.gunzipSync(fs.readFileSync(path.join(dist, `${f}.gz`))), fs.readFileSync(path.join(dist, f)), f);
    // The worker knows the version the page carries.
    const version = /<meta name="terba-version" content="([0-9a-f]{16})">/.exec(fs.readFileSync(path.join(dist, 'index.html'), 'utf8'))[1];
    assert.ok(fs.readFileSync(path.join(dist, 'sw.js'), 'utf8').includes(`"version":"${version}"`));
  } finally {
    fs.rmSync(dist, { recursive: true, force: true });
  }
});
