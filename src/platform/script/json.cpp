/*
 * Writes and reads JSON text for the Json value type. DumpValue walks a tree recursively and
 * DumpString escapes keys and strings; JsonText reuses DumpString to write straight into a
 * caller's string, with Separate placing the commas. Parsing goes through Parser, a recursive
 * descent over a string_view that advances pos and keeps the first error message. Parse also
 * requires that only whitespace follow the value, while ParseStringLiteral reads one quoted string
 * and reports how far it got.
 */
#include "platform/script/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/text.h"

namespace vl {

namespace {
// These are returned by reference from the As accessors and operator[] when the value holds
// another kind, so a mismatched lookup yields an empty value instead of failing.
const std::string kEmptyString;
const Json::Array kEmptyArray;
const Json::Object kEmptyObject;
const Json kNull;

void DumpString(std::string_view s, std::string& out) {
  out.push_back('"');
  // Runs of characters that need no escape go out whole.
  size_t run = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(s, run, i - run);
    run = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
      }
    }
  }
  out.append(s, run, std::string::npos);
  out.push_back('"');
}

void DumpValue(const Json& j, std::string& out) {
  if (j.IsNull()) {
    out += "null";
  } else if (j.IsBool()) {
    out += j.AsBool() ? "true" : "false";
  } else if (j.IsNumber()) {
    double d = j.AsNumber();
    char buf[32];
    // Whole values under 1e15 in magnitude fit a long long exactly; minus zero is whole but goes
    // to %.0f so it is written as -0. Fractions get 17 significant digits, and infinities and NaN
    // are written as null.
    const bool whole = std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15;
    // Whole numbers (nearly every number written) without the cost of formatting a double;
    // minus zero keeps its sign.
    if (whole && !(d == 0 && std::signbit(d))) {
      auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(d));
      out.append(buf, end);
      return;
    }
    if (whole)
      std::snprintf(buf, sizeof buf, "%.0f", d);
    else if (std::isfinite(d))
      std::snprintf(buf, sizeof buf, "%.17g", d);
    else
      std::snprintf(buf, sizeof buf, "null");
    out += buf;
  } else if (j.IsString()) {
    DumpString(j.AsString(), out);
  } else if (j.IsRaw()) {
    out += j.AsRaw();
  } else if (j.IsArray()) {
    out.push_back('[');
    bool first = true;
    for (auto& e : j.AsArray()) {
      if (!first) out.push_back(',');
      first = false;
      DumpValue(e, out);
    }
    out.push_back(']');
  } else {
    out.push_back('{');
    bool first = true;
    for (auto& [k, v] : j.AsObject()) {
      if (!first) out.push_back(',');
      first = false;
      DumpString(k, out);
      out.push_back(':');
      DumpValue(v, out);
    }
    out.push_back('}');
  }
}

