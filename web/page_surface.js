// A window's page: a canvas that replays the program's display list at the device's pixel ratio
// and the desk's scale, and passes clicks, taps and keys on it back to the program.
import { replay, fontsPending } from './canvas.js';
import { el } from './dom.js';

// The colours behind the pages and the scheme's map of the pages' colours, as the program sends
// them; copies for printing and saving keep the program's own.
export const screen = { view: '#ffffff', dialog: '#f0f0f0', colors: {} };

const LONG_PRESS_MS = 550;

// Canvases of closed dialogs, kept for the next: a canvas that has drawn before keeps its
// context, which a new one sets up on its first drawing (a good part of opening a window).
const spare = [];
const SPARE_KEPT = 2;

export class PageSurface {
  // background: 'view', 'dialog' or a colour of its own.
  constructor(width, height, background) {
    this.canvas = spare.pop() || el('canvas', { class: 'page' });
    this.listening = new AbortController();
    this.width = width;
    this.height = height;
    this.background = background;
    this.canvas.style.width = `${width}px`;
    this.canvas.style.height = `${height}px`;
    this.ops = [];
    this.paints = -1;
  }

  // Gives the canvas back once its window has closed: its listeners and names go, and the
  // surface draws no more.
  release() {
    const c = this.canvas;
    if (!c) return;
    this.canvas = null;
    this.listening.abort();
    c.remove();
    for (const name of ['role', 'aria-label', 'tabindex']) c.removeAttribute(name);
    if (spare.length < SPARE_KEPT) spare.push(c);
  }

  draw(ops, ratio, plain = false) {
    if (!this.canvas) return;
    this.ops = ops;
    const w = Math.round(this.width * ratio), h = Math.round(this.height * ratio);
    if (this.canvas.width !== w || this.canvas.height !== h) {
      this.canvas.width = w;
      this.canvas.height = h;
    }
    const ctx = this.canvas.getContext('2d');
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    replay(ctx, ops, this.width, this.height, screen[this.background] || this.background,
           plain ? {} : screen.colors);
    // A page in a font that is still on its way is drawn again once the font is here.
    const pending = fontsPending(ops);
    if (pending.length) {
      Promise.all(pending.map((f) => document.fonts.load(f))).then(() => {
        if (this.ops === ops) this.draw(ops, ratio, plain);
      }, () => {});
    }
  }

  // A copy of the page in the program's own colours at a resolution of its own.
  copy(ratio) {
    const c = new PageSurface(this.width, this.height, '#ffffff');
    c.draw(this.ops, ratio, true);
    return c.canvas;
  }

  // Client pixel of a pointer event.
  point(e) {
    const r = this.canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * this.width / r.width),
            Math.floor((e.clientY - r.top) * this.height / r.height)];
  }

  // Clicks on the page go to the program while live() says it takes input: a mouse or pen
  // button at once; a tap when the finger lifts, while a finger held still opens menu(e).
  listen(send, live, menu) {
    let touch = null;
    const canvas = this.canvas;
    const { signal } = this.listening;
    const on = (type, f) => canvas.addEventListener(type, f, { signal });
    on('pointerdown', (e) => {
      if (e.button !== 0 || !live()) return;
      e.preventDefault();
      const [x, y] = this.point(e);
      if (e.pointerType !== 'touch') { send(`user click ${x} ${y}`); return; }
      touch = { x, y, cx: e.clientX, cy: e.clientY, id: e.pointerId, timer: menu &&
        setTimeout(() => { touch = null; menu(e); }, LONG_PRESS_MS) };
    });
    on('pointermove', (e) => {
      if (touch && e.pointerId === touch.id && Math.hypot(e.clientX - touch.cx, e.clientY - touch.cy) > 10) {
        clearTimeout(touch.timer);
        touch = null;
      }
    });
    on('pointerup', (e) => {
      if (!touch || e.pointerId !== touch.id) return;
      clearTimeout(touch.timer);
      if (live()) send(`user click ${touch.x} ${touch.y}`);
      touch = null;
    });
    on('pointercancel', () => { if (touch) clearTimeout(touch.timer); touch = null; });
    if (menu) {
      on('contextmenu', (e) => {
        e.preventDefault();
        if (live() && e.pointerType !== 'touch') menu(e);
      });
    }
    this.listenKeys(send, live, menu, on);
  }

  // The keyboard reaches what a click reaches: on a focused page the arrow keys move a marker
  // (a character cell at a time, a quarter with Shift), Enter or Space clicks where it stands,
  // and the menu key or Shift+F10 opens the page menu.
  listenKeys(send, live, menu, on) {
    const canvas = this.canvas;
    canvas.tabIndex = 0;
    let marker = null;
    let at = [Math.floor(this.width / 2), Math.floor(this.height / 2)];
    const show = () => {
      if (!marker) {
        marker = el('div', { class: 'page-cursor', 'aria-hidden': 'true' });
        canvas.after(marker);
      }
      marker.style.left = `${canvas.offsetLeft + at[0]}px`;
      marker.style.top = `${canvas.offsetTop + at[1]}px`;
      marker.hidden = false;
    };
    const hide = () => { if (marker) marker.hidden = true; };
    on('focus', () => { if (canvas.matches(':focus-visible')) show(); });
    on('blur', hide);
    on('pointerdown', hide);
    on('keydown', (e) => {
      const step = e.shiftKey ? 4 : 16;
      const moves = { ArrowLeft: [-step, 0], ArrowRight: [step, 0], ArrowUp: [0, -step], ArrowDown: [0, step] };
      if (moves[e.key] && !e.altKey && !e.ctrlKey) {
        at = [Math.min(this.width - 1, Math.max(0, at[0] + moves[e.key][0])),
              Math.min(this.height - 1, Math.max(0, at[1] + moves[e.key][1]))];
      } else if ((e.key === 'Enter' || e.key === ' ') && live()) {
        send(`user click ${at[0]} ${at[1]}`);
      } else if (menu && (e.key === 'ContextMenu' || (e.key === 'F10' && e.shiftKey))) {
        const r = canvas.getBoundingClientRect();
        menu({ clientX: r.left + at[0] * r.width / this.width, clientY: r.top + at[1] * r.height / this.height });
      } else {
        return;
      }
      e.preventDefault();
      e.stopPropagation();
      show();
    });
  }
}
