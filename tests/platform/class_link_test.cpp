/*
 * Tests the parts of joining a class that need no server. These are normalising class codes, pupil
 * numbers and addresses typed in any width, keeping membership in settings, building the join and
 * attempts requests, reading a join answer into a Japanese message, and the record page's status
 * line. Join answers are hand-made responses of a status and a body.
 */
#include "platform/class_link.h"

#include <gtest/gtest.h>

#include "platform/script/json.h"
#include "platform/settings.h"
#include "support/attempt_row.h"

namespace vl::testing {
namespace {

TEST(ClassLinkTest, ClassCodesInAnyCaseAndWidth) {
  EXPECT_EQ(NormaliseClassCode(u"abcd2345"), "ABCD2345");
  EXPECT_EQ(NormaliseClassCode(u"ＡＢｃｄ２３４５"), "ABCD2345");
  EXPECT_EQ(NormaliseClassCode(u" abcd-2345 "), "ABCD2345");
  // Case, full width, spaces, ideographic spaces and hyphens are all folded away, leaving eight
  // upper-case ASCII characters.
  EXPECT_EQ(NormaliseClassCode(u"ＡＢＣＤ　２３４５"), "ABCD2345");
  // Only exactly eight letters and digits pass. "----" is refused because nothing is left once its
  // hyphens are dropped.
  for (const char16_t* bad : {u"", u"ABCD234", u"ABCD23456", u"ABCD23_5", u"ABCDあ345", u"----"})
    EXPECT_FALSE(NormaliseClassCode(bad)) << Json(std::u16string_view(bad)).Dump();
}

TEST(ClassLinkTest, PupilNumbersFromOneToNinetyNine) {
  EXPECT_EQ(ReadPupilNumber(u"1"), 1);
  EXPECT_EQ(ReadPupilNumber(u" 99 "), 99);
  // A full-width leading zero is accepted here, but "00" is zero and is refused. Unlike
  // WorksheetNumber, a plus sign is refused.
  EXPECT_EQ(ReadPupilNumber(u"０７"), 7);
  EXPECT_EQ(ReadPupilNumber(u"１２"), 12);
  for (const char16_t* bad : {u"", u"0", u"00", u"100", u"-1", u"1a", u"1 2", u"+5"})
    EXPECT_FALSE(ReadPupilNumber(bad)) << Json(std::u16string_view(bad)).Dump();
}

TEST(ClassLinkTest, ServerAddresses) {
  EXPECT_EQ(NormaliseServer(u"192.168.1.10:8080"), "http://192.168.1.10:8080");
  EXPECT_EQ(NormaliseServer(u" https://school.example/ "), "https://school.example");
  // A full-width scheme, colon and slashes are folded to ASCII.
  EXPECT_EQ(NormaliseServer(u"ｈｔｔｐ：／／ｈｏｓｔ"), "http://host");
  // Other schemes, an empty host, spaces and quotes are refused.
  for (const char16_t* bad : {u"", u"   ", u"ftp://host", u"http://", u"host name", u"a\"b"})
    EXPECT_FALSE(NormaliseServer(bad)) << Json(std::u16string_view(bad)).Dump();
}

TEST(ClassLinkTest, MembershipIsKeptAndForgottenWhole) {
  MemorySettings s;
  EXPECT_FALSE(LoadMembership(s).Joined());
  s.Set(kKeyRevoked, "1");
  // Fields in order: server, token, class name and number. Saving clears the revoked flag that was
  // set before.
  ASSERT_TRUE(SaveMembership(s, {"http://h", "t", "ABCDEFGH", 12}));
  const Membership m = LoadMembership(s);
  EXPECT_TRUE(m.Joined());
  EXPECT_FALSE(m.revoked);
  EXPECT_EQ(m.className, "ABCDEFGH");
  EXPECT_EQ(m.number, 12);
  // LeaveClass removes the number key as well, not only the token.
  LeaveClass(s);
  EXPECT_FALSE(LoadMembership(s).Joined());
  EXPECT_FALSE(s.Get(kKeyNumber));
}

TEST(ClassLinkTest, JoinAnswersInPlainJapanese) {
  const HttpRequest r = JoinRequest("http://h", "ABCDEFGH", 5);
  EXPECT_EQ(r.path, "/api/v1/join");
  // The body carries the code and then the number, in that key order.
  EXPECT_EQ(Json::Parse(r.body)->Dump(), R"({"code":"ABCDEFGH","number":5})");
  auto join = [](int status, std::string body) {
    return ReadJoinAnswer("http://h", "ABCDEFGH", 5, {status, std::move(body), ""});
  };
  const JoinOutcome ok = join(201, R"({"pupil":3,"token":"abc","class":9})");
  ASSERT_TRUE(ok.joined);
  EXPECT_EQ(ok.joined->token, "abc");
  // The number comes from the request (5), not from the answer's "pupil" field (3).
  EXPECT_EQ(ok.joined->number, 5);
  EXPECT_NE(join(404, R"({"error":"x"})").error.find(u"受付が終わって"), std::u16string::npos);
  // Status 0 stands for no response at all.
  EXPECT_NE(join(0, "").error.find(u"応答がありません"), std::u16string::npos);
  // Anything that is not a token keeps nothing.
  for (const char* body : {"", "<html>", R"({"token":""})", R"({"token":5})", R"({"token":"a b"})"})
    EXPECT_FALSE(join(201, body).joined) << body;
  EXPECT_FALSE(join(500, "").joined);
}

TEST(ClassLinkTest, AttemptsAsTheServerTakesThem) {
  // Row takes time, code, seed, the answer as typed, the expected answer and whether it was right,
  // as the JSON below shows. The full-width answer is sent unchanged.
  Attempt a = Row(1700000000, 2772, 42, u"１０", u"10", false);
  a.subMode = 1;
  a.id = "0b7f9c7e-4a4e-4c8e-9f57-1f1a2b3c4d5e";
  a.tryNo = 2;
  a.seen = true;
  a.diagnosis = "order";
  const auto j = Json::Parse(AttemptsJson({a}));
  ASSERT_TRUE(j && j->IsArray());
  EXPECT_EQ((*j).AsArray()[0].Dump(),
            R"({"id":"0b7f9c7e-4a4e-4c8e-9f57-1f1a2b3c4d5e","time":1700000000,"code":2772,)"
            R"("subMode":1,"seed":42,"answer":"１０","expected":"10","correct":false,"try":2,)"
            R"("seen":true,"diagnosis":"order"})");
  // The request takes its server and token from the membership.
  const HttpRequest r = AttemptsRequest({"http://h", "tok", "C", 1}, {a});
  EXPECT_EQ(r.token, "tok");
  EXPECT_EQ(r.base, "http://h");
}

TEST(ClassLinkTest, StatusLine) {
  // OutboxCounts are {sent, unsent}. Without a membership the counts are not shown.
  EXPECT_EQ(OutboxStatusLine({}, {3, 1}, std::nullopt), u"クラスに参加していません");
  const Membership m{"http://h", "t", "C", 1};
  EXPECT_EQ(OutboxStatusLine(m, {120, 3}, std::nullopt), u"先生に送信済み 120件・未送信 3件");
  const std::u16string withTime = OutboxStatusLine(m, {120, 3}, 1700000000);
  // With a time of the last send, only the prefix and the closing bracket are checked.
  EXPECT_EQ(withTime.rfind(u"先生に送信済み 120件・未送信 3件（最後の送信 ", 0), 0u);
  EXPECT_EQ(withTime.back(), u'）');
  Membership refused = m;
  refused.revoked = true;
  // A revoked membership asks the pupil to join again, whatever the counts.
  EXPECT_NE(OutboxStatusLine(refused, {1, 1}, std::nullopt).find(u"もう一度クラスに参加"),
            std::u16string::npos);
}

}  // namespace
}  // namespace vl::testing
