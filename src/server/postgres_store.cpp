// The PostgreSQL store: a small pool of connections, each with every query prepared. A
// connection that broke is reset when it is next taken, so the server goes on after the
// database comes back; until then each request gets a StoreError.
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <vector>

#include "server/store.h"

namespace vl::server {

namespace {

// Each step takes the schema from version i to i + 1, inside one transaction. The attempts are
// partitioned by the month of their time (a month a table, made by EnsurePartitions; times
// before the oldest month made land in the default partition), so that old months can be
// archived or dropped whole. Their ids are kept apart in attempt_ids, one unpartitioned key,
// so that a retried batch is stored once across every server whatever times it carries; the
// class index serves the summary and the exports.
constexpr const char* kMigrations[] = {
    "CREATE TABLE teachers(id BIGSERIAL PRIMARY KEY, name TEXT NOT NULL UNIQUE,"
    " password TEXT NOT NULL);"
    "CREATE TABLE sessions(id_hash TEXT PRIMARY KEY, teacher BIGINT NOT NULL,"
    " csrf TEXT NOT NULL, last_used BIGINT NOT NULL);"
    "CREATE TABLE hits(kind TEXT NOT NULL, key TEXT NOT NULL, time BIGINT NOT NULL);"
    "CREATE INDEX hits_key ON hits(kind, key, time);"
    "CREATE TABLE classes(id BIGSERIAL PRIMARY KEY, teacher BIGINT NOT NULL, name TEXT NOT NULL,"
    " code TEXT NOT NULL UNIQUE, join_until BIGINT NOT NULL);"
    "CREATE INDEX classes_teacher ON classes(teacher);"
    "CREATE TABLE pupils(id BIGSERIAL PRIMARY KEY, class BIGINT NOT NULL, number INTEGER NOT NULL,"
    " UNIQUE(class, number));"
    "CREATE TABLE tokens(hash TEXT PRIMARY KEY, pupil BIGINT NOT NULL);"
    "CREATE INDEX tokens_pupil ON tokens(pupil);"
    "CREATE TABLE attempt_ids(id UUID PRIMARY KEY);"
    "CREATE TABLE attempts(id UUID NOT NULL, pupil BIGINT NOT NULL, class BIGINT NOT NULL,"
    " time BIGINT NOT NULL, code INTEGER NOT NULL, sub_mode INTEGER NOT NULL,"
    " seed BIGINT NOT NULL, answer TEXT NOT NULL, expected TEXT NOT NULL,"
    " correct BOOLEAN NOT NULL, try INTEGER NOT NULL, seen BOOLEAN NOT NULL,"
    " diagnosis TEXT NOT NULL) PARTITION BY RANGE (time);"
    "CREATE TABLE attempts_default PARTITION OF attempts DEFAULT;"
    "CREATE INDEX attempts_class ON attempts(class, code, pupil);"
    "CREATE INDEX attempts_pupil ON attempts(pupil);",
};
// The schema version this code writes is the number of steps, so one step means version 1. Migrate
// runs only the steps from the stored version upward, so a step already applied never runs again
// and changes go in a new step appended at the end.
constexpr int kSchemaVersion = static_cast<int>(std::size(kMigrations));

// The prepared statements, by their place in this table.
enum Query {
  // Each value is also the index into kQueries and the suffix of its prepared statement's name (q0
  // for kBegin), so the two lists must keep the same order.
  kBegin,
  kCommit,
  kRollback,
  kPing,
  kAddTeacher,
  kTeacherByName,
  kAddHit,
  kHits,
  kPruneHits,
  kAddSession,
  kExpireSession,
  kTouchSession,
  kDeleteSession,
  kPruneSessions,
  kCreateClass,
  kClassesOf,
  kClassOf,
  kClassByCode,
  kSetJoinUntil,
  kAddPupil,
  kPupilId,
  kAddToken,
  kPupilByToken,
  kPupilNumbers,
  kRevokeTokens,
  kAddAttempt,
  kCountAttempts,
  kClassAttempts,
  kSummary,
  kMistakes,
  kLockSchema,
};

// The six columns Classes() reads by position, the last a count of the class's pupils; the
// trailing space lets a WHERE clause follow directly.
#define CLASS_COLUMNS                                     \
  "SELECT c.id, c.teacher, c.name, c.code, c.join_until," \
  " (SELECT count(*) FROM pupils p WHERE p.class = c.id) FROM classes c "

// Every parameter is sent as text. kAddAttempt records the id in attempt_ids first; when the id is
// already there, fresh is empty and no attempt row is inserted, so Changed() reports 1 for a new
// attempt and 0 for a repeat. Its casts give each parameter a type, since statements are prepared
// with none given. kLockSchema takes the same advisory lock as Migrate, held to the end of the
// transaction.
constexpr const char* kQueries[] = {
    "BEGIN",
    "COMMIT",
    "ROLLBACK",
    "SELECT 1",
    "INSERT INTO teachers(name, password) VALUES($1, $2) ON CONFLICT DO NOTHING",
    "SELECT id, name, password FROM teachers WHERE name = $1",
    "INSERT INTO hits(kind, key, time) VALUES($1, $2, $3)",
    "SELECT time FROM hits WHERE kind = $1 AND key = $2 AND time >= $3 ORDER BY time",
    "DELETE FROM hits WHERE time < $1",
    "INSERT INTO sessions(id_hash, teacher, csrf, last_used) VALUES($1, $2, $3, $4)",
    "DELETE FROM sessions WHERE id_hash = $1 AND last_used < $2",
    "UPDATE sessions SET last_used = $2 WHERE id_hash = $1 RETURNING teacher, csrf",
    "DELETE FROM sessions WHERE id_hash = $1",
    "DELETE FROM sessions WHERE last_used < $1",
    "INSERT INTO classes(teacher, name, code, join_until) VALUES($1, $2, $3, $4)"
    " ON CONFLICT DO NOTHING RETURNING id",
    CLASS_COLUMNS "WHERE c.teacher = $1 ORDER BY c.id",
    CLASS_COLUMNS "WHERE c.id = $1 AND c.teacher = $2",
    CLASS_COLUMNS "WHERE c.code = $1",
    "UPDATE classes SET join_until = $2 WHERE id = $1",
    "INSERT INTO pupils(class, number) VALUES($1, $2) ON CONFLICT DO NOTHING",
    "SELECT id FROM pupils WHERE class = $1 AND number = $2",
    "INSERT INTO tokens(hash, pupil) VALUES($1, $2)",
    "SELECT p.id, p.class, p.number FROM tokens t JOIN pupils p ON p.id = t.pupil"
    " WHERE t.hash = $1",
    "SELECT number FROM pupils WHERE class = $1 ORDER BY number",
    "DELETE FROM tokens WHERE pupil IN (SELECT id FROM pupils WHERE class = $1 AND number = $2)",
    "WITH fresh AS (INSERT INTO attempt_ids(id) VALUES($1::uuid) ON CONFLICT DO NOTHING"
    " RETURNING id)"
    " INSERT INTO attempts(id, pupil, class, time, code, sub_mode, seed, answer, expected,"
    " correct, try, seen, diagnosis) SELECT id, $2::bigint, $3::bigint, $4::bigint, $5::integer,"
    " $6::integer, $7::bigint, $8::text, $9::text, $10::boolean, $11::integer, $12::boolean,"
    " $13::text FROM fresh",
    "SELECT count(*) FROM attempts WHERE pupil = $1",
    "SELECT a.id::text, a.time, a.code, a.sub_mode, a.seed, a.answer, a.expected, a.correct,"
    " a.try, a.seen, a.diagnosis, p.number FROM attempts a JOIN pupils p ON p.id = a.pupil"
    " WHERE a.class = $1 ORDER BY a.time, p.number, a.id",
    "SELECT p.number, a.code, count(*), sum(CASE WHEN a.correct THEN 1 ELSE 0 END), max(a.time)"
    " FROM attempts a JOIN pupils p ON p.id = a.pupil"
    " WHERE a.class = $1 AND a.try = 1 AND NOT a.seen"
    " GROUP BY p.number, a.code ORDER BY p.number, a.code",
    "SELECT code, diagnosis, answer, expected, n FROM ("
    " SELECT code, diagnosis, min(answer COLLATE \"C\") AS answer,"
    " min(expected COLLATE \"C\") AS expected, count(*) AS n,"
    " row_number() OVER (PARTITION BY code ORDER BY count(*) DESC, min(answer COLLATE \"C\"))"
    " AS r FROM attempts WHERE class = $1 AND NOT correct AND expected <> ''"
    " GROUP BY code, diagnosis, CASE WHEN diagnosis = '' THEN answer ELSE '' END,"
    " CASE WHEN diagnosis = '' THEN expected ELSE '' END) m"
    " WHERE r <= $2 ORDER BY code, n DESC, answer",
    "SELECT pg_advisory_xact_lock(7365424)",
};
// Catches a query added to one list but not the other, though not two entries swapped.
static_assert(std::size(kQueries) == kLockSchema + 1);

#undef CLASS_COLUMNS

// Integers go to the database as decimal text, the form in which Run sends every parameter.
std::string Str(int64_t v) { return std::to_string(v); }

// A query's answer; frees itself.
class Result {
 public:
  // Takes ownership of the PGresult; a moved-from Result holds nullptr, which PQclear accepts, so
  // only one of the two frees the result.
  explicit Result(PGresult* r) : r_(r) {}
  ~Result() { PQclear(r_); }
  Result(Result&& o) noexcept : r_(o.r_) { o.r_ = nullptr; }
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
  PGresult* get() const { return r_; }
  int Rows() const { return PQntuples(r_); }
  // Results come back in text form and strtoll parses the digits; a NULL value, which libpq gives
  // as an empty string, reads as 0.
  int64_t Int(int row, int col) const {
    return std::strtoll(PQgetvalue(r_, row, col), nullptr, 10);
  }
  // PostgreSQL writes booleans as t or f in text form.
  bool Bool(int row, int col) const { return PQgetvalue(r_, row, col)[0] == 't'; }
  // Taking the length from PQgetlength keeps any NUL bytes a value holds.
  std::string Text(int row, int col) const {
    return std::string(PQgetvalue(r_, row, col), static_cast<size_t>(PQgetlength(r_, row, col)));
  }
  // PQcmdTuples gives the affected row count as text, or an empty string for commands without one,
  // which atoi turns into 0.
  int Changed() const { return std::atoi(PQcmdTuples(r_)); }

