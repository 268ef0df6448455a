// Requests to the class server over HTTP (or HTTPS), made by this thread and waited for.
#pragma once
#include "platform/class_link.h"

namespace vl::net {

inline constexpr int kTimeoutSeconds = 10;

// Sends one request and waits for the answer at most timeoutSeconds; safe to call from any
// thread (each call has its own connection).
HttpResponse Fetch(const HttpRequest& request, int timeoutSeconds = kTimeoutSeconds);

// A transport that answers before Send returns (scripts, and the sending thread's inside).
class BlockingTransport final : public Transport {
 public:
  void Send(const HttpRequest& request, std::function<void(const HttpResponse&)> done) override {
    done(Fetch(request));
  }
};

}  // namespace vl::net
