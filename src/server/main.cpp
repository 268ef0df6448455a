// velorin-server: the class server's command line (kUsage below).
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "server/secrets.h"
#include "server/server.h"
#include "server/store.h"

namespace fs = std::filesystem;
using namespace vl::server;

namespace {

// The pool size handed to the PostgreSQL store; the SQLite store is opened without it.
constexpr int kWorkers = 8;

// Printed to stdout by --help or -h, which exits with status 0; an unknown option only points to
// it.
constexpr char kUsage[] =
    "Usage: velorin-server --data DIR [--bind ADDR] [--port N] [--postgres URL] [--site DIR]\n"
    "                      [--teacher-pages DIR] [--tls-cert FILE --tls-key FILE]\n"
    "                      [--frame-ancestors SOURCES] [--public-url URL] [--trust-proxy]\n"
    "                      [--quiet]\n"
    "       velorin-server --data DIR [--postgres URL] add-teacher NAME [--password-stdin]\n"
    "\n"
    "  --data DIR        the folder the server keeps its files in (SQLite unless --postgres)\n"
    "  --bind, --port    where it listens (127.0.0.1 and 8080 unless given)\n"
    "  --postgres URL    keep the classes in PostgreSQL instead\n"
    "  --site DIR        the pupils' pages, served at /\n"
    "  --teacher-pages DIR  the teacher's pages, served at /teacher/\n"
    "  --tls-cert FILE --tls-key FILE  serve HTTPS\n"
    "  --frame-ancestors SOURCES  pages that may embed the site\n"
    "  --public-url URL  the address pupils use, for join links and QR codes\n"
    "  --trust-proxy     count joins by the address in X-Forwarded-For (behind a proxy)\n"
    "  --quiet           log no requests\n"
    "  add-teacher NAME  add a teacher and print a new password (or read it from stdin)\n";

// One line naming the problem; libraries' messages may span several.
int Fail(std::string line) {
  // Joins the message onto one line: tabs, CR and LF become spaces, runs of spaces shrink to one,
  // and leading and trailing ones go, so "a\n  b\n" prints as "a b". The 2 returned is main's exit
  // status for every error.
  std::string one;
  for (char c : line) {
    if (c == '\n' || c == '\t' || c == '\r') c = ' ';
    if (c != ' ' || (!one.empty() && one.back() != ' ')) one += c;
  }
  while (!one.empty() && one.back() == ' ') one.pop_back();
  std::fprintf(stderr, "velorin-server: %s\n", one.c_str());
  return 2;
}

fs::path ExecutableDir() {
  std::error_code ec;
  // On Linux /proc/self/exe links to the running binary; where it cannot be read, the working
  // directory itself stands in for the binary's folder.
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : p.parent_path();
}

// The first folder of the list that exists, or empty.
std::string FirstDir(const std::vector<fs::path>& dirs) {
  std::error_code ec;
  for (const fs::path& d : dirs)
    if (fs::is_directory(d, ec)) return d.string();
  return {};
}

int AddTeacher(Store& store, const std::string& name, bool fromStdin) {
  if (name.empty() || name.size() > 64) return Fail("a teacher's name has 1 to 64 characters");
  std::string password;
  // Only the first line is read, and a trailing CR from a CRLF line is dropped before the length
  // check; lengths count bytes, not characters.
  if (fromStdin) {
    std::getline(std::cin, password);
    if (!password.empty() && password.back() == '\r') password.pop_back();
    if (password.size() < 8 || password.size() > 64)
      return Fail("the password needs 8 to 64 characters");
  } else {
    password = NewPassword();
  }
  // An empty hash means hashing failed, and a false from the store is reported as a taken name;
  // the password is echoed only when NewPassword made it.
  const std::string hash = HashPassword(password);
  if (hash.empty()) return Fail("the password could not be hashed");
  if (!store.AddTeacher(name, hash)) return Fail("a teacher named " + name + " exists already");
  if (fromStdin)
    std::printf("Teacher %s added.\n", name.c_str());
  else
    std::printf("Teacher %s added with the password: %s\n", name.c_str(), password.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string data, bind = "127.0.0.1", postgres, teacherName;
  int port = 8080;
  bool addTeacher = false, passwordStdin = false, siteGiven = false, pagesGiven = false;
  ServerOptions options;
  options.log = true;
  // Options may come in any order and a repeated one keeps its last value; value() consumes the
  // next argument by advancing i, so "--data --quiet" takes "--quiet" as the folder.
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string portText;
    bool ok = true;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--data")
      ok = value(data);
    else if (a == "--bind")
      ok = value(bind);
    else if (a == "--postgres")
      ok = value(postgres);
    else if (a == "--site")
      ok = value(options.site), siteGiven = true;
    else if (a == "--teacher-pages")
      ok = value(options.teacherPages), pagesGiven = true;
    else if (a == "--tls-cert")
      ok = value(options.tlsCert);
    else if (a == "--tls-key")
      ok = value(options.tlsKey);
    else if (a == "--frame-ancestors")
      ok = value(options.frameAncestors);
    else if (a == "--public-url")
      ok = value(options.publicUrl);
    else if (a == "--trust-proxy")
      options.trustProxy = true;
    else if (a == "--quiet")
      options.log = false;
    else if (a == "--password-stdin" && addTeacher)
      passwordStdin = true;
    else if (a == "add-teacher" && !addTeacher) {
      // add-teacher is matched only once; a second one, or a --password-stdin before it, falls
      // through to the unknown-option error.
      addTeacher = true;
      ok = value(teacherName);
    } else if (a == "--port") {
      ok = value(portText);
      if (ok) {
        char* end = nullptr;
        // The text must be digits only and in range: "80x" leaves end on 'x', and "" is refused
        // before strtol's 0 could be used; 0 itself passes.
        const long p = std::strtol(portText.c_str(), &end, 10);
        if (portText.empty() || *end || p < 0 || p > 65535)
          return Fail("the port " + portText + " is not a number from 0 to 65535");
        port = static_cast<int>(p);
      }
    } else {
      return Fail("unknown option " + a + " (velorin-server --help lists them)");
    }
    if (!ok) return Fail("the option " + a + " needs a value");
  }
  if (data.empty()) return Fail("--data DIR is needed: the folder the server keeps its files in");
  std::error_code ec;
  // access() checks the folder for reading, writing and entering; an is_directory error counts as
  // a failure.
  if (!fs::is_directory(data, ec) || access(data.c_str(), R_OK | W_OK | X_OK) != 0)
    return Fail("cannot use the data folder " + data + " (it must exist and be writable)");
  for (const std::string* text : {&options.frameAncestors, &options.publicUrl})
    if (std::any_of(text->begin(), text->end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
      return Fail("--frame-ancestors and --public-url must be one line");
  if (options.tlsCert.empty() != options.tlsKey.empty())
    return Fail("--tls-cert and --tls-key go together");
  // Only folders given on the command line are checked here; the defaults below come from FirstDir
  // and are empty when no candidate exists.
  for (const std::string* dir : {&options.site, &options.teacherPages})
    if (!dir->empty() && !fs::is_directory(*dir, ec)) return Fail("cannot read the folder " + *dir);
  const fs::path exe = ExecutableDir();
  // The installed site folder is tried first, then a build tree beside the binary's folder; the
  // teacher pages are looked for next to the binary first.
  if (!siteGiven)
    options.site = FirstDir({"/usr/share/velorin/site", exe.parent_path() / "build-web/site"});
  if (!pagesGiven)
    options.teacherPages = FirstDir({exe / "teacher", "/usr/share/velorin-server/teacher"});
  if (!InitSecrets()) return Fail("the crypto library cannot start");

  // SIGTERM and SIGINT are taken by one thread, which stops the server; blocked here first so
  // that no worker thread receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Ignoring SIGPIPE turns a write to a closed connection into an error return instead of ending
  // the process.
  signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<Store> store;
  try {
    // With a PostgreSQL URL the classes live there instead; opening it may run schema setup, and
    // any StoreError ends the program with status 2.
    store = postgres.empty() ? OpenSqliteStore(data) : OpenPostgresStore(postgres, kWorkers);
  } catch (const StoreError& e) {
    return Fail(std::string("cannot open the store: ") + e.what());
  }
  if (addTeacher) return AddTeacher(*store, teacherName, passwordStdin);

  ClassServer server(*store, options);
  std::string why;
  if (!server.Valid(why)) return Fail(why);
  // Bind returns the port actually bound, or a negative number on failure; the banner prints that
  // port, not the --port value.
  const int bound = server.Bind(bind, port);
  if (bound < 0) return Fail("cannot listen on " + bind + " port " + std::to_string(port));
  // The stopper waits for the signals blocked above and asks the server to stop; it holds server
  // by reference, which stays alive because the thread is joined before main returns.
  std::thread stopper([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.Stop();
  });
  const std::string host = bind.find(':') != std::string::npos ? "[" + bind + "]" : bind;
  std::printf("velorin-server: serving %s://%s:%d/\n", server.Tls() ? "https" : "http",
              host.c_str(), bound);
  // Flushed so the banner appears at once when stdout is a pipe or file, before Serve blocks.
  std::fflush(stdout);
  server.Serve();
  // Serve also ends when listening fails; the stopper thread is then woken by a signal of our
  // own.
  pthread_kill(stopper.native_handle(), SIGTERM);
  // A joinable std::thread destroyed at return would call std::terminate, so it is joined first.
  stopper.join();
  return 0;
}
