// The class server's store: teachers, sessions, classes, pupils, their tokens and attempts, and
// the counters behind the rate limits. The server process keeps nothing of its own, so several
// servers may share one database. Every call is one transaction; a store that cannot answer
// throws StoreError, which the server turns into 503.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vl::server {

struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Teacher {
  int64_t id = 0;
  std::string name;
  std::string passwordHash;  // crypto_pwhash_str's text
};

struct Session {
  int64_t teacher = 0;
  std::string csrf;
};

struct ClassInfo {
  int64_t id = 0;
  int64_t teacher = 0;
  std::string name;
  std::string code;
  int64_t joinUntil = 0;  // joining is open while now < joinUntil
  int pupils = 0;
};

struct Pupil {
  int64_t id = 0;
  int64_t classId = 0;
  int number = 0;
};

// One attempt as the server keeps it. Strings are UTF-8.
struct StoredAttempt {
  std::string id;  // the UUID the pupil's side made
  int64_t time = 0;
  int code = 0;
  int subMode = 0;
  int64_t seed = 0;
  std::string answer;
  std::string expected;
  bool correct = false;
  int tryNo = 1;
  bool seen = false;
  std::string diagnosis;
  int number = 0;  // the pupil's number, filled in by the class's listing
  bool operator==(const StoredAttempt&) const = default;
};

struct BatchResult {
  int stored = 0;
  int known = 0;
};

// One cell of the class table: a pupil's first tries without help at one drill code.
struct SummaryCell {
  int number = 0;
  int code = 0;
  int attempts = 0;
  int correct = 0;
  int64_t last = 0;
};

// A wrong answer the class gave, or an anticipated mistake (diagnosis) it made, with its count.
struct Mistake {
  int code = 0;
  std::string diagnosis;
  std::string answer;
  std::string expected;
  int count = 0;
};

class Store {
 public:
  virtual ~Store() = default;

  // True when the database answers.
  virtual bool Ping() = 0;

  // False when the name is taken.
  virtual bool AddTeacher(const std::string& name, const std::string& passwordHash) = 0;
  virtual std::optional<Teacher> TeacherByName(const std::string& name) = 0;

  // Events counted for the rate limits (failed sign-ins by user, joins by address).
  virtual void AddHit(const std::string& kind, const std::string& key, int64_t time) = 0;
  // Times of the hits at or after since, oldest first.
  virtual std::vector<int64_t> Hits(const std::string& kind, const std::string& key,
                                    int64_t since) = 0;
  // Forgets hits older than before (of every kind).
  virtual void PruneHits(int64_t before) = 0;

  // Sessions by the hash of their id.
  virtual void AddSession(const std::string& idHash, int64_t teacher, const std::string& csrf,
                          int64_t now) = 0;
  // The session when it was used after idleSince; using it moves its time to now. A session
  // idle longer is deleted.
  virtual std::optional<Session> UseSession(const std::string& idHash, int64_t now,
                                            int64_t idleSince) = 0;
  virtual void DeleteSession(const std::string& idHash) = 0;
  // Deletes every session last used before idleSince.
  virtual void PruneSessions(int64_t idleSince) = 0;

  // Nothing when the code is taken.
  virtual std::optional<ClassInfo> CreateClass(int64_t teacher, const std::string& name,
                                               const std::string& code, int64_t joinUntil) = 0;
  virtual std::vector<ClassInfo> ClassesOf(int64_t teacher) = 0;
  // The class when it belongs to the teacher.
  virtual std::optional<ClassInfo> ClassOf(int64_t teacher, int64_t id) = 0;
  virtual std::optional<ClassInfo> ClassByCode(const std::string& code) = 0;
  virtual void SetJoinUntil(int64_t classId, int64_t until) = 0;

  // The pupil with that number (made when new), with one more device token.
  virtual Pupil Join(int64_t classId, int number, const std::string& tokenHash) = 0;
  virtual std::optional<Pupil> PupilByToken(const std::string& tokenHash) = 0;
  // The numbers of the class's pupils, in order.
  virtual std::vector<int> PupilNumbers(int64_t classId) = 0;
  // Ends every token of the pupil with that number.
  virtual void RevokeTokens(int64_t classId, int number) = 0;

  // Stores the batch whole or not at all; attempts whose id is already stored are known.
  virtual BatchResult AddAttempts(const Pupil& pupil, const std::vector<StoredAttempt>& batch) = 0;
  virtual int CountAttempts(int64_t pupil) = 0;
  // Every attempt of the class, by time.
  virtual std::vector<StoredAttempt> ClassAttempts(int64_t classId) = 0;
  virtual std::vector<SummaryCell> Summary(int64_t classId) = 0;
  // The most frequent wrong answers per drill code, at most perCode of each.
  virtual std::vector<Mistake> Mistakes(int64_t classId, int perCode) = 0;
};

// The embedded store in DIR/server.sqlite; throws StoreError with a sentence when it cannot
// open.
std::unique_ptr<Store> OpenSqliteStore(const std::string& dir);
// A PostgreSQL store with up to poolSize connections; throws StoreError when the database
// cannot be reached or migrated.
std::unique_ptr<Store> OpenPostgresStore(const std::string& url, int poolSize);

}  // namespace vl::server
