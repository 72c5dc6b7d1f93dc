// Keeps the whole site for use without the network: on install every file
// the build lists in offline.txt is stored, and from then on each request is
// answered from the store first. A new build lists a new version, whose
// store replaces the old one.
const LIST = 'offline.txt';

async function siteList() {
  const text = await (await fetch(LIST, { cache: 'no-store' })).text();
  const [first, ...files] = text.split('\n').filter(Boolean);
  return { version: first.replace(/^version /, ''), files };
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const { version, files } = await siteList();
    const cache = await caches.open(`terba-${version}`);
    await cache.addAll(['./', ...files.map((f) => encodeURI(f))]);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const { version } = await siteList().catch(() => ({ version: null }));
    if (version)
      for (const name of await caches.keys()) if (name !== `terba-${version}`) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith((async () => {
    const stored = await caches.match(event.request, { ignoreSearch: true });
    return stored || fetch(event.request);
  })());
});
