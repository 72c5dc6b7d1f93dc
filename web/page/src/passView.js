// What the balance and exergy tabs of the cycle dialog share: the table of
// both passes in both normalisations, as the core words it, and the frame
// and bars of a chart that sets the two passes side by side.
import * as core from './core.js';

const NS = 'http://www.w3.org/2000/svg';
const IDEAL = '#9cbcf0', REAL = '#c82828';

export function el(name, attrs, parent, text) {
  const e = document.createElementNS(NS, name);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
  if (text !== undefined) e.textContent = text;
  parent.appendChild(e);
  return e;
}

// The table of `answer` (its thermal and internal passes' rows): `first`
// names a table without rows, `perFreshSteam` the first normalisation,
// `label` a row (k its place) and `style`, when given, the look of the
// header and value cells.
export function fillPassTable(table, answer, { first, perFreshSteam, label = (r) => r.label, style }) {
  const texts = core.catalogue().cycle;
  const styled = (cell, css) => { if (style) cell.style.cssText = css; };
  table.replaceChildren();
  if (style) table.style.borderCollapse = 'collapse';
  const head = table.createTHead().insertRow();
  const per = [perFreshSteam, texts.perBoilerSteam];
  for (const text of [texts.item, `${texts.idealCycle},\n${per[0]}`, `${texts.idealCycle},\n${per[1]}`,
    `${texts.realCycle},\n${per[0]}`, `${texts.realCycle},\n${per[1]}`]) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = text;
    styled(th, `${style} background: #ffff00;`);
    head.appendChild(th);
  }
  const body = table.createTBody();
  const ideal = answer?.thermal?.rows || [], real = answer?.internal?.rows || [];
  const labels = ideal.length ? ideal : real;
  if (!labels.length) {
    const row = body.insertRow();
    for (const t of [first, texts.notComputed, '', texts.notComputed, '']) row.insertCell().textContent = t;
    return;
  }
  labels.forEach((r, k) => {
    const row = body.insertRow();
    row.insertCell().textContent = label(r, k, ideal, real);
    styled(row.cells[0], style);
    for (const pass of [ideal, real]) {
      const own = pass[k];
      const a = row.insertCell(), b = row.insertCell();
      a.className = b.className = 'num';
      styled(a, `${style} text-align: right;`);
      styled(b, `${style} text-align: right;`);
      a.textContent = own ? own.perFreshSteam : (k === 0 ? texts.notComputed : '');
      b.textContent = own ? own.perBoilerSteam : '';
    }
  });
}

// A chart's picture of `width` × `height` with its title and the legend of
// both passes; with `none`, that text in place of the bars.
export function chartFrame(container, { width, height, title, none }) {
  const texts = core.catalogue().cycle;
  container.replaceChildren();
  const line = 18;
  const svg = el('svg', { viewBox: `0 0 ${width} ${height}`, role: 'img', class: 'plot', 'aria-label': title }, container);
  el('rect', { x: 0, y: 0, width, height, fill: '#ffffff' }, svg);
  el('text', { x: width / 2, y: line, 'text-anchor': 'middle', class: 'axis' }, svg, title);
  [[texts.idealCycle, IDEAL], [texts.realCycle, REAL]].forEach(([name, colour], k) => {
    const x = width < 520 ? 10 + k * (width / 2) : width / 2 - 170 + k * 190;
    el('rect', { x, y: line + 10, width: 14, height: 14, fill: colour, stroke: '#000' }, svg);
    el('text', { x: x + 20, y: line + 22, class: 'legend' }, svg, name);
  });
  if (none) el('text', { x: width / 2, y: height / 2 + 20, 'text-anchor': 'middle' }, svg, none);
  return svg;
}

// One band of `band` per row from `top` down: its name right-aligned before
// `nameRight`, then a bar `bar` high per pass from the line at `zero`
// (`scale` per kJ/kg) with its value beside it. `clamped`: a value below zero
// draws no bar.
export function drawBars(svg, rows, { top, band, bar, nameRight, zero, scale, clamped = false }) {
  rows.forEach(({ name, values }, i) => {
    const y = top + i * band;
    el('text', { x: nameRight, y: y + band / 2 + 4, 'text-anchor': 'end', class: 'tick' }, svg, name);
    values.forEach((value, k) => {
      if (value === undefined) return;
      const v = clamped ? Math.max(0, value) : value;
      const by = y + band / 2 - (bar + 1) + k * (bar + 1);
      el('rect', { x: Math.min(zero, zero + v * scale), y: by, width: Math.abs(v) * scale, height: bar,
        fill: k === 0 ? IDEAL : REAL, class: k === 0 ? 'bar-ideal' : 'bar-real' }, svg);
      // A bar that never points left leaves its value at the start it has anyway.
      const anchor = clamped ? {} : { 'text-anchor': v >= 0 ? 'start' : 'end' };
      el('text', { x: v >= 0 ? zero + v * scale + 4 : zero + v * scale - 4, y: by + bar - 1, ...anchor, class: 'tick' },
        svg, core.fixedText(value, 1, 15));
    });
  });
  el('line', { x1: zero, x2: zero, y1: top - 4, y2: top + rows.length * band, stroke: '#000' }, svg);
}
