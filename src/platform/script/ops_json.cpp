#include "platform/script/ops_json.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

namespace vl {

namespace {
const char* PenStyleName(PenStyle s) {
  switch (s) {
    case PenStyle::kSolid: return "solid";
    case PenStyle::kDot: return "dot";
    case PenStyle::kNull: return "null";
  }
  return "solid";
}
const char* BrushStyleName(BrushStyle s) {
  switch (s) {
    case BrushStyle::kSolid: return "solid";
    case BrushStyle::kHollow: return "hollow";
    case BrushStyle::kBDiagonal: return "bdiagonal";
  }
  return "solid";
}

bool ReadPoint(const Json& j, Point& p) {
  if (!j.IsArray() || j.AsArray().size() != 2) return false;
  p = {j.AsArray()[0].AsInt(), j.AsArray()[1].AsInt()};
  return true;
}
bool ReadRect(const Json& j, Rect& r) {
  if (!j.IsArray() || j.AsArray().size() != 4) return false;
  auto& a = j.AsArray();
  r = {a[0].AsInt(), a[1].AsInt(), a[2].AsInt(), a[3].AsInt()};
  return true;
}
bool ReadColor(const Json& j, Color& c) { return ColorFromHex(j.AsString(), c); }
bool ReadPen(const Json& j, Pen& p) {
  const std::string& s = j["style"].AsString();
  if (s == "solid")
    p.style = PenStyle::kSolid;
  else if (s == "dot")
    p.style = PenStyle::kDot;
  else if (s == "null")
    p.style = PenStyle::kNull;
  else
    return false;
  p.width = j["width"].AsInt();
  return ReadColor(j["color"], p.color);
}
bool ReadBrush(const Json& j, Brush& b) {
  const std::string& s = j["style"].AsString();
  if (s == "solid")
    b.style = BrushStyle::kSolid;
  else if (s == "hollow")
    b.style = BrushStyle::kHollow;
  else if (s == "bdiagonal")
    b.style = BrushStyle::kBDiagonal;
  else
    return false;
  return ReadColor(j["color"], b.color);
}
bool ReadFont(const Json& j, Font& f) {
  if (!j.IsObject()) return false;
  f.face = j["face"].AsU16();
  f.height = j["height"].AsInt();
  f.weight = j["weight"].AsInt();
  return true;
}
}  // namespace

std::optional<DrawOp> OpFromJson(const Json& j) {
  const std::string& kind = j["op"].AsString();
  if (kind == "text") {
    TextOp t;
    t.x = j["x"].AsInt();
    t.y = j["y"].AsInt();
    t.text = j["text"].AsU16();
    t.opaque = j["opaque"].AsBool();
    if (!ReadColor(j["color"], t.color) || !ReadFont(j["font"], t.font)) return std::nullopt;
    return t;
  }
  if (kind == "line") {
    LineOp l;
    if (!ReadPoint(j["from"], l.from) || !ReadPoint(j["to"], l.to) || !ReadPen(j["pen"], l.pen))
      return std::nullopt;
    return l;
  }
  if (kind == "rectangle" || kind == "ellipse") {
    Rect r;
    Pen p;
    Brush b;
    if (!ReadRect(j["rect"], r) || !ReadPen(j["pen"], p) || !ReadBrush(j["brush"], b))
      return std::nullopt;
    if (kind == "rectangle") return RectangleOp{r, p, b};
    return EllipseOp{r, p, b};
  }
  if (kind == "fill_rect") {
    FillRectOp f;
    if (!ReadRect(j["rect"], f.rect) || !ReadBrush(j["brush"], f.brush)) return std::nullopt;
    return f;
  }
  if (kind == "arc" || kind == "pie") {
    Rect r;
    Point s, e;
    Pen p;
    if (!ReadRect(j["rect"], r) || !ReadPoint(j["start"], s) || !ReadPoint(j["end"], e) ||
        !ReadPen(j["pen"], p))
      return std::nullopt;
    if (kind == "arc") return ArcOp{r, s, e, p};
    Brush b;
    if (!ReadBrush(j["brush"], b)) return std::nullopt;
    return PieOp{r, s, e, p, b};
  }
  if (kind == "polygon") {
    PolygonOp p;
    for (auto& pt : j["points"].AsArray()) {
      Point q;
      if (!ReadPoint(pt, q)) return std::nullopt;
      p.points.push_back(q);
    }
    if (!ReadPen(j["pen"], p.pen) || !ReadBrush(j["brush"], p.brush)) return std::nullopt;
    return p;
  }
  if (kind == "icon") {
    const std::string& name = j["icon"].AsString();
    if (name != "application" && name != "exclamation") return std::nullopt;
    return IconOp{j["x"].AsInt(), j["y"].AsInt(),
                  name == "application" ? Icon::kApplication : Icon::kExclamation};
  }
  if (kind == "clip") {
    ClipOp c;
    if (j["rects"].IsArray()) {
      std::vector<Rect> rects;
      for (auto& r : j["rects"].AsArray()) {
        Rect q;
        if (!ReadRect(r, q)) return std::nullopt;
        rects.push_back(q);
      }
      c.rects = std::move(rects);
    } else if (!j["rects"].IsNull()) {
      return std::nullopt;
    }
    return c;
  }
  return std::nullopt;
}

namespace {
// Writes ops as JSON text, member by member, in the state file's form.
class OpsText {
 public:
  explicit OpsText(JsonText& j) : j_(j) {}

