#include "platform/net/http_transport.h"

#include <httplib.h>

#include <algorithm>

namespace vl::net {

HttpResponse Fetch(const HttpRequest& request, int timeoutSeconds) {
  HttpResponse out;
  try {
    httplib::Client client(request.base);
    if (!client.is_valid()) {
      out.error = "the server address " + request.base + " cannot be used";
      return out;
    }
    // Connecting and answering together stay within the time given.
    const int connect = std::max(1, timeoutSeconds / 3);
    const int answer = std::max(1, timeoutSeconds - connect);
    client.set_connection_timeout(connect, 0);
    client.set_read_timeout(answer, 0);
    client.set_write_timeout(answer, 0);
    client.set_tcp_nodelay(true);
    httplib::Headers headers;
    if (!request.token.empty()) headers.emplace("Authorization", "Bearer " + request.token);
    httplib::Result r = request.method == "GET"
                            ? client.Get(request.path, headers)
                            : client.Post(request.path, headers, request.body, "application/json");
    if (!r) {
      out.error = "no answer from " + request.base + " (" + httplib::to_string(r.error()) + ")";
      return out;
    }
    out.status = r->status;
    out.body = r->body;
  } catch (const std::exception& e) {
    out.status = 0;
    out.error = std::string("no answer from ") + request.base + " (" + e.what() + ")";
  }
  return out;
}

}  // namespace vl::net
