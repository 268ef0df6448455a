/*
 * Backs the display-settings dialog. OnInitDialog labels consecutive radio buttons from kTextSizes
 * and AllSchemes and checks the ones matching the current options. Chosen reads the checked
 * buttons back, and OnOK applies that choice only when it differs from what is in effect.
 */
#include "app/display_dlg.h"

#include <string>

#include "resources/resource_ids.h"

namespace vl {

namespace {
// Size buttons take ids from 190 upward and scheme buttons from 195, one per entry, so the two
// ranges stay apart only while there are at most five sizes.
constexpr int kFirstSize = 190;
constexpr int kFirstScheme = 195;
constexpr int kSizeCount = static_cast<int>(std::size(kTextSizes));

int SchemeCount() { return static_cast<int>(AllSchemes().size()); }

// Widens the ASCII digits one char at a time: 125 gives u"125 %".
std::u16string Percent(int p) {
  const std::string s = std::to_string(p) + " %";
  return std::u16string(s.begin(), s.end());
}
}  // namespace

CDisplayDlg::CDisplayDlg(Window* parent) : Dialog(res::kIddDisplay, parent) {}

bool CDisplayDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  const DisplayOptions now = CurrentDisplay();
  for (int i = 0; i < kSizeCount; ++i) {
    SetDlgItemText(kFirstSize + i, Percent(kTextSizes[i]));
    if (kTextSizes[i] == now.textSize)
      CheckRadioButton(kFirstSize, kFirstSize + kSizeCount - 1, kFirstSize + i);
  }
  for (int i = 0; i < SchemeCount(); ++i) {
    SetDlgItemText(kFirstScheme + i, AllSchemes()[i].label);
    if (AllSchemes()[i].scheme == now.scheme)
      CheckRadioButton(kFirstScheme, kFirstScheme + SchemeCount() - 1, kFirstScheme + i);
  }
  return true;
}

DisplayOptions CDisplayDlg::Chosen() const {
  // Starting from the current options means a group with no checked button keeps its current
  // value.
  DisplayOptions d = CurrentDisplay();
  for (int i = 0; i < kSizeCount; ++i)
    if (IsDlgButtonChecked(kFirstSize + i)) d.textSize = kTextSizes[i];
  for (int i = 0; i < SchemeCount(); ++i)
    if (IsDlgButtonChecked(kFirstScheme + i)) d.scheme = AllSchemes()[i].scheme;
  return d;
}

void CDisplayDlg::OnOK() {
  const DisplayOptions d = Chosen();
  // A failed change shows the message but still closes the dialog with OK.
  if (!(d == CurrentDisplay()) && !ChangeDisplay(d))
    MessageBox(u"表示設定を保存できなかったため、表示は変わりません。", kAppCaption,
               kMbIconExclamation);
  EndDialog(kIdOkResult);
}

std::u16string CDisplayDlg::Reading() const {
  const DisplayOptions d = Chosen();
  return u"文字の大きさ " + Percent(d.textSize) + u"、配色 " +
         std::u16string(SchemeOf(d.scheme).label) + u"。";
}

}  // namespace vl
