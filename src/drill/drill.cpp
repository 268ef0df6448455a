/*
 * Runs one drill exercise in a dialog on template 110. OnInitDialog seeds the random source with
 * the fixed seed or the time, generates the exercise into the DrillSlots part of the dialog, and
 * hides the controls its marking kind does not use. The buttons then reveal the answer, show a
 * hint, mark a typed answer or record a self-assessment. Each marking goes through Record into the
 * learning record and is passed on to the class. note_ and noteIsRight_ hold the text ShowVerdict
 * writes and the state OnPaint shades.
 */
#include "drill/drill.h"

#include "drill/drill_kinds.h"
#include "drill/drill_texts.h"
#include "platform/outbox_sender.h"
#include "platform/record/learning_record.h"

namespace vl {

namespace {
constexpr int kIdAnswer = 140;
constexpr int kIdInput = 141;
constexpr int kIdMark = 142;
constexpr int kIdVerdict = 143;
constexpr int kIdDone = 144;
constexpr int kIdNotYet = 145;
constexpr int kIdHint = 146;
constexpr Color kCalmGreen = Rgb(208, 236, 208);
}  // namespace

const MessageEntry<CDrill> CDrill::kMessages[] = {
    {kIdAnswer, kBnClicked, &CDrill::OnAnswer}, {kIdMark, kBnClicked, &CDrill::OnMark},
    {kIdDone, kBnClicked, &CDrill::OnDone},     {kIdNotYet, kBnClicked, &CDrill::OnNotYet},
    {kIdHint, kBnClicked, &CDrill::OnHint},
};

CDrill::CDrill(Window* parent, int16_t topic, int16_t subMode, std::optional<uint32_t> seed)
    : Dialog(110, parent), openSubMode_(subMode), fixedSeed_(seed) {
  m_nTopic = topic;
  m_nSubMode = subMode;
}

bool CDrill::OnInitDialog() {
  Dialog::OnInitDialog();
  const TextMetrics tm = GetTextMetrics();
  m_nUnitX = static_cast<int16_t>(tm.aveCharWidth);
  m_nUnitY = static_cast<int16_t>(tm.height + tm.externalLeading);
  // seed_ is kept because the record names an exercise by topic, sub-mode and seed.
  seed_ = fixedSeed_ ? *fixedSeed_ : static_cast<uint32_t>(Time());
  Srand(seed_);
  static_cast<DrillSlots&>(*this) = GenerateDrill(m_nTopic, *this, CRandom::Global());
  m_bShowAnswer = 0;
  marking_ = MarkingOf(m_nTopic, *this);
  if (!marking_.Typed()) {
    ShowItem(kIdInput, false);
    ShowItem(kIdMark, false);
  }
  if (marking_.kind == MarkKind::kNone) ShowItem(kIdVerdict, false);
  if (Hint().empty()) ShowItem(kIdHint, false);
  return true;
}

std::u16string CDrill::Hint() const {
  const DrillKind* kind = FindDrillKind(m_nTopic);
  return kind && kind->hint ? kind->hint(*this) : std::u16string();
}

void CDrill::OnAnswer() {
  m_bShowAnswer = 1;
  // A self-assessed drill is judged against its answer, so seeing it is no help; the hint is.
  if (marking_.kind != MarkKind::kSelf) helpSeen_ = true;
  // The self-assessment buttons appear once the answer is shown, and stay hidden after Assess.
  if (marking_.kind == MarkKind::kSelf && !assessed_) {
    ShowItem(kIdDone, true);
    ShowItem(kIdNotYet, true);
  }
  ShowVerdict();
  Invalidate(true);
}

void CDrill::OnHint() {
  const std::u16string hint = Hint();
  if (hint.empty()) return;
  helpSeen_ = hintShown_ = true;
  note_ = hint;
  noteIsRight_ = false;
  ShowVerdict();
  Invalidate(true);
}

bool CDrill::Record(std::u16string answer, const Mark& mark) {
  // Pressing 採点 again on the same answer is one marking, not another try.
  if (lastRecorded_ && *lastRecorded_ == answer) return false;
  lastRecorded_ = answer;
  LearningRecord& record = LearningRecord::Current();
  const std::vector<Attempt> before = record.OfExercise(m_nTopic, openSubMode_, seed_);
  Attempt a;
  a.time = Time();
  a.code = m_nTopic;
  a.subMode = openSubMode_;
  a.seed = seed_;
  a.answer = std::move(answer);
  a.expected = mark.expected;
  a.correct = mark.correct;
  a.id = NewUuid();
  // The try number counts the earlier attempts at the same exercise, so two earlier attempts give
  // 3.
  a.tryNo = static_cast<int>(before.size()) + 1;
  a.seen = helpSeen_;
  a.diagnosis = mark.diagnosis;
  record.Append(a);
  // The class gets each marking as soon as it can.
  if (OutboxSender* sender = OutboxSender::Current()) sender->Poke();
  return true;
}

void CDrill::OnMark() {
  if (!marking_.Typed()) return;
  const std::u16string typed = GetDlgItemText(kIdInput);
  const std::optional<Mark> mark = MarkAnswer(m_nTopic, *this, typed);
  if (!mark) {
    // Nothing is marked or recorded for an entry that is not a number.
    MessageBox(u"答えを数で入れてください（例: 12、-3、1/4）。", kAppCaption,
               kMbOk | kMbIconExclamation);
    GotoDlgCtrl(kIdInput);
    return;
  }
  // Record's result is ignored, so a repeated answer still refreshes the verdict without adding an
  // attempt.
  Record(typed, *mark);
  lastMark_ = mark;
  note_ = VerdictText(*mark);
  noteIsRight_ = mark->correct;
  ShowVerdict();
  Invalidate(true);
}

// The note (the verdict, the hint or 記録済み) wrapped to the area's width; below it, once the
// answer is shown, the right number.
void CDrill::ShowVerdict() {
  if (marking_.kind == MarkKind::kNone) return;
  // Columns are the verdict area's width over the average character width, with the divisor kept
  // at 1 or more: a width of 200 at 8 per character gives 25.
  const int columns = GetItemRect(kIdVerdict).Width() / std::max<int>(m_nUnitX, 1);
  std::u16string text = WrapText(note_, columns);
  if (m_bShowAnswer && marking_.Typed())
    text += (text.empty() ? u"" : u"\n") + (u"正解 " + FormatAnswer(marking_.answer));
  // Setting the text only when it changed leaves the control untouched on repeated calls.
  if (text != GetDlgItemText(kIdVerdict)) SetDlgItemText(kIdVerdict, text);
}

void CDrill::Assess(bool done) {
  Mark mark;
  mark.correct = done;
  Record(done ? u"できた" : u"まだ", mark);
  ShowItem(kIdDone, false);
  ShowItem(kIdNotYet, false);
  assessed_ = true;
  note_ = u"記録済み";
  noteIsRight_ = false;
  ShowVerdict();
  Invalidate(true);
}

void CDrill::OnDone() { Assess(true); }
void CDrill::OnNotYet() { Assess(false); }

bool CDrill::OnCommand(int id, int code) { return DispatchMessage(*this, kMessages, id, code); }

void CDrill::OnPaint(Dc& dc) {
  // A right answer's verdict stands on a calm green.
  if (noteIsRight_) dc.FillRect(GetItemRect(kIdVerdict), SolidBrush(kCalmGreen));
  dc.SetBkMode(BkMode::kTransparent);
  PaintDrillPage(dc, *this);
}

}  // namespace vl
