// Keeps the site for use without the network, one store per version of the
// site. The build writes the version and the hash of every file into the
// SITE line, so a new build is a new worker: it takes the files whose hash
// it already holds from the older store and fetches the rest, then takes
// over at once and tells the open pages which version it serves. The large
// files of one button each (onUse) are fetched when first asked for and kept.
//
// A page is loaded from the network first when the network answers: when the
// page found there is of another version than the store's, that page and
// everything it asks for come from the network, so a new build shows on the
// first load after it, whole and never mixed with the stored one.
const SITE = null;
const STORE = `terba-${SITE.version}`;
const HASH = 'X-Terba-Hash';
const scope = new URL(self.registration.scope);
const fresh = new Set(); // the pages loaded from a newer build than the store's

function siteName(url) {
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = decodeURIComponent(url.pathname.slice(scope.pathname.length));
  return name === '' ? 'index.html' : name;
}

const hashOf = async (bytes) => [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))]
  .map((b) => b.toString(16).padStart(2, '0')).join('').slice(0, 20);
const keyOf = (name) => new URL(encodeURI(name), scope).href;

// The headers a kept answer carries on: its type and the server's policies,
// so that a page served from the store is held to them as one from the
// network is (and a page it opens stays its own, not cut off from it).
const KEPT_HEADERS = ['Content-Security-Policy', 'Cross-Origin-Opener-Policy', 'X-Content-Type-Options', 'Referrer-Policy'];

// A response as kept: its bytes, its type, its policies and the hash they have.
async function kept(response, hash) {
  const bytes = await response.arrayBuffer();
  if (await hashOf(bytes) !== hash) return null;
  const headers = { 'Content-Type': response.headers.get('Content-Type') || 'application/octet-stream', [HASH]: hash };
  for (const name of KEPT_HEADERS) if (response.headers.has(name)) headers[name] = response.headers.get(name);
  return new Response(bytes, { status: 200, headers });
}

const policiesOf = (response) => JSON.stringify(KEPT_HEADERS.map((name) => response.headers.get(name)));

// A file of the same bytes from an older store, when it was kept under the
// policies the server gives now.
async function earlierCopy(name, hash, policies) {
  for (const key of await caches.keys()) {
    if (key === STORE || !key.startsWith('terba-')) continue;
    const found = await (await caches.open(key)).match(keyOf(name));
    if (found && found.headers.get(HASH) === hash && policiesOf(found) === policies) return found;
  }
  return null;
}

async function fetchKept(name, hash) {
  const response = await fetch(keyOf(name), { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const copy = await kept(response, hash);
  // The server holds another build already: this version cannot be kept whole.
  if (!copy) throw new Error(`${name} is of another build`);
  return copy;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const store = await caches.open(STORE);
    // The page is new with every build, so it is always fetched; its answer
    // carries the policies the server gives now.
    const index = await fetchKept('index.html', SITE.install['index.html']);
    const policies = policiesOf(index);
    await store.put(keyOf('index.html'), index);
    await Promise.all(Object.entries(SITE.install).filter(([name]) => name !== 'index.html').map(async ([name, hash]) => {
      await store.put(keyOf(name), (await earlierCopy(name, hash, policies)) || (await fetchKept(name, hash)));
    }));
    for (const [name, hash] of Object.entries(SITE.onUse)) {
      const found = await earlierCopy(name, hash, policies);
      if (found) await store.put(keyOf(name), found);
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) if (key !== STORE && key.startsWith('terba-')) await caches.delete(key);
    await self.clients.claim();
    for (const client of await self.clients.matchAll({ type: 'window' }))
      client.postMessage({ version: SITE.version });
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'version') event.source?.postMessage({ version: SITE.version });
});

const pageVersion = (text) => /<meta name="terba-version" content="([^"]*)">/.exec(text)?.[1];

async function page(event) {
  let response;
  try {
    response = await fetch(event.request, { cache: 'no-cache' });
  } catch {
    return (await caches.match(keyOf('index.html'), { cacheName: STORE })) || Response.error();
  }
  if (response.ok && pageVersion(await response.clone().text()) !== SITE.version && event.resultingClientId)
    fresh.add(event.resultingClientId);
  return response;
}

async function file(event, name) {
  if (fresh.has(event.clientId)) return fetch(event.request);
  const store = await caches.open(STORE);
  const found = await store.match(keyOf(name));
  if (found) return found;
  const hash = SITE.onUse[name];
  if (hash === undefined) return fetch(event.request);
  const response = await fetch(event.request);
  const copy = response.ok ? await kept(response.clone(), hash) : null;
  if (copy) await store.put(keyOf(name), copy);
  return response;
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const name = siteName(new URL(event.request.url));
  if (name === null) return;
  if (event.request.mode === 'navigate' && name === 'index.html') event.respondWith(page(event));
  else event.respondWith(file(event, name));
});
