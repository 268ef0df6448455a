// Checks of what the server is sent: request bodies are untrusted, so each value is checked
// for its type, its range and its text before anything is stored.
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/store.h"

namespace vl::server {

inline constexpr size_t kMaxBody = 1 << 20;  // bytes
inline constexpr size_t kMaxBatch = 500;
inline constexpr size_t kMaxChars = 64;           // characters in any string
inline constexpr int64_t kEarliest = 1577836800;  // 2020-01-01T00:00:00Z
inline constexpr int64_t kDay = 24 * 60 * 60;
inline constexpr int kMaxNumber = 99;

bool ValidUtf8(std::string_view s);
// The number of characters (code points) in valid UTF-8.
size_t CharCount(std::string_view s);
// 8-4-4-4-12 hexadecimal digits.
bool IsUuid(std::string_view s);
// A drill code the drills know.
bool KnownDrillCode(int64_t code);

// A parsed JSON body, or nothing with a sentence saying why.
std::optional<nlohmann::json> ParseBody(const std::string& body, std::string& why);

// A string member: present (unless optional), a string, valid, at most kMaxChars characters.
// Nothing with why set when it is not.
std::optional<std::string> StringField(const nlohmann::json& obj, const char* name,
                                       std::string& why, bool optional = false);
// An integer member within [lo, hi].
std::optional<int64_t> IntField(const nlohmann::json& obj, const char* name, int64_t lo, int64_t hi,
                                std::string& why, bool optional = false);
std::optional<bool> BoolField(const nlohmann::json& obj, const char* name, std::string& why,
                              bool optional = false);

// The attempts of an upload, each checked; times must lie between 2020 and a day after now.
// Nothing, with a sentence naming the first fault, when any attempt is wrong.
std::optional<std::vector<StoredAttempt>> ParseAttempts(const nlohmann::json& body, int64_t now,
                                                        std::string& why);

// Sign-in throttling: five failures within a window lock the user for a window after the
// fifth. failures are the times of failed sign-ins, oldest first; 0 when not locked.
inline constexpr int kMaxFailures = 5;
inline constexpr int64_t kFailureWindow = 15 * 60;
int64_t LockedUntil(const std::vector<int64_t>& failures, int64_t now);

}  // namespace vl::server
