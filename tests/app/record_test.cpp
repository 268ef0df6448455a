// Marking and the learning record through the program itself, on a record file of the test's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "drill/drill_marking.h"
#include "platform/script/json.h"
#include "platform/sqlite/sqlite_record.h"
#include "support/script_fixture.h"

namespace vl::testing {
namespace {

namespace fs = std::filesystem;

// Each test gets its own directory under the gtest temp dir, named after the test, with
// record.sqlite in it. The program runs as a separate process through std::system on
// VELORIN_BINARY, so every check covers what really reached the file.
class RecordProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir =
        fs::path(::testing::TempDir()) /
        ("program-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clearing the directory first keeps rows from an earlier run of the same test out of this
    // test's record.
    fs::remove_all(dir);
    fs::create_directories(dir);
    record = (dir / "record.sqlite").string();
  }
  // The command that runs script (saved as NAME.txt) on the test's record file.
  std::string Command(const std::string& name, const std::string& script) {
    // The script is written next to the record. The command is only built here, so callers can
    // join two of them into one shell line.
    const std::string file = (dir / (name + ".txt")).string();
    std::ofstream(file) << script;
    return std::string(VELORIN_BINARY) + " --script " + file + " --record " + record;
  }
  void Run(const std::string& script) {
    // A nonzero status from the shell fails the test and prints the script that caused it.
    ASSERT_EQ(std::system(Command("run", script).c_str()), 0) << script;
  }
  Json Load(const std::string& name) {
    std::ifstream in(dir / name);
    std::stringstream ss;
    ss << in.rdbuf();
    // The result is the last entry of the rendered windows array, which is the window on top. If
    // parsing fails, the helper records a failure and returns an empty Json.
    auto j = Json::Parse(ss.str());
    EXPECT_TRUE(j) << name;
    return j ? j->operator[]("windows").AsArray().back() : Json();
  }
  std::string Out(const std::string& name) { return (dir / name).string(); }
  // The number that marks right in drill code opened at time seed.
  static std::string RightAnswer(int code, uint32_t seed) {
    CRandom rng;
    rng.Seed(seed);
    return Utf16ToUtf8(FormatAnswer(MarkingOf(code, GenerateDrill(code, {}, rng)).answer));
  }
  fs::path dir;
  std::string record;
};

// The texts that follow the first text equal to name, on the record page.
std::vector<std::string> RowAfter(const Json& page, const std::string& name, size_t n) {
  const auto texts = Texts(page);
  auto it = std::find(texts.begin(), texts.end(), name);
  // The helper returns empty when the name is missing or fewer than n texts follow it, so no read
  // goes past the end. For example, with {"組合せ","1","100%"} and n = 3, end - it is 3, which is <=
  // 3, so the result is empty.
  if (it == texts.end() || texts.end() - it <= static_cast<long>(n)) return {};
  return {it + 1, it + 1 + static_cast<long>(n)};
}

// The script marks the 2769 exercise right and then wrong (999), marks a 2772 exercise right at a
// later time, and then renders the record page.
TEST_F(RecordProgramTest, MarkingsShowOnTheRecordPageAndInTheNextRun) {
  Run("time 1000\ncommand 2769\npress 133\ntype 141 " + RightAnswer(2769, 1000) +
      "\npress 142\ntype 141 999\npress 142\nclose\nclose\n"
      "time 2000\ncommand 2772\npress 133\ntype 141 " +
      RightAnswer(2772, 2000) +
      "\npress 142\nclose\nclose\n"
      "command 32790\nrender " +
      Out("page.json") + "\n");
  const Json page = Load("page.json");
  EXPECT_EQ(page["template"].AsInt(), 119);
  // Two markings of one exercise: the rate counts the first, which was right.
  EXPECT_EQ(RowAfter(page, "場合の数１", 3), (std::vector<std::string>{"2", "100%", "練習中"}));
  // One marking, right on its first try, gives a count of 1 and a rate of 100%.
  EXPECT_EQ(RowAfter(page, "組合せ", 3), (std::vector<std::string>{"1", "100%", "練習中"}));
  const auto texts = Texts(page);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "1回目の正答率"), texts.end());
  // Newest first: only the wrong one offers the exercise again.
  EXPECT_TRUE(FindControl(page, 200)["hidden"].AsBool());
  EXPECT_TRUE(FindControl(page, 201)["hidden"].IsNull());
  EXPECT_TRUE(FindControl(page, 202)["hidden"].AsBool());

  // A second process reads the same file and must show identical texts. This shows the markings
  // were stored on disk and not just kept in the first run's memory.
  Run("command 32790\nrender " + Out("again.json") + "\n");
  EXPECT_EQ(Texts(Load("again.json")), Texts(page));
}

