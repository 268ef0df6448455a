// The program joins a real class server, marks drills and sends them: every marking reaches the
// class exactly once, through server crashes, re-sends, revoked tokens and old record files.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "drill/drill_generators.h"
#include "drill/drill_marking.h"
#include "net/class_server.h"
#include "platform/class_link.h"
#include "platform/net/http_transport.h"
#include "platform/outbox_sender.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/sqlite/sqlite_record.h"
#include "platform/text.h"
#include "support/attempt_row.h"

namespace vl::testing {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder named after the test, a fresh class server in its "server"
// subfolder, and a record file. The program is driven in two ways: as a separate process running a
// script against that record file, or in this process through an OutboxSender.
class ClassSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the server binary the test is skipped, not failed.
    if (!ClassServer::Built())
      GTEST_SKIP() << "velorin-server is not built (" << VELORIN_SERVER_BINARY << ")";
    dir = fs::path(::testing::TempDir()) /
          ("sync-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // The folder name depends only on the test name, so files left by an earlier run are cleared
    // first.
    fs::remove_all(dir);
    server = std::make_unique<ClassServer>(dir / "server");
    // The server is Ready only when it is running and its class was created and opened for
    // joining.
    ASSERT_TRUE(server->Ready()) << "the class server did not start";
    record = (dir / "record.sqlite").string();
  }

