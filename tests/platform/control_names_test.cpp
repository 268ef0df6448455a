// Naming controls from their rows: words after a box, words before it, both, and none.
#include "platform/control_names.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace vl {
namespace {

// Builds one control at a rectangle; the height defaults to 14.
Control Make(ControlKind kind, int id, std::u16string text, int x, int y, int w, int h = 14) {
  Control c;
  c.kind = kind;
  c.id = id;
  c.text = std::move(text);
  c.rect = Rect::FromXYWH(x, y, w, h);
  return c;
}
Control Edit(int id, int x, int y, int w = 30) {
  return Make(ControlKind::kEdit, id, u"", x, y, w, 26);
}
// A label has id -1 and is drawn 6 below y and 16 tall, so it lies inside the 26-tall band of an
// edit box at the same y and counts as the same row.
Control Text(std::u16string t, int x, int y, int w) {
  return Make(ControlKind::kStatic, -1, std::move(t), x, y + 6, w, 16);
}

// The names come back in the controls' input order, so n[i] names the i-th control given.
std::vector<std::string> Names(const std::vector<Control>& cs) {
  std::vector<std::string> out;
  for (const auto& n : ControlNames(cs)) out.push_back(Utf16ToUtf8(n));
  return out;
}

// The formula at y 60 is on another row and is never taken as a name.
TEST(ControlNames, WordsAfterABoxNameIt) {
  // [n] 個の異なるものから [r] 個ずつとった、 — and a formula on the row above stays out.
  auto n = Names({Text(u"1･2･3･･･r", 220, 60, 90), Edit(105, 22, 98),
                  Text(u"個の異なるものから", 58, 98, 150), Edit(106, 212, 98),
                  Text(u"個ずつとった、", 248, 98, 120)});
  EXPECT_EQ(n[1], "個の異なるものから");
  EXPECT_EQ(n[3], "個ずつとった、");
}

TEST(ControlNames, WordsBeforeABoxNameItWhenTheRowEndsWithABox) {
  // The labels are listed after the boxes. When the row ends with a box, each box takes the words
  // before it.
  auto n = Names({Edit(153, 90, 154, 50), Edit(156, 216, 154), Text(u"標本数 n", 14, 154, 70),
                  Text(u"平均 av", 152, 154, 60)});
  EXPECT_EQ(n[0], "標本数 n");
  EXPECT_EQ(n[1], "平均 av");
}

TEST(ControlNames, ARowWithWordsAtBothEndsSharesThem) {
  // 問題数 [ ] (1～40)  版の数 [ ] (1～10)
  auto n = Names({Text(u"問題数", 20, 210, 88), Edit(170, 116, 210, 52),
                  Text(u"(1～40)", 176, 210, 80), Text(u"版の数", 272, 210, 88),
                  Edit(171, 368, 210, 44), Text(u"(1～10)", 420, 210, 80)});
  // Each box takes both the words before and the words after it, joined by a space.
  EXPECT_EQ(n[1], "問題数 (1～40)");
  EXPECT_EQ(n[4], "版の数 (1～10)");
  // １クラス [ ] 人の中で男子は [ ] 人です。
  auto m =
      Names({Text(u"１クラス", 16, 4, 70), Edit(122, 96, 4), Text(u"人の中で男子は", 136, 4, 114),
             Edit(123, 256, 4), Text(u"人です。", 302, 4, 120)});
  // The first box takes the words on both sides. The last box takes only the words after it.
  EXPECT_EQ(m[1], "１クラス 人の中で男子は");
  EXPECT_EQ(m[3], "人です。");
}

TEST(ControlNames, OwnTextsGroupsAndNamesGivenByTheTemplate) {
  Control ok = Make(ControlKind::kButton, 1, u"終了(&X)", 0, 300, 70);
  Control amp = Make(ControlKind::kStatic, -1, u"A&&B", 0, 400, 70);
  Control literal = amp;
  literal.style = kStyleNoPrefix;
  Control group = Make(ControlKind::kGroup, -1, u"選択", 300, 300, 200, 100);
  Control lone = Edit(7, 320, 330);  // no words on its row: the group's caption
  Control answer = Edit(141, 600, 36);
  answer.name = u"答え";
  Control hiddenText = Text(u"見えない", 640, 36, 40);
  hiddenText.style = kStyleHidden;
  // "&X" loses its ampersand and "&&" becomes "&", but a static with kStyleNoPrefix keeps its text
  // as written. A box with no words on its row takes the caption of the group around it. A name
  // given by the template wins, and a hidden label is still named by its own text.
  auto n = Names({ok, amp, literal, group, lone, answer, hiddenText});
  EXPECT_EQ(n[0], "終了(X)");
  EXPECT_EQ(n[1], "A&B");
  EXPECT_EQ(n[2], "A&&B");
  EXPECT_EQ(n[3], "選択");
  EXPECT_EQ(n[4], "選択");
  EXPECT_EQ(n[5], "答え");
  EXPECT_EQ(n[6], "見えない");
}

TEST(ControlNames, ABoxWithNothingBesideItStaysUnnamed) {
  // Text 50 below the box is on another row, so the box gets an empty name.
  auto n = Names({Edit(1, 10, 10), Text(u"下の行", 10, 60, 100)});
  EXPECT_EQ(n[0], "");
}

}  // namespace
}  // namespace vl
