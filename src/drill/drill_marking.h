// Marking a drill: which exercises have one number for an answer and what that number is, and
// the reading of the number the pupil typed. Pure functions of the slots and the text.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "drill/drill_generators.h"

namespace vl {

// An integer or a fraction, in lowest terms with a positive denominator.
struct AnswerNumber {
  int64_t num = 0;
  int64_t den = 1;
  bool operator==(const AnswerNumber&) const = default;
};

// Reads what the pupil typed as typed: half- or full-width digits, an optional leading sign (a
// full-width plus or minus too), an optional "/denominator", blanks (full-width too) around
// the whole. Anything else, or a zero denominator, gives nothing. "2/8" stays 2/8.
std::optional<AnswerNumber> ParseTyped(std::u16string_view text);
// The same number in lowest terms.
AnswerNumber Reduced(AnswerNumber n);
// ParseTyped, reduced.
std::optional<AnswerNumber> ParseAnswer(std::u16string_view text);
// "12", "-3", "1/4".
std::u16string FormatAnswer(const AnswerNumber& n);

enum class MarkKind {
  kNone,      // no exercise
  kNumber,    // one number, marked against the answer
  kFraction,  // one fraction, which must be typed in lowest terms
  kSelf,      // a proof, a set or several numbers: the pupil says whether it was done
};

struct DrillMarking {
  MarkKind kind = MarkKind::kNone;
  AnswerNumber answer;  // for kNumber and kFraction
  // Whether the pupil types a number for this exercise.
  bool Typed() const { return kind == MarkKind::kNumber || kind == MarkKind::kFraction; }
};

// How the exercise in the slots (as generated for code) is marked.
DrillMarking MarkingOf(int code, const DrillSlots& slots);

// The marking of one typed answer.
struct Mark {
  bool correct = false;
  std::u16string expected;  // the right answer, formatted
  std::string diagnosis;    // the id of the mistake the answer shows; empty for none
  std::u16string message;   // that mistake in the pupil's terms
};

// Marks what the pupil typed for the exercise in the slots. Nothing when the text is not a
// number or the exercise is not marked by one. A right answer never carries a diagnosis; an
// equal fraction not in lowest terms is not right and is diagnosed "unreduced".
std::optional<Mark> MarkAnswer(int code, const DrillSlots& slots, std::u16string_view typed);

// 「正解！」; 「ちがいます。」 and the message; 「ちがいます」 when no mistake matched.
std::u16string VerdictText(const Mark& mark);

// The drill's name as its topic's menu item has it ("組合せ"); empty for an unknown code.
std::u16string_view DrillKindName(int code);

}  // namespace vl
