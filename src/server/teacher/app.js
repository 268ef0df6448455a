// The teacher's pages: sign-in, the classes, a class with its table and common mistakes, a
// pupil's attempts and one attempt's exercise. One page; the address after # says which view.
import * as api from './api.js';
import { el, formatTime, rateOf, LEVEL_TEXTS } from './dom.js';
import { kindName, loadKinds } from './kinds.js';
import { parseNames, formatNames, loadNames, saveNames } from './names.js';

const REFRESH_MS = 30000;
const main = document.getElementById('main');
const nav = document.getElementById('nav');
const statusBox = document.getElementById('status');
let refreshTimer = 0;
let renderCount = 0;

let sayTimer = 0;
function say(text) {
  statusBox.textContent = '';
  // A fresh node each time, so the same sentence twice is read twice.
  statusBox.append(el('p', {}, text));
  clearTimeout(sayTimer);
  sayTimer = setTimeout(() => { statusBox.textContent = ''; }, 8000);
}

function show(title, ...content) {
  clearInterval(refreshTimer);
  main.replaceChildren(...content);
  document.title = `${title} — Velorin 先生用ページ`;
  main.focus({ preventScroll: true });
  window.scrollTo(0, 0);
}

function confirmAction(text, okText) {
  const dialog = document.getElementById('confirm');
  document.getElementById('confirm-text').textContent = text;
  document.getElementById('confirm-ok').textContent = okText;
  return new Promise((resolve) => {
    dialog.addEventListener('close', () => resolve(dialog.returnValue === 'ok'), { once: true });
    dialog.returnValue = 'cancel';
    dialog.showModal();
  });
}

// A failed request: back to the sign-in for a lost session, else the sentence in the status.
function failed(e) {
  if (e instanceof api.ApiError && (e.status === 401 || e.status === 403)) {
    api.forget();
    signInView(e.message);
    return;
  }
  say(e.message || String(e));
}

const pupilOf = (a) => Number(a.number ?? a.pupil);
const pupilName = (names, n) => names.get(n) || '';
const pupilLabel = (names, n) => (names.get(n) ? `${n}番 ${names.get(n)}` : `${n}番`);

// ---------------------------------------------------------------------------------------------
// Sign-in

function signInView(message) {
  nav.hidden = true;
  const user = el('input', { id: 'user', name: 'user', autocomplete: 'username', required: true,
    autocapitalize: 'off', spellcheck: 'false' });
  const password = el('input', { id: 'password', name: 'password', type: 'password',
    autocomplete: 'current-password', required: true });
  const button = el('button', { type: 'submit', class: 'primary' }, 'サインイン');
  const problem = el('p', { class: 'error', id: 'signin-error', hidden: true });
  password.setAttribute('aria-describedby', 'signin-error');
  const form = el('form', { class: 'card narrow', id: 'signin' },
    el('h1', {}, 'サインイン'),
    el('p', {}, '学校から配られた先生用のアカウントでサインインします。'),
    el('div', { class: 'field' }, el('label', { for: 'user' }, 'ユーザー名'), user),
    el('div', { class: 'field' }, el('label', { for: 'password' }, 'パスワード'), password),
    problem,
    el('div', { class: 'actions' }, button));
  form.addEventListener('submit', async (ev) => {
    ev.preventDefault();
    button.disabled = true;
    say('サインインしています…');
    try {
      await api.signIn(user.value.trim(), password.value);
      password.value = '';
      say('サインインしました。');
      if (!location.hash || location.hash === '#/signin') location.hash = '#/';
      else route();
    } catch (e) {
      problem.textContent = e.status === 401 ? 'ユーザー名またはパスワードが違います。' : e.message;
      problem.hidden = false;
      say(problem.textContent);
      button.disabled = false;
      password.select();
    }
  });
  show('サインイン', form);
  if (message) say(message);
  user.focus();
}

// ---------------------------------------------------------------------------------------------
// The classes

