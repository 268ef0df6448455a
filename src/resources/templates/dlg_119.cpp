// Dialog template 119: "学習記録".
#include "resources/templates/templates.h"

namespace vl::res {

namespace {
using enum ControlKind;

// "もう一度" beside each of the last 20 attempts, shown on the wrong ones.
constexpr ControlTemplate Again(int i) {
  return {200 + i, kButton, u"もう一度", 352, 16 + 10 * i, 36, 10, kStyleHidden};
}

// "復習する" beside each kind due today: two columns of six, below the summary.
constexpr ControlTemplate Review(int i) {
  const int x = 69 + 122 * (i / 6), y = 161 + 10 * (i % 6);
  return {220 + i, kButton, u"復習する", x, y, 36, 10, kStyleHidden};
}

constexpr ControlTemplate kControls[] = {
    {1, kButton, u"閉じる", 336, 222, 52, 14, kStyleDefault},
    {190, kButton, u"CSVに保存…", 272, 222, 56, 14, kStyleNone},
    // What the class has of the record; it changes as markings are sent, and is announced.
    {240, kStatic, u"", 4, 225, 264, 8, kStyleLive | kStyleNoPrefix},
    Again(0),
    Again(1),
    Again(2),
    Again(3),
    Again(4),
    Again(5),
    Again(6),
    Again(7),
    Again(8),
    Again(9),
    Again(10),
    Again(11),
    Again(12),
    Again(13),
    Again(14),
    Again(15),
    Again(16),
    Again(17),
    Again(18),
    Again(19),
    Review(0),
    Review(1),
    Review(2),
    Review(3),
    Review(4),
    Review(5),
    Review(6),
    Review(7),
    Review(8),
    Review(9),
    Review(10),
    Review(11),
};
}  // namespace

extern const DialogTemplate kDialog119{119, u"学習記録", 394, 242, u"system", 10, kControls};

}  // namespace vl::res
