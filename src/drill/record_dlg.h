// 学習記録: per drill kind the markings, the rate of first tries right without help (with a
// bar), the mastery level and the last date; 今日の復習, the kinds due today with "復習する";
// the last 20 attempts with "もう一度" on the wrong ones; and the CSV export.
#pragma once
#include <vector>

#include "platform/record/learning_record.h"
#include "platform/record/mastery.h"
#include "platform/window.h"

namespace vl {

class CRecordDlg : public Dialog {
 public:
  static constexpr int kRecent = 20;
  static constexpr int kReviewSlots = 12;
  // review: opened for 今日の復習, with the first 復習する in front.
  explicit CRecordDlg(Window* parent = nullptr, bool review = false);
  ~CRecordDlg() override;

  // What the page shows, as last read from the record.
  const std::vector<KindSummary>& Summaries() const { return summaries_; }
  const std::vector<Attempt>& Recent() const { return recent_; }
  const std::vector<KindMastery>& Levels() const { return levels_; }
  const std::vector<KindMastery>& Due() const { return due_; }
  std::u16string Reading() const override;

 protected:
  bool OnInitDialog() override;
  void OnPaint(Dc& dc) override;
  bool OnCommand(int id, int code) override;

 private:
  void Reload();
  // The line on what the class has of the record, read again (after each send, too).
  void ShowSyncLine();
  void OnSaveCsv();
  void Again(int row);
  void Review(int slot);
  static const MessageEntry<CRecordDlg> kMessages[];

  std::vector<KindSummary> summaries_;
  std::vector<Attempt> recent_;
  std::vector<KindMastery> levels_;
  std::vector<KindMastery> due_;
  std::u16string syncLine_;  // what the class has of the record
  bool review_;
};

}  // namespace vl