 private:
  PGresult* r_;
};

class PostgresStore : public Store {
 public:
  // Connects and migrates before anything else, so a constructed store has a current schema; that
  // first connection starts the pool and is counted in open_. Failures reach the caller as
  // StoreError, with Migrate closing the connection itself.
  PostgresStore(std::string url, int poolSize) : url_(std::move(url)), size_(poolSize) {
    PGconn* c = Connect();
    Migrate(c);
    idle_.push_back(c);
    open_ = 1;
  }
  // Only idle connections are closed, so every Conn must have been destroyed first and given its
  // connection back.
  ~PostgresStore() override {
    for (PGconn* c : idle_) PQfinish(c);
  }

 private:
  // A connection taken from the pool for one call; put back when done.
  class Conn {
   public:
    // s_ is declared before c_ and so set first; Take may block until a connection is free and may
    // throw, in which case no Conn exists and nothing is given back.
    explicit Conn(PostgresStore& s) : s_(s), c_(s.Take()) {}
    // The connection goes back even when a query on it failed; Take checks its status the next
    // time it is handed out.
    ~Conn() { s_.Give(c_); }
    Conn(const Conn&) = delete;
    Conn& operator=(const Conn&) = delete;

    PGconn* get() const { return c_; }

    // Statements are addressed by the name Prepare gave them, q followed by the Query value, with
    // parameters and results in text form. On any status other than success the Result is freed
    // during unwinding, and a StoreError carries the connection's message.
    Result Run(Query q, const std::vector<std::string>& params = {}) {
      std::vector<const char*> values;
      values.reserve(params.size());
      for (const std::string& p : params) values.push_back(p.c_str());
      const std::string name = "q" + std::to_string(q);
      Result r(PQexecPrepared(c_, name.c_str(), static_cast<int>(values.size()), values.data(),
                              nullptr, nullptr, 0));
      const ExecStatusType st = PQresultStatus(r.get());
      if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw StoreError(std::string("the database did not answer: ") + PQerrorMessage(c_));
      return r;
    }

