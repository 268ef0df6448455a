// The teacher's list of pupils' names: kept in this browser's localStorage per class, never sent
// to the server, which knows pupils only by their 出席番号.
const KEY = 'velorin-teacher-names';

// Reads pasted lines such as "1 山田太郎", "2,佐藤 花子", "3\t鈴木" or "４番　田中" into
// number → name. Lines without a number from 1 to 99 at the start are skipped and counted.
export function parseNames(text) {
  const names = new Map();
  let skipped = 0;
  for (const raw of text.split(/\r\n|\r|\n/)) {
    const line = raw.replace(/[０-９]/g, (c) => String.fromCharCode(c.charCodeAt(0) - 0xfee0))
      .replace(/"/g, '').trim();
    if (!line) continue;
    const m = /^(\d+)\s*(?:番)?\s*[,，、:：\t ]?\s*(.*)$/u.exec(line);
    const n = m ? Number(m[1]) : 0;
    const name = m ? m[2].trim() : '';
    if (n < 1 || n > 99 || !name) { ++skipped; continue; }
    names.set(n, name);
  }
  return { names, skipped };
}

// The list as the teacher would type it again, ordered by number.
export function formatNames(names) {
  return [...names.entries()].sort((a, b) => a[0] - b[0]).map(([n, s]) => `${n} ${s}`).join('\n');
}

function readAll() {
  try {
    return JSON.parse(localStorage.getItem(KEY) || '{}') || {};
  } catch {
    return {};
  }
}

export function loadNames(classId) {
  const entry = readAll()[classId] || {};
  return new Map(Object.entries(entry).map(([n, s]) => [Number(n), String(s)]));
}

// Returns false when the browser keeps nothing (private mode, storage full).
export function saveNames(classId, names) {
  const all = readAll();
  if (names.size) all[classId] = Object.fromEntries(names);
  else delete all[classId];
  try {
    localStorage.setItem(KEY, JSON.stringify(all));
    return true;
  } catch {
    return false;
  }
}
