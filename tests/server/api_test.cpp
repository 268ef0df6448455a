// The /api/v1 routes against both stores: who may do what, what bad input gets, and the rules
// for sessions, sign-ins, joining, uploads and exports.
#include <sstream>

#include "server_fixture.h"

namespace vl::server::test {
namespace {

// Order matters: the values 0 to 3 index the expected statuses in EveryRouteAnswersOnlyWhoMayAsk,
// so they must keep the column order nobody, pupil, other teacher, own teacher.
enum Who { kNobody, kPupil, kOtherTeacher, kOwnTeacher };

class ApiTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    // Stops when the base set-up skipped or failed, so no sign-in or join is tried against a
    // server that is not there.
    if (IsSkipped() || HasFatalFailure()) return;
    alice_ = SignIn("alice");
    bob_ = SignIn("bob");
    // The class must exist before the join, which needs its code; only alice owns it, so bob
    // serves as the teacher of another class.
    std::tie(class_, code_) = NewClass(alice_, "1年A組");
    token_ = JoinAs(code_, 1);
  }

  // Builds the credentials of each kind of caller: no headers at all, pupil 1's bearer token, or a
  // teacher's session headers; a value outside the enum also gets no headers.
  httplib::Headers As(Who who) const {
    switch (who) {
      case kNobody: return {};
      case kPupil: return Bearer(token_);
      case kOtherTeacher: return bob_.Headers();
      case kOwnTeacher: return alice_.Headers();
    }
    return {};
  }

  std::string ClassPath(const std::string& rest) const {
    return "/api/v1/classes/" + std::to_string(class_) + rest;
  }

  // Any method other than GET or POST is sent as DELETE, and the body is then dropped; a request
  // with no response gives -1, so a dead connection shows as a wrong status instead of a crash.
  int Status(const std::string& method, const std::string& path, const std::string& body,
             const httplib::Headers& h) {
    httplib::Result r = method == "GET"    ? Get(path, h)
                        : method == "POST" ? Post(path, body, h)
                                           : Delete(path, h);
    return r ? r->status : -1;
  }

  // Counts pupil 1's stored attempts through /api/v1/me; -1 for a failed or refused request keeps
  // a revoked token apart from a true zero.
  int StoredAttempts() {
    auto r = Get("/api/v1/me", Bearer(token_));
    return r && r->status == 200 ? json::parse(r->body)["attempts"].get<int>() : -1;
  }

  TeacherClient alice_, bob_;
  int64_t class_ = 0;
  std::string code_, token_;
};

TEST_P(ApiTest, EveryRouteAnswersOnlyWhoMayAsk) {
  // One valid attempt, so the pupil's upload can answer 200 rather than fail on its body.
  const std::string batch = json::array({Attempt(1)}).dump();
  struct Case {
    const char* method;
    std::string path, body;
    int nobody, pupil, other, own;
  };
  const std::string exercise = "/api/v1/exercise.svg?code=2772&subMode=0&seed=7";
  // Each row is one route with the status for each caller; another teacher's class answers 404, as
  // a class that does not exist, and even the owner gets 404 for class 999999.
  const Case cases[] = {
      {"GET", "/healthz", "", 200, 200, 200, 200},
      {"GET", "/api/v1/classes", "", 401, 401, 200, 200},
      {"POST", "/api/v1/classes", R"({"name":"x"})", 401, 401, 201, 201},
      {"POST", ClassPath("/join"), R"({"open":true})", 401, 401, 404, 200},
      {"GET", ClassPath("/summary"), "", 401, 401, 404, 200},
      {"GET", ClassPath("/attempts"), "", 401, 401, 404, 200},
      {"GET", ClassPath("/attempts?format=csv"), "", 401, 401, 404, 200},
      {"GET", ClassPath("/attempts?format=xapi"), "", 401, 401, 404, 200},
      {"GET", ClassPath("/qr.svg"), "", 401, 401, 404, 200},
      {"DELETE", ClassPath("/pupils/2/tokens"), "", 401, 401, 404, 204},
      {"GET", "/api/v1/classes/999999/summary", "", 401, 401, 404, 404},
      {"GET", exercise, "", 401, 401, 200, 200},
      {"POST", "/api/v1/attempts", batch, 401, 200, 401, 401},
      {"GET", "/api/v1/me", "", 401, 200, 401, 401},
      {"GET", "/teacher/", "", 200, 200, 200, 200},
      {"GET", "/", "", 200, 200, 200, 200},
  };
  for (const Case& c : cases) {
    const int expected[] = {c.nobody, c.pupil, c.other, c.own};
    // Sixteen routes times four callers gives 64 requests, each reported with its method, path and
    // caller when it fails.
    for (Who who : {kNobody, kPupil, kOtherTeacher, kOwnTeacher})
      EXPECT_EQ(Status(c.method, c.path, c.body, As(who)), expected[who])
          << c.method << " " << c.path << " as " << who;
  }
  // A pupil's token is no session, and a session cookie is no token.
  EXPECT_EQ(Status("GET", "/api/v1/classes", "", {{"Cookie", "velorin_session=" + token_}}), 401);
  // The session's CSRF value used as a bearer token must not pass as a pupil's token.
  EXPECT_EQ(Status("GET", "/api/v1/me", "", {{"Authorization", "Bearer " + alice_.csrf}}), 401);
}

