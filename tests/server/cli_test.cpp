// velorin-server as a program: its command line, its first line on stdout, TLS and SIGTERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A child velorin-server with its stdin, stdout and stderr on pipes.
class Child {
 public:
  // In the forked child, dup2 puts the pipe ends on descriptors 0, 1 and 2, and execv then runs
  // the binary at VELORIN_SERVER_BINARY with that path as argv[0] and the given args after it.
  explicit Child(const std::vector<std::string>& args) {
    int in[2], out[2], err[2];
    // When a pipe cannot be made, the constructor returns before forking, so pid_ and every
    // descriptor stay at -1.
    if (pipe(in) || pipe(out) || pipe(err)) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      dup2(err[1], 2);
      // Every original pipe descriptor is closed in the child. Otherwise the child would hold
      // spare write ends of its own stdout and stderr pipes, and the parent's reads would never
      // reach end of file.
      for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
      std::vector<char*> argv{const_cast<char*>(VELORIN_SERVER_BINARY)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      // _exit skips the exit handlers of the forked copy of the test process. Wait then reports a
      // failed execv as status 127.
      _exit(127);
    }
    // The parent closes the ends it does not use. If it kept out[1] or err[1], ReadAll would block
    // forever, because a write end would still be open in this process.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1], out_ = out[0], err_ = err[0];
  }
  // A child with no status yet is killed with SIGKILL and reaped, so no process outlives the test.
  // Then every descriptor still open is closed.
  ~Child() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
    for (int fd : {in_, out_, err_})
      if (fd >= 0) close(fd);
  }

  // The string is sent, then stdin is closed so the child sees end of input, for example after a
  // password line.
  void Write(const std::string& s) {
    if (write(in_, s.data(), s.size()) < 0) return;
    close(in_);
    in_ = -1;
  }
  // One line of stdout, without its end.
  std::string ReadLine() {
    std::string line;
    char c;
    while (read(out_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }
  // The loop runs until read gives 0 or an error, so the call blocks until every write end is
  // closed, normally when the child exits.
  static std::string ReadAll(int fd) {
    std::string s;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<size_t>(n));
    return s;
  }
  std::string Out() { return ReadAll(out_); }
  std::string Err() { return ReadAll(err_); }
  void Signal(int sig) { kill(pid_, sig); }
  // The exit status; 1000 + the signal when a signal ended it.
  int Wait() {
    if (status_ >= 0) return status_;
    int st = 0;
    waitpid(pid_, &st, 0);
    // For example, exit(2) gives 2 and death by SIGKILL (9) gives 1009. The result is cached, so a
    // second call does not wait on a pid that was already reaped.
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 1000 + WTERMSIG(st);
    return status_;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  int status_ = -1;
};

class CliTest : public testing::Test {
 protected:
  void SetUp() override {
    // The directory is named after the process id, and leftovers from an earlier run are removed
    // before it is made.
    dir_ = fs::temp_directory_path() / ("velorin-cli-test-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Data() const { return dir_.string(); }

  // Starts the server on a free port; its port from the first line.
  int Start(Child& child) {
    const std::string line = child.ReadLine();
    std::smatch m;
    static const std::regex ready(R"(velorin-server: serving https?://127\.0\.0\.1:(\d+)/)");
    EXPECT_TRUE(std::regex_match(line, m, ready)) << line;
    return m.empty() ? 0 : std::stoi(m[1]);
  }

  fs::path dir_;
};

TEST_F(CliTest, AFaultyCommandLineGivesOneLineAndStatus2) {
  // Each command line must be refused: no arguments, a flag without its value, an unknown flag,
  // and a missing data directory. Also refused are a non-numeric or out-of-range port, a
  // certificate without a key, and a missing site. So are an unreachable PostgreSQL, unreadable
  // TLS files, a subcommand without its name, and a header value carrying CR LF.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--data"},
      {"--data", Data(), "--bogus"},
      {"--data", (dir_ / "missing").string()},
      {"--data", Data(), "--port", "http"},
      {"--data", Data(), "--port", "70000"},
      {"--data", Data(), "--tls-cert", "cert.pem"},
      {"--data", Data(), "--site", (dir_ / "missing").string()},
      {"--data", Data(), "--postgres", "postgresql://127.0.0.1:1/none"},
      {"--data", Data(), "--tls-cert", (dir_ / "no.pem").string(), "--tls-key",
       (dir_ / "no.key").string(), "--port", "0"},
      {"--data", Data(), "add-teacher"},
      {"--data", Data(), "--frame-ancestors", "'self'\r\nSet-Cookie: x=y"},
  };
  for (const auto& args : cases) {
    Child child(args);
    // Stderr is read to end of file before Wait, so the child cannot stall on a full pipe while
    // the test waits for it.
    const std::string err = child.Err();
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_EQ(child.Wait(), 2) << joined;
    // rfind with position 0 is a prefix test: it gives 0 only when err starts with the prefix.
    EXPECT_EQ(err.rfind("velorin-server: ", 0), 0u) << joined << ": " << err;
    // Exactly one newline means the message is a single line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << joined << ": " << err;
  }
  // Asking for help is no fault: the usage goes to standard output.
  Child help({"--help"});
  EXPECT_NE(help.Out().find("add-teacher NAME"), std::string::npos);
  EXPECT_EQ(help.Wait(), 0);
}

TEST_F(CliTest, AddsTeachersAndServesUntilSigterm) {
  {
    // Without --password-stdin, the command prints a generated password on stdout.
    Child add({"--data", Data(), "add-teacher", "sensei"});
    const std::string out = add.Out();
    EXPECT_EQ(add.Wait(), 0);
    EXPECT_NE(out.find("password: "), std::string::npos) << out;
  }
  {
    Child add({"--data", Data(), "add-teacher", "tanaka", "--password-stdin"});
    add.Write("a long password\n");
    EXPECT_EQ(add.Wait(), 0);
  }
  {
    // Adding an existing name again must fail with status 2.
    Child again({"--data", Data(), "add-teacher", "tanaka", "--password-stdin"});
    again.Write("another password\n");
    EXPECT_EQ(again.Wait(), 2);
    EXPECT_NE(again.Err().find("exists already"), std::string::npos);
  }
  // Port 0 lets the server pick a free port, which Start reads from its first line.
  Child server({"--data", Data(), "--port", "0", "--trust-proxy", "--frame-ancestors", "'self'"});
  const int port = Start(server);
  ASSERT_GT(port, 0);
  httplib::Client client("127.0.0.1", port);
  auto health = client.Get("/healthz");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  EXPECT_EQ(health->body, "ok\n");
  EXPECT_NE(health->get_header_value("Content-Security-Policy").find("frame-ancestors 'self'"),
            std::string::npos);
  auto signIn = client.Post("/api/v1/session", R"({"user":"tanaka","password":"a long password"})",
                            "application/json");
  ASSERT_TRUE(signIn);
  EXPECT_EQ(signIn->status, 200);
  // SIGTERM must lead to a normal exit with status 0, not the 1015 that Wait reports for death by
  // that signal.
  server.Signal(SIGTERM);
  EXPECT_EQ(server.Wait(), 0);
  // Each request is logged, without the password.
  const std::string log = server.Err();
  EXPECT_NE(log.find("127.0.0.1 GET /healthz 200\n"), std::string::npos) << log;
  EXPECT_NE(log.find("127.0.0.1 POST /api/v1/session 200\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("a long password"), std::string::npos) << log;
}

TEST_F(CliTest, ServesOverTls) {
  const std::string cert = (dir_ / "cert.pem").string(), key = (dir_ / "key.pem").string();
  const std::string make =
      "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1"
      " -keyout " +
      key + " -out " + cert + " >/dev/null 2>&1";
  // The test is skipped, not failed, when the openssl command is missing or fails.
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a certificate";
  {
    Child add({"--data", Data(), "add-teacher", "tanaka", "--password-stdin"});
    add.Write("a long password\n");
    ASSERT_EQ(add.Wait(), 0);
  }
  Child server({"--data", Data(), "--port", "0", "--tls-cert", cert, "--tls-key", key});
  const int port = Start(server);
  ASSERT_GT(port, 0);
  httplib::SSLClient client("127.0.0.1", port);
  // Verification is off because the certificate is self-signed.
  client.enable_server_certificate_verification(false);
  auto r = client.Post("/api/v1/session", R"({"user":"tanaka","password":"a long password"})",
                       "application/json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  // Over TLS, the session cookie must carry Secure and the answer must carry
  // Strict-Transport-Security.
  EXPECT_NE(r->get_header_value("Set-Cookie").find("; Secure"), std::string::npos);
  EXPECT_EQ(r->get_header_value("Strict-Transport-Security"), "max-age=31536000");
  // Plain HTTP to the TLS port gets no answer.
  httplib::Client plain("127.0.0.1", port);
  auto none = plain.Get("/healthz");
  // No result at all, or any status other than 200, counts as no answer.
  EXPECT_TRUE(!none || none->status != 200);
  server.Signal(SIGTERM);
  EXPECT_EQ(server.Wait(), 0);
}

}  // namespace
