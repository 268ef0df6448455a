// The page's side of sending markings to the class: requests through fetch (each answer goes
// back to the program as a queued event), the network's return, a send each minute, the
// server that served the page, and the join code of a teacher's QR code (/?join=CODE).
const TIMEOUT_MS = 10000;

// Sends one request; the answer, or why there was none, is pushed as "http ID STATUS BODY".
export async function send(push, id, method, url, token, body) {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), TIMEOUT_MS);
  try {
    const headers = { 'Content-Type': 'application/json' };
    if (token) headers.Authorization = `Bearer ${token}`;
    const res = await fetch(url, {
      method, headers, body: method === 'GET' ? undefined : body, signal: abort.signal,
      cache: 'no-store', credentials: 'omit',
    });
    push(`http ${id} ${res.status} ${(await res.text()).replace(/\n/g, ' ')}`);
  } catch (e) {
    const why = abort.signal.aborted ? 'no answer within 10 seconds' : `no answer (${e.message})`;
    push(`http ${id} 0 ${why.replace(/\n/g, ' ')}`);
  } finally {
    clearTimeout(timer);
  }
}

// Starts the page's part: sends again when the network returns and each minute. Resolves to
// the page's own origin when a Velorin server served it (kept as the class server's address
// to offer), else to ''.
export async function startOutbox(push) {
  window.addEventListener('online', () => push('online'));
  setInterval(() => push('send'), 60 * 1000);
  if (location.protocol !== 'http:' && location.protocol !== 'https:') return '';
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), 3000);
  try {
    const res = await fetch('/healthz', { cache: 'no-store', signal: abort.signal });
    if (!res.ok || (await res.text()).trim() !== 'ok') return '';
    return location.origin;
  } catch {
    return '';  // offline, or not a class server
  } finally {
    clearTimeout(timer);
  }
}

// The join code in the page's address, letters, digits and hyphens only; '' when none.
export function joinCode() {
  const code = new URLSearchParams(location.search).get('join') || '';
  return /^[A-Za-z0-9-]{1,16}$/.test(code) ? code : '';
}