// The answer -1 is marked wrong. Pressing 200 at time 9999 must still reopen the exercise drawn at
// 4242, so the ops must match even though the clock moved.
TEST_F(RecordProgramTest, AgainReopensTheSameExercise) {
  Run("time 4242\ncommand 2775\npress 133\ntype 141 -1\npress 142\nrender " + Out("first.json") +
      "\nclose\nclose\ntime 9999\ncommand 32790\npress 200\nrender " + Out("again.json") + "\n");
  const Json first = Load("first.json"), again = Load("again.json");
  EXPECT_EQ(FindControl(first, 143)["text"].AsString(), "ちがいます");
  EXPECT_EQ(again["template"].AsInt(), 110);
  EXPECT_EQ(again["ops"].Dump(), first["ops"].Dump());
}

// The expected tries are as follows. right+"1" is try 1. Pressing 142 again on the same text adds
// nothing. right+"2" is try 2. right+"1" is try 3 because it differs from the last answer.
// Pressing 140 and then right+"3" gives try 4, which is seen. The reopened exercise, answered
// right at time 900, is try 5, giving 5 rows in all.
TEST_F(RecordProgramTest, TriesHelpAndRepeatedMarking) {
  const std::string right = RightAnswer(2772, 500);
  auto mark = [&](const std::string& answer) { return "type 141 " + answer + "\npress 142\n"; };
  Run("time 500\ncommand 2772\npress 133\n" + mark(right + "1") +
      "press 142\n" +                          // the same answer again: still one marking
      mark(right + "2") + mark(right + "1") +  // not the last one: another try
      "press 140\n" + mark(right + "3") + "close\nclose\n" +
      // The same exercise again later: its tries go on.
      "time 900\ncommand 32790\npress 200\n" + mark(right));
  SqliteRecord r(record, nullptr);
  const auto all = r.All();
  ASSERT_EQ(all.size(), 5u);
  std::vector<int> tries;
  std::vector<bool> seen;
  for (const Attempt& a : all) {
    tries.push_back(a.tryNo);
    seen.push_back(a.seen);
    // Even the reopened row keeps the original seed, 500, rather than the clock at 900.
    EXPECT_EQ(a.seed, 500u);
    EXPECT_FALSE(a.sent);
    EXPECT_EQ(a.id.size(), 36u);
  }
  EXPECT_EQ(tries, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(seen, (std::vector<bool>{false, false, false, true, false}));
  EXPECT_EQ(all.back().time, 900);
  EXPECT_TRUE(all.back().correct);
  const auto rows = r.Summaries();
  ASSERT_EQ(rows.size(), 1u);
  // The rate counts only first tries, and the first try here was wrong, so it is 0.
  EXPECT_EQ(FirstTryRate(rows[0]), 0);
}

TEST_F(RecordProgramTest, TheDiagnosisAndAHintReachTheRecord) {
  const std::string right = RightAnswer(2781, 700);  // a fraction in lowest terms
  const size_t bar = right.find('/');
  ASSERT_NE(bar, std::string::npos) << right;
  // Doubling both parts keeps the value but leaves the fraction unreduced. For example, 5/8
  // becomes 10/16.
  const std::string unreduced = std::to_string(2 * std::stoll(right.substr(0, bar))) + "/" +
                                std::to_string(2 * std::stoll(right.substr(bar + 1)));
  // Pressing 146 between the two marks shows the hint, so only the second row is expected to be
  // seen.
  Run("time 700\ncommand 2781\npress 133\ntype 141 " + unreduced +
      "\npress 142\npress 146\ntype 141 " + right + "\npress 142\nclose\nclose\n");
  SqliteRecord r(record, nullptr);
  const auto all = r.All();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].diagnosis, "unreduced");
  EXPECT_FALSE(all[0].correct);
  EXPECT_FALSE(all[0].seen);
  EXPECT_EQ(all[1].diagnosis, "");
  EXPECT_TRUE(all[1].correct);
  EXPECT_TRUE(all[1].seen);  // after the hint
  EXPECT_EQ(all[1].tryNo, 2);
}

