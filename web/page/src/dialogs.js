// Message boxes, one at a time, each answered by its OK. A box that comes
// while another is open waits its turn, as modal boxes do.
let queue = Promise.resolve();
let pending = 0;

export function showMessage(text, title = '') {
  ++pending;
  queue = queue.then(() => new Promise((resolve) => {
    const box = document.getElementById('messageBox');
    document.getElementById('messageTitle').textContent = title || 'TERBA';
    document.getElementById('messageText').textContent = text;
    box.addEventListener('close', () => { --pending; resolve(); }, { once: true });
    box.showModal();
  }));
  return queue;
}

// Settles once every box asked for so far is answered and the page's own
// steps that waited for those answers have run (they waited first); and
// the count of boxes shown or waiting.
export function messagesDone() { return queue; }
export function messagesPending() { return pending; }
