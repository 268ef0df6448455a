// Dialog template 127: "クラスに参加", the pupil joins a class on the school's server.
#include "resources/templates/templates.h"

namespace vl::res {

namespace {
using enum ControlKind;

// The form (140-152) shows until the pupil has joined; then the joined lines (155, 156) and
// "クラスから抜ける" take its place. 153 and 154 say what went wrong, in two lines.
constexpr ControlTemplate kControls[] = {
    {140, kStatic, u"サーバーのアドレス", 10, 12, 76, 8},
    {150, kEdit, u"", 90, 9, 200, 14, kStyleWords, 64},
    {141, kStatic, u"クラスのコード", 10, 32, 76, 8},
    {151, kEdit, u"", 90, 29, 70, 14, kStyleWords, 16},
    {142, kStatic, u"(英字と数字8文字)", 166, 32, 120, 8},
    {143, kStatic, u"出席番号", 10, 52, 76, 8},
    {152, kEdit, u"", 90, 49, 26, 14, kStyleNone, 2},
    {144, kStatic, u"(1～99)", 122, 52, 60, 8},
    {155, kStatic, u"", 10, 12, 280, 8, kStyleHidden | kStyleLive},
    {156, kStatic, u"", 10, 28, 280, 8, kStyleHidden | kStyleNoPrefix},
    {153, kStatic, u"", 10, 72, 280, 8, kStyleLive},
    {154, kStatic, u"", 10, 84, 280, 8, kStyleLive},
    {161, kButton, u"クラスから抜ける", 10, 104, 80, 14, kStyleHidden},
    {160, kButton, u"参加", 180, 104, 52, 14, kStyleDefault},
    {2, kButton, u"閉じる", 238, 104, 52, 14},
};
}  // namespace

extern const DialogTemplate kDialog127{127, u"クラスに参加", 300, 126, u"system", 10, kControls};

}  // namespace vl::res
