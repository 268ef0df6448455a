// A modal dialog as an in-page window: a title bar, the page, and the template's controls as
// real HTML elements placed where the template puts them. Everything shown comes from the state
// the program sends; everything the pupil does goes back as an event. Also the message box.
import { drawIcon, replay } from './canvas.js';
import { el, label, update, updateAttribute } from './dom.js';
import { PageSurface } from './page_surface.js';

const FOCUSABLE = new Set(['button', 'edit', 'combo', 'radio', 'check']);

// What a dialog's controls are built from, as text: two windows of the same shape have the same
// elements, and differ only in what sync sets.
export function shapeOf(state, looks) {
  const controls = state.controls.map((c) => [c.id, c.kind, c.rect, !!c.default]);
  return JSON.stringify([state.client, controls, looks]);
}

export class DialogWidget {
  // send(event) queues an event for the program; isTop() says whether this dialog takes input;
  // pageMenu(e) opens the page menu where the pointer is.
  constructor(serial, state, send, isTop, pageMenu) {
    this.send = send;
    this.controls = new Map();  // control id (or "sINDEX" for a static without one) -> element
    const [w, h] = state.client;
    const titleId = `dlg-title-${serial}`;
    this.page = new PageSurface(w, h, 'dialog');
    this.page.canvas.setAttribute('role', 'img');
    this.page.listen(send, isTop, pageMenu);
    this.client = el('div', { class: 'client', style: `width:${w}px;height:${h}px` }, this.page.canvas);
    this.title = el('h2', { id: titleId }, state.title);
    this.root = el('section', { class: 'dialog', role: 'dialog', 'aria-modal': 'true',
      'aria-labelledby': titleId },
      el('header', { class: 'title' }, this.title, el('button', { type: 'button', class: 'close',
        'aria-label': '閉じる', onclick: () => send('user close') }, '×')),
      this.client);
    this.begin(serial, state);
  }

  // What the program sent of this dialog beyond the state; a part it left out is unchanged.
  take({ looks, names, enter }) {
    if (looks) this.looks = looks;
    if (names) this.names = names;
    if (enter !== undefined) this.enter = enter;
    if (!this.controls.size) this.build();
  }

  build() {
    this.shape = shapeOf(this.state, this.looks);
    let radioGroup = 0, prevKind = null;
    this.state.controls.forEach((c, i) => {
      const look = this.looks[i] || {};
      const [x, y, w, h] = c.rect;
      const pos = `left:${x}px;top:${y}px;width:${w}px;height:${h}px`;
      const id = `c${this.serial}-${i}`;
      const { text } = label(c.text, look.noPrefix);
      let e;
      switch (c.kind) {
        case 'button':
          e = el('button', { type: 'button', id, class: c.default ? 'button default' : 'button',
            style: pos }, text);
          e.addEventListener('click', () => this.send(`user press ${c.id}`));
          break;
        case 'edit':
          // Boxes take numbers, so touch screens show the keyboard's digits, unless marked for words.
          e = el('input', { type: 'text', id, class: 'edit', style: pos,
            inputmode: look.words ? 'text' : 'numeric', autocomplete: 'off', spellcheck: 'false',
            readonly: !!look.readOnly });
          e.addEventListener('input', (ev) => { if (!ev.isComposing) this.typed(c.id, e); });
          e.addEventListener('compositionend', () => this.typed(c.id, e));
          e.addEventListener('keydown', (ev) => this.editKey(ev));
          break;
        case 'check':
        case 'radio': {
          if (c.kind === 'radio' && prevKind !== 'radio') ++radioGroup;
          const input = el('input', c.kind === 'radio'
            ? { type: 'radio', id, name: `g${this.serial}-${radioGroup}` } : { type: 'checkbox', id });
          // A check box shows what the program says, not what the click did.
          input.addEventListener('click', (ev) => {
            if (c.kind === 'check') ev.preventDefault();
            this.send(`user press ${c.id}`);
          });
          e = el('label', { class: 'radio', style: pos }, input, el('span', {}, text));
          e.input = input;
          break;
        }
        case 'combo':
          e = el('select', { id, class: 'combo', style: `left:${x}px;top:${y}px;width:${w}px` });
          e.addEventListener('change', () => this.send(`user select ${c.id} ${e.selectedIndex}`));
          break;
        case 'group':
          e = el('fieldset', { class: 'group', style: pos }, el('legend', {}, text));
          break;
        case 'icon': {
          e = el('canvas', { class: 'icon', width: 32, height: 32, role: 'img',
            'aria-label': 'Velorin', style: `left:${x}px;top:${y}px;width:32px;height:32px` });
          drawIcon(e.getContext('2d'), 0, 0, 'application');
          break;
        }
        case 'frame':
          e = el('div', { class: 'frame', style: pos, 'aria-hidden': 'true' });
          break;
        default:
          // A text the program changes after a press (a verdict) is announced where it stands.
          e = el('div', { id, class: look.border ? 'static border' : 'static',
            style: `${pos};text-align:${look.align || 'left'}`, role: look.live ? 'status' : null },
          text);
      }
      const target = e.input || e;
      if (FOCUSABLE.has(c.kind)) {
        target.addEventListener('focus', () => {
          if (this.state.focus !== c.id) this.send(`focus ${c.id}`);
        });
      }
      prevKind = c.kind;
      if (c.id !== -1) target.dataset.control = c.id;
      this.controls.set(c.id === -1 ? `s${i}` : c.id, e);
      this.client.append(e);
    });
  }