TEST_P(ApiTest, SigningOutEndsTheSessionOnly) {
  // Signing out needs a teacher session: no credentials and a pupil's token both get 401.
  EXPECT_EQ(Status("DELETE", "/api/v1/session", "", {}), 401);
  EXPECT_EQ(Status("DELETE", "/api/v1/session", "", Bearer(token_)), 401);
  EXPECT_EQ(Status("DELETE", "/api/v1/session", "", alice_.Headers()), 204);
  EXPECT_EQ(Status("GET", "/api/v1/classes", "", alice_.Headers()), 401);
  // bob's separate session still works, so signing out ends only the session that asked.
  EXPECT_EQ(Status("GET", "/api/v1/classes", "", bob_.Headers()), 200);
}

TEST_P(ApiTest, StateChangingTeacherRequestsNeedTheCsrfToken) {
  // The first set has alice's session without the CSRF header; the second adds bob's token, which
  // does not match alice's session.
  const httplib::Headers none = alice_.Headers(false);
  httplib::Headers wrong = none;
  wrong.emplace("X-CSRF-Token", bob_.csrf);
  for (const httplib::Headers& h : {none, wrong}) {
    EXPECT_EQ(Status("POST", "/api/v1/classes", R"({"name":"x"})", h), 403);
    EXPECT_EQ(Status("POST", ClassPath("/join"), R"({"open":false})", h), 403);
    EXPECT_EQ(Status("DELETE", ClassPath("/pupils/1/tokens"), "", h), 403);
    EXPECT_EQ(Status("DELETE", "/api/v1/session", "", h), 403);
  }
  // Nothing changed: one class, still open, the pupil still signed in, the session alive.
  auto r = Get("/api/v1/classes", none);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  json classes = json::parse(r->body);
  ASSERT_EQ(classes.size(), 1u);
  EXPECT_TRUE(classes[0]["joinOpen"].get<bool>());
  EXPECT_EQ(classes[0]["pupils"], 1);
  // Zero rather than -1 shows the pupil's token survived the refused revocation.
  EXPECT_EQ(StoredAttempts(), 0);
}

