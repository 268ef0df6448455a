// The main window's menu bar as assistive technology knows it: a menubar of menus and menu
// items (check items where a choice is marked), keys as a desktop menu bar has them, one title
// of the bar in the tab order at a time, and the accelerator table.
import { el, label, update } from './dom.js';

export class MenuBar {
  // command(id) runs a menu command; enabled() says whether the bar takes input; prepare(id) is
  // told of the item a pupil points at or moves to, before it is chosen.
  constructor(bar, command, enabled, prepare) {
    this.bar = bar;
    this.command = command;
    this.enabled = enabled;
    this.prepare = prepare;
    this.menu = null;
    document.addEventListener('pointerdown', (e) => {
      if (!this.bar.contains(e.target)) this.closeMenus();
    });
    this.bar.addEventListener('focusin', (e) => {
      const top = e.target.closest('#menubar > li')?.querySelector(':scope > button');
      if (top) {
        this.tops().forEach((b) => update(b, 'tabIndex', b === top ? 0 : -1));
      }
    });
  }

  // Builds the bar from the program's menu: items in order, each popup's items one level deeper.
  set(menu) {
    if (!menu.items) return;
    this.menu = menu;
    this.bar.replaceChildren();
    const stack = [this.bar];
    let topIndex = 0;
    for (const item of menu.items) {
      while (stack.length > item.level + 1) stack.pop();
      const parent = stack[stack.length - 1];
      const { text, key } = label(item.text);
      const tabindex = !item.level && topIndex === 0 ? '0' : '-1';
      if (item.separator) {
        parent.append(el('li', { role: 'none', class: 'separator', 'aria-hidden': 'true' }));
      } else if (item.popup) {
        const list = el('ul', { class: 'popup', role: 'menu', 'aria-label': text.trim(), hidden: true });
        const button = el('button', { type: 'button', class: item.level ? 'item sub' : 'top',
          role: 'menuitem', tabindex, 'aria-haspopup': 'menu', 'aria-expanded': 'false',
          'data-key': key }, text.trim());
        const li = el('li', { role: 'none', class: item.level ? 'has-sub' : 'menu' }, button, list);
        // A submenu opens on a click or tap (a second one does not close it); a menu of the bar
        // opens and closes on its title.
        button.addEventListener('click', (e) => {
          e.stopPropagation();
          if (!item.level || !li.classList.contains('open')) this.toggle(li);
        });
        // A mouse moving over the titles opens them as it goes, once a menu is open.
        button.addEventListener('pointerenter', (e) => {
          if (e.pointerType !== 'mouse') return;
          if (item.level || this.bar.querySelector(':scope > li.open')) this.open(li);
        });
        parent.append(li);
        if (!item.level) li.dataset.index = topIndex++;
        stack.push(list);
      } else {
        const button = el('button', { type: 'button', class: item.level ? 'item' : 'top',
          role: 'menuitem', tabindex, 'data-command': item.id, 'data-key': key },
          item.level ? el('span', { class: 'check', 'aria-hidden': 'true' }) : null, text.trim());
        button.addEventListener('click', (e) => {
          e.stopPropagation();
          this.closeMenus();
          this.command(item.id);
        });
        if (item.level) {
          button.addEventListener('pointerenter', () => this.prepare(item.id));
          button.addEventListener('focus', () => this.prepare(item.id));
        }
        parent.append(el('li', { role: 'none' }, button));
        if (!item.level) ++topIndex;
      }
    }
  }

  // Marks the checked commands; a checked item and the items beside it are check items.
  check(commands) {
    const checked = new Set(commands);
    this.bar.querySelectorAll('button[data-command]').forEach((b) => {
      const on = checked.has(Number(b.dataset.command));
      b.classList.toggle('checked', on);
      if (on) b.closest('ul').querySelectorAll(':scope > li > button[data-command]').forEach((x) => {
        x.setAttribute('role', 'menuitemcheckbox');
        x.setAttribute('aria-checked', String(checked.has(Number(x.dataset.command))));
      });
    });
  }

  tops() { return [...this.bar.querySelectorAll(':scope > li > button')]; }
  open(li) {
    for (const o of [...li.parentElement.children]) if (o !== li) this.close(o);
    li.classList.add('open');
    li.querySelector(':scope > ul').hidden = false;
    li.querySelector(':scope > button').setAttribute('aria-expanded', 'true');
  }
  close(li) {
    li.classList.remove('open');
    const ul = li.querySelector(':scope > ul');
    // A menu already closed is left untouched: setting its attributes again costs a style pass.
    if (ul && !ul.hidden) {
      ul.hidden = true;
      li.querySelector(':scope > button')?.setAttribute('aria-expanded', 'false');
    }
    li.querySelectorAll('li.open').forEach((o) => this.close(o));
  }
  toggle(li) {
    if (li.classList.contains('open')) this.close(li);
    else {
      this.open(li);
      li.querySelector(':scope > ul button')?.focus();
    }
  }
  closeMenus() { this.bar.querySelectorAll(':scope > li').forEach((li) => this.close(li)); }