class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s) {}
  std::string error;
  size_t pos = 0;

  std::optional<Json> Value(int depth) {
    // Each array or object adds one level, so input nested more than 200 deep fails before the
    // recursion goes further.
    if (depth > 200) return Fail("nesting too deep");
    Skip();
    if (pos >= s_.size()) return Fail("unexpected end");
    char c = s_[pos];
    if (c == '{') return ObjectValue(depth);
    if (c == '[') return ArrayValue(depth);
    if (c == '"') {
      auto str = String();
      if (!str) return std::nullopt;
      return Json(std::move(*str));
    }
    if (Literal("true")) return Json(true);
    if (Literal("false")) return Json(false);
    if (Literal("null")) return Json(nullptr);
    return Number();
  }

  std::optional<std::string> String() {
    if (pos >= s_.size() || s_[pos] != '"') return FailS("expected a string");
    ++pos;
    std::u16string u;
    std::string raw;  // UTF-8 bytes between escapes
    auto flush = [&] {
      u += Utf8ToUtf16(raw);
      raw.clear();
    };
    while (pos < s_.size()) {
      char c = s_[pos++];
      if (c == '"') {
        flush();
        return Utf16ToUtf8(u);
      }
      if (static_cast<unsigned char>(c) < 0x20) return FailS("control character in a string");
      if (c != '\\') {
        raw.push_back(c);
        continue;
      }
      // A backslash as the last byte leaves the loop and is reported as an unterminated string.
      if (pos >= s_.size()) break;
      char e = s_[pos++];
      switch (e) {
        case '"': raw.push_back('"'); break;
        case '\\': raw.push_back('\\'); break;
        case '/': raw.push_back('/'); break;
        case 'b': raw.push_back('\b'); break;
        case 'f': raw.push_back('\f'); break;
        case 'n': raw.push_back('\n'); break;
        case 'r': raw.push_back('\r'); break;
        case 't': raw.push_back('\t'); break;
        case 'u': {
          if (pos + 4 > s_.size()) return FailS("short \\u escape");
          char hex[5] = {s_[pos], s_[pos + 1], s_[pos + 2], s_[pos + 3], 0};
          char* end = nullptr;
          long v = std::strtol(hex, &end, 16);
          if (end != hex + 4) return FailS("bad \\u escape");
          pos += 4;
          flush();
          u.push_back(static_cast<char16_t>(v));
          break;
        }
        default: return FailS("bad escape");
      }
    }
    return FailS("unterminated string");
  }

  void Skip() {
    while (pos < s_.size() && (s_[pos] == ' ' || s_[pos] == '\n' || s_[pos] == '\r' ||
                               s_[pos] == '\t'))
      ++pos;
  }

 private:
  // Only the first failure is kept; the callers up the recursion return nullopt without
  // overwriting it.
  std::optional<Json> Fail(const char* why) {
    if (error.empty()) error = why;
    return std::nullopt;
  }
  std::optional<std::string> FailS(const char* why) {
    if (error.empty()) error = why;
    return std::nullopt;
  }
  bool Literal(std::string_view w) {
    if (s_.substr(pos, w.size()) != w) return false;
    pos += w.size();
    return true;
  }
  std::optional<Json> Number() {
    size_t start = pos;
    if (pos < s_.size() && s_[pos] == '-') ++pos;
    size_t digits = pos;
    // Any run of number characters is scanned and strtod judges it. For example, 1-2 is taken
    // whole, strtod stops at the minus, and the value fails as a bad number; a character that can
    // start no number gives unexpected character.
    while (pos < s_.size() && ((s_[pos] >= '0' && s_[pos] <= '9') || s_[pos] == '.' ||
                               s_[pos] == 'e' || s_[pos] == 'E' || s_[pos] == '+' ||
                               s_[pos] == '-'))
      ++pos;
    if (pos == digits) return Fail("unexpected character");
    std::string num(s_.substr(start, pos - start));
    char* end = nullptr;
    double d = std::strtod(num.c_str(), &end);
    if (end != num.c_str() + num.size()) return Fail("bad number");
    return Json(d);
  }
  std::optional<Json> ArrayValue(int depth) {
    ++pos;
    Json::Array a;
    Skip();
    // The empty array is handled before the loop, so inside it every comma must be followed by a
    // value, and a trailing comma as in [1,] fails.
    if (pos < s_.size() && s_[pos] == ']') {
      ++pos;
      return Json(std::move(a));
    }
    while (true) {
      auto v = Value(depth + 1);
      if (!v) return std::nullopt;
      a.push_back(std::move(*v));
      Skip();
      if (pos < s_.size() && s_[pos] == ',') {
        ++pos;
        continue;
      }
      if (pos < s_.size() && s_[pos] == ']') {
        ++pos;
        return Json(std::move(a));
      }
      return Fail("expected , or ]");
    }
  }
  std::optional<Json> ObjectValue(int depth) {
    ++pos;
    Json::Object o;
    Skip();
    if (pos < s_.size() && s_[pos] == '}') {
      ++pos;
      return Json(std::move(o));
    }
    while (true) {
      Skip();
      auto k = String();
      if (!k) return std::nullopt;
      Skip();
      if (pos >= s_.size() || s_[pos] != ':') return Fail("expected :");
      ++pos;
      auto v = Value(depth + 1);
      if (!v) return std::nullopt;
      // Duplicate keys are both kept, in order; Find and operator[] return the first.
      o.emplace_back(std::move(*k), std::move(*v));
      Skip();
      if (pos < s_.size() && s_[pos] == ',') {
        ++pos;
        continue;
      }
      if (pos < s_.size() && s_[pos] == '}') {
        ++pos;
        return Json(std::move(o));
      }
      return Fail("expected , or }");
    }
  }

  std::string_view s_;
};
}  // namespace

