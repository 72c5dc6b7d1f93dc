// The knowledge test over the question file the desktop program uses. The
// core's session is replayed from its draws and the answers given so far,
// so the page keeps only those.
import * as core from './core.js';
import { showMessage } from './dialogs.js';

const $ = (id) => document.getElementById(id);
let bytes = null;
let session = null; // { askCount, draws, answers }

async function questionBytes() {
  if (!bytes) {
    const response = await fetch('DopFile/TestVopr.txt');
    if (!response.ok) throw new Error(`Не найден файл вопросов "DopFile/TestVopr.txt"`);
    bytes = [...new Uint8Array(await response.arrayBuffer())];
  }
  return bytes;
}

// The draws of the question order: one in 1..j for j from the number of
// questions down to 2, as the session asks for them. The number stands on
// the file's first line; a file the session refuses needs none.
function drawsFor(fileBytes) {
  let first = '';
  for (const b of fileBytes) {
    if (b === 10 || b === 13) break;
    first += String.fromCharCode(b);
  }
  const count = Number.parseInt(first.trim(), 10);
  const draws = [];
  if (Number.isInteger(count) && count >= 1 && count <= 200) {
    const random = new Uint32Array(1);
    for (let j = count; j >= 2; --j) {
      crypto.getRandomValues(random);
      draws.push(1 + (random[0] % j));
    }
  }
  return draws;
}

function setRunning(running) {
  $('ButOtwet').disabled = !running;
  $('ButPusk').disabled = running;
  $('LEd_SadKolVopr').disabled = running;
}

function showQuestion(q) {
  $('Memo1').textContent = q.question;
  const box = $('answers');
  box.replaceChildren();
  q.options.forEach((text, i) => {
    const lab = document.createElement('label');
    const radio = document.createElement('input');
    radio.type = 'radio';
    radio.name = 'answer';
    radio.value = String(i + 1);
    lab.append(radio, document.createTextNode(text));
    box.appendChild(lab);
  });
  $('quizProgress').textContent = `Вопрос ${q.asked} из ${session.askCount}`;
}

function clearQuestion() {
  $('Memo1').textContent = '';
  $('answers').replaceChildren();
  $('quizProgress').textContent = '';
}

async function start() {
  try {
    const fileBytes = await questionBytes();
    const askCount = $('LEd_SadKolVopr').value;
    const draws = drawsFor(fileBytes);
    const answer = core.quiz({ bytes: fileBytes, askCount, draws, answers: [] });
    if (answer.refusal) {
      await showMessage(answer.refusal);
      return;
    }
    session = { askCountText: askCount, askCount: Number.parseInt(askCount, 10), draws, answers: [] };
    showQuestion(answer.shown[0]);
    setRunning(true);
  } catch (e) {
    await showMessage(e.message);
  }
}

async function answerQuestion() {
  if (!session) return;
  const checked = document.querySelector('#answers input:checked');
  session.answers.push(checked ? Number(checked.value) : 0);
  const answer = core.quiz({ bytes, askCount: session.askCountText, draws: session.draws,
    answers: session.answers });
  if (!answer.grade) {
    showQuestion(answer.shown[answer.shown.length - 1]);
    return;
  }
  const total = session.askCount;
  session = null;
  clearQuestion();
  setRunning(false);
  await showMessage(`${answer.grade.message}\nПравильных ответов: ${answer.score} из ${total}`);
}

let wired = false;
export function openQuiz() {
  if (!wired) {
    $('ButPusk').addEventListener('click', start);
    $('ButOtwet').addEventListener('click', answerQuestion);
    wired = true;
  }
  $('fmControl').showModal();
}
