// The names every dialog's controls are announced by, as the pupil meets them: each dialog is
// built and started as the program opens it, then named. The list of every edit box and
// drop-down list with its name is kept in tests/app/control_names.txt for a person to read;
// after a template changes, rewrite it with
//   VELORIN_WRITE_NAMES=1 build/tests/app_tests --gtest_filter='ControlNames.*'
// and read the difference.
#include "platform/control_names.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/velorin_app.h"
#include "platform/application.h"
#include "platform/script/script_host.h"
#include "platform/text.h"
#include "platform/window.h"
#include "support/kept_file.h"

namespace vl {
namespace {


struct Named {
  std::string dialog;  // "104 command 2772"
  std::vector<Control> controls;
  std::vector<std::u16string> names;
};

// Every registered dialog as it stands once it has started.
std::vector<Named> EveryDialog() {
  RegisterAllDialogs();
  std::vector<Named> out;
  for (const auto& factory : AllDialogFactories()) {
    ScriptHost host;
    Host::SetCurrent(&host);
    auto dlg = factory.make();
    Named n;
    n.dialog =
        std::to_string(factory.templateId) + (factory.variant.empty() ? "" : " " + factory.variant);
    std::string err;
    host.RunDialog(
        *dlg,
        [&]() -> std::optional<std::string> {
          n.controls = dlg->Controls();
          n.names = ControlNames(n.controls, dlg->Title());
          return std::nullopt;
        },
        err);
    EXPECT_EQ(err, "") << n.dialog;
    out.push_back(std::move(n));
  }
  Host::SetCurrent(nullptr);
  return out;
}

// One line per edit box and drop-down list: dialog, kind and id, name.
std::string Listing(const std::vector<Named>& dialogs) {
  std::ostringstream s;
  s << "# Edit boxes and drop-down lists of every dialog, with the name they are announced by.\n"
       "# dialog (template id and how it is opened) | control | name\n";
  for (const auto& d : dialogs)
    for (size_t i = 0; i < d.controls.size(); ++i) {
      const Control& c = d.controls[i];
      if (c.kind != ControlKind::kEdit && c.kind != ControlKind::kCombo) continue;
      s << d.dialog << " | " << ControlKindName(c.kind) << ' ' << c.id << " | " << Utf16ToUtf8(d.names[i])
        << '\n';
    }
  return s.str();
}

const std::string kFixture = std::string(VELORIN_SOURCE_DIR) + "/tests/app/control_names.txt";

TEST(ControlNames, EveryBoxHasTheNameInTheList) {
  ExpectKeptFile(kFixture, Listing(EveryDialog()), "VELORIN_WRITE_NAMES");
}

TEST(ControlNames, EveryFocusableControlHasAName) {
  for (const auto& d : EveryDialog())
    for (size_t i = 0; i < d.controls.size(); ++i) {
      const Control& c = d.controls[i];
      if (!c.IsTabStop() || (c.style & kStyleHidden)) continue;
      EXPECT_FALSE(d.names[i].empty()) << d.dialog << ": " << ControlKindName(c.kind) << ' ' << c.id;
    }
}

// Letters, digits, blanks and the signs of formulas, half or full width.
bool FormulaOnly(const std::u16string& s) {
  for (char16_t ch : s) {
    char16_t a = ch >= 0xFF01 && ch <= 0xFF5E ? static_cast<char16_t>(ch - 0xFEE0) : ch;
    if ((a >= u'a' && a <= u'z') || (a >= u'A' && a <= u'Z') || (a >= u'0' && a <= u'9')) continue;
    if (std::u16string_view(u" +-*/=()!^.,<>･・…－＋×÷　").find(a) != std::u16string_view::npos)
      continue;
    return false;
  }
  return true;
}

TEST(ControlNames, NoNameIsAFormulaFragment) {
  EXPECT_TRUE(FormulaOnly(u"1･2･3･･･r"));
  EXPECT_TRUE(FormulaOnly(u"ｎＣｒ＝"));
  EXPECT_FALSE(FormulaOnly(u"個の異なるものから"));
  for (const auto& d : EveryDialog())
    for (size_t i = 0; i < d.controls.size(); ++i) {
      const Control& c = d.controls[i];
      // Texts, buttons and groups are named by their own text.
      if (d.names[i].empty() || (c.kind != ControlKind::kEdit && c.kind != ControlKind::kCombo))
        continue;
      EXPECT_FALSE(FormulaOnly(d.names[i])) << d.dialog << ": " << ControlKindName(c.kind) << ' ' << c.id
                                            << " is named " << Utf16ToUtf8(d.names[i]);
    }
}

TEST(ControlNames, TheDrillsAnswerBoxIsAnswer) {
  int drills = 0;
  for (const auto& d : EveryDialog()) {
    if (d.dialog.rfind("110 ", 0) != 0) continue;
    ++drills;
    for (size_t i = 0; i < d.controls.size(); ++i) {
      if (d.controls[i].id == 141) {
        EXPECT_EQ(Utf16ToUtf8(d.names[i]), "答え") << d.dialog;
      }
    }
  }
  EXPECT_GT(drills, 0);
}

}  // namespace
}  // namespace vl
