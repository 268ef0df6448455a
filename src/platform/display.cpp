#include "platform/display.h"

#include <algorithm>
#include <cmath>

#include "platform/host.h"
#include "platform/settings.h"

namespace vl {

namespace {

constexpr SchemeInfo kSchemes[] = {
    {Scheme::kStandard,
     "standard",
     u"標準",
     {Rgb(0x5a, 0x6b, 0x7d), Rgb(0xf0, 0xf0, 0xf0), Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(0, 0, 0),
      Rgb(0xe1, 0xe1, 0xe1), Rgb(0, 0, 0), Rgb(0x00, 0x5a, 0x9e), Rgb(255, 255, 255),
      Rgb(0x1d, 0x5f, 0xa8), Rgb(255, 255, 255), Rgb(0x7a, 0x7a, 0x7a), Rgb(0x6d, 0x6d, 0x6d)}},
    {Scheme::kInverted,
     "inverted",
     u"白黒反転",
     {Rgb(0x20, 0x20, 0x20), Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(255, 255, 255),
      Rgb(0x1a, 0x1a, 0x1a), Rgb(255, 255, 255), Rgb(0x7f, 0xd4, 0xff), Rgb(0, 0, 0),
      Rgb(0x30, 0x30, 0x30), Rgb(255, 255, 255), Rgb(0xc0, 0xc0, 0xc0), Rgb(0xa8, 0xa8, 0xa8)}},
    {Scheme::kYellowOnBlack,
     "yellow",
     u"黄黒",
     {Rgb(0x20, 0x20, 0x00), Rgb(0, 0, 0), Rgb(255, 255, 0), Rgb(0, 0, 0), Rgb(255, 255, 0),
      Rgb(0x1a, 0x1a, 0x00), Rgb(255, 255, 0), Rgb(255, 255, 0), Rgb(0, 0, 0),
      Rgb(0x30, 0x30, 0x00), Rgb(255, 255, 0), Rgb(0xc0, 0xc0, 0x00), Rgb(0xb0, 0xb0, 0x50)}},
    {Scheme::kDistinct,
     "distinct",
     u"見分けやすい色",
     {Rgb(0x5a, 0x6b, 0x7d), Rgb(0xf0, 0xf0, 0xf0), Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(0, 0, 0),
      Rgb(0xe1, 0xe1, 0xe1), Rgb(0, 0, 0), Rgb(0x00, 0x5a, 0xff), Rgb(255, 255, 255),
      Rgb(0x00, 0x41, 0xa8), Rgb(255, 255, 255), Rgb(0x7a, 0x7a, 0x7a), Rgb(0x6d, 0x6d, 0x6d)}},
};

struct Swap {
  Color from, to;
};

// Each scheme maps the colours the pages use by a table; any other colour follows the scheme's
// rule below. The tables keep text at 7:1 (light on black, yellow on black) or 4.5:1
// (distinguishable colours) against every colour the pages write on, and keep fills apart.

// Light on black: paper and fills dark, writing light, hues kept where they help.
constexpr Swap kInvertedSwaps[] = {
    {Rgb(255, 255, 255), Rgb(0, 0, 0)},           // paper
    {Rgb(240, 240, 240), Rgb(0x0f, 0x0f, 0x0f)},  // the dialog's face
    {Rgb(255, 251, 240), Rgb(0x00, 0x04, 0x0f)},
    {Rgb(255, 255, 0), Rgb(0x20, 0x20, 0x60)},  // yellow fills: deep blue
    {Rgb(0, 255, 255), Rgb(0x5a, 0x10, 0x10)},  // cyan fills: deep red
    {Rgb(0, 0, 0), Rgb(255, 255, 255)},         // writing
    {Rgb(255, 0, 0), Rgb(0x00, 0xff, 0xff)},
    {Rgb(0, 0, 255), Rgb(0xff, 0xff, 0x00)},
    {Rgb(255, 0, 255), Rgb(0x00, 0xff, 0x00)},
    {Rgb(0, 255, 0), Rgb(0xff, 0x80, 0xff)},
    {Rgb(128, 0, 128), Rgb(0xa0, 0xff, 0xa0)},  // dark fills under white writing: light
    {Rgb(0, 128, 128), Rgb(0xff, 0xa0, 0xa0)},
    {Rgb(0, 0, 128), Rgb(0xff, 0xff, 0xa0)},
    {Rgb(128, 128, 0), Rgb(0xa0, 0xa0, 0xff)},
};

// Yellow on black: paper and light fills black or nearly, writing in yellows.
constexpr Swap kYellowSwaps[] = {
    {Rgb(255, 255, 255), Rgb(0, 0, 0)},        {Rgb(240, 240, 240), Rgb(0, 0, 0)},
    {Rgb(255, 251, 240), Rgb(0, 0, 0)},        {Rgb(255, 255, 0), Rgb(0x33, 0x33, 0x00)},
    {Rgb(0, 255, 255), Rgb(0x00, 0x33, 0x33)}, {Rgb(0, 0, 0), Rgb(0xff, 0xff, 0x00)},
    {Rgb(255, 0, 0), Rgb(0xff, 0xc0, 0x40)},   {Rgb(0, 0, 255), Rgb(0xff, 0xff, 0xaa)},
    {Rgb(255, 0, 255), Rgb(0xff, 0xc0, 0xe0)}, {Rgb(0, 255, 0), Rgb(0xc8, 0xff, 0x60)},
    {Rgb(128, 0, 128), Rgb(0xff, 0xff, 0x00)}, {Rgb(0, 128, 128), Rgb(0xe0, 0xe0, 0x80)},
    {Rgb(0, 0, 128), Rgb(0xff, 0xff, 0x80)},   {Rgb(128, 128, 0), Rgb(0xd0, 0xd0, 0x60)},
};

// The program's reds, greens, magentas and yellows as colours of the colour-universal-design
// palette, dark enough where the program writes with them; cyan, which protan vision cannot
// tell from white, as a sky blue.
constexpr Swap kDistinctSwaps[] = {
    {Rgb(255, 0, 0), Rgb(0xa8, 0x2a, 0x00)},  // red: dark vermilion
    {Rgb(128, 0, 0), Rgb(0x80, 0x40, 0x00)},  // dark red: brown
    {Rgb(0, 255, 0), Rgb(0x00, 0x6e, 0x50)},  // green: dark bluish green
    {Rgb(0, 128, 0), Rgb(0x00, 0x6e, 0x50)},
    {Rgb(255, 0, 255), Rgb(0x99, 0x00, 0x99)},  // magenta: purple
    {Rgb(128, 0, 128), Rgb(0x66, 0x00, 0x66)},
    {Rgb(255, 255, 0), Rgb(0xff, 0xf1, 0x00)},  // yellow
    {Rgb(128, 128, 0), Rgb(0x80, 0x40, 0x00)},  // olive: brown
    {Rgb(0, 255, 255), Rgb(0xa0, 0xe0, 0xff)},  // cyan: light sky blue, apart from white
};

double Linear(uint8_t v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

uint8_t Clamp(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

Color Invert(Color c) { return Rgb(255 - c.r, 255 - c.g, 255 - c.b); }

std::optional<Color> Swapped(std::span<const Swap> table, Color c) {
  for (const Swap& s : table)
    if (s.from == c) return s.to;
  return std::nullopt;
}

// Light on black for other colours: lightness turned round.
Color MapInverted(Color c) { return Swapped(kInvertedSwaps, c).value_or(Invert(c)); }

// Yellow on black for other colours: what is light turns dark, keeping a trace of its hue;
// what is dark turns to a light yellow.
Color MapYellow(Color c) {
  if (auto s = Swapped(kYellowSwaps, c)) return *s;
  const Color inv = Invert(c);
  if (Luminance(c) >= 0.35) return Rgb(inv.r / 5, inv.g / 5, inv.b / 5);
  return Rgb(255, 255, Clamp(inv.b * 0.35 + (inv.r + inv.g) * 0.1));
}

Color MapDistinct(Color c) { return Swapped(kDistinctSwaps, c).value_or(c); }

}  // namespace

std::span<const SchemeInfo> AllSchemes() { return kSchemes; }

const SchemeInfo& SchemeOf(Scheme s) {
  for (const SchemeInfo& i : kSchemes)
    if (i.scheme == s) return i;
  return kSchemes[0];
}

std::optional<Scheme> SchemeFromKey(std::string_view key) {
  for (const SchemeInfo& i : kSchemes)
    if (i.key == key) return i.scheme;
  return std::nullopt;
}

Color MapColor(Scheme s, Color c) {
  switch (s) {
    case Scheme::kStandard: return c;
    case Scheme::kInverted: return MapInverted(c);
    case Scheme::kYellowOnBlack: return MapYellow(c);
    case Scheme::kDistinct: return MapDistinct(c);
  }
  return c;
}

DrawOp MapOpColors(Scheme s, DrawOp op) {
  if (s == Scheme::kStandard) return op;
  auto pen = [s](Pen& p) { p.color = MapColor(s, p.color); };
  auto brush = [s](Brush& b) { b.color = MapColor(s, b.color); };
  std::visit(
      Overloaded{[&](TextOp& t) { t.color = MapColor(s, t.color); }, [&](LineOp& l) { pen(l.pen); },
                 [&](RectangleOp& r) { pen(r.pen), brush(r.brush); },
                 [&](EllipseOp& e) { pen(e.pen), brush(e.brush); },
                 [&](FillRectOp& f) { brush(f.brush); }, [&](ArcOp& a) { pen(a.pen); },
                 [&](PieOp& p) { pen(p.pen), brush(p.brush); },
                 [&](PolygonOp& p) { pen(p.pen), brush(p.brush); }, [](IconOp&) {}, [](ClipOp&) {}},
      op);
  return op;
}

double Luminance(Color c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast(Color a, Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsTextSize(int percent) {
  return std::find(std::begin(kTextSizes), std::end(kTextSizes), percent) != std::end(kTextSizes);
}

DisplayOptions LoadDisplay(Settings& settings) {
  DisplayOptions d;
  if (auto key = settings.Get(kSchemeKey))
    if (auto s = SchemeFromKey(*key)) d.scheme = *s;
  const int size = settings.GetInt(kTextSizeKey, 100);
  if (IsTextSize(size)) d.textSize = size;
  return d;
}

bool SaveDisplay(Settings& settings, const DisplayOptions& d) {
  const bool scheme = settings.Set(kSchemeKey, SchemeOf(d.scheme).key);
  const bool size = settings.SetInt(kTextSizeKey, IsTextSize(d.textSize) ? d.textSize : 100);
  return scheme && size;
}

DisplayOptions CurrentDisplay() {
  if (!Host::HasCurrent()) return {};
  return LoadDisplay(Host::Current().Config());
}

bool ChangeDisplay(const DisplayOptions& d) {
  if (!Host::HasCurrent()) return false;
  const bool kept = SaveDisplay(Host::Current().Config(), d);
  Host::Current().OnDisplayChanged();
  return kept;
}

}  // namespace vl