   private:
    PostgresStore& s_;
    PGconn* c_;
  };

  // Rolls back unless committed.
  class Transaction {
   public:
    // BEGIN runs in the constructor; if it throws, the Transaction never existed and no rollback
    // is attempted.
    explicit Transaction(Conn& c) : c_(c) { c_.Run(kBegin); }
    // Errors from ROLLBACK are swallowed because the destructor often runs while a StoreError is
    // already unwinding, and a second exception there would end the program.
    ~Transaction() {
      if (done_) return;
      try {
        c_.Run(kRollback);
      } catch (const StoreError&) {
      }
    }
    // done_ is set only after COMMIT succeeds, so a failed COMMIT still gets a ROLLBACK from the
    // destructor.
    void Commit() {
      c_.Run(kCommit);
      done_ = true;
    }

   private:
    Conn& c_;
    bool done_ = false;
  };

 public:
  bool Ping() override {
    Conn c(*this);
    return c.Run(kPing).Rows() == 1;
  }

  // Names are unique and the insert does nothing on conflict, so 0 changed rows means the name is
  // taken.
  bool AddTeacher(const std::string& name, const std::string& hash) override {
    Conn c(*this);
    return c.Run(kAddTeacher, {name, hash}).Changed() == 1;
  }

  std::optional<Teacher> TeacherByName(const std::string& name) override {
    Conn c(*this);
    Result r = c.Run(kTeacherByName, {name});
    if (r.Rows() == 0) return std::nullopt;
    return Teacher{r.Int(0, 0), r.Text(0, 1), r.Text(0, 2)};
  }

