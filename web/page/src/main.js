// The main window of the study in the browser: the choices, the fields, the
// bottom bar, the results table, the chart and the scheme picture.
import * as core from './core.js';
import { showMessage } from './dialogs.js';
import { openCycle } from './cycle.js';
import { workbookBytes, workbookName } from './sheet.js';
import { openQuiz } from './quiz.js';
import { addToReport, openReport } from './report.js';
import { openTask, taskFromAddress } from './task.js';

const $ = (id) => document.getElementById(id);
const inputs = new Map(); // short field name → <input>
// The core's catalogue, once it is loaded.
let cat = null;
const field = (name) => cat.fields.find((f) => f.name === name);

// What the last successful run showed: its request, its series and the
// cell texts the core wrote (what a user types into a cell is never read).
let shown = null;
let lastSeries = null;
let shownCells = null;
let chart = null;
// The selection model is replayed from the window's initial selection.
const actions = [];
let model = null;

function fieldInput(name, label, hint, parent) {
  const wrap = document.createElement('div');
  wrap.className = 'field';
  wrap.dataset.field = name;
  const id = `LbEd_${name}`;
  const lab = document.createElement('label');
  lab.htmlFor = id;
  lab.textContent = label;
  const input = document.createElement('input');
  input.id = id;
  input.name = name;
  input.value = '';
  input.autocomplete = 'off';
  input.spellcheck = false;
  input.inputMode = 'decimal';
  if (hint) {
    input.title = hint;
    input.setAttribute('aria-description', hint);
  }
  wrap.append(lab, input);
  parent.appendChild(wrap);
  inputs.set(name, input);
  return input;
}

function radioGroup(id, title, items, groupName, parent) {
  const fs = document.createElement('fieldset');
  fs.id = id;
  const legend = document.createElement('legend');
  legend.textContent = title;
  fs.appendChild(legend);
  for (const item of items) {
    const lab = document.createElement('label');
    const radio = document.createElement('input');
    radio.type = 'radio';
    radio.name = groupName;
    radio.id = item.control;
    radio.value = item.control;
    lab.append(radio, document.createTextNode(item.caption));
    lab.className = 'choice';
    fs.appendChild(lab);
  }
  parent.appendChild(fs);
  return fs;
}

// The window's fixed texts that the page's frame leaves to the catalogue:
// each element with data-text="window.maxima.0" begins with that text, one
// with data-label is named by it (an image's alt, a section's aria-label).
function fillTexts() {
  const text = (path) => path.split('.').reduce((part, key) => part[key], cat);
  for (const e of document.querySelectorAll('[data-text]')) e.prepend(text(e.dataset.text));
  for (const e of document.querySelectorAll('[data-label]'))
    e.setAttribute(e.tagName === 'IMG' ? 'alt' : 'aria-label', text(e.dataset.label));
}

