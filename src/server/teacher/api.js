// The class server's /api/v1 as the teacher's pages use it. The session cookie travels by
// itself; the CSRF token from the sign-in goes with every request that changes something.
const CSRF_KEY = 'velorin-teacher-csrf';
const TIMEOUT_MS = 20000;

export class ApiError extends Error {
  constructor(status, message) {
    super(message);
    this.status = status;
  }
}

// The sentence the teacher reads for a failed request.
export function describe(status, detail) {
  switch (status) {
    case 0: return 'サーバーに接続できません。ネットワークを確かめて、もう一度お試しください。';
    case 401: return 'サインインが必要です。もう一度サインインしてください。';
    case 403: return 'この操作は受け付けられませんでした。もう一度サインインしてください。';
    case 404: return '見つかりません。クラスが削除されたか、このアカウントのクラスではありません。';
    case 429: return '失敗が続いたため、しばらく受け付けられません。15分ほど待ってからお試しください。';
    case 503: return 'サーバーのデータベースが応答していません。しばらくしてからもう一度お試しください。';
    default: return `サーバーがエラーを返しました (${status})${detail ? `: ${detail}` : ''}`;
  }
}

export function csrf() {
  return sessionStorage.getItem(CSRF_KEY);
}

async function request(method, path, body) {
  const headers = { Accept: 'application/json' };
  if (method !== 'GET') {
    const token = csrf();
    if (token) headers['X-CSRF-Token'] = token;
  }
  if (body !== undefined) headers['Content-Type'] = 'application/json';
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), TIMEOUT_MS);
  let res;
  try {
    res = await fetch(`/api/v1${path}`, {
      method, headers, credentials: 'same-origin', cache: 'no-store', signal: abort.signal,
      body: body === undefined ? undefined : JSON.stringify(body),
    });
  } catch {
    throw new ApiError(0, describe(0));
  } finally {
    clearTimeout(timer);
  }
  if (res.status === 204) return null;
  let data = null;
  try {
    data = await res.json();
  } catch {
    data = null;
  }
  if (!res.ok) throw new ApiError(res.status, describe(res.status, data && data.error));
  return data;
}

export async function signIn(user, password) {
  const data = await request('POST', '/session', { user, password });
  sessionStorage.setItem(CSRF_KEY, data.csrf);
}

export async function signOut() {
  try {
    await request('DELETE', '/session');
  } finally {
    sessionStorage.removeItem(CSRF_KEY);
  }
}

export function forget() {
  sessionStorage.removeItem(CSRF_KEY);
}

export const listClasses = () => request('GET', '/classes');
export const kinds = () => request('GET', '/kinds');
export const createClass = (name) => request('POST', '/classes', { name });
export const setJoin = (id, open) => request('POST', `/classes/${id}/join`, { open });
export const summary = (id) => request('GET', `/classes/${id}/summary`);
export const attempts = (id) => request('GET', `/classes/${id}/attempts`);
export const revoke = (id, number) => request('DELETE', `/classes/${id}/pupils/${number}/tokens`);

export const qrAddress = (id) => `/api/v1/classes/${encodeURIComponent(id)}/qr.svg`;
export const downloadAddress = (id, format) =>
  `/api/v1/classes/${encodeURIComponent(id)}/attempts?format=${format}`;
export const exerciseAddress = (a) =>
  `/api/v1/exercise.svg?code=${encodeURIComponent(a.code)}&subMode=${encodeURIComponent(a.subMode ?? 0)}` +
  `&seed=${encodeURIComponent(a.seed)}`;
