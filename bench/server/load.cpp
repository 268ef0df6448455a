// Load driver for the class server: pupils' devices sending attempts at once, one thread per
// device group, each with its own kept-alive connection; or one teacher reading a page of the
// API again and again. Prints one line of JSON with the request latencies.
//
//   velorin-server-load send URL TOKENS ATTEMPTS BATCH [THREADS]
//     TOKENS: a file with one pupil token a line. Each pupil sends ATTEMPTS attempts in
//     requests of BATCH; THREADS (default: one per pupil) share the pupils.
//   velorin-server-load get URL PATH COOKIE TIMES
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Batch draws each attempt's code uniformly from this list.
constexpr int kKinds[] = {2769, 2770, 2771, 2772, 2775, 2776, 2777, 2778, 2779, 2781, 2782, 2787};

struct Split {
  std::string host;
  // Stays 80 when the URL names no port.
  int port = 80;
};

// "http://127.0.0.1:8080/" → host and port.
bool SplitUrl(const std::string& url, Split& out) {
  const std::string scheme = "http://";
  if (url.rfind(scheme, 0) != 0) return false;
  std::string rest = url.substr(scheme.size());
  rest = rest.substr(0, rest.find('/'));
  const auto colon = rest.rfind(':');
  out.host = rest.substr(0, colon);
  if (colon != std::string::npos) out.port = std::stoi(rest.substr(colon + 1));
  return !out.host.empty();
}

// Formats 128 random bits as UUID text. The third group is forced to start with 4 and the top bits
// of the fourth group to binary 10, so the text has the version-4 layout. The same generator state
// gives the same id.
std::string Uuid(std::mt19937_64& rng) {
  const uint64_t a = rng(), b = rng();
  char s[40];
  std::snprintf(s, sizeof s, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>(a & 0xfff),
                static_cast<unsigned>(0x8000 | ((b >> 48) & 0x3fff)),
                static_cast<unsigned long long>(b & 0xffffffffffffULL));
  return s;
}

// A batch of attempts as the pupils' side sends them: ASCII only, so no escaping is needed.
std::string Batch(std::mt19937_64& rng, int count, long long now) {
  std::string body = "[";
  for (int i = 0; i < count; ++i) {
    const int code = kKinds[rng() % std::size(kKinds)];
    const unsigned seed = static_cast<unsigned>(rng() % 1000000);
    // About three attempts in four are right. A wrong answer comes from a second formula: seed 100
    // gives expected "5" and wrong "12". The two formulas can agree, so correct is set by
    // comparing the strings, not from right.
    const bool right = rng() % 4 != 0;
    const std::string expected = std::to_string(seed % 97 + 2);
    const std::string answer = right ? expected : std::to_string(seed % 89 + 1);
    if (i) body += ',';
    // The time falls up to 86399 seconds before now.
    body +=
        "{\"id\":\"" + Uuid(rng) + "\",\"time\":" + std::to_string(now - (rng() % 86400)) +
        ",\"code\":" + std::to_string(code) + ",\"subMode\":0,\"seed\":" + std::to_string(seed) +
        ",\"answer\":\"" + answer + "\",\"expected\":\"" + expected +
        "\",\"correct\":" + (answer == expected ? "true" : "false") + ",\"try\":1,\"seen\":false}";
  }
  return body + "]";
}

// Nearest rank with no interpolation, at index min(n-1, p·n). With 200 samples, p=0.99 picks index
// 198; with 4 samples, p=0.5 picks index 2. Sorts v in place and returns 0 when there are no
// samples.
double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  return v[i];
}

// The failed requests by status (0: no answer).
struct Failures {
  // Add is called from every sender thread, so the map and the total change only under the lock.
  std::mutex lock;
  std::map<int, long long> byStatus;
  long long total = 0;
  void Add(int status) {
    std::lock_guard<std::mutex> hold(lock);
    ++byStatus[status];
    ++total;
  }
};

void Report(std::vector<double>& ms, double seconds, long long attempts, Failures& failed) {
  // Percentile sorts ms, which is what makes front() and back() below the minimum and maximum, so
  // these calls must stay before the printf.
  const double p50 = Percentile(ms, 0.50), p99 = Percentile(ms, 0.99);
  std::string statuses;
  // Builds the "status":count pairs, comma-separated, in ascending status order from the map.
  for (const auto& [status, n] : failed.byStatus)
    statuses +=
        (statuses.empty() ? "\"" : ",\"") + std::to_string(status) + "\":" + std::to_string(n);
  std::printf(
      "{\"requests\":%zu,\"attempts\":%lld,\"errors\":%lld,\"failed\":{%s},\"seconds\":%.3f,"
      "\"attempts_per_s\":%.0f,\"min_ms\":%.2f,\"p50_ms\":%.2f,\"p99_ms\":%.2f,\"max_ms\":%.2f}\n",
      ms.size(), attempts, failed.total, statuses.c_str(), seconds,
      seconds > 0 ? static_cast<double>(attempts) / seconds : 0, ms.empty() ? 0 : ms.front(), p50,
      p99, ms.empty() ? 0 : ms.back());
}

