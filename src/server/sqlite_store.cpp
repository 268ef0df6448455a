// The embedded store: one SQLite file in WAL mode, one connection behind a mutex. SQLite lets one
// writer in at a time anyway; the busy timeout makes a second process wait instead of failing.
#include <sqlite3.h>

#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "server/store.h"

namespace vl::server {

namespace {

namespace fs = std::filesystem;

// Five seconds: a statement that finds the file locked by another connection retries for up to
// this long before failing.
constexpr int kBusyMs = 5000;

// Each step takes the schema from version i to i + 1, inside one transaction.
constexpr const char* kMigrations[] = {
    // 1: teachers, sessions, classes, pupils with their tokens, attempts and rate-limit hits.
    "CREATE TABLE teachers(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE,"
    " password TEXT NOT NULL);"
    "CREATE TABLE sessions(id_hash TEXT PRIMARY KEY, teacher INTEGER NOT NULL,"
    " csrf TEXT NOT NULL, last_used INTEGER NOT NULL);"
    "CREATE TABLE hits(kind TEXT NOT NULL, key TEXT NOT NULL, time INTEGER NOT NULL);"
    "CREATE INDEX hits_key ON hits(kind, key, time);"
    "CREATE TABLE classes(id INTEGER PRIMARY KEY, teacher INTEGER NOT NULL, name TEXT NOT NULL,"
    " code TEXT NOT NULL UNIQUE, join_until INTEGER NOT NULL);"
    "CREATE INDEX classes_teacher ON classes(teacher);"
    "CREATE TABLE pupils(id INTEGER PRIMARY KEY, class INTEGER NOT NULL, number INTEGER NOT NULL,"
    " UNIQUE(class, number));"
    "CREATE TABLE tokens(hash TEXT PRIMARY KEY, pupil INTEGER NOT NULL);"
    "CREATE INDEX tokens_pupil ON tokens(pupil);"
    "CREATE TABLE attempts(id TEXT PRIMARY KEY, pupil INTEGER NOT NULL, class INTEGER NOT NULL,"
    " time INTEGER NOT NULL, code INTEGER NOT NULL, sub_mode INTEGER NOT NULL,"
    " seed INTEGER NOT NULL, answer TEXT NOT NULL, expected TEXT NOT NULL,"
    " correct INTEGER NOT NULL, try INTEGER NOT NULL, seen INTEGER NOT NULL,"
    " diagnosis TEXT NOT NULL);"
    "CREATE INDEX attempts_class ON attempts(class, code, pupil);"
    "CREATE INDEX attempts_pupil ON attempts(pupil);",
};
// The number of migrations is the version a fully set-up file has, so appending a step to
// kMigrations raises it.
constexpr int kSchemaVersion = static_cast<int>(std::size(kMigrations));

class SqliteStore : public Store {
 public:
  explicit SqliteStore(const std::string& path) {
    int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // sqlite3_open_v2 can leave a handle even on failure; Fail reads its message from it.
    if (rc != SQLITE_OK) Fail("cannot open " + path);
    sqlite3_busy_timeout(db_, kBusyMs);
    // WAL lets readers go on while one writer writes.
    Exec("PRAGMA journal_mode=WAL");
    // Every answered upload is on disk before the answer goes, even across a power cut.
    Exec("PRAGMA synchronous=FULL");
    Exec("PRAGMA foreign_keys=ON");
    Migrate(path);
  }
  ~SqliteStore() override {
    // Cached statements must be finalized before the connection closes; sqlite3_close_v2 would
    // otherwise keep the connection open until they are.
    for (auto& [sql, st] : cache_) sqlite3_finalize(st);
    sqlite3_close_v2(db_);
  }

  bool Ping() override {
    std::lock_guard lock(mu_);
    Statement st(*this, "SELECT 1");
    return st.Step();
  }

  bool AddTeacher(const std::string& name, const std::string& hash) override {
    std::lock_guard lock(mu_);
    // ON CONFLICT DO NOTHING turns a taken name into zero changed rows, so a duplicate is reported
    // as false rather than thrown.
    Statement st(*this, "INSERT INTO teachers(name, password) VALUES(?, ?) ON CONFLICT DO NOTHING");
    st.Bind(name, hash);
    st.Step();
    return sqlite3_changes(db_) == 1;
  }

  std::optional<Teacher> TeacherByName(const std::string& name) override {
    std::lock_guard lock(mu_);
    Statement st(*this, "SELECT id, name, password FROM teachers WHERE name = ?");
    st.Bind(name);
    if (!st.Step()) return std::nullopt;
    return Teacher{st.Int(0), st.Text(1), st.Text(2)};
  }