TEST_P(ApiTest, BadInputIsRefusedAndChangesNothing) {
  // Builds a batch of one attempt from a copy of a; a null value removes the field, anything else
  // replaces it.
  auto with = [](json a, const char* field, json value) {
    if (value.is_null())
      a.erase(field);
    else
      a[field] = value;
    return json::array({a}).dump();
  };
  const json good = Attempt(1);
  // 2 << 20 is 2,097,152 bytes: a valid empty JSON array padded with spaces, so only its size can
  // cause the 413.
  std::string big(2 << 20, ' ');
  big[0] = '[';
  big.back() = ']';
  json many = json::array();
  // 501 valid attempts, one past the batch limit the 413 below expects.
  for (int i = 0; i < 501; ++i) many.push_back(Attempt(i));
  std::string badUtf8 = with(good, "answer", "x");
  // Puts the byte C3 followed by an ASCII '(' into the answer; a lead byte without its
  // continuation byte is not valid UTF-8.
  badUtf8.replace(badUtf8.find("\"x\""), 3, "\"\xC3\x28\"");
  struct Case {
    const char* name;
    std::string path, body;
    bool pupil;  // as the pupil, else as the class's teacher
    int status;
  };
  const std::string uploads = "/api/v1/attempts";
  // Examples of the numeric limits: 4294967296 is 2^32, one past the largest 32-bit unsigned seed,
  // and 18446744073709551615 is 2^64 - 1; "one bad of three" shows a single bad attempt refuses
  // the whole batch.
  const Case cases[] = {
      {"malformed JSON", uploads, "[{\"id\":", true, 400},
      {"not an array", uploads, good.dump(), true, 400},
      {"not an object", uploads, "[1]", true, 400},
      {"missing field", uploads, with(good, "expected", nullptr), true, 400},
      {"time as text", uploads, with(good, "time", "yesterday"), true, 400},
      {"time as fraction", uploads, with(good, "time", 1796899999.5), true, 400},
      {"correct as number", uploads, with(good, "correct", 1), true, 400},
      {"seed negative", uploads, with(good, "seed", -1), true, 400},
      {"seed too big", uploads, with(good, "seed", 4294967296LL), true, 400},
      {"huge number", uploads, with(good, "subMode", 18446744073709551615ULL), true, 400},
      {"id not a UUID", uploads, with(good, "id", "1; DROP TABLE attempts"), true, 400},
      {"unknown code", uploads, with(good, "code", 9999), true, 400},
      {"time before 2020", uploads, with(good, "time", 1577836799), true, 400},
      {"time two days ahead", uploads, with(good, "time", kStart + 2 * 86400), true, 400},
      {"answer of 65 characters", uploads, with(good, "answer", std::string(65, '9')), true, 400},
      {"control character", uploads, with(good, "diagnosis", "a\nb"), true, 400},
      {"invalid UTF-8", uploads, badUtf8, true, 400},
      {"try zero", uploads, with(good, "try", 0), true, 400},
      {"one bad of three", uploads,
       json::array({Attempt(2), Attempt(3), json::parse(with(good, "code", 1))[0]}).dump(), true,
       400},
      {"2 MiB body", uploads, big, true, 413},
      {"501 attempts", uploads, many.dump(), true, 413},
      {"class name missing", "/api/v1/classes", "{}", false, 400},
      {"class name a number", "/api/v1/classes", R"({"name":7})", false, 400},
      {"class name empty", "/api/v1/classes", R"({"name":""})", false, 400},
      {"class name too long", "/api/v1/classes", json{{"name", std::string(65, 'a')}}.dump(), false,
       400},
      {"class name in bad UTF-8", "/api/v1/classes", "{\"name\":\"\xFF\"}", false, 400},
      {"open as text", ClassPath("/join"), R"({"open":"yes"})", false, 400},
      {"number zero", "/api/v1/join", json{{"code", code_}, {"number", 0}}.dump(), false, 400},
      {"number 100", "/api/v1/join", json{{"code", code_}, {"number", 100}}.dump(), false, 400},
      {"number as text", "/api/v1/join", json{{"code", code_}, {"number", "3"}}.dump(), false, 400},
      {"code missing", "/api/v1/join", R"({"number":3})", false, 400},
      {"unknown code", "/api/v1/join", R"({"code":"ZZZZZZZZ","number":3})", false, 404},
      {"sign-in not JSON", "/api/v1/session", "user=alice", false, 400},
      {"sign-in password missing", "/api/v1/session", R"({"user":"alice"})", false, 400},
  };
  for (const Case& c : cases) {
    auto r = Post(c.path, c.body, c.pupil ? Bearer(token_) : alice_.Headers());
    ASSERT_TRUE(r) << c.name;
    EXPECT_EQ(r->status, c.status) << c.name << ": " << r->body;
    // Parsing without exceptions lets a body that is not JSON fail the check below instead of
    // aborting the test.
    auto j = json::parse(r->body, nullptr, false);
    EXPECT_TRUE(j.is_object() && j["error"].is_string()) << c.name << ": " << r->body;
  }
  // After all refused requests nothing stored, no class or pupil added, the class still open and
  // the server still answering.
  EXPECT_EQ(StoredAttempts(), 0);
  auto classes = Get("/api/v1/classes", alice_.Headers());
  ASSERT_TRUE(classes);
  json list = json::parse(classes->body);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["pupils"], 1);
  EXPECT_TRUE(list[0]["joinOpen"].get<bool>());
  EXPECT_EQ(Status("GET", "/healthz", "", {}), 200);
}

