// The learning record in the browser's database (IndexedDB): read whole before the program
// starts, then each new attempt written through as the program makes it. Each attempt carries
// an id (a UUID) and whether the class server has it, so the record is also the outbox.
const DB = 'velorin';
const STORE = 'attempts';
const VERSION = 2;

// A random UUID (version 4); crypto.randomUUID needs a secure context, getRandomValues not.
export function newUuid() {
  if (globalThis.crypto?.randomUUID) return crypto.randomUUID();
  const b = crypto.getRandomValues(new Uint8Array(16));
  b[6] = (b[6] & 0x0f) | 0x40;
  b[8] = (b[8] & 0x3f) | 0x80;
  const h = Array.from(b, (x) => x.toString(16).padStart(2, '0')).join('');
  return `${h.slice(0, 8)}-${h.slice(8, 12)}-${h.slice(12, 16)}-${h.slice(16, 20)}-${h.slice(20)}`;
}

// Rows kept before version 2 get an id, "not sent", their try of the exercise (in the order
// they were made), no help seen and no diagnosis.
function upgradeRows(store) {
  const tries = new Map();
  store.openCursor().onsuccess = (e) => {
    const cursor = e.target.result;
    if (!cursor) return;
    const row = cursor.value;
    const exercise = `${row.code}/${row.subMode}/${row.seed}`;
    const n = (tries.get(exercise) || 0) + 1;
    tries.set(exercise, n);
    if (typeof row.id !== 'string') {
      cursor.update({
        ...row, id: newUuid(), sent: false, try: n, seen: false, diagnosis: '',
      });
    }
    cursor.continue();
  };
}

function open() {
  return new Promise((resolve, reject) => {
    const req = indexedDB.open(DB, VERSION);
    req.onupgradeneeded = (e) => {
      const db = req.result;
      const store = e.oldVersion < 1
        ? db.createObjectStore(STORE, { autoIncrement: true })
        : req.transaction.objectStore(STORE);
      if (e.oldVersion < 2) {
        upgradeRows(store);
        store.createIndex('id', 'id', { unique: false });
      }
    };
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
    req.onblocked = () => reject(new Error('the record is open in an older page'));
  });
}

export class BrowserRecord {
  constructor() {
    this.db = null;
    this.rows = [];
    this.warned = false;
  }

  // Reads every attempt; a browser that keeps no database leaves the record empty.
  async load() {
    try {
      this.db = await open();
      this.rows = await new Promise((resolve, reject) => {
        const req = this.db.transaction(STORE).objectStore(STORE).getAll();
        req.onsuccess = () => resolve(req.result);
        req.onerror = () => reject(req.error);
      });
    } catch (e) {
      console.warn('velorin: the learning record cannot be read', e);
      this.db = null;
    }
    return this.rows;
  }

  warn(tell) {
    if (!this.warned) tell();
    this.warned = true;
  }

  // Writes one attempt; says once when results cannot be kept.
  append(row, warn) {
    this.rows.push(row);
    if (!this.db) {
      this.warn(warn);
      return;
    }
    const tx = this.db.transaction(STORE, 'readwrite');
    tx.objectStore(STORE).add(row);
    tx.onerror = () => this.warn(warn);
  }

  // The outbox: the oldest max attempts not sent yet, oldest first.
  unsent(max) {
    return this.rows.filter((r) => !r.sent).slice(0, Math.max(0, max));
  }

  // Counts for a status line.
  counts() {
    const sent = this.rows.filter((r) => r.sent).length;
    return { sent, unsent: this.rows.length - sent };
  }

  // Marks the attempts with these ids sent, here and in the database; resolves when stored.
  markSent(ids) {
    const wanted = new Set(ids);
    for (const r of this.rows) if (wanted.has(r.id)) r.sent = true;
    if (!this.db || wanted.size === 0) return Promise.resolve();
    return new Promise((resolve, reject) => {
      const tx = this.db.transaction(STORE, 'readwrite');
      const index = tx.objectStore(STORE).index('id');
      for (const id of wanted) {
        index.openCursor(IDBKeyRange.only(id)).onsuccess = (e) => {
          const cursor = e.target.result;
          if (!cursor) return;
          cursor.update({ ...cursor.value, sent: true });
          cursor.continue();
        };
      }
      tx.oncomplete = () => resolve();
      tx.onerror = () => reject(tx.error);
    });
  }
}
