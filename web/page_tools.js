// The page menu of a dialog (save the page as a picture, print it, read it aloud), and the
// browser's side of saving and printing.
import { el } from './dom.js';

export const READ_ALOUD_KEY = 'Ctrl+Shift+R';
export function isReadAloudKey(e) {
  return e.ctrlKey && e.shiftKey && !e.altKey && e.key.toUpperCase() === 'R';
}

let openMenu = null;
let closer = null;
function closePageMenu() {
  openMenu?.remove();
  openMenu = null;
  if (closer) document.removeEventListener('pointerdown', closer);
}

// Opens the page menu of dialog d at the pointer; speech reads aloud, svg() is the page as SVG.
export function pageMenu(d, e, speech, svg) {
  closePageMenu();
  const s = d.state;
  const item = (text, action, disabled, hint) => el('li', { role: 'none' }, el('button', {
    type: 'button', role: 'menuitem', class: 'item', disabled, title: hint,
    onclick: () => { closePageMenu(); action(); } }, text));
  // 「読み上げ」: the page's reading in a Japanese voice; greyed, with the reason, without one.
  const why = speech.unavailable() || (s.reading ? null : 'このページには読み上げる文がありません');
  const read = item(why ? `読み上げ（${why}）` : '読み上げ', () => speech.speak(d.serial, s.reading),
                    !!why, why);
  read.querySelector('button').append(el('kbd', {}, READ_ALOUD_KEY));
  const menu = el('ul', { class: 'page-menu', role: 'menu', 'aria-label': 'ページ' },
    item('画像として保存…', () => saveDialog(d.page, s.title, svg)),
    item('印刷…', () => printPage(d.page, s.title)),
    read);
  menu.style.left = `${e.clientX}px`;
  menu.style.top = `${e.clientY}px`;
  menu.addEventListener('keydown', (ev) => {
    const buttons = [...menu.querySelectorAll('button:not(:disabled)')];
    const i = buttons.indexOf(document.activeElement);
    if (ev.key === 'Escape') { ev.preventDefault(); closePageMenu(); }
    else if (ev.key === 'ArrowDown') { ev.preventDefault(); buttons[(i + 1) % buttons.length]?.focus(); }
    else if (ev.key === 'ArrowUp') { ev.preventDefault(); buttons[(i - 1 + buttons.length) % buttons.length]?.focus(); }
  });
  document.body.append(menu);
  const r = menu.getBoundingClientRect();
  if (r.right > innerWidth) menu.style.left = `${Math.max(0, innerWidth - r.width)}px`;
  if (r.bottom > innerHeight) menu.style.top = `${Math.max(0, innerHeight - r.height)}px`;
  openMenu = menu;
  menu.querySelector('button:not(:disabled)')?.focus();
  setTimeout(() => document.addEventListener('pointerdown', closer = (ev) => {
    if (!menu.contains(ev.target)) closePageMenu();
  }), 0);
}

// The page alone under its title, fitted to the paper by the print style.
export function printPage(page, title) {
  const sheet = el('div', { id: 'print-sheet' }, el('h1', {}, title),
    el('img', { src: page.copy(3).toDataURL('image/png'), alt: title }));
  document.body.append(sheet);
  const cleanup = () => { sheet.remove(); window.removeEventListener('afterprint', cleanup); };
  window.addEventListener('afterprint', cleanup);
  window.print();
  setTimeout(cleanup, 1000);
}

// "画像として保存…": a PNG at twice the resolution or an SVG, under a name the pupil picks.
function saveDialog(page, title, svg) {
  const name = el('input', { type: 'text', value: `${title}.png`, 'aria-label': 'ファイル名' });
  const png = el('input', { type: 'radio', name: 'fmt', checked: true });
  const vector = el('input', { type: 'radio', name: 'fmt' });
  const ext = () => (vector.checked ? '.svg' : '.png');
  const fix = () => { name.value = name.value.replace(/\.(png|svg)$/i, '') + ext(); };
  png.addEventListener('change', fix);
  vector.addEventListener('change', fix);
  const save = el('button', { type: 'button', class: 'button default' }, '保存');
  const cancel = el('button', { type: 'button', class: 'button' }, 'キャンセル');
  const box = el('section', { class: 'dialog message', role: 'dialog', 'aria-modal': 'true',
    'aria-label': '画像として保存' },
    el('header', { class: 'title' }, el('h2', {}, '画像として保存')),
    el('div', { class: 'body' },
      el('label', { class: 'field' }, 'ファイル名 ', name),
      el('div', { class: 'formats' }, el('label', {}, png, ' PNG (2倍の解像度)'),
        el('label', {}, vector, ' SVG')),
      el('div', { class: 'buttons' }, save, cancel)));
  const layer = el('div', { class: 'message-layer' }, box);
  const close = () => layer.remove();
  cancel.addEventListener('click', close);
  save.addEventListener('click', () => {
    const file = name.value.trim() || `${title}${ext()}`;
    if (vector.checked) {
      download(file, new Blob([svg()], { type: 'image/svg+xml' }));
      close();
    } else {
      page.copy(2).toBlob((b) => { download(file, b); close(); }, 'image/png');
    }
  });
  box.addEventListener('keydown', (e) => { if (e.key === 'Escape') close(); });
  document.body.append(layer);
  name.focus();
}

// A page of the program's own HTML (a worksheet) printed through a frame of its own.
export function printHtml(html) {
  const frame = el('iframe', { class: 'print-frame', title: '印刷', 'aria-hidden': 'true' });
  frame.srcdoc = html;
  frame.addEventListener('load', () => {
    frame.contentWindow.focus();
    frame.contentWindow.print();
    setTimeout(() => frame.remove(), 60000);
  });
  document.body.append(frame);
}

export function download(file, blob) {
  const a = el('a', { href: URL.createObjectURL(blob), download: file });
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}