  void AddHit(const std::string& kind, const std::string& key, int64_t time) override {
    Conn c(*this);
    c.Run(kAddHit, {kind, key, Str(time)});
  }

  std::vector<int64_t> Hits(const std::string& kind, const std::string& key,
                            int64_t since) override {
    Conn c(*this);
    Result r = c.Run(kHits, {kind, key, Str(since)});
    std::vector<int64_t> out;
    for (int i = 0; i < r.Rows(); ++i) out.push_back(r.Int(i, 0));
    return out;
  }

  void PruneHits(int64_t before) override {
    Conn c(*this);
    c.Run(kPruneHits, {Str(before)});
  }

  void AddSession(const std::string& idHash, int64_t teacher, const std::string& csrf,
                  int64_t now) override {
    Conn c(*this);
    c.Run(kAddSession, {idHash, Str(teacher), csrf, Str(now)});
  }

  // The first statement deletes the session if it was last used before idleSince, so the touch
  // finds no row and nullopt comes back. With last_used 100 and idleSince 200 the session is
  // deleted; with idleSince 50, last_used becomes now and the teacher and csrf are returned. The
  // two statements run outside a transaction.
  std::optional<Session> UseSession(const std::string& idHash, int64_t now,
                                    int64_t idleSince) override {
    Conn c(*this);
    c.Run(kExpireSession, {idHash, Str(idleSince)});
    Result r = c.Run(kTouchSession, {idHash, Str(now)});
    if (r.Rows() == 0) return std::nullopt;
    return Session{r.Int(0, 0), r.Text(0, 1)};
  }

  void DeleteSession(const std::string& idHash) override {
    Conn c(*this);
    c.Run(kDeleteSession, {idHash});
  }

  void PruneSessions(int64_t idleSince) override {
    Conn c(*this);
    c.Run(kPruneSessions, {Str(idleSince)});
  }

  // Codes are unique and the insert does nothing on conflict, so a taken code returns no id and
  // gives nullopt; a new class starts with 0 pupils.
  std::optional<ClassInfo> CreateClass(int64_t teacher, const std::string& name,
                                       const std::string& code, int64_t joinUntil) override {
    Conn c(*this);
    Result r = c.Run(kCreateClass, {Str(teacher), name, code, Str(joinUntil)});
    if (r.Rows() == 0) return std::nullopt;
    return ClassInfo{r.Int(0, 0), teacher, name, code, joinUntil, 0};
  }

