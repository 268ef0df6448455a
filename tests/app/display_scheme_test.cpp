// Colour schemes as the screen shows every gallery page: text stands out from what lies behind
// it, and the fills of one diagram stay apart for protan and deutan vision. Also the display
// settings as scripts and the dialog keep them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/velorin_app.h"
#include "platform/application.h"
#include "platform/display.h"
#include "platform/runtime.h"
#include "platform/script/gallery.h"
#include "platform/script/script_host.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "support/script_fixture.h"

namespace vl {
namespace {

struct Page {
  std::string name;
  DisplayList ops;
};

// Every gallery page's display list, drawn as the gallery draws it (drills with the answer).
const std::vector<Page>& GalleryPages() {
  // Built once on first use and shared by every test in this file. The clock is fixed while
  // drawing so pages that show times draw the same on each run, then released so later tests see
  // the real clock.
  static const std::vector<Page> pages = [] {
    RegisterAllDialogs();
    Clock::SetFixed(kGalleryClock);
    std::vector<Page> out;
    for (const DialogFactory& f : AllDialogFactories()) {
      ScriptHost host;
      Host::SetCurrent(&host);
      auto dlg = f.make();
      // For drill variants the first callback returns a press; the host acts on it and calls back,
      // so the page is captured on the second call. Other dialogs are captured on the first call.
      const bool drill = f.variant.rfind("drill ", 0) == 0;
      int step = 0;
      Page page{std::to_string(f.templateId) + " " + f.variant, {}};
      std::string err;
      host.RunDialog(
          *dlg,
          [&]() -> std::optional<std::string> {
            if (step++ == 0 && drill) return std::string("press 140");
            // Painting what is pending first makes LastOps hold the dialog as it stands after the
            // press, not an earlier frame.
            host.PaintPending();
            page.ops = host.LastOps(*dlg);
            return std::nullopt;
          },
          err);
      EXPECT_EQ(err, "") << page.name;
      out.push_back(std::move(page));
    }
    Host::SetCurrent(nullptr);
    Clock::SetFixed(std::nullopt);
    return out;
  }();
  return pages;
}

// Normalises the point against the ellipse's radii; the boundary counts as inside. Example: rect
// (0,0)-(10,20) and point (5,0) give dx=0, dy=-1, sum 1, so inside. A rect with zero width or
// height covers nothing.
bool InEllipse(const Rect& r, double x, double y) {
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double rx = r.Width() / 2.0, ry = r.Height() / 2.0;
  if (rx <= 0 || ry <= 0) return false;
  const double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1;
}

// Even-odd ray casting: each edge crossed by the horizontal line through y, right of x, flips the
// result. j starts at the last point so the closing edge is tested too. Horizontal edges fail the
// first test, so their division is never reached. An empty list runs no loop and returns false.
bool InPolygon(const std::vector<Point>& pts, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const double xi = pts[i].x, yi = pts[i].y, xj = pts[j].x, yj = pts[j].y;
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

// A pie covers the ellipse's points whose angle lies counter-clockwise from start to end.
bool InPie(const PieOp& p, double x, double y) {
  // Angles use cy - py so that, with screen y growing downward, counter-clockwise angles grow.
  if (!InEllipse(p.rect, x, y)) return false;
  const double cx = (p.rect.left + p.rect.right) / 2.0, cy = (p.rect.top + p.rect.bottom) / 2.0;
  auto angle = [&](double px, double py) { return std::atan2(cy - py, px - cx); };
  const double a0 = angle(p.start.x, p.start.y), a1 = angle(p.end.x, p.end.y);
  // Equal start and end points mean the whole ellipse.
  if (p.start == p.end) return true;
  const double two = 2 * M_PI;
  // Differences of two atan2 results lie in (-2π, 2π); adding 4π keeps fmod's argument positive.
  // Example: start at angle 0 and end at π/2 give span π/2. A point at 3π/4 gives at = 3π/4 >
  // span, so it is outside the pie.
  const double span = std::fmod(a1 - a0 + two * 2, two);
  const double at = std::fmod(angle(x, y) - a0 + two * 2, two);
  return at <= span;
}

// The colour the page shows at (x, y) before op `before`, under the scheme.
Color Behind(const DisplayList& ops, size_t before, double x, double y, Color background) {
  Color c = background;
  // Null means no clip. With a clip set, clipped() is true when the point lies in none of its
  // rectangles. Rectangles are half-open on their right and bottom edges.
  const std::vector<Rect>* clip = nullptr;
  auto clipped = [&] {
    if (!clip) return false;
    for (const Rect& r : *clip)
      if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return false;
    return true;
  };
  auto inRect = [&](const Rect& r) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  };
  for (size_t i = 0; i < before; ++i) {
    std::visit(Overloaded{[&](const ClipOp& o) { clip = o.rects ? &*o.rects : nullptr; },
                          [&](const RectangleOp& o) {
                            if (o.brush.style == BrushStyle::kSolid && inRect(o.rect) && !clipped())
                              c = o.brush.color;
                          },
                          [&](const FillRectOp& o) {
                            if (o.brush.style == BrushStyle::kSolid && inRect(o.rect) && !clipped())
                              c = o.brush.color;
                          },
                          [&](const EllipseOp& o) {
                            if (o.brush.style == BrushStyle::kSolid && InEllipse(o.rect, x, y) &&
                                !clipped())
                              c = o.brush.color;
                          },
                          [&](const PieOp& o) {
                            if (o.brush.style == BrushStyle::kSolid && InPie(o, x, y) && !clipped())
                              c = o.brush.color;
                          },
                          [&](const PolygonOp& o) {
                            if (o.brush.style == BrushStyle::kSolid && InPolygon(o.points, x, y) &&
                                !clipped())
                              c = o.brush.color;
                          },
                          [&](const TextOp& o) {
                            // Opaque text paints white behind itself.
                            if (!o.opaque) return;
                            // Estimates width from font height: characters up to 0xFF and in the
                            // tested half-width range take h/2, the rest take h. Example: height
                            // 16 and "A答" give 8 + 16 = 24.
                            const int h = o.font.height;
                            int w = 0;
                            for (char16_t ch : o.text)
                              w += (ch <= 0xFF || (ch >= 0xFF61 && ch <= 0xFF9F)) ? h / 2 : h;
                            if (x >= o.x && x < o.x + w && y >= o.y && y < o.y + h && !clipped())
                              c = colors::kWhite;
                          },
                          [](const auto&) {}},
               ops[i]);
  }
  return c;
}

// The lowest contrast of any character of any text op of the page under the scheme.
struct Worst {
  // Starts far above any ratio, so the first character sets it. A page with no text keeps this
  // value and passes.
  double ratio = 1e9;
  std::string text;
};
Worst WorstText(const DisplayList& ops, Scheme s) {
  Worst worst;
  for (size_t i = 0; i < ops.size(); ++i) {
    const auto* t = std::get_if<TextOp>(&ops[i]);
    if (!t) continue;
    const int h = t->font.height;
    int x = t->x;
    for (char16_t ch : t->text) {
      // The same width rule as Behind, so each sample point falls inside the cell Behind assumes.
      const int w = (ch <= 0xFF || (ch >= 0xFF61 && ch <= 0xFF9F)) ? h / 2 : h;
      // Blanks and NUL show no ink, so they are not checked.
      if (ch != u' ' && ch != u'\u3000' && ch != 0) {
        // Opaque text stands on white of its own.
        const Color back = t->opaque
                               ? colors::kWhite
                               : Behind(ops, i, x + w / 2.0, t->y + h / 2.0, colors::kDialogFace);
        // Both colours go through the scheme, because the scheme recolours text and background
        // alike. Contrast runs up to 21 for black on white, as a later test checks.
        const double r = Contrast(MapColor(s, t->color), MapColor(s, back));
        if (r < worst.ratio)
          worst = {r,
                   Utf16ToUtf8(t->text) + " " + ColorToHex(t->color) + " on " + ColorToHex(back)};
      }
      x += w;
    }
  }
  return worst;
}

TEST(DisplayScheme, TextOnEveryGalleryPageHasContrastInEveryScheme) {
  // The ratio each scheme must reach. The standard scheme is not checked here.
  const std::pair<Scheme, double> wanted[] = {
      {Scheme::kInverted, 7}, {Scheme::kYellowOnBlack, 7}, {Scheme::kDistinct, 4.5}};
  ASSERT_FALSE(GalleryPages().empty());
  for (const Page& p : GalleryPages())
    for (const auto& [scheme, least] : wanted) {
      const Worst w = WorstText(p.ops, scheme);
      EXPECT_GE(w.ratio, least) << p.name << " in " << SchemeOf(scheme).key << ": " << w.text;
    }
}

// CIE L*a*b* of an sRGB colour (D65).
struct Lab {
  double l, a, b;
};
// sRGB component in 0..1 to linear light.
double ToLinear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
Lab ToLab(double r, double g, double b) {
  // X and Z are divided by the D65 white point; Y's reference is 1. f switches to its linear
  // segment for small values.
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

enum class Vision { kNormal, kProtan, kDeutan };
// A colour as seen with full protanopia or deuteranopia (Machado, Oliveira and Fernandes 2009,
// severity 1), applied to linear RGB.
Lab Seen(Color c, Vision v) {
  // Channels 0..255 become linear 0..1 before the vision matrix is applied.
  double r = ToLinear(c.r / 255.0), g = ToLinear(c.g / 255.0), b = ToLinear(c.b / 255.0);
  static const double kProtan[3][3] = {{0.152286, 1.052583, -0.204868},
                                       {0.114503, 0.786281, 0.099216},
                                       {-0.003882, -0.048116, 1.051998}};
  static const double kDeutan[3][3] = {{0.367322, 0.860646, -0.227968},
                                       {0.280085, 0.672501, 0.047413},
                                       {-0.011820, 0.042940, 0.968881}};
  if (v != Vision::kNormal) {
    const auto& m = v == Vision::kProtan ? kProtan : kDeutan;
    const double nr = m[0][0] * r + m[0][1] * g + m[0][2] * b;
    const double ng = m[1][0] * r + m[1][1] * g + m[1][2] * b;
    const double nb = m[2][0] * r + m[2][1] * g + m[2][2] * b;
    // The matrix can push a channel outside 0..1, so each channel is clamped before conversion.
    r = std::clamp(nr, 0.0, 1.0), g = std::clamp(ng, 0.0, 1.0), b = std::clamp(nb, 0.0, 1.0);
  }
  return ToLab(r, g, b);
}
// CIE76: straight-line distance in L*a*b*.
double DeltaE(const Lab& p, const Lab& q) {
  return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                   (p.b - q.b) * (p.b - q.b));
}

// Two fills count as distinguishable when their CIE76 colour difference is at least this.
constexpr double kDistinguishable = 10;

// Each solid brush colour once, in order of first use. Lines, text and non-solid brushes add
// nothing.
std::vector<Color> Fills(const DisplayList& ops) {
  std::vector<Color> out;
  auto add = [&](const Brush& b) {
    if (b.style == BrushStyle::kSolid && std::find(out.begin(), out.end(), b.color) == out.end())
      out.push_back(b.color);
  };
  for (const DrawOp& op : ops)
    std::visit(
        Overloaded{[&](const RectangleOp& o) { add(o.brush); },
                   [&](const FillRectOp& o) { add(o.brush); },
                   [&](const EllipseOp& o) { add(o.brush); }, [&](const PieOp& o) { add(o.brush); },
                   [&](const PolygonOp& o) { add(o.brush); }, [](const auto&) {}},
        op);
  return out;
}

TEST(DisplayScheme, DistinctColoursKeepFillsApartForProtanAndDeutanVision) {
  // Red against green, as the program draws them, is what the scheme is for.
  EXPECT_LT(DeltaE(Seen(Rgb(255, 0, 0), Vision::kDeutan), Seen(Rgb(0, 128, 0), Vision::kDeutan)),
            kDistinguishable * 3);
  for (const Page& p : GalleryPages()) {
    const std::vector<Color> fills = Fills(p.ops);
    for (size_t i = 0; i < fills.size(); ++i)
      for (size_t k = i + 1; k < fills.size(); ++k) {
        const Color a = MapColor(Scheme::kDistinct, fills[i]);
        const Color b = MapColor(Scheme::kDistinct, fills[k]);
        // Pairs already closer than the threshold for normal vision are skipped. Every other pair
        // must stay at least that far apart for both protan and deutan vision.
        if (DeltaE(Seen(a, Vision::kNormal), Seen(b, Vision::kNormal)) < kDistinguishable)
          continue;  // alike by design already
        for (Vision v : {Vision::kProtan, Vision::kDeutan})
          EXPECT_GE(DeltaE(Seen(a, v), Seen(b, v)), kDistinguishable)
              << p.name << ": " << ColorToHex(fills[i]) << " and " << ColorToHex(fills[k])
              << (v == Vision::kProtan ? " (protan)" : " (deutan)");
      }
  }
}

TEST(DisplayScheme, TheStandardSchemeShowsTheProgramsColours) {
  // The standard scheme maps each of these colours to itself; the inverted and yellow-on-black
  // schemes both turn white into black.
  for (Color c : {colors::kBlack, colors::kWhite, colors::kRed, Rgb(12, 34, 56)})
    EXPECT_EQ(MapColor(Scheme::kStandard, c), c);
  EXPECT_EQ(MapColor(Scheme::kInverted, colors::kWhite), colors::kBlack);
  EXPECT_EQ(MapColor(Scheme::kYellowOnBlack, colors::kWhite), colors::kBlack);
  EXPECT_NEAR(Contrast(colors::kBlack, colors::kWhite), 21, 1e-9);
}

TEST(DisplaySettings, KeptValuesRoundTripAndNonsenseFallsBack) {
  // An empty store loads the defaults, and a saved pair loads back unchanged.
  MemorySettings s;
  EXPECT_EQ(LoadDisplay(s), DisplayOptions{});
  ASSERT_TRUE(SaveDisplay(s, {Scheme::kYellowOnBlack, 150}));
  EXPECT_EQ(LoadDisplay(s), (DisplayOptions{Scheme::kYellowOnBlack, 150}));
  // An unknown scheme together with an unoffered size gives the defaults again.
  s.Set(kSchemeKey, "purple");
  s.Set(kTextSizeKey, "110");
  EXPECT_EQ(LoadDisplay(s), DisplayOptions{});
  // "200abc" is not taken as 200; the size falls back to 100.
  s.Set(kTextSizeKey, "200abc");
  EXPECT_EQ(LoadDisplay(s).textSize, 100);
}

TEST(DisplaySettings, ScriptsChooseASchemeAndATextSizeAndTheStateSaysSo) {
  testing::ScriptRun plain("");
  // With an empty script the state reports the standard scheme and size 100.
  EXPECT_EQ(plain.state()["scheme"].AsString(), "standard");
  EXPECT_EQ(plain.state()["textsize"].AsInt(), 100);
  testing::ScriptRun run("scheme inverted\ntextsize 200\ncommand 2772\n");
  ASSERT_EQ(run.status(), 0) << run.error();
  EXPECT_EQ(run.state()["scheme"].AsString(), "inverted");
  EXPECT_EQ(run.state()["textsize"].AsInt(), 200);
  // The pages keep the program's own colours.
  EXPECT_EQ(plain.state()["windows"].AsArray().front()["ops"].Dump(),
            run.state()["windows"].AsArray().front()["ops"].Dump());
  // The Japanese name is accepted and reported by its key.
  testing::ScriptRun japanese("scheme 黄黒\n");
  EXPECT_EQ(japanese.state()["scheme"].AsString(), "yellow");
}

TEST(DisplaySettings, ScriptsRefuseWhatIsNotOffered) {
  for (const char* line : {"scheme purple", "scheme", "textsize 110", "textsize big", "textsize"}) {
    testing::ScriptRun run(std::string("scheme distinct\n") + line + "\n");
    EXPECT_EQ(run.status(), 2) << line;
    EXPECT_NE(run.error().find("script line 2"), std::string::npos) << run.error();
    // The refused line changed nothing.
    EXPECT_EQ(run.host().State()["scheme"].AsString(), "distinct") << line;
    EXPECT_EQ(run.host().State()["textsize"].AsInt(), 100) << line;
  }
}

TEST(DisplaySettings, TheDialogKeepsTheChoiceOnOkOnly) {
  // 表示設定…: 150 % and 白黒反転, then OK.
  testing::ScriptRun ok("command 32794\npress 192\npress 196\npress 1\n");
  ASSERT_EQ(ok.status(), 0) << ok.error();
  EXPECT_EQ(ok.state()["scheme"].AsString(), "inverted");
  EXPECT_EQ(ok.state()["textsize"].AsInt(), 150);
  // The same dialog closed by another button keeps the defaults.
  testing::ScriptRun cancel("command 32794\npress 193\npress 197\npress 2\n");
  EXPECT_EQ(cancel.state()["scheme"].AsString(), "standard");
  EXPECT_EQ(cancel.state()["textsize"].AsInt(), 100);
  // It opens on what is kept.
  testing::ScriptRun again("scheme yellow\ntextsize 125\ncommand 32794\n");
  const Json& top = again.top();
  EXPECT_TRUE(testing::FindControl(top, 191)["checked"].AsBool());
  EXPECT_TRUE(testing::FindControl(top, 197)["checked"].AsBool());
  EXPECT_EQ(testing::FindControl(top, 197)["text"].AsString(), "黄黒");
}

}  // namespace
}  // namespace vl
