// A real class server for the tests: started in a temporary folder on a free port of
// 127.0.0.1, with a teacher and one class open for joining; killed and restarted on demand.
#pragma once
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/script/json.h"

namespace vl::testing {

class ClassServer {
 public:
  static bool Built() { return std::filesystem::exists(VELORIN_SERVER_BINARY); }

  explicit ClassServer(std::filesystem::path dir) : dir_(std::move(dir)) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "data");
    const std::string add = std::string(VELORIN_SERVER_BINARY) + " --data " +
                            (dir_ / "data").string() +
                            " add-teacher sensei --password-stdin > /dev/null";
    FILE* p = popen(add.c_str(), "w");
    if (!p) return;
    std::fputs("a long test password\n", p);
    if (pclose(p) != 0) return;
    if (!Start()) return;
    SignIn();
    auto cls = Teacher("POST", "/api/v1/classes", R"({"name":"1年2組"})");
    if (!cls) return;
    classId_ = (*cls)["id"].AsInt();
    code_ = (*cls)["code"].AsString();
    if (!Teacher("POST", "/api/v1/classes/" + std::to_string(classId_) + "/join",
                 R"({"open":true})"))
      classId_ = 0;
  }
  ~ClassServer() { Stop(SIGTERM); }

  bool Ready() const { return pid_ > 0 && classId_ > 0; }
  const std::string& Base() const { return base_; }
  const std::string& Code() const { return code_; }

  // The server is gone at once, as after a power cut.
  void Kill9() { Stop(SIGKILL); }
  // Starts it again on the same store (on a new port).
  bool Start() {
    const std::string out = (dir_ / "serving.txt").string();
    std::filesystem::remove(out);
    pid_ = fork();
    if (pid_ == 0) {
      // Its own files for what it says, so that it holds no pipe of the test's.
      FILE* f = std::freopen(out.c_str(), "w", stdout);
      FILE* e = std::freopen((dir_ / "server-errors.txt").c_str(), "a", stderr);
      (void)f;
      (void)e;
      execl(VELORIN_SERVER_BINARY, VELORIN_SERVER_BINARY, "--data", (dir_ / "data").c_str(),
            "--bind", "127.0.0.1", "--port", "0", static_cast<char*>(nullptr));
      _exit(127);
    }
    // The first line says where it serves.
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(out);
      std::string line;
      if (std::getline(in, line) && line.find("serving ") != std::string::npos) {
        base_ = line.substr(line.find("serving ") + 8);
        while (!base_.empty() && (base_.back() == '/' || base_.back() == '\r')) base_.pop_back();
        return true;
      }
      usleep(20000);
    }
    return false;
  }

  // Every attempt the class has, as the teacher's interface lists them.
  Json::Array Attempts() {
    auto j = Teacher("GET", "/api/v1/classes/" + std::to_string(classId_) + "/attempts", "");
    return j && j->IsArray() ? j->AsArray() : Json::Array{};
  }
  // The pupil's devices must join again.
  bool Revoke(int number) {
    httplib::Client c(base_);
    auto r = c.Delete("/api/v1/classes/" + std::to_string(classId_) + "/pupils/" +
                          std::to_string(number) + "/tokens",
                      Headers());
    return r && r->status == 204;
  }

 private:
  httplib::Headers Headers() const { return {{"Cookie", cookie_}, {"X-CSRF-Token", csrf_}}; }
  void SignIn() {
    httplib::Client c(base_);
    auto r = c.Post("/api/v1/session", R"({"user":"sensei","password":"a long test password"})",
                    "application/json");
    if (!r || r->status != 200) return;
    const std::string set = r->get_header_value("Set-Cookie");
    cookie_ = set.substr(0, set.find(';'));
    if (auto j = Json::Parse(r->body)) csrf_ = (*j)["csrf"].AsString();
  }
  std::optional<Json> Teacher(const std::string& method, const std::string& path,
                              const std::string& body) {
    httplib::Client c(base_);
    auto r = method == "GET" ? c.Get(path, Headers())
                             : c.Post(path, Headers(), body, "application/json");
    if (!r || r->status >= 300) {
      ADD_FAILURE() << method << " " << path << ": " << (r ? r->status : 0);
      return std::nullopt;
    }
    return Json::Parse(r->body);
  }
  void Stop(int signal) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
  }

  std::filesystem::path dir_;
  pid_t pid_ = 0;
  std::string base_, code_, cookie_, csrf_;
  int classId_ = 0;
};

}  // namespace vl::testing
