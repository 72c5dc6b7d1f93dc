// The lab report in the browser: the runs added with "В отчёт" and the shown
// one as a print-ready page (A4, page breaks, "стр. k из n" at the foot),
// with the sections of the desktop's report: their fixed texts from the
// module's catalogue, the sentences and rows made of each study (cells,
// maxima, gain, worked steps, balances, questions) from its report call,
// laid out here. The browser's "Печать → Сохранить как PDF" makes the
// document to hand in.
import * as core from './core.js';
import { showMessage } from './dialogs.js';
import { REPORT_CSS } from './reportStyle.js';

const NAMES_KEY = 'terba.report.names';
const SCHEME_COLOUR = '#c80000';
const RANKINE_COLOUR = '#0046c8';

const esc = (t) => String(t).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
  .replace(/"/g, '&quot;');
const percent = (fraction) => core.fixedText(100 * fraction, 2, 17);
const cat = () => core.catalogue();
const field = (name) => cat().fields.find((f) => f.name === name);
const schemeOf = (code) => cat().schemes.find((s) => s.code === code);
const headers = () => [cat().variantHeader, ...cat().columns.map((c) => c.header)];
// The report's fixed texts, "%1", "%2", … filled in.
const R = () => cat().report;
const said = (key, ...values) => core.filled(R()[key], ...values);
const NB = '\u00a0';

// No line break between a value and its unit, nor around "=".
function bound(text) {
  return text
    .replace(/([\d,.)]) (МПа|кПа|°C|K\b|К\b|%|кДж|м³|кг|п\.\s?п\.)/g, `$1${NB}$2`)
    .replace(/ ([=≈<>≤≥]) /g, `${NB}$1${NB}`)
    .replace(/(Рис\.|Таблица|схем[аеыу]|Схема|вариант[еау]?|Вариант) (\d)/g, `$1${NB}$2`);
}

const argumentOf = (a) => cat().arguments[a - 1];
const argumentUnit = (a) => argumentOf(a).unit;
const argumentName = (a) => argumentOf(a).name;
// The series of result column c; the wetness columns' begin with "Yk".
const seriesOf = (c) => cat().columns[c - 1].series;
const wetness = (c) => seriesOf(c).startsWith('Yk');

// --- charts --------------------------------------------------------------------

function niceTicks(min, max, wanted) {
  const raw = (max - min) / Math.max(1, wanted);
  const mag = 10 ** Math.floor(Math.log10(raw));
  const step = [1, 2, 5, 10].map((k) => k * mag).find((s) => s >= raw) || 10 * mag;
  const ticks = [];
  for (let t = Math.ceil(min / step - 1e-9) * step; t <= max + step * 1e-9; t += step) ticks.push(t);
  return { ticks, decimals: Math.max(0, -Math.floor(Math.log10(step) + 1e-9)) };
}

function marker(kind, x, y, colour) {
  const r = 3.2;
  const style = `fill="#fff" stroke="${colour}" stroke-width="1.3"`;
  if (kind === 'square') return `<rect x="${x - r}" y="${y - r}" width="${2 * r}" height="${2 * r}" ${style}/>`;
  if (kind === 'triangle')
    return `<polygon points="${x},${y - 1.2 * r} ${x + 1.1 * r},${y + 0.8 * r} ${x - 1.1 * r},${y + 0.8 * r}" ${style}/>`;
  if (kind === 'none') return '';
  return `<circle cx="${x}" cy="${y}" r="${r}" ${style}/>`;
}

