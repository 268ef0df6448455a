// The names assistive technology reads for a dialog's controls, worked out once from the
// controls and their places so that every host announces the same words.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/window.h"

namespace vl {

// The text a control shows: '&' marks a mnemonic unless the control has the no-prefix style
// ("&&" shows one '&'); U+001E and U+001F stand where a marker would and are not shown.
std::u16string ShownText(const Control& c);

// One name per control, in the order given.
// - A control with a name of its own in its template keeps it.
// - Buttons, radio buttons, check boxes and statics: their shown text; a group: its caption.
// - An edit box or drop-down list: the words on its row. In these layouts a box's words
//   usually follow it (「[5] 個の異なるものから」); a row that ends with a box has its words
//   before each box (「標本数 n [ ]」). A row with words at both ends gives its first words to
//   the first box, one text between two boxes to the box before it, and the last of several
//   texts between two boxes to the box after it.
// - A box with no words on its row takes the caption of the group around it, else the
//   dialog's title; a box whose words are only a formula's letters and signs (「a =」) gets the
//   title before them.
std::vector<std::u16string> ControlNames(std::span<const Control> controls,
                                         std::u16string_view title = {});

// True when the text is only letters, digits, blanks and the signs of formulas, half or full
// width: a fragment of a formula rather than words.
bool IsFormulaFragment(std::u16string_view text);

}  // namespace vl
