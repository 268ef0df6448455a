/*
 * Checks untrusted request bodies before anything is stored. ParseBody rejects bytes that are not
 * UTF-8 or not JSON. StringField, IntField and BoolField find a member through Member, check its
 * type, range and text, and write a sentence into why when a check fails. ParseAttempts runs these
 * checks in a fixed order over each element of an upload and prefixes the first failure with the
 * attempt's position. LockedUntil, for sign-in throttling, stands apart and works only on a list
 * of failure times.
 */
#include "server/input.h"

#include "drill/drill_marking.h"

namespace vl::server {

using nlohmann::json;

// The lead byte decides how many continuation bytes follow: 110xxxxx takes 1, 1110xxxx takes 2 and
// 11110xxx takes 3. A stray continuation byte, or a lead byte of 0xF8 or above, fails at once.
bool ValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int n = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      n = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3, cp = c & 0x07;
    } else {
      return false;
    }
    // The n continuation bytes sit at i+1 through i+n, so i+n must be below the size. For "é" (C3
    // A9), i = 0 and n = 1 gives 1 < 2, which passes.
    if (i + n >= s.size()) return false;
    for (int k = 1; k <= n; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // The two bytes C0 80 decode to 0, which is below kMin[1] = 0x80, so they are rejected.
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

size_t CharCount(std::string_view s) {
  size_t n = 0;
  // Counts every byte that is not 10xxxxxx, so "é" counts as 1. The result is meaningful only for
  // valid UTF-8, which is why StringField checks ValidUtf8 first.
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

bool IsUuid(std::string_view s) {
  if (s.size() != 36) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // Both cases of hexadecimal digit pass this check. ParseAttempts lowercases the id afterwards.
    if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

bool KnownDrillCode(int64_t code) {
  // The range is checked before the cast to int, so a large int64 value is never narrowed.
  return code > 0 && code < 100000 && !DrillKindName(static_cast<int>(code)).empty();
}

std::optional<json> ParseBody(const std::string& body, std::string& why) {
  if (!ValidUtf8(body)) {
    why = "The request is not valid UTF-8.";
    return std::nullopt;
  }
  // With exceptions off, malformed input yields a discarded value instead of a throw.
  json j = json::parse(body, nullptr, false);
  if (j.is_discarded()) {
    why = "The request is not valid JSON.";
    return std::nullopt;
  }
  return j;
}

namespace {

// The member, or nullptr with why set (missing and not optional) or left alone (optional).
const json* Member(const json& obj, const char* name, std::string& why, bool optional) {
  if (!obj.is_object()) {
    why = "The request must be a JSON object.";
    return nullptr;
  }
  auto it = obj.find(name);
  // For an optional field, an explicit null counts as absent.
  if (it == obj.end() || (optional && it->is_null())) {
    if (!optional) why = std::string("The field \"") + name + "\" is missing.";
    return nullptr;
  }
  return &*it;
}

}  // namespace

std::optional<std::string> StringField(const json& obj, const char* name, std::string& why,
                                       bool optional) {
  const json* m = Member(obj, name, why, optional);
  // Missing optional text becomes "" only while why is empty, so callers must clear why before an
  // optional lookup. If obj is not an object, why is set and the result is nothing even for an
  // optional field.
  if (!m) return optional && why.empty() ? std::optional<std::string>("") : std::nullopt;
  if (!m->is_string()) {
    why = std::string("The field \"") + name + "\" must be a string.";
    return std::nullopt;
  }
  const auto& s = m->get_ref<const std::string&>();
  if (!ValidUtf8(s) || CharCount(s) > kMaxChars) {
    why = std::string("The field \"") + name + "\" is longer than 64 characters.";
    return std::nullopt;
  }
  // Every byte below 0x20 fails this check, including tab and newline. Bytes of multibyte
  // characters are 0x80 or above, so they pass.
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20) {
      why = std::string("The field \"") + name + "\" holds a control character.";
      return std::nullopt;
    }
  return s;
}

std::optional<int64_t> IntField(const json& obj, const char* name, int64_t lo, int64_t hi,
                                std::string& why, bool optional) {
  const json* m = Member(obj, name, why, optional);
  if (!m) return std::nullopt;
  if (!m->is_number_integer()) {
    why = std::string("The field \"") + name + "\" must be a whole number.";
    return std::nullopt;
  }
  int64_t v = 0;
  bool inRange = true;
  // The library stores non-negative numbers as unsigned. Comparing with hi before the cast keeps
  // 2^63 from wrapping to a negative value. UINT32_MAX as a seed fits.
  if (m->is_number_unsigned()) {
    const auto u = m->get<uint64_t>();
    inRange = u <= static_cast<uint64_t>(hi);
    v = static_cast<int64_t>(u);
  } else {
    v = m->get<int64_t>();
  }
  if (!inRange || v < lo || v > hi) {
    why = std::string("The field \"") + name + "\" is out of range.";
    return std::nullopt;
  }
  return v;
}

std::optional<bool> BoolField(const json& obj, const char* name, std::string& why, bool optional) {
  const json* m = Member(obj, name, why, optional);
  if (!m) return std::nullopt;
  if (!m->is_boolean()) {
    why = std::string("The field \"") + name + "\" must be true or false.";
    return std::nullopt;
  }
  return m->get<bool>();
}

std::optional<std::vector<StoredAttempt>> ParseAttempts(const json& body, int64_t now,
                                                        std::string& why) {
  if (!body.is_array()) {
    why = "The attempts must be a JSON array.";
    return std::nullopt;
  }
  if (body.size() > kMaxBatch) {
    why = "A batch holds at most 500 attempts.";
    return std::nullopt;
  }
  std::vector<StoredAttempt> out;
  out.reserve(body.size());
  for (size_t i = 0; i < body.size(); ++i) {
    const json& j = body[i];
    // The prefix counts from 1, for example "Attempt 3: the field ...".
    auto fail = [&] {
      why = "Attempt " + std::to_string(i + 1) + ": " + why;
      return std::nullopt;
    };
    StoredAttempt a;
    auto id = StringField(j, "id", why);
    if (!id) return fail();
    if (!IsUuid(*id)) {
      why = "the field \"id\" must be a UUID.";
      return fail();
    }
    a.id = *id;
    for (char& c : a.id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Each check runs only when the one before it succeeded, so why holds the first failure.
    auto time = IntField(j, "time", kEarliest, now + kDay, why);
    auto code = time ? IntField(j, "code", 0, 99999, why) : std::nullopt;
    if (!code) return fail();
    if (!KnownDrillCode(*code)) {
      why = "the drill code " + std::to_string(*code) + " is not known.";
      return fail();
    }
    auto subMode = IntField(j, "subMode", 0, 9999, why);
    auto seed = subMode ? IntField(j, "seed", 0, UINT32_MAX, why) : std::nullopt;
    auto answer = seed ? StringField(j, "answer", why) : std::nullopt;
    auto expected = answer ? StringField(j, "expected", why) : std::nullopt;
    auto correct = expected ? BoolField(j, "correct", why) : std::nullopt;
    if (!correct) return fail();
    // Optional checks report failure only through why, because an absent optional field also
    // returns nothing. why must therefore be empty before they run.
    why.clear();
    auto tryNo = IntField(j, "try", 1, 9999, why, true);
    if (!why.empty()) return fail();
    auto seen = BoolField(j, "seen", why, true);
    if (!why.empty()) return fail();
    auto diagnosis = StringField(j, "diagnosis", why, true);
    if (!diagnosis) return fail();
    a.time = *time;
    a.code = static_cast<int>(*code);
    a.subMode = static_cast<int>(*subMode);
    a.seed = *seed;
    a.answer = *answer;
    a.expected = *expected;
    a.correct = *correct;
    // An absent try defaults to 1 and an absent seen defaults to false. An absent diagnosis is "".
    a.tryNo = static_cast<int>(tryNo.value_or(1));
    a.seen = seen.value_or(false);
    a.diagnosis = *diagnosis;
    out.push_back(std::move(a));
  }
  return out;
}

// Looks at every run of five consecutive failures. When the fifth is less than kFailureWindow
// after the first, the lock lasts until the fifth plus kFailureWindow. For failures at 0, 100,
// 200, 300 and 400, 400 - 0 < 900, so the lock lasts until 1300: now = 1000 returns 1300, and now
// = 1300 returns 0.
int64_t LockedUntil(const std::vector<int64_t>& failures, int64_t now) {
  int64_t until = 0;
  for (size_t i = 0; i + kMaxFailures <= failures.size(); ++i) {
    const int64_t fifth = failures[i + kMaxFailures - 1];
    if (fifth - failures[i] < kFailureWindow) until = std::max(until, fifth + kFailureWindow);
  }
  return until > now ? until : 0;
}

}  // namespace vl::server