async function classesView() {
  const classes = await api.listClasses();
  const name = el('input', { id: 'class-name', name: 'name', required: true, maxlength: '64',
    placeholder: '例: 2年1組 数学' });
  const create = el('form', { class: 'inline', id: 'create-class' },
    el('label', { for: 'class-name' }, 'クラス名'), name,
    el('button', { type: 'submit', class: 'primary' }, 'クラスを作る'));
  create.addEventListener('submit', async (ev) => {
    ev.preventDefault();
    try {
      const made = await api.createClass(name.value.trim());
      say(`クラス「${made.name}」を作りました。参加コードは ${made.code} です。`);
      location.hash = `#/class/${made.id}`;
    } catch (e) {
      failed(e);
    }
  });
  const list = classes.length
    ? el('ul', { class: 'classes' }, classes.map((c) => el('li', { class: 'card' },
      el('h3', {}, el('a', { href: `#/class/${c.id}` }, c.name)),
      el('dl', { class: 'facts' },
        el('dt', {}, '参加コード'), el('dd', { class: 'code' }, c.code),
        el('dt', {}, '児童・生徒'), el('dd', {}, `${c.pupils ?? 0}人`),
        el('dt', {}, '参加の受付'), el('dd', {}, c.joinOpen ? '受付中' : '締め切り')))))
    : el('p', {}, 'まだクラスがありません。下の「クラスを作る」から始めてください。');
  show('クラス一覧',
    el('h1', {}, 'クラス一覧'),
    el('section', { 'aria-labelledby': 'mine' }, el('h2', { id: 'mine' }, 'あなたのクラス'), list),
    el('section', { 'aria-labelledby': 'new' }, el('h2', { id: 'new' }, '新しいクラス'), create));
}

// ---------------------------------------------------------------------------------------------
// One class

function joinSection(c, onChange) {
  const address = `${location.origin}/?join=${encodeURIComponent(c.code)}`;
  const toggle = el('button', { type: 'button', id: 'join-toggle', class: c.joinOpen ? '' : 'primary' },
    c.joinOpen ? '参加の受付を締め切る' : '参加を受け付ける（24時間）');
  toggle.addEventListener('click', async () => {
    toggle.disabled = true;
    try {
      await api.setJoin(c.id, !c.joinOpen);
      say(c.joinOpen ? '参加の受付を締め切りました。' : '参加の受付を始めました。24時間後に自動で締め切られます。');
      onChange();
    } catch (e) {
      toggle.disabled = false;
      failed(e);
    }
  });
  return el('section', { class: 'card join', 'aria-labelledby': 'join-h' },
    el('h2', { id: 'join-h' }, '参加のしかた'),
    el('div', { class: 'join-body' },
      el('div', { class: 'join-text' },
        el('p', { class: 'label' }, '参加コード'),
        el('p', { class: 'bigcode', id: 'join-code', 'aria-label': `参加コード ${c.code.split('').join(' ')}` }, c.code),
        el('p', { class: 'label' }, '参加のアドレス'),
        el('p', { class: 'address' }, el('a', { href: address, id: 'join-address' }, address)),
        el('p', { id: 'join-state', class: c.joinOpen ? 'open' : 'closed' },
          c.joinOpen ? '● 参加を受け付けています（開いてから24時間まで）' : '○ 参加の受付は締め切っています'),
        el('p', {}, toggle)),
      el('img', { class: 'qr', src: api.qrAddress(c.id), width: '200', height: '200',
        alt: `参加のアドレス ${address} のQRコード` })));
}

function legend() {
  return el('ul', { class: 'legend', 'aria-label': '色の意味（初回・ヒントなしの正答率）' },
    LEVEL_TEXTS.map((t, i) => el('li', {}, el('span', { class: `swatch lv${i}`, 'aria-hidden': 'true' }), t)));
}

function kindsOf(summary) {
  const codes = new Set();
  for (const p of summary.pupils || []) for (const k of Object.keys(p.kinds || {})) codes.add(Number(k));
  return [...codes].sort((a, b) => a - b);
}

function cell(k, tag = 'td') {
  if (!k || !k.attempts) return el(tag, { class: 'cell lv0' }, el('span', { class: 'none' }, '—'));
  const { percent, level } = rateOf(k.attempts, k.correct);
  return el(tag, { class: `cell lv${level}`, title: k.last ? `最後: ${formatTime(k.last)}` : null },
    el('span', { class: 'rate' }, `${percent}%`), el('span', { class: 'count' }, `${k.correct}/${k.attempts}問`));
}

