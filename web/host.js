// Starts the program in the page and carries events between the page and the program. Every
// input is queued as one event; the program's innermost loop takes them one at a time, and
// after each the page is handed the new state to show.
import createVelorin from './velorin.js';
import builtStart from './start_view.js';
import { Ui } from './ui.js';
import { messageBox, warmFaces } from './dialog_widget.js';
import { download, printHtml } from './page_tools.js';
import { BrowserRecord } from './record.js';
import { send, startOutbox, joinCode } from './outbox.js';
import './offline.js';

const FONTS = [
  ['Velorin Gothic', 'fonts/ipag.woff2'],
  ['Velorin PGothic', 'fonts/ipagp.woff2'],
  ['Velorin Mincho', 'fonts/ipam.woff2'],
];

const WARM_RUNS = 3;

// The main view and menu as the program first showed them on the last visit, kept to be shown
// at once on the next while the program starts; on a first visit, those the build wrote from
// the program's start. The program's own first state replaces them unless it is the same text
// (the same build and settings), which it nearly always is.
const START_KEY = 'velorin-start';
function lastStart() {
  try {
    const kept = JSON.parse(localStorage.getItem(START_KEY));
    return kept && typeof kept.sync === 'string' && typeof kept.menu === 'string' ? kept : null;
  } catch { return null; }  // storage off, or not ours
}

class EventQueue {
  constructor() {
    this.events = [];
    this.waiting = null;
  }
  push(text) {
    if (this.waiting) {
      const w = this.waiting;
      this.waiting = null;
      w(text);
    } else {
      this.events.push(text);
    }
  }
  next() {
    if (this.events.length) return Promise.resolve(this.events.shift());
    return new Promise((resolve) => { this.waiting = resolve; });
  }
  // Drops the queued lines of a script run that stopped.
  dropRun(run) {
    this.events = this.events.filter((e) => !e.startsWith(`line ${run} `) && e !== `end ${run}`);
  }
}

function showError(message) {
  const panel = document.getElementById('error');
  if (!panel || !panel.hidden) return;
  panel.querySelector('.detail').textContent = String(message);
  panel.hidden = false;
  panel.querySelector('button').focus();
}