// A line chart as SVG: axes with round ticks and a grid, each curve with a
// marker at every point, and a legend that draws each curve's pen and marker.
function chartSvg({ xTitle, yTitle, lines, labels = [], width = 640, height = 330 }) {
  const pts = lines.flatMap((l) => l.points);
  if (!pts.length) return '';
  let [x0, x1] = [Math.min(...pts.map((p) => p[0])), Math.max(...pts.map((p) => p[0]))];
  let [y0, y1] = [Math.min(...pts.map((p) => p[1])), Math.max(...pts.map((p) => p[1]))];
  if (x0 === x1) [x0, x1] = [x0 - 1, x1 + 1];
  if (y0 === y1) [y0, y1] = [y0 - Math.abs(y0) * 0.01 - 1e-3, y1 + Math.abs(y1) * 0.01 + 1e-3];
  const m = 0.06 * (y1 - y0);
  y0 -= m; y1 += m;
  const legendRows = Math.ceil(lines.filter((l) => l.name).length / 3);
  const plot = { l: 62, r: width - 12, t: 10, b: height - 46 - 18 * legendRows };
  const X = (x) => plot.l + (x - x0) / (x1 - x0) * (plot.r - plot.l);
  const Y = (y) => plot.b - (y - y0) / (y1 - y0) * (plot.b - plot.t);
  const xt = niceTicks(x0, x1, 8), yt = niceTicks(y0, y1, 6);
  const tick = (v, d) => core.fixedText(v, d, 17).replace(/,?0+$/, (z) => (z.startsWith(',') ? '' : z));
  const out = [`<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${width} ${height}" class="chart" font-family="Liberation Sans, Arial, sans-serif" font-size="11">`];
  for (const t of yt.ticks) {
    out.push(`<line x1="${plot.l}" x2="${plot.r}" y1="${Y(t)}" y2="${Y(t)}" stroke="#d7d7d7" stroke-width="0.6"/>`);
    out.push(`<text x="${plot.l - 6}" y="${Y(t) + 4}" text-anchor="end">${esc(tick(t, yt.decimals))}</text>`);
  }
  for (const t of xt.ticks) {
    out.push(`<line y1="${plot.t}" y2="${plot.b}" x1="${X(t)}" x2="${X(t)}" stroke="#d7d7d7" stroke-width="0.6"/>`);
    out.push(`<text x="${X(t)}" y="${plot.b + 15}" text-anchor="middle">${esc(tick(t, xt.decimals))}</text>`);
  }
  out.push(`<rect x="${plot.l}" y="${plot.t}" width="${plot.r - plot.l}" height="${plot.b - plot.t}" fill="none" stroke="#000" stroke-width="0.8"/>`);
  out.push(`<text x="${(plot.l + plot.r) / 2}" y="${plot.b + 32}" text-anchor="middle">${esc(xTitle)}</text>`);
  out.push(`<text transform="translate(14 ${(plot.t + plot.b) / 2}) rotate(-90)" text-anchor="middle">${esc(yTitle)}</text>`);
  for (const l of lines) {
    const d = l.points.map((p, i) => `${i ? 'L' : 'M'}${X(p[0]).toFixed(2)} ${Y(p[1]).toFixed(2)}`).join(' ');
    out.push(`<path d="${d}" fill="none" stroke="${l.colour}" stroke-width="${l.width || 1.5}"${l.dash ? ` stroke-dasharray="${l.dash}"` : ''}/>`);
    for (const p of l.points) out.push(marker(l.marker, X(p[0]), Y(p[1]), l.colour));
  }
  for (const lab of labels)
    out.push(`<text x="${X(lab.x) + 4}" y="${Y(lab.y) - 3}" font-size="9">${esc(lab.text)}</text>`);
  lines.filter((l) => l.name).forEach((l, k) => {
    const x = plot.l + (k % 3) * 190, y = plot.b + 48 + 18 * Math.floor(k / 3);
    out.push(`<line x1="${x}" x2="${x + 28}" y1="${y}" y2="${y}" stroke="${l.colour}" stroke-width="1.5"${l.dash ? ` stroke-dasharray="${l.dash}"` : ''}/>`);
    out.push(marker(l.marker, x + 14, y, l.colour));
    out.push(`<text x="${x + 33}" y="${y + 4}">${esc(l.name)}</text>`);
  });
  out.push('</svg>');
  return out.join('');
}

// --- the document ----------------------------------------------------------------

class Doc {
  constructor() { this.parts = []; this.figures = 0; this.tables = 0; this.schemes = new Map(); }
  add(html) { this.parts.push(html); }
  h(level, text) { this.add(`<h${level}>${esc(bound(text))}</h${level}>`); }
  p(text, cls = '') { this.add(`<p${cls ? ` class="${cls}"` : ''}>${esc(bound(text))}</p>`); }
  rich(html, cls = '') { this.add(`<p${cls ? ` class="${cls}"` : ''}>${bound(html)}</p>`); }
  figure(body, caption) {
    this.add(`<figure>${body}<figcaption>${esc(bound(said('figure', ++this.figures) + caption))}</figcaption></figure>`);
  }
  table(rows, caption, { bold = () => false, left = 1, cls = '' } = {}) {
    const head = rows[0].map((c) => `<th>${esc(c)}</th>`).join('');
    const body = rows.slice(1).map((r, i) => `<tr${bold(i + 1) ? ' class="total"' : ''}>${r.map((c, k) =>
      `<td${k < left ? ' class="l"' : ''}>${esc(c)}</td>`).join('')}</tr>`).join('');
    this.add(`<table class="${cls}"><caption>${esc(bound(said('table', ++this.tables) + caption))}</caption>` +
      `<thead><tr>${head}</tr></thead><tbody>${body}</tbody></table>`);
  }
  lines(n) { this.add(`<div class="ruled">${'<div></div>'.repeat(n)}</div>`); }
}

