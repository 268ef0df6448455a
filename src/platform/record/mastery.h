// Mastery and review, derived from the learning record alone. Only the first try of each
// exercise counts, and only one made without the answer or a hint shown first counts as right:
// three of those in a row make a kind 習得; after that it comes due again 2 days later, and each
// right first try made when due raises it to 定着 and doubles the interval, up to 32 days. A
// wrong first try drops one level and makes the kind due the next day.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/record/learning_record.h"

namespace vl {

enum class MasteryLevel { kUnlearnt, kPractising, kMastered, kRetained };

// 未学習, 練習中, 習得, 定着.
const char16_t* MasteryName(MasteryLevel level);

struct KindMastery {
  int code = 0;
  MasteryLevel level = MasteryLevel::kUnlearnt;
  int streak = 0;              // right first tries without help in a row
  int interval = 0;            // days between reviews; 0 before the kind is in review
  std::optional<int64_t> due;  // the local day it is due, once in review
  int lastSubMode = 0;         // the sub-mode of the newest attempt
  bool operator==(const KindMastery&) const = default;
};

// The local calendar day of t (seconds since 1970 UTC), counted from 1970-01-01.
int64_t LocalDay(int64_t t);

// One entry per drill code that has attempts, by code; attempts oldest first.
std::vector<KindMastery> Mastery(const std::vector<Attempt>& attempts);

// The level of one code; 未学習 when it has no entry.
KindMastery MasteryOf(const std::vector<KindMastery>& all, int code);

// The kinds due on day today (or before), by code.
std::vector<KindMastery> DueOn(const std::vector<KindMastery>& all, int64_t today);

}  // namespace vl
