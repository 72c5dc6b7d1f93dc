// The workbook's layout, worked out from the played cells as the desktop
// works it out: the texts the cells show, the columns' widths, the header
// row, and the widths as the file keeps them.
import test from 'node:test';
import assert from 'node:assert/strict';
import { playOperations, sheetLayout, sheetOptions, shownText, storedWidth } from '../src/sheet.js';

const number = (value, decimals, scientific = false) => ({ value, decimals, scientific });

test('shownText: a text as it is, a number with its decimals and a two-digit exponent', () => {
  for (const [value, text] of [
    ['Pр2,МПа', 'Pр2,МПа'], ['', ''], [null, ''],
    [number(0.3629, 4), '0.3629'], [number(6, 2), '6.00'], [number(15, 0), '15'],
    [number(-0.001, 2), '-0.00'], [number(-0, 3), '-0.000'], [number(9.9996, 3), '10.000'],
    [number(12345.6, 3, true), '1.235E+04'], [number(1.5e-7, 2, true), '1.50E-07'], [number(0, 1, true), '0.0E+00'],
    [number(1.7976931348623157e308, 0, true), '2E+308'], [number(-2.5e21, 1), '-2500000000000000000000.0'],
  ]) assert.equal(shownText(value), text, JSON.stringify(value));
});

// A sheet as the export lays one out: a title alone in its row, the header
// row, the variants, and a text alone under the table; and the edge cases
// of standing alone.
const write = (row, column, cell) => ({ kind: 'WriteCell', row, column, cell });
const bold = (range) => [{ kind: 'Select', range }, { kind: 'SetBold', target: 'selection', value: 1 }];
const SHEET = [
  { kind: 'AddWorkbook' },
  ...bold('A1:N1'), write(1, 5, ' РЕЗУЛЬТАТЫ РАСЧЕТА ТЕПЛОВОЙ ЭКОНОМИЧНОСТИ ЦИКЛА ПАРОТУРБИННОЙ УСТАНОВКИ'),
  ...bold('C3:F3'), write(3, 3, 'N, вар'), write(3, 4, 'Pр2,МПа'), write(3, 5, 'To,гр'), write(3, 6, 'Pк'),
  write(4, 3, number(1, 0)), write(4, 4, number(12345.6, 3, true)), write(4, 5, number(400, 1)),
  write(4, 6, number(0.5, 2)), write(4, 7, 'a text beside a number'),
  // A cell written without a value is no neighbour.
  write(5, 3, number(2, 0)), write(5, 4, null), write(5, 5, 'alone: the cell to its left is empty'),
  // An empty text is a value.
  write(6, 7, ''), write(6, 8, 'beside an empty text'),
  // Nor is a cell with only a format.
  ...bold('D20:D20'), write(20, 3, 'Цикл с двухкратной внешней сепарацией.'),
];

test('sheetLayout: the longest text of each column, a character more when bold; a text alone widens nothing', () => {
  const layout = sheetLayout(playOperations(SHEET));
  assert.equal(layout.name, 'Результаты');
  assert.equal(layout.headerRow, 3);
  assert.deepEqual([...layout.columnWidths], [
    [3, 8.5],  // the bold "N, вар"; C20 stands alone
    [4, 10.5],  // "1.235E+04" is wider than the bold "Pр2,МПа"
    [5, 8.43],  // never narrower than a new sheet's column; E5 stands alone
    [6, 8.43],
    [7, 23.5],
    [8, 21.5],
  ]);
  assert.equal(layout.landscape, true);
  assert.equal(layout.pagesWide, 1);
});

test('sheetOptions: the header row frozen and printed on every page, one page wide; no header row, neither', () => {
  const options = sheetOptions(sheetLayout(playOperations(SHEET)));
  assert.deepEqual(options.views, [{ state: 'frozen', xSplit: 0, ySplit: 3, topLeftCell: 'A4' }]);
  assert.deepEqual(options.pageSetup,
    { orientation: 'landscape', fitToPage: true, fitToWidth: 1, fitToHeight: 0, printTitlesRow: '3:3' });

  const lonely = sheetLayout(playOperations([{ kind: 'AddWorkbook' }, write(1, 5, 'A title'), write(3, 3, 'alone'),
    write(3, 5, 'alone too')]));
  assert.equal(lonely.headerRow, 0);
  assert.deepEqual([...lonely.columnWidths], []);
  const options2 = sheetOptions(lonely);
  assert.equal(options2.views, undefined);
  assert.equal(options2.pageSetup.printTitlesRow, undefined);
  assert.equal(options2.pageSetup.orientation, 'landscape');
});

test('storedWidth: whole pixels in 256ths of a digit, as the desktop\'s workbook stores them', () => {
  // Read from workbooks the desktop wrote.
  for (const [characters, stored] of [[8.43, 9.140625], [8.5, 9.28515625], [9.5, 10.28515625]])
    assert.equal(storedWidth(characters), stored, String(characters));
});
