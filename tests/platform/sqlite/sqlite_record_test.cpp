#include "platform/sqlite/sqlite_record.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace vl {
namespace {

namespace fs = std::filesystem;

Attempt Row(int64_t time, int code, int subMode, uint32_t seed, std::u16string answer,
            std::u16string expected, bool correct) {
  Attempt a;
  a.time = time;
  a.code = code;
  a.subMode = subMode;
  a.seed = seed;
  a.answer = std::move(answer);
  a.expected = std::move(expected);
  a.correct = correct;
  return a;
}

class SqliteRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir =
        fs::path(::testing::TempDir()) /
        ("record-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "record.sqlite").string();
  }
  SqliteRecord::Notice Tell() {
    return [this](std::u16string_view m) { messages.emplace_back(m); };
  }
  static Attempt Make(int code, bool correct, int64_t time = 100) {
    Attempt a = Row(time, code, 0, 77u, u"１２", u"12", correct);
    a.id = "id-" + std::to_string(code) + "-" + std::to_string(time) + (correct ? "-r" : "-w");
    return a;
  }
  static int Exec(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc;
  }
  fs::path dir;
  std::string path;
  std::vector<std::u16string> messages;
};

TEST_F(SqliteRecordTest, KeepsAttemptsAcrossOpeningsAndSummarisesThem) {
  {
    SqliteRecord r(path, Tell());
    EXPECT_TRUE(r.Append(Make(2772, true, 100)));
    EXPECT_TRUE(r.Append(Make(2769, false, 200)));
    EXPECT_TRUE(r.Append(Make(2772, false, 300)));
  }
  SqliteRecord again(path, Tell());
  ASSERT_EQ(again.All().size(), 3u);
  EXPECT_EQ(again.All()[0], Make(2772, true, 100));
  EXPECT_EQ(again.Last(2), (std::vector<Attempt>{Make(2772, false, 300), Make(2769, false, 200)}));
  EXPECT_EQ(again.Summaries(),
            (std::vector<KindSummary>{{2769, 1, 0, 200, 1, 0}, {2772, 2, 1, 300, 2, 1}}));
  EXPECT_EQ(again.Summaries(), Summarize(again.All()));
  EXPECT_TRUE(messages.empty());
}

TEST_F(SqliteRecordTest, MigratesTheFirstSchema) {
  ASSERT_EQ(Exec(path,
                 "CREATE TABLE attempts(id INTEGER PRIMARY KEY, time INTEGER NOT NULL,"
                 " code INTEGER NOT NULL, sub_mode INTEGER NOT NULL, seed INTEGER NOT NULL,"
                 " answer TEXT NOT NULL, correct INTEGER NOT NULL);"
                 "INSERT INTO attempts VALUES(1, 5, 2769, 0, 9, '6', 1);"
                 "PRAGMA user_version=1;"),
            SQLITE_OK);
  SqliteRecord r(path, Tell());
  EXPECT_TRUE(r.Append(Make(2771, false)));
  auto all = r.All();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].id.size(), 36u);
  all[0].id.clear();
  EXPECT_EQ(all[0], Row(5, 2769, 0, 9u, u"6", u"", true));
  EXPECT_EQ(all[1], Make(2771, false));
  EXPECT_TRUE(messages.empty());
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), SqliteRecord::kSchemaVersion);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST_F(SqliteRecordTest, UnreadableFilesAreMovedAsideOnceAndAFreshRecordStarts) {
  // A text file under the name, and a database whose first page is damaged.
  for (int kind = 0; kind < 2; ++kind) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    messages.clear();
    if (kind == 0) {
      std::ofstream(path) << "this is a note, not a database\n";
    } else {
      {
        SqliteRecord r(path, Tell());
        r.Append(Make(2769, true));
      }
      std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(20);
      f << std::string(2000, '\x7f');
    }
    SqliteRecord r(path, Tell());
    EXPECT_TRUE(r.Append(Make(2772, true))) << kind;
    EXPECT_TRUE(r.Append(Make(2772, false)));
    EXPECT_EQ(r.All().size(), 2u);
    ASSERT_EQ(messages.size(), 1u) << kind;
    std::vector<std::string> moved;
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().starts_with("record.sqlite.broken-"))
        moved.push_back(e.path().filename().string());
    ASSERT_EQ(moved.size(), 1u) << kind;
    EXPECT_NE(messages[0].find(u".broken-"), std::u16string::npos);
    if (kind == 0) {
      std::ifstream in(dir / moved[0]);
      std::string line;
      std::getline(in, line);
      EXPECT_EQ(line, "this is a note, not a database");  // nothing of it is lost
    }
  }
}

