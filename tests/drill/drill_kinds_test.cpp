#include "drill/drill_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "drill/drill_texts.h"
#include "resources/resources.h"

namespace vl {
namespace {

// The exercise a drill opened with this seed (and item) poses, as the dialog draws it.
DrillSlots Exercise(int code, uint32_t seed, int16_t item = 0) {
  CRandom rng;
  rng.Seed(seed);
  DrillSlots s;
  s.m_nSubMode = item;
  return GenerateDrill(static_cast<int16_t>(code), s, rng);
}

// The verdict area holds 54 half-width columns (217 dialog units at 8 pixels a column).
constexpr int kVerdictColumns = 54;

int Lines(const std::u16string& text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), u'\n'));
}

// A menu item's text as a name: no leading marks, no mnemonic, no blanks.
std::u16string MenuName(std::u16string_view label) {
  while (!label.empty() && (label.front() == u'-' || label.front() == u'*')) label.remove_prefix(1);
  if (const size_t m = label.find(u"(\u001E"); m != std::u16string_view::npos)
    label = label.substr(0, m);
  std::u16string out;
  for (char16_t c : label)
    if (c != u' ' && c != u'\u3000') out += c;
  return out;
}

TEST(DrillKinds, EachNameIsTheTitleOfTheTopicThatOpensTheKind) {
  std::set<int> codes;
  for (const DrillKind& k : DrillKinds()) {
    SCOPED_TRACE(k.code);
    EXPECT_TRUE(codes.insert(k.code).second) << "a code listed twice";
    const MenuItemTemplate* item = nullptr;
    for (const MenuItemTemplate& m : res::MainMenu().items)
      if (m.id == k.topic) item = &m;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(MenuName(item->text), k.name);
    EXPECT_EQ(DrillKindName(k.code), k.name);
  }
  EXPECT_EQ(codes.size(), 12u);
  // The two set topics open each other's code: the books count is 2776, the basics 2787.
  EXPECT_EQ(DrillKindName(2776), u"元の個数");
  EXPECT_EQ(DrillKindName(2787), u"集合の基礎");
  EXPECT_EQ(DrillKindName(2773), u"");
  EXPECT_EQ(FindDrillKind(2773), nullptr);
}

TEST(DrillKinds, WorksheetItemsAreDrawnOnlyForTheKindsThatTakeOne) {
  CRandom rng;
  rng.Seed(12345);  // first draws 7584, 19164
  EXPECT_EQ(DrawDrillItem(*FindDrillKind(2779), rng), 8 + 7584 % 6);
  EXPECT_EQ(DrawDrillItem(*FindDrillKind(2787), rng), 19164 % 9);
  const uint32_t before = rng.State();
  EXPECT_EQ(DrawDrillItem(*FindDrillKind(2772), rng), 0);
  EXPECT_EQ(rng.State(), before);
}

// What each drill accepts and what it says about a wrong answer, on fixed exercises.
enum class Verdict { kRight, kWrong, kRefused };
struct Row {
  int code;
  uint32_t seed;
  const char16_t* typed;
  Verdict verdict;
  const char* diagnosis;
};
constexpr Verdict R = Verdict::kRight, W = Verdict::kWrong, X = Verdict::kRefused;