function classTable(c, summary, names) {
  const codes = kindsOf(summary);
  const pupils = [...(summary.pupils || [])].sort((a, b) => a.number - b.number);
  if (!pupils.length) return el('p', { id: 'class-table' }, 'まだ参加した児童・生徒はいません。');
  if (!codes.length) return el('p', { id: 'class-table' }, `${pupils.length}人が参加しています。まだ解答の記録はありません。`);
  const totals = new Map(codes.map((code) => [code, { attempts: 0, correct: 0 }]));
  const rows = pupils.map((p) => el('tr', { 'data-number': p.number },
    el('th', { scope: 'row' }, el('a', { href: `#/class/${c.id}/pupil/${p.number}` },
      el('span', { class: 'num' }, `${p.number}`), el('span', { class: 'name' }, pupilName(names, p.number)))),
    codes.map((code) => {
      const k = p.kinds?.[code];
      if (k) {
        totals.get(code).attempts += k.attempts;
        totals.get(code).correct += k.correct;
      }
      return cell(k);
    })));
  return el('div', { class: 'scroll', id: 'class-table', tabindex: '0', role: 'region', 'aria-label': 'クラスの表（横にスクロールできます）' },
    el('table', { class: 'grid' },
      el('caption', {}, '各欄: 初回・ヒントなしの正答率と、正解数/問題数'),
      el('thead', {}, el('tr', {}, el('th', { scope: 'col' }, '出席番号'),
        codes.map((code) => el('th', { scope: 'col', 'data-code': code }, kindName(code))))),
      el('tbody', {}, rows),
      el('tfoot', {}, el('tr', {}, el('th', { scope: 'row' }, 'クラス全体'),
        codes.map((code) => cell(totals.get(code)))))));
}

function mistakesSection(summary) {
  const entries = Object.entries(summary.mistakes || {}).filter(([, list]) => list && list.length)
    .sort((a, b) => Number(a[0]) - Number(b[0]));
  const body = entries.length
    ? entries.map(([code, list]) => {
      const id = `mistakes-${code}`;
      return el('section', { class: 'mistakes', 'aria-labelledby': id },
        el('h3', { id }, kindName(code)),
        el('table', { class: 'plain' },
          el('thead', {}, el('tr', {}, el('th', { scope: 'col' }, '間違えた答え'),
            el('th', { scope: 'col' }, '正しい答え'), el('th', { scope: 'col' }, '回数'))),
          el('tbody', {}, [...list].sort((a, b) => b.count - a.count).slice(0, 10).map((m) => el('tr', {},
            el('td', { class: 'answer' }, m.answer || '（空欄）'), el('td', {}, m.expected || '—'),
            el('td', { class: 'count' }, `${m.count}回`))))));
    })
    : [el('p', {}, 'まだ間違いの記録はありません。')];
  return el('section', { class: 'card', id: 'mistakes', 'aria-labelledby': 'mistakes-h' },
    el('h2', { id: 'mistakes-h' }, 'よくある間違い'), ...body);
}

function namesSection(c, onSave) {
  const names = loadNames(c.id);
  const area = el('textarea', { id: 'names', rows: '8', spellcheck: 'false',
    placeholder: '1 山田 太郎\n2 佐藤 花子\n（表計算ソフトから2列を貼り付けても読めます）' });
  area.value = formatNames(names);
  const save = el('button', { type: 'button', id: 'names-save', class: 'primary' }, 'この端末に保存');
  const clear = el('button', { type: 'button', id: 'names-clear' }, '名前を消す');
  save.addEventListener('click', () => {
    const { names: parsed, skipped } = parseNames(area.value);
    if (!saveNames(c.id, parsed)) {
      say('このブラウザには保存できませんでした（プライベートモードなど）。');
      return;
    }
    area.value = formatNames(parsed);
    say(`${parsed.size}人の名前をこの端末に保存しました。${skipped ? `読めなかった行が${skipped}行あります。` : ''}`);
    onSave();
  });
  clear.addEventListener('click', () => {
    saveNames(c.id, new Map());
    area.value = '';
    say('この端末から名前を消しました。');
    onSave();
  });
  return el('section', { class: 'card', 'aria-labelledby': 'names-h' },
    el('h2', { id: 'names-h' }, '名前の一覧（この端末だけ）'),
    el('p', { class: 'note', id: 'names-note' },
      'サーバーには名前を保存しません。サーバーが知っているのは出席番号だけです。ここに入力した名前は、このブラウザの中にだけ保存され、サーバーには送られません。ほかの端末では表示されません。'),
    el('label', { for: 'names' }, '出席番号と名前（1行に1人）'), area,
    el('div', { class: 'actions' }, save, clear));
}

