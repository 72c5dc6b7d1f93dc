// The cycle of one variant: its T-s and h-s diagrams (the ideal cycle dashed,
// the real one solid, over the saturation line) and the table of its state
// points, in a window of its own that Escape closes.
import * as core from './core.js';
import { showMessage } from './dialogs.js';
import { fixedText, pointNumber } from './format.js';
import { plot } from './plot.js';
import { drawBalanceChart, fillBalanceTable } from './balance.js';
import { showExergy } from './exergy.js';
import { ARGUMENTS, PROGRAM_NAME, SCHEME_NAMES } from './texts.js';

const $ = (id) => document.getElementById(id);
const POINT_COLUMNS = ['Точка', 'p, МПа', 't, °C', 'h, кДж/кг', 's, кДж/(кг·К)', 'x', 'Доля расхода'];
const POINT_DECIMALS = [0, 4, 2, 2, 4, 4, 4];

function percent(v) {
  return v === null || v === undefined ? 'не рассчитан' : `${fixedText(v * 100, 2, 4)} %`;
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
  th.colSpan = POINT_COLUMNS.length;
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
      cell.textContent = pointNumber(v, POINT_DECIMALS[i + 1]);
    });
  }
}

function fillPoints(points, why, numbers) {
  const table = $('StatePoints');
  table.replaceChildren();
  const head = table.createTHead().insertRow();
  for (const c of POINT_COLUMNS) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = c;
    head.appendChild(th);
  }
  table.createTBody();
  // A pass without points: the first one is where the calculator stopped;
  // a later one never ran.
  const idealStopped = !points || !points.thermal || !points.thermal.length;
  pointRows(table, 'Идеальный цикл', points && points.thermal, why, numbers);
  pointRows(table, 'Действительный цикл', points && points.internal, idealStopped ? 'не рассчитан' : why, numbers);
}

// What the variant's calculator delivered, in the results table's forms.
function fillBalance(v) {
  const items = [['КПДt', v.KPDt, 4, 5], ['КПДi', v.KPDi, 4, 5], ['Yк.вд', v.YkVD, 3, 5],
    ['Yк.сд', v.YkSD, 3, 5], ['Yк.нд', v.YkND, 3, 5]];
  const list = $('CycleBalance');
  list.replaceChildren();
  for (const [name, value, D, P] of items) {
    const dt = document.createElement('dt');
    dt.textContent = name;
    const dd = document.createElement('dd');
    dd.textContent = value === null || value === undefined ? 'не рассчитан' : fixedText(value, D, P);
    list.append(dt, dd);
  }
}

function diagramLines(curves, which) {
  // which: 0 for T-s (s, t), 2 for h-s (s, h)
  const pick = (list) => list.map((p) => [p[0], p[which === 0 ? 1 : 2]]);
  const lines = [{ points: pick(curves.dome), color: '#808080', width: 1, legend: 'Линия насыщения' }];
  const pass = (d, color, dash, legend) => d.lines.forEach((l, i) => lines.push({
    points: pick(l.points), color: l.sideStream ? '#2e8b57' : color, dash, width: 2,
    legend: i === 0 ? legend : '',
  }));
  pass(curves.thermal, '#0000ff', '6 4', 'Идеальный цикл');
  pass(curves.internal, '#ff0000', '', 'Действительный цикл');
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
    showMessage(e.message, PROGRAM_NAME);
    return;
  }
  const arg = ARGUMENTS[request.argument - 1];
  const temperature = [2, 6, 7].includes(request.argument);
  const head = `Цикл варианта ${variant}: ${arg.short} = ${argumentText} ${temperature ? '°C' : 'МПа'}; ` +
    SCHEME_NAMES[request.scheme - 1];
  const v = answer.variant || {};
  $('cycleTitle').textContent = `${head}; КПДt = ${percent(v.KPDt)}, КПДi = ${percent(v.KPDi)}`;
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
  plot($('TsDiagram'), { title: 'T-s диаграмма цикла', xLabel: 's, кДж/(кг·К)', yLabel: 't, °C',
    lines: diagramLines(curves, 0), labels: labelsOf(answer.points, 0, numbers), width });
  plot($('HsDiagram'), { title: 'h-s диаграмма цикла', xLabel: 's, кДж/(кг·К)', yLabel: 'h, кДж/кг',
    lines: diagramLines(curves, 2), labels: labelsOf(answer.points, 2, numbers), width });
}

function stoppedBecause(answer, variant) {
  const own = (answer.messageVariants || []).flatMap((v, i) => (v === variant ? [answer.messages[i].trim()] : []));
  return own.length ? own.join('\n') : answer.error || 'расчет остановлен';
}