const Row kAnswers[] = {
    // 場合の数１, seed 12349: 3 ways, then 4 ways: 12.
    {2769, 12349, u"12", R, ""},
    {2769, 12349, u"１２", R, ""},
    {2769, 12349, u"7", W, "added"},
    {2769, 12349, u"3", W, "one-leg-ab"},
    {2769, 12349, u"4", W, "one-leg-bc"},
    {2769, 12349, u"13", W, ""},
    {2769, 12349, u"24/2", W, "unreduced"},
    {2769, 12349, u"12通り", X, ""},
    // 場合の数２, seed 12345: triangles, 5; seed 1: rectangles, 9.
    {2770, 12345, u"5", R, ""},
    {2770, 12345, u"4", W, "small-only"},
    {2770, 12345, u"1", W, "whole-only"},
    {2770, 12345, u"8", W, ""},
    {2770, 1, u"9", R, ""},
    {2770, 1, u"5", W, "no-long"},
    {2770, 1, u"8", W, "no-whole"},
    {2770, 1, u"4", W, "small-only"},
    // 順列, seed 1: three digits, 720 - 72 = 648; seed 12345: two digits, 81.
    {2771, 1, u"648", R, ""},
    {2771, 1, u"720", W, "leading-zero"},
    {2771, 1, u"120", W, "combination"},
    {2771, 1, u"900", W, "repeated-digits"},
    {2771, 12345, u"90", W, "leading-zero"},  // also 9 x 10: the leading zero is named
    // 組合せ, seed 2: five digits with 1 and 3, 8C3 = 56; seed 1: seven digits, 8C5 = 56.
    {2772, 2, u"56", R, ""},
    {2772, 2, u"336", W, "permutation"},
    {2772, 2, u"252", W, "fixed-ignored"},
    {2772, 1, u"6720", W, "permutation"},
    {2772, 1, u"8", W, "fixed-not-removed"},
    // 重複組合せ, seed 12345: (a+b+c)^6, 28; seed 1: (a+b+c)^3, 10.
    {2775, 12345, u"28", R, ""},
    {2775, 12345, u"729", W, "ordered"},
    {2775, 12345, u"15", W, "bars-missing"},
    {2775, 1, u"1", W, "no-repetition"},
    {2775, 1, u"27", W, "ordered"},
    // 元の個数, seed 1: 32 with a book, 15 with all three: 8 with none.
    {2776, 1, u"8", R, ""},
    {2776, 1, u"32", W, "union"},
    {2776, 1, u"23", W, "no-triple"},
    {2776, 1, u"38", W, "triple-subtracted"},
    {2776, 12345, u"25", W, "union"},  // 25 with a book, and 15 + 10 forgetting the three
    // 順列(順路), seed 2: 252 - 4 x 10 = 212.
    {2777, 2, u"212", R, ""},
    {2777, 2, u"252", W, "not-removed"},
    {2777, 2, u"40", W, "through-only"},
    {2777, 2, u"25", W, "grid-product"},
    // 確率, seed 3: 30 multiples of 2 among 48 numbers, 5/8.
    {2781, 3, u"5/8", R, ""},
    {2781, 3, u"５／８", R, ""},
    {2781, 3, u"30/48", W, "unreduced"},
    {2781, 3, u"10/16", W, "unreduced"},
    {2781, 3, u"3/8", W, "complement"},
    {2781, 3, u"18/48", W, "complement"},
    {2781, 3, u"1/2", W, "wrong-total"},
    {2781, 3, u"30", W, "count-only"},
    {2781, 3, u"0.625", X, ""},
    // 確率, seed 2: 7 multiples of 7, 7/48.
    {2781, 2, u"7/48", R, ""},
    {2781, 2, u"7/60", W, "wrong-total"},
    {2781, 2, u"41/48", W, "complement"},
    // 発想の転換, seed 1: the ring with a chord of 100, 2500π.
    {2782, 1, u"2500", R, ""},
    {2782, 1, u"10000", W, "chord-as-radius"},
    {2782, 1, u"50", W, "not-squared"},
    {2782, 1, u"100", W, "circumference"},
    {2782, 1, u"2500π", X, ""},
    // Cranes and turtles (seed 2), proofs and sets: nothing typed is marked.
    {2782, 2, u"11", X, ""},
    {2778, 1, u"0", X, ""},
    {2779, 1, u"0", X, ""},
    {2787, 1, u"0", X, ""},
};

