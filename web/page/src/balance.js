// The energy balance of a variant: the table of both passes in both
// normalisations, as the core words it, and a bar chart of where the heat
// added goes (kJ per kg of the steam entering the HP cylinder): the net work,
// the condenser and the remainder, which together make the heat added.
import * as core from './core.js';
import { chartFrame, drawBars, fillPassTable } from './passView.js';

// A row that each pass names its own way (the efficiency it is checked
// against) names both: "КПДt / КПДi варианта".
function bothNames(r, k, ideal, real) {
  const other = ideal.length && real[k] ? real[k].label : r.label;
  return other === r.label ? r.label : `${r.label.split(' ')[0]} / ${other}`;
}

export function fillBalanceTable(table, balance) {
  const { balance: texts, perFreshSteam } = core.catalogue().cycle;
  fillPassTable(table, balance, { first: texts.tab, perFreshSteam, label: bothNames });
}

// The destinations of the heat added, in the catalogue's order, each with
// its share of one pass.
const SHARES = ['netWork', 'rejected', 'remainder'];
const shares = (pass) => (pass ? SHARES.map((key) => pass[key]) : []);

export function drawBalanceChart(container, balance, width = 760) {
  const texts = core.catalogue().cycle.balance;
  const n = balance?.thermal || balance?.internal ? SHARES.length : 0;
  const W = Math.max(300, Math.floor(width)), band = 34, nameWidth = W < 520 ? 90 : 130, valueRoom = 70;
  const H = 70 + Math.max(n, 1) * band;
  const svg = chartFrame(container, { width: W, height: H, title: texts.chartTitle, none: n ? null : texts.notComputed });
  if (!n) return;
  const passes = [shares(balance.thermal), shares(balance.internal)];
  const values = passes.flat();
  const lo = Math.min(0, ...values), hi = Math.max(0, ...values, lo + 1);
  const left = 10 + nameWidth + 10 + (lo < 0 ? valueRoom : 0);
  const scale = (W - valueRoom - left) / (hi - lo);
  const rows = texts.destinations.map((name, i) => ({ name, values: passes.map((pass) => pass[i]) }));
  drawBars(svg, rows, { top: 60, band, bar: 11, nameRight: 10 + nameWidth, zero: left - lo * scale, scale });
}
