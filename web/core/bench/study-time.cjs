// Wall time of one default study (15 variants of the Rankine cycle) and of
// one study of scheme 9 through the module under node, JSON in and out
// included. Given several modules (an earlier build beside this one, say),
// it times them in turns within one run, so that they share the machine's
// load, and tells each one's median beside the first one's. The same calls
// built natively time themselves with `terba-core-json study 500 < request`.
// Usage: node study-time.cjs build-web/wasm/terba_core.js [OTHER/terba_core.js]...
'use strict';

const fs = require('node:fs');
const path = require('node:path');

async function load(file) {
  const modulePath = path.resolve(file);
  return require(modulePath)({ wasmBinary: fs.readFileSync(modulePath.replace(/\.js$/, '.wasm')) });
}

// Microseconds per study over `rounds` studies.
function time(core, request, rounds) {
  const start = process.hrtime.bigint();
  for (let k = 0; k < rounds; ++k) core.study(request);
  return Number(process.hrtime.bigint() - start) / 1e3 / rounds;
}

async function main() {
  const files = process.argv.slice(2);
  if (files.length === 0) {
    console.error('usage: node study-time.cjs MODULE.js [MODULE.js]...');
    process.exit(64);
  }
  const cores = [];
  for (const file of files) cores.push(await load(file));
  const rounds = 500, runs = 5;
  for (const [name, request] of [['default study', '{}'], ['scheme 9', '{"scheme": 9, "argument": 4}']]) {
    for (const core of cores) for (let k = 0; k < 20; ++k) core.study(request);  // warm up the compiled code
    const samples = cores.map(() => []);
    for (let r = 0; r < runs; ++r)
      cores.forEach((core, m) => samples[m].push(time(core, request, rounds)));
    const medians = samples.map((s) => s.sort((a, b) => a - b)[Math.floor(runs / 2)]);
    medians.forEach((median, m) => {
      const beside = m === 0 ? '' : `, ${(median / medians[0]).toFixed(2)}× the first`;
      console.log(`${name}: ${files[m]}: median ${median.toFixed(1)} µs per study over ${rounds} studies, ` +
                  `${runs} runs${beside}`);
    });
  }
}

main();
