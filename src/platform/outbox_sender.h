// Sends the learning record's unsent markings to the class, in batches, until the server has
// them all. Rows are marked sent only when the server answers 200 for their batch; after a
// failure the sender waits, twice as long after each further failure, up to 10 minutes. A 401
// means the token was revoked: sending stops and the settings record that the pupil must join
// again. A batch the server refuses as bad input (400, 413) is split in halves until the rows it
// refuses stand alone; those stay unsent and are left out of this run's batches, so one bad row
// never holds back the rest. Single-threaded: the transport hands answers back on the thread that
// calls Poke.
#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "platform/class_link.h"

namespace vl {

class Settings;

class OutboxSender {
 public:
  static constexpr int64_t kFirstWait = 10;  // seconds after the first failure
  static constexpr int64_t kMaxWait = 600;   // the longest wait

  // now gives seconds (the real clock in the program; a fake one in tests).
  OutboxSender(LearningRecord& record, Settings& settings, Transport& transport,
               std::function<int64_t()> now);

  // The sender the program uses; nullptr when none is set (nothing is sent).
  static OutboxSender* Current();
  static void SetCurrent(OutboxSender* sender);

  // Starts a send when the pupil has joined, something is unsent, no send is under way and the
  // wait after a failure is over. force skips that wait (the pupil asked, or the network came
  // back).
  void Poke(bool force = false);

  // Off: only a forced Poke sends (scripts send when they say "sync", so runs stay the same).
  void SetAutomatic(bool on) { automatic_ = on; }

  bool Busy() const { return busy_; }
  // How many answers have been handled.
  int Answers() const { return answers_; }
  // Failures since the last success, and when the next send may start (0: any time).
  int Failures() const { return failures_; }
  int64_t RetryAt() const { return retryAt_; }
  // The last failure in words ("" after a success): the server's own sentence or why there was
  // no answer.
  const std::string& LastError() const { return lastError_; }
  int LastStatus() const { return lastStatus_; }

  // Rows the server refused on their own in this run.
  size_t Refused() const { return refused_.size(); }

  // Called after each answer has been handled (for a status line that shows it).
  void SetOnChange(std::function<void()> f) { onChange_ = std::move(f); }

  // The wait after n failures in a row: 10 s, 20 s, 40 s, ... up to 10 minutes.
  static int64_t WaitAfter(int failures);

 private:
  void Answer(const Membership& sentAs, const std::vector<std::string>& ids, bool fullBatch,
              const HttpResponse& r);
  std::vector<Attempt> NextBatch();

  LearningRecord& record_;
  Settings& settings_;
  Transport& transport_;
  std::function<int64_t()> now_;
  std::function<void()> onChange_;
  bool automatic_ = true;
  bool busy_ = false;
  int answers_ = 0;
  int failures_ = 0;
  int64_t retryAt_ = 0;
  std::string lastError_;
  int lastStatus_ = 0;
  size_t limit_ = kMaxBatch;  // the batch size; smaller while a refused batch is split
  std::set<std::string> refused_;
};

}  // namespace vl