function storedNames() {
  try {
    return JSON.parse(localStorage.getItem(NAMES_KEY)) || {};
  } catch {
    return {};
  }
}

function editable(key, value, placeholder) {
  return `<span class="name" contenteditable="true" data-key="${key}" data-placeholder="${esc(placeholder)}">${esc(value || '')}</span>`;
}

function titlePage(doc, inst, names) {
  const today = new Date().toLocaleDateString('ru-RU');
  doc.add(`<section class="title">
<div class="top">${[inst.ministry, inst.university, inst.department].filter(Boolean).map((l) => `<div>${esc(l)}</div>`).join('')}</div>
<div class="work"><div class="big">Отчёт о лабораторной работе №${NB}${esc(inst.work_number)}</div>
<div class="big2">«${esc(inst.work_title)}»</div><div>${esc(said('course', inst.course))}</div></div>
<div class="who"><div>${esc(R().student)}${editable('student', names.student, 'Фамилия Имя Отчество')}</div>
<div>${esc(R().group)}${editable('group', names.group, 'группа')}</div>
<div>${esc(R().checker)}${editable('teacher', names.teacher || inst.teacher, 'преподаватель')}</div>
<div>${esc(R().date)}${esc(today)}</div></div>
<div class="year">${esc([inst.city, new Date().getFullYear()].filter(Boolean).join(' '))}</div>
</section>`);
}

function inputsText(req, answer, model, usedFields) {
  const arg = argumentOf(req.argument);
  const lines = [];
  lines.push(said('cycleLine', req.scheme, model.cycleName));
  const dry = req.freshSteam !== 2;
  lines.push(R().freshSteamLine + (dry ? R().drySteam : cat().window.freshSteam[1].caption));
  const [on, off] = cat().window.switchItems;
  lines.push(said('switchesLine', req.wetness ? on : off, req.pumpWork ? on : off));
  // The fixed inputs the scheme uses, in the window's order of fields (the
  // arguments' fields, then the middle column), as numbers read back.
  const labels = new Map();
  for (const a of cat().arguments) labels.set(a.fixed, { label: a.name, unit: a.unit });
  for (const m of cat().window.middleFields) labels.set(m, { label: field(m).caption, unit: field(m).unit });
  const values = [];
  for (const name of labels.keys()) {
    if (!usedFields.includes(name) || name === arg.fixed || (dry && name === 'T0')) continue;
    const { label, unit } = labels.get(name);
    const value = String(Number(String(req.fields[name]).trim().replace(',', '.'))).replace('.', ',');
    values.push(`${label} = ${value}${unit ? ` ${unit}` : ''}`);
  }
  lines.push(R().fixedInputsLine + values.join('; '));
  // The range as typed numbers read back: the shortest text of each.
  const [lo, hi] = model.argumentRange.map((x) => String(x).replace('.', ','));
  lines.push(said('argumentLine', arg.name, lo, hi, argumentUnit(req.argument), answer.series.X.length));
  return lines;
}

function schemeFigure(doc, req, texts, name) {
  const picture = new URL(`schemes/Sx${req.scheme}B.svg`, location.href).href;
  doc.figure(`<img class="scheme" src="${esc(picture)}" alt="">`, name);
  doc.rich(`${R().symbols}${texts.symbols[String(req.scheme)].map(([s, m]) => `<b>${esc(s)}</b> — ${esc(m)}`).join('; ')}.`, 'small');
}

