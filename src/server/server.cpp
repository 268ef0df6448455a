/*
 * Builds the HTTP or HTTPS server of a class: the constructor chooses TLS or plain HTTP and
 * registers every route, Bind and then Serve run it, and Stop ends it from another thread. Each
 * API route runs inside wrap, which hands it a Ctx with one clock reading, turns StoreError into
 * 503 and marks answers no-store. Teachers are recognised by a session cookie (plus a CSRF header
 * for changes) and pupils by a bearer token, both looked up in the store by their SHA-256 hash.
 */
#include "server/server.h"

#include <sys/socket.h>

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <thread>

#include "drill/drill_kinds.h"
#include "platform/text.h"
#include "server/drawings.h"
#include "server/exports.h"
#include "server/input.h"
#include "server/secrets.h"

namespace vl::server {

using nlohmann::json;

namespace {

constexpr const char* kCookie = "velorin_session";
// Twelve hours in seconds: a session unused for longer is deleted when next presented and pruned
// at the next sign-in.
constexpr int64_t kSessionIdle = 12 * 60 * 60;
// At most this many joins per address within any 60-second window; see the join route.
constexpr int kJoinsPerMinute = 20;
// How many of the most frequent wrong answers the summary lists for each drill code.
constexpr int kMistakesPerCode = 10;

// A hash to check a password against when the user is unknown, so that the answer takes as
// long as for a known user.
const std::string& DummyHash() {
  // Computed on the first call only; C++ initialises a function-local static once even when
  // several sign-ins reach it together.
  static const std::string hash = HashPassword("not a password");
  return hash;
}

void SendJson(httplib::Response& res, int status, const json& body) {
  res.status = status;
  // error_handler_t::replace writes invalid UTF-8 as replacement characters instead of throwing,
  // so a bad stored string cannot abort the answer.
  res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace),
                  "application/json; charset=utf-8");
}

void SendError(httplib::Response& res, int status, const std::string& sentence) {
  SendJson(res, status, {{"error", sentence}});
}

// The sentence for statuses the routes or the library produce; any other status, 500 included,
// gets the generic one.
std::string StatusSentence(int status) {
  switch (status) {
    case 400: return "The request is not understood.";
    case 401: return "Sign in first.";
    case 403: return "This request is not allowed.";
    case 404: return "There is nothing here.";
    case 405: return "This method is not allowed here.";
    case 413: return "The request is larger than 1 MiB.";
    case 429: return "Too many requests; try again later.";
    case 503: return "The store does not answer; try again shortly.";
    default: return "The server could not answer this request.";
  }
}

// Splits the Cookie header on ';', strips leading spaces and returns the value of the first part
// of the form name=value; empty when absent. Example: "a=1; velorin_session=abc" gives "abc",
// while "velorin_sessionX=1" is skipped because the character after the name is not '='.
std::string CookieValue(const httplib::Request& req, const std::string& name) {
  const std::string header = req.get_header_value("Cookie");
  size_t pos = 0;
  while (pos < header.size()) {
    size_t end = header.find(';', pos);
    if (end == std::string::npos) end = header.size();
    std::string part = header.substr(pos, end - pos);
    const size_t start = part.find_first_not_of(' ');
    if (start != std::string::npos) part.erase(0, start);
    if (part.size() > name.size() && part.compare(0, name.size(), name) == 0 &&
        part[name.size()] == '=')
      return part.substr(name.size() + 1);
    pos = end + 1;
  }
  return {};
}

// Only the exact, case-sensitive prefix "Bearer " counts, and a header of just that prefix gives
// an empty token, which the pupil check refuses.
std::string BearerToken(const httplib::Request& req) {
  const std::string header = req.get_header_value("Authorization");
  constexpr std::string_view kBearer = "Bearer ";
  if (header.size() <= kBearer.size() || header.compare(0, kBearer.size(), kBearer) != 0) return {};
  return header.substr(kBearer.size());
}

std::optional<int64_t> ParseId(const std::string& s) {
  // The route patterns admit only digits; capping them at 18 keeps std::stoll inside int64_t,
  // whose maximum has 19 digits, so it cannot throw out_of_range.
  if (s.empty() || s.size() > 18) return std::nullopt;
  return std::stoll(s);
}

}  // namespace

