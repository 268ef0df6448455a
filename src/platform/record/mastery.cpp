/*
 * Replays the learning record, oldest attempt first, into one mastery state per drill code.
 * Mastery groups attempts by code and passes each counting first try, with its local day, to
 * Apply, which moves the level, run, interval and due day. LocalDay turns a timestamp into a day
 * count through DaysFromCivil, and MasteryOf and DueOn only read the finished list.
 */
#include "platform/record/mastery.h"

#include <algorithm>
#include <ctime>
#include <map>

namespace vl {

namespace {

constexpr int kFirstInterval = 2;
constexpr int kLongestInterval = 32;
constexpr int kRunToMaster = 3;

// Days from 1970-01-01 to the civil date y-m-d (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Counts years from March so the leap day falls last; for 1970-01-01, y becomes 1969, era 4, yoe
  // 369, doy 306 and doe 135080, and 4*146097+135080-719468 gives 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// One first try applied to the kind's state.
void Apply(KindMastery& k, bool right, int64_t day) {
  if (!right) {
    // Read before the level drops: a wrong first try on a kind that has a due day, even one back
    // at 練習中, sets the interval to 1 and makes it due tomorrow, while a kind never in review only
    // loses its run.
    const bool inReview = k.level >= MasteryLevel::kMastered || k.due;
    if (k.level == MasteryLevel::kRetained)
      k.level = MasteryLevel::kMastered;
    else if (k.level == MasteryLevel::kMastered)
      k.level = MasteryLevel::kPractising;
    k.streak = 0;
    if (inReview) {
      k.interval = 1;
      k.due = day + 1;
    }
    return;
  }
  ++k.streak;
  if (k.level < MasteryLevel::kMastered) {
    if (k.streak < kRunToMaster) return;
    k.level = MasteryLevel::kMastered;
    k.interval = kFirstInterval;
    k.due = day + kFirstInterval;
    return;
  }
  // Practice before the kind is due changes nothing; a right answer when due spaces it out.
  if (k.due && day < *k.due) return;
  k.level = MasteryLevel::kRetained;
  // The interval doubles from the current one and is capped: mastered on day 10 (due 12), right on
  // day 12 gives 4 days (due 16), then 8, 16, 32 and 32 again; after a miss has left the interval
  // at 1, the next right try when due gives 2.
  k.interval = std::min(std::max(k.interval, 1) * 2, kLongestInterval);
  k.due = day + k.interval;
}

}  // namespace

const char16_t* MasteryName(MasteryLevel level) {
  switch (level) {
    case MasteryLevel::kUnlearnt: return u"未学習";
    case MasteryLevel::kPractising: return u"練習中";
    case MasteryLevel::kMastered: return u"習得";
    case MasteryLevel::kRetained: return u"定着";
  }
  return u"";
}

int64_t LocalDay(int64_t t) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  return DaysFromCivil(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1),
                       static_cast<unsigned>(tm.tm_mday));
}

std::vector<KindMastery> Mastery(const std::vector<Attempt>& attempts) {
  std::map<int, KindMastery> byCode;
  for (const Attempt& a : attempts) {
    KindMastery& k = byCode[a.code];
    k.code = a.code;
    k.lastSubMode = a.subMode;
    if (k.level == MasteryLevel::kUnlearnt) k.level = MasteryLevel::kPractising;
    if (a.tryNo != 1) continue;
    if (a.correct && a.seen) {
      k.streak = 0;  // right with help shown is neither a miss nor a run
      continue;
    }
    Apply(k, a.correct, LocalDay(a.time));
  }
  std::vector<KindMastery> out;
  for (auto& [code, k] : byCode) out.push_back(k);
  return out;
}

KindMastery MasteryOf(const std::vector<KindMastery>& all, int code) {
  for (const KindMastery& k : all)
    if (k.code == code) return k;
  KindMastery none;
  none.code = code;
  return none;
}

std::vector<KindMastery> DueOn(const std::vector<KindMastery>& all, int64_t today) {
  std::vector<KindMastery> out;
  for (const KindMastery& k : all)
    if (k.due && *k.due <= today) out.push_back(k);
  return out;
}

}  // namespace vl