async function classView(id) {
  const classes = await api.listClasses();
  const c = classes.find((x) => String(x.id) === String(id));
  if (!c) throw new api.ApiError(404, api.describe(404));
  const summary = await api.summary(id);
  const view = ++renderCount;
  const tableHolder = el('div', {}, classTable(c, summary, loadNames(id)));
  const mistakesHolder = el('div', {}, mistakesSection(summary));
  const updated = el('p', { class: 'updated', id: 'updated' }, `更新: ${formatTime(Date.now() / 1000)}`);
  const refresh = async (announce) => {
    if (view !== renderCount) return;
    try {
      const s = await api.summary(id);
      if (view !== renderCount) return;
      tableHolder.replaceChildren(classTable(c, s, loadNames(id)));
      mistakesHolder.replaceChildren(mistakesSection(s));
      updated.textContent = `更新: ${formatTime(Date.now() / 1000)}`;
      if (announce) say('表を更新しました。');
    } catch (e) {
      failed(e);
    }
  };
  const again = el('button', { type: 'button', id: 'refresh' }, '表を更新');
  again.addEventListener('click', () => refresh(true));
  const stamp = new Date().toISOString().slice(0, 10);
  show(c.name,
    el('h1', {}, c.name),
    joinSection(c, () => route()),
    el('section', { class: 'card', 'aria-labelledby': 'table-h' },
      el('div', { class: 'heading-row' }, el('h2', { id: 'table-h' }, 'クラスの表'), updated, again),
      el('p', {}, '出席番号を選ぶと、その児童・生徒の解答の一覧が開きます。'),
      legend(), tableHolder,
      el('div', { class: 'actions downloads' },
        el('a', { class: 'button', id: 'download-csv', href: api.downloadAddress(id, 'csv'),
          download: `velorin-class-${id}-${stamp}.csv` }, 'CSV をダウンロード'),
        el('a', { class: 'button', id: 'download-xapi', href: api.downloadAddress(id, 'xapi'),
          download: `velorin-class-${id}-${stamp}-xapi.json` }, 'xAPI をダウンロード'))),
    mistakesHolder,
    namesSection(c, () => refresh(false)));
  refreshTimer = setInterval(() => { if (!document.hidden) refresh(false); }, REFRESH_MS);
}

// ---------------------------------------------------------------------------------------------
// A pupil's attempts and one attempt

function resultText(a) {
  if (a.expected === '' || a.expected === undefined || a.expected === null) return a.correct ? '○ できた' : '△ まだ';
  return a.correct ? '○ 正解' : '× 不正解';
}

function helpText(a) {
  const parts = [];
  if (a.try !== undefined && a.try !== null) parts.push(`${a.try}回目`);
  if (a.seen) parts.push('ヒント・答えを見た後');
  return parts.join('、') || '—';
}

async function pupilView(id, number) {
  const n = Number(number);
  const [classes, all] = await Promise.all([api.listClasses(), api.attempts(id)]);
  const c = classes.find((x) => String(x.id) === String(id));
  if (!c) throw new api.ApiError(404, api.describe(404));
  const names = loadNames(id);
  const mine = (all || []).filter((a) => pupilOf(a) === n).sort((a, b) => b.time - a.time);
  const revoke = el('button', { type: 'button', id: 'revoke', class: 'danger' }, 'この児童・生徒の端末の登録を取り消す');
  revoke.addEventListener('click', async () => {
    const ok = await confirmAction(`${pupilLabel(names, n)}の端末の登録を取り消します。その端末で続けるには、参加コードでもう一度参加する必要があります。記録は消えません。`,
      '取り消す');
    if (!ok) return;
    try {
      await api.revoke(id, n);
      say(`${pupilLabel(names, n)}の端末の登録を取り消しました。`);
    } catch (e) {
      failed(e);
    }
  });
  const table = mine.length
    ? el('div', { class: 'scroll', tabindex: '0', role: 'region', 'aria-label': '解答の一覧' },
      el('table', { class: 'plain', id: 'attempts' },
        el('thead', {}, el('tr', {}, ['日時', 'ドリル', '答え', '正しい答え', '結果', '取り組み', '問題'].map(
          (h) => el('th', { scope: 'col' }, h)))),
        el('tbody', {}, mine.map((a) => el('tr', { class: a.correct ? 'right' : 'wrong' },
          el('td', {}, formatTime(a.time)), el('td', {}, kindName(a.code)),
          el('td', { class: 'answer' }, a.answer || '（空欄）'), el('td', {}, a.expected || '—'),
          el('td', {}, resultText(a)), el('td', {}, helpText(a)),
          el('td', {}, el('a', { href: `#/class/${id}/attempt/${encodeURIComponent(a.id)}` }, '問題を見る')))))))
    : el('p', {}, 'まだ解答の記録はありません。');
  show(pupilLabel(names, n),
    el('p', { class: 'crumbs' }, el('a', { href: `#/class/${id}` }, `← ${c.name}`)),
    el('h1', {}, `${pupilLabel(names, n)}の解答`),
    el('section', { class: 'card', 'aria-labelledby': 'list-h' },
      el('h2', { id: 'list-h' }, `解答の一覧（${mine.length}件、新しい順）`), table),
    el('section', { class: 'card', 'aria-labelledby': 'device-h' },
      el('h2', { id: 'device-h' }, '端末'),
      el('p', {}, '端末をなくしたときや、ほかの人の端末で参加してしまったときは、登録を取り消せます。'), revoke));
}