ClassServer::ClassServer(Store& store, ServerOptions options)
    : store_(store), options_(std::move(options)) {
  // Either TLS file alone selects TLS; Valid then reports whether the library could load them.
  if (!options_.tlsCert.empty() || !options_.tlsKey.empty()) {
    http_ = std::make_unique<httplib::SSLServer>(options_.tlsCert.c_str(), options_.tlsKey.c_str());
    tls_ = true;
  } else {
    http_ = std::make_unique<httplib::Server>();
  }
  Routes();
}

ClassServer::~ClassServer() = default;

bool ClassServer::Valid(std::string& why) const {
  if (http_->is_valid()) return true;
  why = "the TLS certificate or key cannot be loaded";
  return false;
}

int64_t ClassServer::Now() const {
  if (options_.clock) return options_.clock();
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int ClassServer::Bind(const std::string& host, int port) {
  // Cleared so that only a socket recorded by the socket-options callback during this bind is
  // relistened.
  listenSocket_ = -1;
  const int bound = port == 0 ? http_->bind_to_any_port(host)
                              : (http_->bind_to_port(host, port) ? port : -1);
  // The library listens with a queue of five; a class connecting at once needs a longer one,
  // or the connections past five are dropped and retried a second later.
  if (bound > 0 && listenSocket_ >= 0) ::listen(listenSocket_, kListenQueue);
  return bound;
}

void ClassServer::Serve() {
  serving_ = true;
  // stopping_ is checked here so that a Stop which ran before Serve keeps Serve from listening at
  // all.
  if (!stopping_) http_->listen_after_bind();
  serving_ = false;
}

void ClassServer::Stop() {
  // The library ignores a stop before it listens, so a stop that comes between Serve's start
  // and the listening waits for the listening.
  stopping_ = true;
  // Loops only while Serve is inside its call; if Serve never started or has returned, Stop
  // returns at once with stopping_ set.
  while (serving_) {
    if (http_->is_running()) {
      http_->stop();
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void ClassServer::Routes() {
  httplib::Server& s = *http_;
  // Debian's library is compiled with its own pool size; each kept-alive device holds a worker
  // while its connection is open, so a class needs a worker for each pupil.
  s.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  // Runs for the listening socket while Bind binds, which is how Bind learns the descriptor it
  // relistens with a longer queue; the library's defaults are applied first.
  s.set_socket_options([this](socket_t sock) {
    httplib::default_socket_options(sock);
    listenSocket_ = sock;
  });
  // Larger bodies are refused by the library before any route runs.
  s.set_payload_max_length(kMaxBody);
  // Answers go out at once: with Nagle's algorithm a small answer waits for the client's
  // delayed acknowledgement, some 40 ms a request.
  s.set_tcp_nodelay(true);
  // A device keeps its connection for as many requests as it sends; the library's default
  // closes it after five, so a drilling class would reconnect all the time, and a request sent
  // as the server closed would go unanswered. Idle connections still close after 5 s.
  s.set_keep_alive_max_count(100000);
  if (options_.log)
    s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
      std::fprintf(stderr, "%s %s %s %d\n", req.remote_addr.c_str(), req.method.c_str(),
                   req.path.c_str(), res.status);
    });
  // frameAncestors is the only configurable part of the policy; its default 'none' keeps the pages
  // out of every frame.
  s.set_default_headers({
      {"Content-Security-Policy",
       "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
       "img-src 'self' data: blob:; font-src 'self' data:; connect-src 'self'; "
       "worker-src 'self' blob:; object-src 'none'; base-uri 'none'; form-action 'self'; "
       "frame-ancestors " +
           options_.frameAncestors},
      {"X-Content-Type-Options", "nosniff"},
      {"Referrer-Policy", "no-referrer"},
  });
  if (tls_) {
    s.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
      res.set_header("Strict-Transport-Security", "max-age=31536000");
    });
  }
  // Every failure answers in a sentence of JSON, the routes' own and the library's alike.
  s.set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        // A route that already sent its own JSON keeps it; only an empty body gets the status's
        // standard sentence.
        if (res.body.empty()) SendError(res, res.status, StatusSentence(res.status));
        return httplib::Server::HandlerResponse::Handled;
      }));
  s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    // Any exception other than StoreError, which wrap catches itself, ends here as a 500 without
    // detail.
    SendError(res, 500, StatusSentence(500));
  });

  // The request context each route works in.
  struct Ctx {
    const httplib::Request& req;
    httplib::Response& res;
    int64_t now;
    // Collects the parser's reason for refusing a field, which Bad sends when called without a
    // sentence.
    std::string why;
    // Parses the body; false (answered) when it is not JSON.
    std::optional<json> Body() {
      auto j = ParseBody(req.body, why);
      if (!j) SendError(res, 400, why);
      return j;
    }
    // Always returns false, so a route can write return (void)c.Bad(...) to answer 400 and stop.
    bool Bad(const std::string& sentence = {}) {
      SendError(res, 400, sentence.empty() ? why : sentence);
      return false;
    }
  };
  using Route = std::function<void(Ctx&)>;
  // Store failures become 503, so a database that went away never hangs or ends the server.
  auto wrap = [this](Route route) {
    return [this, route](const httplib::Request& req, httplib::Response& res) {
      // Now is read once per request, so every check and stored time within one route agrees.
      Ctx c{req, res, Now(), {}};
      try {
        route(c);
      } catch (const StoreError&) {
        SendError(res, 503, StatusSentence(503));
      }
      // Class data stays out of shared caches.
      if (!res.has_header("Cache-Control")) res.set_header("Cache-Control", "no-store");
    };
  };

  // The signed-in teacher, or nothing (answered with 401, or 403 for a state-changing request
  // without the session's CSRF token).
  auto teacher = [this](Ctx& c, bool changes) -> std::optional<int64_t> {
    // Sessions are stored by the hash of the cookie value; UseSession also deletes a session idle
    // for more than kSessionIdle and refreshes the last use of a live one.
    const std::string id = CookieValue(c.req, kCookie);
    std::optional<Session> session;
    if (!id.empty()) session = store_.UseSession(HashSecret(id), c.now, c.now - kSessionIdle);
    if (!session) {
      SendError(c.res, 401, "Sign in first.");
      return std::nullopt;
    }
    // Only requests that change something need the X-CSRF-Token header, compared in constant time
    // with the token handed out at sign-in.
    if (changes && !SameSecret(c.req.get_header_value("X-CSRF-Token"), session->csrf)) {
      SendError(c.res, 403, "The request lacks the page's CSRF token; reload the page.");
      return std::nullopt;
    }
    return session->teacher;
  };
  // The teacher's class named by the first match, or nothing (answered).
  auto ownClass = [this, teacher](Ctx& c, bool changes) -> std::optional<ClassInfo> {
    auto t = teacher(c, changes);
    if (!t) return std::nullopt;
    // matches[1] is the first (\d+) of the route's pattern; the class must belong to this teacher,
    // so another teacher's class answers 404 like an unknown one.
    auto id = ParseId(c.req.matches[1]);
    auto cls = id ? store_.ClassOf(*t, *id) : std::nullopt;
    if (!cls) SendError(c.res, 404, "There is no such class.");
    return cls;
  };
  auto pupil = [this](Ctx& c) -> std::optional<Pupil> {
    const std::string token = BearerToken(c.req);
    // Tokens are looked up by hash too; an unknown or revoked token gives 401.
    auto p = token.empty() ? std::nullopt : store_.PupilByToken(HashSecret(token));
    if (!p) SendError(c.res, 401, "Join the class first.");
    return p;
  };
  // The server's address as pupils reach it.
  auto origin = [this](const httplib::Request& req) {
    if (!options_.publicUrl.empty()) {
      std::string u = options_.publicUrl;
      while (!u.empty() && u.back() == '/') u.pop_back();
      return u;
    }
    std::string host = req.get_header_value("Host");
    // A Host containing a slash, backslash, quote, angle bracket or space falls back to localhost,
    // so none of those characters reaches the built address.
    if (host.empty() || host.find_first_of("/\\\"'<> ") != std::string::npos) host = "localhost";
    return std::string(tls_ ? "https://" : "http://") + host;
  };

  s.Get("/healthz", wrap([this](Ctx& c) {
          bool ok = false;
          // Caught here rather than in wrap so that the health check answers in plain text, not
          // JSON.
          try {
            ok = store_.Ping();
          } catch (const StoreError&) {
          }
          c.res.status = ok ? 200 : 503;
          c.res.set_content(ok ? "ok\n" : "the store does not answer\n", "text/plain");
        }));

  s.Post("/api/v1/session", wrap([this](Ctx& c) {
           auto body = c.Body();
           if (!body) return;
           auto user = StringField(*body, "user", c.why);
           auto password = user ? StringField(*body, "password", c.why) : std::nullopt;
           if (!password) return (void)c.Bad();
           // The hits of two failure windows go to LockedUntil; it is asked before any hashing, so
           // a locked name costs no password check.
           if (LockedUntil(store_.Hits("login", *user, c.now - 2 * kFailureWindow), c.now)) {
             SendError(c.res, 429, "Too many failed sign-ins; try again in 15 minutes.");
             return;
           }
           auto t = store_.TeacherByName(*user);
           // The hash is checked even for an unknown user, against DummyHash, so both cases take
           // about as long; !t still refuses an unknown user whatever that check returns.
           if (!CheckPassword(*password, t ? t->passwordHash : DummyHash()) || !t) {
             // Only failures are recorded, keyed by the name as typed.
             store_.AddHit("login", *user, c.now);
             SendError(c.res, 401, "The user name or the password is wrong.");
             return;
           }
           // Signing in is rare, so it is when the store forgets what no longer counts.
           store_.PruneSessions(c.now - kSessionIdle);
           store_.PruneHits(c.now - 2 * kFailureWindow);
           // The cookie carries the raw id while the store keeps only its hash; the CSRF token is
           // returned in the body for the page to send back.
           const std::string id = RandomSecret(), csrf = RandomSecret();
           store_.AddSession(HashSecret(id), t->id, csrf, c.now);
           // HttpOnly keeps the id from scripts and SameSite=Strict keeps it off cross-site
           // requests; Secure is added only when serving TLS.
           c.res.set_header("Set-Cookie", std::string(kCookie) + "=" + id +
                                              "; Path=/; HttpOnly; SameSite=Strict" +
                                              (tls_ ? "; Secure" : ""));
           c.res.set_header("Cache-Control", "no-store");
           SendJson(c.res, 200, {{"csrf", csrf}});
         }));

  s.Delete("/api/v1/session", wrap([this, teacher](Ctx& c) {
             // The CSRF check applies, so signing out needs the page's token as well as the
             // cookie.
             if (!teacher(c, true)) return;
             store_.DeleteSession(HashSecret(CookieValue(c.req, kCookie)));
             // Max-Age=0 with the same attributes tells the browser to drop the cookie.
             c.res.set_header("Set-Cookie", std::string(kCookie) +
                                                "=; Path=/; HttpOnly; SameSite=Strict; Max-Age=0" +
                                                (tls_ ? "; Secure" : ""));
             c.res.status = 204;
           }));

  // The drill kinds by code with their names, from the program's drill table, so the teacher's
  // pages name each kind as the pupils' program does.
  s.Get("/api/v1/kinds", wrap([teacher](Ctx& c) {
          if (!teacher(c, false)) return;
          json out = json::array();
          for (const DrillKind& k : DrillKinds())
            out.push_back({{"code", k.code}, {"name", Utf16ToUtf8(k.name)}});
          SendJson(c.res, 200, out);
        }));

  s.Get("/api/v1/classes", wrap([this, teacher](Ctx& c) {
          auto t = teacher(c, false);
          if (!t) return;
          json out = json::array();
          for (const ClassInfo& cls : store_.ClassesOf(*t)) out.push_back(ClassJson(cls, c.now));
          SendJson(c.res, 200, out);
        }));

  s.Post("/api/v1/classes", wrap([this, teacher](Ctx& c) {
           auto t = teacher(c, true);
           if (!t) return;
           auto body = c.Body();
           if (!body) return;
           auto name = StringField(*body, "name", c.why);
           if (!name) return (void)c.Bad();
           // An empty name is refused; any other name is stored as given.
           if (name->empty()) return (void)c.Bad("The class needs a name.");
           // A new code until one is free: 31^8 codes make a clash rare.
           for (int i = 0; i < 8; ++i) {
             // CreateClass returns nothing when the join code is already taken, so up to eight
             // fresh codes are tried before answering 503.
             if (auto cls = store_.CreateClass(*t, *name, NewJoinCode(), c.now + kDay)) {
               SendJson(c.res, 201, ClassJson(*cls, c.now));
               return;
             }
           }
           SendError(c.res, 503, "No free join code was found; try again.");
         }));

  s.Post(R"(/api/v1/classes/(\d+)/join)", wrap([this, ownClass](Ctx& c) {
           auto cls = ownClass(c, true);
           if (!cls) return;
           auto body = c.Body();
           if (!body) return;
           auto open = BoolField(*body, "open", c.why);
           if (!open) return (void)c.Bad();
           // Opening sets joinUntil to now + kDay; closing sets 0, which every clock reading has
           // passed, so the join route refuses the code.
           cls->joinUntil = *open ? c.now + kDay : 0;
           store_.SetJoinUntil(cls->id, cls->joinUntil);
           SendJson(c.res, 200, ClassJson(*cls, c.now));
         }));

  s.Post("/api/v1/join", wrap([this](Ctx& c) {
           std::string address = c.req.remote_addr;
           if (options_.trustProxy && c.req.has_header("X-Forwarded-For")) {
             const std::string forwarded = c.req.get_header_value("X-Forwarded-For");
             address = forwarded.substr(forwarded.rfind(',') + 1);
             address.erase(0, address.find_first_not_of(' '));
             // Capped at kMaxChars so a long header cannot become a long key in the hits table.
             address = address.substr(0, kMaxChars);
           }
           // Refused joins are not counted, so a flood adds nothing to the store.
           if (store_.Hits("join", address, c.now - 59).size() >= kJoinsPerMinute) {
             SendError(c.res, 429, "Too many joins from this address; wait a minute.");
             return;
           }
           // Recorded before the body is parsed, so malformed requests use up the allowance too.
           store_.AddHit("join", address, c.now);
           auto body = c.Body();
           if (!body) return;
           auto code = StringField(*body, "code", c.why);
           auto number = code ? IntField(*body, "number", 1, kMaxNumber, c.why) : std::nullopt;
           if (!number) return (void)c.Bad();
           // Codes are stored in capitals, so a code typed in lower case still matches.
           std::string upper = *code;
           for (char& ch : upper)
             ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
           auto cls = store_.ClassByCode(upper);
           // joinUntil is exclusive: at c.now equal to it the class is already closed.
           if (!cls || c.now >= cls->joinUntil) {
             SendError(c.res, 404, "No class with this code is open for joining.");
             return;
           }
           const std::string token = RandomSecret();
           // A second join with the same number reaches the same pupil and adds another token, so
           // one pupil can join from several devices.
           Pupil p = store_.Join(cls->id, static_cast<int>(*number), HashSecret(token));
           c.res.set_header("Cache-Control", "no-store");
           SendJson(c.res, 201, {{"pupil", p.id}, {"token", token}, {"class", cls->id}});
         }));

  s.Post("/api/v1/attempts", wrap([this, pupil](Ctx& c) {
           auto p = pupil(c);
           if (!p) return;
           auto body = c.Body();
           if (!body) return;
           auto batch = ParseAttempts(*body, c.now, c.why);
           if (!batch) {
             // An array longer than kMaxBatch answers 413; any other refusal answers 400; both
             // carry the parser's reason.
             SendError(c.res, body->is_array() && body->size() > kMaxBatch ? 413 : 400, c.why);
             return;
           }
           BatchResult r = store_.AddAttempts(*p, *batch);
           // known counts attempts whose id was already stored, so resending a batch stores
           // nothing twice.
           SendJson(c.res, 200, {{"stored", r.stored}, {"known", r.known}});
         }));

  s.Get("/api/v1/me", wrap([this, pupil](Ctx& c) {
          auto p = pupil(c);
          if (!p) return;
          SendJson(c.res, 200,
                   {{"class", p->classId},
                    {"number", p->number},
                    {"attempts", store_.CountAttempts(p->id)}});
        }));

  s.Get(R"(/api/v1/classes/(\d+)/summary)", wrap([this, ownClass](Ctx& c) {
          auto cls = ownClass(c, false);
          if (!cls) return;
          SendJson(c.res, 200,
                   SummaryJson(store_.PupilNumbers(cls->id), store_.Summary(cls->id),
                               store_.Mistakes(cls->id, kMistakesPerCode)));
        }));

  s.Get(R"(/api/v1/classes/(\d+)/attempts)", wrap([this, ownClass, origin](Ctx& c) {
          auto cls = ownClass(c, false);
          if (!cls) return;
          const std::string format = c.req.get_param_value("format");
          // No format means json.
          if (!format.empty() && format != "json" && format != "csv" && format != "xapi")
            return (void)c.Bad("The format is json, csv or xapi.");
          auto attempts = store_.ClassAttempts(cls->id);
          // ?number=N: one pupil's attempts only.
          if (c.req.has_param("number")) {
            const std::string n = c.req.get_param_value("number");
            // One or two digits only, so stoi cannot overflow; the range 1 to kMaxNumber is
            // checked next.
            auto number = n.size() <= 2 && !n.empty() &&
                                  n.find_first_not_of("0123456789") == std::string::npos
                              ? std::optional<int>(std::stoi(n))
                              : std::nullopt;
            if (!number || *number < 1 || *number > kMaxNumber)
              return (void)c.Bad("The number is a pupil's number from 1 to 99.");
            std::erase_if(attempts, [&](const StoredAttempt& a) { return a.number != *number; });
          }
          const std::string file = "class-" + std::to_string(cls->id) + "-attempts";
          if (format == "csv") {
            c.res.set_header("Content-Disposition", "attachment; filename=\"" + file + ".csv\"");
            c.res.set_content(ClassCsv(attempts), "text/csv; charset=utf-8");
          } else if (format == "xapi") {
            c.res.set_header("Content-Disposition",
                             "attachment; filename=\"" + file + "-xapi.json\"");
            // The statements name the server by origin, so they carry publicUrl when it is set.
            SendJson(c.res, 200, XapiStatements(attempts, cls->id, origin(c.req)));
          } else {
            json out = json::array();
            for (const StoredAttempt& a : attempts) out.push_back(AttemptJson(a));
            SendJson(c.res, 200, out);
          }
        }));

  s.Delete(R"(/api/v1/classes/(\d+)/pupils/(\d+)/tokens)", wrap([this, ownClass](Ctx& c) {
             auto cls = ownClass(c, true);
             if (!cls) return;
             auto number = ParseId(c.req.matches[2]);
             // A number out of range answers 404 like an unknown pupil, not 400.
             if (!number || *number < 1 || *number > kMaxNumber)
               return (void)SendError(c.res, 404, "There is no such pupil.");
             // Deletes every token of that pupil; the pupil and their attempts stay, and the pupil
             // can join again while the class is open.
             store_.RevokeTokens(cls->id, static_cast<int>(*number));
             c.res.status = 204;
           }));

  s.Get("/api/v1/exercise.svg", wrap([teacher](Ctx& c) {
          if (!teacher(c, false)) return;
          json params = json::object();
          for (const char* name : {"code", "subMode", "seed"}) {
            const std::string v = c.req.get_param_value(name);
            // Ten digits at most keeps stoll within range; IntField checks the real limits next,
            // so seed 4294967296 passes here and is refused there.
            if (v.empty() || v.size() > 10 || v.find_first_not_of("0123456789") != v.npos)
              return (void)c.Bad(std::string("The parameter \"") + name +
                                 "\" must be a whole number.");
            params[name] = std::stoll(v);
          }
          auto code = IntField(params, "code", 0, 99999, c.why);
          auto subMode = code ? IntField(params, "subMode", 0, 9999, c.why) : std::nullopt;
          auto seed = subMode ? IntField(params, "seed", 0, UINT32_MAX, c.why) : std::nullopt;
          if (!seed) return (void)c.Bad();
          if (!KnownDrillCode(*code)) return (void)c.Bad("The drill code is not known.");
          auto svg = ExerciseSvg(static_cast<int>(*code), static_cast<int>(*subMode),
                                 static_cast<uint32_t>(*seed), c.why);
          if (!svg) return (void)c.Bad();
          // The picture is built only from code, subMode and seed, so the browser may keep it for
          // a day; wrap leaves this Cache-Control in place.
          c.res.set_header("Cache-Control", "private, max-age=86400");
          c.res.set_content(*svg, "image/svg+xml");
        }));

  s.Get(R"(/api/v1/classes/(\d+)/qr.svg)", wrap([ownClass, origin](Ctx& c) {
          auto cls = ownClass(c, false);
          if (!cls) return;
          // The QR code encodes the pupils' site with ?join= and the class's code.
          c.res.set_content(QrSvg(origin(c.req) + "/?join=" + cls->code), "image/svg+xml");
        }));

  // Static pages: the teacher's under /teacher/, the pupils' site at /.
  if (!options_.teacherPages.empty()) {
    s.Get("/teacher",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/teacher/"); });
    s.set_mount_point("/teacher/", options_.teacherPages);
  }
  if (!options_.site.empty()) s.set_mount_point("/", options_.site);
  // Browsers refuse module scripts served under other types, and streaming WebAssembly compilation
  // requires application/wasm.
  s.set_file_extension_and_mimetype_mapping("mjs", "text/javascript");
  s.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
}

}  // namespace vl::server