function study(doc, section, number, req, answer, model, texts, usedFields) {
  const nvar = answer.series.X.length;
  const rows = Math.min(nvar, cat().tableVariants);
  const arg = argumentOf(req.argument);
  const argText = (v) => answer.cells[v - 1][req.argument - 1];
  doc.add('<section class="study">');
  doc.h(2, said('studySection', section, number, req.scheme, arg.name));
  let sub = 1;
  const subheading = (t) => doc.h(3, `${section}.${sub++}. ${t}`);

  subheading(R().schemeSubsection);
  const name = said('schemeName', req.scheme) + schemeOf(req.scheme).name;
  if (doc.schemes.has(req.scheme)) {
    doc.p(name + said('seeFigure', doc.schemes.get(req.scheme)));
  } else {
    doc.schemes.set(req.scheme, doc.figures + 1);
    schemeFigure(doc, req, texts, name);
  }

  subheading(R().inputsSubsection);
  for (const l of inputsText(req, answer, model, usedFields)) doc.p(l, 'tight');

  subheading(R().resultsSubsection);
  const columns = [...model.inputColumns, ...model.outputColumns];
  const table = [[cat().variantHeader, ...columns.map((c) => model.headers[c])]];
  model.table.forEach((cells, k) => table.push([String(k + 1), ...cells]));
  doc.table(table, said('resultsTable', req.scheme, arg.name), { cls: 'results' });
  if (req.freshSteam !== 2) doc.p(R().drySteamNote, 'small');
  if (nvar > rows) doc.p(said('tableShows', rows, nvar), 'small');
  for (const t of model.stoppedTexts) doc.p(t, 'small');

  subheading(R().chartsSubsection);
  const S = answer.series;
  const series = (name) => S.X.map((x, k) => [x, S[name][k]]).filter((p) => p[1] !== null);
  const pct = (list) => list.map(([x, y]) => [x, 100 * y]);
  const [kpdt, kpdi, rankine] = R().efficiencyCurves;
  const eff = [
    { name: kpdt, colour: SCHEME_COLOUR, marker: 'circle', points: pct(series('KPDt')) },
    { name: kpdi, colour: SCHEME_COLOUR, dash: '6 3', marker: 'square', points: pct(series('KPDi')) },
  ];
  if (model.rankineCompared)
    eff.push({ name: rankine, colour: RANKINE_COLOUR, marker: 'triangle', points: pct(series('KPDtR')) });
  const of = said('chartOf', req.scheme, arg.name);
  const xTitle = model.argumentTitle;
  doc.figure(chartSvg({ xTitle, yTitle: R().efficiencyAxis, lines: eff }), R().efficiencyFigure + of);
  for (const t of model.maxima) doc.p(t, 'tight');
  const wet = model.outputColumns.filter(wetness).map((c, k) => ({
    name: headers()[c], colour: ['#006e00', '#965a00', RANKINE_COLOUR][k],
    marker: ['circle', 'square', 'triangle'][k], points: series(seriesOf(c)),
  }));
  doc.figure(chartSvg({ xTitle, yTitle: R().wetnessAxis, lines: wet }), R().wetnessFigure + of);

  subheading(R().gainSubsection);
  if (!model.rankineCompared) {
    doc.p(R().rankineItself);
  } else {
    doc.table([model.gainHeaders, ...model.gain], R().gainTable, { cls: 'gain' });
  }

  const best = model.best;
  if (best) {
    subheading(said('bestSubsection', best));
    bestVariant(doc, req, best, argText(best), model.bestVariant);
    subheading(said('exergySubsection', model.ambient));
    exergyPart(doc, best, model);
  }

  subheading(said('studyConclusions', number));
  for (const p of model.prompts) doc.p(`— ${p}`, 'prompt');
  doc.lines(4);
  doc.add('</section>');
}

