#include "platform/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/control_names.h"
#include "platform/display.h"
#include "platform/runtime.h"
#include "platform/recording_dc.h"
#include "platform/script/json.h"
#include "platform/script/ops_json.h"
#include "platform/script/svg.h"
#include "platform/script/worksheet_html.h"
#include "platform/worksheet.h"
#include "platform/text.h"

// The page's side of the bridge lives in web/host.js as Module.host; these calls only pass
// their arguments on.
EM_ASYNC_JS(char*, velorin_js_next_event, (), { return await Module.host.nextEvent(); });
// Lets the browser run between the parts of the program's start, so that none holds the page
// for long on a slow device.
EM_ASYNC_JS(void, velorin_js_yield, (), { await new Promise((done) => setTimeout(done, 0)); });
EM_JS(void, velorin_js_sync, (const char* payload), { Module.host.sync(UTF8ToString(payload)); });
EM_JS(void, velorin_js_message, (const char* caption, const char* text, unsigned type), {
  Module.host.messageBox(UTF8ToString(caption), UTF8ToString(text), type);
});
EM_JS(void, velorin_js_script_done, (int run, const char* error), {
  Module.host.scriptDone(run, UTF8ToString(error));
});
EM_JS(void, velorin_js_guide, (unsigned message, long wparam, long lparam), {
  Module.host.guide(message, wparam, lparam);
});
EM_JS(void, velorin_js_help, (const char* file, int command), {
  Module.host.help(UTF8ToString(file), command);
});
EM_JS(void, velorin_js_print, (int index), { Module.host.print(index); });
EM_JS(void, velorin_js_download, (const char* name, const char* data, int size), {
  Module.host.download(UTF8ToString(name), HEAPU8.slice(data, data + size));
});
EM_JS(void, velorin_js_print_html, (const char* html), { Module.host.printHtml(UTF8ToString(html)); });
EM_JS(char*, velorin_js_record_load, (), { return Module.host.recordLoad(); });
EM_JS(void, velorin_js_record_append, (const char* json), {
  Module.host.recordAppend(UTF8ToString(json));
});
EM_JS(void, velorin_js_record_mark_sent, (const char* json), {
  Module.host.recordMarkSent(UTF8ToString(json));
});
EM_JS(void, velorin_js_fetch, (int id, const char* method, const char* url, const char* token,
                               const char* body), {
  Module.host.fetch(id, UTF8ToString(method), UTF8ToString(url), UTF8ToString(token),
                    UTF8ToString(body));
});
EM_JS(char*, velorin_js_setting_get, (const char* key), {
  return Module.host.settingGet(UTF8ToString(key));
});
EM_JS(int, velorin_js_setting_set, (const char* key, const char* value), {
  return Module.host.settingSet(UTF8ToString(key), value ? UTF8ToString(value) : null);
});

