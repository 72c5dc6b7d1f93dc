// The texts the page asks the module for: the maxima boxes' numbers, a
// state point's number, the variant lists and the grouped box of a run,
// which reads as the desktop's. The module is the site's own.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadModule } = require('./module.cjs');

let call;
test.before(async () => { call = await loadModule(); });

const fixedText = (value, D, P) => call('numbers', { numbers: [[value, D, P]] }).texts[0];
const variantList = (variants) => call('messages', { variants }).variantList;
const groupedMessages = (entries) => call('messages', { entries }).report;

test('fixedText: two decimals, four significant digits, else the scientific form', () => {
  for (const [value, text] of [
    [36.2749, '36,27'], [35.375, '35,38'], [9.99999, '10,00'], [999.996, '1000,00'], [0, '0,00'],
    [-0.001, '0,00'], [-41.5, '-41,50'], [12345.6, '1,235E+04'], [12000, '1,2E+04'], [-99999.9, '-1E+05'],
  ]) assert.equal(fixedText(value, 2, 4), text, String(value));
});

test('numbers: a state point\'s decimals, the separator asked for, no value no text, and requests refused', () => {
  const { texts } = call('numbers', { numbers: [[-0.00004, 4, 15], [3456.7851, 2, 15], [null, 4, 15], [0.0123456, 4, 15]] });
  assert.deepEqual(texts, ['0,0000', '3456,79', '', '0,0123']);
  assert.deepEqual(call('numbers', { numbers: [[1.5, 1, 4]], separator: '.' }).texts, ['1.5']);
  for (const [request, failure] of [
    [{ numbers: [[1, 2]] }, '"numbers" takes a list of [value, D, P]'],
    [{ numbers: [['1', 2, 4]] }, '"numbers" takes a list of [value, D, P]'],
    [{ numbers: [[1, -1, 4]] }, 'D takes a whole number from 0 to 20'],
    [{ numbers: [[1, 2, 18]] }, 'P takes a whole number from 1 to 17'],
    [{ numbers: [[1, 2, 4]], separator: ';' }, '"separator" takes "," or "."'],
  ]) assert.throws(() => call('numbers', request), { message: failure }, JSON.stringify(request));
});

test('variantList: runs of consecutive numbers as ranges with an en dash', () => {
  for (const [numbers, text] of [
    [[3], 'Вариант 3'], [[3, 3], 'Вариант 3'], [[1, 3, 5, 6, 7], 'Варианты 1, 3, 5–7'],
    [[12, 13, 14, 15], 'Варианты 12–15'], [[2, 1], 'Варианты 1–2'], [[1, 2, 4, 5, 9], 'Варианты 1–2, 4–5, 9'],
  ]) assert.equal(variantList(numbers), text);
});

test('messages: both answers from one request; a list that is not one is refused', () => {
  assert.deepEqual(call('messages', { entries: [{ text: 'A', variant: 7 }], variants: [9, 8] }),
    { report: 'A.\nВариант 7', variantList: 'Варианты 8–9' });
  assert.deepEqual(call('messages', {}), {});
  for (const [request, failure] of [
    [{ entries: 'A' }, '"entries" takes a list of {text, variant}'],
    [{ entries: [{ variant: 1 }] }, '"entries" takes a list of {text, variant}'],
    [{ entries: [{ text: 'A', variant: 1.5 }] }, 'variant takes a whole number from 0 to 25'],
    [{ variants: [0] }, 'variants takes a whole number from 1 to 25'],
    [{ variants: 3 }, '"variants" takes a list of variants'],
  ]) assert.throws(() => call('messages', request), { message: failure }, JSON.stringify(request));
});

test('groupedMessages: each text once, in the order of its first appearance', () => {
  const text = groupedMessages([
    { text: 'B', variant: 2 }, { text: 'A', variant: 1 }, { text: 'B', variant: 3 }, { text: 'B', variant: 5 },
    { text: 'C', variant: null },
  ]);
  assert.equal(text, 'B.\nВарианты 2–3, 5\n\nA.\nВариант 1\n\nC');
});

test('groupedMessages: a text with its variants ends in a full stop; one outside any variant is shown as it came', () => {
  // The desktop's texts of one message each, its trailing blanks included.
  for (const [text, variant, shown] of [
    ['Перед сепаратором перегретый пар ', 4, 'Перед сепаратором перегретый пар.\nВариант 4'],
    ['Ошибка в задании Pq. Температура после ПП1 не выше температуры насыщения ', 12,
      'Ошибка в задании Pq. Температура после ПП1 не выше температуры насыщения.\nВариант 12'],
    ['Расчет остановлен.', 2, 'Расчет остановлен.\nВариант 2'],
    ['Так ли?', 1, 'Так ли?\nВариант 1'],
    ['Стоп!  ', 3, 'Стоп!\nВариант 3'],
    ['   ', 5, '\nВариант 5'],
    ['Без варианта ', 0, 'Без варианта '],
    ['Без варианта ', null, 'Без варианта '],
  ]) assert.equal(groupedMessages([{ text, variant }]), shown, JSON.stringify(text));
});
