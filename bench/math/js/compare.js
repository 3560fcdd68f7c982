// Runs orvana-math bench, KaTeX renderToString and MathJax tex2svg on the same formula table,
// one after the other in this run, and prints the figures side by side.
//   node compare.js PATH/TO/orvana-math [FORMULAS] [PASSES]
'use strict';
const { execFileSync } = require('child_process');
const path = require('path');

const tool = process.argv[2];
if (!tool) {
  console.error('usage: node compare.js PATH/TO/orvana-math [FORMULAS] [PASSES]');
  process.exit(2);
}
const table = process.argv[3] || path.join(__dirname, '..', 'formulas.txt');
const passes = process.argv[4] || '200';

function parse(out) {
  const get = (key) => Number(new RegExp(key + ' ([0-9.]+)').exec(out)[1]);
  return { cold: get('cold_first_formula_us'), warm: get('warm_median_us') };
}
// Cold figures are the median of a few fresh processes each.
function run(cmd, args, times = 5) {
  const runs = [];
  for (let i = 0; i < times; ++i) runs.push(parse(execFileSync(cmd, args, { encoding: 'utf8' })));
  const median = (k) => runs.map((r) => r[k]).sort((a, b) => a - b)[Math.floor(times / 2)];
  return { cold: median('cold'), warm: median('warm') };
}

const formulas = require('fs').readFileSync(table, 'utf8').split('\n').filter((l) => l.trim()).length;
const ours = run(tool, ['bench', table, '--passes', passes]);
// The same passes laying out only: what renderToString and tex2svg do (neither rasterises).
const oursLayout = run(tool, ['bench', table, '--passes', passes, '--no-draw']);
const katex = run(process.execPath, [path.join(__dirname, 'reference.js'), 'katex', table, passes]);
const mathjax = run(process.execPath, [path.join(__dirname, 'reference.js'), 'mathjax', table, passes], 3);

// Whole processes from spawn to exit that render only the first formula.
const first = require('fs').readFileSync(table, 'utf8').split('\n').find((l) => l.trim());
function wall(cmd, args, times = 5) {
  const t = [];
  for (let i = 0; i < times; ++i) {
    const t0 = process.hrtime.bigint();
    execFileSync(cmd, args, { encoding: 'utf8' });
    t.push(Number(process.hrtime.bigint() - t0) / 1000);
  }
  return t.sort((a, b) => a - b)[Math.floor(times / 2)];
}
// One formula, so the warm-up and the single pass after it add next to nothing.
const one = path.join(require('os').tmpdir(), 'orvana-math-first-formula.txt');
require('fs').writeFileSync(one, first + '\n');
const wallOurs = wall(tool, ['bench', one, '--passes', '1']);
const wallKatex = wall(process.execPath, [path.join(__dirname, 'reference.js'), 'katex', table, '0']);
const wallMathjax = wall(process.execPath, [path.join(__dirname, 'reference.js'), 'mathjax', table, '0'], 3);

const row = (name, r) =>
  `${name.padEnd(22)} ${r.warm.toFixed(2).padStart(12)} ${r.cold.toFixed(0).padStart(16)}`;
console.log(`${formulas} formulas, ${passes} passes\n`);
console.log(`${''.padEnd(22)} ${'warm us/f'.padStart(12)} ${'cold first us'.padStart(16)}`);
console.log(row('orvana-math', ours));
console.log(row('orvana-math --no-draw', oursLayout));
console.log(row('KaTeX renderToString', katex));
console.log(row('MathJax tex2svg', mathjax));
console.log('');
console.log(`warm, layout and software draw: KaTeX / ours = ${(katex.warm / ours.warm).toFixed(1)}x (goal >= 20x), ` +
            `MathJax / ours = ${(mathjax.warm / ours.warm).toFixed(1)}x`);
console.log(`warm, layout only:            KaTeX / ours = ${(katex.warm / oursLayout.warm).toFixed(1)}x, ` +
            `MathJax / ours = ${(mathjax.warm / oursLayout.warm).toFixed(1)}x`);
console.log(`cold: KaTeX / ours = ${(katex.cold / ours.cold).toFixed(1)}x (goal >= 5x), ` +
            `MathJax / ours = ${(mathjax.cold / ours.cold).toFixed(1)}x`);
console.log('');
console.log('whole process, spawn to exit, first formula laid out and drawn (ours) or rendered:');
console.log(`  orvana-math ${wallOurs.toFixed(0)} us, KaTeX ${wallKatex.toFixed(0)} us, MathJax ${wallMathjax.toFixed(0)} us` +
            ` -> KaTeX / ours = ${(wallKatex / wallOurs).toFixed(1)}x`);
