/*
 * Holds the record of drill attempts and derives views of it. LearningRecord builds the last-n,
 * per-exercise, unsent and count queries on top of All(), and MemoryRecord keeps the rows in a
 * vector in append order. The process-wide current record falls back to an in-memory one until
 * SetCurrent installs another. Free helpers give each attempt a random UUID, sum attempts per
 * drill code, and write attempts as CSV with local ISO times.
 */
#include "platform/record/learning_record.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <random>
#include <set>

#include "platform/text.h"

namespace vl {

namespace {

// Not owned here; whoever calls SetCurrent keeps the record alive, and passing nullptr returns to
// the fallback.
LearningRecord* g_current = nullptr;

// A CSV field: quoted when it holds a separator, a quote or a line break.
void AppendField(std::string& out, std::string_view field) {
  // Inner quotes are doubled, so a"b becomes "a""b".
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char ch : field) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

}  // namespace

LearningRecord& LearningRecord::Current() {
  static MemoryRecord fallback;
  return g_current ? *g_current : fallback;
}

void LearningRecord::SetCurrent(LearningRecord* record) { g_current = record; }

std::vector<Attempt> LearningRecord::Last(size_t n) {
  std::vector<Attempt> all = All();
  // The last n rows of All(), newest-appended first; n larger than the record is clamped to its
  // size.
  std::vector<Attempt> out(all.rbegin(), all.rbegin() + static_cast<long>(std::min(n, all.size())));
  return out;
}

std::vector<KindSummary> LearningRecord::Summaries() { return Summarize(All()); }

std::vector<Attempt> LearningRecord::OfExercise(int code, int subMode, uint32_t seed) {
  std::vector<Attempt> out;
  for (Attempt& a : All())
    if (a.code == code && a.subMode == subMode && a.seed == seed) out.push_back(std::move(a));
  return out;
}

// The first max unsent rows in All() order; a max of 0 gives none.
std::vector<Attempt> LearningRecord::Unsent(size_t max) {
  std::vector<Attempt> out;
  for (Attempt& a : All()) {
    if (out.size() >= max) break;
    if (!a.sent) out.push_back(std::move(a));
  }
  return out;
}

OutboxCounts LearningRecord::Counts() {
  OutboxCounts c;
  for (const Attempt& a : All()) ++(a.sent ? c.sent : c.unsent);
  return c;
}

bool MemoryRecord::Append(const Attempt& a) {
  rows_.push_back(a);
  // A row saved without an id gets a fresh UUID, and the callback sees the row as stored. Append
  // always succeeds.
  if (rows_.back().id.empty()) rows_.back().id = NewUuid();
  if (onAppend_) onAppend_(rows_.back());
  return true;
}

void MemoryRecord::MarkSent(const std::vector<std::string>& ids) {
  // Unknown and repeated ids are harmless. The callback still runs when no row matched, but not
  // for an empty list.
  const std::set<std::string> wanted(ids.begin(), ids.end());
  for (Attempt& a : rows_)
    if (wanted.count(a.id)) a.sent = true;
  if (onMarkSent_ && !ids.empty()) onMarkSent_(ids);
}

std::string NewUuid() {
  // One generator per process, seeded once from the system's entropy.
  static std::mt19937_64 gen = [] {
    std::random_device rd;
    std::seed_seq seq{rd(), rd(), rd(), rd(), rd(), rd(), rd(), rd()};
    return std::mt19937_64(seq);
  }();
  uint64_t hi = gen(), lo = gen();
  // The version nibble lands at the top of the third group and the two variant bits at the top of
  // the fourth, as UUID version 4 requires.
  hi = (hi & ~0xF000ull) | 0x4000ull;                         // version 4
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 10
  char buf[40];
  std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                static_cast<unsigned>(hi >> 16 & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                static_cast<unsigned>(lo >> 48),
                static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
  return buf;
}

int FirstTryRate(const KindSummary& s) {
  // Rounds half up: 2 right out of 3 first tries gives (200 + 1) / 3 = 67. No first tries gives 0.
  return s.firstTries ? (s.firstRight * 100 + s.firstTries / 2) / s.firstTries : 0;
}

std::vector<Attempt> MemoryRecord::Last(size_t n) {
  n = std::min(n, rows_.size());
  return {rows_.rbegin(), rows_.rbegin() + static_cast<long>(n)};
}

std::vector<KindSummary> Summarize(const std::vector<Attempt>& attempts) {
  std::map<int, KindSummary> byCode;
  for (const Attempt& a : attempts) {
    KindSummary& s = byCode[a.code];
    s.code = a.code;
    ++s.attempts;
    if (a.correct) ++s.correct;
    // A first try counts as right only when the answer was correct without having been seen first.
    if (a.tryNo == 1) {
      ++s.firstTries;
      if (a.correct && !a.seen) ++s.firstRight;
    }
    s.last = std::max(s.last, a.time);
  }
  std::vector<KindSummary> out;
  // The map keeps codes in ascending order, so the summaries come out sorted by code.
  for (auto& [code, s] : byCode) out.push_back(s);
  return out;
}

std::string IsoTime(int64_t t) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  const long off = tm.tm_gmtoff;
  // The offset is made positive, and the sign is written separately. For example, -18000 s gives
  // 300 minutes, written as -05:00.
  const int mins = static_cast<int>((off < 0 ? -off : off) / 60 % (24 * 60));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, off < 0 ? '-' : '+',
                mins / 60, mins % 60);
  return buf;
}

std::string AttemptsCsv(const std::vector<Attempt>& attempts,
                        const std::function<std::u16string(int code)>& kindName) {
  std::string out = "\xEF\xBB\xBF";  // the byte-order mark that spreadsheets look for
  out += "日時,ドリル,コード,サブモード,シード,答え,正しい答え,判定,try,seen,diagnosis\r\n";
  for (const Attempt& a : attempts) {
    AppendField(out, IsoTime(a.time));
    out += ',';
    // With no kindName function, the drill column is left empty. Rows end in CRLF.
    AppendField(out, Utf16ToUtf8(kindName ? kindName(a.code) : std::u16string()));
    out += ',' + std::to_string(a.code) + ',' + std::to_string(a.subMode) + ',' +
           std::to_string(a.seed) + ',';
    AppendField(out, Utf16ToUtf8(a.answer));
    out += ',';
    AppendField(out, Utf16ToUtf8(a.expected));
    out += a.correct ? ",正解," : ",不正解,";
    out += std::to_string(a.tryNo) + (a.seen ? ",1," : ",0,");
    AppendField(out, a.diagnosis);
    out += "\r\n";
  }
  return out;
}

}  // namespace vl
