// The drill kinds' names by drill code, as the server's drill table gives them (read once
// after signing in); a code it does not know is shown by its number.
import * as api from './api.js';

let names = null;

export async function loadKinds() {
  if (names) return;
  const list = await api.kinds();
  names = new Map(list.map((k) => [Number(k.code), k.name]));
}

export function kindName(code) {
  return names?.get(Number(code)) ?? `ドリル ${code}`;
}
