/*
 * Keeps the pupil's class link: one process-wide transport pointer with a NoTransport fallback,
 * the membership stored as settings keys, and readers for typed class codes, pupil numbers and
 * server addresses that first fold full-width forms to half-width. Requests are built as plain
 * HttpRequest values, and answers are read from HttpResponse values into a Membership or a
 * Japanese message. No sending happens here; callers hand the requests to ClassTransport().
 * SaveMembership and LeaveClass together keep the stored membership all-or-nothing.
 */
#include "platform/class_link.h"

#include <ctime>

#include "platform/script/json.h"
#include "platform/settings.h"
#include "platform/text.h"

namespace vl {

namespace {
Transport* g_transport = nullptr;
}  // namespace

Transport& ClassTransport() {
  // A function-local static means a usable transport is always returned, even before any host sets
  // one or after it is reset to nullptr.
  static NoTransport none;
  return g_transport ? *g_transport : none;
}
void SetClassTransport(Transport* transport) { g_transport = transport; }

Membership LoadMembership(Settings& s) {
  Membership m;
  m.server = s.Get(kKeyServer).value_or("");
  m.token = s.Get(kKeyToken).value_or("");
  m.className = s.Get(kKeyClass).value_or("");
  m.number = s.GetInt(kKeyNumber, 0);
  // Only the exact stored value "1" counts as revoked; a missing key reads as not revoked.
  m.revoked = s.Get(kKeyRevoked).value_or("") == "1";
  return m;
}

bool SaveMembership(Settings& s, const Membership& m) {
  // The && chain stops at the first write that fails. Removing kKeyRevoked clears the refused mark
  // once a fresh join is saved.
  const bool ok = s.Set(kKeyServer, m.server) && s.Set(kKeyToken, m.token) &&
                  s.Set(kKeyClass, m.className) && s.SetInt(kKeyNumber, m.number) &&
                  s.Remove(kKeyRevoked);
  // After a failed write, every key is removed, so no half-saved membership is left behind.
  if (!ok) LeaveClass(s);
  return ok;
}

void LeaveClass(Settings& s) {
  // Only the five membership keys are removed; kKeyLastSent and kKeySite stay.
  for (std::string_view key : {kKeyServer, kKeyToken, kKeyClass, kKeyNumber, kKeyRevoked})
    s.Remove(key);
}

namespace {
// Full-width ASCII forms (U+FF01..U+FF5E) as their half-width letters.
char16_t HalfWidth(char16_t c) {
  // For example, 'Ａ' (U+FF21) becomes 0xFF21 − 0xFF01 + 0x21 = 0x41, which is 'A'; the ideographic
  // space U+3000 becomes a plain space.
  if (c >= 0xFF01 && c <= 0xFF5E) return static_cast<char16_t>(c - 0xFF01 + 0x21);
  if (c == 0x3000) return u' ';
  return c;
}

std::u16string_view TrimBlanks(std::u16string_view s) {
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == 0x3000; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}
}  // namespace

std::optional<std::string> NormaliseClassCode(std::u16string_view typed) {
  std::string code;
  for (char16_t raw : typed) {
    const char16_t c = HalfWidth(raw);
    // Blanks and hyphens are dropped wherever they appear, so "ab12-cd34" becomes "AB12CD34".
    if (c == u' ' || c == u'\t' || c == u'-') continue;
    if (c >= u'a' && c <= u'z') {
      code += static_cast<char>(c - u'a' + 'A');
    } else if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) {
      code += static_cast<char>(c);
    } else {
      return std::nullopt;
    }
    // Stops as soon as the code grows past eight characters, without reading the rest.
    if (code.size() > kCodeLength) return std::nullopt;
  }
  if (code.size() != kCodeLength) return std::nullopt;
  return code;
}

std::optional<int> ReadPupilNumber(std::u16string_view typed) {
  typed = TrimBlanks(typed);
  // Length is checked before folding, so "１２" (two code units) passes; "07" reads as 7.
  if (typed.empty() || typed.size() > 2) return std::nullopt;
  int n = 0;
  for (char16_t raw : typed) {
    const char16_t c = HalfWidth(raw);
    if (c < u'0' || c > u'9') return std::nullopt;
    n = n * 10 + (c - u'0');
  }
  // "0" and "00" give 0 and are refused here.
  if (n < kMinNumber || n > kMaxNumber) return std::nullopt;
  return n;
}