  void AddHit(const std::string& kind, const std::string& key, int64_t time) override {
    std::lock_guard lock(mu_);
    Statement st(*this, "INSERT INTO hits(kind, key, time) VALUES(?, ?, ?)");
    st.Bind(kind, key, time);
    st.Step();
  }

  // Returns ascending times at or after since; the caller counts them or hands them on.
  std::vector<int64_t> Hits(const std::string& kind, const std::string& key,
                            int64_t since) override {
    std::lock_guard lock(mu_);
    Statement st(*this,
                 "SELECT time FROM hits WHERE kind = ? AND key = ? AND time >= ? ORDER BY time");
    st.Bind(kind, key, since);
    std::vector<int64_t> out;
    while (st.Step()) out.push_back(st.Int(0));
    return out;
  }

  void PruneHits(int64_t before) override {
    std::lock_guard lock(mu_);
    Statement st(*this, "DELETE FROM hits WHERE time < ?");
    st.Bind(before);
    st.Step();
  }

  void AddSession(const std::string& idHash, int64_t teacher, const std::string& csrf,
                  int64_t now) override {
    std::lock_guard lock(mu_);
    Statement st(*this,
                 "INSERT INTO sessions(id_hash, teacher, csrf, last_used) VALUES(?, ?, ?, ?)");
    st.Bind(idHash, teacher, csrf, now);
    st.Step();
  }

  std::optional<Session> UseSession(const std::string& idHash, int64_t now,
                                    int64_t idleSince) override {
    std::lock_guard lock(mu_);
    // One immediate transaction makes the read and the delete or refresh a single step, so two
    // requests with the same cookie cannot interleave between them.
    Transaction tx(*this);
    std::optional<Session> s;
    int64_t last = 0;
    {
      Statement st(*this, "SELECT teacher, csrf, last_used FROM sessions WHERE id_hash = ?");
      st.Bind(idHash);
      // An unknown hash returns here: the Statement is reset as its scope closes, then the
      // Transaction's destructor rolls back.
      if (!st.Step()) return std::nullopt;
      s = Session{st.Int(0), st.Text(1)};
      last = st.Int(2);
    }
    // Example: with idleSince = now - 43200, a session last used 43201 s ago is deleted and
    // reported as absent, while one used 43200 s ago is kept and touched.
    if (last < idleSince) {
      Statement del(*this, "DELETE FROM sessions WHERE id_hash = ?");
      del.Bind(idHash);
      del.Step();
      s.reset();
    } else {
      Statement up(*this, "UPDATE sessions SET last_used = ? WHERE id_hash = ?");
      up.Bind(now, idHash);
      up.Step();
    }
    tx.Commit();
    return s;
  }

  void DeleteSession(const std::string& idHash) override {
    std::lock_guard lock(mu_);
    Statement st(*this, "DELETE FROM sessions WHERE id_hash = ?");
    st.Bind(idHash);
    st.Step();
  }

  void PruneSessions(int64_t idleSince) override {
    std::lock_guard lock(mu_);
    Statement st(*this, "DELETE FROM sessions WHERE last_used < ?");
    st.Bind(idleSince);
    st.Step();
  }

  std::optional<ClassInfo> CreateClass(int64_t teacher, const std::string& name,
                                       const std::string& code, int64_t joinUntil) override {
    std::lock_guard lock(mu_);
    Statement st(*this,
                 "INSERT INTO classes(teacher, name, code, join_until) VALUES(?, ?, ?, ?)"
                 " ON CONFLICT DO NOTHING");
    st.Bind(teacher, name, code, joinUntil);
    st.Step();
    // Zero changes means the join code is taken, the only unique column besides the key, so the
    // caller tries another code.
    if (sqlite3_changes(db_) != 1) return std::nullopt;
    // A new class has no pupils yet, hence the count 0.
    return ClassInfo{sqlite3_last_insert_rowid(db_), teacher, name, code, joinUntil, 0};
  }

  // Ends with a space so a WHERE clause can be appended; the last column counts the class's
  // pupils.
  static constexpr const char* kClassColumns =
      "SELECT c.id, c.teacher, c.name, c.code, c.join_until,"
      " (SELECT count(*) FROM pupils p WHERE p.class = c.id) FROM classes c ";

  std::vector<ClassInfo> ClassesOf(int64_t teacher) override {
    std::lock_guard lock(mu_);
    // static keeps one string alive, so c_str gives the same pointer on every call; cache_ is
    // keyed by pointer, and a fresh string each call would prepare a new statement each call.
    static const std::string sql = std::string(kClassColumns) + "WHERE c.teacher = ? ORDER BY c.id";
    Statement st(*this, sql.c_str());
    st.Bind(teacher);
    std::vector<ClassInfo> out;
    while (st.Step()) out.push_back(ClassRow(st));
    return out;
  }

