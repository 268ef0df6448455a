// The windows in the page: the main frame with its menu bar and view, and each modal dialog as
// an in-page window over the desk. The program hands over what changed after each event; this
// applies it, lays the desk out on the screen, runs the windows' timers, and carries the
// program's guide notices, help and printing to the browser.
import { DialogWidget, shapeOf, warmUp } from './dialog_widget.js';
import { update, updateAttribute } from './dom.js';
import { MenuBar } from './menu_bar.js';
import { PageSurface, screen } from './page_surface.js';
import { isReadAloudKey, pageMenu, printPage } from './page_tools.js';
import { Speech } from './speech.js';

// Closed dialogs kept, hidden, for the same window opening again: building a dialog's controls
// and laying them out is a good part of opening it.
const KEEP_CLOSED = 2;

export class Ui {
  // send(event) queues an event for the program; scripting() says whether a script runs.
  constructor(send, scripting) {
    this.send = send;
    this.scripting = scripting;
    this.desk = document.getElementById('desk');
    this.workspace = document.getElementById('workspace');
    this.frame = document.getElementById('frame');
    this.caption = document.getElementById('caption');
    this.layer = document.getElementById('dialogs');
    this.menuBar = new MenuBar(document.getElementById('menubar'), (id) => this.command(id),
                               () => !this.dialogs.length && !this.state?.exited,
                               (id) => this.prepare(id));
    this.view = null;
    this.dialogs = [];  // DialogWidget, bottom first
    this.closed = [];   // DialogWidget closed, oldest first
    this.timers = new Map();  // "serial:id:ms" -> interval
    this.state = null;
    this.display = null;
    this.scale = 1;
    this.speech = new Speech();
    this.svgOf = () => '';  // set by the host: window index -> SVG text
    this.prepare = () => {};  // set by the host: readies a command's window before it is chosen
    this.guideChannel = 'BroadcastChannel' in window ? new BroadcastChannel('velorin-guide') : null;
    document.addEventListener('keydown', (e) => this.onKey(e));
    window.addEventListener('resize', () => this.fit());
    // An on-screen keyboard shrinks the visible part of the page: the desk is fitted above it,
    // so the box being typed into stays in sight.
    window.visualViewport?.addEventListener('resize', () => this.fit());
    matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener?.('change', () => this.redrawAll());
  }

  ratio() { return (window.devicePixelRatio || 1) * Math.max(this.scale, 0.25); }

  // Forgets a state shown before the program's own, which is then applied as the first.
  reset() {
    this.view?.canvas.remove();
    this.view = null;
    this.state = null;
  }

  setMenu(menu) {
    this.menuBar.set(menu);
    this.checked = null;
    if (this.state) this.menuBar.check(this.state.checked);
  }

  command(id) {
    if (this.dialogs.length || this.state?.exited) return;
    this.send(`user command ${id}`);
  }

  onKey(e) {
    if (this.menuBar.onKey(e)) { e.preventDefault(); return; }
    if (isReadAloudKey(e) && this.dialogs.length) {
      e.preventDefault();
      const d = this.dialogs[this.dialogs.length - 1];
      if (d.state.reading && !this.speech.unavailable()) this.speech.speak(d.serial, d.state.reading);
    }
  }

  // The scheme and text size the program keeps: the furniture's colours as CSS custom
  // properties, the pages' colours through the replay.
  applyDisplay(display) {
    const root = document.documentElement;
    for (const [name, value] of Object.entries(display.css)) root.style.setProperty(name, value);
    root.dataset.scheme = display.scheme;
    root.dataset.textsize = String(display.textsize);
    // Message boxes and menus outside the desk grow with the text size too.
    root.style.setProperty('--text-scale', String(display.textsize / 100));
    screen.view = display.css['--page-view'];
    screen.dialog = display.css['--page-dialog'];
    screen.colors = {};
    this.display = display;
  }

