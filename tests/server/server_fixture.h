// A class server in this process on 127.0.0.1, over either store, with a clock the test sets,
// and an HTTP client for it.
#pragma once
#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/secrets.h"
#include "server/server.h"
#include "server/store.h"

namespace vl::server::test {

using nlohmann::json;

enum class Backend { kSqlite, kPostgres };

// This names the parameterized cases, so a test is reported with a suffix such as ".../Postgres".
inline std::string BackendName(const testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::kSqlite ? "Sqlite" : "Postgres";
}

// The URL of the test PostgreSQL (tests/server/pg-env), or empty.
inline std::string PostgresUrl() {
  // When the variable is unset, the result is empty and the PostgreSQL cases skip themselves.
  const char* url = std::getenv("VELORIN_TEST_POSTGRES");
  return url ? url : "";
}

// Runs one statement on the database of url; false with the error when it fails.
inline bool PostgresExec(const std::string& url, const std::string& sql, std::string& why) {
  // Each call opens and closes its own connection. libpq returns a connection object even when
  // connecting fails, so PQfinish is still needed on that path.
  PGconn* c = PQconnectdb(url.c_str());
  bool ok = PQstatus(c) == CONNECTION_OK;
  if (ok) {
    PGresult* r = PQexec(c, sql.c_str());
    // A command result and a rows result both count as success, so a SELECT may be run here too.
    ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
  }
  // why gets libpq's last message for this connection.
  if (!ok) why = PQerrorMessage(c);
  PQfinish(c);
  return ok;
}

// The first value the query gives, or empty.
inline std::string PostgresValue(const std::string& url, const std::string& sql) {
  PGconn* c = PQconnectdb(url.c_str());
  std::string out;
  if (PQstatus(c) == CONNECTION_OK) {
    PGresult* r = PQexec(c, sql.c_str());
    // The result is empty on a failed connection, a failed query, or a query with no rows.
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0) out = PQgetvalue(r, 0, 0);
    PQclear(r);
  }
  PQfinish(c);
  return out;
}

// The URL of the same server with another database.
inline std::string WithDatabase(const std::string& url, const std::string& db) {
  return url.substr(0, url.rfind('/') + 1) + db;
}

// Every test server's clock starts here, and tests move now_ forward from it.
constexpr int64_t kStart = 1796900000;  // 2026-12-10T10:53:20Z, the tests' "now"
const char* const kPassword = "correct horse battery";

// A teacher's signed-in client.
struct TeacherClient {
  std::string cookie, csrf;
  // The cookie is always sent. The CSRF header is left out when withCsrf is false, so a test can
  // send a request without it.
  httplib::Headers Headers(bool withCsrf = true) const {
    httplib::Headers h{{"Cookie", cookie}};
    if (withCsrf) h.emplace("X-CSRF-Token", csrf);
    return h;
  }
};

