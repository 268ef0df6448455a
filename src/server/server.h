// The class server: the /api/v1 routes over a store, the pupils' site at / and the teacher's
// pages at /teacher/.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/store.h"

namespace httplib {
class Server;
}

namespace vl::server {

struct ServerOptions {
  std::string site;          // the pupils' site served at /; none when empty
  std::string teacherPages;  // the teacher's pages served at /teacher/; none when empty
  std::string frameAncestors = "'none'";  // the CSP frame-ancestors sources
  std::string publicUrl;        // the address pupils reach; by default from the request's Host
  std::string tlsCert, tlsKey;  // TLS when both are set
  // Behind a reverse proxy: the client's address is the last of X-Forwarded-For.
  bool trustProxy = false;
  // One line per request on stderr: address, method, path (never the query or a body) and
  // status.
  bool log = false;
  std::function<int64_t()> clock;  // seconds since 1970; the system clock when empty
};

class ClassServer {
 public:
  ClassServer(Store& store, ServerOptions options);
  ~ClassServer();
  ClassServer(const ClassServer&) = delete;
  ClassServer& operator=(const ClassServer&) = delete;

  // False with why set when the TLS files could not be loaded.
  bool Valid(std::string& why) const;
  // Binds to host:port (0: a free port); the port, or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop; requests in flight are finished before it returns.
  void Serve();
  void Stop();
  bool Tls() const { return tls_; }

 private:
  void Routes();
  int64_t Now() const;

  Store& store_;
  ServerOptions options_;
  bool tls_ = false;
  std::atomic<bool> serving_{false}, stopping_{false};
  std::unique_ptr<httplib::Server> http_;
  // The listening socket while binding, to lengthen its queue.
  int listenSocket_ = -1;
  static constexpr int kWorkers = 64, kListenQueue = 512;
};

}  // namespace vl::server
