/*
 * Parses one typed number: blanks trimmed at both ends, full-width digits, signs and slash taken
 * as plain ones, an optional sign, digits, and optionally a slash and denominator, with nothing
 * left over.
 */
#include "drill/typed_number.h"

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

// Reads 1 to maxDigits digits from text at i.
std::optional<int64_t> Digits(std::u16string_view text, size_t& i, int maxDigits) {
  int64_t v = 0;
  int n = 0;
  for (; i < text.size() && Plain(text[i]) >= u'0' && Plain(text[i]) <= u'9'; ++i, ++n) {
    // Too many digits fails rather than stopping, so 1234 with at most 3 is rejected.
    if (n == maxDigits) return std::nullopt;
    v = v * 10 + (Plain(text[i]) - u'0');
  }
  if (n == 0) return std::nullopt;
  return v;
}

}  // namespace

std::optional<TypedNumber> ReadTypedNumber(std::u16string_view text, int maxDigits) {
  // At most 18 digits keeps each part below 10^18, within int64_t.
  if (maxDigits < 1 || maxDigits > 18) return std::nullopt;
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (Plain(text[i]) == u'+' || Plain(text[i]) == u'-'))
    negative = Plain(text[i++]) == u'-';
  auto num = Digits(text, i, maxDigits);
  if (!num) return std::nullopt;
  TypedNumber out{negative ? -*num : *num, 1, false};
  if (i < text.size() && Plain(text[i]) == u'/') {
    ++i;
    auto d = Digits(text, i, maxDigits);
    if (!d || *d == 0) return std::nullopt;
    out.den = *d;
    out.fraction = true;
  }
  // Anything left, such as .5 in 1.5, rejects the whole text.
  if (i != text.size()) return std::nullopt;
  return out;
}

}  // namespace vl
