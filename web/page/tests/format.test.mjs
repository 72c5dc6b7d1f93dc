// The texts the page makes itself: the maxima boxes' numbers, the variant
// lists and the grouped box of a run, which reads as the desktop's.
import test from 'node:test';
import assert from 'node:assert/strict';
import { fixedText, groupedMessages, variantList } from '../src/format.js';

test('fixedText: two decimals, four significant digits, else the scientific form', () => {
  for (const [value, text] of [
    [36.2749, '36,27'], [35.375, '35,38'], [9.99999, '10,00'], [999.996, '1000,00'], [0, '0,00'],
    [-0.001, '0,00'], [-41.5, '-41,50'], [12345.6, '1,235E+04'], [12000, '1,2E+04'], [-99999.9, '-1E+05'], [Number.NaN, 'NAN'],
    [Number.POSITIVE_INFINITY, 'INF'], [Number.NEGATIVE_INFINITY, '-INF'],
  ]) assert.equal(fixedText(value, 2, 4), text, String(value));
});

test('variantList: runs of consecutive numbers as ranges with an en dash', () => {
  for (const [numbers, text] of [
    [[3], 'Вариант 3'], [[3, 3], 'Вариант 3'], [[1, 3, 5, 6, 7], 'Варианты 1, 3, 5–7'],
    [[12, 13, 14, 15], 'Варианты 12–15'], [[2, 1], 'Варианты 1–2'], [[1, 2, 4, 5, 9], 'Варианты 1–2, 4–5, 9'],
  ]) assert.equal(variantList(numbers), text);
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