namespace vl::web {

namespace {
WebHost* g_host = nullptr;

std::string_view Word(std::string_view& rest) {
  size_t sp = rest.find(' ');
  std::string_view w = rest.substr(0, sp);
  rest = sp == std::string_view::npos ? std::string_view() : rest.substr(sp + 1);
  return w;
}

int ToInt(std::string_view s) { return std::atoi(std::string(s).c_str()); }

Json AttemptJson(const Attempt& a) {
  return Json::Object{{"time", static_cast<long long>(a.time)},
                      {"code", a.code},
                      {"subMode", a.subMode},
                      {"seed", static_cast<long long>(a.seed)},
                      {"answer", Json(a.answer)},
                      {"expected", Json(a.expected)},
                      {"correct", a.correct},
                      {"id", a.id},
                      {"sent", a.sent},
                      {"try", a.tryNo},
                      {"seen", a.seen},
                      {"diagnosis", a.diagnosis}};
}

// The rows the page read from the browser's database; rows it cannot read are left out.
std::vector<Attempt> LoadAttempts() {
  std::vector<Attempt> rows;
  char* raw = velorin_js_record_load();
  if (!raw) return rows;
  if (auto j = Json::Parse(raw); j && j->IsArray()) {
    for (const Json& r : j->AsArray()) {
      if (!r.IsObject() || !r["code"].IsNumber() || !r["time"].IsNumber()) continue;
      Attempt a;
      a.time = static_cast<int64_t>(r["time"].AsNumber());
      a.code = r["code"].AsInt();
      a.subMode = r["subMode"].IsNumber() ? r["subMode"].AsInt() : 0;
      a.seed = r["seed"].IsNumber() ? static_cast<uint32_t>(r["seed"].AsNumber()) : 0;
      a.answer = r["answer"].IsString() ? Utf8ToUtf16(r["answer"].AsString()) : u"";
      a.expected = r["expected"].IsString() ? Utf8ToUtf16(r["expected"].AsString()) : u"";
      a.correct = r["correct"].IsBool() && r["correct"].AsBool();
      // Rows kept before these fields existed: a fresh id, not sent, a first try.
      a.id = r["id"].IsString() ? r["id"].AsString() : NewUuid();
      a.sent = r["sent"].IsBool() && r["sent"].AsBool();
      a.tryNo = r["try"].IsNumber() ? r["try"].AsInt() : 1;
      a.seen = r["seen"].IsBool() && r["seen"].AsBool();
      a.diagnosis = r["diagnosis"].IsString() ? r["diagnosis"].AsString() : "";
      rows.push_back(std::move(a));
    }
  }
  std::free(raw);
  return rows;
}

constexpr char kSaveFolder[] = "/downloads";

// The scheme and text size for the page: the colours of its furniture as CSS custom
// properties (the pages' colours follow in each sync).
Json DisplayJson(const DisplayOptions& d) {
  const UiColors& ui = SchemeOf(d.scheme).ui;
  const std::pair<const char*, Color> props[] = {
      {"--desk", ui.desk},           {"--face", ui.face},
      {"--text", ui.text},           {"--base", ui.base},
      {"--base-text", ui.baseText},  {"--button", ui.button},
      {"--button-text", ui.buttonText}, {"--highlight", ui.highlight},
      {"--highlight-text", ui.highlightText}, {"--accent", ui.title},
      {"--title-text", ui.titleText}, {"--border", ui.border},
      {"--disabled", ui.disabled},
      {"--page-dialog", MapColor(d.scheme, colors::kDialogFace)},
      {"--page-view", MapColor(d.scheme, colors::kWhite)}};
  Json::Object css;
  for (const auto& [name, c] : props) css.emplace_back(name, ColorToHex(c));
  return Json::Object{{"scheme", std::string(SchemeOf(d.scheme).key)},
                      {"textsize", d.textSize},
                      {"css", Json(std::move(css))}};
}

// An accelerator's key as the page's keyboard events name it.
std::string KeyName(int key) {
  switch (key) {
    case kVkBack: return "Backspace";
    case kVkDelete: return "Delete";
    case kVkInsert: return "Insert";
    case kVkF6: return "F6";
    default: return std::string(1, static_cast<char>(key));
  }
}
}  // namespace

WebHost::WebHost()
    : record_(
          LoadAttempts(),
          [](const Attempt& a) { velorin_js_record_append(AttemptJson(a).Dump().c_str()); },
          [](const std::vector<std::string>& ids) {
            Json::Array list;
            for (const std::string& id : ids) list.push_back(Json(id));
            velorin_js_record_mark_sent(Json(std::move(list)).Dump().c_str());
          }) {
  LearningRecord::SetCurrent(&record_);
}

WebHost::~WebHost() {
  OutboxSender::SetCurrent(nullptr);
  SetClassTransport(nullptr);
  LearningRecord::SetCurrent(nullptr);
  if (g_host == this) g_host = nullptr;
}

void FetchTransport::Send(const HttpRequest& request,
                          std::function<void(const HttpResponse&)> done) {
  const int id = next_++;
  waiting_[id] = std::move(done);
  velorin_js_fetch(id, request.method.c_str(), (request.base + request.path).c_str(),
                   request.token.c_str(), request.body.c_str());
}

void FetchTransport::Answer(int id, const HttpResponse& r) {
  auto it = waiting_.find(id);
  if (it == waiting_.end()) return;
  auto done = std::move(it->second);
  waiting_.erase(it);
  done(r);
}

int WebHost::Run(Application& app) {
  g_host = this;
  SetApp(&app);
  SetClassTransport(&transport_);
  sender_ = std::make_unique<OutboxSender>(record_, settings_, transport_, [] { return Time(); });
  OutboxSender::SetCurrent(sender_.get());
  if (!app.InitInstance()) return 1;
  velorin_js_yield();
  // What waits from an earlier visit goes now.
  sender_->Poke();
  // The page keeps the level chosen in the menu for the next visit.
  const int level = settings_.GetInt(kLevelKey, app.Level());
  if (level != app.Level()) app.SetLevel(level);
  keptLevel_ = app.Level();
  if (Window* view = app.MainView()) {
    // The view keeps the scripted host's size; the page scales it to the screen.
    view->SetClientSize({800, 600});
    view->Invalidate();
  }
  PaintPending();
  velorin_js_yield();
  // After the exit command the page still answers scripts and state() against the ended
  // program.
  Pump([] { return false; });
  return 0;
}

void WebHost::Pump(const std::function<bool()>& done) {
  while (!done()) {
    Sync();
    char* raw = velorin_js_next_event();
    std::string event = raw ? raw : "";
    std::free(raw);
    // A window warmed by halves goes before any event, as it would have gone whole.
    warming_.reset();
    Dispatch(event);
    KeepLevel();
    PaintPending();
    DeliverSaves();
  }
  Sync();
}

std::optional<std::string> WebHost::AskSaveFileName(std::u16string_view suggestedName,
                                                    std::u16string_view) {
  std::error_code ec;
  std::filesystem::create_directories(kSaveFolder, ec);
  std::string name = Utf16ToUtf8(suggestedName);
  for (char& c : name)
    if (c == '/') c = '_';
  std::string path = std::string(kSaveFolder) + "/" + (name.empty() ? "velorin" : name);
  saves_.push_back(path);
  return path;
}

void WebHost::DeliverSaves() {
  for (const std::string& path : saves_) {
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;  // the program did not write it after all
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    velorin_js_download(std::filesystem::path(path).filename().c_str(), data.data(),
                        static_cast<int>(data.size()));
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  saves_.clear();
}

bool WebHost::PrintWorksheet(const Worksheet& sheet, WorksheetOutput what) {
  MemoryHost::PrintWorksheet(sheet, what);
  velorin_js_print_html(WorksheetHtml(sheet).c_str());
  return true;
}

// Events: "line RUN N TEXT" and "end RUN" carry a script run from velorin.script; "user TEXT"
// is what the pupil did, as a script line; "timer INDEX ID" is a window timer that fired;
// "http ID STATUS BODY" answers a request to the class server (status 0: BODY says why there
// was none); "online" says the network is back, "send" that a minute has passed; "site URL"
// names the class server that served the page, and "join CODE" is a teacher's join link.
void WebHost::Dispatch(const std::string& event) {
  std::string_view rest = event;
  std::string_view kind = Word(rest);
  if (kind == "line") {
    int run = ToInt(Word(rest));
    int line = ToInt(Word(rest));
    try {
      runner_.Execute(std::string(rest));
    } catch (const ScriptError& e) {
      velorin_js_script_done(run, ScriptLineError(line, e.what()).c_str());
    }
  } else if (kind == "end") {
    PaintPending();
    velorin_js_script_done(ToInt(Word(rest)), "");
  } else if (kind == "user") {
    try {
      runner_.Execute(std::string(rest));
    } catch (const ScriptError& e) {
      // The page offered something the program no longer has (a window that just closed).
      emscripten_log(EM_LOG_WARN, "velorin: %s", e.what());
    }
  } else if (kind == "focus") {
    if (Dialog* d = TopDialog()) d->UserFocus(ToInt(Word(rest)));
  } else if (kind == "timer") {
    int index = ToInt(Word(rest));
    int id = ToInt(Word(rest));
    Window* w = WindowAt(index);
    // Only the top window takes input; a timer of a window under a modal one waits.
    if (w && w == Top() && w->Timers().count(id)) w->FireTimer(id);
  } else if (kind == "http") {
    const int id = ToInt(Word(rest));
    const int status = ToInt(Word(rest));
    HttpResponse r{status, std::string(rest), status ? "" : std::string(rest)};
    transport_.Answer(id, r);
  } else if (kind == "online" || kind == "send") {
    if (sender_) sender_->Poke(kind == "online");
  } else if (kind == "site") {
    // A class server served the page: its address is the one to offer for joining.
    settings_.Set(kKeySite, rest);
  } else if (kind == "join") {
    if (App() && !TopDialog() && !App()->Exited()) App()->OpenJoinLink(Utf8ToUtf16(rest));
  }
}

// What the page needs to show a control beyond the state, in words: its alignment and the
// states the template and the program give it.
void WriteControlLook(unsigned style, JsonText& j) {
  j.Object();
  if (style & kStyleCenter) j.Key("align").String("center");
  else if (style & kStyleRight) j.Key("align").String("right");
  static constexpr std::pair<unsigned, const char*> kFlags[] = {
      {kStyleNoPrefix, "noPrefix"}, {kStyleBorder, "border"},     {kStyleDisabled, "disabled"},
      {kStyleReadOnly, "readOnly"}, {kStyleHidden, "hidden"},     {kStyleWords, "words"},
      {kStyleLive, "live"}};
  for (const auto& [bit, name] : kFlags)
    if (style & bit) j.Key(name).Bool(true);
  j.End('}');
}

// The button Enter presses in an edit box: the one the dialog names, else its default button.
int EnterFor(const Dialog& d) {
  if (int id = d.EnterButton()) return id;
  for (const Control& c : d.Controls())
    if (c.kind == ControlKind::kButton && c.IsDefault() &&
        !(c.style & (kStyleDisabled | kStyleHidden)))
      return c.id;
  return 0;
}

// Each control's look, and each control's name as a screen reader gives it, as JSON text.
std::string LooksOf(const Dialog& d) {
  std::string text;
  JsonText j(text);
  j.Array();
  for (const Control& c : d.Controls()) WriteControlLook(c.style, j);
  j.End(']');
  return text;
}

std::string NamesOf(const Dialog& d) {
  std::string text;
  JsonText j(text);
  j.Array();
  for (const std::u16string& n : ControlNames(d.Controls(), d.Title())) j.String(n);
  j.End(']');
  return text;
}

// Runs a topic window's code once out of sight, while the page is idle: the topic of that menu
// command (0: the menu's first topic) is built, initialised, painted and written as a sync writes
// a window, then dropped. Nothing is shown or sent. The text, {"window", "looks", "names",
// "enter"}, lets the page build and draw the window out of sight too. The window the pupil opens
// then does not also wait for the browser to compile its code, shape its texts and draw its
// characters. Nothing runs while a dialog is open, or for a command that opens no topic ("").
// Part 1 only builds and paints the window and keeps it until the next call or event; part 0
// writes the window kept for that command, or does the whole. In halves, neither holds a slow
// device's page for long.
std::string WebHost::Warm(int command, int part) {
  if (!Dialogs().empty()) return "";
  if (!warming_ || warming_->command != command) {
    warming_.reset();
    const auto& all = AllDialogFactories();
    const std::string variant = "command " + std::to_string(command);
    auto topic = std::find_if(all.begin(), all.end(), [&](const DialogFactory& f) {
      return command ? f.variant == variant : f.variant.rfind("command ", 0) == 0;
    });
    if (topic == all.end()) return "";
    // A topic may draw random numbers as it starts: the program's sequence is left as it was.
    const uint32_t random = CRandom::Global().State();
    std::unique_ptr<Dialog> d = topic->make();
    if (d->Template()) {
      CreateDialog(*d);
      d->InitDialog();
      RecordingDc dc;
      d->Paint(dc);
      warming_ = Warming{command, std::move(d), dc.Take()};
    }
    CRandom::Global().Seed(random);
    if (!warming_ || part == 1) return "";
  }
  Dialog& d = *warming_->dialog;
  const std::string ops = DisplayListText(warming_->ops);
  std::string text;
  JsonText j(text);
  runner_.WriteWindowState(d, j.Object().Key("window"), &ops);
  j.Key("looks").Raw(LooksOf(d)).Key("names").Raw(NamesOf(d));
  j.Key("enter").Int(EnterFor(d)).End('}');
  warming_.reset();
  return text;
}

// The page keeps what it was sent, so each sync carries only what changed: a window's ops when
// it has painted again, a dialog's looks, names and Enter button when they differ, the display
// when it was changed, and the screen colours of colours it has not had yet.
void WebHost::Sync() {
  while (serials_.size() < Dialogs().size()) serials_.push_back(nextSerial_++);
  std::erase_if(sent_, [this](const auto& e) {
    return e.first != 0 && std::find(serials_.begin(), serials_.end(), e.first) == serials_.end();
  });
  const bool redisplay = displayChanged_;
  if (redisplay) {
    display_ = LoadDisplay(settings_);
    mappedColors_.clear();
  }
  // Written as text as it goes: a tree of the same would cost more than the event itself.
  std::string text;
  text.reserve(4096);
  JsonText j(text);
  j.Object().Key("serials").Array();
  for (size_t i = 0; i < Dialogs().size(); ++i) j.Int(serials_[i]);
  j.End(']').Key("dialogs").Array();
  for (size_t i = 0; i < Dialogs().size(); ++i) {
    const Dialog& d = *Dialogs()[i];
    Sent& was = sent_[serials_[i]];
    j.Object();
    if (std::string l = LooksOf(d); l != was.looks) j.Key("looks").Raw(was.looks = std::move(l));
    if (std::string n = NamesOf(d); n != was.names) j.Key("names").Raw(was.names = std::move(n));
    if (int e = EnterFor(d); e != was.enter) j.Key("enter").Int(was.enter = e);
    j.End('}');
  }
  j.End(']');

  // The state the page shows: the windows, each with its ops only when it has painted since.
  Application* app = App();
  j.Key("state").Object().Key("caption").String(app ? app->Caption() : u"");
  runner_.WriteCheckedAndExited(j);
  j.Key("windows").Array();
  // Colours map to the screen's under a scheme other than the standard one (which shows the
  // program's own): those of the ops sent, and white, which also stands behind opaque text.
  const bool mapped = display_.scheme != Scheme::kStandard;
  std::vector<std::string> used;
  if (mapped) used = {ColorToHex(colors::kWhite), ColorToHex(colors::kDialogFace)};
  auto add = [&](Window& w, unsigned serial) {
    Sent& was = sent_[serial];
    std::string ops;
    const bool painted = redisplay || w.PaintCount() != was.paints;
    if (painted) {
      ops = DisplayListText(LastOps(w));
      if (mapped) CollectOpColors(LastOps(w), used);
    }
    runner_.WriteWindowState(w, j, painted ? &ops : nullptr);
    was.paints = w.PaintCount();
  };
  if (app && app->MainView()) add(*app->MainView(), 0);
  for (size_t i = 0; i < Dialogs().size(); ++i) add(*Dialogs()[i], serials_[i]);
  j.End(']').End('}');
  if (redisplay) j.Key("display").Raw(DisplayJson(display_).Dump());
  bool anyColor = false;
  for (const std::string& hex : used) {
    Color c;
    if (mappedColors_.insert(hex).second && ColorFromHex(hex, c)) {
      if (!anyColor) j.Key("colors").Object();
      anyColor = true;
      j.Key(hex).String(ColorToHex(MapColor(display_.scheme, c)));
    }
  }
  if (anyColor) j.End('}');
  j.End('}');
  displayChanged_ = false;
  velorin_js_sync(text.c_str());
}

void WebHost::OnDialogClosed(Dialog&) {
  if (!serials_.empty()) serials_.pop_back();
}

Window* WebHost::WindowAt(int index) const {
  if (index == 0) return App() ? App()->MainView() : nullptr;
  if (index < 0 || index > static_cast<int>(Dialogs().size())) return nullptr;
  return Dialogs()[static_cast<size_t>(index - 1)];
}

int WebHost::IndexOf(const Window& w) const {
  for (size_t i = 0; i < Dialogs().size(); ++i)
    if (Dialogs()[i] == &w) return static_cast<int>(i) + 1;
  return 0;
}

std::string WebHost::SvgText(int index) const {
  Window* w = WindowAt(index);
  if (!w) return "";
  // The page alone, as "画像として保存…" saves it on the desktop: no controls.
  return RenderSvg(w->ClientSize(), LastOps(*w), nullptr, colors::kWhite);
}

std::string WebHost::MenuText() const {
  Json j;
  Json::Array items;
  if (Application* app = App()) {
    for (const auto& m : app->Menu().items)
      items.push_back(Json::Object{{"level", m.level},
                                   {"id", m.id},
                                   {"text", Json(m.text)},
                                   {"popup", (m.flags & kMenuPopup) != 0},
                                   {"separator", (m.flags & kMenuSeparator) != 0}});
    Json::Array accels;
    for (const auto& a : app->Accelerators().entries)
      accels.push_back(Json::Object{{"key", KeyName(a.key)},
                                    {"ctrl", (a.modifiers & kAccelCtrl) != 0},
                                    {"shift", (a.modifiers & kAccelShift) != 0},
                                    {"alt", (a.modifiers & kAccelAlt) != 0},
                                    {"command", a.command}});
    j.Set("accelerators", Json(std::move(accels)));
  }
  j.Set("items", Json(std::move(items)));
  return j.Dump();
}

int WebHost::MessageBox(Window* owner, std::u16string_view text, std::u16string_view caption,
                        unsigned type) {
  MemoryHost::MessageBox(owner, text, caption, type);
  // Every box the program shows has OK alone: the page shows it over the window and the
  // program carries on, as it would after the pupil's OK.
  velorin_js_message(Utf16ToUtf8(caption).c_str(), Utf16ToUtf8(text).c_str(), type);
  return kIdOk;
}

void WebHost::PrintWindow(Window& w, bool preview) {
  MemoryHost::PrintWindow(w, preview);
  velorin_js_print(IndexOf(w));
}

bool WebHost::Post(std::u16string_view title, unsigned message, long wparam, long lparam) {
  // The embedding page hears every notice; the state lists those a script's window received.
  velorin_js_guide(message, wparam, lparam);
  return MemoryHost::Post(title, message, wparam, lparam);
}

void WebHost::Open(const std::string& file, int command) {
  MemoryHost::Open(file, command);
  velorin_js_help(file.c_str(), command);
}

std::optional<std::string> BrowserSettings::Get(std::string_view key) {
  char* raw = velorin_js_setting_get(std::string(key).c_str());
  if (!raw) return std::nullopt;
  std::string value(raw);
  std::free(raw);
  return value;
}

bool BrowserSettings::Set(std::string_view key, std::string_view value) {
  return velorin_js_setting_set(std::string(key).c_str(), std::string(value).c_str()) != 0;
}

bool BrowserSettings::Remove(std::string_view key) {
  return velorin_js_setting_set(std::string(key).c_str(), nullptr) != 0;
}

void WebHost::KeepLevel() {
  Application* app = App();
  if (!app || app->Exited() || app->Level() == keptLevel_) return;
  keptLevel_ = app->Level();
  settings_.SetInt(kLevelKey, keptLevel_);
}

}  // namespace vl::web

// Exports the page calls between events, while the program waits for the next one.
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* velorin_state() {
  static std::string text;
  text = vl::web::g_host ? vl::web::g_host->StateText() : std::string("{}\n");
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* velorin_svg(int index) {
  static std::string text;
  text = vl::web::g_host ? vl::web::g_host->SvgText(index) : std::string();
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* velorin_warm(int command, int part) {
  static std::string text;
  text = vl::web::g_host ? vl::web::g_host->Warm(command, part) : std::string();
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* velorin_menu() {
  static std::string text;
  text = vl::web::g_host ? vl::web::g_host->MenuText() : std::string("{}");
  return text.c_str();
}
}