// The best variant v: its efficiencies, the steps worked by hand, its T-s
// diagram and state points, its energy balance with the first law's check
// (`worked`, as the module words them).
function bestVariant(doc, req, v, argText, worked) {
  const detail = core.study({ ...req, points: v });
  const curves = core.curves({ ...req, variant: v });
  const k = detail.variant || {};
  const texts = cat().cycle;
  const pctText = (x) => (x === null || x === undefined ? texts.notComputed : `${percent(x)} %`);
  doc.p(`${core.filled(texts.title, v, argumentName(req.argument), argText, argumentUnit(req.argument), schemeOf(req.scheme).name)}; ` +
    `${core.filled(texts.efficiencies, pctText(k.KPDt), pctText(k.KPDi))}.`);
  for (const step of worked.steps) doc.p(step, 'tight');

  // The T-s diagram: the dome, the ideal cycle dashed, the real one solid.
  const pick = (list) => list.map((p) => [p[0], p[1]]);
  const lines = [{ name: texts.saturationLine, colour: '#000', marker: 'none', width: 1, points: pick(curves.dome) }];
  curves.thermal.lines.forEach((l, i) => lines.push({ name: i ? '' : texts.idealCycle, colour: l.sideStream ? '#2e8b57' : RANKINE_COLOUR, dash: '6 4', marker: 'none', points: pick(l.points) }));
  curves.internal.lines.forEach((l, i) => lines.push({ name: i ? '' : texts.realCycle, colour: l.sideStream ? '#2e8b57' : SCHEME_COLOUR, marker: 'none', points: pick(l.points) }));
  const columns = texts.pointColumns;
  doc.figure(chartSvg({ xTitle: columns[4].header, yTitle: columns[2].header, lines, height: 400 }), said('tsFigure', v));

  if (detail.points) {
    const rows = [columns.map((c) => c.header)];
    const titles = new Set();
    for (const [title, list] of [[texts.realCycle, detail.points.internal], [texts.idealCycle, detail.points.thermal]]) {
      titles.add(rows.length);
      rows.push([title, ...columns.slice(1).map(() => '')]);
      for (const p of list)
        rows.push([p.name, ...[p.p, p.t, p.h, p.s, p.x, p.flow].map((x, i) => core.pointText(x, columns[i + 1].decimals))]);
    }
    doc.table(rows, said('pointsTable', v), { bold: (r) => titles.has(r), cls: 'points' });
  }

  if (worked.balance.length) {
    doc.table(balanceRows(R().balanceItem, worked.balance), said('balanceTable', v),
      { bold: (r) => worked.balance[r - 1].total, cls: 'balance' });
    if (worked.firstLaw) doc.p(worked.firstLaw);
  }
}

// A balance table of both cycles: its head, then each row's label and values.
function balanceRows(item, rows) {
  const texts = cat().cycle;
  return [[item, texts.idealCycle, texts.realCycle], ...rows.map((r) => [r.label, r.ideal, r.real])];
}

// The best variant's exergy analysis as the module tables it: the method in
// one sentence, both cycles to 0,1 kJ/kg, ηex beside KPDt and KPDi, the
// closure as one sentence; a refused analysis in one sentence with the
// program's message.
function exergyPart(doc, v, model) {
  const e = model.bestVariant.exergy;
  if (!e) return;
  if (e.refused) {
    doc.p(e.refused);
    return;
  }
  doc.p(said('exergyMethod', model.ambient, model.ambientPressure));
  doc.table(balanceRows(R().exergyItem, e.rows), said('exergyTable', v, model.ambient),
    { bold: (r) => e.rows[r - 1].total, cls: 'balance' });
  doc.p(e.closure);
}

// One study of the report: the run's answer, what the report shows of it and
// the fields its scheme uses.
function prepared(req) {
  const answer = core.study(req);
  const model = core.report({ schemes: [req.scheme], study: req }).study;
  if (!model) throw new Error('Расчёт не закончен: отчёт не составить');
  const sel = core.selection([cat().window.freshSteam[req.freshSteam === 2 ? 1 : 0].control,
    schemeOf(req.scheme).control, argumentOf(req.argument).control]);
  const usedFields = Object.entries(sel.fields).filter(([, f]) => f.enabled).map(([n]) => n.replace(/^LbEd_/, ''));
  return { req, answer, model, usedFields };
}

// The studies of one argument, drawn together.
function comparison(doc, section, studies) {
  const groups = new Map();
  studies.forEach((s, k) => groups.set(s.req.argument, [...(groups.get(s.req.argument) || []), { ...s, number: k + 1 }]));
  const shared = [...groups.values()].filter((g) => g.length >= 2);
  if (!shared.length) return false;
  doc.add('<section class="study">');
  doc.h(2, said('comparisonSection', section));
  const colours = ['#c80000', '#0046c8', '#008000', '#a000a0', '#965a00', '#000000', '#00828c', '#6e6e6e'];
  const dashes = ['', '6 3', '2 3', '8 3 2 3'];
  const markers = ['circle', 'square', 'triangle', 'circle'];
  for (const group of shared) {
    const arg = argumentOf(group[0].req.argument);
    const lines = group.map((s, k) => ({
      name: `Исследование ${s.number}: схема ${s.req.scheme}`, colour: colours[k % 8], dash: dashes[k % 4],
      marker: markers[k % 4],
      points: s.answer.series.X.map((x, i) => [x, s.answer.series.KPDt[i]]).filter((p) => p[1] !== null)
        .map(([x, y]) => [x, 100 * y]),
    }));
    doc.figure(chartSvg({ xTitle: group[0].model.argumentTitle, yTitle: R().efficiencyHeaders[0], lines }),
      said('comparisonFigure', arg.name));
  }
  doc.add('</section>');
  return true;
}