  // A window to show, new or of the same shape as the one these controls showed last: its
  // serial and state; what the program sends beside the state comes with take, everything the
  // state says is set by the next sync, and the page is drawn then.
  begin(serial, state) {
    this.serial = serial;
    this.state = state;
    this.looks = [];
    this.names = [];
    this.enter = 0;
    this.lastFocus = 0;
    this.page.paints = -1;
  }

  // Takes the dialog off the page for good.
  close() {
    this.page.release();
    this.root.remove();
  }

  typed(id, input) { this.send(`user type ${id} ${JSON.stringify(input.value)}`); }

  // Escape closes; Enter presses the button the program names for it.
  editKey(e) {
    if (e.key === 'Escape') { e.preventDefault(); this.send('user close'); return; }
    if (e.key !== 'Enter' || e.isComposing) return;
    e.preventDefault();
    if (this.enter) this.send(`user press ${this.enter}`);
  }

  // Shows the dialog's state; ratio is the pixels of the screen per client pixel. True when the
  // page was drawn.
  sync(s, top, ratio) {
    this.state = s;
    update(this.title, 'textContent', s.title);
    this.root.classList.toggle('top', top);
    update(this.root, 'inert', !top);
    s.controls.forEach((c, i) => {
      const e = this.controls.get(c.id === -1 ? `s${i}` : c.id);
      if (!e) return;
      const look = this.looks[i] || {};
      const input = e.input || e;
      update(e, 'hidden', !!look.hidden);
      if ('disabled' in input) update(input, 'disabled', !!look.disabled);
      const name = this.names[i];
      if ((c.kind === 'edit' || c.kind === 'combo') && name) updateAttribute(input, 'aria-label', name);
      const { text } = label(c.text, look.noPrefix);
      switch (c.kind) {
        case 'edit':
          update(e, 'value', c.text);
          if (c.maxlength > 0) update(e, 'maxLength', c.maxlength);
          else e.removeAttribute('maxlength');
          update(e, 'readOnly', !!look.readOnly);
          break;
        case 'radio':
        case 'check': {
          update(e.input, 'checked', c.checked);
          const span = e.lastChild;
          update(span, 'textContent', text);
          break;
        }
        case 'combo': {
          const items = [...e.options].map((o) => o.text);
          if (items.length !== c.items.length || items.some((t, k) => t !== c.items[k])) {
            e.replaceChildren(...c.items.map((t) => el('option', {}, t)));
          }
          e.selectedIndex = c.selection;
          break;
        }
        case 'group': {
          const legend = e.firstChild;
          update(legend, 'textContent', text);
          break;
        }
        case 'button':
        case 'static':
          update(e, 'textContent', text);
          break;
        default: break;
      }
    });
    const drawn = !!s.ops && s.paints !== this.page.paints;
    if (drawn) {
      this.page.paints = s.paints;
      this.page.draw(s.ops, ratio);
    }
    const alt = s.reading || s.title;
    updateAttribute(this.page.canvas, 'aria-label', alt);
    if (!top) return drawn;
    // Focus follows the program's, unless the pupil is already there.
    if (s.focus !== this.lastFocus) {
      this.lastFocus = s.focus;
      const target = this.focusTarget(s.focus);
      if (target && document.activeElement !== target) target.focus({ preventScroll: true });
    }
    if (!this.root.contains(document.activeElement)) {
      (this.focusTarget(s.focus) || this.root.querySelector('.close')).focus({ preventScroll: true });
    }
    return drawn;
  }