TEST_P(ApiTest, SqlMetacharactersAreKeptAsText) {
  // Quotes, a statement separator, a comment marker, a backslash and LIKE wildcards, all of which
  // must round-trip as plain text.
  const std::string evil = "x'); DROP TABLE attempts; -- \"\\%_";
  auto [id, code] = NewClass(alice_, evil);
  ASSERT_GT(id, 0);
  json a = Attempt(1, 2772, false);
  a["answer"] = evil;
  a["expected"] = "1' OR '1'='1";
  a["diagnosis"] = evil;
  auto r = Post("/api/v1/attempts", json::array({a}).dump(), Bearer(token_));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  // An injected code matches no class (404) and an injected sign-in matches no user (401).
  EXPECT_EQ(Status("POST", "/api/v1/join", json{{"code", "' OR 1=1 --"}, {"number", 1}}.dump(), {}),
            404);
  EXPECT_EQ(Status("POST", "/api/v1/session",
                   json{{"user", "alice' --"}, {"password", "' OR ''='"}}.dump(), {}),
            401);
  auto classes = Get("/api/v1/classes", alice_.Headers());
  ASSERT_TRUE(classes);
  // Index 1 because the fixture's class 1年A組 is listed first.
  EXPECT_EQ(json::parse(classes->body)[1]["name"], evil);
  auto attempts = Get(ClassPath("/attempts"), alice_.Headers());
  ASSERT_TRUE(attempts);
  json rows = json::parse(attempts->body);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["answer"], evil);
  EXPECT_EQ(rows[0]["expected"], "1' OR '1'='1");
  EXPECT_EQ(rows[0]["diagnosis"], evil);
}

TEST_P(ApiTest, BatchesAreIdempotentByAttemptId) {
  const json batch = json::array({Attempt(1), Attempt(2), Attempt(3)});
  struct Step {
    json batch;
    int stored, known;
  };
  // Each step gives the stored and known counts: the first batch stores 3, the same batch again
  // finds all 3 known, {3,4} stores only 4, and an empty batch gives 0 and 0.
  const Step steps[] = {
      {batch, 3, 0},
      {batch, 0, 3},
      {json::array({Attempt(3), Attempt(4)}), 1, 1},
      {json::array(), 0, 0},
  };
  for (const Step& s : steps) {
    auto r = Post("/api/v1/attempts", s.batch.dump(), Bearer(token_));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    EXPECT_EQ(json::parse(r->body), (json{{"stored", s.stored}, {"known", s.known}}));
  }
  // 3 + 0 + 1 + 0 = 4 attempts stored in all.
  EXPECT_EQ(StoredAttempts(), 4);
  // Another pupil sending the same ids stores nothing either.
  const std::string other = JoinAs(code_, 2);
  // Ids are unique across pupils, not per pupil: pupil 2's copies are all known and none stored.
  auto r = Post("/api/v1/attempts", batch.dump(), Bearer(other));
  ASSERT_TRUE(r);
  EXPECT_EQ(json::parse(r->body), (json{{"stored", 0}, {"known", 3}}));
  // Upper-case hexadecimal is the same UUID.
  json lower = Attempt(10);
  lower["id"] = "abcdef00-0000-4000-8000-00000000000a";
  json upper = lower;
  upper["id"] = "ABCDEF00-0000-4000-8000-00000000000A";
  // Both spellings in one batch: the first is stored, the second counted as known, so the total
  // rises from 4 to 5.
  r = Post("/api/v1/attempts", json::array({lower, upper}).dump(), Bearer(token_));
  ASSERT_TRUE(r);
  EXPECT_EQ(json::parse(r->body), (json{{"stored", 1}, {"known", 1}}));
  EXPECT_EQ(StoredAttempts(), 5);
}