  // What changed after an event: the state, and of each open dialog what the state leaves out
  // (its controls' looks and names, the button Enter presses); a window's ops come only when it
  // has painted again, the display only when it changed.
  sync({ serials, dialogs, state, display, colors }) {
    const first = !this.state;
    this.state = state;
    if (display) this.applyDisplay(display);
    if (colors) Object.assign(screen.colors, colors);
    // The page comes with the caption the program starts with: it is left as it stands.
    update(document, 'title', state.caption);
    update(this.caption, 'textContent', state.caption);
    const checked = state.checked.join(' ');
    if (checked !== this.checked) {
      this.checked = checked;
      this.menuBar.check(state.checked);
    }
    const [viewState, ...dialogStates] = state.windows;
    // The desk is fitted to the screen before anything is drawn on it.
    if (first && viewState) this.createView(viewState);
    if (first || display) this.fit();
    if (viewState) this.syncView(viewState);
    // Dialogs that have gone; then new ones; then every open one's controls and page.
    while (this.dialogs.length && (this.dialogs.length > serials.length ||
           this.dialogs[this.dialogs.length - 1].serial !== serials[this.dialogs.length - 1])) {
      this.putAway(this.dialogs.pop());
    }
    for (let i = this.dialogs.length; i < serials.length; ++i) {
      const d = this.takeBack(serials[i], dialogStates[i], dialogs[i]) ||
        new DialogWidget(serials[i], dialogStates[i], this.send,
          () => this.dialogs[this.dialogs.length - 1] === d,
          (e) => pageMenu(d, e, this.speech, () => this.svgOf(this.dialogs.indexOf(d) + 1)));
      d.take(dialogs[i]);
      this.dialogs.push(d);
      // A kept dialog is shown where it waits, still laid out, unless an open dialog follows it
      // there: the page's order is the order of the windows.
      if (d.root.parentNode !== this.layer || this.dialogs.some((o) =>
        d.root.compareDocumentPosition(o.root) & Node.DOCUMENT_POSITION_FOLLOWING)) {
        this.layer.append(d.root);
      }
      d.root.classList.remove('closed');
      this.placeDialog(d);
      // On a desk larger than the screen a new dialog is scrolled into sight.
      if (this.workspace.classList.contains('scrolls')) {
        d.root.scrollIntoView({ block: 'nearest', inline: 'start' });
      }
    }
    // The desk's own changes come before any dialog's, so that the style the first canvas text
    // forces is worked out once for all of them.
    const modal = this.dialogs.length > 0;
    this.layer.classList.toggle('modal', modal);
    update(this.frame, 'inert', modal);
    update(document.getElementById('ended'), 'hidden', !state.exited);
    const top = this.dialogs.length - 1;
    let drawn = false;
    this.dialogs.forEach((d, i) => {
      d.take(dialogs[i]);
      drawn = d.sync(dialogStates[i], i === top, this.ratio()) || drawn;
    });
    this.syncTimers();
    this.speech.follow(new Map(this.dialogs.map((d, i) => [d.serial, dialogStates[i].reading])));
    if (display && !first) this.redrawAll();
    document.body.dataset.paints = String(state.windows.reduce((a, w) => a + w.paints, 0));
    // A dialog's page is on the screen with the frame after this, its controls and focus set.
    if (drawn) performance.mark('velorin-page-paint');
  }

  // A dialog the program has closed waits hidden where it stands, so that showing it again needs
  // no new layout; the oldest beyond KEEP_CLOSED goes.
  putAway(d) {
    if (d.root.contains(document.activeElement)) document.activeElement.blur();
    d.root.classList.remove('top');
    d.root.classList.add('closed');
    this.closed.push(d);
    if (this.closed.length > KEEP_CLOSED) this.closed.shift().close();
  }

  // A kept dialog of the new window's shape, given the new window; else null.
  takeBack(serial, state, given) {
    const shape = shapeOf(state, given.looks || []);
    const at = this.closed.findIndex((d) => d.shape === shape);
    if (at < 0) return null;
    const [d] = this.closed.splice(at, 1);
    d.begin(serial, state);
    return d;
  }

  // Runs a dialog's code out of sight while the page is idle: the program's window when given.
  warm(given = null) {
    if (!this.dialogs.length) warmUp(this.layer, this.ratio(), given);
  }

  createView(v) {
    this.view = new PageSurface(v.client[0], v.client[1], 'view');
    this.view.canvas.setAttribute('role', 'img');
    this.view.canvas.setAttribute('aria-label', '数の分類とパズル');
    this.view.listen(this.send, () => !this.dialogs.length && !this.state?.exited, null);
    document.getElementById('view').append(this.view.canvas);
  }

  syncView(v) {
    if (v.reading) updateAttribute(this.view.canvas, 'aria-label', v.reading);
    if (v.ops && v.paints !== this.view.paints) {
      this.view.paints = v.paints;
      this.view.draw(v.ops, this.ratio());
      if (!performance.getEntriesByName('velorin-first-paint').length) performance.mark('velorin-first-paint');
    }
  }