function buildInputs() {
  const choices = $('choices');
  const { groups } = cat.window;
  // The schemes in the order of their places; the code follows the choice.
  const schemes = [...cat.schemes].sort((a, b) => a.place - b.place);
  radioGroup('GB_FreshSteam', groups.freshSteam, cat.window.freshSteam, 'freshSteam', choices);
  radioGroup('GB_Scheme', groups.scheme, schemes, 'scheme', choices);
  const argGroup = radioGroup('GB_Argument', groups.argument, cat.arguments, 'argument', choices);
  // A click on the group's free area, outside its choices.
  argGroup.addEventListener('click', (e) => {
    if (e.target === argGroup || e.target.tagName === 'LEGEND') act('argumentFreeArea');
  });
  for (const radio of choices.querySelectorAll('input[type=radio]')) {
    radio.addEventListener('change', () => { if (radio.checked) act(radio.id); });
  }
  const switches = document.createElement('div');
  switches.className = 'switches';
  choices.appendChild(switches);
  for (const { control, caption } of cat.window.switches) {
    radioGroup(control, caption, cat.window.switchItems.map((item, k) => ({ control: `${control}_${k}`, caption: item })),
      control, switches);
    $(`${control}_0`).checked = true;
  }

  const params = $('parameters');
  const labelled = (name, parent) => fieldInput(name, field(name).label, field(name).hint || '', parent);
  for (const a of cat.arguments) {
    const row = document.createElement('div');
    row.className = 'param-row';
    for (const name of [a.fixed, a.min, a.max]) labelled(name, row);
    params.appendChild(row);
  }

  const middle = $('middle');
  // The page gives the variant count no hint.
  const nvar = fieldInput('Nvar', field('Nvar').label, '', middle);
  nvar.readOnly = true;
  const label4 = document.createElement('p');
  label4.id = 'Label4';
  label4.textContent = cat.window.efficiencyFieldsCaption;
  middle.appendChild(label4);
  for (const name of cat.window.middleFields) labelled(name, middle);

  for (const f of cat.fields) inputs.get(f.name).value = f.default;
  // Enter in any field runs, while OK is enabled.
  for (const input of inputs.values()) {
    input.addEventListener('keydown', (e) => {
      if (e.key === 'Enter') {
        e.preventDefault();
        if (!$('BB_Ok').disabled) runStudy();
      }
    });
  }
  // The check of the Po field when PoMax loses the focus.
  inputs.get('P0max').addEventListener('blur', () => {
    if (inputs.get('P0').value === '') showMessage(cat.window.emptyField, cat.window.errorTitle);
  });
}

function buildTable() {
  const table = $('StrG_ID');
  const head = table.createTHead().insertRow();
  const headers = [cat.variantHeader, ...cat.columns.map((c) => c.header)];
  for (const h of headers) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = h;
    head.appendChild(th);
  }
  const body = table.createTBody();
  for (let v = 1; v <= cat.tableVariants; ++v) {
    const row = body.insertRow();
    const th = document.createElement('th');
    th.scope = 'row';
    const open = document.createElement('button');
    open.type = 'button';
    open.className = 'variant';
    open.textContent = String(v);
    open.title = core.filled(cat.cycle.variantCycle, v);
    open.disabled = true;
    open.addEventListener('click', () => openVariant(v));
    th.appendChild(open);
    row.appendChild(th);
    for (let c = 1; c < headers.length; ++c) editableCell(row.insertCell(), v);
    th.addEventListener('dblclick', () => openVariant(v));
    // A stopped variant's row says why when touched or clicked.
    row.addEventListener('click', (e) => {
      if (row.dataset.messages && e.target.tagName === 'TD' && !e.target.isContentEditable)
        showMessage(row.dataset.messages);
    });
  }
}

// As in the desktop grid, a cell may be typed into, but only once asked
// for (Enter, F2, a long press, or a double click where the row has no
// cycle to open): until then it is no Tab stop and brings up no keyboard.
// Nothing reads a typed text back.
function editableCell(cell, variant) {
  cell.tabIndex = -1;
  const stop = () => cell.removeAttribute('contenteditable');
  // A double click on a variant of the run opens its cycle, as on the desktop.
  cell.addEventListener('dblclick', () => { if (!cell.isContentEditable && !openVariant(variant)) editCell(cell); });
  cell.addEventListener('blur', stop);
  cell.addEventListener('keydown', (e) => {
    const editing = cell.isContentEditable;
    if (e.key === 'Enter' || (e.key === 'Escape' && editing) || (e.key === 'F2' && !editing)) {
      e.preventDefault();
      if (editing) stop();
      else editCell(cell);
    } else if (!editing && e.key.startsWith('Arrow')) {
      e.preventDefault();
      moveInTable(cell, e.key);
    }
  });
  let press = 0;
  let origin = null;
  cell.addEventListener('pointerdown', (e) => {
    if (e.pointerType !== 'touch') return;
    origin = [e.clientX, e.clientY];
    press = setTimeout(() => editCell(cell), 500);
  });
  const cancel = () => clearTimeout(press);
  cell.addEventListener('pointerup', cancel);
  cell.addEventListener('pointercancel', cancel);
  cell.addEventListener('pointermove', (e) => {
    if (origin && Math.hypot(e.clientX - origin[0], e.clientY - origin[1]) > 10) cancel();
  });
}