TEST_P(ApiTest, FiveFailedSignInsLockTheUserForFifteenMinutes) {
  const json wrong = {{"user", "alice"}, {"password", "guess"}};
  const json right = {{"user", "alice"}, {"password", kPassword}};
  // Failures at 0, 60, 120, 180 and 240 seconds; the clock stands at 300 after the loop.
  for (int i = 0; i < 5; ++i) {
    auto r = Post("/api/v1/session", wrong.dump());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 401);
    EXPECT_EQ(json::parse(r->body)["error"], "The user name or the password is wrong.");
    now_ += 60;
  }
  EXPECT_EQ(Status("POST", "/api/v1/session", right.dump(), {}), 429);
  // An unknown user gets the same answer as a wrong password, and bob is not locked.
  auto unknown = Post("/api/v1/session", json{{"user", "carol"}, {"password", "x"}}.dump());
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 401);
  EXPECT_EQ(json::parse(unknown->body)["error"], "The user name or the password is wrong.");
  // The lock is per user: bob signs in while alice is locked.
  EXPECT_EQ(
      Status("POST", "/api/v1/session", json{{"user", "bob"}, {"password", kPassword}}.dump(), {}),
      200);
  // 780 more seconds puts the clock at 1080, 840 seconds after the fifth failure, still locked; 61
  // more reaches 1141, past 15 minutes after the fifth failure, and the sign-in passes.
  now_ += 14 * 60 - 60;
  EXPECT_EQ(Status("POST", "/api/v1/session", right.dump(), {}), 429);
  now_ += 61;
  EXPECT_EQ(Status("POST", "/api/v1/session", right.dump(), {}), 200);
}

TEST_P(ApiTest, SessionsEndAfterTwelveHoursIdle) {
  const int64_t hour = 3600;
  // Each use restarts the idle time, so the session lives past twelve hours after signing in.
  now_ += 11 * hour;
  EXPECT_EQ(Status("GET", "/api/v1/classes", "", alice_.Headers()), 200);
  now_ += 11 * hour;  // 22 hours after signing in, 11 after its last use
  EXPECT_EQ(Status("GET", "/api/v1/classes", "", alice_.Headers()), 200);
  // 12 hours and 1 second after the last use: expired.
  now_ += 12 * hour + 1;
  EXPECT_EQ(Status("GET", "/api/v1/classes", "", alice_.Headers()), 401);
  // Once expired it stays so.
  now_ -= 2 * hour;
  EXPECT_EQ(Status("GET", "/api/v1/classes", "", alice_.Headers()), 401);
}

TEST_P(ApiTest, RevokingTokensSignsOutEveryDeviceOfThatPupil) {
  // A second token for pupil 1, as from a second device, and one for pupil 2, who must not be
  // affected.
  const std::string second = JoinAs(code_, 1);
  const std::string other = JoinAs(code_, 2);
  auto me = Get("/api/v1/me", Bearer(second));
  ASSERT_TRUE(me);
  EXPECT_EQ(json::parse(me->body), (json{{"class", class_}, {"number", 1}, {"attempts", 0}}));
  EXPECT_EQ(Status("DELETE", ClassPath("/pupils/1/tokens"), "", alice_.Headers()), 204);
  EXPECT_EQ(Status("GET", "/api/v1/me", "", Bearer(token_)), 401);
  EXPECT_EQ(Status("GET", "/api/v1/me", "", Bearer(second)), 401);
  EXPECT_EQ(Status("POST", "/api/v1/attempts", "[]", Bearer(second)), 401);
  EXPECT_EQ(Status("GET", "/api/v1/me", "", Bearer(other)), 200);
  // Joining again gives the same pupil a new token.
  auto r = Post("/api/v1/join", json{{"code", code_}, {"number", 1}}.dump());
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 201);
  json j = json::parse(r->body);
  EXPECT_EQ(j["class"], class_);
  EXPECT_EQ(Status("GET", "/api/v1/me", "", Bearer(j["token"])), 200);
  // Two pupils, numbers 1 and 2, however many tokens number 1 has had.
  EXPECT_EQ(json::parse(Get("/api/v1/classes", alice_.Headers())->body)[0]["pupils"], 2);
}