  std::vector<ClassInfo> ClassesOf(int64_t teacher) override {
    Conn c(*this);
    return Classes(c.Run(kClassesOf, {Str(teacher)}));
  }

  // Filtering by teacher as well makes another teacher's class id give nullopt.
  std::optional<ClassInfo> ClassOf(int64_t teacher, int64_t id) override {
    Conn c(*this);
    auto all = Classes(c.Run(kClassOf, {Str(id), Str(teacher)}));
    if (all.empty()) return std::nullopt;
    return all[0];
  }

  std::optional<ClassInfo> ClassByCode(const std::string& code) override {
    Conn c(*this);
    auto all = Classes(c.Run(kClassByCode, {code}));
    if (all.empty()) return std::nullopt;
    return all[0];
  }

  void SetJoinUntil(int64_t classId, int64_t until) override {
    Conn c(*this);
    c.Run(kSetJoinUntil, {Str(classId), Str(until)});
  }

  // Adding the pupil does nothing if the number is already in the class, so a second join with the
  // same number reuses that pupil and only adds another token. The id is read back either way. If
  // storing the token throws, the transaction also undoes a pupil just added.
  Pupil Join(int64_t classId, int number, const std::string& tokenHash) override {
    Conn c(*this);
    Transaction tx(c);
    c.Run(kAddPupil, {Str(classId), Str(number)});
    Result r = c.Run(kPupilId, {Str(classId), Str(number)});
    if (r.Rows() == 0) throw StoreError("the pupil was not stored");
    Pupil p{r.Int(0, 0), classId, number};
    c.Run(kAddToken, {tokenHash, Str(p.id)});
    tx.Commit();
    return p;
  }

  std::optional<Pupil> PupilByToken(const std::string& tokenHash) override {
    Conn c(*this);
    Result r = c.Run(kPupilByToken, {tokenHash});
    if (r.Rows() == 0) return std::nullopt;
    return Pupil{r.Int(0, 0), r.Int(0, 1), static_cast<int>(r.Int(0, 2))};
  }

  std::vector<int> PupilNumbers(int64_t classId) override {
    Conn c(*this);
    Result r = c.Run(kPupilNumbers, {Str(classId)});
    std::vector<int> out;
    for (int i = 0; i < r.Rows(); ++i) out.push_back(static_cast<int>(r.Int(i, 0)));
    return out;
  }

  // Only the tokens go; the pupil row and its attempts stay.
  void RevokeTokens(int64_t classId, int number) override {
    Conn c(*this);
    c.Run(kRevokeTokens, {Str(classId), Str(number)});
  }

  BatchResult AddAttempts(const Pupil& pupil, const std::vector<StoredAttempt>& batch) override {
    // A server that has run for months makes the next months' tables before it needs them.
    int64_t latest = 0;
    for (const StoredAttempt& a : batch) latest = std::max(latest, a.time);
    // An empty batch has latest 0 and skips this block. The lock makes servers sharing the
    // database create partitions one at a time, around the later of now and the batch's latest
    // time.
    if (latest >= partitionedUntil_.load()) {
      Conn c(*this);
      Transaction tx(c);
      c.Run(kLockSchema);
      const int64_t until =
          EnsurePartitions(c.get(), std::max<int64_t>(std::time(nullptr), latest));
      tx.Commit();
      // Written only after the commit, so other threads never see a reach the database does not
      // yet have.
      partitionedUntil_ = until;
    }
    // The first Conn is destroyed when its block ends, before this one is taken, so even a pool of
    // one connection does not wait on itself.
    Conn c(*this);
    Transaction tx(c);
    BatchResult out;
    for (const StoredAttempt& a : batch) {
      // Changed() is 1 for a new id and 0 for one stored before, whatever its time: a batch of 5
      // sent twice counts 5 stored, then 5 known.
      const int n =
          c.Run(kAddAttempt, {a.id, Str(pupil.id), Str(pupil.classId), Str(a.time), Str(a.code),
                              Str(a.subMode), Str(a.seed), a.answer, a.expected,
                              a.correct ? "t" : "f", Str(a.tryNo), a.seen ? "t" : "f", a.diagnosis})
              .Changed();
      (n == 1 ? out.stored : out.known)++;
    }
    // One transaction holds the whole batch, so an error leaves none of it stored and a retry
    // counts each attempt once.
    tx.Commit();
    return out;
  }

