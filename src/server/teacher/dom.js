// Building elements without HTML strings, so nothing a pupil typed is ever parsed as markup.
export function el(tag, props = {}, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(props)) {
    if (k === 'class') e.className = v;
    else if (k.startsWith('on')) e.addEventListener(k.slice(2), v);
    else if (v !== undefined && v !== null && v !== false) e.setAttribute(k, v === true ? '' : v);
  }
  for (const c of children.flat()) if (c !== null && c !== undefined && c !== false) e.append(c);
  return e;
}

// "2026/12/09 17:05" in the teacher's own time zone.
export function formatTime(seconds) {
  if (!seconds) return '—';
  const d = new Date(seconds * 1000);
  const p = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}/${p(d.getMonth() + 1)}/${p(d.getDate())} ${p(d.getHours())}:${p(d.getMinutes())}`;
}

// The rate of correct first tries as a whole percent, and one of five shades for it. The shades
// are steps of lightness of one hue, so they read in grey too; the figure is always beside them.
export function rateOf(attempts, correct) {
  if (!attempts) return { percent: null, level: 0 };
  const percent = Math.round((100 * correct) / attempts);
  const level = percent >= 90 ? 5 : percent >= 70 ? 4 : percent >= 50 ? 3 : percent >= 30 ? 2 : 1;
  return { percent, level };
}

export const LEVEL_TEXTS = ['記録なし', '30%未満', '30〜49%', '50〜69%', '70〜89%', '90%以上'];