TEST_P(ApiTest, JoiningFollowsTheClassAndTheRateLimit) {
  const std::string join = json{{"code", code_}, {"number", 5}}.dump();
  // A closed class answers a join with 404, the same as an unknown code.
  EXPECT_EQ(Status("POST", ClassPath("/join"), R"({"open":false})", alice_.Headers()), 200);
  EXPECT_EQ(Status("POST", "/api/v1/join", join, {}), 404);
  EXPECT_EQ(Status("POST", ClassPath("/join"), R"({"open":true})", alice_.Headers()), 200);
  // Codes are read without regard to case.
  std::string lower = code_;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(Status("POST", "/api/v1/join", json{{"code", lower}, {"number", 5}}.dump(), {}), 201);
  now_ += 12 * 3600;
  // Exactly 12 hours since the last use still passes and keeps alice signed in for the later
  // steps.
  EXPECT_EQ(Status("GET", "/api/v1/classes", "", alice_.Headers()), 200);  // keeps the session
  now_ += 12 * 3600;
  // 24 hours after it was opened the join is refused with 404 although nobody closed the class.
  EXPECT_EQ(Status("POST", "/api/v1/join", join, {}), 404);
  EXPECT_EQ(Status("POST", ClassPath("/join"), R"({"open":true})", alice_.Headers()), 200);
  now_ += 60;
  // Twenty joins at one moment from one client pass, the twenty-first gets 429, and one more
  // passes 60 seconds later; each join of number 5 gets a new token.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Status("POST", "/api/v1/join", join, {}), 201) << i;
  EXPECT_EQ(Status("POST", "/api/v1/join", join, {}), 429);
  now_ += 60;
  EXPECT_EQ(Status("POST", "/api/v1/join", join, {}), 201);
}

TEST_P(ApiTest, ClassesHaveCodesWithoutLookAlikes) {
  auto r = Get("/api/v1/classes", alice_.Headers());
  ASSERT_TRUE(r);
  json list = json::parse(r->body);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["name"], "1年A組");
  const std::string code = list[0]["code"];
  EXPECT_EQ(code.size(), 8u);
  EXPECT_EQ(code.find_first_of("0O1Il"), std::string::npos) << code;
  // bob sees none of alice's classes.
  EXPECT_EQ(json::parse(Get("/api/v1/classes", bob_.Headers())->body), json::array());
}

TEST_P(ApiTest, TheSummaryCountsFirstTriesWithoutHelp) {
  const std::string second = JoinAs(code_, 7);
  // Pupil 1: a1 right and a2 wrong on first tries, a3 a second try, a4 another kind answered after
  // seeing help.
  json a1 = Attempt(1, 2772, true), a2 = Attempt(2, 2772, false), a3 = Attempt(3, 2772, false);
  a3["try"] = 2;
  json a4 = Attempt(4, 2781, true);
  a4["seen"] = true;
  json b1 = Attempt(5, 2772, false), b2 = Attempt(6, 2772, false);
  b1["diagnosis"] = b2["diagnosis"] = "order-counted";
  b1["answer"] = "30";
  b2["answer"] = "99";
  b2["time"] = kStart - 30;
  ASSERT_EQ(
      Status("POST", "/api/v1/attempts", json::array({a1, a2, a3, a4}).dump(), Bearer(token_)),
      200);
  ASSERT_EQ(Status("POST", "/api/v1/attempts", json::array({b1, b2}).dump(), Bearer(second)), 200);
  // Number 9 joins but sends nothing, so an empty kinds object is expected.
  JoinAs(code_, 9);  // a pupil without attempts still has a row
  auto r = Get(ClassPath("/summary"), alice_.Headers());
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200);
  const json s = json::parse(r->body);
  // Only first tries without help count: pupil 1 has 2 attempts and 1 correct, a3 is left out, and
  // kind 2781 is absent because a4 is seen; last is the latest time among the counted attempts.
  const json expectedPupils = json::parse(R"([
    {"number": 1, "kinds": {"2772": {"attempts": 2, "correct": 1, "last": 1796899940}}},
    {"number": 7, "kinds": {"2772": {"attempts": 2, "correct": 0, "last": 1796899970}}},
    {"number": 9, "kinds": {}}])");
  EXPECT_EQ(s["pupils"], expectedPupils);
  // The wrong answer "20" of pupil 1 counts twice (first and second try); the diagnosis
  // groups pupil 7's two different answers.
  const json expectedMistakes = json::parse(R"({"2772": [
    {"answer": "20", "expected": "10", "count": 2},
    {"answer": "30", "expected": "10", "count": 2, "diagnosis": "order-counted"}]})");
  EXPECT_EQ(s["mistakes"], expectedMistakes);
}