TEST_F(RecordProgramTest, AKindComesDueIsReviewedAndMovesOn) {
  // kStart is noon on day 20000 counted from the epoch, and every later time adds whole days to
  // it.
  constexpr int64_t kDay = 86400, kStart = 20000 * kDay + 12 * 3600;  // noon
  // Day 0: three fresh exercises right at the first try.
  std::string script;
  for (int i = 0; i < 3; ++i) {
    // The times are a minute apart, so they give three different seeds and three fresh exercises
    // rather than one repeated.
    const int64_t t = kStart + i * 60;
    script += "time " + std::to_string(t) + "\ncommand 2772\npress 133\ntype 141 " +
              RightAnswer(2772, static_cast<uint32_t>(t)) + "\npress 142\nclose\nclose\n";
  }
  script += "command 32790\nrender " + Out("day0.json") + "\nclose\n";
  // Day 1: not due yet.
  script += "time " + std::to_string(kStart + kDay) + "\ncommand 32793\nrender " +
            Out("day1.json") + "\nclose\n";
  // Day 2: due; 今日の復習 opens the list, 復習する a fresh exercise, answered right.
  const int64_t day2 = kStart + 2 * kDay;
  script += "time " + std::to_string(day2) + "\ncommand 32793\nrender " + Out("day2.json") +
            "\npress 220\nrender " + Out("drill.json") + "\ntype 141 " +
            RightAnswer(2772, static_cast<uint32_t>(day2)) + "\npress 142\nclose\nrender " +
            Out("after.json") + "\nclose\n";
  // Day 6: due again after four days; a miss makes it due the next day.
  const int64_t day6 = kStart + 6 * kDay;
  script +=
      "time " + std::to_string(kStart + 5 * kDay) + "\ncommand 32793\nrender " + Out("day5.json") +
      "\nclose\ntime " + std::to_string(day6) + "\ncommand 32793\npress 220\ntype 141 " +
      RightAnswer(2772, static_cast<uint32_t>(day6)) + "9\npress 142\nclose\nclose\ntime " +
      std::to_string(kStart + 7 * kDay) + "\ncommand 32793\nrender " + Out("day7.json") + "\n";
  Run(script);

  const Json day0 = Load("day0.json"), day1 = Load("day1.json"), day2j = Load("day2.json");
  // The expected trace is as follows. Day 0 has three right first tries, giving 習得. The kind is
  // not due on day 1. Reviewing on day 2 makes row 4 and 定着. The kind is not due on day 5. The
  // miss on day 6 makes it due on day 7, with 4 right out of 5, or 80%.
  EXPECT_EQ(RowAfter(day0, "組合せ", 3), (std::vector<std::string>{"3", "100%", "習得"}));
  EXPECT_TRUE(FindControl(day1, 220)["hidden"].AsBool());
  EXPECT_NE(day1["reading"].AsString().find("今日の復習はありません"), std::string::npos);
  EXPECT_TRUE(FindControl(day2j, 220)["hidden"].IsNull());
  EXPECT_TRUE(FindControl(day2j, 221)["hidden"].AsBool());
  EXPECT_EQ(day2j["focus"].AsInt(), 220);
  EXPECT_NE(day2j["reading"].AsString().find("今日の復習。組合せ。"), std::string::npos);
  const Json drill = Load("drill.json");
  EXPECT_EQ(drill["template"].AsInt(), 110);
  const Json after = Load("after.json");
  EXPECT_EQ(after["template"].AsInt(), 119);
  EXPECT_TRUE(FindControl(after, 220)["hidden"].AsBool());
  EXPECT_EQ(RowAfter(after, "組合せ", 3), (std::vector<std::string>{"4", "100%", "定着"}));
  EXPECT_TRUE(FindControl(Load("day5.json"), 220)["hidden"].AsBool());
  const Json day7 = Load("day7.json");
  EXPECT_TRUE(FindControl(day7, 220)["hidden"].IsNull());
  EXPECT_EQ(RowAfter(day7, "組合せ", 3), (std::vector<std::string>{"5", "80%", "習得"}));
}

// Two processes each make 500 markings on one file at the same time. All answers differ, so each
// one is a new marking, and 1000 rows must survive.
TEST_F(RecordProgramTest, TwoProgramsWritingAtOnceLoseNoRow) {
  std::string script = "time 1\ncommand 2769\npress 133\n";
  for (int i = 0; i < 500; ++i) script += "type 141 " + std::to_string(i) + "\npress 142\n";
  // The shell line runs a in the background and saves its pid, runs b in the foreground and saves
  // its status, then requires both to exit with 0.
  const std::string both = "(" + Command("a", script) + ") & a=$!; " + Command("b", script) +
                           "; b=$?; wait $a && [ $b -eq 0 ]";
  ASSERT_EQ(std::system(both.c_str()), 0);
  SqliteRecord r(record, nullptr);
  EXPECT_EQ(r.All().size(), 1000u);
}

// Two programs that open a fresh record file at the same moment both keep every marking: the
// first to open it creates and migrates it while the other waits.
TEST_F(RecordProgramTest, TwoProgramsStartingOnAFreshFileBothKeepEveryMarking) {
  std::string script[2];
  for (int p = 0; p < 2; ++p) {
    script[p] = "time 1\ncommand 2769\npress 133\n";
    for (int i = 0; i < 50; ++i)
      script[p] += "type 141 " + std::to_string(p * 100 + i) + "\npress 142\n";
  }
  const std::string a = Command("a", script[0]), b = Command("b", script[1]);
  for (int run = 0; run < 20; ++run) {
    // Each round also deletes SQLite's -wal and -shm side files, so both processes find no
    // database at all.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(record + suffix);
    const std::string both = "(" + a + " 2>" + Out("a.err") + ") & p=$!; " + b + " 2>" +
                             Out("b.err") + "; q=$?; wait $p && [ $q -eq 0 ]";
    ASSERT_EQ(std::system(both.c_str()), 0) << run;
    std::ifstream errA(Out("a.err")), errB(Out("b.err"));
    std::stringstream said;
    said << errA.rdbuf() << errB.rdbuf();
    // Anything either process printed to stderr, such as a failed open or migration, fails the
    // round.
    EXPECT_EQ(said.str(), "") << run;
    SqliteRecord r(record, nullptr);
    // Each round must keep 100 rows, which is 2 processes times 50 markings.
    ASSERT_EQ(r.All().size(), 100u) << run;
  }
}

}  // namespace
}  // namespace vl::testing
