// The computational core, loaded once: every call takes and gives JSON. Its
// catalogue (schemes, arguments, fields, columns and the window's texts) is
// asked for once at start; the page renders from it.
let core = null;
let shared = null;

function call(name, request) {
  const answer = JSON.parse(core[name](JSON.stringify(request)));
  if (answer && typeof answer.failure === 'string') throw new Error(answer.failure);
  return answer;
}

export async function loadCore() {
  // The loader is a classic script that defines createTerbaCore.
  core = await globalThis.createTerbaCore();
  shared = call('catalogue', {});
  return core;
}

export const catalogue = () => shared;

export const study = (request) => call('study', request);
export const selection = (actions) => call('selection', { actions });
export const exportOperations = (request) => call('exportOperations', request);
export const curves = (request) => call('curves', request);
export const quiz = (request) => call('quiz', request);
export const report = (request) => call('report', request);
export const assignment = (code) => call('assignment', { code });

// The results table's number texts: D decimals, at most P significant
// digits, the comma for separator; no value, no text.
export const fixedTexts = (numbers) => call('numbers', { numbers }).texts;
export const fixedText = (value, D, P) => fixedTexts([[value ?? null, D, P]])[0];
// A state point's number with its column's decimals.
export const pointText = (value, decimals) => fixedText(value, decimals, shared.cycle.pointDigits);

// The texts of one run grouped as the window's box shows them: each text
// once, with the variants it came from.
export const groupedMessages = (entries) => call('messages', { entries }).report;
// "Вариант 3", "Варианты 1, 3, 5–7".
export const variantList = (variants) => call('messages', { variants }).variantList;

// The result column (1, 2, …) that shows a study's series "KPDt", "T0", ….
export const columnOf = (series) => shared.columns.findIndex((c) => c.series === series) + 1;

// A catalogue text with its "%1", "%2", … filled in.
export const filled = (text, ...values) => text.replace(/%(\d)/g, (m, k) => String(values[k - 1]));