TEST_P(ApiTest, ExportsAreCsvAndXapi) {
  json a = Attempt(1, 2772, false);
  // A comma and quotes, so the CSV must wrap the field in quotes and double the inner quotes,
  // giving "1,""2""".
  a["answer"] = "1,\"2\"";
  ASSERT_EQ(
      Status("POST", "/api/v1/attempts", json::array({a, Attempt(2, 2781)}).dump(), Bearer(token_)),
      200);
  auto csv = Get(ClassPath("/attempts?format=csv"), alice_.Headers());
  ASSERT_TRUE(csv);
  EXPECT_EQ(csv->get_header_value("Content-Type"), "text/csv; charset=utf-8");
  const std::string& text = csv->body;
  // The body starts with the UTF-8 byte order mark, then the Japanese header row.
  ASSERT_EQ(text.rfind("\xEF\xBB\xBF出席番号,日時,ドリル,コード", 0), 0u) << text;
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The header plus one row per attempt; getline splits on the line feed only.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].rfind("1,2026-12-10T", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find(",組合せ,2772,0,1235,\"1,\"\"2\"\"\",10,不正解,1,いいえ,,"),
            std::string::npos)
      << lines[1];
  // The carriage return left at the end shows rows end with CRLF.
  EXPECT_EQ(lines[1].back(), '\r');

  auto x = Get(ClassPath("/attempts?format=xapi"), alice_.Headers());
  ASSERT_TRUE(x);
  ASSERT_EQ(x->status, 200);
  const json statements = json::parse(x->body);
  ASSERT_EQ(statements.size(), 2u);
  const std::string home = "http://127.0.0.1:" + std::to_string(port_);
  for (const json& st : statements) {
    EXPECT_EQ(st["actor"]["account"]["homePage"], home);
    // The actor is named by class id and pupil number, here pupil 1.
    EXPECT_EQ(st["actor"]["account"]["name"], std::to_string(class_) + "-1");
    EXPECT_EQ(st["verb"]["id"], "http://adlnet.gov/expapi/verbs/answered");
    EXPECT_EQ(std::string(st["object"]["id"]).rfind(home + "/drills/", 0), 0u);
    EXPECT_TRUE(st["result"]["success"].is_boolean());
    EXPECT_TRUE(st["result"]["response"].is_string());
    EXPECT_EQ(st["result"]["extensions"][home + "/xapi/extensions/expected"], "10");
    EXPECT_EQ(st["timestamp"], "2026-12-10T10:52:20Z");
  }
  EXPECT_EQ(statements[0]["result"]["response"], "1,\"2\"");
  // An unknown format is refused with 400.
  EXPECT_EQ(Status("GET", ClassPath("/attempts?format=pdf"), "", alice_.Headers()), 400);
  // One pupil's attempts.
  const std::string other = JoinAs(code_, 4);
  ASSERT_EQ(Status("POST", "/api/v1/attempts", json::array({Attempt(3)}).dump(), Bearer(other)),
            200);
  auto one = Get(ClassPath("/attempts?number=4"), alice_.Headers());
  ASSERT_TRUE(one);
  const json rows = json::parse(one->body);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["number"], 4);
  EXPECT_EQ(rows[0]["id"], Attempt(3)["id"]);
  // Pupil numbers run from 1 to 99, as for joining; out of range, not a number, or empty gives
  // 400.
  for (const char* bad : {"0", "100", "x", "-1", ""})
    EXPECT_EQ(Status("GET", ClassPath("/attempts?number=") + bad, "", alice_.Headers()), 400)
        << bad;
}

