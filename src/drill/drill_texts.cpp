/*
 * Builds the texts and counts that drill pages and their readings share: set exercises with their
 * answers, the three-digit multiples for the probability drill, a reduced-fraction suffix, and
 * line wrapping that counts full-width characters as two columns.
 */
#include "drill/drill_texts.h"

#include <numeric>
#include <string>

namespace vl {

namespace {

std::u16string Num(int v) {
  std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

// first, first + 1, ..., last separated by ","; empty when last < first.
std::u16string Run(int first, int last) {
  std::u16string out;
  for (int i = first; i <= last; ++i) {
    if (i > first) out += u',';
    out += Num(i);
  }
  return out;
}

}  // namespace

// n = a·b and its divisors come from trial division over 1..n, none when n ≤ 0. With a = 2, b = 3:
// n = 6, divisors {1,2,3,6}, 5 is not one (元でない); A = {1,2}, B = {2,3,4}, union {1,2,3,4},
// intersection {2}, difference {1}.
SetBasicsExercise MakeSetBasicsExercise(int a, int b, int item) {
  const int n = a * b;
  // The divisors of n, and whether a + b is one of them.
  std::u16string divisors = u"{";
  bool sumDivides = false;
  for (int k = 1; k <= n; ++k) {
    if (n % k != 0) continue;
    // A comma goes only after an entry, the brace being the sole character before the first.
    if (divisors.size() > 1) divisors += u',';
    divisors += Num(k);
    if (k == a + b) sumDivides = true;
  }
  divisors += u'}';
  const std::u16string la = Run(1, a);
  const std::u16string lb = Run(a, a + b - 1);
  const std::u16string set = u"{x|xは" + Num(n) + u"の約数}";
  const auto twoSets = [&](std::u16string_view what) {
    return u"A={" + la + u"},B={" + lb + u"}の" + std::u16string(what) + u"を求めよ。";
  };
  const auto complement = [](const std::u16string& cond) {
    return u"A={x| " + cond + u"}の補集合を求めよ。";
  };

  SetBasicsExercise ex;
  switch (item) {
    case 0:
      ex.problem = set + u"の元を列挙して表せ。";
      ex.answer = divisors;
      break;
    case 1:
      ex.problem = Num(a + b) + u"は" + set + u"の元か？";
      ex.answer = sumDivides ? u"元である。" : u"元でない。";
      break;
    case 2:
      ex.problem = u"{1,2,3}の部分集合をすべて求めよ。";
      // Every subset, the whole set included.
      ex.answer = u"{},{1},{2},{3},{1,2},{2,3},{3,1},{1,2,3}";
      break;
    case 3:
      ex.problem = twoSets(u"和集合");
      ex.answer = u"{" + Run(1, a + b - 1) + u"}";
      break;
    case 4:
      ex.problem = twoSets(u"交わり");
      ex.answer = u"{" + Num(a) + u"}";
      break;
    case 5:
      ex.problem = twoSets(u"差Ａ－Ｂ");
      ex.answer = u"{" + Run(1, a - 1) + u"}";
      break;
    case 6:
      ex.heading = true;
      ex.problem = complement(u"x>" + Num(a));
      ex.answer = u"{x|x≦" + Num(a) + u"}";
      break;
    case 7:
      ex.heading = true;
      ex.problem = complement(u"x<-" + Num(a) + u",X>" + Num(b));
      ex.answer = u"{x|-" + Num(a) + u"≦x≦" + Num(b) + u"}";
      break;
    case 8:
      ex.heading = true;
      ex.problem = complement(u"-" + Num(a) + u"<x<" + Num(b));
      ex.answer = u"{x|x≦-" + Num(a) + u",x≧" + Num(b) + u"}";
      break;
    default:  // no exercise: the heading of the complement items alone
      ex.heading = true;
      break;
  }
  return ex;
}

std::vector<std::u16string> DistinctDigitMultiples(int m) {
  std::vector<std::u16string> out;
  // m = 0 returns no numbers rather than take a remainder by zero.
  if (m == 0) return out;
  for (int h = 1; h <= 4; ++h)
    for (int t = 0; t <= 4; ++t) {
      if (t == h) continue;
      for (int u = 0; u <= 4; ++u) {
        if (u == t || u == h) continue;
        if ((100 * h + 10 * t + u) % m != 0) continue;
        out.push_back({static_cast<char16_t>(u'0' + h), static_cast<char16_t>(u'0' + t),
                       static_cast<char16_t>(u'0' + u)});
      }
    }
  return out;
}

std::u16string ReducedSuffix(int count, int whole) {
  // Zero returns nothing since gcd(0, whole) is whole and would read =0/1; 12 of 48 has gcd 12 and
  // gives =1/4.
  if (count == 0) return u"";
  int g = std::gcd(count, whole);
  if (g < 2) return u"";
  return u"=" + Num(count / g) + u"/" + Num(whole / g);
}

namespace {

// ASCII and the half-width katakana block count as one column, everything else as two.
int Columns(char16_t c) { return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) ? 1 : 2; }

bool Closing(char16_t c) {
  return std::u16string_view(u"。、，．）」』！？・ー").find(c) != std::u16string_view::npos;
}

}  // namespace

std::u16string WrapText(std::u16string_view text, int columns) {
  if (columns < 2) return std::u16string(text);
  std::u16string out;
  int used = 0;
  for (char16_t c : text) {
    if (c == u'\n') {
      out += c;
      used = 0;
      continue;
    }
    const int w = Columns(c);
    // A break goes before a character that would overflow, never at a line's start and never
    // before a closing mark, which may run past columns.
    if (used > 0 && used + w > columns && !Closing(c)) {
      out += u'\n';
      used = 0;
    }
    out += c;
    used += w;
  }
  return out;
}

}  // namespace vl
