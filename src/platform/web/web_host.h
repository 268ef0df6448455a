// The web host: the program's windows in a browser page. The page's JavaScript queues every
// input (pointer, keys, timers, script lines) as an event; the innermost running loop takes the
// next one through one suspending call and applies it with the script runner, then hands the
// page the new state to show. Only one stack is ever suspended, so modal dialogs nest as they
// do on the desktop.
#pragma once
#include <functional>
#include <string>

#include <map>
#include <memory>
#include <optional>
#include <set>

#include "platform/application.h"
#include "platform/class_link.h"
#include "platform/display.h"
#include "platform/display_list.h"
#include "platform/outbox_sender.h"
#include "platform/record/learning_record.h"
#include "platform/script/memory_host.h"
#include "platform/script/json.h"
#include "platform/script/script_runner.h"

namespace vl::web {

// The settings in the browser's storage (localStorage, under "velorin." and the key).
class BrowserSettings final : public Settings {
 public:
  std::optional<std::string> Get(std::string_view key) override;
  bool Set(std::string_view key, std::string_view value) override;
  bool Remove(std::string_view key) override;
};

// Requests to the class server through the page's fetch; each answer comes back as a queued
// event ("http ID STATUS BODY"), so the program takes it in its own loop.
class FetchTransport final : public Transport {
 public:
  void Send(const HttpRequest& request, std::function<void(const HttpResponse&)> done) override;
  // Hands an answer to the request it belongs to; unknown ids are ignored.
  void Answer(int id, const HttpResponse& r);

 private:
  int next_ = 1;
  std::map<int, std::function<void(const HttpResponse&)>> waiting_;
};

class WebHost : public MemoryHost {
 public:
  WebHost();
  ~WebHost() override;

  // Runs the application until the page goes away.
  int Run(Application& app);

  // The state as "render FILE.json" writes it.
  std::string StateText() const { return runner_.State().Dump() + "\n"; }
  // Window INDEX (0: the view, then the dialogs) as an SVG picture of its page.
  std::string SvgText(int index) const;
  // Menu 128 and the accelerators, for the page's menu bar.
  std::string MenuText() const;
  // Runs a topic window's code out of sight, whole (part 0) or in two halves (1, then 0).
  std::string Warm(int command, int part);

  // Host
  int MessageBox(Window* owner, std::u16string_view text, std::u16string_view caption,
                 unsigned type) override;
  void PrintWindow(Window& w, bool preview) override;
  // The browser saves what the program writes there as a download once the event is done.
  std::optional<std::string> AskSaveFileName(std::u16string_view suggestedName,
                                             std::u16string_view filter) override;
  // The sheet goes to the browser's printing, which previews it and saves it as a PDF.
  bool PrintWorksheet(const Worksheet& sheet, WorksheetOutput what) override;
  RecentFiles& Recent() override { return recent_; }
  Settings& Config() override { return settings_; }

 protected:
  void Pump(const std::function<bool()>& done) override;
  bool Post(std::u16string_view title, unsigned message, long wparam, long lparam) override;
  void Open(const std::string& file, int command) override;
  void OnDialogClosed(Dialog& d) override;
  void OnDisplayChanged() override { displayChanged_ = true; }

 private:
  // Applies one queued event.
  void Dispatch(const std::string& event);
  // Hands the page the state after an event.
  void Sync();
  // Windows by their place in the state: 0 the view, then the dialogs from the bottom.
  int IndexOf(const Window& w) const;
  Window* WindowAt(int index) const;
  // Hands files saved during the last event to the browser as downloads.
  void DeliverSaves();
  // Keeps the level in the settings when the menu has changed it.
  void KeepLevel();
  static constexpr char kLevelKey[] = "level";

  ScriptRunner runner_{*this};
  unsigned nextSerial_ = 1;
  std::vector<unsigned> serials_;  // one per open dialog, bottom first
  std::vector<std::string> saves_;  // files the program was given to write
  // The learning record: the browser's database, read before start and written through.
  MemoryRecord record_;
  BrowserSettings settings_;
  FetchTransport transport_;
  std::unique_ptr<OutboxSender> sender_;
  SettingsRecentFiles recent_{settings_};
  int keptLevel_ = -1;
  // What the page holds of each window, by serial (0: the view).
  struct Sent {
    int paints = -1;
    std::string looks, names;  // as JSON text
    int enter = -1;
  };
  std::map<unsigned, Sent> sent_;
  bool displayChanged_ = true;
  // A topic window built and painted out of sight, waiting for Warm's second half.
  struct Warming {
    int command = 0;
    std::unique_ptr<Dialog> dialog;
    DisplayList ops;
  };
  std::optional<Warming> warming_;
  DisplayOptions display_;
  std::set<std::string> mappedColors_;  // colours whose screen colour the page has
};

}  // namespace vl::web