TEST_F(SqliteRecordTest, WithoutAUsableFileTheSessionStillRecordsAndSaysSoOnce) {
  // The folder cannot be made (a file stands in its place).
  std::ofstream(dir / "plain") << "x";
  SqliteRecord r((dir / "plain" / "record.sqlite").string(), Tell());
  EXPECT_FALSE(r.Append(Make(2769, true)));
  EXPECT_FALSE(r.Append(Make(2769, false)));
  EXPECT_EQ(r.All().size(), 2u);
  EXPECT_EQ(messages.size(), 1u);

  // A record from a newer program is left as it is.
  ASSERT_EQ(Exec(path, "CREATE TABLE t(x); PRAGMA user_version=99;"), SQLITE_OK);
  const auto size = fs::file_size(path);
  messages.clear();
  SqliteRecord newer(path, Tell());
  EXPECT_FALSE(newer.Append(Make(2769, true)));
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(fs::file_size(path), size);
}

TEST_F(SqliteRecordTest, AReadOnlyFolderKeepsTheSessionInMemory) {
  const fs::path ro = dir / "ro";
  fs::create_directories(ro);
  fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
  // Root writes into read-only folders, but not into /proc.
  const std::string file = geteuid() == 0 ? "/proc/self/record.sqlite" : (ro / "r.sqlite").string();
  SqliteRecord locked(file, Tell());
  EXPECT_FALSE(locked.Append(Make(2769, true)));
  EXPECT_FALSE(locked.Append(Make(2769, false)));
  EXPECT_EQ(locked.All().size(), 2u);
  EXPECT_EQ(messages.size(), 1u);
  fs::permissions(ro, fs::perms::owner_all);
}

// A file as the previous version wrote it: schema 2, tries of one exercise among others.
TEST_F(SqliteRecordTest, MigratesTheSecondSchemaKeepingEveryRow) {
  ASSERT_EQ(Exec(path,
                 "CREATE TABLE attempts(id INTEGER PRIMARY KEY, time INTEGER NOT NULL,"
                 " code INTEGER NOT NULL, sub_mode INTEGER NOT NULL, seed INTEGER NOT NULL,"
                 " answer TEXT NOT NULL, correct INTEGER NOT NULL,"
                 " expected TEXT NOT NULL DEFAULT '');"
                 "CREATE INDEX attempts_code ON attempts(code);"
                 "INSERT INTO attempts VALUES(1, 10, 2772, 0, 5, '7', 0, '10');"
                 "INSERT INTO attempts VALUES(2, 20, 2769, 1, 5, '6', 1, '6');"
                 "INSERT INTO attempts VALUES(3, 30, 2772, 0, 5, '10', 1, '10');"
                 "INSERT INTO attempts VALUES(4, 40, 2772, 0, 6, '3', 1, '3');"
                 "INSERT INTO attempts VALUES(5, 50, 2772, 0, 5, '11', 0, '10');"
                 "PRAGMA user_version=2;"),
            SQLITE_OK);
  SqliteRecord r(path, Tell());
  const auto all = r.All();
  ASSERT_EQ(all.size(), 5u);
  const std::vector<int> tries = {1, 1, 2, 1, 3};
  std::set<std::string> ids;
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].time, static_cast<int64_t>(10 * (i + 1)));
    EXPECT_EQ(all[i].tryNo, tries[i]) << i;
    EXPECT_FALSE(all[i].sent);
    EXPECT_FALSE(all[i].seen);
    EXPECT_EQ(all[i].diagnosis, "");
    EXPECT_EQ(all[i].id.size(), 36u);
    EXPECT_EQ(all[i].id[14], '4');
    ids.insert(all[i].id);
  }
  EXPECT_EQ(ids.size(), 5u);
  EXPECT_EQ(all[1].subMode, 1);
  EXPECT_EQ(all[2].answer, u"10");
  EXPECT_EQ(all[4].expected, u"10");
  EXPECT_EQ(r.Counts(), (OutboxCounts{0, 5}));
  EXPECT_EQ(r.OfExercise(2772, 0, 5).size(), 3u);
  EXPECT_TRUE(messages.empty());
  // The ids stay what they were given on the next opening.
  SqliteRecord again(path, Tell());
  EXPECT_EQ(again.All(), all);
}

