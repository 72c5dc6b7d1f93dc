// Number texts the page makes itself (the results table's texts come from
// the core). The decimal separator is the comma, as under ru_RU.

// D digits after the separator, at most P significant digits; beyond P
// digits before the separator, the scientific form.
export function fixedText(value, D, P, sep = ',') {
  if (Number.isNaN(value)) return 'NAN';
  if (!Number.isFinite(value)) return value < 0 ? '-INF' : 'INF';
  const a = Math.abs(value);
  const negative = value < 0 || Object.is(value, -0);
  let text;
  if (a === 0) {
    text = (0).toFixed(D);
  } else {
    const intDigits = Math.floor(Math.log10(a)) + 1;
    if (intDigits > P) return scientific(value, P, sep);
    const r = Math.min(D, P - intDigits);
    text = r >= 0 ? a.toFixed(r) : (Math.round(a / 10 ** -r) * 10 ** -r).toFixed(0);
    // A carry (9.99… → 10.0) may add a digit before the separator.
    if (text.split('.')[0].length > P) return scientific(value, P, sep);
    const decimals = Math.max(r, 0);
    if (D > decimals) text += (decimals === 0 ? '.' : '') + '0'.repeat(D - decimals);
  }
  if (negative && /[1-9]/.test(text)) text = '-' + text;
  return text.replace('.', sep);
}

function scientific(value, P, sep) {
  const [m, e] = value.toExponential(P - 1).split('e');
  const exp = Number(e);
  // Trailing zeros of the mantissa are dropped, and its separator with them.
  const mantissa = m.includes('.') ? m.replace(/0+$/, '').replace(/\.$/, '') : m;
  return mantissa.replace('.', sep) + 'E' + (exp < 0 ? '-' : '+') + String(Math.abs(exp)).padStart(2, '0');
}

// A state point's value with a fixed count of decimals; one that rounds to
// zero goes without a sign; no value, no text.
export function pointNumber(value, decimals, sep = ',') {
  if (value === null || value === undefined || !Number.isFinite(value)) return '';
  let text = value.toFixed(decimals);
  if (!/[1-9]/.test(text)) text = text.replace('-', '');
  return text.replace('.', sep);
}

// "Вариант 3" or "Варианты 1, 3, 5–7": runs of consecutive numbers as
// ranges with an en dash.
export function variantList(numbers) {
  const sorted = [...new Set(numbers)].sort((a, b) => a - b);
  const parts = [];
  for (let i = 0; i < sorted.length;) {
    let j = i;
    while (j + 1 < sorted.length && sorted[j + 1] === sorted[j] + 1) ++j;
    parts.push(j > i ? `${sorted[i]}–${sorted[j]}` : `${sorted[i]}`);
    i = j + 1;
  }
  return (sorted.length === 1 ? 'Вариант ' : 'Варианты ') + parts.join(', ');
}

// A text that a line of variants follows ends as a sentence: without the
// blanks a calculator's message may end in, with a full stop unless it ends
// in a mark of its own.
export function asSentence(text) {
  const s = text.replace(/ +$/, '');
  return s === '' || /[.!?]$/.test(s) ? s : s + '.';
}

// The texts of one run, each distinct text once in the order of its first
// appearance, with the variants it came from when they are known; a text
// without them is shown as it came.
export function groupedMessages(entries) {
  const order = [];
  const byText = new Map();
  for (const { text, variant } of entries) {
    if (!byText.has(text)) {
      byText.set(text, []);
      order.push(text);
    }
    if (variant) byText.get(text).push(variant);
  }
  return order.map((text) => {
    const variants = byText.get(text);
    return variants.length ? `${asSentence(text)}\n${variantList(variants)}` : text;
  }).join('\n\n');
}