  std::optional<ClassInfo> ClassOf(int64_t teacher, int64_t id) override {
    std::lock_guard lock(mu_);
    static const std::string sql = std::string(kClassColumns) + "WHERE c.id = ? AND c.teacher = ?";
    Statement st(*this, sql.c_str());
    st.Bind(id, teacher);
    if (!st.Step()) return std::nullopt;
    return ClassRow(st);
  }

  std::optional<ClassInfo> ClassByCode(const std::string& code) override {
    std::lock_guard lock(mu_);
    static const std::string sql = std::string(kClassColumns) + "WHERE c.code = ?";
    Statement st(*this, sql.c_str());
    st.Bind(code);
    if (!st.Step()) return std::nullopt;
    return ClassRow(st);
  }

  void SetJoinUntil(int64_t classId, int64_t until) override {
    std::lock_guard lock(mu_);
    Statement st(*this, "UPDATE classes SET join_until = ? WHERE id = ?");
    st.Bind(until, classId);
    st.Step();
  }

  // Joining is idempotent on (class, number): the insert is ignored when the pupil exists, the
  // select finds its id either way, and a new token is added. Example: number 7 joining twice
  // leaves one pupil with two tokens.
  Pupil Join(int64_t classId, int number, const std::string& tokenHash) override {
    std::lock_guard lock(mu_);
    Transaction tx(*this);
    {
      Statement st(*this, "INSERT INTO pupils(class, number) VALUES(?, ?) ON CONFLICT DO NOTHING");
      st.Bind(classId, number);
      st.Step();
    }
    Pupil p{0, classId, number};
    {
      Statement st(*this, "SELECT id FROM pupils WHERE class = ? AND number = ?");
      st.Bind(classId, number);
      // Reached only if no row exists after the insert; throwing rolls the transaction back.
      if (!st.Step()) throw StoreError("the pupil was not stored");
      p.id = st.Int(0);
    }
    {
      Statement st(*this, "INSERT INTO tokens(hash, pupil) VALUES(?, ?)");
      st.Bind(tokenHash, p.id);
      st.Step();
    }
    tx.Commit();
    return p;
  }

  std::optional<Pupil> PupilByToken(const std::string& tokenHash) override {
    std::lock_guard lock(mu_);
    Statement st(*this,
                 "SELECT p.id, p.class, p.number FROM tokens t JOIN pupils p ON p.id = t.pupil"
                 " WHERE t.hash = ?");
    st.Bind(tokenHash);
    if (!st.Step()) return std::nullopt;
    return Pupil{st.Int(0), st.Int(1), static_cast<int>(st.Int(2))};
  }

  std::vector<int> PupilNumbers(int64_t classId) override {
    std::lock_guard lock(mu_);
    Statement st(*this, "SELECT number FROM pupils WHERE class = ? ORDER BY number");
    st.Bind(classId);
    std::vector<int> out;
    while (st.Step()) out.push_back(static_cast<int>(st.Int(0)));
    return out;
  }

  // Removes every token of the numbered pupil in that class, signing out all their devices; the
  // pupil row and attempts remain.
  void RevokeTokens(int64_t classId, int number) override {
    std::lock_guard lock(mu_);
    Statement st(*this,
                 "DELETE FROM tokens WHERE pupil IN"
                 " (SELECT id FROM pupils WHERE class = ? AND number = ?)");
    st.Bind(classId, number);
    st.Step();
  }

  BatchResult AddAttempts(const Pupil& pupil, const std::vector<StoredAttempt>& batch) override {
    std::lock_guard lock(mu_);
    Transaction tx(*this);
    BatchResult r;
    // The same cached statement serves each row; its destructor resets and unbinds it at the end
    // of each iteration.
    for (const StoredAttempt& a : batch) {
      Statement st(*this,
                   "INSERT INTO attempts(id, pupil, class, time, code, sub_mode, seed, answer,"
                   " expected, correct, try, seen, diagnosis)"
                   " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING");
      st.Bind(a.id, pupil.id, pupil.classId, a.time, int64_t{a.code}, int64_t{a.subMode}, a.seed,
              a.answer, a.expected, int64_t{a.correct}, int64_t{a.tryNo}, int64_t{a.seen},
              a.diagnosis);
      // Attempt ids are the key: a repeated id inserts nothing and counts as known. Example: a
      // batch of three with one already stored gives stored 2 and known 1.
      st.Step();
      (sqlite3_changes(db_) == 1 ? r.stored : r.known)++;
    }
    // All rows commit together, so a failed step leaves none of the batch stored.
    tx.Commit();
    return r;
  }