  void Op(const DrawOp& op) {
    std::visit(
        Overloaded{
            [&](const TextOp& t) {
              Begin("text").Key("x").Int(t.x).Key("y").Int(t.y).Key("text").String(t.text);
              Color("color", t.color).Key("opaque").Bool(t.opaque).Key("font").Object();
              j_.Key("face").String(t.font.face).Key("height").Int(t.font.height);
              j_.Key("weight").Int(t.font.weight).End('}');
            },
            [&](const LineOp& l) {
              Begin("line");
              Point("from", l.from);
              Point("to", l.to);
              PenAt(l.pen);
            },
            [&](const RectangleOp& r) { Shape("rectangle", r.rect, r.pen, r.brush); },
            [&](const EllipseOp& e) { Shape("ellipse", e.rect, e.pen, e.brush); },
            [&](const FillRectOp& f) {
              Begin("fill_rect");
              Rect("rect", f.rect);
              BrushAt(f.brush);
            },
            [&](const ArcOp& a) {
              Begin("arc");
              Rect("rect", a.rect);
              Point("start", a.start);
              Point("end", a.end);
              PenAt(a.pen);
            },
            [&](const PieOp& p) {
              Begin("pie");
              Rect("rect", p.rect);
              Point("start", p.start);
              Point("end", p.end);
              PenAt(p.pen);
              BrushAt(p.brush);
            },
            [&](const PolygonOp& p) {
              Begin("polygon").Key("points").Array();
              for (vl::Point pt : p.points) j_.Array().Int(pt.x).Int(pt.y).End(']');
              j_.End(']');
              PenAt(p.pen);
              BrushAt(p.brush);
            },
            [&](const IconOp& i) {
              Begin("icon").Key("x").Int(i.x).Key("y").Int(i.y).Key("icon");
              j_.String(i.icon == Icon::kApplication ? "application" : "exclamation");
            },
            [&](const ClipOp& c) {
              Begin("clip").Key("rects");
              if (!c.rects) {
                j_.Raw("null");
              } else {
                j_.Array();
                for (const vl::Rect& r : *c.rects) Ints({r.left, r.top, r.right, r.bottom});
                j_.End(']');
              }
            },
        },
        op);
    j_.End('}');
  }

 private:
  JsonText& Begin(const char* kind) { return j_.Object().Key("op").String(kind); }
  void Ints(std::initializer_list<int> values) {
    j_.Array();
    for (int v : values) j_.Int(v);
    j_.End(']');
  }
  void Point(const char* key, vl::Point p) {
    j_.Key(key);
    Ints({p.x, p.y});
  }
  void Rect(const char* key, const vl::Rect& r) {
    j_.Key(key);
    Ints({r.left, r.top, r.right, r.bottom});
  }
  JsonText& Color(const char* key, vl::Color c) { return j_.Key(key).String(ColorToHex(c)); }
  void PenAt(const Pen& p) {
    j_.Key("pen").Object().Key("style").String(PenStyleName(p.style)).Key("width").Int(p.width);
    Color("color", p.color).End('}');
  }
  void BrushAt(const Brush& b) {
    j_.Key("brush").Object().Key("style").String(BrushStyleName(b.style));
    Color("color", b.color).End('}');
  }
  void Shape(const char* kind, const vl::Rect& r, const Pen& p, const Brush& b) {
    Begin(kind);
    Rect("rect", r);
    PenAt(p);
    BrushAt(b);
  }

  JsonText& j_;
};
}  // namespace

std::string DisplayListText(const DisplayList& ops) {
  std::string out;
  out.reserve(64 + 120 * ops.size());
  JsonText j(out);
  OpsText writer(j.Array());
  for (const DrawOp& op : ops) writer.Op(op);
  j.End(']');
  return out;
}

// The tree is read back from the text, so the JSON form of an op is written in one place.
Json OpToJson(const DrawOp& op) {
  std::string out;
  JsonText j(out);
  OpsText(j).Op(op);
  return *Json::Parse(out);
}

Json DisplayListToJson(const DisplayList& ops) { return *Json::Parse(DisplayListText(ops)); }

void CollectOpColors(const DisplayList& ops, std::vector<std::string>& out) {
  auto add = [&](Color c) {
    std::string hex = ColorToHex(c);
    if (std::find(out.begin(), out.end(), hex) == out.end()) out.push_back(std::move(hex));
  };
  for (const DrawOp& op : ops) {
    std::visit(Overloaded{
                   [&](const TextOp& t) { add(t.color); },
                   [&](const LineOp& l) { add(l.pen.color); },
                   [&](const RectangleOp& r) { add(r.pen.color), add(r.brush.color); },
                   [&](const EllipseOp& e) { add(e.pen.color), add(e.brush.color); },
                   [&](const FillRectOp& f) { add(f.brush.color); },
                   [&](const ArcOp& a) { add(a.pen.color); },
                   [&](const PieOp& p) { add(p.pen.color), add(p.brush.color); },
                   [&](const PolygonOp& p) { add(p.pen.color), add(p.brush.color); },
                   [](const IconOp&) {},
                   [](const ClipOp&) {},
               },
               op);
  }
}

}  // namespace vl
