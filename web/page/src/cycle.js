// The cycle of one variant: its T-s and h-s diagrams (the ideal cycle dashed,
// the real one solid, over the saturation line) and the table of its state
// points, in a window of its own that Escape closes.
import * as core from './core.js';
import { showMessage } from './dialogs.js';
import { plot } from './plot.js';
import { drawBalanceChart, fillBalanceTable } from './balance.js';
import { showExergy } from './exergy.js';

const $ = (id) => document.getElementById(id);
const texts = () => core.catalogue().cycle;

function percent(v) {
  return v === null || v === undefined ? texts().notComputed : `${core.fixedText(v * 100, 2, 4)} %`;
}

// The points by number, for a drawing too narrow for their names: the
// real cycle's points in order, then those only the ideal one has.
function pointNumbers(points) {
  const numbers = new Map();
  for (const p of [...(points?.internal || []), ...(points?.thermal || [])])
    if (!numbers.has(p.name)) numbers.set(p.name, numbers.size + 1);
  return numbers;
}

function pointRows(table, title, points, note, numbers) {
  const body = table.tBodies[0];
  const head = body.insertRow();
  const th = document.createElement('th');
  const columns = texts().pointColumns;
  th.colSpan = columns.length;
  th.className = 'pass';
  th.textContent = !points || !points.length ? `${title}: ${note}` : title;
  head.appendChild(th);
  for (const p of points || []) {
    const row = body.insertRow();
    const name = row.insertCell();
    name.textContent = p.name;
    if (numbers) name.dataset.number = numbers.get(p.name);
    [p.p, p.t, p.h, p.s, p.x, p.flow].forEach((v, i) => {
      const cell = row.insertCell();
      cell.className = 'num';
      cell.textContent = core.pointText(v, columns[i + 1].decimals);
    });
  }
}

function fillPoints(points, why, numbers) {
  const table = $('StatePoints');
  table.replaceChildren();
  const head = table.createTHead().insertRow();
  for (const c of texts().pointColumns) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = c.header;
    head.appendChild(th);
  }
  table.createTBody();
  // A pass without points: the first one is where the calculator stopped;
  // a later one never ran.
  const idealStopped = !points || !points.thermal || !points.thermal.length;
  const { idealCycle, realCycle, notComputed } = texts();
  pointRows(table, idealCycle, points && points.thermal, why, numbers);
  pointRows(table, realCycle, points && points.internal, idealStopped ? notComputed : why, numbers);
}

// What the variant's calculator delivered, in the results table's forms:
// the output columns, each named by its header up to the comma.
function fillBalance(v) {
  const list = $('CycleBalance');
  list.replaceChildren();
  core.catalogue().columns.filter((c) => c.output).forEach((column) => {
    const value = v[column.series];
    const dt = document.createElement('dt');
    dt.textContent = column.header.split(',')[0];
    const dd = document.createElement('dd');
    dd.textContent = value === null || value === undefined ? texts().notComputed
      : core.fixedText(value, column.decimals, column.digits);
    list.append(dt, dd);
  });
}

function diagramLines(curves, which) {
  // which: 0 for T-s (s, t), 2 for h-s (s, h)
  const pick = (list) => list.map((p) => [p[0], p[which === 0 ? 1 : 2]]);
  const lines = [{ points: pick(curves.dome), color: '#808080', width: 1, legend: texts().saturationLine }];
  const pass = (d, color, dash, legend) => d.lines.forEach((l, i) => lines.push({
    points: pick(l.points), color: l.sideStream ? '#2e8b57' : color, dash, width: 2,
    legend: i === 0 ? legend : '',
  }));
  pass(curves.thermal, '#0000ff', '6 4', texts().idealCycle);
  pass(curves.internal, '#ff0000', '', texts().realCycle);
  return lines;
}

function labelsOf(points, which, numbers) {
  if (!points) return [];
  const seen = new Set();
  const out = [];
  for (const p of points.internal || []) {
    if (seen.has(p.name) || p.s === null) continue;
    seen.add(p.name);
    out.push({ x: p.s, y: which === 0 ? p.t : p.h, text: numbers ? String(numbers.get(p.name)) : p.name });
  }
  return out.filter((l) => l.y !== null);
}

function selectTab(name) {
  for (const tab of document.querySelectorAll('#fmCycle [role=tab]')) {
    const on = tab.dataset.tab === name;
    tab.setAttribute('aria-selected', String(on));
    $(tab.dataset.tab).hidden = !on;
  }
}

let wired = false;
export function openCycle(request, variant, argumentText) {
  if (!wired) {
    for (const tab of document.querySelectorAll('#fmCycle [role=tab]'))
      tab.addEventListener('click', () => selectTab(tab.dataset.tab));
    wired = true;
  }
  let answer, curves;
  try {
    answer = core.study({ ...request, points: variant, balance: true, textVariants: true });
    curves = core.curves({ ...request, variant });
  } catch (e) {
    showMessage(e.message, core.catalogue().window.programName);
    return;
  }
  const cat = core.catalogue();
  const arg = cat.arguments[request.argument - 1];
  const scheme = cat.schemes.find((s) => s.code === request.scheme);
  const head = core.filled(texts().title, variant, arg.name, argumentText, arg.unit, scheme.name);
  const v = answer.variant || {};
  $('cycleTitle').textContent = `${head}; ${core.filled(texts().efficiencies, percent(v.KPDt), percent(v.KPDi))}`;
  // A variant the calculators stopped says why, as its row's tooltip does.
  const why = stoppedBecause(answer, variant);
  const stopped = v.KPDt === null || v.KPDt === undefined;
  $('cycleStopped').hidden = !stopped;
  $('cycleStopped').textContent = stopped ? `Расчет варианта остановлен:\n${why}` : '';
  // The drawings are made for the width the window has, once it is open;
  // where that is too narrow for the points' names, they go by numbers,
  // which the table of points gives beside the names.
  selectTab('TsDiagram');
  $('fmCycle').showModal();
  const width = $('TsDiagram').getBoundingClientRect().width;
  const numbers = width < 560 ? pointNumbers(answer.points) : null;
  fillPoints(answer.points, why, numbers);
  fillBalance(v);
  fillBalanceTable($('BalanceTable'), answer.balance);
  drawBalanceChart($('BalanceChart'), answer.balance, width);
  showExergy($('Exergy'), request, variant);
  // The axes are named as the columns of the points' table.
  const [, , t, h, s] = texts().pointColumns.map((c) => c.header);
  plot($('TsDiagram'), { title: texts().tsTitle, xLabel: s, yLabel: t,
    lines: diagramLines(curves, 0), labels: labelsOf(answer.points, 0, numbers), width });
  plot($('HsDiagram'), { title: texts().hsTitle, xLabel: s, yLabel: h,
    lines: diagramLines(curves, 2), labels: labelsOf(answer.points, 2, numbers), width });
}

function stoppedBecause(answer, variant) {
  const own = (answer.messageVariants || []).flatMap((v, i) => (v === variant ? [answer.messages[i].trim()] : []));
  return own.length ? own.join('\n') : answer.error || texts().calculationStopped;
}
