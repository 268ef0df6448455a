/*
 * Tests how typed text becomes a number: ReadTypedNumber keeps full-width digits, a sign and an
 * unreduced fraction as typed, and the answer box's ParseAnswer and the worksheet's
 * WorksheetNumber must read the same whole-number texts alike.
 */
#include "drill/typed_number.h"

#include <gtest/gtest.h>

#include "drill/drill_marking.h"
#include "drill/worksheet_layout.h"

namespace vl {
namespace {

TEST(ReadTypedNumber, KeepsTheNumberAsTyped) {
  EXPECT_EQ(ReadTypedNumber(u"１２"), (TypedNumber{12, 1, false}));
  // Ideographic and ASCII spaces around the text are dropped, and a full-width slash makes a
  // fraction that is kept unreduced, so 2/8 stays {2, 8, true} and is not turned into 1/4.
  EXPECT_EQ(ReadTypedNumber(u"\u3000２／８ "), (TypedNumber{2, 8, true}));
  EXPECT_EQ(ReadTypedNumber(u"－６/９"), (TypedNumber{-6, 9, true}));
  // A second argument of 10 lets these ten digits through, while the same text without it is
  // refused in the loop below; a limit of 0 refuses even the single digit "1".
  EXPECT_EQ(ReadTypedNumber(u"１２３４５６７８９０", 10), (TypedNumber{1234567890, 1, false}));
  for (auto bad : {u"１２３４５６７８９０", u"1 2", u"１２個", u"", u"／", u"0x1"})
    EXPECT_FALSE(ReadTypedNumber(bad)) << "accepted a bad entry";
  EXPECT_FALSE(ReadTypedNumber(u"1", 0));
}

// The answer box, the worksheet dialog and the command line read the same texts alike.
TEST(ReadTypedNumber, AnswersAndWorksheetNumbersAgree) {
  // Twelve written six ways: ASCII, full width, padded with ASCII or ideographic spaces, and with
  // an ASCII or a full-width plus sign.
  for (auto text : {u"12", u"１２", u" １２ ", u"\u3000１２\u3000", u"+12", u"＋１２"}) {
    EXPECT_EQ(ParseAnswer(text), (AnswerNumber{12, 1})) << "answer";
    EXPECT_EQ(WorksheetNumber(text, 1, 50), 12) << "worksheet";
  }
  // The worksheet also refuses fractions, units, decimals, negatives, 51 (above the maximum of 50)
  // and empty text.
  for (auto text : {u"1/2", u"１２個", u"1.0", u"-3", u"51", u""}) {
    EXPECT_FALSE(WorksheetNumber(text, 1, 50)) << "worksheet accepted a bad entry";
  }
  // The largest allowed value, typed in full width, is accepted; ten times it (42949672950) is
  // over the maximum and refused.
  EXPECT_EQ(WorksheetNumber(u"４２９４９６７２９５", 0, 4294967295LL), 4294967295LL);
  EXPECT_FALSE(WorksheetNumber(u"42949672950", 0, 4294967295LL));
}

}  // namespace
}  // namespace vl
