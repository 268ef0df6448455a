// Two servers on one store, and a store that goes away under a running server.
#include <ctime>

#include "server_fixture.h"

namespace vl::server::test {
namespace {

// This adds a second server on a store opened separately over the same PostgreSQL database or
// SQLite directory, so the two servers share only what the store holds.
class SharedStoreTest : public ServerTest {
 protected:
  // A second store and server on the same database or file.
  void StartSecond() {
    second_store_ = GetParam() == Backend::kPostgres
                        ? OpenPostgresStore(WithDatabase(PostgresUrl(), database_), 8)
                        : OpenSqliteStore(dir_.string());
    ServerOptions options;
    // Only the clock is set; pages, site and proxy trust keep their defaults.
    options.clock = [this] { return now_.load(); };
    second_ = std::make_unique<ClassServer>(*second_store_, options);
    second_port_ = second_->Bind("127.0.0.1", 0);
    ASSERT_GT(second_port_, 0);
    second_thread_ = std::thread([this] { second_->Serve(); });
  }
  // The second server is stopped and joined before the base TearDown removes the directory and
  // drops the database under it.
  void TearDown() override {
    if (second_) second_->Stop();
    if (second_thread_.joinable()) second_thread_.join();
    second_.reset();
    second_store_.reset();
    ServerTest::TearDown();
  }

