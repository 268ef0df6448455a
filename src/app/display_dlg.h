// "表示設定…": the text size and the colour scheme every window is shown in. OK keeps the
// choice in the settings and the host shows it at once; キャンセル leaves everything as it was.
#pragma once
#include "platform/display.h"
#include "platform/window.h"

namespace vl {

class CDisplayDlg : public Dialog {
 public:
  explicit CDisplayDlg(Window* parent = nullptr);

  // The choice the radio buttons hold.
  DisplayOptions Chosen() const;
  std::u16string Reading() const override;

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
};

}  // namespace vl
