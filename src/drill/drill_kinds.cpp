/*
 * Holds the table of drill kinds and the pieces its rows point to: mistake lists whose numbers and
 * messages are computed from the slots a generator filled, hint builders and answer functions.
 * FindDrillKind finds a row by its code. Marking calls the row's answer function, reduces it, and
 * then walks the row's mistake list in order, so the order of each list decides which mistake is
 * named when two give the same number. The counting helpers here work in 64 bits, while the
 * generators fill their slots in 16-bit arithmetic.
 */
#include "drill/drill_kinds.h"

#include <cstdlib>

#include "drill/drill_readings.h"
#include "drill/drill_texts.h"

namespace vl {

namespace {

using S = std::u16string;
using Answer = std::optional<AnswerNumber>;

// Builds an answer as given, without reducing it; marking reduces both sides before comparing
// them, so N(12, 48) matches a typed 1/4.
AnswerNumber N(int64_t num, int64_t den = 1) { return {num, den}; }

// Multiplies k falling factors starting at n: Perm(10, 3) = 10·9·8 = 720, and the result is 1 when
// k is 0 or less.
int64_t Perm(int64_t n, int64_t k) {
  int64_t v = 1;
  for (int64_t i = 0; i < k; ++i) v *= n - i;
  return v;
}

// Each division is exact because v·(n − i) equals C(n, i + 1)·(i + 1). For Comb(8, 2): 1·8/1 = 8,
// then 8·7/2 = 28. A k outside 0..n returns 0 without running the loop.
int64_t Comb(int64_t n, int64_t k) {
  if (k < 0 || k > n) return 0;
  int64_t v = 1;
  for (int64_t i = 0; i < k; ++i) v = v * (n - i) / (i + 1);
  return v;
}

// Raises base to exp by repeated multiplication, giving 1 when exp is 0 or less; Power(10, A − 1)
// is 100 for A = 3.
int64_t Power(int64_t base, int64_t exp) {
  int64_t v = 1;
  for (int64_t i = 0; i < exp; ++i) v *= base;
  return v;
}

// "₁₀P₃": the symbol of a count as the pages draw it.
S Symbol(char16_t letter, long long n, long long r) {
  // Symbol(u'C', 8, 2) gives "₈C₂", and a negative number gets a subscript minus from
  // SubscriptNumber.
  return SubscriptNumber(n) + letter + SubscriptNumber(r);
}

// ---- 2769: two legs of a journey -------------------------------------------------------------

constexpr Mistake kRoutesMistakes[] = {
    {"added", [](const DrillSlots& s) -> Answer { return N(s.m_nA + s.m_nB); },
     [](const DrillSlots& s) {
       // Adding instead of multiplying gives 7 against the right 12 when A = 3 and B = 4. When A =
       // B = 2, both numbers are 4 and marking skips this mistake.
       return Say(
           u"たし算になっています。Ａ町からＢ町の%d通りのそれぞれに、Ｂ町からＣ町の%d通りが"
           u"あります。",
           s.m_nA, s.m_nB);
     }},
    {"one-leg-ab", [](const DrillSlots& s) -> Answer { return N(s.m_nA); },
     [](const DrillSlots& s) {
       // When A equals B, this mistake and the next give the same number, and this one is named
       // because it comes first.
       return Say(u"Ａ町からＢ町の%d通りだけです。Ｂ町からＣ町の%d通りもかけます。", s.m_nA,
                  s.m_nB);
     }},
    {"one-leg-bc", [](const DrillSlots& s) -> Answer { return N(s.m_nB); },
     [](const DrillSlots& s) {
       return Say(u"Ｂ町からＣ町の%d通りだけです。Ａ町からＢ町の%d通りもかけます。", s.m_nB,
                  s.m_nA);
     }},
};

S RoutesHint(const DrillSlots& s) {
  return Say(u"Ａ町→Ｂ町が%d通り、Ｂ町→Ｃ町が%d通り。積の法則です", s.m_nA, s.m_nB);
}

// ---- 2770: triangles (sub-mode 1) or rectangles (2) in a figure ------------------------------

bool Rectangles(const DrillSlots& s) { return s.m_nSubMode == 2; }
// GenerateFigures sets sub-mode 1 (triangles, answer 5) or 2 (rectangles, answer 9); any sub-mode
// other than 2 is treated as triangles.
S Shape(const DrillSlots& s) { return Rectangles(s) ? u"四角形" : u"三角形"; }

constexpr Mistake kFiguresMistakes[] = {
    {"small-only", [](const DrillSlots&) -> Answer { return N(4); },
     [](const DrillSlots& s) -> S {
       if (Rectangles(s)) return u"小さい四角形だけです。横長・縦長・大きい四角形も数えます。";
       return u"小さい三角形だけです。全体の大きい三角形も数えます。";
     }},
    {"no-long",
     [](const DrillSlots& s) -> Answer {
       // This mistake gives 5 only for rectangles; for triangles it returns nothing, so marking
       // moves on to the next mistake.
       if (!Rectangles(s)) return std::nullopt;
       return N(5);
     },
     [](const DrillSlots&) -> S { return u"横長と縦長の四角形を数えていません。"; }},
    {"no-whole",
     [](const DrillSlots& s) -> Answer {
       // Likewise, only for rectangles: 8 is one short of the right 9.
       if (!Rectangles(s)) return std::nullopt;
       return N(8);
     },
     [](const DrillSlots&) -> S { return u"全体の大きい四角形を数えていません。"; }},
    {"whole-only", [](const DrillSlots&) -> Answer { return N(1); },
     [](const DrillSlots& s) {
       return u"外側の大きい" + Shape(s) + u"だけです。中の小さい" + Shape(s) + u"も数えます。";
     }},
};

S FiguresHint(const DrillSlots& s) {
  if (Rectangles(s)) return u"小・横長・縦長・大の四角形に分けて数えます";
  return u"小さい三角形と大きい三角形に分けて数えます";
}

// ---- 2771: integers of r distinct digits -----------------------------------------------------

constexpr Mistake kDistinctDigitsMistakes[] = {
    {"leading-zero", [](const DrillSlots& s) -> Answer { return N(Perm(10, s.m_nA)); },
     [](const DrillSlots& s) {
       // For A = 3, counting every arrangement gives ₁₀P₃ = 720, while the right answer is 720 −
       // ₉P₂ = 720 − 72 = 648; the message names the ₉P₂ to subtract.
       return u"先頭が0の並びも数えています。その" + Symbol(u'P', 9, s.m_nA - 1) +
              u"個をひきます。";
     }},
    {"combination", [](const DrillSlots& s) -> Answer { return N(Comb(10, s.m_nA)); },
     [](const DrillSlots&) -> S {
       // For A = 3 this mistake gives C(10, 3) = 120.
       return u"組合せの数になっています。数字の並ぶ順番がちがえば別の整数です。";
     }},
    {"repeated-digits", [](const DrillSlots& s) -> Answer { return N(9 * Power(10, s.m_nA - 1)); },
     [](const DrillSlots&) -> S {
       // Counts every A-digit number whose first digit is not zero, 9·10^(A−1), which is 900 for A
       // = 3.
       return u"同じ数字をくり返し使う整数も数えています。数字は異なるものを使います。";
     }},
};

// Names the two terms that the row's answer subtracts, m_nAns − m_nAux1.
S DistinctDigitsHint(const DrillSlots& s) {
  return Say(u"%s通りから、先頭が0の%s通りをひきます", Symbol(u'P', 10, s.m_nA),
             Symbol(u'P', 9, s.m_nA - 1));
}

// ---- 2772: r digits chosen, 1 and 3 among them -----------------------------------------------

constexpr Mistake kDigitChoiceMistakes[] = {
    {"permutation", [](const DrillSlots& s) -> Answer { return N(Perm(8, s.m_nA - 2)); },
     [](const DrillSlots& s) {
       // k is how many digits are still to be chosen once 1 and 3 are in. For A = 4, k = 2 and ₈P₂
       // = 56 is twice the right ₈C₂ = 28. For A = 2 or 3 the permutation equals the answer (1 or
       // 8), so marking skips it.
       const int k = s.m_nA - 2;
       return Say(
           u"並べ方の数（順列）になっています。同じ組を%d!通りずつ数えているので、%d!で割り"
           u"ます。",
           k, k);
     }},
    {"fixed-not-removed", [](const DrillSlots& s) -> Answer { return N(Comb(8, s.m_nA)); },
     [](const DrillSlots& s) {
       // For A = 4 this mistake gives C(8, 4) = 70.
       return Say(u"1と3の分を引いていません。残り8個から選ぶのは%d個です。", s.m_nA - 2);
     }},
    {"fixed-ignored", [](const DrillSlots& s) -> Answer { return N(Comb(10, s.m_nA)); },
     [](const DrillSlots& s) {
       // For A = 4 this mistake gives C(10, 4) = 210.
       return Say(u"1と3を含まない選び方も数えています。1,3を除いた8個から%d個を選びます。",
                  s.m_nA - 2);
     }},
};

S DigitChoiceHint(const DrillSlots& s) {
  return Say(u"1と3を除いた8個から%d個とる組合せ %s を計算します", s.m_nA - 2,
             Symbol(u'C', 8, s.m_nA - 2));
}

// ---- 2775: terms of (a + b + c)^r ------------------------------------------------------------

constexpr Mistake kTrinomialMistakes[] = {
    {"ordered", [](const DrillSlots& s) -> Answer { return N(Power(3, s.m_nA)); },
     [](const DrillSlots& s) {
       // For A = 3 there are 3³ = 27 ordered strings, against the right C(5, 3) = 10 that
       // GenerateTrinomial stored in m_nAns.
       return u"3" + SuperscriptNumber(s.m_nA) +
              u"は文字の並ぶ順番も区別した数です。項では順番を区別しません。";
     }},
    {"bars-missing", [](const DrillSlots& s) -> Answer { return N(Comb(s.m_nA, 2)); },
     [](const DrillSlots& s) {
       // Chooses 2 places among A instead of among A + 2: C(3, 2) = 3 for A = 3, and 1 for A = 2.
       return Say(u"仕切りの2本を忘れています。○%d個と仕切り2本の%d個の場所から2つ選びます。",
                  s.m_nA, s.m_nA + 2);
     }},
    {"no-repetition",
     [](const DrillSlots& s) -> Answer {
       // For A above 3 this returns nothing and marking skips the mistake; for A = 3 it gives C(3,
       // 3) = 1.
       if (s.m_nA > 3) return std::nullopt;
       return N(Comb(3, s.m_nA));
     },
     [](const DrillSlots&) -> S { return u"同じ文字をくり返す項（a²など）を数えていません。"; }},
};

S TrinomialHint(const DrillSlots& s) {
  // The hint writes ₃H₃ for A = 3, and the row's answer C(5, 3) = 10 is the value of that symbol.
  return Say(u"a,b,cから重複を許して%d個とる %s を計算します", s.m_nA, Symbol(u'H', 3, s.m_nA));
}

// ---- 2776: pupils with none of three books ---------------------------------------------------

constexpr Mistake kBooksMistakes[] = {
    {"union", [](const DrillSlots& s) -> Answer { return N(s.m_nAux1); },
     [](const DrillSlots&) -> S {
       // m_nAux1 is the union that GenerateBooks derived, so the right answer is 40 minus it.
       return u"それは参考書をどれか持っている人数です。40人からひきます。";
     }},
    {"no-triple", [](const DrillSlots& s) -> Answer { return N(s.m_nAns + s.m_nH); },
     [](const DrillSlots& s) {
       // Dropping the final +H makes the union H smaller, so the count of pupils with no book
       // grows by H, giving Ans + H.
       return Say(u"3冊とも持っている%d人を足し戻していません。", s.m_nH);
     }},
    {"triple-subtracted", [](const DrillSlots& s) -> Answer { return N(s.m_nAns + 2 * s.m_nH); },
     [](const DrillSlots& s) {
       // Subtracting H where it should be added makes the union 2H smaller, giving Ans + 2H.
       return Say(u"3冊とも持っている%d人は、足すところをひいています。", s.m_nH);
     }},
};

S BooksHint(const DrillSlots& s) {
  // Prints the inclusion–exclusion sum in the same order that GenerateBooks uses to compute
  // m_nAux1.
  return Say(u"どれか持っている人数 %d+%d+%d-%d-%d-%d+%d を求めます", s.m_nB, s.m_nC, s.m_nD,
             s.m_nE, s.m_nF, s.m_nG, s.m_nH);
}

// ---- 2777: shortest routes past a closed crossing --------------------------------------------

int16_t Through(const DrillSlots& s) { return static_cast<int16_t>(s.m_nAux2 * s.m_nAux1); }

constexpr Mistake kClosedStreetMistakes[] = {
    {"not-removed", [](const DrillSlots&) -> Answer { return N(252); },
     [](const DrillSlots& s) {
       // Through is m_nAux2·m_nAux1, the product of the two binomials the hint names. For A = 2
       // and B = 3: P = 5 and Q = 4, so 6·10 = 60, and the right answer is 252 − 60 = 192, where
       // 252 is ₁₀C₅.
       return Say(u"ｘ印を通る順路 %d×%d 通りをひいていません。", s.m_nAux2, s.m_nAux1);
     }},
    {"through-only", [](const DrillSlots& s) -> Answer { return N(Through(s)); },
     [](const DrillSlots&) {
       return u"それはｘ印を通る順路の数です。全体の" + Symbol(u'C', 10, 5) + u"通りからひきます。";
     }},
    {"grid-product", [](const DrillSlots&) -> Answer { return N(25); },
     [](const DrillSlots&) {
       return u"区画の数をかけています。順路は右5回・上5回の並べ方で" + Symbol(u'C', 10, 5) +
              u"通りです。";
     }},
};

S ClosedStreetHint(const DrillSlots& s) {
  // Both binomials stay within range for every draw. Because B runs from 1 to 5, Q = A + B − 1 is
  // at least A, and P = 10 − A − B is at least 5 − A.
  return Symbol(u'C', 10, 5) + u"から、ｘ印を通る" + Symbol(u'C', s.m_nQ, s.m_nA) + u"×" +
         Symbol(u'C', s.m_nP, 5 - s.m_nA) + u"をひきます";
}

// ---- 2778: a quadratic always positive, or not -----------------------------------------------

S QuadraticHint(const DrillSlots& s) {
  // The page moves a off a root of the constant, as its painting does.
  const int a = s.m_nA * s.m_nA + s.m_nB == 0 ? s.m_nA + 1 : s.m_nA;
  // a is 0 only when m_nA and m_nB are both −1, and then the square is plain x. Otherwise, for
  // example, m_nA = −3 gives "(x−3)".
  const S square = a == 0 ? S(u"x") : Say(u"(x%s%d)", a < 0 ? u"−" : u"+", std::abs(a));
  return u"左辺を " + square + u"²＋（数）の形に平方完成します";
}

// ---- 2779: proofs, by item -------------------------------------------------------------------

S ProofHint(const DrillSlots& s) {
  // Items 8 to 13 are the ones the proof row offers (firstItem 8, six items); any other sub-mode
  // has no hint.
  switch (s.m_nSubMode) {
    case 8: return u"m≠0 と仮定して、矛盾を導きます（背理法）";
    case 9: return u"∠C=∠B、∠C<∠B のときどうなるかを調べます";
    case 10: return u"∠A'が直角で A'B'=AB、A'C'=AC の△A'B'C'を作ります";
    case 11: return u"n=1で確かめ、n=kで成り立つと仮定します（帰納法）";
    case 12: return u"左辺を通分して、ab=1 を使います";
    case 13: return u"両辺とも0以上なので、2乗の差をとります";
    default: return {};
  }
}

// ---- 2781: the probability of a multiple among 48 numbers ------------------------------------

int Multiples(const DrillSlots& s) {
  // The row's answer is this count of multiples of m_nB over 48.
  return static_cast<int>(DistinctDigitMultiples(s.m_nB).size());
}

// If there were 12 multiples, the right 12/48 reduces to 1/4. These mistakes would then give 36/48
// = 3/4, 12/60 = 1/5 and 12, each reduced before it is compared with the typed value.
constexpr Mistake kMultipleMistakes[] = {
    {"complement", [](const DrillSlots& s) -> Answer { return N(48 - Multiples(s), 48); },
     [](const DrillSlots& s) { return Say(u"それは%dの倍数にならない確率です。", s.m_nB); }},
    {"wrong-total", [](const DrillSlots& s) -> Answer { return N(Multiples(s), 60); },
     [](const DrillSlots&) -> S {
       return u"全体を5×4×3=60通りにしています。百の位に0は使えないので48通りです。";
     }},
    {"count-only", [](const DrillSlots& s) -> Answer { return N(Multiples(s)); },
     [](const DrillSlots& s) {
       return Say(u"それは%dの倍数の個数です。全体の48通りで割ります。", s.m_nB);
     }},
};

S MultipleHint(const DrillSlots& s) {
  return Say(u"全部で4×4×3=48通り。そのうち%dの倍数を数えます", s.m_nB);
}

// ---- 2782: three problems by a change of viewpoint; the ring (2) is marked -------------------

bool Ring(const DrillSlots& s) { return s.m_nSubMode == 2; }

// Every mistake here returns nothing outside the ring (sub-mode 2). There the row's answer is also
// nothing, so marking turns into self-assessment.
constexpr Mistake kViewpointMistakes[] = {
    {"chord-as-radius",
     [](const DrillSlots& s) -> Answer {
       if (!Ring(s)) return std::nullopt;
       return N(s.m_nA * s.m_nA);
     },
     [](const DrillSlots& s) {
       // m_nAns is half the chord m_nA. For a chord of 40 the right coefficient is 20² = 400,
       // while these mistakes give 40² = 1600, 20 and 40.
       return Say(u"弦の長さ%dを半径にしています。半径は弦の半分の%dです。", s.m_nA, s.m_nAns);
     }},
    {"not-squared",
     [](const DrillSlots& s) -> Answer {
       if (!Ring(s)) return std::nullopt;
       return N(s.m_nAns);
     },
     [](const DrillSlots& s) {
       return Say(u"半径%dを2乗していません。面積は π×半径² です。", s.m_nAns);
     }},
    {"circumference",
     [](const DrillSlots& s) -> Answer {
       if (!Ring(s)) return std::nullopt;
       return N(2 * s.m_nAns);
     },
     [](const DrillSlots&) -> S {
       return u"それは円周の長さ（πの係数）です。面積は π×半径² です。";
     }},
};

S ViewpointHint(const DrillSlots& s) {
  switch (s.m_nSubMode) {
    // m_nA is twice the total of the two counts, which is the number of legs if every animal were
    // a crane.
    case 0: return Say(u"全部つるだとすると足は%d本。余った足はかめの分です", s.m_nA);
    case 1: return u"コップの中にコップを入れてもよいと考えます";
    case 2: return Say(u"内側の円を点まで小さくすると、弦%dが直径になります", s.m_nA);
    default: return {};
  }
}

// ---- 2787: set basics, by item ---------------------------------------------------------------

S SetBasicsHint(const DrillSlots& s) {
  // n equals the m_nC that GenerateSetBasics stores; sub-modes 6 to 8 share one hint.
  const int n = s.m_nA * s.m_nB;
  switch (s.m_nSubMode) {
    case 0: return Say(u"%dを割り切る数を、1から順に調べます", n);
    case 1: return Say(u"%dが%dを割り切るかを調べます", s.m_nA + s.m_nB, n);
    case 2: return u"元が0個、1個、2個、3個の部分集合に分けて数えます";
    case 3: return u"AとBの少なくとも一方に入る元をすべて並べます";
    case 4: return u"AとBの両方に入る元を探します";
    case 5: return u"Aの元のうち、Bに入らないものを探します";
    case 6:
    case 7:
    case 8: return u"数直線にAをかき、その外側を読みます（端に注意）";
    default: return {};
  }
}

// ---- the table -------------------------------------------------------------------------------

Answer TheAns(const DrillSlots& s) { return N(s.m_nAns); }

// Columns: code, name, topic command, first item, item count, generator, painter, reader, marking
// kind, answer, mistakes, hint, worksheet. Rows marked kSelf have no answer and no mistakes. The
// proof row has no generator, so its slots keep the sub-mode the caller passes.
constexpr DrillKind kKinds[] = {
    {2769, u"場合の数１", 2769, 0, 0, GenerateRoutes, PaintRoutesPage, RoutesReading,
     MarkKind::kNumber, TheAns, kRoutesMistakes, RoutesHint, true},
    {2770, u"場合の数２", 2770, 0, 0, GenerateFigures, PaintFiguresPage, FiguresReading,
     MarkKind::kNumber, TheAns, kFiguresMistakes, FiguresHint, true},
    {2771, u"順列", 2771, 0, 0, GenerateDistinctDigits, PaintDistinctDigitsPage,
     DistinctDigitsReading, MarkKind::kNumber,
     [](const DrillSlots& s) -> Answer { return N(s.m_nAns - s.m_nAux1); },  // no leading 0
     kDistinctDigitsMistakes, DistinctDigitsHint, true},
    {2772, u"組合せ", 2772, 0, 0, GenerateDigitChoice, PaintDigitChoicePage, DigitChoiceReading,
     MarkKind::kNumber, TheAns, kDigitChoiceMistakes, DigitChoiceHint, true},
    {2775, u"重複組合せ", 2775, 0, 0, GenerateTrinomial, PaintTrinomialPage, TrinomialReading,
     MarkKind::kNumber, TheAns, kTrinomialMistakes, TrinomialHint, true},
    {2776, u"元の個数", 2787, 0, 0, GenerateBooks, PaintBooksPage, BooksReading, MarkKind::kNumber,
     TheAns, kBooksMistakes, BooksHint, true},
    {2777, u"順列(順路)", 2777, 0, 0, GenerateClosedStreet, PaintClosedStreetPage,
     ClosedStreetReading, MarkKind::kNumber,
     [](const DrillSlots& s) -> Answer { return N(252 - Through(s)); }, kClosedStreetMistakes,
     ClosedStreetHint, true},
    {2778,
     u"推論",
     2778,
     0,
     0,
     GenerateQuadratic,
     PaintQuadraticPage,
     QuadraticReading,
     MarkKind::kSelf,
     nullptr,
     {},
     QuadraticHint,
     true},
    {2779,
     u"証明",
     2779,
     8,
     6,
     nullptr,
     PaintProofPage,
     ProofReading,
     MarkKind::kSelf,
     nullptr,
     {},
     ProofHint,
     true},
    {2781, u"確率", 2781, 0, 0, GenerateMultiple, PaintMultiplePage, MultipleReading,
     MarkKind::kFraction, [](const DrillSlots& s) -> Answer { return N(Multiples(s), 48); },
     kMultipleMistakes, MultipleHint, true},
    {2782, u"発想の転換", 2782, 0, 0, GenerateViewpoint, PaintViewpointPage, ViewpointReading,
     MarkKind::kNumber,
     // The ring's area is a number times π; the other two ask for several numbers.
     [](const DrillSlots& s) -> Answer {
       // Sub-modes 0 and 1 answer nothing, so MarkingOf makes them self-assessed even though the
       // row says kNumber.
       if (!Ring(s)) return std::nullopt;
       return N(s.m_nAns * s.m_nAns);
     },
     kViewpointMistakes, ViewpointHint, true},
    {2787,
     u"集合の基礎",
     2776,
     0,
     9,
     GenerateSetBasics,
     PaintSetBasicsPage,
     SetBasicsReading,
     MarkKind::kSelf,
     nullptr,
     {},
     SetBasicsHint,
     true},
};

}  // namespace

std::span<const DrillKind> DrillKinds() { return kKinds; }

const DrillKind* FindDrillKind(int code) {
  // Scans the table in order; each code appears only once, so the first match is the row.
  for (const DrillKind& k : kKinds)
    if (k.code == code) return &k;
  return nullptr;
}

int16_t DrawDrillItem(const DrillKind& kind, CRandom& rng) {
  // The proof row draws 8 + Next() % 6, that is 8..13, and set basics draws 0..8. Every other row
  // draws nothing, which leaves its generator's sequence of draws unchanged.
  if (kind.items == 0) return 0;
  return static_cast<int16_t>(kind.firstItem + rng.Next() % kind.items);
}

std::u16string SubscriptNumber(long long n) {
  S out;
  // The subscript digits ₀ to ₉ are consecutive, so each digit is an offset from ₀; −12 gives
  // "₋₁₂".
  for (char c : std::to_string(n)) out += c == '-' ? u'₋' : static_cast<char16_t>(u'₀' + (c - '0'));
  return out;
}

std::u16string SuperscriptNumber(long long n) {
  // The superscript digits are not contiguous: ¹²³ sit in Latin-1.
  static constexpr char16_t kSup[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
  S out;
  // Indexes kSup by the digit's value, since its ten entries are in digit order.
  for (char c : std::to_string(n)) out += c == '-' ? u'⁻' : kSup[c - '0'];
  return out;
}

}  // namespace vl
