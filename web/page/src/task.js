// ?task=CODE: the page opens with an assignment's study set, as the window's
// "Задание…" does: the choices a student makes for it, the switches, every
// field, and what the assignment asks shown under the page's title.
import * as core from './core.js';

export function taskFromAddress(search = globalThis.location.search) {
  return new URLSearchParams(search).get('task');
}

// page: { act(choice), inputs (name → input), showMessage(text) }. The
// body's data-task tells when it is done: "opened" or "refused".
export async function openTask(code, page) {
  let a;
  try {
    a = core.assignment(code);
  } catch (e) {
    document.body.dataset.task = 'refused';
    await page.showMessage(e.message);
    return null;
  }
  for (const choice of a.choices) page.act(choice);
  document.getElementById(a.pumpWork ? 'RG_Nas_0' : 'RG_Nas_1').checked = true;
  document.getElementById(a.wetness ? 'RG_WL_0' : 'RG_WL_1').checked = true;
  for (const [name, text] of Object.entries(a.fields)) page.inputs.get(name).value = text;
  let box = document.getElementById('taskText');
  if (!box) {
    box = document.createElement('section');
    box.id = 'taskText';
    box.className = 'task';
    document.querySelector('header').append(box);  // beside the title, outside the form's grid
  }
  box.textContent = '';
  const title = document.createElement('strong');
  title.textContent = `Задание ${a.code}`;
  box.append(title);
  for (const line of a.lines) {
    const p = document.createElement('div');
    p.textContent = line;
    box.append(p);
  }
  document.body.dataset.task = 'opened';
  return a;
}
