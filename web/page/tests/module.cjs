// The core module of the built site, loaded under node: call(name, request)
// gives the parsed answer, a failure thrown as an Error with its message.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const top = path.resolve(__dirname, '../../..');
const site = process.env.TERBA_SITE || path.join(top, 'build-web/site');

async function loadModule() {
  const create = require(path.join(site, 'terba_core.js'));
  const core = await create({ wasmBinary: fs.readFileSync(path.join(site, 'terba_core.wasm')) });
  return (name, request) => {
    const answer = JSON.parse(core[name](JSON.stringify(request)));
    if (answer && typeof answer.failure === 'string') throw new Error(answer.failure);
    return answer;
  };
}

module.exports = { loadModule, site };