export async function start() {
  window.addEventListener('error', (e) => showError(e.message || e.error));
  window.addEventListener('unhandledrejection', (e) => {
    if (!(e.reason && e.reason.velorinScript)) showError(e.reason && (e.reason.message || e.reason));
  });
  document.querySelector('#error button').addEventListener('click', () => location.reload());

  const queue = new EventQueue();
  const runs = new Map();
  let nextRun = 1;
  let module = null;
  const ui = new Ui((event) => queue.push(event), () => runs.size > 0);

  const record = new BrowserRecord();
  const toWasm = (text) => {
    const size = module.lengthBytesUTF8(text) + 1;
    const ptr = module._malloc(size);
    module.stringToUTF8(text, ptr, size);
    return ptr;
  };
  const kept = lastStart() || builtStart;
  let shownFirst = null;  // the kept first state, once it is on the screen
  let firstSync = null;   // the program's own first state, once it has come
  const host = {
    async nextEvent() { return toWasm(await queue.next()); },
    sync(payload) {
      if (firstSync === null) {
        firstSync = payload;
        setTimeout(started, 0);
        if (payload === shownFirst) return;  // on the screen already
        if (shownFirst !== null) ui.reset();
      }
      ui.sync(JSON.parse(payload));
    },
    messageBox,
    scriptDone(run, error) {
      const r = runs.get(run);
      if (!r) return;
      runs.delete(run);
      if (error) {
        queue.dropRun(run);
        const e = new Error(error);
        e.velorinScript = true;
        r.reject(e);
      } else {
        r.resolve();
      }
    },
    guide(message, wparam, lparam) { ui.guide(message, wparam, lparam); },
    help(file, command) { ui.help(file, command); },
    print(index) { ui.print(index); },
    // Kept settings live in localStorage under "velorin." and the key; storage that is
    // switched off keeps nothing, and the program goes on with its defaults.
    settingGet(key) {
      let value = null;
      try { value = localStorage.getItem(`velorin.${key}`); } catch { /* storage off */ }
      return value === null ? 0 : toWasm(value);
    },
    settingSet(key, value) {
      try {
        if (value === null) localStorage.removeItem(`velorin.${key}`);
        else localStorage.setItem(`velorin.${key}`, value);
        return 1;
      } catch { return 0; }
    },
    recordLoad() { return toWasm(JSON.stringify(record.rows)); },
    recordAppend(json) {
      record.append(JSON.parse(json), () => messageBox('Velorin',
        'このブラウザーでは学習記録を保存できません。結果はこのページを閉じるまで残ります。'));
    },
    recordMarkSent(json) {
      record.markSent(JSON.parse(json)).catch((e) => console.warn('velorin: record', e));
    },
    fetch(id, method, url, token, body) {
      send((e) => queue.push(e), id, method, url, token, body);
    },
    download(name, bytes) { download(name, new Blob([bytes])); },
    printHtml,
  };

  // The main view is drawn in the first font and the page's own text is in the second; the
  // third, of topics' headings, is asked for once the program runs, so that on a slow line it
  // does not share it with what the first paint needs. A page drawn before its font arrives is
  // drawn again when it does; HTML text shows in a stand-in face until then.
  const loadFont = ([family, url]) => {
    const font = new FontFace(family, `url(${url})`, { display: 'swap' }).load()
      .then((f) => document.fonts.add(f));
    font.catch((e) => console.warn('velorin: fonts', e));
    return font;
  };
  const fonts = FONTS.slice(0, 2).map(loadFont);
  if (kept) {
    fonts[0].then(() => {
      if (firstSync !== null) return;
      try {
        ui.sync(JSON.parse(kept.sync));
        ui.setMenu(JSON.parse(kept.menu));
        shownFirst = kept.sync;
      } catch (e) {  // kept by another build: the program's own state is awaited
        console.warn('velorin: kept start', e);
        ui.reset();
      }
    }, () => {});
  }
  // The program's WebAssembly is asked for once the first paint is on the screen: on a slow line
  // it would otherwise share the line with what that paint needs, and hold it back by seconds.
  // A page that is not shown, or a browser that does not report its paints, asks at once; a
  // paint that is never reported holds it back one second at most.
  const painted = new Promise((resolve) => {
    if (document.visibilityState === 'hidden' ||
        !PerformanceObserver.supportedEntryTypes?.includes('paint')) {
      resolve();
      return;
    }
    new PerformanceObserver((list, observer) => {
      if (!list.getEntriesByName('first-contentful-paint').length) return;
      observer.disconnect();
      resolve();
    }).observe({ type: 'paint', buffered: true });
    setTimeout(resolve, 1000);
  });
  const ready = painted.then(() => createVelorin({
    host,
    noInitialRun: true,
    onAbort: (what) => showError(what),
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
  }));
  [module] = await Promise.all([ready, fonts[0].catch(() => {}), record.load()]);
  fonts.push(...FONTS.slice(2).map(loadFont));
  ui.svgOf = (index) => module.UTF8ToString(module._velorin_svg(index));
  // A kept start on the screen reaches it before the program's start holds the page: one frame
  // is let through first (or 50 ms, where a hidden page has no frames).
  if (shownFirst !== null) {
    await Promise.race([new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))),
      new Promise((r) => setTimeout(r, 50))]);
  }

  window.velorin = {
    // Runs script lines on the live page, with the verbs and errors of --script.
    script(text) {
      const run = nextRun++;
      const lines = String(text).split('\n');
      if (lines.length && lines[lines.length - 1] === '') lines.pop();
      return new Promise((resolve, reject) => {
        runs.set(run, { resolve, reject });
        lines.forEach((l, i) => queue.push(`line ${run} ${i + 1} ${l}`));
        queue.push(`end ${run}`);
      });
    },
    // The record's outbox as the page keeps it: the oldest unsent markings and the counts.
    outbox: {
      unsent: (max) => record.unsent(max),
      counts: () => record.counts(),
    },
    // The state as "render FILE.json" writes it.
    state() { return module.UTF8ToString(module._velorin_state()); },
  };
  try {
    module.callMain([]);
  } catch (e) {
    if (e !== 'unwind' && !(e && e.name === 'ExitStatus')) showError(e);
  }
  // A class server that served the page is the address to offer for joining, and a teacher's
  // QR code (/?join=CODE) opens joining that class.
  startOutbox((e) => queue.push(e)).then((origin) => {
    if (origin) queue.push(`site ${origin}`);
    const code = joinCode();
    if (!code) return;
    // Once opened, the address loses the code, so a reload does not open the dialog again.
    history.replaceState(null, '', location.pathname);
    queue.push(`join ${code}`);
  });
  // Once the program's start has sent its first state: the menu bar is built from the program's
  // menu, and both are kept for the next visit when the first state showed no dialog.
  let menuCame;
  const menuShown = new Promise((resolve) => { menuCame = resolve; });
  function started() {
    const menu = module.UTF8ToString(module._velorin_menu());
    const items = JSON.parse(menu);
    if (!(shownFirst !== null && firstSync === shownFirst && menu === kept.menu)) ui.setMenu(items);
    menuCame(items);
    const changed = firstSync !== kept?.sync || menu !== kept?.menu;
    if (changed && !JSON.parse(firstSync).serials.length) {
      try {
        localStorage.setItem(START_KEY, JSON.stringify({ sync: firstSync, menu }));
      } catch { /* storage off or full: the next start waits for the program */ }
    }
  }
  // Once the program has started and the page has its fonts, the page and the program each run
  // a window's code out of sight, a few times: the browser compiles code on its first call and
  // optimises it after a few more, and without this the pupil's first window would wait for
  // both. Then an event that does nothing (a comment line) takes the path every event takes,
  // and the program makes, paints and closes each window of its menu, so that whichever a pupil
  // opens first has its code compiled.
  const idle = window.requestIdleCallback
    ? (f) => requestIdleCallback(f, { timeout: 1000 }) : (f) => setTimeout(f, 200);
  // Each piece is a task of its own, so that none holds the page for long on a slow device, and
  // at the lowest priority where the browser has one: input and painting go first, and a piece
  // need not wait for a frame's idle moment.
  const later = window.scheduler?.postTask
    ? (f) => scheduler.postTask(f, { priority: 'background' }) : idle;
  // The program's side of a window is two pieces: made and painted, then written for the page.
  const windowPieces = (id) => [() => module._velorin_warm(id, 1),
    () => module._velorin_warm(id, 0)];
  const pieces = [...warmFaces];
  for (let i = 0; i < WARM_RUNS; ++i) pieces.push(() => ui.warm(), ...windowPieces(0));
  pieces.push(() => queue.push('user #'));
  const warmNext = () => {
    if (!pieces.length) { performance.mark('velorin-warmed'); return; }
    pieces.shift()();
    later(warmNext);
  };
  Promise.all([Promise.allSettled(fonts), menuShown]).then(([, menu]) => {
    for (const item of menu.items ?? []) {
      if (item.id && item.level) pieces.push(...windowPieces(item.id));
    }
    idle(warmNext);
  });
  // A topic the pupil points at in the menu is run once more out of sight, in the moment before
  // it is chosen, by the program and by the page with the program's window: the page's side of
  // a window (its controls' styles, its texts' glyphs) is readied only for the one the pupil is
  // about to open, so that the start does not pay for every topic's.
  const prepared = new Set();
  ui.prepare = (id) => {
    if (prepared.has(id)) return;
    prepared.add(id);
    idle(() => {
      const text = module.UTF8ToString(module._velorin_warm(id, 0));
      if (text) ui.warm(JSON.parse(text));
      performance.mark('velorin-prepared');
    });
  };
}
