// Times one reference renderer on the formula table, the way orvana-math bench times ours:
//   node reference.js katex|mathjax FILE [PASSES]   (PASSES 0: stop after the first formula)
// prints cold_first_formula_us (process start to the first formula rendered, module loading
// included) and warm_median_us (median over passes of pass time / number of formulas).
'use strict';
const { performance } = require('perf_hooks');
const fs = require('fs');

const [which, file, passesArg] = process.argv.slice(2);
const passes = Number(passesArg === undefined ? 200 : passesArg);
const formulas = fs.readFileSync(file, 'utf8').split('\n').map((l) => l.replace(/\r$/, '')).filter((l) => l.length);

function makeRenderer() {
  if (which === 'katex') {
    const katex = require('katex');
    return (tex) => katex.renderToString(tex, { displayMode: true, throwOnError: false });
  }
  if (which === 'mathjax') {
    const { mathjax } = require('mathjax-full/js/mathjax.js');
    const { TeX } = require('mathjax-full/js/input/tex.js');
    const { SVG } = require('mathjax-full/js/output/svg.js');
    const { liteAdaptor } = require('mathjax-full/js/adaptors/liteAdaptor.js');
    const { RegisterHTMLHandler } = require('mathjax-full/js/handlers/html.js');
    const { AllPackages } = require('mathjax-full/js/input/tex/AllPackages.js');
    const adaptor = liteAdaptor();
    RegisterHTMLHandler(adaptor);
    const doc = mathjax.document('', {
      InputJax: new TeX({ packages: AllPackages }),
      OutputJax: new SVG({ fontCache: 'none' }),
    });
    // What tex2svg does: convert in display mode and serialise the SVG.
    return (tex) => adaptor.outerHTML(doc.convert(tex, { display: true }));
  }
  throw new Error('unknown renderer ' + which);
}

const render = makeRenderer();
let sink = render(formulas[0]).length;
// performance.now() counts from the process's time origin, i.e. its start.
const cold = performance.now() * 1000;

if (passes === 0) {
  // Cold only: the process ends after the first formula (timed from outside).
  console.log(`cold_first_formula_us ${cold.toFixed(1)}`);
  process.exit(sink > 0 ? 0 : 1);
}
for (const f of formulas) sink += render(f).length; // warm-up
const perFormula = [];
for (let p = 0; p < passes; ++p) {
  const t0 = performance.now();
  for (const f of formulas) sink += render(f).length;
  perFormula.push(((performance.now() - t0) * 1000) / formulas.length);
}
perFormula.sort((a, b) => a - b);
console.log(`cold_first_formula_us ${cold.toFixed(1)}`);
console.log(`warm_median_us ${perFormula[Math.floor(perFormula.length / 2)].toFixed(2)}`);
if (sink < 0) console.log(sink);
