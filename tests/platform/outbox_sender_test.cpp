#include "platform/outbox_sender.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/script/json.h"
#include "platform/settings.h"
#include "support/attempt_row.h"

namespace vl::testing {
namespace {

// Keeps each request until the test answers it, as a slow network would.
class FakeTransport : public Transport {
 public:
  void Send(const HttpRequest& r, std::function<void(const HttpResponse&)> done) override {
    sent.push_back(r);
    pending.push_back(std::move(done));
  }
  // Answers the oldest request.
  void Answer(int status, std::string body = "{}") {
    auto done = std::move(pending.front());
    pending.pop_front();
    done({status, std::move(body), status ? "" : "connection refused"});
  }
  size_t BatchSize(size_t i) const { return Json::Parse(sent[i].body)->AsArray().size(); }
  std::vector<HttpRequest> sent;
  std::deque<std::function<void(const HttpResponse&)>> pending;
};

class OutboxSenderTest : public ::testing::Test {
 protected:
  OutboxSenderTest() : sender(record, settings, net, [this] { return clock; }) {}
  void Join() { SaveMembership(settings, {"http://school:8080", "tok", "ABCDEFGH", 4}); }
  void Mark(int n) {
    for (int i = 0; i < n; ++i) record.Append(Row(1700000000 + i, 2769, 1, u"6", u"6", true));
  }
  MemorySettings settings;
  MemoryRecord record;
  FakeTransport net;
  int64_t clock = 1700000000;
  OutboxSender sender;
};

TEST_F(OutboxSenderTest, NothingGoesBeforeJoiningOrWhenNothingIsUnsent) {
  Join();
  sender.Poke();
  EXPECT_TRUE(net.sent.empty());
  LeaveClass(settings);
  Mark(2);
  sender.Poke(true);
  EXPECT_TRUE(net.sent.empty());
}

TEST_F(OutboxSenderTest, BatchesOfFiveHundredMarkedSentOnlyOnTwoHundred) {
  Join();
  Mark(1203);
  sender.Poke();
  ASSERT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(net.sent[0].path, "/api/v1/attempts");
  EXPECT_EQ(net.sent[0].token, "tok");
  EXPECT_EQ(net.BatchSize(0), 500u);
  // One send at a time: a marking meanwhile waits for the answer.
  sender.Poke();
  EXPECT_EQ(net.sent.size(), 1u);
  net.Answer(200);
  EXPECT_EQ(record.Counts(), (OutboxCounts{500, 703}));
  ASSERT_EQ(net.sent.size(), 2u) << "a full batch has more behind it";
  net.Answer(200);
  ASSERT_EQ(net.sent.size(), 3u);
  EXPECT_EQ(net.BatchSize(2), 203u);
  // Refused or unanswered: nothing is marked sent.
  net.Answer(503, R"({"error":"The store does not answer."})");
  EXPECT_EQ(record.Counts(), (OutboxCounts{1000, 203}));
  EXPECT_EQ(sender.LastError(), "the server answered 503: The store does not answer.");
  clock = sender.RetryAt();
  sender.Poke();
  net.Answer(200);
  EXPECT_EQ(record.Counts(), (OutboxCounts{1203, 0}));
  EXPECT_EQ(settings.Get(kKeyLastSent), std::to_string(clock));
  EXPECT_EQ(net.sent.size(), 4u);
}

TEST_F(OutboxSenderTest, EachFailureDoublesTheWaitUpToTenMinutesAndASuccessResetsIt) {
  EXPECT_EQ(OutboxSender::WaitAfter(0), 0);
  const int64_t waits[] = {10, 20, 40, 80, 160, 320, 600, 600, 600};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(OutboxSender::WaitAfter(i + 1), waits[i]) << i;
  EXPECT_EQ(OutboxSender::WaitAfter(1000), 600);

  Join();
  Mark(1);
  for (int64_t wait : waits) {
    sender.Poke();
    ASSERT_EQ(net.pending.size(), 1u);
    net.Answer(0);
    EXPECT_EQ(sender.RetryAt(), clock + wait);
    // Within the wait nothing is tried, unless asked.
    clock += wait - 1;
    sender.Poke();
    EXPECT_TRUE(net.pending.empty());
    clock += 1;
  }
  sender.Poke();
  net.Answer(200);
  EXPECT_EQ(sender.Failures(), 0);
  EXPECT_EQ(sender.RetryAt(), 0);
  Mark(1);
  sender.Poke();
  net.Answer(0);
  EXPECT_EQ(sender.RetryAt(), clock + 10);
  // A forced send (the network came back) does not wait.
  sender.Poke(true);
  EXPECT_EQ(net.pending.size(), 1u);
}

TEST_F(OutboxSenderTest, ARevokedTokenStopsSendingUntilThePupilJoinsAgain) {
  Join();
  Mark(3);
  sender.Poke();
  net.Answer(401);
  EXPECT_TRUE(LoadMembership(settings).revoked);
  sender.Poke(true);
  EXPECT_TRUE(net.pending.empty());
  EXPECT_EQ(record.Counts(), (OutboxCounts{0, 3}));
  Join();
  EXPECT_FALSE(LoadMembership(settings).revoked);
  sender.Poke();
  net.Answer(200);
  EXPECT_EQ(record.Counts(), (OutboxCounts{3, 0}));
}

TEST_F(OutboxSenderTest, AnAnswerForAnOldMembershipDoesNotRevokeTheNewOne) {
  Join();
  Mark(2);
  sender.Poke();
  // The pupil leaves and joins again while the batch is on its way.
  SaveMembership(settings, {"http://school:8080", "tok2", "ABCDEFGH", 4});
  net.Answer(401);
  EXPECT_FALSE(LoadMembership(settings).revoked);
  LeaveClass(settings);
  sender.Poke(true);
  EXPECT_TRUE(net.pending.empty()) << "nothing more is sent after leaving";
}

TEST_F(OutboxSenderTest, ScriptsSendOnlyWhenTheyAsk) {
  Join();
  Mark(1);
  sender.SetAutomatic(false);
  sender.Poke();
  EXPECT_TRUE(net.pending.empty());
  sender.Poke(true);
  EXPECT_EQ(net.pending.size(), 1u);
}

TEST_F(OutboxSenderTest, AnAnswerGivenAtOnceIsHandledLikeALateOne) {
  struct AtOnce : Transport {
    void Send(const HttpRequest&, std::function<void(const HttpResponse&)> done) override {
      ++calls;
      done({200, "{}", ""});
    }
    int calls = 0;
  } now;
  OutboxSender direct(record, settings, now, [this] { return clock; });
  Join();
  Mark(1001);
  direct.Poke();
  EXPECT_EQ(now.calls, 3);
  EXPECT_FALSE(direct.Busy());
  EXPECT_EQ(record.Counts(), (OutboxCounts{1001, 0}));
}

TEST_F(OutboxSenderTest, ARowTheServerRefusesIsFoundAndHoldsBackNothingElse) {
  Join();
  Mark(5);
  const std::string bad = record.All()[2].id;
  // The server refuses any batch that holds the bad row, and takes the others.
  struct Picky : Transport {
    void Send(const HttpRequest& r, std::function<void(const HttpResponse&)> done) override {
      sizes.push_back(Json::Parse(r.body)->AsArray().size());
      done({r.body.find(bad) == std::string::npos ? 200 : 400, R"({"error":"bad time"})", ""});
    }
    std::string bad;
    std::vector<size_t> sizes;
  } picky;
  picky.bad = bad;
  OutboxSender s(record, settings, picky, [this] { return clock; });
  s.Poke();
  EXPECT_EQ(record.Counts(), (OutboxCounts{4, 1}));
  EXPECT_EQ(s.Refused(), 1u);
  // Halves until the bad row stands alone; the rows after it go once it is set aside.
  EXPECT_EQ(picky.sizes, (std::vector<size_t>{5, 2, 3, 1, 1, 1}));
  EXPECT_EQ(s.Failures(), 0) << "a refusal is no reason to wait";
  // Later markings go; the refused row is not tried again in this run.
  Mark(2);
  s.Poke();
  EXPECT_EQ(record.Counts(), (OutboxCounts{6, 1}));
  EXPECT_EQ(picky.sizes.back(), 2u);
}

}  // namespace
}  // namespace vl::testing
