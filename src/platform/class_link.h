// The pupil's link to a class on a school's server: what joining keeps in the settings, the
// requests the server's interface takes, and the reading of its answers. No network here: the
// requests go through a Transport, which each host provides.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record/learning_record.h"

namespace vl {

class Settings;

// One request to the server; base is the server's address ("http://host:port").
struct HttpRequest {
  std::string method;  // "POST" or "GET"
  std::string base;
  std::string path;   // "/api/v1/attempts"
  std::string token;  // sent as "Authorization: Bearer TOKEN" when not empty
  std::string body;   // JSON
};

// The server's answer; status 0 means no answer (no connection, time-out), with error saying why.
struct HttpResponse {
  int status = 0;
  std::string body;
  std::string error;
};

// Carries requests to the server. done is called exactly once, on the thread that runs the
// program's windows, either before Send returns or later through the host's event loop.
class Transport {
 public:
  virtual ~Transport() = default;
  virtual void Send(const HttpRequest& request, std::function<void(const HttpResponse&)> done) = 0;
};

// Answers every request with "no answer": builds without a network.
class NoTransport final : public Transport {
 public:
  void Send(const HttpRequest&, std::function<void(const HttpResponse&)> done) override {
    done({0, "", "this build cannot reach a server"});
  }
};

// The transport the program reaches its class server through; NoTransport until a host sets
// one (nullptr restores it).
Transport& ClassTransport();
void SetClassTransport(Transport* transport);

// Settings keys of the class link.
inline constexpr std::string_view kKeyServer = "class/server";
inline constexpr std::string_view kKeyToken = "class/token";
inline constexpr std::string_view kKeyClass = "class/name";
inline constexpr std::string_view kKeyNumber = "class/number";
inline constexpr std::string_view kKeyRevoked = "class/revoked";  // "1": the token was refused
inline constexpr std::string_view kKeyLastSent = "class/last";    // seconds of the last send
inline constexpr std::string_view kKeySite = "class/site";        // the server that served the page

// The class the pupil has joined, as the settings keep it.
struct Membership {
  std::string server;  // "http://host:port"
  std::string token;
  std::string className;  // the class as the pupil knows it: its join code
  int number = 0;         // 出席番号
  bool revoked = false;   // the server refused the token: the pupil must join again
  bool Joined() const { return !server.empty() && !token.empty(); }
};

Membership LoadMembership(Settings& s);
// Keeps a fresh membership (clearing the refused mark); false when a value could not be kept,
// in which case nothing of it is kept.
bool SaveMembership(Settings& s, const Membership& m);
// Forgets the membership; the record stays as it is.
void LeaveClass(Settings& s);

inline constexpr int kMinNumber = 1, kMaxNumber = 99;
inline constexpr size_t kCodeLength = 8;
inline constexpr size_t kMaxBatch = 500;

// A class code as typed: full-width letters and digits become half-width, lower case upper
// case, blanks and hyphens around or inside are dropped. Nothing unless 8 letters or digits.
std::optional<std::string> NormaliseClassCode(std::u16string_view typed);
// A 出席番号 as typed (half- or full-width digits), 1 to 99; nothing otherwise.
std::optional<int> ReadPupilNumber(std::u16string_view typed);
// A server address as typed: blanks trimmed, "http://" added when no scheme is given, the
// trailing slash dropped. Nothing for an empty address or another scheme.
std::optional<std::string> NormaliseServer(std::u16string_view typed);

// The request that joins class code as number.
HttpRequest JoinRequest(const std::string& server, const std::string& code, int number);
// The outcome of a join: the membership, or a sentence in Japanese for the pupil.
struct JoinOutcome {
  std::optional<Membership> joined;
  std::u16string error;
};
JoinOutcome ReadJoinAnswer(const std::string& server, const std::string& code, int number,
                           const HttpResponse& r);

// The request that uploads attempts (at most kMaxBatch) with the pupil's token.
HttpRequest AttemptsRequest(const Membership& m, const std::vector<Attempt>& batch);
// The attempts as the server's interface takes them.
std::string AttemptsJson(const std::vector<Attempt>& batch);

// The status line of the record page.
std::u16string OutboxStatusLine(const Membership& m, const OutboxCounts& c,
                                std::optional<int64_t> lastSent);

}  // namespace vl