  // Runs script on the test's record file; the exit status, with the error lines in err.
  int Run(const std::string& script, std::string* err = nullptr) {
    const std::string file = (dir / "run.txt").string(), errFile = (dir / "err.txt").string();
    std::ofstream(file) << script;
    // The program's standard error goes to err.txt, which is read back even when the caller passes
    // no err.
    const int rc = std::system((std::string(VELORIN_BINARY) + " --script " + file + " --record " +
                                record + " 2> " + errFile)
                                   .c_str());
    std::ifstream in(errFile);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (err) *err = text;
    // A program killed by a signal reports -1, which never equals an expected exit status.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }

  // Script lines that join the class as number 5, typing the code the way a pupil might.
  std::string Join() const {
    std::string code = server->Code();
    std::transform(code.begin(), code.end(), code.begin(), ::tolower);
    // The code is lowercased and split after four characters, for example ABCD2345 becomes
    // abcd-2345. The number is typed as a full-width ５, so the join relies on the program
    // normalising both. Boxes 150, 151 and 152 get the address, code and number, and then 160 is
    // pressed.
    return "command 32792\ntype 150 " + server->Base() + "\ntype 151 " + code.substr(0, 4) + "-" +
           code.substr(4) + "\ntype 152 ５\npress 160\nclose\n";
  }

  // Script lines that open drill code at time t and mark a right and then a wrong answer.
  static std::string MarkTwice(int code, int64_t t) {
    CRandom rng;
    rng.Seed(static_cast<uint32_t>(t));
    // The drill is generated here from a generator seeded with t, the time the script sets. The
    // expected answer comes from its marking, and the wrong answer is the right one with a 9
    // appended, for example 10 becomes 109.
    const auto marking = MarkingOf(code, GenerateDrill(code, {}, rng));
    const std::string right = Utf16ToUtf8(FormatAnswer(marking.answer));
    return "time " + std::to_string(t) + "\ncommand " + std::to_string(code) +
           "\npress 133\ntype 141 " + right + "\npress 142\ntype 141 " + right +
           "9\npress 142\nclose\nclose\n";
  }

  // The top window of a state the script rendered into the test's folder.
  Json Top(const std::string& name) {
    std::ifstream in(dir / name);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto j = Json::Parse(text);
    // A missing or unparsable file gives an empty Json; otherwise the last entry of "windows" is
    // the top window.
    return j ? (*j)["windows"].AsArray().back() : Json();
  }
  // Joins the texts of controls 153 and 154 in the top window; the failed-join test looks for the
  // dialog's messages there.
  std::string Said(const std::string& name) {
    const Json w = Top(name);
    std::string said;
    for (const Json& c : w["controls"].AsArray())
      if (c["id"].AsInt() == 153 || c["id"].AsInt() == 154) said += c["text"].AsString();
    return said;
  }

  std::vector<Attempt> Rows() {
    // The callback ignores any message the record reports while opening.
    SqliteRecord r(record, [](std::u16string_view) {});
    return r.All();
  }
  // Ids are multisets, so an attempt sent twice appears twice and no longer equals the record's
  // ids.
  static std::multiset<std::string> Ids(const Json::Array& attempts) {
    std::multiset<std::string> ids;
    for (const Json& a : attempts) ids.insert(a["id"].AsString());
    return ids;
  }
  static std::multiset<std::string> Ids(const std::vector<Attempt>& rows) {
    std::multiset<std::string> ids;
    for (const Attempt& a : rows) ids.insert(a.id);
    return ids;
  }

  // Set once per test, one hour before the wall clock, and used as the time of the scripts'
  // markings.
  const int64_t now = std::time(nullptr) - 3600;
  fs::path dir;
  std::unique_ptr<ClassServer> server;
  std::string record;
};

// Three drills, each marked twice, give six rows. All of them must be sent with the record's own
// ids, and exactly three of them (one per drill) are right.
TEST_F(ClassSyncTest, JoinMarkAndSyncSendsEveryMarkingWithTheRecordsIds) {
  std::string err;
  ASSERT_EQ(Run("time " + std::to_string(now) + "\n" + Join() + MarkTwice(2769, now) +
                    MarkTwice(2772, now + 60) + MarkTwice(2771, now + 120) + "sync\n",
                &err),
            0)
      << err;
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_TRUE(std::all_of(rows.begin(), rows.end(), [](const Attempt& a) { return a.sent; }));
  const Json::Array sent = server->Attempts();
  EXPECT_EQ(Ids(sent), Ids(rows));
  int right = 0;
  for (const Json& a : sent) right += a["correct"].AsBool();
  EXPECT_EQ(right, 3);
  // The record page says what the class has.
  ASSERT_EQ(Run("time " + std::to_string(now) + "\n" + Join() + "command 32790\nrender " +
                    (dir / "page.json").string() + "\n",
                &err),
            0)
      << err;
  EXPECT_NE(Top("page.json")["reading"].AsString().find("先生に送信済み 6件・未送信 0件"),
            std::string::npos);
  // A second sync has nothing left to send, and sends nothing twice.
  ASSERT_EQ(Run("time " + std::to_string(now) + "\n" + Join() + "sync\n", &err), 0) << err;
  // A second sync must leave the class with the same six attempts.
  EXPECT_EQ(server->Attempts().size(), 6u);
}

// Four failed joins in one dialog: an unknown code that still has the right form, number 0, a
// malformed code, and an address where nothing listens. After them a sync, and the record page
// must still say the pupil has not joined.
TEST_F(ClassSyncTest, AFailedJoinSaysWhyInTheDialogAndKeepsNothing) {
  const std::string out = dir.string() + "/";
  std::string err;
  ASSERT_EQ(
      Run("command 32792\ntype 150 " + server->Base() +
              "\ntype 151 ZZZZZZZZ\ntype 152 3\npress 160\nrender " + out +
              "unknown.json\ntype 151 " + server->Code() + "\ntype 152 0\npress 160\nrender " +
              out + "number.json\ntype 151 abc\ntype 152 3\npress 160\nrender " + out +
              "code.json\ntype 151 " + server->Code() +
              "\ntype 150 127.0.0.1:1\npress 160\nrender " + out +
              "nobody.json\nclose\nsync\ncommand 32790\nrender " + out + "page.json\n",
          &err),
      0)
      << err;
  EXPECT_NE(Said("unknown.json").find("受付が終わっています"), std::string::npos);
  EXPECT_NE(Said("number.json").find("出席番号は1から99までの数"), std::string::npos);
  EXPECT_NE(Said("code.json").find("英字と数字の8文字"), std::string::npos);
  EXPECT_NE(Said("nobody.json").find("サーバーから応答がありません"), std::string::npos);
  EXPECT_NE(Top("page.json")["reading"].AsString().find("クラスに参加していません"),
            std::string::npos);
}

// Rows marked before joining stay in the record. The later join and sync send exactly those rows.
TEST_F(ClassSyncTest, NotJoinedSyncDoesNothingAndJoiningLaterSendsWhatWasMarked) {
  std::string err;
  ASSERT_EQ(Run(MarkTwice(2769, now) + "sync\n", &err), 0) << err;
  EXPECT_TRUE(server->Attempts().empty());
  ASSERT_EQ(Run("time " + std::to_string(now) + "\n" + Join() + "sync\n", &err), 0) << err;
  EXPECT_EQ(Ids(server->Attempts()), Ids(Rows()));
}

// Four rows are sent, the server is killed, and two more rows are marked with no sync.
TEST_F(ClassSyncTest, AServerKilledBetweenTwoSendsLosesNothingAndDoublesNothing) {
  std::string err;
  ASSERT_EQ(Run("time " + std::to_string(now) + "\n" + Join() + MarkTwice(2769, now) +
                    MarkTwice(2772, now + 60) + "sync\n",
                &err),
            0)
      << err;
  const fs::path before = dir / "before-second-send.sqlite";
  server->Kill9();
  // Marked while the server is down: kept, and a sync says why it failed.
  ASSERT_EQ(Run(MarkTwice(2771, now + 120)), 0);
  // The restarted server serves on a new port. Join() reads Base() again, so the join retypes the
  // new address.
  ASSERT_TRUE(server->Start());
  // The copy holds six rows, and its last two are still unsent in it even though the next run
  // sends them.
  fs::copy_file(record, before);
  ASSERT_EQ(
      Run("time " + std::to_string(now) + "\n" + Join() + MarkTwice(2775, now + 180) + "sync\n",
          &err),
      0)
      << err;
  const auto rows = Rows();
  // The copy's six rows plus two newly marked rows make eight.
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(Ids(server->Attempts()), Ids(rows));
  // The same rows sent again, as after an answer that was lost: the class still has each once.
  record = before.string();
  // Syncing the copy re-sends its two unsent rows, and the class must still hold each id once.
  ASSERT_EQ(Run("time " + std::to_string(now) + "\n" + Join() + "sync\n", &err), 0) << err;
  EXPECT_EQ(Ids(server->Attempts()), Ids(rows));
}

// Time 1000 puts the markings in 1970. The run must end with status 2, name the 400 answer on
// stderr, leave the class empty and keep every row unsent.
TEST_F(ClassSyncTest, ARefusedBatchStopsTheScriptWithTheServersReasonAndStaysUnsent) {
  // Markings dated 1970: the server takes no times before 2020.
  std::string err;
  EXPECT_EQ(
      Run("time " + std::to_string(now) + "\n" + Join() + MarkTwice(2769, 1000) + "sync\n", &err),
      2);
  EXPECT_NE(err.find("sync: the server answered 400"), std::string::npos) << err;
  EXPECT_TRUE(server->Attempts().empty());
  for (const Attempt& a : Rows()) EXPECT_FALSE(a.sent);
}

// The clock lambda captures clock by reference, so advancing clock moves the sender's time. Counts
// are {sent, unsent}.
TEST_F(ClassSyncTest, NoAnswerWaitsLongerEachTimeAndTheRowsGoWhenTheServerIsBack) {
  MemorySettings settings;
  MemoryRecord rec;
  net::BlockingTransport transport;
  int64_t clock = now;
  OutboxSender sender(rec, settings, transport, [&] { return clock; });
  const JoinOutcome joined =
      ReadJoinAnswer(server->Base(), server->Code(), 3,
                     net::Fetch(JoinRequest(server->Base(), server->Code(), 3)));
  ASSERT_TRUE(joined.joined && SaveMembership(settings, *joined.joined));
  server->Kill9();
  rec.Append(Row(now, 2772, 4, u"10", u"10", true));
  sender.Poke();
  // With the server killed there is no answer, which shows as status 0, and the next attempt is
  // put off by kFirstWait.
  EXPECT_EQ(sender.LastStatus(), 0);
  EXPECT_EQ(sender.RetryAt(), now + OutboxSender::kFirstWait);
  EXPECT_EQ(rec.Counts(), (OutboxCounts{0, 1}));
  ASSERT_TRUE(server->Start());
  // The restarted server listens elsewhere; the pupil's address follows it.
  settings.Set(kKeyServer, server->Base());
  sender.Poke();
  // The server is back but the clock has not moved, so the row stays unsent.
  EXPECT_EQ(rec.Counts(), (OutboxCounts{0, 1})) << "the wait is not over";
  clock += OutboxSender::kFirstWait;
  sender.Poke();
  // Once the clock reaches RetryAt the row goes out.
  EXPECT_EQ(rec.Counts(), (OutboxCounts{1, 0}));
  EXPECT_EQ(Ids(server->Attempts()), Ids(rec.All()));
}

// In one process, as the program's own sender works: a revoked token stops sending, and the
// record page's line says the pupil must join again.
TEST_F(ClassSyncTest, ARevokedTokenStopsSendingAndTheStatusSaysSo) {
  MemorySettings settings;
  MemoryRecord rec;
  net::BlockingTransport transport;
  int64_t clock = now;
  OutboxSender sender(rec, settings, transport, [&] { return clock; });
  const HttpResponse joined = net::Fetch(JoinRequest(server->Base(), server->Code(), 7));
  const JoinOutcome outcome = ReadJoinAnswer(server->Base(), server->Code(), 7, joined);
  ASSERT_TRUE(outcome.joined) << Utf16ToUtf8(outcome.error);
  ASSERT_TRUE(SaveMembership(settings, *outcome.joined));
  auto mark = [&](int64_t t) {
    rec.Append(Row(t, 2769, 1, u"6", u"6", true));
    sender.Poke();
  };
  mark(now);
  EXPECT_EQ(rec.Counts(), (OutboxCounts{1, 0}));
  ASSERT_TRUE(server->Revoke(7));
  mark(now + 1);
  // The second row gets a 401, and the stored membership is marked revoked.
  EXPECT_EQ(sender.LastStatus(), 401);
  EXPECT_TRUE(LoadMembership(settings).revoked);
  const int answers = sender.Answers();
  mark(now + 2);
  sender.Poke(true);
  // Answers() counts the server's answers. It does not grow after the revocation, even with
  // Poke(true), so both later rows stay unsent.
  EXPECT_EQ(sender.Answers(), answers) << "nothing is sent once the token is refused";
  EXPECT_EQ(rec.Counts(), (OutboxCounts{1, 2}));
  EXPECT_EQ(server->Attempts().size(), 1u);
  EXPECT_NE(Utf16ToUtf8(OutboxStatusLine(LoadMembership(settings), rec.Counts(), std::nullopt))
                .find("もう一度クラスに参加"),
            std::string::npos);
  // Joining again sends the rest.
  const JoinOutcome again =
      ReadJoinAnswer(server->Base(), server->Code(), 7,
                     net::Fetch(JoinRequest(server->Base(), server->Code(), 7)));
  // Saving the new membership clears the revoked flag (see MembershipIsKeptAndForgottenWhole), so
  // the next poke sends both waiting rows, giving {3, 0}.
  ASSERT_TRUE(again.joined && SaveMembership(settings, *again.joined));
  sender.Poke(true);
  EXPECT_EQ(rec.Counts(), (OutboxCounts{3, 0}));
  EXPECT_EQ(Ids(server->Attempts()), Ids(rec.All()));
}

// A record file as the program kept it before markings had ids opens with its rows, and they
// go to the class once the pupil joins.
TEST_F(ClassSyncTest, AnOlderRecordFileKeepsItsRowsAndSendsThemAfterJoining) {
  // Writes a record with integer row ids and user_version 2 directly through SQLite: three rows,
  // one of them with a wrong answer "5".
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(record.c_str(), &db), SQLITE_OK);
  const std::string t = std::to_string(now);
  ASSERT_EQ(sqlite3_exec(db,
                         ("CREATE TABLE attempts(id INTEGER PRIMARY KEY, time INTEGER NOT NULL,"
                          " code INTEGER NOT NULL, sub_mode INTEGER NOT NULL, seed INTEGER NOT "
                          "NULL, answer TEXT NOT NULL, correct INTEGER NOT NULL, expected TEXT "
                          "NOT NULL DEFAULT '');"
                          "CREATE INDEX attempts_code ON attempts(code);"
                          "INSERT INTO attempts VALUES(1, " +
                          t + ", 2769, 0, 9, '6', 1, '6'), (2, " + t +
                          ", 2772, 0, 9, '5', 0, '10'), (3, " + t +
                          ", 2769, 0, 9, '7', 0, '6');"
                          "PRAGMA user_version=2;")
                             .c_str(),
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  std::string err;
  ASSERT_EQ(Run("time " + t + "\n" + Join() + "sync\n", &err), 0) << err;
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  // The rows keep their order and their answers when the file is opened.
  EXPECT_EQ(rows[1].answer, u"5");
  const Json::Array sent = server->Attempts();
  EXPECT_EQ(Ids(sent), Ids(rows));
  const auto ids = Ids(rows);
  // The ids are sent as strings and must be distinct, so each old row gets its own id.
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 3u) << "each row its own id";
}

}  // namespace
}  // namespace vl::testing