  int CountAttempts(int64_t pupil) override {
    std::lock_guard lock(mu_);
    Statement st(*this, "SELECT count(*) FROM attempts WHERE pupil = ?");
    st.Bind(pupil);
    st.Step();
    return static_cast<int>(st.Int(0));
  }

  std::vector<StoredAttempt> ClassAttempts(int64_t classId) override {
    std::lock_guard lock(mu_);
    // Ordered by time, then pupil number, then id, so the export order is fixed even for equal
    // times.
    Statement st(*this,
                 "SELECT a.id, a.time, a.code, a.sub_mode, a.seed, a.answer, a.expected,"
                 " a.correct, a.try, a.seen, a.diagnosis, p.number FROM attempts a"
                 " JOIN pupils p ON p.id = a.pupil WHERE a.class = ?"
                 " ORDER BY a.time, p.number, a.id");
    st.Bind(classId);
    std::vector<StoredAttempt> out;
    while (st.Step()) {
      StoredAttempt a;
      a.id = st.Text(0);
      a.time = st.Int(1);
      a.code = static_cast<int>(st.Int(2));
      a.subMode = static_cast<int>(st.Int(3));
      a.seed = st.Int(4);
      a.answer = st.Text(5);
      a.expected = st.Text(6);
      a.correct = st.Int(7) != 0;
      a.tryNo = static_cast<int>(st.Int(8));
      a.seen = st.Int(9) != 0;
      a.diagnosis = st.Text(10);
      a.number = static_cast<int>(st.Int(11));
      out.push_back(std::move(a));
    }
    return out;
  }

  std::vector<SummaryCell> Summary(int64_t classId) override {
    std::lock_guard lock(mu_);
    // Only rows with try = 1 and seen = 0 count; each cell is one pupil number and drill code with
    // its attempt count, correct count and latest time.
    Statement st(*this,
                 "SELECT p.number, a.code, count(*), sum(a.correct), max(a.time) FROM attempts a"
                 " JOIN pupils p ON p.id = a.pupil WHERE a.class = ? AND a.try = 1 AND a.seen = 0"
                 " GROUP BY p.number, a.code ORDER BY p.number, a.code");
    st.Bind(classId);
    std::vector<SummaryCell> out;
    while (st.Step())
      out.push_back({static_cast<int>(st.Int(0)), static_cast<int>(st.Int(1)),
                     static_cast<int>(st.Int(2)), static_cast<int>(st.Int(3)), st.Int(4)});
    return out;
  }

  std::vector<Mistake> Mistakes(int64_t classId, int perCode) override {
    std::lock_guard lock(mu_);
    // An anticipated mistake groups every answer that made it; otherwise the answer itself.
    Statement st(*this,
                 "SELECT code, diagnosis, answer, expected, n FROM ("
                 " SELECT code, diagnosis, min(answer) AS answer, min(expected) AS expected,"
                 " count(*) AS n, row_number() OVER (PARTITION BY code ORDER BY count(*) DESC,"
                 " min(answer)) AS r FROM attempts WHERE class = ? AND correct = 0"
                 " AND expected <> '' GROUP BY code, diagnosis,"
                 " CASE WHEN diagnosis = '' THEN answer ELSE '' END,"
                 " CASE WHEN diagnosis = '' THEN expected ELSE '' END)"
                 " WHERE r <= ? ORDER BY code, n DESC, answer");
    // Within each code the groups are ranked by size, ties by smallest answer, and only ranks up
    // to perCode are kept; rows with an empty expected answer are left out.
    st.Bind(classId, int64_t{perCode});
    std::vector<Mistake> out;
    while (st.Step())
      out.push_back({static_cast<int>(st.Int(0)), st.Text(1), st.Text(2), st.Text(3),
                     static_cast<int>(st.Int(4))});
    return out;
  }

