// The learning record in the browser's database (IndexedDB): read whole before the program
// starts, then each new attempt written through as the program makes it. Each row carries the
// id the class server knows it by, and whether the server has it ("sent").
const DB = 'velorin';
const STORE = 'attempts';

function open() {
  return new Promise((resolve, reject) => {
    const req = indexedDB.open(DB, 2);
    req.onupgradeneeded = (e) => {
      const store = e.oldVersion < 1
        ? req.result.createObjectStore(STORE, { autoIncrement: true })
        : req.transaction.objectStore(STORE);
      if (e.oldVersion < 2) store.createIndex('id', 'id', { unique: false });
    };
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
    req.onblocked = () => reject(new Error('the record is open in an older page'));
  });
}

// A random UUID (version 4); crypto.randomUUID is missing on pages served without TLS.
export function uuid() {
  const b = crypto.getRandomValues(new Uint8Array(16));
  b[6] = (b[6] & 0x0f) | 0x40;
  b[8] = (b[8] & 0x3f) | 0x80;
  const h = [...b].map((x) => x.toString(16).padStart(2, '0')).join('');
  return `${h.slice(0, 8)}-${h.slice(8, 12)}-${h.slice(12, 16)}-${h.slice(16, 20)}-${h.slice(20)}`;
}

export class BrowserRecord {
  constructor() {
    this.db = null;
    this.rows = [];
    this.warned = false;
  }

  // Reads every attempt, giving rows kept before ids existed one of their own; a browser that
  // keeps no database leaves the record empty.
  async load() {
    try {
      this.db = await open();
      this.rows = await new Promise((resolve, reject) => {
        const rows = [];
        const tx = this.db.transaction(STORE, 'readwrite');
        const req = tx.objectStore(STORE).openCursor();
        req.onsuccess = () => {
          const cursor = req.result;
          if (!cursor) return;
          const row = cursor.value;
          if (typeof row.id !== 'string' || !row.id) {
            row.id = uuid();
            row.sent = false;
            cursor.update(row);
          }
          rows.push(row);
          cursor.continue();
        };
        tx.oncomplete = () => resolve(rows);
        tx.onerror = () => reject(tx.error);
      });
    } catch (e) {
      console.warn('velorin: the learning record cannot be read', e);
      this.db = null;
    }
    return this.rows;
  }

  // Writes one attempt; says once when results cannot be kept.
  append(row, warn) {
    if (!this.db) {
      if (!this.warned) warn();
      this.warned = true;
      return;
    }
    const tx = this.db.transaction(STORE, 'readwrite');
    tx.objectStore(STORE).add(row);
    tx.onerror = () => {
      if (!this.warned) warn();
      this.warned = true;
    };
  }

  // Notes that the class server has these attempts.
  markSent(ids) {
    if (!this.db) return;
    const index = this.db.transaction(STORE, 'readwrite').objectStore(STORE).index('id');
    for (const id of ids) {
      const req = index.openCursor(IDBKeyRange.only(id));
      req.onsuccess = () => {
        const cursor = req.result;
        if (!cursor) return;
        cursor.update({ ...cursor.value, sent: true });
        cursor.continue();
      };
    }
  }
}
