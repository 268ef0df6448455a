#include "platform/record/mastery.h"

#include <gtest/gtest.h>

#include <vector>

namespace vl {
namespace {

constexpr int kCode = 2772;
constexpr int64_t kDay = 86400;

// Noon of day n (UTC), so that the local day is the same in any time zone within 12 hours.
int64_t Noon(int n) { return 20000 * kDay + n * kDay + 12 * 3600; }
int64_t Today(int n) { return LocalDay(Noon(n)); }

// A record built day by day: each first try a fresh exercise.
class Pupil {
 public:
  Pupil& First(int day, bool right, bool seen = false, int code = kCode) {
    Attempt a;
    a.time = Noon(day) + static_cast<int64_t>(rows.size());
    a.code = code;
    a.seed = static_cast<uint32_t>(rows.size());
    a.correct = right;
    a.seen = seen;
    a.tryNo = 1;
    rows.push_back(a);
    return *this;
  }
  Pupil& Again(int day, bool right) {
    First(day, right);
    rows.back().tryNo = 2;
    rows.back().seed = rows[rows.size() - 2].seed;
    return *this;
  }
  KindMastery Of(int code = kCode) const { return MasteryOf(Mastery(rows), code); }
  bool DueOn(int day) const { return !vl::DueOn(Mastery(rows), Today(day)).empty(); }
  std::vector<Attempt> rows;
};

TEST(LocalDay, CountsCalendarDays) {
  EXPECT_EQ(Today(1) - Today(0), 1);
  EXPECT_EQ(Today(365) - Today(0), 365);
  EXPECT_EQ(LocalDay(Noon(3)), LocalDay(Noon(3) + 3600));
}

TEST(Mastery, LevelsFromNeverTriedToMastered) {
  Pupil p;
  EXPECT_EQ(p.Of().level, MasteryLevel::kUnlearnt);
  EXPECT_STREQ(reinterpret_cast<const char*>(MasteryName(MasteryLevel::kUnlearnt)),
               reinterpret_cast<const char*>(u"未学習"));
  p.First(0, false);
  EXPECT_EQ(p.Of().level, MasteryLevel::kPractising);
  p.First(0, true).First(0, true);
  EXPECT_EQ(p.Of().level, MasteryLevel::kPractising);
  EXPECT_FALSE(p.DueOn(0));
  p.First(0, true);
  EXPECT_EQ(p.Of().level, MasteryLevel::kMastered);
  EXPECT_EQ(p.Of().due, Today(2));
  EXPECT_FALSE(p.DueOn(1));
  EXPECT_TRUE(p.DueOn(2));
  EXPECT_TRUE(p.DueOn(5));  // still due until answered
}

TEST(Mastery, OnlyFirstTriesWithoutHelpCount) {
  Pupil p;
  // Right on the second try, or with the answer shown first, builds no run; nor breaks one
  // wrongly: a helped right answer ends the run, a later try is ignored.
  p.First(0, true).First(0, true).First(0, true, /*seen=*/true).First(0, true);
  EXPECT_EQ(p.Of().level, MasteryLevel::kPractising);
  EXPECT_EQ(p.Of().streak, 1);
  p.Again(0, false).First(0, true).Again(0, true);
  EXPECT_EQ(p.Of().streak, 2);
  p.First(0, true);
  EXPECT_EQ(p.Of().level, MasteryLevel::kMastered);
  // Other kinds keep their own levels.
  p.First(0, true, false, 2769);
  EXPECT_EQ(p.Of(2769).level, MasteryLevel::kPractising);
  EXPECT_EQ(p.Of(2771).level, MasteryLevel::kUnlearnt);
}

TEST(Mastery, IntervalsDoubleWhenAnsweredWhenDueUpTo32Days) {
  Pupil p;
  p.First(0, true).First(0, true).First(0, true);
  int day = 0, interval = 2;
  for (int expected : {4, 8, 16, 32, 32, 32}) {
    day += interval;
    // Practice before the day changes nothing.
    p.First(day - 1, true);
    ASSERT_EQ(p.Of().due, Today(day));
    p.First(day, true);
    EXPECT_EQ(p.Of().level, MasteryLevel::kRetained);
    EXPECT_EQ(p.Of().interval, expected);
    EXPECT_EQ(p.Of().due, Today(day + expected));
    interval = expected;
  }
}

TEST(Mastery, AMissDropsOneLevelAndComesBackTomorrow) {
  Pupil p;
  p.First(0, true).First(0, true).First(0, true).First(2, true);
  ASSERT_EQ(p.Of().level, MasteryLevel::kRetained);
  p.First(3, false);
  EXPECT_EQ(p.Of().level, MasteryLevel::kMastered);
  EXPECT_EQ(p.Of().due, Today(4));
  EXPECT_TRUE(p.DueOn(4));
  p.First(4, true);  // answered when due: retained again, spaced out from one day
  EXPECT_EQ(p.Of().level, MasteryLevel::kRetained);
  EXPECT_EQ(p.Of().due, Today(6));
  p.First(6, false).First(7, false);
  EXPECT_EQ(p.Of().level, MasteryLevel::kPractising);
  // Fallen out of mastery, the kind stays due every day until mastered again.
  EXPECT_TRUE(p.DueOn(8));
  p.First(8, true).First(8, true);
  EXPECT_TRUE(p.DueOn(9));
  p.First(9, true);
  EXPECT_EQ(p.Of().level, MasteryLevel::kMastered);
  EXPECT_EQ(p.Of().due, Today(11));
  // A miss below mastery never drops to never-tried.
  Pupil q;
  q.First(0, false).First(0, false);
  EXPECT_EQ(q.Of().level, MasteryLevel::kPractising);
  EXPECT_FALSE(q.Of().due);
}

TEST(Mastery, DueListIsByCodeAndRemembersTheSubMode) {
  Pupil p;
  for (int code : {2781, 2769})
    for (int i = 0; i < 3; ++i) p.First(0, true, false, code);
  p.rows.back().subMode = 1;
  const auto due = DueOn(Mastery(p.rows), Today(2));
  ASSERT_EQ(due.size(), 2u);
  EXPECT_EQ(due[0].code, 2769);
  EXPECT_EQ(due[0].lastSubMode, 1);
  EXPECT_EQ(due[1].code, 2781);
  EXPECT_TRUE(DueOn(Mastery(p.rows), Today(1)).empty());
}

}  // namespace
}  // namespace vl