std::optional<std::string> NormaliseServer(std::u16string_view typed) {
  std::u16string half;
  for (char16_t c : TrimBlanks(typed)) half += HalfWidth(c);
  std::string s = Utf16ToUtf8(half);
  // The forbidden characters are checked after full-width forms are folded, so full-width quotes
  // are caught too.
  if (s.empty() || s.find_first_of(" \t\"'<>\\") != std::string::npos) return std::nullopt;
  if (s.find("://") == std::string::npos) s = "http://" + s;
  if (s.rfind("http://", 0) != 0 && s.rfind("https://", 0) != 0) return std::nullopt;
  const size_t host = s.find("://") + 3;
  while (s.size() > host && s.back() == '/') s.pop_back();
  if (s.size() == host) return std::nullopt;  // no host
  return s;
}

HttpRequest JoinRequest(const std::string& server, const std::string& code, int number) {
  Json body;
  body.Set("code", code);
  body.Set("number", number);
  return {"POST", server, "/api/v1/join", "", body.Dump()};
}

JoinOutcome ReadJoinAnswer(const std::string& server, const std::string& code, int number,
                           const HttpResponse& r) {
  // Status 0 means no answer arrived at all, so it is checked before any HTTP status.
  if (r.status == 0)
    return {std::nullopt,
            u"サーバーから応答がありません。アドレスとネットワークを確かめてください。"};
  if (r.status == 404)
    return {std::nullopt,
            u"このコードのクラスはないか、参加の受付が終わっています。先生に確かめてください。"};
  if (r.status == 429)
    return {std::nullopt, u"参加の申し込みが続きすぎました。1分ほど待ってからもう一度どうぞ。"};
  if (r.status == 400) return {std::nullopt, u"クラスのコードか出席番号が正しくありません。"};
  if (r.status != 201 && r.status != 200)
    return {std::nullopt, u"サーバーが参加を受け付けませんでした（" +
                              Utf8ToUtf16(std::to_string(r.status)) + u"）。"};
  const std::optional<Json> j = Json::Parse(r.body);
  const Json* token = j ? j->Find("token") : nullptr;
  // The token later goes into an "Authorization: Bearer" header line, so an empty token, or one
  // holding CR, LF or a space, is refused.
  if (!token || !token->IsString() || token->AsString().empty() ||
      token->AsString().find_first_of("\r\n ") != std::string::npos)
    return {std::nullopt,
            u"サーバーの答えが読めません。アドレスが Velorin のサーバーか確かめてください。"};
  Membership m;
  m.server = server;
  m.token = token->AsString();
  m.className = code;
  m.number = number;
  return {m, u""};
}

std::string AttemptsJson(const std::vector<Attempt>& batch) {
  Json::Array items;
  items.reserve(batch.size());
  for (const Attempt& a : batch) {
    Json j;
    j.Set("id", a.id);
    j.Set("time", static_cast<long long>(a.time));
    j.Set("code", a.code);
    j.Set("subMode", a.subMode);
    j.Set("seed", static_cast<long long>(a.seed));
    j.Set("answer", Json(std::u16string_view(a.answer)));
    j.Set("expected", Json(std::u16string_view(a.expected)));
    j.Set("correct", a.correct);
    j.Set("try", a.tryNo);
    j.Set("seen", a.seen);
    j.Set("diagnosis", a.diagnosis);
    items.push_back(std::move(j));
  }
  return Json(std::move(items)).Dump();
}

HttpRequest AttemptsRequest(const Membership& m, const std::vector<Attempt>& batch) {
  return {"POST", m.server, "/api/v1/attempts", m.token, AttemptsJson(batch)};
}

std::u16string OutboxStatusLine(const Membership& m, const OutboxCounts& c,
                                std::optional<int64_t> lastSent) {
  // Revoked is checked before Joined(), because a refused membership can still hold a server and a
  // token.
  if (m.revoked) return u"先生のサーバーが受け付けなくなりました。もう一度クラスに参加してください";
  if (!m.Joined()) return u"クラスに参加していません";
  std::u16string line = u"先生に送信済み " + Utf8ToUtf16(std::to_string(c.sent)) + u"件・未送信 " +
                        Utf8ToUtf16(std::to_string(c.unsent)) + u"件";
  if (lastSent) {
    const std::time_t t = static_cast<std::time_t>(*lastSent);
    std::tm local{};
    // Hours have no leading zero and minutes always have two digits, for example "9:05"; the
    // longest result, "23:59", fits in hm with its terminating NUL.
    localtime_r(&t, &local);
    char hm[8];
    std::snprintf(hm, sizeof hm, "%d:%02d", local.tm_hour, local.tm_min);
    line += u"（最後の送信 " + Utf8ToUtf16(hm) + u"）";
  }
  return line;
}

}  // namespace vl
