// Dialog template 126: "表示設定", the text size and the colour scheme.
#include "resources/templates/templates.h"

namespace vl::res {

namespace {
using enum ControlKind;

// The radio buttons' texts are the sizes and schemes offered, set when the dialog opens.
constexpr ControlTemplate kControls[] = {
    {-1, kGroup, u"文字の大きさ", 7, 5, 90, 74},
    {190, kRadio, u"", 14, 18, 76, 12},
    {191, kRadio, u"", 14, 32, 76, 12},
    {192, kRadio, u"", 14, 46, 76, 12},
    {193, kRadio, u"", 14, 60, 76, 12},
    {-1, kGroup, u"配色", 103, 5, 110, 74},
    {195, kRadio, u"", 110, 18, 96, 12},
    {196, kRadio, u"", 110, 32, 96, 12},
    {197, kRadio, u"", 110, 46, 96, 12},
    {198, kRadio, u"", 110, 60, 96, 12},
    {1, kButton, u"OK", 103, 86, 52, 14, kStyleDefault},
    {2, kButton, u"キャンセル", 161, 86, 52, 14},
};
}  // namespace

extern const DialogTemplate kDialog126{126, u"表示設定", 220, 106, u"system", 10, kControls};

}  // namespace vl::res