class ServerTest : public testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitSecrets());
    // The process id keeps parallel test processes apart, and counter_ keeps tests within one
    // process apart.
    dir_ = std::filesystem::temp_directory_path() /
           ("velorin-server-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "teacher");
    std::ofstream(dir_ / "teacher" / "index.html") << "<!doctype html><title>t</title>\n";
    std::filesystem::create_directories(dir_ / "site");
    std::ofstream(dir_ / "site" / "index.html") << "<!doctype html><title>site</title>\n";
    if (GetParam() == Backend::kPostgres) {
      const std::string url = PostgresUrl();
      if (url.empty()) GTEST_SKIP() << "VELORIN_TEST_POSTGRES is not set";
      // A database of its own, since tests run in parallel.
      database_ = "velorin_t_" + std::to_string(::getpid()) + "_" + std::to_string(counter_);
      std::string why;
      // The database is created through the default URL's database. Its name has only letters,
      // digits and underscores, so it needs no quoting.
      ASSERT_TRUE(PostgresExec(url, "CREATE DATABASE " + database_, why)) << why;
      store_ = OpenPostgresStore(WithDatabase(url, database_), 8);
    } else {
      store_ = OpenSqliteStore(dir_.string());
    }
    // The hash is made once per process and shared by both teachers and every test.
    static const std::string hash = HashPassword(kPassword);
    ASSERT_TRUE(store_->AddTeacher("alice", hash));
    ASSERT_TRUE(store_->AddTeacher("bob", hash));
    ServerOptions options;
    options.teacherPages = (dir_ / "teacher").string();
    options.site = (dir_ / "site").string();
    options.trustProxy = trustProxy_;
    // The server's clock reads now_ atomically, so a test can change the time while server threads
    // read it.
    options.clock = [this] { return now_.load(); };
    server_ = std::make_unique<ClassServer>(*store_, options);
    // Bind with port 0 lets the system choose a free port and returns it; 0 or less means binding
    // failed.
    port_ = server_->Bind("127.0.0.1", 0);
    ASSERT_GT(port_, 0);
    // Serve blocks, so it runs on its own thread until TearDown calls Stop and joins it.
    thread_ = std::thread([this] { server_->Serve(); });
  }

  void TearDown() override {
    if (server_) server_->Stop();
    if (thread_.joinable()) thread_.join();
    // The server is destroyed before the store because it was built on *store_. The PostgreSQL
    // database is dropped only after the store has gone.
    server_.reset();
    store_.reset();
    std::filesystem::remove_all(dir_);
    std::string why;
    if (!database_.empty()) {
      // database_ is empty for SQLite. For PostgreSQL, WITH (FORCE) ends any connection still open
      // before the drop.
      EXPECT_TRUE(PostgresExec(PostgresUrl(), "DROP DATABASE " + database_ + " WITH (FORCE)", why))
          << why;
    }
  }

  // Each request uses a fresh client with a 30-second read timeout.
  httplib::Client Client() {
    httplib::Client c("127.0.0.1", port_);
    c.set_read_timeout(30);
    return c;
  }

  httplib::Result Post(const std::string& path, const std::string& body,
                       const httplib::Headers& h = {}) {
    return Client().Post(path.c_str(), h, body, "application/json");
  }
  httplib::Result Get(const std::string& path, const httplib::Headers& h = {}) {
    return Client().Get(path.c_str(), h);
  }
  httplib::Result Delete(const std::string& path, const httplib::Headers& h = {}) {
    return Client().Delete(path.c_str(), h);
  }

  TeacherClient SignIn(const std::string& user) {
    auto r = Post("/api/v1/session", json{{"user", user}, {"password", kPassword}}.dump());
    EXPECT_TRUE(r && r->status == 200);
    // On failure, the test is marked failed and an empty client is returned, so later requests are
    // turned away without crashing the test.
    if (!r || r->status != 200) return {};
    std::string cookie = r->get_header_value("Set-Cookie");
    // Only the name=value part before the first ';' is kept for sending back, so "name=value;
    // Path=/" gives "name=value".
    cookie = cookie.substr(0, cookie.find(';'));
    return {cookie, json::parse(r->body)["csrf"]};
  }

  // A new class of the teacher, open for joining; its id and code.
  std::pair<int64_t, std::string> NewClass(const TeacherClient& t, const std::string& name) {
    auto r = Post("/api/v1/classes", json{{"name", name}}.dump(), t.Headers());
    EXPECT_TRUE(r && r->status == 201);
    if (!r || r->status != 201) return {};
    json j = json::parse(r->body);
    return {j["id"].get<int64_t>(), j["code"].get<std::string>()};
  }

  // A pupil's bearer token.
  std::string JoinAs(const std::string& code, int number) {
    auto r = Post("/api/v1/join", json{{"code", code}, {"number", number}}.dump());
    EXPECT_TRUE(r && r->status == 201) << (r ? r->body : "no answer");
    if (!r || r->status != 201) return {};
    return json::parse(r->body)["token"];
  }

  static httplib::Headers Bearer(const std::string& token) {
    return {{"Authorization", "Bearer " + token}};
  }

  // A valid attempt; n makes the id.
  static json Attempt(int n, int code = 2772, bool correct = true) {
    char id[40];
    // n is zero-padded to 12 digits in the last group: n = 7 gives
    // "00000000-0000-4000-8000-000000000007". The same n always gives the same id, which lets
    // tests resend an attempt.
    std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", n);
    // The time is a minute before kStart, inside the accepted range. correct chooses the answer
    // "10" or "20" against the expected "10".
    return {{"id", id},         {"time", kStart - 60}, {"code", code},
            {"subMode", 0},     {"seed", 1234 + n},    {"answer", correct ? "10" : "20"},
            {"expected", "10"}, {"correct", correct},  {"try", 1},
            {"seen", false},    {"diagnosis", ""}};
  }

  // This must be set in a derived fixture's constructor, because SetUp copies it into the options.
  bool trustProxy_ = false;  // set before SetUp
  std::atomic<int64_t> now_{kStart};
  std::unique_ptr<Store> store_;
  std::unique_ptr<ClassServer> server_;
  std::thread thread_;
  int port_ = 0;
  std::filesystem::path dir_;
  std::string database_;  // the PostgreSQL database of this test
  // There is one counter for all ServerTest instances in the process.
  static inline int counter_ = 0;
};

}  // namespace vl::server::test
