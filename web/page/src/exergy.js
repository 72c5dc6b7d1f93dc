// The exergy analysis of a variant on its own tab of the cycle dialog: the
// environment's temperature t0 (°C, a comma or a full stop), the table of
// both passes in both normalisations as the core words it, and a bar chart
// of where the ability to do work is lost, the condenser's share told apart
// under the bars.
import * as core from './core.js';
import { showMessage } from './dialogs.js';
import { fixedText } from './format.js';
import { PROGRAM_NAME } from './texts.js';

const NS = 'http://www.w3.org/2000/svg';
const PER = ['на 1 кг свежего пара, кДж/кг', 'на 1 кг пара из котла, кДж/кг'];
const IDEAL = '#9cbcf0', REAL = '#c82828';
const DESTRUCTIONS = new Set(['section', 'pump', 'separator', 'steamReheater', 'pressureDrop', 'mixing']);
// Below half the shown hundredth a process destroys nothing worth a bar.
const NOTHING = 0.005;

function el(name, attrs, parent, text) {
  const e = document.createElementNS(NS, name);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
  if (text !== undefined) e.textContent = text;
  parent.appendChild(e);
  return e;
}

// The balance tab's table look, kept here so that the tab stays one file.
const CELL = 'border: 1px solid #c0c0c0; padding: 1px 6px; white-space: pre;';

function fillTable(table, exergy) {
  table.replaceChildren();
  table.style.borderCollapse = 'collapse';
  const head = table.createTHead().insertRow();
  for (const text of ['Статья', `Идеальный цикл,\n${PER[0]}`, `Идеальный цикл,\n${PER[1]}`,
    `Действительный цикл,\n${PER[0]}`, `Действительный цикл,\n${PER[1]}`]) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = text;
    th.style.cssText = `${CELL} background: #ffff00;`;
    head.appendChild(th);
  }
  const body = table.createTBody();
  const ideal = exergy?.thermal?.rows || [], real = exergy?.internal?.rows || [];
  const labels = ideal.length ? ideal : real;
  if (!labels.length) {
    const row = body.insertRow();
    for (const t of ['Эксергия', 'не рассчитан', '', 'не рассчитан', '']) row.insertCell().textContent = t;
    return;
  }
  labels.forEach((r, k) => {
    const row = body.insertRow();
    row.insertCell().textContent = r.label;
    row.cells[0].style.cssText = CELL;
    for (const pass of [ideal, real]) {
      const own = pass[k];
      const a = row.insertCell(), b = row.insertCell();
      a.className = b.className = 'num';
      a.style.cssText = b.style.cssText = `${CELL} text-align: right;`;
      a.textContent = own ? own.perFreshSteam : (k === 0 ? 'не рассчитан' : '');
      b.textContent = own ? own.perBoilerSteam : '';
    }
  });
}

// The destructions worth a bar, in the steam's order, with both passes' values.
function barsOf(exergy) {
  const named = exergy?.thermal || exergy?.internal;
  if (!named) return [];
  const value = (pass, name) => pass?.lines.find((l) => l.name === name)?.perFreshSteam;
  return named.lines.filter((l) => DESTRUCTIONS.has(l.kind))
    .map((l) => ({ name: l.name, ideal: value(exergy.thermal, l.name), real: value(exergy.internal, l.name) }))
    .filter((b) => Math.max(Math.abs(b.ideal ?? 0), Math.abs(b.real ?? 0)) >= NOTHING);
}

