// Every drill kind in one table: its code and name, how its exercise is drawn, painted, read
// and marked, the mistakes a wrong answer is checked against, its hint, and whether worksheets
// hold it. Everything that depends on the drill code looks its row up here.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "drill/drill_marking.h"
#include "drill/drill_pages.h"
#include "notation/reading.h"

namespace vl {

// A mistake a teacher would name: the wrong answer it gives for an exercise and the words that
// tell the pupil so, both computed from the exercise's slots.
struct Mistake {
  std::string_view id;  // stable: records and the class server group wrong answers by it
  // The answer this mistake gives; nothing where the mistake cannot happen in this exercise.
  std::optional<AnswerNumber> (*answer)(const DrillSlots& s);
  std::u16string (*message)(const DrillSlots& s);
};

struct DrillKind {
  int16_t code;
  std::u16string_view name;
  // The command of the topic whose ドリル button opens this kind.
  int topic;
  // The items a caller chooses (passed as the sub-mode): firstItem .. firstItem + items - 1;
  // no items when 0.
  int16_t firstItem, items;
  void (*generate)(DrillSlots& s, CRandom& rng);
  void (*paint)(Dc& dc, DrillPage& page);
  void (*read)(Speech& problem, Speech& answer, const DrillPage& page);
  MarkKind marked;  // kNumber, kFraction or kSelf
  // The answer of a number-marked exercise; nothing for the exercises of the kind that are
  // self-assessed (or for every one when marked is kSelf).
  std::optional<AnswerNumber> (*answer)(const DrillSlots& s);
  // Most specific first: where two mistakes give the same number, the earlier one is named.
  std::span<const Mistake> mistakes;
  // The first step of the worked solution in the exercise's numbers; empty for none.
  std::u16string (*hint)(const DrillSlots& s);
  bool worksheet;
};

std::span<const DrillKind> DrillKinds();
// The row of a drill code; nullptr for a code without an exercise.
const DrillKind* FindDrillKind(int code);

// The item a worksheet draws for a kind that takes one from its caller; 0, drawing nothing,
// for the others.
int16_t DrawDrillItem(const DrillKind& kind, CRandom& rng);

// Subscript and superscript digits: 12 -> "₁₂", "¹²".
std::u16string SubscriptNumber(long long n);
std::u16string SuperscriptNumber(long long n);

}  // namespace vl