Json::Json(std::u16string_view s) : v_(Utf16ToUtf8(s)) {}

const std::string& Json::AsRaw() const {
  return IsRaw() ? std::get<RawText>(v_).text : kEmptyString;
}

Json Json::Raw(std::string text) {
  Json j;
  j.v_ = RawText{std::move(text)};
  return j;
}

const std::string& Json::AsString() const {
  return IsString() ? std::get<std::string>(v_) : kEmptyString;
}
std::u16string Json::AsU16() const { return Utf8ToUtf16(AsString()); }
const Json::Array& Json::AsArray() const { return IsArray() ? std::get<Array>(v_) : kEmptyArray; }
const Json::Object& Json::AsObject() const {
  return IsObject() ? std::get<Object>(v_) : kEmptyObject;
}
Json::Array& Json::MutableArray() {
  // Any other kind, including a raw value, is replaced by an empty array and its content is
  // dropped; MutableObject, and through it Set and Erase, do the same with objects.
  if (!IsArray()) v_ = Array{};
  return std::get<Array>(v_);
}
Json::Object& Json::MutableObject() {
  if (!IsObject()) v_ = Object{};
  return std::get<Object>(v_);
}

const Json* Json::Find(std::string_view key) const {
  for (auto& [k, v] : AsObject())
    if (k == key) return &v;
  return nullptr;
}

const Json& Json::operator[](std::string_view key) const {
  const Json* j = Find(key);
  return j ? *j : kNull;
}

void Json::Set(std::string key, Json value) {
  auto& o = MutableObject();
  // This replaces the first member with this key and keeps its position; otherwise the member is
  // appended at the end.
  for (auto& [k, v] : o) {
    if (k == key) {
      v = std::move(value);
      return;
    }
  }
  o.emplace_back(std::move(key), std::move(value));
}

void Json::Erase(std::string_view key) {
  auto& o = MutableObject();
  for (auto it = o.begin(); it != o.end(); ++it) {
    if (it->first == key) {
      o.erase(it);
      return;
    }
  }
}

std::string Json::Dump() const {
  std::string out;
  DumpValue(*this, out);
  return out;
}

void JsonText::Separate() {
  // At the start, after an opening bracket or after a key's colon, no comma is needed; after a
  // value or a closing bracket one is. For example, Object, Key a, Int 1, Key b writes
  // {"a":1,"b":.
  if (out_.empty()) return;
  const char last = out_.back();
  if (last != '{' && last != '[' && last != ':') out_ += ',';
}

JsonText& JsonText::Key(std::string_view key) {
  Separate();
  DumpString(key, out_);
  out_ += ':';
  return *this;
}

JsonText& JsonText::Int(long long v) {
  Separate();
  // 24 bytes hold any long long in decimal, with its sign.
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out_.append(buf, end);
  return *this;
}

JsonText& JsonText::Bool(bool b) {
  Separate();
  out_ += b ? "true" : "false";
  return *this;
}

JsonText& JsonText::String(std::string_view s) {
  Separate();
  DumpString(s, out_);
  return *this;
}

JsonText& JsonText::String(std::u16string_view s) { return String(Utf16ToUtf8(s)); }

JsonText& JsonText::Raw(std::string_view text) {
  Separate();
  out_ += text;
  return *this;
}

std::optional<Json> Json::Parse(std::string_view text, std::string* error) {
  Parser p(text);
  auto v = p.Value(0);
  if (v) {
    p.Skip();
    // Whitespace after the value is allowed; anything else turns a good parse into the trailing
    // characters error.
    if (p.pos != text.size()) {
      v.reset();
      p.error = "trailing characters";
    }
  }
  if (!v && error) *error = p.error;
  return v;
}

std::optional<std::string> Json::ParseStringLiteral(std::string_view text, size_t* consumed) {
  Parser p(text);
  auto s = p.String();
  // consumed counts both quotes and is left untouched on failure; no whitespace is skipped before
  // the opening quote.
  if (s && consumed) *consumed = p.pos;
  return s;
}

}  // namespace vl
