#include "drill/drill_marking.h"

#include <numeric>

#include "drill/drill_texts.h"
#include "drill/typed_number.h"

namespace vl {

std::optional<AnswerNumber> ParseAnswer(std::u16string_view text) {
  const std::optional<TypedNumber> n = ReadTypedNumber(text);
  if (!n) return std::nullopt;
  const int64_t g = std::gcd(n->num, n->den);
  return AnswerNumber{n->num / g, n->den / g};
}

std::u16string FormatAnswer(const AnswerNumber& n) {
  std::string s = std::to_string(n.num);
  if (n.den != 1) s += "/" + std::to_string(n.den);
  return {s.begin(), s.end()};
}

DrillMarking MarkingOf(int code, const DrillSlots& s) {
  auto number = [](int64_t num, int64_t den = 1) {
    const int64_t g = std::gcd(num, den);
    return DrillMarking{MarkKind::kNumber, {num / g, den / g}};
  };
  switch (code) {
    case 2769:
    case 2770:
    case 2772:
    case 2775:
    case 2776: return number(s.m_nAns);
    case 2771: return number(s.m_nAns - s.m_nAux1);  // numbers without a leading 0
    case 2777: return number(252 - s.m_nAux2 * s.m_nAux1);
    case 2781:  // the probability: multiples among the 48 numbers
      return number(static_cast<int64_t>(DistinctDigitMultiples(s.m_nB).size()), 48);
    case 2782:  // the ring's area is a number times π; the other two ask for several numbers
      if (s.m_nSubMode == 2) return number(s.m_nAns * s.m_nAns);
      return {MarkKind::kSelf, {}};
    case 2778:
    case 2779:
    case 2787: return {MarkKind::kSelf, {}};
    default: return {};
  }
}

std::u16string_view DrillKindName(int code) {
  switch (code) {
    case 2769: return u"場合の数１";
    case 2770: return u"場合の数２";
    case 2771: return u"順列";
    case 2772: return u"組合せ";
    case 2775: return u"重複組合せ";
    case 2776: return u"集合の基礎";
    case 2777: return u"順列(順路)";
    case 2778: return u"推論";
    case 2779: return u"証明";
    case 2781: return u"確率";
    case 2782: return u"発想の転換";
    case 2787: return u"元の個数";
    default: return {};
  }
}

}  // namespace vl