  int CountAttempts(int64_t pupil) override {
    Conn c(*this);
    // count(*) always yields exactly one row.
    return static_cast<int>(c.Run(kCountAttempts, {Str(pupil)}).Int(0, 0));
  }

  // Rows come ordered by time, pupil number and id, and columns are read in the query's order.
  std::vector<StoredAttempt> ClassAttempts(int64_t classId) override {
    Conn c(*this);
    Result r = c.Run(kClassAttempts, {Str(classId)});
    std::vector<StoredAttempt> out;
    out.reserve(static_cast<size_t>(r.Rows()));
    for (int i = 0; i < r.Rows(); ++i) {
      StoredAttempt a;
      a.id = r.Text(i, 0);
      a.time = r.Int(i, 1);
      a.code = static_cast<int>(r.Int(i, 2));
      a.subMode = static_cast<int>(r.Int(i, 3));
      a.seed = r.Int(i, 4);
      a.answer = r.Text(i, 5);
      a.expected = r.Text(i, 6);
      a.correct = r.Bool(i, 7);
      a.tryNo = static_cast<int>(r.Int(i, 8));
      a.seen = r.Bool(i, 9);
      a.diagnosis = r.Text(i, 10);
      a.number = static_cast<int>(r.Int(i, 11));
      out.push_back(std::move(a));
    }
    return out;
  }

  // Only first tries not yet seen count. Each row is one pupil number and code, with the number of
  // attempts, the number correct and the latest time, in that order.
  std::vector<SummaryCell> Summary(int64_t classId) override {
    Conn c(*this);
    Result r = c.Run(kSummary, {Str(classId)});
    std::vector<SummaryCell> out;
    for (int i = 0; i < r.Rows(); ++i)
      out.push_back({static_cast<int>(r.Int(i, 0)), static_cast<int>(r.Int(i, 1)),
                     static_cast<int>(r.Int(i, 2)), static_cast<int>(r.Int(i, 3)), r.Int(i, 4)});
    return out;
  }

  // perCode becomes $2, so each code keeps its perCode most frequent wrong answers; attempts with
  // an empty expected are left out. A diagnosed mistake is grouped by code and diagnosis alone, so
  // different answers sharing a diagnosis count together and show the byte-wise smallest answer
  // and expected, while undiagnosed ones are grouped by their exact answer and expected. Ties in
  // frequency go to the smaller answer.
  std::vector<Mistake> Mistakes(int64_t classId, int perCode) override {
    Conn c(*this);
    Result r = c.Run(kMistakes, {Str(classId), Str(perCode)});
    std::vector<Mistake> out;
    for (int i = 0; i < r.Rows(); ++i)
      out.push_back({static_cast<int>(r.Int(i, 0)), r.Text(i, 1), r.Text(i, 2), r.Text(i, 3),
                     static_cast<int>(r.Int(i, 4))});
    return out;
  }

 private:
  // Reads columns in the order CLASS_COLUMNS lists them.
  static std::vector<ClassInfo> Classes(const Result& r) {
    std::vector<ClassInfo> out;
    for (int i = 0; i < r.Rows(); ++i)
      out.push_back({r.Int(i, 0), r.Int(i, 1), r.Text(i, 2), r.Text(i, 3), r.Int(i, 4),
                     static_cast<int>(r.Int(i, 5))});
    return out;
  }

