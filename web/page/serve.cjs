// The development server of the built site, on the loopback address only.
// It serves the one folder it is given and nothing else: GET and HEAD only,
// no symbolic link followed, no path outside the folder; a file with a
// ".gz" beside it goes out compressed to a browser that takes gzip. Every
// failure is answered and logged, and the server goes on. Prints the address
// on its first line. Usage: node serve.cjs ROOT [PORT]
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
  '.pdf': 'application/pdf', '.txt': 'text/plain; charset=windows-1251', '.json': 'application/json',
  '.gz': 'application/gzip',
};

// The page runs its own scripts and the module only; the workbook leaves as
// a blob: download; the help is a page of the same site in a frame.
const SECURITY = {
  'Content-Security-Policy': [
    "default-src 'self'", "script-src 'self' 'wasm-unsafe-eval'", "style-src 'self' 'unsafe-inline'",
    "img-src 'self' data: blob:", "connect-src 'self'", "worker-src 'self'", "frame-src 'self'",
    "object-src 'self'", "base-uri 'self'", "form-action 'self'", "frame-ancestors 'self'",
  ].join('; '),
  'X-Content-Type-Options': 'nosniff',
  'Referrer-Policy': 'no-referrer',
  'Cross-Origin-Opener-Policy': 'same-origin',
};

class Refusal extends Error {
  constructor(status, message) {
    super(message);
    this.status = status;
  }
}

function log(req, status, why) {
  process.stderr.write(`serve: ${req.method} ${req.url} ${status}${why ? `: ${why}` : ''}\n`);
}

// The file a request names, inside `base`, reached through real folders
// only: every part of the path is looked at without following a link.
async function fileOf(base, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    throw new Refusal(400, 'not a path');
  }
  if (name.includes('\0') || name.includes('\\')) throw new Refusal(400, 'not a path');
  if (name.endsWith('/')) name += 'index.html';
  const parts = name.split('/').filter((p) => p !== '' && p !== '.');
  if (parts.includes('..')) throw new Refusal(403, 'outside the site');
  let file = base;
  for (const part of parts) {
    file = path.join(file, part);
    let info;
    try {
      info = await fs.promises.lstat(file);
    } catch {
      throw new Refusal(404, 'no such file');
    }
    if (info.isSymbolicLink()) throw new Refusal(403, 'a link');
  }
  if (!file.startsWith(base + path.sep)) throw new Refusal(403, 'outside the site');
  return file;
}

function accepts(req, coding) {
  return (req.headers['accept-encoding'] || '').split(',').some((e) => e.trim().split(';')[0] === coding);
}

async function send(base, req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD', 'Content-Type': 'text/plain; charset=utf-8', ...SECURITY });
    res.end('Метод не поддерживается');
    return 405;
  }
  const file = await fileOf(base, req.url);
  let served = file;
  let coding = null;
  if (accepts(req, 'gzip') && !file.endsWith('.gz')) {
    const gz = `${file}.gz`;
    const info = await fs.promises.lstat(gz).catch(() => null);
    if (info && info.isFile()) {
      served = gz;
      coding = 'gzip';
    }
  }
  let handle;
  try {
    handle = await fs.promises.open(served, fs.constants.O_RDONLY | fs.constants.O_NOFOLLOW);
  } catch (e) {
    throw new Refusal(e.code === 'ENOENT' ? 404 : 403, e.code || e.message);
  }
  try {
    const info = await handle.stat();
    if (!info.isFile()) throw new Refusal(404, 'not a file');
    const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${coding ? '-gz' : ''}"`;
    const headers = {
      'Content-Type': TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream',
      // Every answer is checked again, so a new build is seen at once; the
      // tag makes that check cheap.
      'Cache-Control': 'no-cache',
      ETag: etag,
      'Last-Modified': info.mtime.toUTCString(),
      Vary: 'Accept-Encoding',
      ...SECURITY,
    };
    // The browser's own viewer draws a PDF; the page's policy is not for it.
    if (path.extname(file).toLowerCase() === '.pdf') delete headers['Content-Security-Policy'];
    if (coding) headers['Content-Encoding'] = coding;
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers).end();
      return 304;
    }
    headers['Content-Length'] = info.size;
    if (req.method === 'HEAD') {
      res.writeHead(200, headers).end();
      return 200;
    }
    // Read whole before the head goes out, so that a read failure can still
    // be answered as one.
    const body = await handle.readFile();
    res.writeHead(200, headers).end(body);
    return 200;
  } catch (e) {
    if (e instanceof Refusal) throw e;
    throw new Refusal(500, e.code || e.message);
  } finally {
    await handle.close().catch(() => {});
  }
}

function serve(root, port = 0) {
  const base = fs.realpathSync(root);
  const server = http.createServer((req, res) => {
    send(base, req, res).catch((e) => {
      const status = e instanceof Refusal ? e.status : 500;
      log(req, status, e.message);
      if (res.headersSent) {
        res.destroy();
        return;
      }
      const text = { 400: 'Неверный запрос', 403: 'Доступ запрещен', 404: 'Не найдено' }[status] || 'Ошибка сервера';
      res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', ...SECURITY }).end(text);
    });
  });
  server.on('clientError', (e, socket) => {
    process.stderr.write(`serve: bad request: ${e.code || e.message}\n`);
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve, SECURITY };

if (require.main === module) {
  const [root, port] = process.argv.slice(2);
  serve(root, Number(port || 0)).then((server) => {
    console.log(`http://127.0.0.1:${server.address().port}/`);
  }, (e) => {
    console.error(`web: ${e.message}`);
    process.exit(1);
  });
}
