// Small helpers for building the page's elements and reading the program's texts.

// An element with attributes ('class', 'style', 'onEVENT' handlers, the rest as attributes;
// false, null and undefined leave one out) and children.
export function el(tag, props = {}, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(props)) {
    if (k === 'class') e.className = v;
    else if (k === 'style') e.style.cssText = v;
    else if (k.startsWith('on')) e.addEventListener(k.slice(2), v);
    else if (v !== undefined && v !== null && v !== false) e.setAttribute(k, v === true ? '' : v);
  }
  for (const c of children) if (c !== null && c !== undefined) e.append(c);
  return e;
}

// Sets a property only when it differs: writing even the value it has costs the page work (a
// property the style sheet looks at restyles the element; a text set again is laid out again;
// a box's value set again loses its caret).
export function update(e, key, value) {
  if (e[key] !== value) e[key] = value;
}

// The same for an attribute (a changed name is announced again by a screen reader).
export function updateAttribute(e, name, value) {
  if (e.getAttribute(name) !== value) e.setAttribute(name, value);
}

// A menu or button text: "&X" marks the access key; U+001E/U+001F stand where a marker would.
export function label(text, noPrefix) {
  let key = null;
  let out = '';
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (c === '\u001e' || c === '\u001f') { if (c === '\u001e' && !key) key = text[i + 1]; continue; }
    if (c === '&' && !noPrefix) {
      if (text[i + 1] === '&') { out += '&'; ++i; continue; }
      if (!key) key = text[i + 1];
      continue;
    }
    out += c;
  }
  return { text: out, key: key ? key.toUpperCase() : null };
}