  focusTarget(id) {
    const e = this.controls.get(id);
    return e && (e.input || e);
  }
}

// A text in each of the site's faces, at the sizes the topics mostly use.
const WARM_TEXTS = [['system', 16, 400], ['MS Serif', 13, 700], ['ＭＳ明朝', 16, 400],
  ['ＭＳＰゴシック', 16, 400]].map(([face, height, weight], i) => ({ op: 'text', x: 0, y: 20 * i,
  text: '組合せ 1', color: '#0000ff', opaque: false, font: { face, height, weight } }));

// One piece of idle work per face: its text drawn alone on a canvas of its own. A face's first
// use (its metrics, its characters' widths and shapes) is the costly part of warmUp, and in
// pieces none holds the page for long on a slow device.
export const warmFaces = WARM_TEXTS.map((text) => () => {
  const canvas = document.createElement('canvas');
  canvas.width = 120;
  canvas.height = 90;
  replay(canvas.getContext('2d'), [text], 120, 90, '#ffffff');
});

// Builds a dialog in layer, unseen, lays it out, draws its page and removes it: run
// while the page is idle, so that the first window a pupil opens does not also pay for the
// browser compiling that code, shaping its texts and drawing its characters. The dialog is the
// program's window when given ({ window, looks, names, enter }), else a small one with a control
// of each common kind.
export function warmUp(layer, ratio, given = null) {
  const rect = (y) => [0, y, 60, 24];
  const pen = { style: 'solid', width: 1, color: '#000000' };
  const state = { title: '', client: [120, 150], focus: 0, paints: 1, reading: '', controls: [
    { id: 1, kind: 'button', text: '開始', rect: rect(0), default: true },
    { id: 2, kind: 'edit', text: '2', rect: rect(30), maxlength: 5 },
    { id: -1, kind: 'static', text: '個ずつ', rect: rect(60) },
    { id: 3, kind: 'check', text: '表', rect: rect(90), checked: false },
    { id: -1, kind: 'group', text: '', rect: rect(120) }],
  ops: [...WARM_TEXTS, { op: 'line', from: [0, 100], to: [40, 100], pen }] };
  const shown = given ? given.window : state;
  const d = new DialogWidget('warm', shown, () => {}, () => false, null);
  d.take(given || { looks: [], names: [], enter: 1 });
  // Unseen without changing what its controls inherit (visibility would): it is never painted.
  d.root.style.opacity = '0';
  layer.append(d.root);
  d.sync(shown, false, ratio);
  // Styled as the top dialog over the modal layer, so that the styles the browser works out and
  // keeps for reuse are the ones a shown dialog looks up: what its controls inherit must match.
  const modal = layer.classList.contains('modal');
  layer.classList.add('modal');
  d.root.classList.add('top');
  d.root.inert = false;
  d.root.getBoundingClientRect();  // style and layout, as a shown dialog gets them
  layer.classList.toggle('modal', modal);
  d.close();
}

// A message box over the windows, with OK; the focus goes back where it was.
let messages = 0;
export function messageBox(caption, text) {
  const ok = el('button', { type: 'button', class: 'button default' }, 'OK');
  const textId = `message-${++messages}`;
  const box = el('section', { class: 'dialog message', role: 'alertdialog', 'aria-modal': 'true',
    'aria-label': caption, 'aria-describedby': textId },
    el('header', { class: 'title' }, el('h2', {}, caption)),
    el('div', { class: 'body' }, el('p', { id: textId, role: 'status' }, text), ok));
  const backdrop = el('div', { class: 'message-layer' }, box);
  const previous = document.activeElement;
  const done = () => { backdrop.remove(); previous?.focus?.({ preventScroll: true }); };
  ok.addEventListener('click', done);
  box.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' || e.key === 'Enter') { e.preventDefault(); done(); }
  });
  document.body.append(backdrop);
  ok.focus();
}