TEST_P(ApiTest, ExercisesAreDrawnFromTheirSeed) {
  auto svg = [&](const std::string& query) {
    auto r = Get("/api/v1/exercise.svg?" + query, alice_.Headers());
    return r ? std::make_pair(r->status, r->body) : std::make_pair(-1, std::string());
  };
  const auto first = svg("code=2781&subMode=0&seed=42");
  EXPECT_EQ(first.first, 200);
  EXPECT_NE(first.second.find("<svg"), std::string::npos);
  EXPECT_NE(first.second.find("<text"), std::string::npos);
  // The same code, sub-mode and seed give the same picture byte for byte; seed 43 gives another.
  EXPECT_EQ(svg("code=2781&subMode=0&seed=42"), first);
  EXPECT_NE(svg("code=2781&subMode=0&seed=43").second, first.second);
  // Unknown code, missing seed, a sub-mode that is not a number, a negative seed, and a seed of
  // 2^32 are all refused.
  for (const char* bad :
       {"code=9999&subMode=0&seed=1", "code=2781&subMode=0", "code=2781&subMode=x&seed=1",
        "code=2781&subMode=0&seed=-1", "code=2781&subMode=0&seed=4294967296"})
    EXPECT_EQ(svg(bad).first, 400) << bad;
}

TEST_P(ApiTest, EveryAnswerCarriesTheSecurityHeaders) {
  // Signed in and not, an unknown route, the teacher page, the health check and the QR picture all
  // must carry the headers.
  const std::pair<std::string, httplib::Headers> requests[] = {
      {"/api/v1/classes", alice_.Headers()},
      {"/api/v1/classes", {}},
      {"/api/v1/none", {}},
      {"/teacher/", {}},
      {"/healthz", {}},
      {ClassPath("/qr.svg"), alice_.Headers()},
  };
  for (const auto& [path, h] : requests) {
    auto r = Get(path, h);
    ASSERT_TRUE(r) << path;
    const std::string csp = r->get_header_value("Content-Security-Policy");
    EXPECT_NE(csp.find("script-src 'self'"), std::string::npos) << path;
    EXPECT_EQ(csp.find("unsafe-inline"), std::string::npos) << path;
    EXPECT_NE(csp.find("frame-ancestors 'none'"), std::string::npos) << path;
    EXPECT_EQ(r->get_header_value("X-Content-Type-Options"), "nosniff") << path;
    EXPECT_EQ(r->get_header_value("Referrer-Policy"), "no-referrer") << path;
  }
  // A fresh sign-in by bob, so a Set-Cookie header is sent.
  auto r = Post("/api/v1/session", json{{"user", "bob"}, {"password", kPassword}}.dump());
  ASSERT_TRUE(r);
  const std::string cookie = r->get_header_value("Set-Cookie");
  EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
  EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos);
  // The QR code draws the join address.
  auto qr = Get(ClassPath("/qr.svg"), alice_.Headers());
  ASSERT_TRUE(qr);
  EXPECT_EQ(qr->get_header_value("Content-Type"), "image/svg+xml");
  EXPECT_EQ(qr->body.rfind("<svg", 0), 0u);
}

// Behind a reverse proxy each client's joins count by its forwarded address.
class ProxiedApiTest : public ApiTest {
 protected:
  void SetUp() override {
    // Set before ApiTest::SetUp so it holds from the fixture's first sign-in and join.
    trustProxy_ = true;
    ApiTest::SetUp();
  }
};

TEST_P(ProxiedApiTest, JoinsCountByTheForwardedAddress) {
  const std::string join = json{{"code", code_}, {"number", 5}}.dump();
  // The two header values name different clients, so the second is not held back by the first's 20
  // joins.
  const httplib::Headers first = {{"X-Forwarded-For", "198.51.100.7, 10.0.0.1"}};
  const httplib::Headers second = {{"X-Forwarded-For", "10.0.0.2"}};
  for (int i = 0; i < 20; ++i) ASSERT_EQ(Status("POST", "/api/v1/join", join, first), 201) << i;
  EXPECT_EQ(Status("POST", "/api/v1/join", join, first), 429);
  EXPECT_EQ(Status("POST", "/api/v1/join", join, second), 201);
}

// The forwarded-address test runs against SQLite only.
INSTANTIATE_TEST_SUITE_P(Stores, ProxiedApiTest, testing::Values(Backend::kSqlite), BackendName);

// Each ApiTest runs once against SQLite and once against PostgreSQL, named by BackendName.
INSTANTIATE_TEST_SUITE_P(Stores, ApiTest, testing::Values(Backend::kSqlite, Backend::kPostgres),
                         BackendName);

}  // namespace
}  // namespace vl::server::test
