/*
 * Shows the learning record: Reload reads the per-kind summaries, the last kRecent attempts,
 * mastery levels and kinds due today, and OnPaint draws them while Reading speaks the same content
 * in the same order. Buttons for repeating a wrong attempt and for reviewing a due kind are
 * matched by id range, open a drill modally, then reload and repaint. While the page is open the
 * outbox sender's change callback refreshes the class line, and the destructor clears it. The CSV
 * export writes a temporary file and renames it over the target.
 */
#include "drill/record_dlg.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "drill/drill.h"
#include "drill/drill_marking.h"
#include "platform/class_link.h"
#include "platform/dc.h"
#include "platform/outbox_sender.h"
#include "platform/settings.h"
#include "platform/runtime.h"
#include "platform/text.h"

namespace vl {

namespace {

// OnCommand matches the again ids 200–219 and review ids 220–231 by range, so these blocks must
// stay clear of each other and of the CSV and class-line ids.
constexpr int kIdSaveCsv = 190;
constexpr int kIdAgain = 200;   // 200 + row of the recent list
constexpr int kIdReview = 220;  // 220 + slot of the review list
constexpr int kTop = 8, kRowHeight = 20, kFirstRow = 32;
constexpr int kIdSyncLine = 240;  // the class line, left of the buttons
// Summary columns: name, right edges of the two numbers, the bar, the level, the last date.
constexpr int kNameX = 8, kCountRight = 128, kRateRight = 240;
constexpr int kBarLeft = 250, kBarWidth = 70, kLevelX = 332, kDateX = 386;
// 今日の復習 below the summary (room for every kind): two columns of six, name and button.
constexpr int kReviewTop = 298, kReviewFirstRow = 322, kReviewColumn = 244, kReviewRows = 6;
// Recent columns.
constexpr int kWhenX = 500, kKindX = 596, kMarkX = 684;
constexpr Color kBarColor = Rgb(96, 160, 208);
constexpr Color kGrid = Rgb(192, 192, 192);
constexpr Color kRightColor = Rgb(0, 128, 64);

// Local-time formatting into a 32-byte buffer, ample for the short formats used here.
std::string Strftime(int64_t t, const char* format) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, format, &tm);
  return buf;
}

std::u16string U16(const std::string& s) { return Utf8ToUtf16(s); }

// "2026年12月9日" (with the year) or "12月9日10時5分", for reading aloud.
std::u16string SpokenDate(int64_t t, bool withYear) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  auto n = [](int v) { return U16(std::to_string(v)); };
  if (withYear)
    return n(tm.tm_year + 1900) + u"年" + n(tm.tm_mon + 1) + u"月" + n(tm.tm_mday) + u"日";
  return n(tm.tm_mon + 1) + u"月" + n(tm.tm_mday) + u"日" + n(tm.tm_hour) + u"時" + n(tm.tm_min) +
         u"分";
}

// Right-aligns text by starting it its own width left of right.
void TextRight(Dc& dc, int right, int y, std::u16string_view text) {
  dc.TextOut(right - dc.GetTextExtent(text).cx, y, text);
}

}  // namespace

const MessageEntry<CRecordDlg> CRecordDlg::kMessages[] = {
    {kIdSaveCsv, kBnClicked, &CRecordDlg::OnSaveCsv},
};

CRecordDlg::CRecordDlg(Window* parent, bool review) : Dialog(119, parent), review_(review) {}

// The callback set in OnInitDialog captures this, so it is removed before the dialog goes away.
CRecordDlg::~CRecordDlg() {
  if (OutboxSender* sender = OutboxSender::Current()) sender->SetOnChange(nullptr);
}

bool CRecordDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  Reload();
  // Sends that finish while the page is open show (and are announced) at once.
  if (OutboxSender* sender = OutboxSender::Current()) sender->SetOnChange([this] { ShowSyncLine(); });
  // Opened for review with something due, focus moves to the first 復習する button.
  if (review_ && !due_.empty()) {
    GotoDlgCtrl(kIdReview);
    return false;
  }
  return true;
}

void CRecordDlg::ShowSyncLine() {
  Settings& settings = Host::Current().Config();
  std::optional<int64_t> lastSent;
  // The last-send time is kept as decimal text; without it lastSent stays empty.
  if (const auto last = settings.Get(kKeyLastSent)) lastSent = std::atoll(last->c_str());
  syncLine_ = OutboxStatusLine(LoadMembership(settings), LearningRecord::Current().Counts(),
                               lastSent);
  // The control is written only when its text changes.
  if (GetDlgItemText(kIdSyncLine) != syncLine_) SetDlgItemText(kIdSyncLine, syncLine_);
}

