#include "platform/qt/threaded_transport.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/net/http_transport.h"

namespace vl::qt {

ThreadedTransport::ThreadedTransport() { pool_.setMaxThreadCount(2); }

ThreadedTransport::~ThreadedTransport() { pool_.waitForDone(); }

void ThreadedTransport::Send(const HttpRequest& request,
                             std::function<void(const HttpResponse&)> done) {
  pool_.start([request, done = std::move(done)] {
    HttpResponse answer = net::Fetch(request);
    // Handed to the event loop: the core only ever runs on the windows' thread.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [done, answer = std::move(answer)] { done(answer); },
        Qt::QueuedConnection);
  });
}

}  // namespace vl::qt