async function attemptView(id, attemptId) {
  const [classes, all] = await Promise.all([api.listClasses(), api.attempts(id)]);
  const c = classes.find((x) => String(x.id) === String(id));
  const a = (all || []).find((x) => String(x.id) === attemptId);
  if (!c || !a) throw new api.ApiError(404, api.describe(404));
  const n = pupilOf(a);
  const names = loadNames(id);
  const img = el('img', { class: 'exercise', id: 'exercise', src: api.exerciseAddress(a),
    alt: `${kindName(a.code)}の問題と解答例` });
  img.addEventListener('error', () => say('問題の図を読み込めませんでした。'));
  show(`${kindName(a.code)}の問題`,
    el('p', { class: 'crumbs' }, el('a', { href: `#/class/${id}` }, `← ${c.name}`), ' ',
      el('a', { href: `#/class/${id}/pupil/${n}` }, `← ${pupilLabel(names, n)}`)),
    el('h1', {}, `${kindName(a.code)}の問題`),
    el('div', { class: 'attempt' },
      el('figure', { class: 'card' }, img, el('figcaption', {}, '出題されたときと同じ問題と、その解答例')),
      el('section', { class: 'card side', 'aria-labelledby': 'answer-h' },
        el('h2', { id: 'answer-h' }, `${pupilLabel(names, n)}の答え`),
        el('p', { class: `pupil-answer ${a.correct ? 'right' : 'wrong'}`, id: 'pupil-answer' }, a.answer || '（空欄）'),
        el('dl', { class: 'facts' },
          el('dt', {}, '結果'), el('dd', {}, resultText(a)),
          el('dt', {}, '正しい答え'), el('dd', {}, a.expected || '—'),
          el('dt', {}, '取り組み'), el('dd', {}, helpText(a)),
          el('dt', {}, '日時'), el('dd', {}, formatTime(a.time))))));
}

// ---------------------------------------------------------------------------------------------

async function route() {
  if (!api.csrf()) {
    signInView();
    return;
  }
  nav.hidden = false;
  const parts = location.hash.replace(/^#\/?/, '').split('/').filter(Boolean).map(decodeURIComponent);
  try {
    await loadKinds();
    if (parts[0] === 'class' && parts[2] === 'pupil') await pupilView(parts[1], parts[3]);
    else if (parts[0] === 'class' && parts[2] === 'attempt') await attemptView(parts[1], parts[3]);
    else if (parts[0] === 'class') await classView(parts[1]);
    else await classesView();
  } catch (e) {
    if (e instanceof api.ApiError && e.status === 404) {
      show('見つかりません', el('h1', {}, '見つかりません'), el('p', {}, e.message),
        el('p', {}, el('a', { href: '#/' }, 'クラス一覧へ')));
    } else failed(e);
  }
}

document.getElementById('signout').addEventListener('click', async () => {
  try {
    await api.signOut();
  } catch {
    // The session ends on this device either way.
  }
  location.hash = '#/';
  signInView('サインアウトしました。');
});
// The skip link moves the focus; following its #main would change the view.
document.querySelector('.skip').addEventListener('click', (ev) => {
  ev.preventDefault();
  main.focus();
});
window.addEventListener('hashchange', route);
route();
