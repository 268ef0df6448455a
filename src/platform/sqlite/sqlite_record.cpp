#include "platform/sqlite/sqlite_record.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <system_error>
#include <thread>

#include "platform/text.h"

namespace vl {

namespace fs = std::filesystem;

namespace {

// Each step takes the schema from version i to i + 1, inside one transaction.
constexpr const char* kMigrations[] = {
    // 1: the attempts.
    "CREATE TABLE attempts(id INTEGER PRIMARY KEY, time INTEGER NOT NULL,"
    " code INTEGER NOT NULL, sub_mode INTEGER NOT NULL, seed INTEGER NOT NULL,"
    " answer TEXT NOT NULL, correct INTEGER NOT NULL)",
    // 2: the right answer beside the pupil's, and summaries by drill code.
    "ALTER TABLE attempts ADD COLUMN expected TEXT NOT NULL DEFAULT '';"
    "CREATE INDEX attempts_code ON attempts(code)",
    // 3: the outbox (an id per marking, whether the class server has it), the try of the
    // exercise, whether help was shown first, and the diagnosed mistake. Older rows count their
    // tries in the order they were made; their ids are filled in by FillIds.
    "ALTER TABLE attempts ADD COLUMN uuid TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE attempts ADD COLUMN sent INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE attempts ADD COLUMN \"try\" INTEGER NOT NULL DEFAULT 1;"
    "ALTER TABLE attempts ADD COLUMN seen INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE attempts ADD COLUMN diagnosis TEXT NOT NULL DEFAULT '';"
    "UPDATE attempts SET \"try\" = (SELECT COUNT(*) FROM attempts b WHERE b.code = attempts.code"
    " AND b.sub_mode = attempts.sub_mode AND b.seed = attempts.seed AND b.id <= attempts.id);"
    "CREATE INDEX attempts_exercise ON attempts(code, sub_mode, seed);"
    "CREATE INDEX attempts_unsent ON attempts(id) WHERE sent = 0",
};
static_assert(std::size(kMigrations) == SqliteRecord::kSchemaVersion);

constexpr const char* kColumns =
    "time, code, sub_mode, seed, answer, expected, correct, uuid, sent, \"try\", seen, diagnosis";

bool IsBusy(int rc) {
  rc &= 0xFF;
  return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

// Runs step until it gives something other than "busy", for up to 10 seconds. SQLite answers
// "busy" at once, without waiting in its busy handler, where waiting could deadlock: two
// programs that both read a fresh file and then both want to change its journal mode.
template <typename Step>
int Waiting(Step step) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  std::minstd_rand jitter(static_cast<unsigned>(Clock::now().time_since_epoch().count()));
  for (;;) {
    const int rc = step();
    if (!IsBusy(rc) || Clock::now() >= deadline) return rc;
    std::this_thread::sleep_for(std::chrono::milliseconds(2 + jitter() % 20));
  }
}

bool IsBroken(int rc) {
  rc &= 0xFF;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// A prepared statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
  ~Statement() { sqlite3_finalize(st_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool Ok() const { return rc_ == SQLITE_OK; }
  int Rc() const { return rc_; }
  sqlite3_stmt* operator*() const { return st_; }
  int Step() { return rc_ = sqlite3_step(st_); }

 private:
  sqlite3_stmt* st_ = nullptr;
  int rc_;
};

std::string Column8(sqlite3_stmt* st, int i) {
  const unsigned char* s = sqlite3_column_text(st, i);
  return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

std::u16string Column16(sqlite3_stmt* st, int i) { return Utf8ToUtf16(Column8(st, i)); }

// One row in the order of kColumns.
Attempt ReadAttempt(sqlite3_stmt* st) {
  Attempt a;
  a.time = sqlite3_column_int64(st, 0);
  a.code = sqlite3_column_int(st, 1);
  a.subMode = sqlite3_column_int(st, 2);
  a.seed = static_cast<uint32_t>(sqlite3_column_int64(st, 3));
  a.answer = Column16(st, 4);
  a.expected = Column16(st, 5);
  a.correct = sqlite3_column_int(st, 6) != 0;
  a.id = Column8(st, 7);
  a.sent = sqlite3_column_int(st, 8) != 0;
  a.tryNo = sqlite3_column_int(st, 9);
  a.seen = sqlite3_column_int(st, 10) != 0;
  a.diagnosis = Column8(st, 11);
  return a;
}

// Gives every row without an id a fresh one, then makes ids unique; SQLITE_OK or the error.
int FillIds(sqlite3* db) {
  std::vector<int64_t> rows;
  {
    Statement st(db, "SELECT id FROM attempts WHERE uuid = ''");
    if (!st.Ok()) return st.Rc();
    while (st.Step() == SQLITE_ROW) rows.push_back(sqlite3_column_int64(*st, 0));
    if (st.Rc() != SQLITE_DONE) return st.Rc();
  }
  Statement update(db, "UPDATE attempts SET uuid = ? WHERE id = ?");
  if (!update.Ok()) return update.Rc();
  for (int64_t row : rows) {
    const std::string id = NewUuid();
    sqlite3_bind_text(*update, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(*update, 2, row);
    if (update.Step() != SQLITE_DONE) return update.Rc();
    sqlite3_reset(*update);
  }
  return sqlite3_exec(db, "CREATE UNIQUE INDEX IF NOT EXISTS attempts_uuid ON attempts(uuid)",
                      nullptr, nullptr, nullptr);
}

}  // namespace

SqliteRecord::SqliteRecord(std::string path, Notice notice)
    : path_(std::move(path)), notice_(std::move(notice)) {}

SqliteRecord::~SqliteRecord() { Close(); }

void SqliteRecord::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqliteRecord::Tell(std::u16string_view message) {
  if (told_) return;
  told_ = true;
  if (notice_) notice_(message);
}

bool SqliteRecord::Migrate(std::string& why, OpenResult& result) {
  auto fail = [&](int rc) {
    why = sqlite3_errmsg(db_);
    result = IsBroken(rc) ? OpenResult::kBroken : OpenResult::kFailed;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  // The write lock first, so that two programs starting at once check and migrate one after
  // the other.
  if (int rc =
          Waiting([&] { return sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); });
      rc != SQLITE_OK)
    return fail(rc);
  {
    Statement st(db_, "PRAGMA quick_check");
    if (!st.Ok() || st.Step() != SQLITE_ROW) return fail(st.Rc());
    const unsigned char* s = sqlite3_column_text(*st, 0);
    if (!s || std::string_view(reinterpret_cast<const char*>(s)) != "ok") {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      why = "damaged";
      result = OpenResult::kBroken;
      return false;
    }
  }
  int version = 0;
  {
    Statement st(db_, "PRAGMA user_version");
    if (!st.Ok() || st.Step() != SQLITE_ROW) return fail(st.Rc());
    version = sqlite3_column_int(*st, 0);
  }
  if (version > kSchemaVersion) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    result = OpenResult::kNewer;
    return false;
  }
  for (int v = version; v < kSchemaVersion; ++v) {
    if (int rc = sqlite3_exec(db_, kMigrations[v], nullptr, nullptr, nullptr); rc != SQLITE_OK)
      return fail(rc);
    if (v + 1 == 3)
      if (int rc = FillIds(db_); rc != SQLITE_OK) return fail(rc);
  }
  if (version != kSchemaVersion) {
    const std::string set = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
    if (int rc = sqlite3_exec(db_, set.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
      return fail(rc);
  }
  if (int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK)
    return fail(rc);
  return true;
}

SqliteRecord::OpenResult SqliteRecord::OpenFile(std::string& why) {
  Close();
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code) {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    Close();
    return IsBroken(code) ? OpenResult::kBroken : OpenResult::kFailed;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_busy_timeout(db_, 10000);
  // WAL: readers and one writer at a time without blocking each other, and a write cut off by
  // a power failure leaves the last committed state.
  // The journal mode cannot change inside a transaction, so it is set before the write lock.
  rc = Waiting([&] {
    Statement st(db_, "PRAGMA journal_mode=WAL");
    return st.Ok() ? st.Step() : st.Rc();
  });
  if (rc != SQLITE_ROW) return fail(rc);
  OpenResult result = OpenResult::kOk;
  if (!Migrate(why, result)) {
    Close();
    return result;
  }
  return OpenResult::kOk;
}

std::string SqliteRecord::MoveAside() {
  Close();
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char date[16];
  std::strftime(date, sizeof date, "%Y%m%d", &tm);
  std::string target = path_ + ".broken-" + date;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n)
    target = path_ + ".broken-" + date + "-" + std::to_string(n);
  fs::rename(path_, target, ec);
  if (ec) return {};
  // The journal files belong to the broken file; replayed into a fresh one they would harm it.
  for (const char* suffix : {"-wal", "-shm"}) {
    if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, target + suffix, ec);
  }
  return target;
}

void SqliteRecord::FallBack(std::u16string_view message) {
  // What can still be read stays visible for the session.
  std::vector<Attempt> rows;
  if (db_) rows = Query(nullptr, -1);
  Close();
  memory_ = MemoryRecord(std::move(rows));
  Tell(message);
}

bool SqliteRecord::Open() {
  if (tried_) return db_ != nullptr;
  tried_ = true;
  const std::u16string name = Utf8ToUtf16(path_);
  auto notKept = [&](std::u16string_view why) {
    FallBack(u"学習記録のファイル「" + name + u"」を使えません（" + std::u16string(why) +
             u"）。今回の結果は保存されません。");
    return false;
  };
  if (path_.empty()) return notKept(u"保存する場所がありません");
  std::error_code ec;
  const fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  if (ec) return notKept(u"フォルダーを作れません: " + Utf8ToUtf16(ec.message()));

  std::string why;
  OpenResult r = OpenFile(why);
  if (r == OpenResult::kBroken) {
    const std::string moved = MoveAside();
    if (moved.empty()) return notKept(u"壊れたファイルを移せません");
    r = OpenFile(why);
    if (r == OpenResult::kOk) {
      Tell(u"学習記録のファイルが読めなかったので「" + Utf8ToUtf16(moved) +
           u"」に移し、新しい記録を始めました。");
      return true;
    }
  }
  if (r == OpenResult::kNewer) return notKept(u"新しい版のVelorinの記録です");
  if (r != OpenResult::kOk) return notKept(u"書き込めません: " + Utf8ToUtf16(why));
  return true;
}

bool SqliteRecord::Append(const Attempt& given) {
  Attempt a = given;
  if (a.id.empty()) a.id = NewUuid();
  if (Open()) {
    Statement st(db_, (std::string("INSERT INTO attempts(") + kColumns +
                       ") VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                          .c_str());
    if (st.Ok()) {
      const std::string answer = Utf16ToUtf8(a.answer), expected = Utf16ToUtf8(a.expected);
      sqlite3_bind_int64(*st, 1, a.time);
      sqlite3_bind_int(*st, 2, a.code);
      sqlite3_bind_int(*st, 3, a.subMode);
      sqlite3_bind_int64(*st, 4, a.seed);
      sqlite3_bind_text(*st, 5, answer.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(*st, 6, expected.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(*st, 7, a.correct ? 1 : 0);
      sqlite3_bind_text(*st, 8, a.id.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(*st, 9, a.sent ? 1 : 0);
      sqlite3_bind_int(*st, 10, a.tryNo);
      sqlite3_bind_int(*st, 11, a.seen ? 1 : 0);
      sqlite3_bind_text(*st, 12, a.diagnosis.c_str(), -1, SQLITE_TRANSIENT);
      // A program that closes the file as this one writes (its last checkpoint) can make the
      // insert answer "busy" at once, without the busy timeout: wait that out too.
      const int rc = Waiting([&] {
        const int step = st.Step();
        if (IsBusy(step)) sqlite3_reset(*st);
        return step;
      });
      if (rc == SQLITE_DONE) return true;
    }
    const std::u16string why = Utf8ToUtf16(sqlite3_errmsg(db_));
    FallBack(u"学習記録に書き込めません（" + why + u"）。ここからの結果は保存されません。");
  }
  memory_.Append(a);
  return false;
}

std::vector<Attempt> SqliteRecord::Query(const char* order, int limit) {
  std::string sql = std::string("SELECT ") + kColumns + " FROM attempts ORDER BY id";
  if (order) sql += order;
  sql += " LIMIT " + std::to_string(limit);
  std::vector<Attempt> out;
  Statement st(db_, sql.c_str());
  if (!st.Ok()) return out;
  while (st.Step() == SQLITE_ROW) out.push_back(ReadAttempt(*st));
  return out;
}

bool SqliteRecord::OpenToRead() {
  // Looking at a record that does not exist yet creates no file.
  std::error_code ec;
  if (!tried_ && !fs::exists(path_, ec)) return false;
  return Open();
}

std::vector<Attempt> SqliteRecord::All() {
  return OpenToRead() ? Query(nullptr, -1) : memory_.All();
}

std::vector<Attempt> SqliteRecord::Last(size_t n) {
  return OpenToRead() ? Query(" DESC", static_cast<int>(n)) : memory_.Last(n);
}

std::vector<KindSummary> SqliteRecord::Summaries() {
  if (!OpenToRead()) return memory_.Summaries();
  std::vector<KindSummary> out;
  Statement st(db_,
               "SELECT code, COUNT(*), SUM(correct), MAX(time), SUM(\"try\" = 1),"
               " SUM(\"try\" = 1 AND correct AND NOT seen) FROM attempts"
               " GROUP BY code ORDER BY code");
  if (!st.Ok()) return out;
  while (st.Step() == SQLITE_ROW)
    out.push_back({sqlite3_column_int(*st, 0), sqlite3_column_int(*st, 1),
                   sqlite3_column_int(*st, 2), sqlite3_column_int64(*st, 3),
                   sqlite3_column_int(*st, 4), sqlite3_column_int(*st, 5)});
  return out;
}

std::vector<Attempt> SqliteRecord::OfExercise(int code, int subMode, uint32_t seed) {
  if (!OpenToRead()) return memory_.OfExercise(code, subMode, seed);
  std::vector<Attempt> out;
  Statement st(db_, (std::string("SELECT ") + kColumns +
                     " FROM attempts WHERE code = ? AND sub_mode = ? AND seed = ? ORDER BY id")
                        .c_str());
  if (!st.Ok()) return out;
  sqlite3_bind_int(*st, 1, code);
  sqlite3_bind_int(*st, 2, subMode);
  sqlite3_bind_int64(*st, 3, seed);
  while (st.Step() == SQLITE_ROW) out.push_back(ReadAttempt(*st));
  return out;
}

std::vector<Attempt> SqliteRecord::Unsent(size_t max) {
  if (!OpenToRead()) return memory_.Unsent(max);
  std::vector<Attempt> out;
  Statement st(
      db_, (std::string("SELECT ") + kColumns + " FROM attempts WHERE sent = 0 ORDER BY id LIMIT ?")
               .c_str());
  if (!st.Ok()) return out;
  sqlite3_bind_int64(*st, 1, static_cast<int64_t>(std::min<size_t>(max, INT64_MAX)));
  while (st.Step() == SQLITE_ROW) out.push_back(ReadAttempt(*st));
  return out;
}

void SqliteRecord::MarkSent(const std::vector<std::string>& ids) {
  if (!OpenToRead()) return memory_.MarkSent(ids);
  // One transaction: a batch the server took is marked whole or not at all.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return;
  Statement st(db_, "UPDATE attempts SET sent = 1 WHERE uuid = ?");
  bool ok = st.Ok();
  for (size_t i = 0; ok && i < ids.size(); ++i) {
    sqlite3_bind_text(*st, 1, ids[i].c_str(), -1, SQLITE_TRANSIENT);
    ok = st.Step() == SQLITE_DONE;
    sqlite3_reset(*st);
  }
  sqlite3_exec(db_, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
}

OutboxCounts SqliteRecord::Counts() {
  if (!OpenToRead()) return memory_.Counts();
  OutboxCounts c;
  Statement st(db_, "SELECT COALESCE(SUM(sent), 0), COALESCE(SUM(NOT sent), 0) FROM attempts");
  if (st.Ok() && st.Step() == SQLITE_ROW)
    c = {sqlite3_column_int(*st, 0), sqlite3_column_int(*st, 1)};
  return c;
}

std::string DefaultRecordPath() {
  fs::path base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".local" / "share";
  } else {
    return {};
  }
  return (base / "Orvanel" / "Velorin" / "record.sqlite").string();
}

}  // namespace vl