TEST_F(SqliteRecordTest, TheOutboxHandsOutTheOldestUnsentAndKeepsWhatWasSent) {
  {
    SqliteRecord r(path, Tell());
    EXPECT_EQ(r.Counts(), (OutboxCounts{0, 0}));
    EXPECT_TRUE(r.Unsent(10).empty());
    for (int t = 1; t <= 5; ++t) r.Append(Make(2772, t % 2 == 0, t));
    Attempt noId = Make(2769, true, 6);
    noId.id.clear();
    r.Append(noId);
    const auto first = r.Unsent(2);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].time, 1);
    EXPECT_EQ(first[1].time, 2);
    r.MarkSent({first[0].id, first[1].id, "not-an-id-of-this-record"});
    EXPECT_EQ(r.Counts(), (OutboxCounts{2, 4}));
    const auto rest = r.Unsent(500);
    ASSERT_EQ(rest.size(), 4u);
    EXPECT_EQ(rest[0].time, 3);
    EXPECT_EQ(rest[3].id.size(), 36u);  // made by the record for the row that had none
    r.MarkSent({});
    EXPECT_EQ(r.Counts(), (OutboxCounts{2, 4}));
  }
  SqliteRecord again(path, Tell());
  EXPECT_EQ(again.Counts(), (OutboxCounts{2, 4}));
  EXPECT_EQ(again.Unsent(1)[0].time, 3);
  EXPECT_TRUE(again.All()[0].sent);
}

TEST_F(SqliteRecordTest, TheNewFieldsRoundTrip) {
  Attempt a = Make(2781, false, 9);
  a.tryNo = 3;
  a.seen = true;
  a.sent = true;
  a.diagnosis = "unreduced";
  {
    SqliteRecord r(path, Tell());
    r.Append(a);
  }
  SqliteRecord again(path, Tell());
  EXPECT_EQ(again.All(), std::vector<Attempt>{a});
  EXPECT_EQ(again.OfExercise(2781, 0, 77u), std::vector<Attempt>{a});
  EXPECT_TRUE(again.OfExercise(2781, 1, 77u).empty());
  EXPECT_EQ(again.Summaries(), (std::vector<KindSummary>{{2781, 1, 0, 9, 0, 0}}));
}

// The memory record, which the browser and the fallback use, answers as the file does.
TEST(MemoryRecord, OutboxAndExercises) {
  MemoryRecord r;
  std::vector<Attempt> seen;
  MemoryRecord through({}, [&](const Attempt& a) { seen.push_back(a); });
  for (int t = 1; t <= 3; ++t) {
    Attempt a = Row(t, 2772, 0, static_cast<uint32_t>(t % 2), u"1", u"1", true);
    r.Append(a);
    through.Append(a);
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].id.size(), 36u);  // the store behind sees the id the record made
  EXPECT_EQ(through.All()[0].id, seen[0].id);
  EXPECT_EQ(r.OfExercise(2772, 0, 1).size(), 2u);
  r.MarkSent({r.All()[1].id});
  EXPECT_EQ(r.Counts(), (OutboxCounts{1, 2}));
  const auto unsent = r.Unsent(5);
  ASSERT_EQ(unsent.size(), 2u);
  EXPECT_EQ(unsent[0].time, 1);
  EXPECT_EQ(unsent[1].time, 3);
  EXPECT_EQ(r.Unsent(0).size(), 0u);
}

TEST(NewUuid, IsAVersionFourUuidAndNeverRepeats) {
  std::set<std::string> ids;
  for (int i = 0; i < 2000; ++i) {
    const std::string id = NewUuid();
    ASSERT_EQ(id.size(), 36u);
    for (size_t k : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[k], '-');
    EXPECT_EQ(id[14], '4');
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos) << id;
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 2000u);
}

TEST(AttemptsCsv, OneRowPerAttemptThatPythonReads) {
  std::vector<Attempt> rows = {Row(0, 2772, 0, 5u, u"7\"0,", u"70", false),
                               Row(60, 2778, 1, 6u, u"できた", u"", true)};
  rows[0].tryNo = 2;
  rows[0].seen = true;
  rows[0].diagnosis = "permutation";
  const std::string csv = AttemptsCsv(rows, [](int) { return std::u16string(u"組合せ"); });
  ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBF日時,"));
  EXPECT_NE(csv.find("判定,try,seen,diagnosis\r\n"), std::string::npos);
  EXPECT_NE(csv.find(",\"7\"\"0,\",70,不正解,2,1,permutation\r\n"), std::string::npos);
  EXPECT_NE(csv.find(",できた,,正解,1,0,\r\n"), std::string::npos);
  if (std::system("python3 -c '' 2>/dev/null") != 0) GTEST_SKIP() << "no python3";
  const std::string file = ::testing::TempDir() + "record.csv";
  std::ofstream(file, std::ios::binary) << csv;
  const std::string check =
      "python3 -c \"import csv,sys; r=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',"
      "newline=''))); sys.exit(0 if len(r)==3 and r[1][5]=='7\\\"0,' and r[2][0][10]=='T'"
      " and all(len(x)==11 for x in r) and r[1][8:]==['2','1','permutation'] else 1)\" " +
      file;
  EXPECT_EQ(std::system(check.c_str()), 0);
}

}  // namespace
}  // namespace vl