TEST(MarkAnswer, AcceptedAndRejectedAnswersPerKind) {
  for (const Row& row : kAnswers) {
    SCOPED_TRACE(std::to_string(row.code) + " seed " + std::to_string(row.seed) + " " +
                 std::string(row.typed, row.typed + std::char_traits<char16_t>::length(row.typed)));
    const DrillSlots s = Exercise(row.code, row.seed, FindDrillKind(row.code)->firstItem);
    const std::optional<Mark> m = MarkAnswer(row.code, s, row.typed);
    if (row.verdict == X) {
      EXPECT_FALSE(m);
      continue;
    }
    ASSERT_TRUE(m);
    EXPECT_EQ(m->correct, row.verdict == R);
    EXPECT_EQ(m->diagnosis, row.diagnosis);
    EXPECT_EQ(m->expected, FormatAnswer(MarkingOf(row.code, s).answer));
    if (row.verdict == R)
      EXPECT_EQ(VerdictText(*m), u"正解！");
    else if (*row.diagnosis == 0)
      EXPECT_EQ(VerdictText(*m), u"ちがいます");
    else
      EXPECT_EQ(VerdictText(*m), u"ちがいます。" + m->message);
  }
}

TEST(MarkAnswer, MessagesInThePupilsNumbers) {
  auto message = [](int code, uint32_t seed, const char16_t* typed) {
    return MarkAnswer(code, Exercise(code, seed), typed)->message;
  };
  EXPECT_EQ(message(2781, 3, u"30/48"), u"値は合っていますが、約分すると5/8です。");
  EXPECT_EQ(message(2772, 2, u"336"),
            u"並べ方の数（順列）になっています。同じ組を3!通りずつ数えているので、3!で割ります。");
  EXPECT_EQ(message(2771, 1, u"720"), u"先頭が0の並びも数えています。その₉P₂個をひきます。");
  EXPECT_EQ(message(2776, 1, u"23"), u"3冊とも持っている15人を足し戻していません。");
  EXPECT_EQ(message(2777, 2, u"252"), u"ｘ印を通る順路 4×10 通りをひいていません。");
  EXPECT_EQ(message(2775, 12345, u"729"),
            u"3⁶は文字の並ぶ順番も区別した数です。項では順番を区別しません。");
}

// Pairs of mistakes that give the same number in some exercises; the first one is named.
const std::set<std::pair<std::string_view, std::string_view>> kSharedNumbers = {
    {"one-leg-ab", "one-leg-bc"},         // the same count on both legs
    {"leading-zero", "repeated-digits"},  // two digits: 10 x 9 either way
    {"union", "no-triple"},               // 40 - U + H happens to be U
    {"union", "triple-subtracted"},
    {"through-only", "grid-product"},  // 25 routes through the crossing
};

TEST(MarkAnswer, OverManySeedsEveryKindMarksItsOwnMistakes) {
  for (const DrillKind& k : DrillKinds()) {
    if (k.marked == MarkKind::kSelf) continue;
    SCOPED_TRACE(k.code);
    int typed = 0;
    std::set<std::string, std::less<>> fired;
    for (uint32_t seed = 1; seed < 5000 && typed < 160; ++seed) {
      const DrillSlots s = Exercise(k.code, seed * 7919u);
      const DrillMarking marking = MarkingOf(k.code, s);
      if (!marking.Typed()) continue;
      ++typed;
      SCOPED_TRACE("seed " + std::to_string(seed * 7919u));

      const std::optional<Mark> right = MarkAnswer(k.code, s, FormatAnswer(marking.answer));
      ASSERT_TRUE(right);
      EXPECT_TRUE(right->correct);
      EXPECT_EQ(right->diagnosis, "");
      EXPECT_EQ(right->message, u"");

      // The same value with numerator and denominator doubled is not in lowest terms.
      const AnswerNumber twice{2 * marking.answer.num, 2 * marking.answer.den};
      const std::optional<Mark> unreduced = MarkAnswer(k.code, s, FormatAnswer(twice));
      ASSERT_TRUE(unreduced);
      EXPECT_FALSE(unreduced->correct);
      EXPECT_EQ(unreduced->diagnosis, "unreduced");

      for (size_t i = 0; i < k.mistakes.size(); ++i) {
        const Mistake& mistake = k.mistakes[i];
        const std::optional<AnswerNumber> wrong = mistake.answer(s);
        if (!wrong || Reduced(*wrong) == marking.answer) continue;
        const std::optional<Mark> m = MarkAnswer(k.code, s, FormatAnswer(Reduced(*wrong)));
        ASSERT_TRUE(m);
        EXPECT_FALSE(m->correct);
        EXPECT_FALSE(m->message.empty());
        // A longer message would not fit the verdict area's two lines.
        EXPECT_LE(Lines(WrapText(VerdictText(*m), kVerdictColumns)), 2) << m->diagnosis;
        fired.insert(m->diagnosis);
        if (m->diagnosis == mistake.id) continue;
        // Another mistake gives the same number: it comes earlier, and the pair is known.
        size_t j = 0;
        while (j < i && k.mistakes[j].id != m->diagnosis) ++j;
        EXPECT_LT(j, i) << mistake.id << " lost to " << m->diagnosis;
        EXPECT_TRUE(kSharedNumbers.contains({m->diagnosis, mistake.id}))
            << mistake.id << " and " << m->diagnosis << " claim the same number";
      }
      // The hint is one line, in the exercise's numbers.
      const std::u16string hint = k.hint(s);
      EXPECT_FALSE(hint.empty());
      EXPECT_EQ(Lines(WrapText(hint, kVerdictColumns)), 1) << "hint too long";
    }
    EXPECT_GE(typed, 150);
    // Every mistake of the kind is named for some exercise.
    EXPECT_GE(k.mistakes.size(), 2u);
    for (const Mistake& mistake : k.mistakes) EXPECT_TRUE(fired.contains(mistake.id)) << mistake.id;
  }
}

