// What the server answers with: attempts and the class summary as JSON, the attempts as CSV for
// a spreadsheet and as xAPI statements for a learning record store.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server/store.h"

namespace vl::server {

nlohmann::json AttemptJson(const StoredAttempt& a);
nlohmann::json ClassJson(const ClassInfo& c, int64_t now);

// The class table: every pupil (by number) with their cells, and the frequent mistakes.
nlohmann::json SummaryJson(const std::vector<int>& numbers, const std::vector<SummaryCell>& cells,
                           const std::vector<Mistake>& mistakes);

// UTF-8 with a byte-order mark, CRLF line ends, ISO 8601 times: the record page's columns
// after the pupil's number, then the try, whether help was seen, the diagnosis and the id.
std::string ClassCsv(const std::vector<StoredAttempt>& attempts);

// "2026-12-09T01:45:00Z".
std::string UtcIsoTime(int64_t t);

// xAPI 1.0.3 statements, one per attempt; origin is the server's address ("https://host").
nlohmann::json XapiStatements(const std::vector<StoredAttempt>& attempts, int64_t classId,
                              const std::string& origin);

}  // namespace vl::server