 private:
  // A cached prepared statement, reset and unbound when done with.
  class Statement {
   public:
    // Takes the statement from the connection's cache, preparing it on first use.
    Statement(SqliteStore& s, const char* sql) : s_(s) { st_ = s.Prepare(sql); }
    // Resetting and clearing the bindings returns the cached statement to a clean state for its
    // next user; a statement left mid-step would also keep its read open.
    ~Statement() {
      sqlite3_reset(st_);
      sqlite3_clear_bindings(st_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    template <typename... T>
    void Bind(const T&... values) {
      int i = 0;
      (BindOne(++i, values), ...);
    }
    // True for a row, false at the end; throws on an error.
    bool Step() {
      int rc = sqlite3_step(st_);
      if (rc == SQLITE_ROW) return true;
      if (rc == SQLITE_DONE) return false;
      // Extended result codes keep the primary code in the low byte, so every kind of constraint
      // failure becomes this StoreError; other errors go to Fail with SQLite's message.
      if ((rc & 0xFF) == SQLITE_CONSTRAINT) throw StoreError("a stored value would repeat");
      s_.Fail("the database did not answer");
      return false;
    }
    int64_t Int(int i) { return sqlite3_column_int64(st_, i); }
    std::string Text(int i) {
      // A NULL column gives an empty string; the length comes from sqlite3_column_bytes, so
      // embedded NUL bytes are kept.
      const unsigned char* t = sqlite3_column_text(st_, i);
      return t ? std::string(reinterpret_cast<const char*>(t),
                             static_cast<size_t>(sqlite3_column_bytes(st_, i)))
               : std::string();
    }

   private:
    void BindOne(int i, int64_t v) { sqlite3_bind_int64(st_, i, v); }
    void BindOne(int i, const std::string& v) {
      // SQLITE_TRANSIENT makes SQLite copy the text, since the bound string may be a temporary
      // that is gone before Step.
      sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    SqliteStore& s_;
    sqlite3_stmt* st_ = nullptr;
  };

  // Rolls back unless committed; takes the write lock first so that a read never has to be
  // upgraded under another writer.
  class Transaction {
   public:
    // BEGIN IMMEDIATE waits up to kBusyMs for the write lock and throws through Exec if it cannot
    // get it.
    explicit Transaction(SqliteStore& s) : s_(s) { s_.Exec("BEGIN IMMEDIATE"); }
    ~Transaction() {
      // Calls sqlite3_exec directly, not Exec, because a throw from a destructor would end the
      // program; a failed rollback is ignored.
      if (!done_) sqlite3_exec(s_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Commit() {
      s_.Exec("COMMIT");
      done_ = true;
    }

   private:
    SqliteStore& s_;
    bool done_ = false;
  };

  static ClassInfo ClassRow(Statement& st) {
    return ClassInfo{st.Int(0),  st.Int(1), st.Text(2),
                     st.Text(3), st.Int(4), static_cast<int>(st.Int(5))};
  }

  // cache_ is keyed by the SQL text's address, not its content, which works because every caller
  // passes a string literal or a static string.
  sqlite3_stmt* Prepare(const char* sql) {
    auto it = cache_.find(sql);
    if (it != cache_.end()) return it->second;
    sqlite3_stmt* st = nullptr;
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be kept and reused.
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
      Fail("a query could not be prepared");
    cache_.emplace(sql, st);
    return st;
  }

  void Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
      Fail("the database did not answer");
  }

  [[noreturn]] void Fail(const std::string& what) {
    // db_ is null only when opening could not even allocate a handle.
    throw StoreError(what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
  }

  void Migrate(const std::string& path) {
    // The version check and the migrations share one write transaction, so two processes opening
    // the same new file cannot both migrate it.
    Exec("BEGIN IMMEDIATE");
    sqlite3_stmt* st = nullptr;
    int version = 0;
    // user_version is 0 in a new file, so every step runs, starting from kMigrations[0].
    if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    // A file with a newer schema is refused with StoreError, so this server never writes to tables
    // it does not know.
    if (version > kSchemaVersion) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw StoreError(path + " was written by a newer server");
    }
    // Step v moves version v to v + 1; a failing step rolls back every step of this run, leaving
    // user_version unchanged.
    for (int v = version; v < kSchemaVersion; ++v) {
      if (sqlite3_exec(db_, kMigrations[v], nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::string why = sqlite3_errmsg(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw StoreError("cannot set up " + path + ": " + why);
      }
    }
    const std::string set = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
    Exec(set.c_str());
    Exec("COMMIT");
  }

  // Every public method holds mu_ for its whole run, which serialises use of the one connection
  // and of cache_.
  std::mutex mu_;
  sqlite3* db_ = nullptr;
  std::unordered_map<const char*, sqlite3_stmt*> cache_;
};

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::string& dir) {
  std::error_code ec;
  // The folder must already exist; only the file inside it is created by SQLite.
  if (!fs::is_directory(dir, ec)) throw StoreError("the data folder " + dir + " does not exist");
  return std::make_unique<SqliteStore>((fs::path(dir) / "server.sqlite").string());
}

}  // namespace vl::server
