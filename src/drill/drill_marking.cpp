/*
 * Reads typed text as a number and puts the row's answer in lowest terms, so the two can be
 * compared. MarkingOf looks up the row and decides whether the exercise takes a typed number at
 * all. MarkAnswer builds on MarkingOf and then confirms the answer, flags an equal value typed
 * unreduced, or names the first listed mistake whose reduced number equals the typed one.
 */
#include "drill/drill_marking.h"

#include <numeric>

#include "drill/drill_kinds.h"
#include "drill/typed_number.h"

namespace vl {

std::optional<AnswerNumber> ParseTyped(std::u16string_view text) {
  const std::optional<TypedNumber> n = ReadTypedNumber(text);
  if (!n) return std::nullopt;
  return AnswerNumber{n->num, n->den};
}

AnswerNumber Reduced(AnswerNumber n) {
  // The sign moves to the numerator: 3/−6 becomes −3/6, and gcd 3 then gives −1/2. 0/5 has gcd 5
  // and becomes 0/1.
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
  // A kSelf row, a row with no answer function, or an answer of nothing for this exercise all
  // become self-assessment, and the default answer goes unused.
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
    // The answer is correct only if the typed form was already reduced. For an answer of 1/4,
    // "2/8" reduces to the same value but is marked unreduced, not correct.
    if (*raw == value) {
      m.correct = true;
      return m;
    }
    m.diagnosis = "unreduced";
    m.message = u"値は合っていますが、約分すると" + m.expected + u"です。";
    return m;
  }
  // Typed() holds only when the row was found, so FindDrillKind cannot return null here.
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
