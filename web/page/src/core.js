// The computational core, loaded once: every call takes and gives JSON.
let core = null;

export async function loadCore() {
  // The loader is a classic script that defines createTerbaCore.
  core = await globalThis.createTerbaCore();
  return core;
}

function call(name, request) {
  const answer = JSON.parse(core[name](JSON.stringify(request)));
  if (answer && typeof answer.failure === 'string') throw new Error(answer.failure);
  return answer;
}

export const study = (request) => call('study', request);
export const selection = (actions) => call('selection', { actions });
export const exportOperations = (request) => call('exportOperations', request);
export const curves = (request) => call('curves', request);
export const quiz = (request) => call('quiz', request);
export const report = (request) => call('report', request);
export const assignment = (code) => call('assignment', { code });
