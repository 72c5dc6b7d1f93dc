// The energy balance of a variant: the table of both passes in both
// normalisations, as the core words it, and a bar chart of where the heat
// added goes (kJ per kg of the steam entering the HP cylinder): the net work,
// the condenser and the remainder, which together make the heat added.
import { fixedText } from './format.js';

const NS = 'http://www.w3.org/2000/svg';
const PER = ['на 1 кг пара на входе в ЦВД, кДж/кг', 'на 1 кг пара из котла, кДж/кг'];
const TITLE = 'Куда уходит подведенная теплота, кДж на 1 кг пара на входе в ЦВД';
const IDEAL = '#9cbcf0', REAL = '#c82828';

function el(name, attrs, parent, text) {
  const e = document.createElementNS(NS, name);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
  if (text !== undefined) e.textContent = text;
  parent.appendChild(e);
  return e;
}

export function fillBalanceTable(table, balance) {
  table.replaceChildren();
  const head = table.createTHead().insertRow();
  for (const text of ['Статья', `Идеальный цикл,\n${PER[0]}`, `Идеальный цикл,\n${PER[1]}`,
    `Действительный цикл,\n${PER[0]}`, `Действительный цикл,\n${PER[1]}`]) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = text;
    head.appendChild(th);
  }
  const body = table.createTBody();
  const ideal = balance?.thermal?.rows || [], real = balance?.internal?.rows || [];
  const labels = ideal.length ? ideal : real;
  if (!labels.length) {
    const row = body.insertRow();
    for (const t of ['Баланс', 'не рассчитан', '', 'не рассчитан', '']) row.insertCell().textContent = t;
    return;
  }
  labels.forEach((r, k) => {
    const row = body.insertRow();
    // A row that each pass names its own way (the efficiency it is checked
    // against) names both: "КПДt / КПДi варианта".
    const other = ideal.length && real[k] ? real[k].label : r.label;
    row.insertCell().textContent = other === r.label ? r.label : `${r.label.split(' ')[0]} / ${other}`;
    for (const pass of [ideal, real]) {
      const own = pass[k];
      const a = row.insertCell(), b = row.insertCell();
      a.className = b.className = 'num';
      a.textContent = own ? own.perFreshSteam : (k === 0 ? 'не рассчитан' : '');
      b.textContent = own ? own.perBoilerSteam : '';
    }
  });
}

// The destinations of the heat added, each with its share of one pass.
const DESTINATIONS = [['Полезная работа', 'netWork'], ['Конденсатор', 'rejected'], ['Невязка', 'remainder']];
const shares = (pass) => (pass ? DESTINATIONS.map(([, key]) => pass[key]) : []);

export function drawBalanceChart(container, balance, width = 760) {
  container.replaceChildren();
  const n = balance?.thermal || balance?.internal ? DESTINATIONS.length : 0;
  const W = Math.max(300, Math.floor(width)), line = 18, band = 34, nameWidth = W < 520 ? 90 : 130, valueRoom = 70;
  const H = 70 + Math.max(n, 1) * band;
  const svg = el('svg', { viewBox: `0 0 ${W} ${H}`, role: 'img', class: 'plot',
    'aria-label': TITLE }, container);
  el('rect', { x: 0, y: 0, width: W, height: H, fill: '#ffffff' }, svg);
  el('text', { x: W / 2, y: line, 'text-anchor': 'middle', class: 'axis' }, svg,
    TITLE);
  [['Идеальный цикл', IDEAL], ['Действительный цикл', REAL]].forEach(([name, colour], k) => {
    const x = W < 520 ? 10 + k * (W / 2) : W / 2 - 170 + k * 190;
    el('rect', { x, y: line + 10, width: 14, height: 14, fill: colour, stroke: '#000' }, svg);
    el('text', { x: x + 20, y: line + 22, class: 'legend' }, svg, name);
  });
  if (!n) {
    el('text', { x: W / 2, y: H / 2 + 20, 'text-anchor': 'middle' }, svg, 'Баланс не рассчитан');
    return;
  }
  const passes = [shares(balance.thermal), shares(balance.internal)];
  const values = passes.flat();
  const lo = Math.min(0, ...values), hi = Math.max(0, ...values, lo + 1);
  const left = 10 + nameWidth + 10 + (lo < 0 ? valueRoom : 0);
  const scale = (W - valueRoom - left) / (hi - lo);
  const zero = left - lo * scale;
  const top = 60;
  DESTINATIONS.forEach(([name], i) => {
    const y = top + i * band;
    el('text', { x: 10 + nameWidth, y: y + band / 2 + 4, 'text-anchor': 'end', class: 'tick' }, svg, name);
    passes.forEach((pass, k) => {
      if (pass[i] === undefined) return;
      const v = pass[i];
      const by = y + band / 2 - 12 + k * 12;
      el('rect', { x: Math.min(zero, zero + v * scale), y: by, width: Math.abs(v) * scale, height: 11,
        fill: k === 0 ? IDEAL : REAL, class: k === 0 ? 'bar-ideal' : 'bar-real' }, svg);
      el('text', { x: v >= 0 ? zero + v * scale + 4 : zero + v * scale - 4, y: by + 10,
        'text-anchor': v >= 0 ? 'start' : 'end', class: 'tick' }, svg, fixedText(v, 1, 15));
    });
  });
  el('line', { x1: zero, x2: zero, y1: top - 4, y2: top + n * band, stroke: '#000' }, svg);
}