void CRecordDlg::Reload() {
  LearningRecord& record = LearningRecord::Current();
  summaries_ = record.Summaries();
  recent_ = record.Last(kRecent);
  levels_ = Mastery(record.All());
  // Due kinds are taken from the mastery just computed, for today's local day, and cut to the
  // twelve slots.
  due_ = DueOn(levels_, LocalDay(Time()));
  if (due_.size() > kReviewSlots) due_.resize(kReviewSlots);
  ShowSyncLine();
  // A もう一度 button shows only beside a filled row whose attempt was wrong; a 復習する button only for a
  // filled slot.
  for (int i = 0; i < kRecent; ++i)
    ShowItem(kIdAgain + i, i < static_cast<int>(recent_.size()) && !recent_[i].correct);
  for (int i = 0; i < kReviewSlots; ++i) ShowItem(kIdReview + i, i < static_cast<int>(due_.size()));
}

// Ids in the again or review ranges become a row or slot index; anything else goes to the message
// table, which holds the CSV button.
bool CRecordDlg::OnCommand(int id, int code) {
  if (code == kBnClicked && id >= kIdAgain && id < kIdAgain + kRecent) {
    Again(id - kIdAgain);
    return true;
  }
  if (code == kBnClicked && id >= kIdReview && id < kIdReview + kReviewSlots) {
    Review(id - kIdReview);
    return true;
  }
  return DispatchMessage(*this, kMessages, id, code);
}

// A fresh exercise of a due kind, in the sub-mode it was last practised in.
void CRecordDlg::Review(int slot) {
  if (slot < 0 || slot >= static_cast<int>(due_.size())) return;
  const KindMastery k = due_[slot];
  CDrill drill(this, static_cast<int16_t>(k.code), static_cast<int16_t>(k.lastSubMode));
  // After the modal drill closes the record is read again and the page repainted, so any marking
  // made there shows.
  drill.DoModal();
  Reload();
  Invalidate(true);
}

// The same exercise again: the drill code, the sub-mode it was opened with and its seed.
void CRecordDlg::Again(int row) {
  if (row < 0 || row >= static_cast<int>(recent_.size())) return;
  const Attempt a = recent_[row];
  // The stored seed goes with the code and sub-mode so the drill builds the same exercise.
  CDrill drill(this, static_cast<int16_t>(a.code), static_cast<int16_t>(a.subMode), a.seed);
  drill.DoModal();
  Reload();
  Invalidate(true);
}

void CRecordDlg::OnSaveCsv() {
  const std::optional<std::string> path =
      Host::Current().AskSaveFileName(u"学習記録.csv", u"CSV (*.csv)");
  // A cancelled save dialog does nothing.
  if (!path) return;
  const std::string csv = AttemptsCsv(LearningRecord::Current().All(),
                                      [](int code) { return std::u16string(DrillKindName(code)); });
  // Written beside the target and then renamed, so a failed write leaves an older file whole.
  namespace fs = std::filesystem;
  const std::string temp = *path + ".tmp";
  bool ok = false;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    ok = static_cast<bool>(out.write(csv.data(), static_cast<std::streamsize>(csv.size())));
    out.close();
    // Success needs both the write and the close to succeed, so a failure while flushing on close
    // also counts.
    ok = ok && !out.fail();
  }
  std::error_code ec;
  // Rename only after a whole write; on any failure the temporary file is removed and a message
  // names the target.
  if (ok) fs::rename(temp, *path, ec);
  if (!ok || ec) {
    fs::remove(temp, ec);
    MessageBox(u"ファイル「" + U16(*path) + u"」に書き込めません。", kAppCaption,
               kMbOk | kMbIconExclamation);
  }
}

