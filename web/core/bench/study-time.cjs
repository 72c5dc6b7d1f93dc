// Wall time of one default study (15 variants of the Rankine cycle) and of
// one study of scheme 9 through the module under node, JSON in and out
// included. The same calls built natively time themselves with
// `terba-core-json study 500 < request`.
// Usage: node study-time.cjs build-web/wasm/terba_core.js
'use strict';

const fs = require('node:fs');

async function main() {
  const modulePath = require('node:path').resolve(process.argv[2]);
  const core = await require(modulePath)({ wasmBinary: fs.readFileSync(modulePath.replace(/\.js$/, '.wasm')) });
  const time = (request, rounds) => {
    for (let k = 0; k < 20; ++k) core.study(request);  // warm up the compiled code
    const start = process.hrtime.bigint();
    for (let k = 0; k < rounds; ++k) core.study(request);
    return Number(process.hrtime.bigint() - start) / 1e3 / rounds;
  };
  const rounds = 500;
  for (const [name, request] of [['default study', '{}'], ['scheme 9', '{"scheme": 9, "argument": 4}']]) {
    const samples = [1, 2, 3, 4, 5].map(() => time(request, rounds)).sort((a, b) => a - b);
    console.log(`${name}: median ${samples[2].toFixed(1)} µs per study over ${rounds} studies, 5 runs`);
  }
}

main();