  // Each window's running timers fire as events, unless a script drives them with "tick".
  syncTimers() {
    const wanted = new Map();
    this.state.windows.forEach((w, index) => {
      const serial = index === 0 ? 0 : this.dialogs[index - 1]?.serial;
      for (const t of w.timers || []) wanted.set(`${serial}:${t.id}:${t.ms}`, { serial, id: t.id, ms: t.ms });
    });
    for (const [k, h] of this.timers) if (!wanted.has(k)) { clearInterval(h); this.timers.delete(k); }
    for (const [k, t] of wanted) {
      if (this.timers.has(k)) continue;
      this.timers.set(k, setInterval(() => {
        if (this.scripting()) return;
        const index = t.serial === 0 ? 0 : this.dialogs.findIndex((d) => d.serial === t.serial) + 1;
        if (index >= 0) this.send(`timer ${index} ${t.id}`);
      }, Math.max(10, t.ms)));
    }
  }

  // -- layout ----------------------------------------------------------------------------------
  // The main window and the dialogs scale as a whole: at 100 % down to fit the screen (on a
  // tablet also up, so that the windows fill the screen), and by the text size beyond that. A
  // desk larger than the screen scrolls.
  fit() {
    // The frame is measured once it exists and again only when the screen changes, so that
    // opening a dialog forces no layout.
    this.frameSize = [this.frame.offsetWidth, this.frame.offsetHeight];
    const [frameW, frameH] = this.frameSize;
    if (!frameW || !frameH) return;
    const vw = document.documentElement.clientWidth, vh = window.visualViewport?.height || innerHeight;
    const tablet = matchMedia('(pointer: coarse)').matches && !matchMedia('(pointer: fine)').matches;
    const fitW = (vw - 8) / frameW, fitH = (vh - 8) / frameH;
    const base = tablet ? Math.min(fitW, fitH) : Math.min(1, fitW, fitH);
    const s = base * ((this.display?.textsize || 100) / 100);
    const grown = s > Math.min(fitW, fitH) + 1e-3;
    this.workspace.classList.toggle('scrolls', grown);
    if (Math.abs(s - this.scale) > 1e-3) {
      this.scale = s;
      this.desk.style.transform = Math.abs(s - 1) > 1e-3 ? `scale(${s})` : '';
      this.redrawAll();
    }
    this.desk.style.width = `${frameW}px`;
    // Centred by hand: the layout box keeps the unscaled width.
    this.desk.style.marginLeft = `${Math.max(0, Math.floor((vw - 8 - s * frameW) / 2))}px`;
    // The desk's box reaches the bottom of the screen at least, so that a menu longer than the
    // main window is not cut off where the window ends. Unless the desk is scaled down (its
    // layout box then overflows), it clips nothing: a menu longer than the screen scrolls with it.
    this.workspace.style.height = `${Math.max(Math.ceil(frameH * s) + 8, Math.floor(vh))}px`;
    this.workspace.classList.toggle('unclipped', s > 1 - 1e-3);
    this.workspace.style.width = grown ? `${Math.ceil(frameW * s) + 8}px` : '';
    this.dialogs.forEach((d) => this.placeDialog(d));
  }

  // A dialog is its client area, a 26-pixel title bar and a 1-pixel border, centred on the frame
  // and stepped down and right for each dialog under it.
  placeDialog(d) {
    if (!this.frameSize) return;
    const [fw, fh] = this.frameSize;
    const w = d.page.width + 2, h = d.page.height + 28;
    const depth = this.dialogs.indexOf(d);
    const x = Math.max(0, Math.round((fw - w) / 2) + depth * 12);
    const y = Math.max(0, Math.round((fh - h) / 2) + depth * 12);
    d.root.style.left = `${x}px`;
    d.root.style.top = `${y}px`;
    // A dialog larger than the frame makes the desk grow so that it still fits whole.
    if (x + w > fw || y + h > fh) {
      this.frame.style.minWidth = `${Math.max(fw, x + w)}px`;
      this.frame.style.minHeight = `${Math.max(fh, y + h)}px`;
      this.fit();
    }
  }

  redrawAll() {
    for (const page of [this.view, ...this.dialogs.map((d) => d.page)]) {
      if (page && page.paints >= 0) page.draw(page.ops, this.ratio());
    }
  }

  // -- services --------------------------------------------------------------------------------
  // Other pages hear of a notice after the event that posted it has been shown: posting to them
  // costs more than a window's first frame can spare. The notices keep their order.
  guide(message, wparam, lparam) {
    const notice = { type: 'velorin-guide', message, wparam, lparam };
    setTimeout(() => {
      for (const w of [window.parent !== window ? window.parent : null, window.opener]) {
        try { w?.postMessage(notice, '*'); } catch { /* the other page is gone */ }
      }
      this.guideChannel?.postMessage(notice);
    }, 0);
  }
  help() { window.open('glossary.html#contents', 'velorin-glossary'); }
  print(index) {
    const page = index === 0 ? this.view : this.dialogs[index - 1]?.page;
    if (page) printPage(page, index === 0 ? this.state.caption : this.state.windows[index].title);
  }
}
