/*
 * Turns stored attempts and class data into what the server sends: JSON for one attempt, for a
 * class and for the class summary, a CSV text and a list of xAPI statements. Every function builds
 * its result only from its arguments and keeps no state. ClassCsv and XapiStatements look up each
 * drill's name through DrillKindName and convert it from UTF-16 to UTF-8. XapiStatements stamps
 * its times through UtcIsoTime.
 */
#include "server/exports.h"

#include <ctime>
#include <map>

#include "drill/drill_marking.h"
#include "platform/record/learning_record.h"
#include "platform/text.h"

namespace vl::server {

using nlohmann::json;

json AttemptJson(const StoredAttempt& a) {
  return {
      {"id", a.id},     {"time", a.time},     {"code", a.code},           {"subMode", a.subMode},
      {"seed", a.seed}, {"answer", a.answer}, {"expected", a.expected},   {"correct", a.correct},
      {"try", a.tryNo}, {"seen", a.seen},     {"diagnosis", a.diagnosis}, {"number", a.number}};
}

// joinOpen is now < joinUntil. With joinUntil 1000, now 999 is open and now 1000 is closed.
json ClassJson(const ClassInfo& c, int64_t now) {
  return {{"id", c.id},
          {"name", c.name},
          {"code", c.code},
          {"joinOpen", now < c.joinUntil},
          {"joinUntil", c.joinUntil},
          {"pupils", c.pupils}};
}

json SummaryJson(const std::vector<int>& numbers, const std::vector<SummaryCell>& cells,
                 const std::vector<Mistake>& mistakes) {
  // The std::map keeps pupils sorted by number. Seeding every number with an empty object lists
  // pupils who have no cells, and a cell whose number is missing from numbers still creates its
  // own row.
  std::map<int, json> kinds;
  for (int n : numbers) kinds[n] = json::object();
  for (const SummaryCell& c : cells)
    kinds[c.number][std::to_string(c.code)] = {
        {"attempts", c.attempts}, {"correct", c.correct}, {"last", c.last}};
  json pupils = json::array();
  for (auto& [n, k] : kinds) pupils.push_back({{"number", n}, {"kinds", std::move(k)}});
  json byCode = json::object();
  for (const Mistake& m : mistakes) {
    json row = {{"answer", m.answer}, {"expected", m.expected}, {"count", m.count}};
    if (!m.diagnosis.empty()) row["diagnosis"] = m.diagnosis;
    // On a new code, operator[] yields null and push_back turns it into an array. Within one code,
    // mistakes keep their given order.
    byCode[std::to_string(m.code)].push_back(std::move(row));
  }
  return {{"pupils", std::move(pupils)}, {"mistakes", std::move(byCode)}};
}

namespace {

// Quotes the text only when it holds a comma, a quote, CR or LF, and doubles each quote inside.
// For example, a"b,c becomes "a""b,c".
void Field(std::string& out, const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) {
    out += s;
    return;
  }
  out += '"';
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

std::string ClassCsv(const std::vector<StoredAttempt>& attempts) {
  // These are the UTF-8 byte-order mark that the header in exports.h describes, written before the
  // column titles.
  std::string out = "\xEF\xBB\xBF";
  out +=
      "出席番号,日時,ドリル,コード,サブモード,シード,答え,正しい答え,判定,回目,"
      "答えかヒントを見た,間違いの種類,ID\r\n";
  for (const StoredAttempt& a : attempts) {
    out += std::to_string(a.number) + ',';
    Field(out, IsoTime(a.time));
    out += ',';
    Field(out, Utf16ToUtf8(DrillKindName(a.code)));
    // The number, code, subMode and seed are integers, and the id is appended unquoted, so none of
    // them goes through Field.
    out += ',' + std::to_string(a.code) + ',' + std::to_string(a.subMode) + ',' +
           std::to_string(a.seed) + ',';
    Field(out, a.answer);
    out += ',';
    Field(out, a.expected);
    out += a.correct ? ",正解," : ",不正解,";
    out += std::to_string(a.tryNo) + (a.seen ? ",はい," : ",いいえ,");
    Field(out, a.diagnosis);
    out += ',' + a.id + "\r\n";
  }
  return out;
}

// gmtime_r converts the time as UTC. For example, t = 0 gives 1970-01-01T00:00:00Z, twenty
// characters, which fits in buf with its terminator.
std::string UtcIsoTime(int64_t t) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

json XapiStatements(const std::vector<StoredAttempt>& attempts, int64_t classId,
                    const std::string& origin) {
  const std::string ext = origin + "/xapi/extensions/";
  json out = json::array();
  for (const StoredAttempt& a : attempts) {
    json result = {{"success", a.correct},
                   {"response", a.answer},
                   {"extensions",
                    {{ext + "expected", a.expected},
                     {ext + "try", a.tryNo},
                     {ext + "seen", a.seen},
                     {ext + "diagnosis", a.diagnosis}}}};
    // The statement id is the attempt's id, so sending the same attempt twice yields the same id.
    // The actor's name joins class and pupil: class 7, pupil 12 gives "7-12".
    out.push_back(
        {{"id", a.id},
         {"version", "1.0.3"},
         {"actor",
          {{"objectType", "Agent"},
           {"account",
            {{"homePage", origin},
             {"name", std::to_string(classId) + "-" + std::to_string(a.number)}}}}},
         {"verb",
          {{"id", "http://adlnet.gov/expapi/verbs/answered"},
           {"display", {{"en-US", "answered"}, {"ja-JP", "解答した"}}}}},
         {"object",
          {{"objectType", "Activity"},
           {"id", origin + "/drills/" + std::to_string(a.code)},
           {"definition",
            {{"name", {{"ja-JP", Utf16ToUtf8(DrillKindName(a.code))}}},
             {"type", "http://adlnet.gov/expapi/activities/cmi.interaction"},
             {"interactionType", "fill-in"}}}}},
         {"result", std::move(result)},
         {"context", {{"extensions", {{ext + "subMode", a.subMode}, {ext + "seed", a.seed}}}}},
         {"timestamp", UtcIsoTime(a.time)}});
  }
  return out;
}

}  // namespace vl::server
