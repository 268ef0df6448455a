// "クラスに参加": the pupil types the server's address, the class code and their 出席番号 and
// joins; once joined the dialog shows the class and offers to leave it. Errors are shown in
// the dialog itself, and a failed join keeps nothing.
#pragma once
#include <memory>
#include <string>

#include "platform/window.h"

namespace vl {

class CJoinDlg : public Dialog {
 public:
  explicit CJoinDlg(Window* parent = nullptr);
  ~CJoinDlg() override;

  std::u16string Reading() const override;
  // The class code of a teacher's join link, filled in when the dialog opens.
  void PresetCode(std::u16string_view code) { presetCode_ = code; }

 protected:
  bool OnInitDialog() override;
  bool OnCommand(int id, int code) override;

 private:
  void OnJoin();
  void OnLeave();
  void ShowJoined(bool joined);
  void Say(std::u16string_view text);
  static const MessageEntry<CJoinDlg> kMessages[];
  // Lives as long as the dialog: an answer that arrives after it closed is dropped.
  std::shared_ptr<CJoinDlg*> self_;
  bool waiting_ = false;
  std::u16string presetCode_;
};

}  // namespace vl