int Send(const Split& where, const std::string& tokensFile, int attempts, int batch, int threads) {
  std::vector<std::string> tokens;
  std::ifstream in(tokensFile);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) tokens.push_back(line);
  // Exit code 2 covers an empty or unreadable token file and an ATTEMPTS or BATCH below 1; blank
  // lines in the file are skipped.
  if (tokens.empty() || attempts < 1 || batch < 1) {
    std::fprintf(stderr, "velorin-server-load: no tokens in %s\n", tokensFile.c_str());
    return 2;
  }
  // THREADS of 0 or less gives one thread per pupil; main passes 0 when THREADS is omitted.
  if (threads < 1) threads = static_cast<int>(tokens.size());
  // One wall-clock time for all batches, taken before any thread starts, so every attempt time is
  // counted back from the same moment.
  const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
  // One latency vector per thread. Each thread writes only its own vector, so no lock is needed,
  // and the vectors are merged after join.
  std::vector<std::vector<double>> latencies(threads);
  Failures failed;
  // Counts attempts, not requests, and only from answers with status 200.
  std::atomic<long long> sent{0};
  // ready and go form a start barrier. Each thread counts itself ready after building its plan and
  // client, then spins until go is set. The main thread waits for all of them, takes the start
  // time and sets go, so the measured seconds leave out body building.
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      // A fixed seed per thread index makes the bodies, ids included, the same on every run with
      // the same arguments.
      std::mt19937_64 rng(0x5eed0000ULL + static_cast<unsigned>(t));
      // Every body is made before the start, so the clock measures the server.
      struct Request {
        const std::string* token;
        std::string body;
        int count;
      };
      std::vector<Request> plan;
      // Pupils are dealt round-robin: with 10 tokens and 3 threads, thread 0 takes pupils 0, 3, 6
      // and 9. A thread whose index is past the last pupil gets no requests.
      for (size_t p = static_cast<size_t>(t); p < tokens.size(); p += static_cast<size_t>(threads))
        for (int done = 0; done < attempts; done += batch) {
          // The last request carries the remainder, so ATTEMPTS 25 with BATCH 10 gives requests of
          // 10, 10 and 5.
          const int n = std::min(batch, attempts - done);
          // The pointer into tokens stays valid because tokens is not changed once the threads
          // start.
          plan.push_back({&tokens[p], Batch(rng, n, now), n});
        }
      // One client per thread with keep-alive, so each thread reuses its own connection for all
      // its requests.
      httplib::Client client(where.host, where.port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);  // as browsers send
      client.set_connection_timeout(10);
      client.set_read_timeout(30);
      ++ready;
      while (!go) std::this_thread::yield();
      for (const Request& r : plan) {
        const httplib::Headers headers = {{"Authorization", "Bearer " + *r.token}};
        const auto start = Clock::now();
        auto res = client.Post("/api/v1/attempts", headers, r.body, "application/json");
        const std::chrono::duration<double, std::milli> took = Clock::now() - start;
        // Failed requests are timed too, so a timed-out request counts in the latencies.
        latencies[t].push_back(took.count());
        // Status 0 stands for no response at all, such as a connection or read timeout.
        if (!res || res->status != 200)
          failed.Add(res ? res->status : 0);
        else
          sent += r.count;
      }
    });
  }
  while (ready < threads) std::this_thread::yield();
  const auto start = Clock::now();
  go = true;
  for (auto& th : pool) th.join();
  const std::chrono::duration<double> seconds = Clock::now() - start;
  std::vector<double> all;
  for (auto& v : latencies) all.insert(all.end(), v.begin(), v.end());
  Report(all, seconds.count(), sent, failed);
  // Any failed request makes the exit code 1.
  return failed.total ? 1 : 0;
}

// Times repeated GETs over one kept-alive connection. Attempts is reported as 0, so attempts_per_s
// is 0.
int Get(const Split& where, const std::string& path, const std::string& cookie, int times) {
  httplib::Client client(where.host, where.port);
  client.set_keep_alive(true);
  client.set_read_timeout(30);
  const httplib::Headers headers = {{"Cookie", cookie}};
  std::vector<double> ms;
  Failures failed;
  const auto begin = Clock::now();
  for (int i = 0; i < times; ++i) {
    const auto start = Clock::now();
    auto res = client.Get(path.c_str(), headers);
    const std::chrono::duration<double, std::milli> took = Clock::now() - start;
    ms.push_back(took.count());
    if (!res || res->status != 200) failed.Add(res ? res->status : 0);
  }
  const std::chrono::duration<double> seconds = Clock::now() - begin;
  Report(ms, seconds.count(), 0, failed);
  return failed.total ? 1 : 0;
}

}  // namespace

// a drops the program name, so a[0] is the mode. send needs at least five arguments, with an
// optional sixth for THREADS; get needs exactly five. Anything else, including a URL that SplitUrl
// rejects, prints the usage and exits with 2.
int main(int argc, char** argv) {
  const std::vector<std::string> a(argv + 1, argv + argc);
  Split where;
  if (a.size() >= 5 && a[0] == "send" && SplitUrl(a[1], where))
    return Send(where, a[2], std::stoi(a[3]), std::stoi(a[4]), a.size() > 5 ? std::stoi(a[5]) : 0);
  if (a.size() == 5 && a[0] == "get" && SplitUrl(a[1], where))
    return Get(where, a[2], a[3], std::stoi(a[4]));
  std::fprintf(stderr,
               "usage: velorin-server-load send URL TOKENS ATTEMPTS BATCH [THREADS]\n"
               "       velorin-server-load get URL PATH COOKIE TIMES\n");
  return 2;
}
