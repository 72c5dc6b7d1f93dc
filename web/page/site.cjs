// The finishing of the built site and its copy for a web server.
//
//   node site.cjs stamp DIR        names the site's version and its files by
//                                  their hashes (in index.html and sw.js) and
//                                  writes a .gz beside each text file
//   node site.cjs copy DIR TARGET  copies the site, files and folders only,
//                                  into TARGET (absent, empty or an earlier copy)
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

// What goes out compressed: the texts and the module.
const COMPRESSED = new Set(['.html', '.js', '.css', '.svg', '.txt', '.json', '.wasm']);
// Large files wanted by one button each: kept once used, not fetched at install.
const ON_USE = new Set(['ТЕОРИЯ.pdf', 'vendor/exceljs.min.js']);
// Files the worker never keeps: itself and the compressed twins.
const skipped = (name) => name === 'sw.js' || name.endsWith('.gz');
const VERSION_MARK = /<meta name="terba-version" content="[^"]*">/;

function filesOf(dir, prefix = '') {
  const out = [];
  for (const entry of fs.readdirSync(path.join(dir, prefix), { withFileTypes: true })) {
    const name = prefix ? `${prefix}/${entry.name}` : entry.name;
    if (entry.isDirectory()) out.push(...filesOf(dir, name));
    else if (entry.isFile()) out.push(name);
    else throw new Error(`site: ${name} is neither a file nor a folder`);
  }
  return out.sort();
}

const hashOf = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 20);

function stamp(dir) {
  for (const name of filesOf(dir)) if (name.endsWith('.gz')) fs.rmSync(path.join(dir, name));
  const indexFile = path.join(dir, 'index.html');
  const index = fs.readFileSync(indexFile, 'utf8');
  if (!VERSION_MARK.test(index)) throw new Error('site: index.html has no version mark');
  // The version covers every byte of the site but the mark it is written into.
  const hashes = {};
  const whole = crypto.createHash('sha256');
  for (const name of filesOf(dir).filter((n) => !skipped(n) && n !== 'index.html')) {
    const bytes = fs.readFileSync(path.join(dir, name));
    hashes[name] = hashOf(bytes);
    whole.update(`${name}\0${hashes[name]}\0`);
  }
  const swFile = path.join(dir, 'sw.js');
  const sw = fs.readFileSync(swFile, 'utf8');
  const mark = /^const SITE = .*;$/m;
  if (!mark.test(sw)) throw new Error('site: sw.js has no SITE line');
  whole.update(index.replace(VERSION_MARK, ''));
  whole.update(sw.replace(mark, ''));
  const version = whole.digest('hex').slice(0, 16);
  const stampedIndex = index.replace(VERSION_MARK, `<meta name="terba-version" content="${version}">`);
  fs.writeFileSync(indexFile, stampedIndex);
  hashes['index.html'] = hashOf(Buffer.from(stampedIndex));

  const site = { version, install: {}, onUse: {} };
  for (const [name, hash] of Object.entries(hashes)) site[ON_USE.has(name) ? 'onUse' : 'install'][name] = hash;
  fs.writeFileSync(swFile, sw.replace(mark, () => `const SITE = ${JSON.stringify(site)};`));

  for (const name of filesOf(dir)) {
    if (!COMPRESSED.has(path.extname(name).toLowerCase())) continue;
    const file = path.join(dir, name);
    const packed = zlib.gzipSync(fs.readFileSync(file), { level: 9 });
    fs.writeFileSync(`${file}.gz`, packed);
  }
  return version;
}

function copy(dir, target) {
  const files = filesOf(dir);
  if (fs.existsSync(target)) {
    const present = fs.readdirSync(target);
    const earlier = present.includes('sw.js') && present.includes('index.html');
    if (present.length && !earlier) throw new Error(`site: ${target} is neither empty nor an earlier copy of the site`);
    for (const name of present) fs.rmSync(path.join(target, name), { recursive: true, force: true });
  }
  fs.mkdirSync(target, { recursive: true });
  for (const name of files) {
    fs.mkdirSync(path.dirname(path.join(target, name)), { recursive: true });
    fs.copyFileSync(path.join(dir, name), path.join(target, name));
  }
  return files.length;
}

module.exports = { stamp, copy, filesOf };

if (require.main === module) {
  const [command, dir, target] = process.argv.slice(2);
  try {
    if (command === 'stamp' && dir) console.log(`site: version ${stamp(dir)}`);
    else if (command === 'copy' && dir && target) console.log(`site: ${copy(dir, target)} files in ${target}`);
    else throw new Error('usage: node site.cjs stamp DIR | copy DIR TARGET');
  } catch (e) {
    console.error(e.message);
    process.exit(1);
  }
}
