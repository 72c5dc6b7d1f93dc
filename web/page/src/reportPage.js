// The lab report's own page, a page of the site (so the service worker
// serves it, with the network or without): it asks the page that opened it
// for the report, shows it, and wires the print button and the names typed
// on the title page, copied into the signatures and kept in the browser for
// the next report. The page marks itself ready once shown and wired.
function typed(names) {
  const out = {};
  for (const n of document.querySelectorAll('.name')) out[n.dataset.key] = n.textContent.trim();
  for (const c of document.querySelectorAll('[data-copy]')) c.textContent = out[c.dataset.copy] || '';
  try {
    localStorage.setItem(names, JSON.stringify(out));
  } catch {
    // A private window keeps nothing: the names stay on this page only.
  }
}

function show(html) {
  const made = new DOMParser().parseFromString(html, 'text/html');
  document.title = made.title;
  document.head.append(...made.head.querySelectorAll('style'));
  document.body.replaceWith(document.adoptNode(made.body));
  const names = document.body.dataset.names;
  document.getElementById('print').addEventListener('click', () => print());
  for (const e of document.querySelectorAll('.name')) e.addEventListener('input', () => typed(names));
  document.body.dataset.ready = 'true';
}

const opener = window.opener;
if (opener) {
  addEventListener('message', (event) => {
    if (event.source === opener && event.origin === location.origin && typeof event.data === 'string')
      show(event.data);
  });
  opener.postMessage('report', location.origin);
}
