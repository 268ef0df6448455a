/*
 * Keeps the process-wide current host, a registry of dialog templates and counts of live windows
 * and timers, and implements Window and Dialog on top of them. Each state change a program makes
 * is reported to the attached peer, if any, so a host can show it. A Dialog is built by Create
 * from its template, then InitDialog runs the class's setup and picks the focus. The User* methods
 * act as a person at the controls would, and send their notifications through Command: the class's
 * OnCommand first, then the OK and Cancel defaults.
 */
#include "platform/window.h"

#include <algorithm>

#include "platform/dc.h"

namespace vl {

namespace {
// Null until SetCurrent; Current dereferences it unchecked, so a host must be set before any
// window asks for one.
Host* g_host = nullptr;

// A function-local static, so templates registered from other files' static initializers find it
// built whatever the initialization order; it holds pointers, so each registered template must
// outlive its lookups.
std::vector<const DialogTemplate*>& Templates() {
  static std::vector<const DialogTemplate*> t;
  return t;
}
}  // namespace

Host& Host::Current() { return *g_host; }
void Host::SetCurrent(Host* host) { g_host = host; }
bool Host::HasCurrent() { return g_host != nullptr; }

namespace {
// Shared by all windows; a destroyed window takes back the timers it still held, so LiveTimers
// counts only timers of live windows.
int g_liveWindows = 0;
int g_liveTimers = 0;
}  // namespace

Window::Window() { ++g_liveWindows; }

Window::~Window() {
  --g_liveWindows;
  g_liveTimers -= static_cast<int>(timers_.size());
}

int Window::LiveWindows() { return g_liveWindows; }
int Window::LiveTimers() { return g_liveTimers; }

void Window::InvalidateRect(const Rect& r, bool erase) {
  // Clipped to the client area; an area outside it, or any area in a zero-sized window, is dropped
  // without telling the peer.
  Rect area = r.Intersect(GetClientRect());
  if (area.IsEmpty()) return;
  // Areas accumulate into one bounding rectangle, and a requested erase sticks until the next
  // Paint.
  invalid_ = invalid_.Union(area);
  invalidErase_ = invalidErase_ || erase;
  if (peer_) peer_->OnInvalidate(area, erase);
}

void Window::Paint(Dc& dc) {
  // Cleared before DoPaint, so an invalidation made while painting survives for the next paint.
  invalid_ = {};
  invalidErase_ = false;
  ++paints_;
  DoPaint(dc);
}

bool Window::SetTimer(int id, int ms) {
  // Only a new id adds to the count; giving a running id a new period does not.
  if (!timers_.count(id)) ++g_liveTimers;
  timers_[id] = ms;
  if (peer_) peer_->OnTimersChanged();
  return true;
}

bool Window::KillTimer(int id) {
  bool had = timers_.erase(id) > 0;
  if (had) --g_liveTimers;
  if (had && peer_) peer_->OnTimersChanged();
  return had;
}

int Window::MessageBox(std::u16string_view text, std::u16string_view caption, unsigned type) {
  return Host::Current().MessageBox(this, text, caption, type);
}

TextMetrics Window::GetTextMetrics() {
  auto dc = Host::Current().CreateMeasureDc(*this);
  return dc->GetTextMetrics();
}

const DialogTemplate* FindDialogTemplate(int id) {
  for (auto* t : Templates())
    if (t->id == id) return t;
  return nullptr;
}

void RegisterDialogTemplate(const DialogTemplate& t) {
  auto& all = Templates();
  // Re-registering an id replaces its entry in place, so each id appears once and
  // FindDialogTemplate's first match is the latest one.
  auto it = std::find_if(all.begin(), all.end(), [&](auto* p) { return p->id == t.id; });
  if (it != all.end())
    *it = &t;
  else
    all.push_back(&t);
}

std::vector<const DialogTemplate*> AllDialogTemplates() { return Templates(); }

Dialog::Dialog(int templateId, Window* parent)
    : templateId_(templateId), template_(FindDialogTemplate(templateId)), parent_(parent) {
  // Without a template the title stays empty and DoModal returns -1 at once.
  if (template_) title_ = template_->title;
}

int Dialog::DoModal() {
  if (!template_) return -1;  // a dialog that cannot be created returns at once
  // Cleared so the same object can run again; until then EndDialog ignores all but its first call.
  ended_ = false;
  return Host::Current().RunModal(*this);
}

void Dialog::EndDialog(int result) {
  if (ended_) return;
  ended_ = true;
  result_ = result;
  if (peer_) peer_->OnEndDialog(result);
}

void Dialog::SetWindowText(std::u16string_view title) {
  title_ = title;
  if (peer_) peer_->OnTitleChanged();
}

Rect Dialog::MapDialogRect(int x, int y, int cx, int cy) const {
  // X runs in quarters of baseX and y in eighths of baseY, truncated; with the defaults 8 and 16,
  // x=10 gives 20 px and y=10 gives 20 px. Both corners are converted, so the width is
  // mx(x+cx)-mx(x).
  auto mx = [&](int v) { return v * baseX_ / 4; };
  auto my = [&](int v) { return v * baseY_ / 8; };
  return {mx(x), my(y), mx(x + cx), my(y + cy)};
}

void Dialog::Create(int baseX, int baseY) {
  baseX_ = baseX;
  baseY_ = baseY;
  // Calling Create again rebuilds every control from the template, dropping live text, checks and
  // focus.
  controls_.clear();
  focus_ = 0;
  if (!template_) return;
  Rect client = MapDialogRect(0, 0, template_->cx, template_->cy);
  SetClientSize({client.right, client.bottom});
  for (const auto& ct : template_->controls) {
    Control c;
    c.id = ct.id;
    c.kind = ct.kind;
    c.text = ct.text;
    c.rect = MapDialogRect(ct.x, ct.y, ct.cx, ct.cy);
    c.style = ct.style;
    c.maxLength = ct.maxLength;
    c.name = ct.name;
    controls_.push_back(std::move(c));
  }
}

void Dialog::InitDialog() {
  // The first usable tab stop takes the focus only when OnInitDialog returns true and has not set
  // a focus itself.
  if (OnInitDialog() && focus_ == 0) {
    for (auto& c : controls_) {
      if (c.IsTabStop() && !(c.style & (kStyleDisabled | kStyleHidden))) {
        // A radio group takes the focus at its checked button, as the platform does.
        GotoDlgCtrl(c.id);
        break;
      }
    }
  }
}

int Dialog::IndexOf(int id) const {
  for (size_t i = 0; i < controls_.size(); ++i)
    if (controls_[i].id == id) return static_cast<int>(i);
  return -1;
}

Control* Dialog::Item(int id) {
  int i = IndexOf(id);
  return i < 0 ? nullptr : &controls_[i];
}

const Control* Dialog::Item(int id) const {
  int i = IndexOf(id);
  return i < 0 ? nullptr : &controls_[i];
}

Rect Dialog::GetItemRect(int id) const {
  const Control* c = Item(id);
  return c ? c->rect : Rect{};
}

std::u16string Dialog::GetDlgItemText(int id) const {
  const Control* c = Item(id);
  return c ? c->text : std::u16string();
}

void Dialog::Changed(int index) {
  if (peer_) peer_->OnControlChanged(index);
}

int Dialog::EnterButton() const {
  // Id 101 is tried before 142.
  for (int id : {101, 142}) {
    const Control* c = Item(id);
    if (c && c->kind == ControlKind::kButton && !(c->style & (kStyleDisabled | kStyleHidden)))
      return id;
  }
  return 0;
}

void Dialog::ShowItem(int id, bool show) {
  int i = IndexOf(id);
  if (i < 0 || IsItemShown(id) == show) return;
  // XOR is reached only when the state differs from the wanted one, so the flip always lands on
  // it.
  controls_[i].style ^= kStyleHidden;
  Changed(i);
}

bool Dialog::IsItemShown(int id) const {
  const Control* c = Item(id);
  return c && !(c->style & kStyleHidden);
}

void Dialog::SetDlgItemText(int id, std::u16string_view text) {
  int i = IndexOf(id);
  if (i < 0) return;
  controls_[i].text = text;
  Changed(i);
  // The platform's edit boxes notify a change made by the program too.
  if (controls_[i].kind == ControlKind::kEdit) {
    Command(id, kEnUpdate);
    Command(id, kEnChange);
  }
}

void Dialog::LimitText(int id, int max) {
  int i = IndexOf(id);
  if (i < 0) return;
  // A negative limit becomes 0, which means no limit; text already in the box is left as it is.
  controls_[i].maxLength = max < 0 ? 0 : max;
  Changed(i);
}

void Dialog::GotoDlgCtrl(int id) {
  if (IndexOf(id) < 0) return;
  focus_ = id;
  if (peer_) peer_->OnFocusChanged(id);
}

void Dialog::CheckDlgButton(int id, bool check) {
  int i = IndexOf(id);
  if (i < 0 || controls_[i].checked == check) return;
  controls_[i].checked = check;
  Changed(i);
}

bool Dialog::IsDlgButtonChecked(int id) const {
  const Control* c = Item(id);
  return c && c->checked;
}

void Dialog::CheckRadioButton(int first, int last, int check) {
  // Ids in the range that the dialog lacks are skipped by CheckDlgButton.
  for (int id = first; id <= last; ++id) CheckDlgButton(id, id == check);
}

void Dialog::ComboResetContent(int id) {
  int i = IndexOf(id);
  if (i < 0) return;
  controls_[i].items.clear();
  controls_[i].selection = -1;
  Changed(i);
}

int Dialog::ComboAddString(int id, std::u16string_view text) {
  int i = IndexOf(id);
  if (i < 0) return -1;
  auto& items = controls_[i].items;
  auto at = items.end();
  // With the sort style the new string goes after any equal ones; adding "b" to {"a","c"} returns
  // index 1. Otherwise it is appended.
  if (controls_[i].style & kStyleSort)
    at = std::upper_bound(items.begin(), items.end(), text,
                          [](std::u16string_view a, const std::u16string& b) { return a < b; });
  int index = static_cast<int>(at - items.begin());
  items.emplace(at, text);
  Changed(i);
  return index;
}

int Dialog::ComboGetCurSel(int id) const {
  const Control* c = Item(id);
  return c ? c->selection : -1;
}

void Dialog::ComboSetCurSel(int id, int index) {
  int i = IndexOf(id);
  if (i < 0) return;
  auto& c = controls_[i];
  // An out-of-range index clears the selection but keeps the text; a valid one copies the item
  // into the text.
  c.selection = (index >= 0 && index < static_cast<int>(c.items.size())) ? index : -1;
  if (c.selection >= 0) c.text = c.items[c.selection];
  Changed(i);
}

void Dialog::Command(int id, int code) {
  // A handler that takes the notification ends it; otherwise only a click on id 1 or 2 closes the
  // dialog.
  if (OnCommand(id, code)) return;
  if (code != kBnClicked) return;
  if (id == kIdOkResult)
    OnOK();
  else if (id == kIdCancelResult)
    OnCancel();
}

void Dialog::UserFocus(int id) { GotoDlgCtrl(id); }

void Dialog::UserType(int id, std::u16string_view typed) {
  int i = IndexOf(id);
  if (i < 0 || !IsItemShown(id)) return;
  // Typing cannot enter a zero character, and stops at the box's limit.
  std::u16string text;
  for (char16_t ch : typed)
    if (ch != 0) text.push_back(ch);
  auto& c = controls_[i];
  if (c.maxLength > 0) text.resize(CutLength(text, static_cast<size_t>(c.maxLength)));
  GotoDlgCtrl(id);
  // The focus moves even when the typed text is unchanged, but then no change or notification is
  // sent.
  if (c.text == text) return;
  c.text = std::move(text);
  Changed(i);
  Command(id, kEnUpdate);
  Command(id, kEnChange);
}

void Dialog::UserPress(int id) {
  int i = IndexOf(id);
  if (i < 0 || !IsItemShown(id)) return;
  GotoDlgCtrl(id);
  if (controls_[i].kind == ControlKind::kCheck) {
    controls_[i].checked = !controls_[i].checked;
    Changed(i);
  } else if (controls_[i].kind == ControlKind::kRadio) {
    // An automatic radio button checks itself and clears the rest of its group: the run of
    // consecutive radio buttons around it.
    size_t first = static_cast<size_t>(i), last = static_cast<size_t>(i);
    while (first > 0 && controls_[first - 1].kind == ControlKind::kRadio) --first;
    while (last + 1 < controls_.size() && controls_[last + 1].kind == ControlKind::kRadio) ++last;
    for (size_t k = first; k <= last; ++k) {
      bool on = k == static_cast<size_t>(i);
      if (controls_[k].checked != on) {
        controls_[k].checked = on;
        Changed(static_cast<int>(k));
      }
    }
  }
  // Every pressed kind, check and radio included, sends a click after its own state change.
  Command(id, kBnClicked);
}

void Dialog::UserSelect(int id, int index) {
  int i = IndexOf(id);
  if (i < 0) return;
  GotoDlgCtrl(id);
  // An out-of-range index clears the selection, and both notifications are sent even when nothing
  // changed.
  ComboSetCurSel(id, index);
  Command(id, kCbnSelChange);
  Command(id, kCbnSelEndOk);
}

}  // namespace vl
