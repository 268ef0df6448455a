// Numbers as people type them, in the answer box, the worksheet dialog and on the command
// line: blanks (half- and full-width) around them, half- or full-width digits and signs, and
// for answers a fraction.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace vl {

// num / den exactly as typed (not reduced); den is 1 without a fraction bar.
struct TypedNumber {
  int64_t num = 0;
  int64_t den = 1;
  bool fraction = false;  // typed with a fraction bar
  bool operator==(const TypedNumber&) const = default;
};

// The whole text as one number of at most maxDigits digits in each part; nothing when it is
// anything else (letters, a decimal point, blanks inside, a zero denominator).
std::optional<TypedNumber> ReadTypedNumber(std::u16string_view text, int maxDigits = 9);

}  // namespace vl