// The report of the runs `requests`, in their order, as a page of its own in
// a new tab. Nothing is written anywhere: the browser prints it. The tab's
// script is the site's (reportPage.js), since the site runs no inline one.
export function reportHtml(requests) {
  const studies = requests.map(prepared);
  const texts = core.report({ schemes: requests.map((r) => r.scheme) });
  const names = storedNames();
  const inst = texts.institution;
  const doc = new Doc();
  titlePage(doc, inst, names);
  let section = 1;
  doc.add('<section>');
  doc.h(2, said('aimSection', section++));
  doc.p(texts.aim);
  doc.h(2, said('methodSection', section++));
  texts.method.forEach((m, k) => {
    doc.rich(m.text);
    doc.add(`<div class="formula"><span>${bound(m.formula)}</span><span class="number">(${k + 1})</span></div>`);
  });
  doc.add('</section>');
  studies.forEach((s, k) => study(doc, section++, k + 1, s.req, s.answer, s.model, texts, s.usedFields));
  if (comparison(doc, section, studies)) ++section;
  doc.add('<section class="end">');
  doc.h(2, said('conclusionsSection', section++));
  for (const p of texts.prompts) doc.p(`— ${p}`, 'prompt');
  doc.lines(12);
  doc.h(2, said('referencesSection', section++));
  for (const reference of R().references) doc.p(reference, 'tight');
  const date = esc(R().signatureDate);
  doc.add(`<div class="signatures"><p>${esc(R().student)}гр. <span data-copy="group">${esc(names.group || '')}</span> ` +
    `<span data-copy="student">${esc(names.student || '')}</span> ______________ (подпись)</p><p>${date}</p>` +
    `<p>Проверил: <span data-copy="teacher">${esc(names.teacher || inst.teacher || '______________________')}</span> ` +
    `______________ (подпись) Оценка __________</p><p>${date}</p></div>`);
  doc.add('</section>');
  return `<!doctype html><html lang="ru"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Отчёт о лабораторной работе «${esc(inst.work_title)}»</title><style>${REPORT_CSS}</style></head>
<body data-names="${NAMES_KEY}"><div class="toolbar"><button type="button" id="print">Печать / PDF</button>
<span>Впишите имена на титульном листе, затем «Печать» → «Сохранить как PDF».</span></div>
${doc.parts.join('\n')}
</body></html>`;
}

// The runs added to the report in this page's session, in order.
const session = [];
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// "В отчёт": the shown run joins the report, once.
export function addToReport(req) {
  if (!req) return showMessage('Сначала выполните расчёт (кнопка OK), затем «В отчёт»', cat().window.programName);
  if (!session.some((r) => same(r, req))) session.push(structuredClone(req));
  const button = document.getElementById('BtAddReport');
  if (button) button.title = `В отчёте исследований: ${session.length}`;
  return undefined;
}

// The report tabs opened from this page and the report each shows; a tab
// asks for its report when it loads (again when reloaded).
const reports = new WeakMap();
addEventListener('message', (event) => {
  if (event.origin !== location.origin || event.data !== 'report' || !reports.has(event.source)) return;
  event.source.postMessage(reports.get(event.source), location.origin);
});

// "Отчёт": the added runs and the shown one, when it was not added.
export function openReport(req) {
  const requests = [...session];
  if (req && !session.some((r) => same(r, req))) requests.push(req);
  if (!requests.length) return showMessage('Сначала выполните расчёт (кнопка OK), затем «Отчёт»', cat().window.programName);
  let html;
  try {
    html = reportHtml(requests);
  } catch (e) {
    return showMessage(e.message, cat().window.programName);
  }
  const tab = window.open(new URL('../report.html', import.meta.url).href, '_blank');
  if (tab) reports.set(tab, html);
  return undefined;
}
