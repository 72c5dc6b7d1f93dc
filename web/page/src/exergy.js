// The exergy analysis of a variant on its own tab of the cycle dialog: the
// environment's temperature t0 (°C, a comma or a full stop), the table of
// both passes in both normalisations as the core words it, and a bar chart
// of where the ability to do work is lost, the condenser's share told apart
// under the bars.
import * as core from './core.js';
import { showMessage } from './dialogs.js';
import { chartFrame, drawBars, el, fillPassTable } from './passView.js';

// The exergy tab counts per kg of fresh steam.
const PER_FRESH_STEAM = 'на 1 кг свежего пара, кДж/кг';
const DESTRUCTIONS = new Set(['section', 'pump', 'separator', 'steamReheater', 'pressureDrop', 'mixing']);
// Below half the shown hundredth a process destroys nothing worth a bar.
const NOTHING = 0.005;

// The exergy table's own look, set on its cells.
const CELL = 'border: 1px solid #c0c0c0; padding: 1px 6px; white-space: pre;';

function fillTable(table, exergy) {
  const first = core.catalogue().cycle.exergy.tab;
  fillPassTable(table, exergy, { first, perFreshSteam: PER_FRESH_STEAM, style: CELL });
}

// The destructions worth a bar, in the steam's order, with both passes' values.
function barsOf(exergy) {
  const named = exergy?.thermal || exergy?.internal;
  if (!named) return [];
  const value = (pass, name) => pass?.lines.find((l) => l.name === name)?.perFreshSteam;
  return named.lines.filter((l) => DESTRUCTIONS.has(l.kind))
    .map((l) => ({ name: l.name, values: [value(exergy.thermal, l.name), value(exergy.internal, l.name)] }))
    .filter((b) => Math.max(...b.values.map((v) => Math.abs(v ?? 0))) >= NOTHING);
}

function drawChart(container, exergy) {
  const texts = core.catalogue().cycle.exergy;
  const bars = barsOf(exergy);
  const n = bars.length;
  const W = 760, band = 30, nameWidth = 200, valueRoom = 60;
  const H = 100 + Math.max(n, 1) * band;
  const svg = chartFrame(container, { width: W, height: H, title: texts.chartTitle, none: n ? null : texts.notComputed });
  if (!n) return;
  const hi = Math.max(1, ...bars.flatMap((b) => b.values.map((v) => v ?? 0)));
  const left = 10 + nameWidth + 10;
  const scale = (W - valueRoom - left) / hi;
  const top = 60;
  drawBars(svg, bars, { top, band, bar: 10, nameRight: 10 + nameWidth, zero: left, scale, clamped: true });
  // The condenser's share: no loss inside the plant, and it would dwarf every bar.
  const pair = (f) => [exergy.thermal, exergy.internal].map((p) => (p ? core.fixedText(f(p), 1, 15) : '—')).join(' / ');
  el('text', { x: W / 2, y: H - 14, 'text-anchor': 'middle', class: 'legend condenser-share' }, svg,
    core.filled(texts.condenserShare, pair((p) => p.condenser), pair((p) => (100 * p.condenser) / p.supplied)));
}

function analyse(request, variant, ambient) {
  return core.study({ ...request, points: variant, exergy: true, ambient });
}

// Fills the tab `panel` for variant `variant` of the study `request`, at t0 = 20 °C.
export function showExergy(panel, request, variant) {
  panel.replaceChildren();
  const label = document.createElement('label');
  label.textContent = `${core.catalogue().cycle.exergy.ambientLabel} `;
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
  const shown = (t) => core.fixedText(t, 2, 15).replace(/,?0+$/, '');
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
      showMessage(`'${field.value}' is not a valid floating point value`, core.catalogue().window.programName);
      field.value = shown(ambient);
      return;
    }
    const answer = analyse(request, variant, t);
    if (!answer.exergy) {
      showMessage(answer.error, core.catalogue().window.programName);
      field.value = shown(ambient);
      return;
    }
    ambient = t;
    show(answer);
  });
}