void CRecordDlg::OnPaint(Dc& dc) {
  dc.SetBkMode(BkMode::kTransparent);
  dc.SetTextColor(colors::kBlack);
  if (summaries_.empty()) {
    dc.TextOut(kNameX, kTop, u"まだ記録がありません。");
    dc.TextOut(kNameX, kTop + kRowHeight, u"ドリルで「採点」すると、ここに結果が出ます。");
    return;
  }
  // The summary with a bar of each rate.
  dc.TextOut(kNameX, kTop, u"ドリル");
  TextRight(dc, kCountRight, kTop, u"回数");
  TextRight(dc, kRateRight, kTop, u"1回目の正答率");
  dc.TextOut(kLevelX, kTop, u"段階");
  dc.TextOut(kDateX, kTop, u"最後の日");
  const int rows = static_cast<int>(summaries_.size());
  // The grid lines run down to the last summary row, with their percentage labels centred below.
  const int chartBottom = kFirstRow + rows * kRowHeight;
  {
    auto pen = dc.SelectPen(SolidPen(kGrid, 1));
    for (int pct : {0, 50, 100}) {
      const int x = kBarLeft + pct * kBarWidth / 100;
      dc.MoveTo(x, kFirstRow - 4);
      dc.LineTo(x, chartBottom);
      const std::u16string label = U16(std::to_string(pct) + "%");
      dc.TextOut(x - dc.GetTextExtent(label).cx / 2, chartBottom + 2, label);
    }
  }
  for (int i = 0; i < rows; ++i) {
    const KindSummary& s = summaries_[i];
    const int y = kFirstRow + i * kRowHeight;
    const int rate = FirstTryRate(s);
    dc.TextOut(kNameX, y, DrillKindName(s.code));
    TextRight(dc, kCountRight, y, U16(std::to_string(s.attempts)));
    TextRight(dc, kRateRight, y, U16(std::to_string(rate) + "%"));
    // Bar length scales the rate onto 70 pixels, 64% giving 44; a rate of 0 draws no bar.
    if (rate > 0)
      dc.FillRect({kBarLeft, y + 2, kBarLeft + rate * kBarWidth / 100, y + 14},
                  SolidBrush(kBarColor));
    dc.TextOut(kLevelX, y, MasteryName(MasteryOf(levels_, s.code).level));
    dc.TextOut(kDateX, y, U16(Strftime(s.last, "%Y-%m-%d")));
  }

  // 今日の復習, at a fixed place below the longest possible summary.
  {
    auto pen = dc.SelectPen(SolidPen(kGrid, 1));
    dc.MoveTo(kNameX, kReviewTop - 6);
    dc.LineTo(kWhenX - 20, kReviewTop - 6);
  }
  dc.TextOut(kNameX, kReviewTop, u"今日の復習");
  // Slot 7 lands in the second column, second row: x = 8 + 244, y = 322 + 20.
  if (due_.empty()) dc.TextOut(kNameX + 96, kReviewTop, u"今日の復習はありません。");
  for (int i = 0; i < static_cast<int>(due_.size()); ++i)
    dc.TextOut(kNameX + kReviewColumn * (i / kReviewRows),
               kReviewFirstRow + kRowHeight * (i % kReviewRows), DrillKindName(due_[i].code));

  // The last attempts, newest first, right of a rule.
  {
    auto pen = dc.SelectPen(SolidPen(kGrid, 1));
    dc.MoveTo(kWhenX - 10, kTop);
    dc.LineTo(kWhenX - 10, kFirstRow + kRecent * kRowHeight);
  }
  dc.TextOut(kWhenX, kTop, u"最近の答え");
  for (int i = 0; i < static_cast<int>(recent_.size()); ++i) {
    const Attempt& a = recent_[i];
    const int y = kFirstRow + i * kRowHeight;
    dc.SetTextColor(colors::kBlack);
    dc.TextOut(kWhenX, y, U16(Strftime(a.time, "%m/%d %H:%M")));
    dc.TextOut(kKindX, y, DrillKindName(a.code));
    // Only the mark is coloured, green for right and red for wrong; black is restored after the
    // loop.
    dc.SetTextColor(a.correct ? kRightColor : colors::kRed);
    dc.TextOut(kMarkX, y, a.correct ? u"○" : u"×");
  }
  dc.SetTextColor(colors::kBlack);
}

// The summary row by row, the scale of the chart, today's review, then the last attempts,
// newest first.
std::u16string CRecordDlg::Reading() const {
  // Both the empty and the full reading end with the class line.
  if (summaries_.empty())
    return u"学習記録。まだ記録がありません。ドリルで「採点」すると、ここに結果が出ます。" +
           syncLine_ + u"。";
  auto n = [](long long v) { return U16(std::to_string(v)); };
  std::u16string r = u"学習記録。";
  for (const KindSummary& s : summaries_) {
    r += std::u16string(DrillKindName(s.code)) + u"、" + n(s.attempts) + u"回、1回目の正答率" +
         n(FirstTryRate(s)) + u"パーセント、" + MasteryName(MasteryOf(levels_, s.code).level) +
         u"、最後の日は" + SpokenDate(s.last, true) + u"。";
  }
  r += u"グラフの目盛りは0、50、100パーセント。今日の復習。";
  if (due_.empty()) r += u"今日の復習はありません。";
  for (const KindMastery& k : due_) r += std::u16string(DrillKindName(k.code)) + u"。";
  r += u"最近の答え。";
  for (const Attempt& a : recent_)
    r += SpokenDate(a.time, false) + u"、" + std::u16string(DrillKindName(a.code)) +
         (a.correct ? u"、正解。" : u"、ちがいます。");
  return r + syncLine_ + u"。";
}

}  // namespace vl
