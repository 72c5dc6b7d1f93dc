// The script of the lab report's own page: the print button, and the names
// typed on the title page copied into the signatures and kept in the
// browser for the next report. The page marks itself ready once wired.
const names = document.body.dataset.names;

function typed() {
  const out = {};
  for (const n of document.querySelectorAll('.name')) out[n.dataset.key] = n.textContent.trim();
  for (const c of document.querySelectorAll('[data-copy]')) c.textContent = out[c.dataset.copy] || '';
  try {
    localStorage.setItem(names, JSON.stringify(out));
  } catch {
    // A private window keeps nothing: the names stay on this page only.
  }
}

document.getElementById('print').addEventListener('click', () => print());
for (const e of document.querySelectorAll('.name')) e.addEventListener('input', typed);
document.body.dataset.ready = 'true';