  // A new connection with short timeouts, so that an unreachable database gives an error
  // rather than a hang; nullptr with the error thrown when it cannot be made.
  PGconn* Connect() {
    // With expand_dbname set, the URL in dbname is expanded into its parts and the keys after it
    // override them, so these timeouts hold whatever the URL says. connect_timeout and the
    // keepalive settings are in seconds; tcp_user_timeout, statement_timeout and lock_timeout are
    // in milliseconds.
    const char* keys[] = {
        "dbname",          "connect_timeout",     "options",          "tcp_user_timeout",
        "keepalives_idle", "keepalives_interval", "keepalives_count", nullptr};
    const char* values[] = {
        url_.c_str(), "5",    "-c statement_timeout=10000 -c lock_timeout=10000", "10000", "5", "2",
        "3",          nullptr};
    PGconn* c = PQconnectdbParams(keys, values, 1);
    // PQconnectdbParams returns a connection object even on failure, so it is finished here before
    // throwing, and trailing newlines and spaces are trimmed from libpq's message.
    if (PQstatus(c) != CONNECTION_OK) {
      std::string why = PQerrorMessage(c);
      PQfinish(c);
      while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
      throw StoreError("cannot connect to PostgreSQL: " + why);
    }
    // Server notices, such as the one CREATE TABLE IF NOT EXISTS gives for an existing table, are
    // dropped instead of being printed to stderr.
    PQsetNoticeProcessor(
        c, [](void*, const char*) {}, nullptr);
    return c;
  }

  // Prepared statements belong to one database session, so this runs on each new connection and
  // again after a reset; it throws on the first failure and leaves closing the connection to the
  // caller.
  void Prepare(PGconn* c) {
    for (size_t i = 0; i < std::size(kQueries); ++i) {
      const std::string name = "q" + std::to_string(i);
      PGresult* r = PQprepare(c, name.c_str(), kQueries[i], 0, nullptr);
      const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
      PQclear(r);
      if (!ok) throw StoreError(std::string("a query could not be prepared: ") + PQerrorMessage(c));
    }
  }

  // The month tables of the attempts from two months before now to three after it, inside the
  // caller's transaction and under its schema lock; returns the time they reach. A month that
  // cannot be made (its times already lie in the default partition) is left to the default.
  static int64_t EnsurePartitions(PGconn* c, int64_t now) {
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // monthStart counts months from year 1900 and splits them back, so offsets cross years: in
    // January (tm_mon 0), offset -2 gives tm_mon 10 of the year before. timegm reads the fields as
    // UTC, giving that month's first second.
    auto monthStart = [&](int offset) {
      std::tm m{};
      const int months = utc.tm_year * 12 + utc.tm_mon + offset;
      m.tm_year = months / 12;
      m.tm_mon = months % 12;
      m.tm_mday = 1;
      return std::pair<int64_t, std::tm>(static_cast<int64_t>(timegm(&m)), m);
    };
    auto run = [&](const std::string& sql) {
      PGresult* r = PQexec(c, sql.c_str());
      const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
      PQclear(r);
      return ok;
    };
    // Each month's table covers its first second up to, but not including, the next month's first
    // second.
    for (int offset = -2; offset <= 3; ++offset) {
      const auto [from, m] = monthStart(offset);
      const int64_t to = monthStart(offset + 1).first;
      char name[32];
      std::snprintf(name, sizeof name, "attempts_%04d%02d", m.tm_year + 1900, m.tm_mon + 1);
      // A failed statement aborts the whole transaction; the savepoint lets a refused CREATE be
      // undone alone, so the caller's transaction and the other months go on.
      if (!run("SAVEPOINT month")) throw StoreError(PQerrorMessage(c));
      if (!run(std::string("CREATE TABLE IF NOT EXISTS ") + name +
               " PARTITION OF attempts FOR VALUES FROM (" + std::to_string(from) + ") TO (" +
               std::to_string(to) + ")"))
        run("ROLLBACK TO SAVEPOINT month");
      run("RELEASE SAVEPOINT month");
    }
    // This is the start of the fourth month after now's, where the last table (offset 3) ends: now
    // in month M gives tables M-2 to M+3 and returns the start of M+4.
    return monthStart(4).first;
  }

