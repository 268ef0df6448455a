// The checks of untrusted input, and the sign-in lock, as pure functions.
#include "server/input.h"

#include <gtest/gtest.h>

#include "server/secrets.h"

namespace vl::server {
namespace {

TEST(ServerInput, Utf8IsCheckedByteForByte) {
  // Each pair is an input and whether ValidUtf8 must accept it; the empty string counts as valid.
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"abc", true},
      {"組合せ", true},
      {"\xF0\x9F\x98\x80", true},   // U+1F600
      {"\xC3", false},              // cut off
      {"\xC3\x28", false},          // bad continuation
      {"\xC0\xAF", false},          // overlong '/'
      {"\xE0\x80\xAF", false},      // overlong
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xFF", false},
      {"a\x80", false},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(ValidUtf8(text), valid) << text;
  // CharCount counts code points: three three-byte characters plus two ASCII letters are 5, while
  // the byte length is 11.
  EXPECT_EQ(CharCount("組合せab"), 5u);
}

TEST(ServerInput, UuidsAndDrillCodes) {
  // Hex digits in either case are accepted. A UUID without hyphens, with a non-hex digit, or with
  // one digit too many is rejected.
  EXPECT_TRUE(IsUuid("123e4567-e89b-12d3-a456-426614174000"));
  EXPECT_TRUE(IsUuid("123E4567-E89B-12D3-A456-426614174000"));
  EXPECT_FALSE(IsUuid("123e4567e89b12d3a456426614174000"));
  EXPECT_FALSE(IsUuid("123e4567-e89b-12d3-a456-42661417400g"));
  EXPECT_FALSE(IsUuid("123e4567-e89b-12d3-a456-4266141740000"));
  // Zero, a negative code, a neighbouring number and a value past 32 bits are all rejected.
  EXPECT_TRUE(KnownDrillCode(2772));
  EXPECT_FALSE(KnownDrillCode(0));
  EXPECT_FALSE(KnownDrillCode(-2772));
  EXPECT_FALSE(KnownDrillCode(2773));
  EXPECT_FALSE(KnownDrillCode(int64_t{1} << 40));
}

TEST(ServerInput, OptionalFieldsTakeTheirDefaults) {
  const int64_t now = 1796900000;
  // The attempt has no "try" or "seen" and a null "diagnosis". Its seed, 4294967295, is the
  // largest unsigned 32-bit value and must come back unchanged.
  const auto body = nlohmann::json::parse(R"([{"id":"123e4567-e89b-12d3-a456-426614174000",
    "time":1796899000,"code":2772,"subMode":1,"seed":4294967295,"answer":"できた",
    "expected":"","correct":true,"diagnosis":null}])");
  std::string why;
  auto batch = ParseAttempts(body, now, why);
  ASSERT_TRUE(batch) << why;
  ASSERT_EQ(batch->size(), 1u);
  const StoredAttempt& a = (*batch)[0];
  EXPECT_EQ(a.seed, 4294967295);
  EXPECT_EQ(a.tryNo, 1);
  EXPECT_FALSE(a.seen);
  EXPECT_EQ(a.diagnosis, "");
  EXPECT_EQ(a.answer, "できた");
  // A day ahead is allowed (a pupil's clock may be fast), a second more is not.
  auto at = [&](int64_t t) {
    auto j = body;
    j[0]["time"] = t;
    return ParseAttempts(j, now, why).has_value();
  };
  EXPECT_TRUE(at(now + kDay));
  EXPECT_FALSE(at(now + kDay + 1));
  // Both bounds are inclusive: kEarliest is accepted and one second before it is rejected.
  EXPECT_TRUE(at(kEarliest));
  EXPECT_FALSE(at(kEarliest - 1));
  // why keeps the message of the last failed call, which names the first attempt of the array as
  // "Attempt 1".
  EXPECT_NE(why.find("Attempt 1"), std::string::npos) << why;
  // 64 characters are allowed, 65 are not, counted as characters and not bytes.
  auto answer = [&](const std::string& s) {
    auto j = body;
    j[0]["answer"] = s;
    return ParseAttempts(j, now, why).has_value();
  };
  std::string kana;
  // "あ" is three bytes in UTF-8, so 64 of them are 192 bytes, still within the character limit.
  for (int i = 0; i < 64; ++i) kana += "あ";
  EXPECT_TRUE(answer(kana));
  EXPECT_FALSE(answer(kana + "あ"));
}

TEST(ServerInput, FiveFailuresWithinTheWindowLock) {
  const int64_t t = 1796900000, w = kFailureWindow;
  struct Case {
    std::vector<int64_t> failures;
    int64_t now, until;
  };
  // Each case gives the failure times, the current time, and the expected lock end, with 0 meaning
  // no lock. Five failures lock until the last one plus w, and the lock is over at exactly that
  // time. Five failures spanning exactly w do not lock. In the last case, the five newest failures
  // span w/2 + 2, so the lock runs to t + w + 2 + w.
  const Case cases[] = {
      {{}, t, 0},
      {{t, t + 1, t + 2, t + 3}, t + 4, 0},
      {{t, t + 1, t + 2, t + 3, t + 4}, t + 5, t + 4 + w},
      {{t, t + 1, t + 2, t + 3, t + 4}, t + 4 + w, 0},
      {{t, t + 1, t + 2, t + 3, t + w}, t + w + 1, 0},  // spread over more than the window
      {{t, t + w / 2, t + w - 1, t + w, t + w + 1, t + w + 2}, t + w + 3, t + w + 2 + w},
  };
  for (const Case& c : cases) EXPECT_EQ(LockedUntil(c.failures, c.now), c.until);
}

TEST(ServerSecrets, SecretsAreRandomAndHashed) {
  // InitSecrets must succeed before any random secret is drawn.
  ASSERT_TRUE(InitSecrets());
  const std::string a = RandomSecret(), b = RandomSecret();
  EXPECT_EQ(a.size(), 64u);
  EXPECT_NE(a, b);
  // The digest of a fixed input is compared with a fixed string, so HashSecret is deterministic.
  EXPECT_EQ(HashSecret("abc"), "ba7636373b41d9e2f21ad155e806639ad2ece9a3b7841b1c721466f4d865d212");
  EXPECT_TRUE(SameSecret(a, a));
  EXPECT_FALSE(SameSecret(a, b));
  EXPECT_FALSE(SameSecret(a, ""));
  const std::string hash = HashPassword("secret words");
  // A password hash starts with "$argon2id$", and checking against an empty hash never succeeds.
  EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u);
  EXPECT_TRUE(CheckPassword("secret words", hash));
  EXPECT_FALSE(CheckPassword("secret word", hash));
  EXPECT_FALSE(CheckPassword("secret words", ""));
  // Fifty codes are drawn; each must have 8 characters, all from kCodeAlphabet.
  for (int i = 0; i < 50; ++i) {
    const std::string code = NewJoinCode();
    ASSERT_EQ(code.size(), 8u);
    EXPECT_EQ(code.find_first_not_of(kCodeAlphabet), std::string::npos) << code;
  }
}

}  // namespace
}  // namespace vl::server
