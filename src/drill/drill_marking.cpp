#include "drill/drill_marking.h"

#include <numeric>

#include "drill/drill_kinds.h"

namespace vl {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }

// Full-width forms to their plain counterparts; other characters unchanged.
char16_t Plain(char16_t c) {
  if (c >= u'０' && c <= u'９') return static_cast<char16_t>(u'0' + (c - u'０'));
  switch (c) {
    case u'＋': return u'+';
    case u'－':
    case u'\u2212': return u'-';  // the minus sign
    case u'／': return u'/';
    default: return c;
  }
}

// Reads 1 to 9 digits from text at i.
std::optional<int64_t> Digits(std::u16string_view text, size_t& i) {
  int64_t v = 0;
  size_t n = 0;
  for (; i < text.size() && Plain(text[i]) >= u'0' && Plain(text[i]) <= u'9'; ++i, ++n) {
    if (n == 9) return std::nullopt;
    v = v * 10 + (Plain(text[i]) - u'0');
  }
  if (n == 0) return std::nullopt;
  return v;
}

}  // namespace

std::optional<AnswerNumber> ParseTyped(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (Plain(text[i]) == u'+' || Plain(text[i]) == u'-'))
    negative = Plain(text[i++]) == u'-';
  auto num = Digits(text, i);
  if (!num) return std::nullopt;
  int64_t den = 1;
  if (i < text.size() && Plain(text[i]) == u'/') {
    ++i;
    auto d = Digits(text, i);
    if (!d || *d == 0) return std::nullopt;
    den = *d;
  }
  if (i != text.size()) return std::nullopt;
  return AnswerNumber{negative ? -*num : *num, den};
}

AnswerNumber Reduced(AnswerNumber n) {
  if (n.den < 0) n = {-n.num, -n.den};
  const int64_t g = std::gcd(n.num, n.den);
  return g > 1 ? AnswerNumber{n.num / g, n.den / g} : n;
}

std::optional<AnswerNumber> ParseAnswer(std::u16string_view text) {
  auto n = ParseTyped(text);
  if (!n) return std::nullopt;
  return Reduced(*n);
}

std::u16string FormatAnswer(const AnswerNumber& n) {
  std::string s = std::to_string(n.num);
  if (n.den != 1) s += "/" + std::to_string(n.den);
  return {s.begin(), s.end()};
}

DrillMarking MarkingOf(int code, const DrillSlots& s) {
  const DrillKind* kind = FindDrillKind(code);
  if (!kind) return {};
  std::optional<AnswerNumber> answer;
  if (kind->marked != MarkKind::kSelf && kind->answer) answer = kind->answer(s);
  if (!answer) return {MarkKind::kSelf, {}};
  return {kind->marked, Reduced(*answer)};
}

std::optional<Mark> MarkAnswer(int code, const DrillSlots& s, std::u16string_view typed) {
  const DrillMarking marking = MarkingOf(code, s);
  const std::optional<AnswerNumber> raw = ParseTyped(typed);
  if (!marking.Typed() || !raw) return std::nullopt;
  const AnswerNumber value = Reduced(*raw);
  Mark m;
  m.expected = FormatAnswer(marking.answer);
  if (value == marking.answer) {
    if (*raw == value) {
      m.correct = true;
      return m;
    }
    m.diagnosis = "unreduced";
    m.message = u"値は合っていますが、約分すると" + m.expected + u"です。";
    return m;
  }
  for (const Mistake& mistake : FindDrillKind(code)->mistakes) {
    const std::optional<AnswerNumber> wrong = mistake.answer(s);
    // A mistake that happens to give the right number says nothing about this answer.
    if (!wrong || Reduced(*wrong) == marking.answer || Reduced(*wrong) != value) continue;
    m.diagnosis = mistake.id;
    m.message = mistake.message(s);
    break;
  }
  return m;
}

std::u16string VerdictText(const Mark& mark) {
  if (mark.correct) return u"正解！";
  if (mark.message.empty()) return u"ちがいます";
  return u"ちがいます。" + mark.message;
}

std::u16string_view DrillKindName(int code) {
  const DrillKind* kind = FindDrillKind(code);
  return kind ? kind->name : std::u16string_view();
}

}  // namespace vl