  // A key for the bar: true when the bar took it.
  onKey(e) {
    if (this.menuKey(e)) return true;
    if (!this.menu || !this.enabled()) return false;
    // Alt+letter opens a menu of the bar, F10 the first.
    if (e.altKey && !e.ctrlKey && e.key.length === 1) {
      const b = this.tops().find((x) => x.dataset.key === e.key.toUpperCase());
      if (b) { b.click(); return true; }
    }
    if (e.key === 'F10' && !e.shiftKey) {
      this.tops()[0]?.click();
      return true;
    }
    for (const a of this.menu.accelerators || []) {
      if (e.key.toUpperCase() === a.key.toUpperCase() && e.ctrlKey === a.ctrl &&
          e.shiftKey === a.shift && e.altKey === a.alt) {
        this.command(a.command);
        return true;
      }
    }
    return false;
  }

  // Keys on the bar and in its menus: arrows move (and open the neighbouring menu), Home and
  // End go to the ends, Enter and Space pick, Escape closes one level, Tab leaves the bar, and a
  // letter picks the item it marks.
  menuKey(e) {
    const focused = document.activeElement;
    const open = this.bar.querySelector(':scope > li.open');
    if (!open && !this.bar.contains(focused)) return false;
    const inBar = focused?.parentElement?.parentElement === this.bar;
    const list = focused?.closest('ul');
    const buttons = list ? [...list.querySelectorAll(':scope > li > button')] : [];
    const i = buttons.indexOf(focused);
    const tops = this.tops();
    const current = open ? open.querySelector(':scope > button') : inBar ? focused : null;
    const moveTop = (d) => {
      const t = tops.indexOf(current);
      const wasOpen = !!open;
      const next = tops[(t + d + tops.length) % tops.length];
      this.closeMenus();
      if (wasOpen && next.parentElement.querySelector(':scope > ul')) {
        this.open(next.parentElement);
        next.parentElement.querySelector(':scope > ul button')?.focus();
      } else next.focus();
    };
    const openFrom = (top, last) => {
      const li = top.parentElement;
      if (!li.querySelector(':scope > ul')) return false;
      this.open(li);
      const items = [...li.querySelectorAll(':scope > ul > li > button')];
      (last ? items[items.length - 1] : items[0])?.focus();
      return true;
    };
    const closeSub = () => {
      const sub = list?.parentElement;
      if (!sub?.classList.contains('has-sub')) return false;
      this.close(sub);
      sub.querySelector('button').focus();
      return true;
    };
    if (e.key === 'Tab') { this.closeMenus(); return false; }
    if (inBar) {
      switch (e.key) {
        case 'ArrowRight': moveTop(1); return true;
        case 'ArrowLeft': moveTop(-1); return true;
        case 'Home': this.closeMenus(); tops[0].focus(); return true;
        case 'End': this.closeMenus(); tops[tops.length - 1].focus(); return true;
        case 'ArrowDown': case 'Enter': case ' ':
          if (!openFrom(focused, false)) focused.click();
          return true;
        case 'ArrowUp': openFrom(focused, true); return true;
        case 'Escape': this.closeMenus(); return true;
        default: break;
      }
    } else {
      switch (e.key) {
        case 'Escape':
          if (!closeSub()) {
            this.closeMenus();
            current?.focus();
          }
          return true;
        case 'ArrowDown': buttons[(i + 1) % buttons.length]?.focus(); return true;
        case 'ArrowUp': buttons[(i - 1 + buttons.length) % buttons.length]?.focus(); return true;
        case 'Home': buttons[0]?.focus(); return true;
        case 'End': buttons[buttons.length - 1]?.focus(); return true;
        case 'Enter': case ' ': focused?.click(); return true;
        case 'ArrowRight':
          if (focused?.classList.contains('sub')) { this.toggle(focused.parentElement); return true; }
          moveTop(1); return true;
        case 'ArrowLeft':
          if (!closeSub()) moveTop(-1);
          return true;
        default: break;
      }
    }
    if (e.key.length !== 1 || e.ctrlKey || e.altKey) return false;
    const b = (inBar ? tops : buttons).find((x) => x.dataset.key === e.key.toUpperCase());
    if (b) b.click();
    return !!b;
  }
}
