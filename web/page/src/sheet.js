// The export's operations played on a sheet the way a spreadsheet applies
// them (a format set on the selection lands on the cells selected then, a
// later format adds to the earlier ones, writing a value keeps the format),
// then written as a workbook with exceljs, laid out as the desktop lays out
// its own: the sheet's name, column widths that fit the table's texts, the
// header row kept in view and printed on every page, a landscape page as
// wide as the table.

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

// The sheet's tab.
export const SHEET_NAME = 'Результаты';

// A number with that many decimals, fixed or with an exponent of at least
// two digits, as long as C's printf writes it (on an exact tie the last digit
// may round the other way, which never changes the length): the text a
// cell's number format shows, with a full stop, which has the same width.
function printedNumber(value, decimals, scientific) {
  if (typeof value !== 'number') return '';
  const sign = value < 0 || Object.is(value, -0) ? '-' : '';
  const a = Math.abs(value);
  if (Number.isNaN(a)) return sign + 'nan';
  if (!Number.isFinite(a)) return sign + 'inf';
  if (scientific) {
    const [mantissa, exponent] = a.toExponential(decimals).split('e');
    const e = Number(exponent);
    return `${sign}${mantissa}E${e < 0 ? '-' : '+'}${String(Math.abs(e)).padStart(2, '0')}`;
  }
  // Beyond 1e21 toFixed turns to an exponent; such a double is whole.
  if (a >= 1e21) return sign + BigInt(a).toString() + (decimals > 0 ? '.' + '0'.repeat(decimals) : '');
  return sign + a.toFixed(decimals);
}

// The text a cell shows: a text as it is, a number with its decimals.
export function shownText(value) {
  if (typeof value === 'string') return value;
  if (value && typeof value === 'object') return printedNumber(value.value, value.decimals, value.scientific);
  return '';
}

// A column's width in characters: its longest text, a character more for a
// bold one, and a little room on either side, never narrower than a new
// sheet's column.
const PADDING = 1.5;
const DEFAULT_WIDTH = 8.43;

const holdsValue = (c) => c !== undefined && c.value !== null && c.value !== undefined;

// The layout of the played cells (in row-major order). A column is as wide
// as the longest text of its table cells needs; a text with no value beside
// it (the title, the cycle's name, the argument's text) runs on over the
// empty cells to its right and widens nothing. The header row is the
// table's first: the first with two values side by side; 0 for none.
export function sheetLayout(cells) {
  const at = new Map(cells.map((c) => [`${c.row},${c.column}`, c]));
  const holds = (row, column) => holdsValue(at.get(`${row},${column}`));
  const longest = new Map();
  let headerRow = 0;
  for (const c of cells) {
    if (!holdsValue(c)) continue;
    if (!holds(c.row, c.column - 1) && !holds(c.row, c.column + 1)) continue;
    if (headerRow === 0) headerRow = c.row;
    const width = [...shownText(c.value)].length + (c.format.bold ? 1 : 0);
    longest.set(c.column, Math.max(longest.get(c.column) ?? 0, width));
  }
  const columnWidths = new Map();
  for (const [column, width] of [...longest].sort((a, b) => a[0] - b[0]))
    columnWidths.set(column, Math.max(DEFAULT_WIDTH, width + PADDING));
  return { name: SHEET_NAME, columnWidths, headerRow, landscape: true, pagesWide: 1 };
}

// A width in characters as the file keeps it, the way the desktop's writer
// stores it: the column in whole pixels (seven to a digit of the sheet's
// font, and five of margin), counted in 256ths of a digit. Widths here are
// never below one character, where that count goes otherwise.
export function storedWidth(characters) {
  const pixels = Math.trunc(characters * 7 + 0.5) + 5;
  return Math.trunc((pixels * 256) / 7) / 256;
}

// exceljs's options of a sheet of that layout. Without a header row nothing
// is kept in view or repeated; 0 pages high is as many pages as it takes.
export function sheetOptions(layout) {
  const options = {
    pageSetup: {
      orientation: layout.landscape ? 'landscape' : 'portrait',
      fitToPage: true, fitToWidth: layout.pagesWide, fitToHeight: 0,
    },
  };
  if (layout.headerRow > 0) {
    const h = layout.headerRow;
    options.views = [{ state: 'frozen', xSplit: 0, ySplit: h, topLeftCell: `A${h + 1}` }];
    options.pageSetup.printTitlesRow = `${h}:${h}`;
  }
  return options;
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
  const cells = playOperations(operations);
  const layout = sheetLayout(cells);
  const sheet = workbook.addWorksheet(layout.name, sheetOptions(layout));
  for (const [column, width] of layout.columnWidths) sheet.getColumn(column).width = storedWidth(width);
  for (const c of cells) {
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

// The results' title with the time, "… YYYY-MM-DD HH-MM-SS.xlsx".
export function workbookName(title, now = new Date()) {
  const p = (n) => String(n).padStart(2, '0');
  return `${title} ${now.getFullYear()}-${p(now.getMonth() + 1)}-${p(now.getDate())} ` +
    `${p(now.getHours())}-${p(now.getMinutes())}-${p(now.getSeconds())}.xlsx`;
}
