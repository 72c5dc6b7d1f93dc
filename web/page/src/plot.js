// A small SVG line plot for the cycle diagrams: curves in data
// coordinates, axes with round ticks, named points.
const NS = 'http://www.w3.org/2000/svg';

function el(name, attrs, parent) {
  const e = document.createElementNS(NS, name);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
  if (parent) parent.appendChild(e);
  return e;
}

function ticks(lo, hi, count = 6) {
  const span = hi - lo || 1;
  const raw = span / count;
  const mag = 10 ** Math.floor(Math.log10(raw));
  const step = [1, 2, 5, 10].map((m) => m * mag).find((s) => s >= raw);
  const out = [];
  for (let v = Math.ceil(lo / step) * step; v <= hi + step * 1e-9; v += step) out.push(+v.toPrecision(12));
  return out;
}

// The drawing's size in CSS pixels for a box `width` wide: drawn one to one,
// so that its texts keep their sizes on a phone as on a laptop.
export function drawingSize(width) {
  const W = Math.max(300, Math.floor(width || 760));
  // A phone's drawing is about as tall as wide, within the window's height.
  if (W < 520) return { W, H: Math.round(Math.max(300, Math.min(W * 1.05, innerHeight * 0.6))) };
  return { W, H: Math.max(260, Math.min(Math.round(W * 0.63), Math.round(innerHeight * 0.65))) };
}

// lines: [{ points: [[x, y]], color, dash, width, title }]; labels: [{ x, y, text }]
export function plot(container, { title, xLabel, yLabel, lines, labels = [], width }) {
  container.replaceChildren();
  const { W, H } = drawingSize(width);
  const narrow = W < 520;
  const legends = lines.filter((l) => l.legend);
  // A narrow drawing has its legend above the plot, not on its curves.
  const L = 70, R = 20, T = narrow ? 12 + 18 * legends.length : 40, B = 50;
  const tickCount = narrow ? 4 : 6;
  const all = lines.flatMap((l) => l.points);
  const xs = all.map((p) => p[0]), ys = all.map((p) => p[1]);
  const pad = (lo, hi) => [lo - (hi - lo) * 0.04, hi + (hi - lo) * 0.04];
  const [x0, x1] = pad(Math.min(...xs), Math.max(...xs));
  const [y0, y1] = pad(Math.min(...ys), Math.max(...ys));
  const X = (x) => L + ((x - x0) / (x1 - x0)) * (W - L - R);
  const Y = (y) => H - B - ((y - y0) / (y1 - y0)) * (H - T - B);
  const svg = el('svg', { viewBox: `0 0 ${W} ${H}`, role: 'img', 'aria-label': title, class: 'plot' }, container);
  el('rect', { x: L, y: T, width: W - L - R, height: H - T - B, fill: '#ffffff', stroke: '#808080' }, svg);
  const comma = (v) => String(v).replace('.', ',');
  for (const t of ticks(x0, x1, tickCount)) {
    el('line', { x1: X(t), x2: X(t), y1: T, y2: H - B, stroke: '#e0e0e0' }, svg);
    el('text', { x: X(t), y: H - B + 16, 'text-anchor': 'middle', class: 'tick' }, svg).textContent = comma(t);
  }
  for (const t of ticks(y0, y1, tickCount)) {
    el('line', { x1: L, x2: W - R, y1: Y(t), y2: Y(t), stroke: '#e0e0e0' }, svg);
    el('text', { x: L - 6, y: Y(t) + 4, 'text-anchor': 'end', class: 'tick' }, svg).textContent = comma(t);
  }
  el('text', { x: (L + W - R) / 2, y: H - 12, 'text-anchor': 'middle', class: 'axis' }, svg).textContent = xLabel;
  el('text', { x: 16, y: (T + H - B) / 2, 'text-anchor': 'middle', class: 'axis',
    transform: `rotate(-90 16 ${(T + H - B) / 2})` }, svg).textContent = yLabel;
  for (const line of lines) {
    if (!line.points.length) continue;
    el('polyline', {
      points: line.points.map((p) => `${X(p[0]).toFixed(1)},${Y(p[1]).toFixed(1)}`).join(' '),
      fill: 'none', stroke: line.color, 'stroke-width': line.width || 2,
      'stroke-dasharray': line.dash || 'none', class: line.className || '',
    }, svg);
  }
  // The legend says by line style which cycle is which.
  let ly = narrow ? 16 : T + 14;
  const lx = narrow ? L : W - R - 190;
  for (const line of legends) {
    el('line', { x1: lx, x2: lx + 40, y1: ly - 4, y2: ly - 4, stroke: line.color,
      'stroke-width': line.width || 2, 'stroke-dasharray': line.dash || 'none' }, svg);
    el('text', { x: lx + 46, y: ly, class: 'legend' }, svg).textContent = line.legend;
    ly += 18;
  }
  // Names placed so that none covers another and all stay inside the
  // drawing: a name that would land on one already placed tries the lines
  // below and above in turn, and goes left of its point at the right edge.
  const placed = [];
  const h = 13;
  const free = (px, py, w) => !placed.some((b) => px < b.x + b.w && b.x < px + w && py - h < b.y && b.y - b.h < py);
  for (const { x, y, text } of labels) {
    const w = text.length * 7 + 2;
    let px = X(x) + 4;
    if (px + w > W - 2) px = X(x) - 4 - w;
    const py0 = Math.min(Math.max(Y(y) - 4, h + 2), H - 4);
    let py = py0;
    for (let k = 1; k < 60 && !free(px, py, w); ++k) {
      const step = (k % 2 ? 1 : -1) * Math.ceil(k / 2) * h;
      const at = py0 + step;
      if (at >= h + 2 && at <= H - 4) py = at;
    }
    placed.push({ x: px, y: py, w, h });
    el('text', { x: px, y: py, class: 'point-name' }, svg).textContent = text;
  }
  return svg;
}
