// Requests to the class server made on worker threads, so that a slow or absent server never
// holds up a window; each answer comes back through the Qt event loop, on the windows' thread.
#pragma once
#include <QThreadPool>

#include "platform/class_link.h"

namespace vl::qt {

class ThreadedTransport final : public Transport {
 public:
  ThreadedTransport();
  // Waits for the requests under way (each gives up after its time-out).
  ~ThreadedTransport() override;
  void Send(const HttpRequest& request, std::function<void(const HttpResponse&)> done) override;

 private:
  QThreadPool pool_;
};

}  // namespace vl::qt
