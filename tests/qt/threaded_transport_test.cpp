#include "platform/qt/threaded_transport.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QThread>

#include "platform/outbox_sender.h"
#include "platform/settings.h"
#include "qt_support.h"

namespace vl::testing {
namespace {

// A server that takes connections and never answers: the slow school network.
class SilentServer {
 public:
  SilentServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 8);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~SilentServer() { close(fd_); }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// The windows' thread goes on while a request waits for a server that does not answer; the
// answer arrives later, through the event loop, on the windows' thread, and the sender takes it.
TEST(ThreadedTransportTest, AnswersComeBackThroughTheEventLoopWithoutHoldingTheWindows) {
  TestApp();
  SilentServer silent;
  MemorySettings settings;
  MemoryRecord record;
  qt::ThreadedTransport transport;
  OutboxSender sender(record, settings, transport, [] { return int64_t{1700000000}; });
  SaveMembership(settings, {silent.Base(), "tok", "ABCDEFGH", 2});
  Attempt a;
  a.time = 1700000000;
  a.code = 2769;
  record.Append(a);
  bool answered = false;
  const QThread* answeredOn = nullptr;
  sender.SetOnChange([&] {
    answered = true;
    answeredOn = QThread::currentThread();
  });
  sender.Poke();
  EXPECT_TRUE(sender.Busy());
  EXPECT_FALSE(answered) << "Poke returned before the answer";
  // The event loop turns while the request waits; the answer (no answer, in time) comes in.
  int turns = 0;
  while (!answered && turns < 4000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
    ++turns;
  }
  ASSERT_TRUE(answered);
  EXPECT_GT(turns, 1);
  EXPECT_EQ(answeredOn, QCoreApplication::instance()->thread());
  EXPECT_FALSE(sender.Busy());
  EXPECT_EQ(sender.LastStatus(), 0);
  EXPECT_EQ(record.Counts(), (OutboxCounts{0, 1}));
  EXPECT_EQ(sender.Failures(), 1);
}

}  // namespace
}  // namespace vl::testing