TEST(Hints, EveryExerciseWithAPageHasOneLine) {
  for (const DrillKind& k : DrillKinds()) {
    const int items = k.items == 0 ? 1 : k.items;
    for (int i = 0; i < items; ++i)
      for (uint32_t seed : {1u, 2u, 3u, 12345u, 12349u, 12352u}) {
        const DrillSlots s = Exercise(k.code, seed, static_cast<int16_t>(k.firstItem + i));
        const std::u16string hint = k.hint(s);
        EXPECT_FALSE(hint.empty()) << k.code << " item " << k.firstItem + i;
        EXPECT_EQ(Lines(WrapText(hint, kVerdictColumns)), 1)
            << k.code << " item " << k.firstItem + i;
      }
  }
  // Built from the page's own numbers.
  EXPECT_EQ(FindDrillKind(2772)->hint(Exercise(2772, 2)),
            u"1と3を除いた8個から3個とる組合せ ₈C₃ を計算します");
  EXPECT_EQ(FindDrillKind(2777)->hint(Exercise(2777, 2)), u"₁₀C₅から、ｘ印を通る₄C₃×₅C₂をひきます");
}

TEST(ParseTyped, KeepsTheFractionAsTyped) {
  EXPECT_EQ(ParseTyped(u"2/8"), (AnswerNumber{2, 8}));
  EXPECT_EQ(ParseTyped(u"－６／１２"), (AnswerNumber{-6, 12}));
  EXPECT_EQ(ParseAnswer(u"－６／１２"), (AnswerNumber{-1, 2}));
  EXPECT_EQ(Reduced({0, 5}), (AnswerNumber{0, 1}));
  EXPECT_FALSE(ParseTyped(u"2/0"));
}

TEST(WrapText, BreaksByColumnsAndKeepsClosingMarksOnTheirLine) {
  EXPECT_EQ(WrapText(u"あいうえお", 6), u"あいう\nえお");
  EXPECT_EQ(WrapText(u"ab12あい", 6), u"ab12あ\nい");
  EXPECT_EQ(WrapText(u"あいう。えお", 6), u"あいう。\nえお");
  EXPECT_EQ(WrapText(u"あ\nいうえお", 4), u"あ\nいう\nえお");
  EXPECT_EQ(WrapText(u"", 6), u"");
  EXPECT_EQ(WrapText(u"あいう", 1), u"あいう");
}

TEST(Scripts, SubscriptsAndSuperscripts) {
  EXPECT_EQ(SubscriptNumber(10), u"₁₀");
  EXPECT_EQ(SubscriptNumber(-1), u"₋₁");
  EXPECT_EQ(SuperscriptNumber(123), u"¹²³");
  EXPECT_EQ(SuperscriptNumber(90), u"⁹⁰");
}

}  // namespace
}  // namespace vl