function drawChart(container, exergy) {
  container.replaceChildren();
  const title = 'Где теряется работоспособность, кДж на 1 кг свежего пара';
  const bars = barsOf(exergy);
  const n = bars.length;
  const W = 760, line = 18, band = 30, nameWidth = 200, valueRoom = 60;
  const H = 100 + Math.max(n, 1) * band;
  const svg = el('svg', { viewBox: `0 0 ${W} ${H}`, role: 'img', class: 'plot', 'aria-label': title }, container);
  el('rect', { x: 0, y: 0, width: W, height: H, fill: '#ffffff' }, svg);
  el('text', { x: W / 2, y: line, 'text-anchor': 'middle', class: 'axis' }, svg, title);
  [['Идеальный цикл', IDEAL], ['Действительный цикл', REAL]].forEach(([name, colour], k) => {
    const x = W / 2 - 170 + k * 190;
    el('rect', { x, y: line + 10, width: 14, height: 14, fill: colour, stroke: '#000' }, svg);
    el('text', { x: x + 20, y: line + 22, class: 'legend' }, svg, name);
  });
  if (!n) {
    el('text', { x: W / 2, y: H / 2 + 20, 'text-anchor': 'middle' }, svg, 'Эксергия не рассчитана');
    return;
  }
  const hi = Math.max(1, ...bars.flatMap((b) => [b.ideal ?? 0, b.real ?? 0]));
  const left = 10 + nameWidth + 10;
  const scale = (W - valueRoom - left) / hi;
  const top = 60;
  bars.forEach((b, i) => {
    const y = top + i * band;
    el('text', { x: 10 + nameWidth, y: y + band / 2 + 4, 'text-anchor': 'end', class: 'tick' }, svg, b.name);
    [b.ideal, b.real].forEach((v, k) => {
      if (v === undefined) return;
      const by = y + band / 2 - 11 + k * 11;
      el('rect', { x: left, y: by, width: Math.max(0, v) * scale, height: 10,
        fill: k === 0 ? IDEAL : REAL, class: k === 0 ? 'bar-ideal' : 'bar-real' }, svg);
      el('text', { x: left + Math.max(0, v) * scale + 4, y: by + 9, class: 'tick' }, svg, fixedText(v, 1, 15));
    });
  });
  el('line', { x1: left, x2: left, y1: top - 4, y2: top + n * band, stroke: '#000' }, svg);
  // The condenser's share: no loss inside the plant, and it would dwarf every bar.
  const pair = (f) => [exergy.thermal, exergy.internal].map((p) => (p ? fixedText(f(p), 1, 15) : '—')).join(' / ');
  el('text', { x: W / 2, y: H - 14, 'text-anchor': 'middle', class: 'legend condenser-share' }, svg,
    `В конденсаторе отведено ${pair((p) => p.condenser)} кДж/кг — ` +
    `${pair((p) => (100 * p.condenser) / p.supplied)} % подведенной`);
}

function analyse(request, variant, ambient) {
  return core.study({ ...request, points: variant, exergy: true, ambient });
}

// Fills the tab `panel` for variant `variant` of the study `request`, at t0 = 20 °C.
export function showExergy(panel, request, variant) {
  panel.replaceChildren();
  const label = document.createElement('label');
  label.textContent = 'Температура окружающей среды t0, °C: ';
  const field = document.createElement('input');
  field.id = 'AmbientField';
  field.type = 'text';
  field.inputMode = 'decimal';
  field.size = 6;
  label.appendChild(field);
  const note = document.createElement('p');
  note.id = 'ExergyNote';
  const scroll = document.createElement('div');
  scroll.className = 'table-scroll';
  const table = document.createElement('table');
  table.id = 'ExergyTable';
  scroll.appendChild(table);
  const chart = document.createElement('div');
  chart.id = 'ExergyChart';
  chart.className = 'diagram';
  panel.append(label, note, scroll, chart);

  let ambient = 20;
  const shown = (t) => fixedText(t, 2, 15).replace(/,?0+$/, '');
  const show = (answer) => {
    fillTable(table, answer.exergy);
    drawChart(chart, answer.exergy);
    field.value = shown(ambient);
  };
  const first = analyse(request, variant, ambient);
  note.textContent = first.exergy ? '' : first.error || '';
  show(first);
  field.addEventListener('change', () => {
    const text = field.value.trim().replace(',', '.');
    const t = /^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$/.test(text) ? Number(text) : NaN;
    if (!Number.isFinite(t)) {
      showMessage(`'${field.value}' is not a valid floating point value`, PROGRAM_NAME);
      field.value = shown(ambient);
      return;
    }
    const answer = analyse(request, variant, t);
    if (!answer.exergy) {
      showMessage(answer.error, PROGRAM_NAME);
      field.value = shown(ambient);
      return;
    }
    ambient = t;
    show(answer);
  });
}