  // Schema changes, under an advisory lock so that servers starting together migrate once.
  void Migrate(PGconn* c) {
    // exec returns the first row's first value, or empty; on failure it rolls back, closes the
    // connection and throws, so c must not be used or closed after that.
    auto exec = [&](const char* sql) {
      PGresult* r = PQexec(c, sql);
      const ExecStatusType st = PQresultStatus(r);
      std::string value = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
      PQclear(r);
      if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        std::string why = PQerrorMessage(c);
        PGresult* rb = PQexec(c, "ROLLBACK");
        PQclear(rb);
        PQfinish(c);
        throw StoreError("cannot set up the PostgreSQL schema: " + why);
      }
      return value;
    };
    exec("BEGIN");
    // The lock is held until COMMIT or ROLLBACK, so a second server starting meanwhile waits here
    // and then finds the version already written.
    exec("SELECT pg_advisory_xact_lock(7365424)");
    exec("CREATE TABLE IF NOT EXISTS velorin_schema(version INTEGER NOT NULL)");
    std::string v = exec("SELECT max(version) FROM velorin_schema");
    // max over an empty table is NULL, which libpq returns as an empty string, so a fresh database
    // reads as version 0.
    const int version = v.empty() ? 0 : std::atoi(v.c_str());
    if (version > kSchemaVersion) {
      exec("ROLLBACK");
      PQfinish(c);
      throw StoreError("the PostgreSQL schema was written by a newer server");
    }
    // All steps and the version row share this transaction, so a failing step leaves the schema as
    // it was. From version 0 with one step, kMigrations[0] runs and 1 is written.
    for (int i = version; i < kSchemaVersion; ++i) exec(kMigrations[i]);
    if (version != kSchemaVersion) {
      // The table keeps a single row: the old one is removed before the new version goes in.
      exec("DELETE FROM velorin_schema");
      const std::string set =
          "INSERT INTO velorin_schema(version) VALUES(" + std::to_string(kSchemaVersion) + ")";
      exec(set.c_str());
    }
    // Partitions are made in the same transaction; on failure everything, the schema steps
    // included, is rolled back.
    try {
      partitionedUntil_ = EnsurePartitions(c, std::time(nullptr));
    } catch (const StoreError& e) {
      exec("ROLLBACK");
      PQfinish(c);
      throw StoreError(std::string("cannot set up the PostgreSQL schema: ") + e.what());
    }
    exec("COMMIT");
    try {
      // Prepare runs after COMMIT; the constructor has not yet put c in the pool, so a failure
      // closes it here.
      Prepare(c);
    } catch (...) {
      PQfinish(c);
      throw;
    }
  }

  // A working connection: an idle one, reset first when it broke, or a new one while the pool
  // has room; otherwise waits for one to come back.
  PGconn* Take() {
    PGconn* c = nullptr;
    {
      std::unique_lock lock(mu_);
      // open_ counts every connection, idle or taken; a thread waits until one is idle or fewer
      // than size_ are open.
      freed_.wait(lock, [&] { return !idle_.empty() || open_ < size_; });
      if (!idle_.empty()) {
        c = idle_.back();
        idle_.pop_back();
      } else {
        // The slot is reserved under the lock and the connection made after releasing it, so a
        // slow connect does not hold up threads giving connections back.
        ++open_;
      }
    }
    try {
      if (!c) {
        c = Connect();
        Prepare(c);
      } else if (PQstatus(c) != CONNECTION_OK) {
        PQreset(c);
        if (PQstatus(c) != CONNECTION_OK) throw StoreError("cannot reach PostgreSQL");
        Prepare(c);
      }
    } catch (...) {
      // On failure the connection is closed, its slot is freed, and one waiter is woken so it can
      // try to connect in its place.
      if (c) PQfinish(c);
      std::lock_guard lock(mu_);
      --open_;
      freed_.notify_one();
      throw;
    }
    return c;
  }

  // Every taken connection comes back here, working or not.
  void Give(PGconn* c) {
    std::lock_guard lock(mu_);
    idle_.push_back(c);
    freed_.notify_one();
  }

  std::string url_;
  int size_;
  std::mutex mu_;
  std::condition_variable freed_;
  std::vector<PGconn*> idle_;
  // Guarded by mu_, like idle_; partitionedUntil_ is atomic instead because AddAttempts reads and
  // writes it without the mutex.
  int open_ = 0;
  std::atomic<int64_t> partitionedUntil_{0};  // the attempts' month tables reach this time
};

}  // namespace

std::unique_ptr<Store> OpenPostgresStore(const std::string& url, int poolSize) {
  // A pool size below 1 becomes 1.
  return std::make_unique<PostgresStore>(url, std::max(poolSize, 1));
}

}  // namespace vl::server
