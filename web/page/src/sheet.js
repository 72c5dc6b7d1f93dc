// The export's operations played on a sheet the way a spreadsheet applies
// them (a format set on the selection lands on the cells selected then, a
// later format adds to the earlier ones, writing a value keeps the format),
// then written as a workbook with exceljs.

function columnNumber(letters) {
  let n = 0;
  for (const ch of letters.toUpperCase()) n = n * 26 + (ch.charCodeAt(0) - 64);
  return n;
}

function parseRange(address) {
  const parts = address.split(':').map((ref) => {
    const m = /^([A-Za-z]+)(\d+)$/.exec(ref.trim());
    if (!m) throw new Error(`bad cell address ${address}`);
    return { row: Number(m[2]), column: columnNumber(m[1]) };
  });
  return { first: parts[0], last: parts[parts.length - 1] };
}

export function playOperations(operations) {
  const cells = new Map(); // "row,column" → { value, format }
  let selection = { first: { row: 1, column: 1 }, last: { row: 1, column: 1 } };
  const cell = (row, column) => {
    const key = `${row},${column}`;
    if (!cells.has(key)) cells.set(key, { row, column, value: null, format: {} });
    return cells.get(key);
  };
  const each = (op, apply) => {
    const range = op.target === 'selection' ? selection : parseRange(op.range);
    for (let r = range.first.row; r <= range.last.row; ++r)
      for (let c = range.first.column; c <= range.last.column; ++c) apply(cell(r, c).format);
  };
  for (const op of operations) {
    switch (op.kind) {
      case 'AddWorkbook': cells.clear(); selection = parseRange('A1'); break;
      case 'Select': selection = parseRange(op.range); break;
      case 'SetHorizontalAlignment': each(op, (f) => { f.horizontalAlignment = op.value; }); break;
      case 'SetFontColor': each(op, (f) => { f.fontColor = op.value; }); break;
      case 'SetBold': each(op, (f) => { f.bold = op.value !== 0; }); break;
      case 'SetFontSize': each(op, (f) => { f.fontSize = op.value; }); break;
      case 'SetFillColor': each(op, (f) => { f.fillColor = op.value; }); break;
      case 'WriteCell': cell(op.row, op.column).value = op.cell; break;
      default: break; // the application's own steps change no cell
    }
  }
  return [...cells.values()].sort((a, b) => a.row - b.row || a.column - b.column);
}

// Colour numbers are red + 256·green + 65536·blue.
function argb(colour) {
  const red = colour & 0xff, green = (colour >> 8) & 0xff, blue = (colour >> 16) & 0xff;
  return 'FF' + [red, green, blue].map((v) => v.toString(16).padStart(2, '0')).join('').toUpperCase();
}

const ALIGNMENTS = {
  2: 'left', [-4131]: 'left', 3: 'center', [-4108]: 'center', 4: 'right', [-4152]: 'right',
  5: 'fill', 6: 'justify', [-4130]: 'justify', 7: 'centerContinuous',
};

export function numberFormat(n) {
  let f = '0';
  if (n.decimals > 0) f += '.' + '0'.repeat(n.decimals);
  if (n.scientific) f += 'E+00';
  return f;
}

// The workbook library is large and wanted only by Excel: it is loaded then.
function workbookLibrary() {
  if (globalThis.ExcelJS) return Promise.resolve(globalThis.ExcelJS);
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = 'vendor/exceljs.min.js';
    script.onload = () => resolve(globalThis.ExcelJS);
    script.onerror = () => reject(new Error('Не загружена библиотека книги Excel (vendor/exceljs.min.js)'));
    document.head.appendChild(script);
  });
}

export async function workbookBytes(operations) {
  const ExcelJS = await workbookLibrary();
  const workbook = new ExcelJS.Workbook();
  const sheet = workbook.addWorksheet('Sheet1');
  for (const c of playOperations(operations)) {
    const target = sheet.getCell(c.row, c.column);
    const v = c.value;
    if (typeof v === 'string') {
      if (v !== '') target.value = v;
    } else if (v && typeof v === 'object') {
      target.value = v.value;
      target.numFmt = numberFormat(v);
    }
    const f = c.format;
    // The desktop's workbook names its font in every cell: the sheet's
    // Calibri of 11 points in the theme's text colour, where the export set
    // nothing else.
    target.font = {
      name: 'Calibri', family: 2, scheme: 'minor', size: f.fontSize ?? 11,
      color: f.fontColor !== undefined ? { argb: argb(f.fontColor) } : { theme: 1 },
      ...(f.bold ? { bold: true } : {}),
    };
    if (f.fillColor !== undefined)
      target.fill = { type: 'pattern', pattern: 'solid', fgColor: { argb: argb(f.fillColor) } };
    if (f.horizontalAlignment !== undefined && ALIGNMENTS[f.horizontalAlignment])
      target.alignment = { horizontal: ALIGNMENTS[f.horizontalAlignment] };
  }
  return workbook.xlsx.writeBuffer();
}

// "Результаты расчета YYYY-MM-DD HH-MM-SS.xlsx"
export function workbookName(now = new Date()) {
  const p = (n) => String(n).padStart(2, '0');
  return `Результаты расчета ${now.getFullYear()}-${p(now.getMonth() + 1)}-${p(now.getDate())} ` +
    `${p(now.getHours())}-${p(now.getMinutes())}-${p(now.getSeconds())}.xlsx`;
}