  std::unique_ptr<Store> second_store_;
  std::unique_ptr<ClassServer> second_;
  std::thread second_thread_;
  int second_port_ = 0;
};

TEST_P(SharedStoreTest, ABatchRetriedThroughTwoServersIsStoredOnce) {
  StartSecond();
  const TeacherClient t = SignIn("alice");
  const std::string code = NewClass(t, "2組").second;
  // Signed in through one server, the session holds on the other: nothing is kept in either.
  {
    httplib::Client other("127.0.0.1", second_port_);
    auto r = other.Get("/api/v1/classes", t.Headers());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
  }
  const std::string token = JoinAs(code, 3);
  json batch = json::array();
  // This builds 200 attempts with ids 0 to 199. The codes alternate between two values, and every
  // third attempt, counting from id 0, is wrong.
  for (int i = 0; i < 200; ++i) batch.push_back(Attempt(i, i % 2 ? 2772 : 2781, i % 3 != 0));
  const std::string body = batch.dump();
  // Eight threads send the same body at once: even i to the first server, odd i to the second.
  constexpr int kSends = 4;  // per server, all at once
  std::atomic<int> stored{0}, known{0}, failed{0};
  std::vector<std::thread> senders;
  for (int i = 0; i < 2 * kSends; ++i)
    senders.emplace_back([&, i] {
      httplib::Client c("127.0.0.1", i % 2 ? second_port_ : port_);
      c.set_read_timeout(60);
      auto r = c.Post("/api/v1/attempts", Bearer(token), body, "application/json");
      // No answer or any status other than 200 counts as a failure and adds nothing to the totals.
      if (!r || r->status != 200) {
        ++failed;
        return;
      }
      json j = json::parse(r->body);
      stored += j["stored"].get<int>();
      known += j["known"].get<int>();
    });
  for (std::thread& s : senders) s.join();
  EXPECT_EQ(failed, 0);
  // Across all eight sends, each id must be stored exactly once. So 200 are stored in total, and
  // the other 7 × 200 = 1400 come back as known.
  EXPECT_EQ(stored, 200);
  EXPECT_EQ(known, 200 * (2 * kSends - 1));
  auto me = Get("/api/v1/me", Bearer(token));
  ASSERT_TRUE(me);
  EXPECT_EQ(json::parse(me->body)["attempts"], 200);
}

// PostgreSQL keeps the attempts in a table a month; an id is stored once whatever time a
// re-send carries.
TEST_P(SharedStoreTest, AttemptsAreKeptByMonthAndOnceById) {
  if (GetParam() != Backend::kPostgres) GTEST_SKIP() << "one school's file is not partitioned";
  const std::string code = NewClass(SignIn("alice"), "3組").second;
  const std::string token = JoinAs(code, 5);
  json first = Attempt(1);
  json again = first;
  // The same id is resent with a time 40 days earlier, in another month, and must still be stored
  // only once.
  again["time"] = kStart - 40 * 86400;  // another month
  for (const json& a : {first, again}) {
    auto r = Post("/api/v1/attempts", json::array({a}).dump(), Bearer(token));
    ASSERT_TRUE(r && r->status == 200);
  }
  const std::string db = WithDatabase(PostgresUrl(), database_);
  EXPECT_EQ(PostgresValue(db, "SELECT count(*) FROM attempts"), "1");
  // The attempts table must have at least 7 child tables.
  EXPECT_GE(std::stoi(PostgresValue(
                db, "SELECT count(*) FROM pg_inherits WHERE inhparent = 'attempts'::regclass")),
            7);  // two months back to three ahead, and the default
  // The row lies in its month's table, or in the default one when that month is older than
  // the server's tables.
  const std::time_t t = static_cast<std::time_t>(kStart - 60);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char month[32];
  std::snprintf(month, sizeof month, "attempts_%04d%02d", utc.tm_year + 1900, utc.tm_mon + 1);
  // to_regclass gives NULL for a table that does not exist, and PostgresValue turns that into an
  // empty string.
  const std::string exists = PostgresValue(db, std::string("SELECT to_regclass('") + month + "')");
  // tableoid::regclass names the child table that holds the row.
  EXPECT_EQ(PostgresValue(db, "SELECT tableoid::regclass FROM attempts"),
            exists.empty() ? "attempts_default" : month);
}

TEST_P(SharedStoreTest, AStoreThatWentAwayGives503ThenRecovers) {
  if (GetParam() != Backend::kPostgres) GTEST_SKIP() << "the SQLite store cannot go away";
  const TeacherClient t = SignIn("alice");
  NewClass(t, "3組");
  // Every connection of the server ends, as when PostgreSQL restarts.
  const std::string others =
      "FROM pg_stat_activity WHERE datname = '" + database_ + "' AND pid <> pg_backend_pid()";
  std::string why;
  ASSERT_TRUE(PostgresExec(PostgresUrl(), "SELECT pg_terminate_backend(pid) " + others, why))
      << why;
  // The backends end a moment after they are told to.
  for (int i = 0; i < 500 && PostgresValue(PostgresUrl(), "SELECT count(*) " + others) != "0"; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::vector<int> statuses;
  for (int i = 0; i < 10; ++i) {
    auto r = Get("/api/v1/classes", t.Headers());
    ASSERT_TRUE(r) << "no answer";
    statuses.push_back(r->status);
    if (r->status == 503) {
      EXPECT_TRUE(json::parse(r->body)["error"].is_string());
    } else {
      EXPECT_EQ(r->status, 200) << r->body;
    }
  }
  // Each broken connection fails one request; then every request is answered.
  EXPECT_EQ(statuses.front(), 503);
  EXPECT_EQ(statuses.back(), 200);
  EXPECT_LE(std::count(statuses.begin(), statuses.end(), 503), 8);
  // After it recovers, the health check answers 200 again.
  auto health = Get("/healthz");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
}

INSTANTIATE_TEST_SUITE_P(Stores, SharedStoreTest,
                         testing::Values(Backend::kSqlite, Backend::kPostgres), BackendName);

}  // namespace
}  // namespace vl::server::test

namespace vl::server::test {
namespace {

// A store whose database never answers.
class UnreachableStore : public Store {
 public:
  // Fail throws StoreError, and [[noreturn]] lets each override below end without a return
  // statement.
  [[noreturn]] static void Fail() { throw StoreError("the database did not answer"); }
  bool Ping() override { Fail(); }
  bool AddTeacher(const std::string&, const std::string&) override { Fail(); }
  std::optional<Teacher> TeacherByName(const std::string&) override { Fail(); }
  void AddHit(const std::string&, const std::string&, int64_t) override { Fail(); }
  std::vector<int64_t> Hits(const std::string&, const std::string&, int64_t) override { Fail(); }
  void PruneHits(int64_t) override { Fail(); }
  void AddSession(const std::string&, int64_t, const std::string&, int64_t) override { Fail(); }
  std::optional<Session> UseSession(const std::string&, int64_t, int64_t) override { Fail(); }
  void DeleteSession(const std::string&) override { Fail(); }
  void PruneSessions(int64_t) override { Fail(); }
  std::optional<ClassInfo> CreateClass(int64_t, const std::string&, const std::string&,
                                       int64_t) override {
    Fail();
  }
  std::vector<ClassInfo> ClassesOf(int64_t) override { Fail(); }
  std::optional<ClassInfo> ClassOf(int64_t, int64_t) override { Fail(); }
  std::optional<ClassInfo> ClassByCode(const std::string&) override { Fail(); }
  void SetJoinUntil(int64_t, int64_t) override { Fail(); }
  Pupil Join(int64_t, int, const std::string&) override { Fail(); }
  std::optional<Pupil> PupilByToken(const std::string&) override { Fail(); }
  std::vector<int> PupilNumbers(int64_t) override { Fail(); }
  void RevokeTokens(int64_t, int) override { Fail(); }
  BatchResult AddAttempts(const Pupil&, const std::vector<StoredAttempt>&) override { Fail(); }
  int CountAttempts(int64_t) override { Fail(); }
  std::vector<StoredAttempt> ClassAttempts(int64_t) override { Fail(); }
  std::vector<SummaryCell> Summary(int64_t) override { Fail(); }
  std::vector<Mistake> Mistakes(int64_t, int) override { Fail(); }
};

TEST(UnreachableStore, EveryRouteThatNeedsTheStoreGives503) {
  UnreachableStore store;
  // The server is built with default options on a store that throws from every method.
  ClassServer server(store, {});
  const int port = server.Bind("127.0.0.1", 0);
  ASSERT_GT(port, 0);
  std::thread serving([&] { server.Serve(); });
  httplib::Client c("127.0.0.1", port);
  // The cookie, CSRF token and bearer token are arbitrary. Each route must still give 503, which
  // means it reached the store instead of turning these values away first.
  const httplib::Headers teacher = {{"Cookie", "velorin_session=abc"}, {"X-CSRF-Token", "x"}};
  const httplib::Headers pupil = {{"Authorization", "Bearer abc"}};
  const std::tuple<const char*, const char*, httplib::Headers, const char*> cases[] = {
      {"POST", "/api/v1/session", {}, R"({"user":"a","password":"b"})"},
      {"GET", "/api/v1/classes", teacher, ""},
      {"POST", "/api/v1/classes", teacher, R"({"name":"x"})"},
      {"POST", "/api/v1/join", {}, R"({"code":"ABCDEFGH","number":1})"},
      {"POST", "/api/v1/attempts", pupil, "[]"},
      {"GET", "/api/v1/me", pupil, ""},
      {"GET", "/api/v1/classes/1/summary", teacher, ""},
      {"GET", "/healthz", {}, ""},
  };
  for (const auto& [method, path, headers, body] : cases) {
    // Only GET and POST occur among the cases; every other method goes to Post.
    auto r = std::string(method) == "GET" ? c.Get(path, headers)
                                          : c.Post(path, headers, body, "application/json");
    ASSERT_TRUE(r) << path;
    EXPECT_EQ(r->status, 503) << path;
    // /healthz must also give 503, but its body is not checked for the JSON error.
    if (std::string(path) != "/healthz") {
      EXPECT_EQ(json::parse(r->body)["error"], "The store does not answer; try again shortly.")
          << path;
    }
  }
  // Stop makes Serve return, so the join that follows can finish.
  server.Stop();
  serving.join();
}

}  // namespace
}  // namespace vl::server::test
