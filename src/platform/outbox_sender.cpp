#include "platform/outbox_sender.h"

#include <algorithm>

#include "platform/script/json.h"
#include "platform/settings.h"

namespace vl {

namespace {
OutboxSender* g_current = nullptr;

// The server's own sentence from an error answer, or the status.
std::string ErrorOf(const HttpResponse& r) {
  if (r.status == 0) return r.error.empty() ? "no answer from the server" : r.error;
  std::string why;
  if (auto j = Json::Parse(r.body)) {
    if (const Json* e = j->Find("error"); e && e->IsString()) why = e->AsString();
  }
  return "the server answered " + std::to_string(r.status) + (why.empty() ? "" : ": " + why);
}
}  // namespace

OutboxSender::OutboxSender(LearningRecord& record, Settings& settings, Transport& transport,
                           std::function<int64_t()> now)
    : record_(record), settings_(settings), transport_(transport), now_(std::move(now)) {}

OutboxSender* OutboxSender::Current() { return g_current; }
void OutboxSender::SetCurrent(OutboxSender* sender) { g_current = sender; }

int64_t OutboxSender::WaitAfter(int failures) {
  if (failures <= 0) return 0;
  int64_t wait = kFirstWait;
  for (int i = 1; i < failures && wait < kMaxWait; ++i) wait *= 2;
  return std::min(wait, kMaxWait);
}

void OutboxSender::Poke(bool force) {
  if (busy_ || (!automatic_ && !force)) return;
  const Membership m = LoadMembership(settings_);
  if (!m.Joined() || m.revoked) return;
  if (!force && retryAt_ && now_() < retryAt_) return;
  std::vector<Attempt> batch = NextBatch();
  if (batch.empty()) return;
  std::vector<std::string> ids;
  ids.reserve(batch.size());
  for (const Attempt& a : batch) ids.push_back(a.id);
  const bool full = batch.size() == limit_;
  busy_ = true;
  transport_.Send(
      AttemptsRequest(m, batch),
      [this, m, ids = std::move(ids), full](const HttpResponse& r) { Answer(m, ids, full, r); });
}

// The oldest unsent rows, without those refused on their own, at most limit_ of them.
std::vector<Attempt> OutboxSender::NextBatch() {
  std::vector<Attempt> rows = record_.Unsent(limit_ + refused_.size());
  std::erase_if(rows, [this](const Attempt& a) { return refused_.count(a.id) > 0; });
  if (rows.size() > limit_) rows.resize(limit_);
  return rows;
}

void OutboxSender::Answer(const Membership& sentAs, const std::vector<std::string>& ids,
                          bool fullBatch, const HttpResponse& r) {
  busy_ = false;
  ++answers_;
  lastStatus_ = r.status;
  // The pupil may have left or joined again while the batch was on its way.
  const Membership now = LoadMembership(settings_);
  const bool same = now.server == sentAs.server && now.token == sentAs.token;
  const bool badInput = r.status == 400 || r.status == 413;
  if (r.status == 200) {
    record_.MarkSent(ids);
    limit_ = kMaxBatch;
    failures_ = 0;
    retryAt_ = 0;
    lastError_.clear();
    settings_.Set(kKeyLastSent, std::to_string(now_()));
  } else {
    lastError_ = ErrorOf(r);
    if (r.status == 401 && same) {
      settings_.Set(kKeyRevoked, "1");
    } else if (badInput) {
      // Waiting would not change the server's mind: find the rows it refuses instead.
      if (ids.size() == 1) refused_.insert(ids.front());
      limit_ = std::max<size_t>(1, ids.size() / 2);
    } else {
      ++failures_;
      retryAt_ = now_() + WaitAfter(failures_);
    }
  }
  if (onChange_) onChange_();
  // A full batch may have more behind it; a batch for an old membership may have left rows
  // that the new one sends.
  if ((r.status == 200 && (fullBatch || !same)) || badInput) Poke(!automatic_);
}

}  // namespace vl