function editCell(cell) {
  cell.contentEditable = 'true';
  cell.focus();
  const range = document.createRange();
  range.selectNodeContents(cell);
  range.collapse(false);
  getSelection().removeAllRanges();
  getSelection().addRange(range);
}

function moveInTable(cell, key) {
  const row = cell.parentElement;
  const rows = [...row.parentElement.rows];
  let r = rows.indexOf(row), c = cell.cellIndex;
  if (key === 'ArrowUp') r = Math.max(0, r - 1);
  if (key === 'ArrowDown') r = Math.min(rows.length - 1, r + 1);
  if (key === 'ArrowLeft') c = Math.max(1, c - 1);
  if (key === 'ArrowRight') c = Math.min(row.cells.length - 1, c + 1);
  rows[r].cells[c].focus();
}

// --- the selection model ------------------------------------------------------

function applyModel() {
  for (const [name, flags] of Object.entries(model.choices)) {
    const radio = $(name);
    radio.checked = flags.selected;
    radio.disabled = !flags.enabled;
  }
  for (const [lbName, flags] of Object.entries(model.fields)) {
    const name = lbName.replace(/^LbEd_/, '');
    const input = inputs.get(name);
    input.disabled = !flags.enabled;
    input.parentElement.hidden = !flags.shown;
  }
  const picture = model.picture.replace(/^Ris_SXEM\//, 'schemes/').replace(/\.bmp$/, '.svg');
  $('Image1').src = picture;
  $('Image1').alt = `Схема: ${cat.schemes.find((s) => s.code === model.scheme).name}`;
}

function act(action) {
  const answer = core.selection([...actions, action]);
  if (answer.taken[answer.taken.length - 1]) actions.push(action);
  model = answer;
  applyModel();
}

// --- the run -------------------------------------------------------------------

function request() {
  const fields = {};
  for (const [name, input] of inputs) fields[name] = input.value;
  return {
    fields,
    scheme: model.scheme,
    argument: model.argument,
    freshSteam: model.freshSteam,
    pumpWork: $('RG_Nas_0').checked,
    wetness: $('RG_WL_0').checked,
    separator: ',',
  };
}

function writeCells(cells) {
  const rows = $('StrG_ID').tBodies[0].rows;
  cells.slice(0, cat.tableVariants).forEach((texts, i) => {
    texts.forEach((text, c) => { rows[i].cells[c + 1].textContent = text; });
  });
}

// After a run the desktop table has the efficiency columns of the variants
// selected; the page marks the same block.
function selectEfficiencyColumns(nvar) {
  const rows = $('StrG_ID').tBodies[0].rows;
  const efficiencies = [core.columnOf('KPDt'), core.columnOf('KPDi')];
  [...rows].forEach((row, i) => {
    for (let c = 1; c < row.cells.length; ++c)
      row.cells[c].classList.toggle('selected', i < nvar && efficiencies.includes(c));
  });
}

function setButtons(states) {
  for (const [id, on] of Object.entries(states)) $(id).disabled = !on;
}

// What the calculators and the property unit said during the run.
function runTexts(answer) {
  const known = answer.messageVariants && answer.warningVariants;
  return [
    ...answer.messages.map((text, i) => ({ text, variant: known ? answer.messageVariants[i] : null })),
    ...answer.warnings.map((text, i) => ({ text, variant: known ? answer.warningVariants[i] : null })),
  ];
}

async function runStudy() {
  const req = request();
  $('Chart1').dataset.bottomTitle = argumentTitle(req.argument);
  let answer;
  try {
    answer = core.study({ ...req, textVariants: true });
  } catch (e) {
    await showMessage(e.message, cat.window.programName);
    return;
  }
  const texts = runTexts(answer);
  if (answer.cells.length) {
    writeCells(answer.cells);
    selectEfficiencyColumns(answer.cells.length);
    showTable();
  }
  markStoppedRows(answer);
  if (texts.length) await showMessage(core.groupedMessages(texts));
  if (answer.rejection) {
    const r = answer.rejection;
    await showMessage(r.message);
    for (const name of r.emptied) if (inputs.has(name)) inputs.get(name).value = '';
    if (r.focus && inputs.has(r.focus)) inputs.get(r.focus).focus();
    return;
  }
  if (answer.error) {
    const failure = conversionFailure(answer.error);
    await showMessage(failure ? failure.message : answer.error, cat.window.programName);
    if (failure) failure.input.focus();
    return;
  }
  shown = req;
  lastSeries = answer.series;
  shownCells = answer.cells;
  const nvar = answer.series.X.length;
  for (const [i, button] of [...document.querySelectorAll('#StrG_ID button.variant')].entries())
    button.disabled = i + 1 > nvar;
  setButtons({ BB_Ok: false, Bt_Clear: true, BtLine: true, BtExcel: true });
}

// A text the run could not read as a number, told as the window tells it:
// the field by its label, the text as typed, and the focus put there. The
// field is the first shown and enabled one holding that text.
function conversionFailure(error) {
  const m = /^'(.*)' is not a valid (floating point|integer) value$/s.exec(error);
  if (!m) return null;
  const asRead = (text) => text.replace(/[.,]/, ',');
  const holding = [...inputs.values()].filter((i) => asRead(i.value) === m[1]);
  const input = holding.find((i) => !i.disabled && !i.parentElement.hidden) || holding[0];
  if (!input) return null;
  const caption = input.labels[0].textContent.replace(/=?\s*$/, '').trim();
  const { notANumber, wholeNumberWanted, numberWanted } = cat.window;
  const kind = m[2] === 'integer' ? wholeNumberWanted : numberWanted;
  return { input, message: core.filled(notANumber, caption, input.value, kind) };
}

// A variant the calculators stopped: every message that stopped it in the
// tooltip of its row, one a line, as the desktop joins them.
function markStoppedRows(answer) {
  const rows = $('StrG_ID').tBodies[0].rows;
  for (const row of rows) {
    row.title = '';
    delete row.dataset.messages;
    row.classList.remove('stopped');
  }
  // As in the window: only a run that finished marks the variants that stopped.
  if (!answer.messageVariants || answer.error || answer.rejection) return;
  const byVariant = new Map();
  answer.messages.forEach((text, i) => {
    const v = answer.messageVariants[i];
    if (v && v <= cat.tableVariants && answer.cells[v - 1] && answer.cells[v - 1][core.columnOf('KPDt') - 1] === '')
      byVariant.set(v, [...(byVariant.get(v) || []), text.trim()]);
  });
  for (const [v, texts] of byVariant) {
    const row = rows[v - 1];
    row.title = row.dataset.messages = texts.join('\n');
    row.classList.add('stopped');
  }
}

// Where the results are, so that OK and Line visibly do something on a
// phone or a scaled laptop: the element moved into the window above the
// bar, the least way that shows it whole, or its top at the window's top
// when it is taller than that.
function bringIntoView(element) {
  const box = element.getBoundingClientRect();
  const room = $('bar').getBoundingClientRect().top;
  if (box.top >= 0 && box.bottom <= room) return;
  const by = box.top > 0 && box.height <= room - 8 ? box.bottom - room + 4 : box.top - 4;
  window.scrollBy({ top: by, behavior: 'instant' });
}

function showTable() {
  bringIntoView($('resultsTitle').parentElement.querySelector('.table-scroll'));
  // Where the efficiency columns lie beyond the table's box, they come
  // first after the variant numbers; the inputs are a sideways scroll away.
  const scroller = document.querySelector('#results .table-scroll');
  const head = $('StrG_ID').tHead.rows[0].cells;
  scroller.scrollLeft = 0;
  const left = scroller.getBoundingClientRect().left + scroller.clientLeft;
  const [first, last] = [head[core.columnOf('KPDt')], head[core.columnOf('KPDi')]];
  if (last.getBoundingClientRect().right - left > scroller.clientWidth)
    scroller.scrollLeft = first.getBoundingClientRect().left - left - head[0].offsetWidth;
}

function clearResults() {
  for (const row of $('StrG_ID').tBodies[0].rows) {
    for (let c = 1; c < row.cells.length; ++c) row.cells[c].textContent = '';
    row.title = '';
    delete row.dataset.messages;
    row.classList.remove('stopped');
    for (const cell of row.cells) cell.classList.remove('selected');
  }
  for (const b of document.querySelectorAll('#StrG_ID button.variant')) b.disabled = true;
  showChart(false);
  setButtons({ BB_Ok: true, Bt_Clear: false, BtLine: false, BtSxem: false, BtExcel: false });
  shown = null;
}

// --- the chart -------------------------------------------------------------------

function showChart(on) {
  $('Chart1').hidden = !on;
  $('Image1').hidden = on;
}

function chartSize() {
  const width = Math.max(280, $('area').clientWidth - 8);
  return { width, height: Math.round(Math.min(480, Math.max(240, width * 0.55))) };
}

function drawChart() {
  showChart(true);
  const s = lastSeries;
  // A variant a message left without results has no point; the line joins its neighbours.
  const pct = (list) => list.map((v) => (v === null ? null : v * 100));
  const kpd = pct(s.KPDt), rankine = pct(s.KPDtR);
  const present = (list) => list.filter((v) => v !== null);
  const maxText = (list) => (present(list).length ? core.fixedText(Math.max(...present(list)), 2, 4) : '');
  $('Lb_MaxKPD').textContent = maxText(kpd);
  $('Lb_MaxKPDr').textContent = maxText(rankine);
  const all = [...present(kpd), ...present(rankine)];
  const lo = Math.min(...all), hi = Math.max(...all);
  const margin = (hi - lo) / 10;
  const range = hi > lo ? [lo - margin, hi + margin] : [lo - 1, hi + 1];
  const comma = (v) => String(v).replace('.', ',');
  const opts = {
    ...chartSize(),
    legend: { show: false },
    cursor: { show: true, points: { show: false } },
    scales: { x: { time: false }, y: { range: () => range } },
    // Once the plot has its size, the chart is brought into view.
    hooks: { ready: [() => bringIntoView($('Chart1'))] },
    axes: [
      { label: $('Chart1').dataset.bottomTitle || '', labelFont: '15px Arial', stroke: '#000',
        values: (u, v) => v.map((x) => comma(+x.toFixed(3))) },
      { label: cat.window.efficiencyAxis, labelFont: '15px Arial', stroke: '#000', size: 60,
        values: (u, v) => v.map((y) => comma(+y.toFixed(4))) },
    ],
    series: [
      {},
      { label: 'Series1', stroke: 'red', width: 2, points: { show: false }, spanGaps: true },
      { label: 'Series2', stroke: 'blue', width: 2, points: { show: false }, spanGaps: true },
    ],
  };
  if (chart) chart.destroy();
  $('chartPlot').replaceChildren();
  // The points in argument order, so that the line runs from the first variant.
  chart = new globalThis.uPlot(opts, [s.X, kpd, rankine], $('chartPlot'));
  setButtons({ BtLine: false, BtSxem: true });
}

const argumentTitle = (argument) => cat.arguments[argument - 1].title;

// --- the other buttons --------------------------------------------------------------

async function downloadWorkbook() {
  try {
    const { operations } = core.exportOperations(shown);
    const bytes = await workbookBytes(operations);
    const blob = new Blob([bytes], { type: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet' });
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = workbookName(cat.window.resultsTitle);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 60000);
  } catch (e) {
    await showMessage(e.message, cat.window.programName);
  }
}

// Whether variant v has a cycle to show, and then it is shown.
function openVariant(v) {
  if (!shown || v > lastSeries.X.length) return false;
  openCycle(shown, v, shownCells[v - 1][shown.argument - 1]);
  return true;
}

function openHelp() {
  const frame = $('HelpBrowser');
  if (frame.src === 'about:blank' || !frame.src.endsWith('TERBA_KPD.html')) frame.src = 'TERBA_KPD.html';
  $('HelpWindow').showModal();
}

function wireBar() {
  $('BB_Ok').addEventListener('click', runStudy);
  $('Bt_Clear').addEventListener('click', clearResults);
  $('BtLine').addEventListener('click', drawChart);
  $('BtSxem').addEventListener('click', () => { showChart(false); setButtons({ BtLine: true, BtSxem: false }); });
  $('BtExcel').addEventListener('click', downloadWorkbook);
  $('BtAddReport').addEventListener('click', () => addToReport(shown));
  $('BtReport').addEventListener('click', () => openReport(shown));
  $('BitHELP').addEventListener('click', () => window.open('ТЕОРИЯ.pdf', '_blank', 'noopener'));
  $('Bt_Control').addEventListener('click', openQuiz);
  $('BtReference').addEventListener('click', openHelp);
  document.addEventListener('keydown', (e) => {
    if (e.key === 'F1') { e.preventDefault(); openHelp(); }
  });
  let resizeTimer = 0;
  window.addEventListener('resize', () => {
    fitBar();
    clearTimeout(resizeTimer);
    resizeTimer = setTimeout(() => { if (chart && !$('Chart1').hidden) chart.setSize(chartSize()); }, 100);
  });
  const more = document.createElement('button');
  more.type = 'button';
  more.id = 'BarMore';
  more.textContent = '⋯';
  more.title = 'Все кнопки';
  more.setAttribute('aria-label', 'Все кнопки');
  more.setAttribute('aria-expanded', 'false');
  more.addEventListener('click', () => openBar(!$('bar').classList.contains('open')));
  $('bar').appendChild(more);
  // A button reached by Tab in a folded row opens the bar.
  $('bar').addEventListener('focusin', (e) => {
    if (e.target !== more && e.target.offsetTop > $('bar').clientHeight) openBar(true);
  });
}

function openBar(open) {
  $('bar').classList.toggle('open', open);
  $('BarMore').setAttribute('aria-expanded', String(open));
}

// The bar is one row of buttons; where they do not fit in one, it folds to
// its first row with a button that opens the rest.
function fitBar() {
  const bar = $('bar');
  bar.classList.remove('foldable');
  const buttons = [...bar.querySelectorAll('button:not(#BarMore)')];
  bar.classList.toggle('foldable', buttons.some((b) => b.offsetTop > buttons[0].offsetTop + 2));
}

// A new build, taken over by the service worker while this page shows the
// older one: said once, and the next load is the new version.
function watchUpdates() {
  const own = document.querySelector('meta[name=terba-version]').content;
  let told = false;
  navigator.serviceWorker.addEventListener('message', (e) => {
    if (told || !e.data || !e.data.version || e.data.version === own) return;
    told = true;
    $('updateNotice').hidden = false;
  });
  $('updateReload').addEventListener('click', () => location.reload());
  document.addEventListener('visibilitychange', async () => {
    if (document.visibilityState !== 'visible') return;
    const registration = await navigator.serviceWorker.getRegistration();
    registration?.update().catch(() => {});
  });
}

async function start() {
  try {
    await core.loadCore();
  } catch (e) {
    $('loading').textContent = `Расчётный модуль не загрузился: ${e.message}`;
    return;
  }
  cat = core.catalogue();
  fillTexts();
  buildInputs();
  buildTable();
  wireBar();
  setButtons({ BB_Ok: true, Bt_Clear: false, BtLine: false, BtSxem: false, BtExcel: false });
  model = core.selection([]);
  applyModel();
  showChart(false);
  $('loading').hidden = true;
  $('fmTERBA').hidden = false;
  fitBar();
  document.body.dataset.ready = 'true';
  const task = taskFromAddress();
  if (task !== null) openTask(task, { act, inputs, showMessage: (text) => showMessage(text, cat.window.programName) });
  // Once loaded, the page works without the network (where the browser
  // allows a service worker: on https or the loopback address).
  if ('serviceWorker' in navigator) {
    watchUpdates();
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
}

start();
