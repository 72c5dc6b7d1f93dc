// Message boxes, one at a time, each answered by its OK. A box that comes
// while another is open waits its turn, as modal boxes do.
let queue = Promise.resolve();

export function showMessage(text, title = '') {
  queue = queue.then(() => new Promise((resolve) => {
    const box = document.getElementById('messageBox');
    document.getElementById('messageTitle').textContent = title || 'TERBA';
    document.getElementById('messageText').textContent = text;
    box.addEventListener('close', () => resolve(), { once: true });
    box.showModal();
  }));
  return queue;
}

// The box's text while one is open (for the page's tests and assistive use).
export function messagesDone() { return queue; }
