#include "platform/control_names.h"

#include <algorithm>

namespace vl {

namespace {

bool IsBox(const Control& c) {
  return c.kind == ControlKind::kEdit || c.kind == ControlKind::kCombo;
}

bool Shown(const Control& c) { return !(c.style & kStyleHidden); }

std::u16string Trim(std::u16string s) {
  auto blank = [](char16_t ch) { return ch == u' ' || ch == u'\u3000' || ch == u'\t'; };
  while (!s.empty() && blank(s.back())) s.pop_back();
  size_t i = 0;
  while (i < s.size() && blank(s[i])) ++i;
  return s.substr(i);
}

// Two controls on one row: their boxes overlap vertically.
bool SameRow(const Rect& a, const Rect& b) { return a.top < b.bottom && b.top < a.bottom; }

void Append(std::u16string& name, const std::u16string& words) {
  if (words.empty()) return;
  if (!name.empty()) name += u' ';
  name += words;
}

// The words of each box, by the row rule above.
void NameBoxes(std::span<const Control> controls, std::vector<std::u16string>& names) {
  // The words of every shown text, worked out once: a dialog is named after each event.
  std::vector<std::u16string> said(controls.size());
  for (size_t k = 0; k < controls.size(); ++k)
    if (controls[k].kind == ControlKind::kStatic && Shown(controls[k]))
      said[k] = Trim(ShownText(controls[k]));
  std::vector<bool> done(controls.size(), false);
  for (size_t i = 0; i < controls.size(); ++i) {
    if (!IsBox(controls[i]) || done[i]) continue;
    // The row: the boxes that share this box's line, and the texts beside any of them.
    std::vector<size_t> boxes, texts;
    for (size_t k = 0; k < controls.size(); ++k)
      if (IsBox(controls[k]) && SameRow(controls[k].rect, controls[i].rect)) boxes.push_back(k);
    for (size_t k = 0; k < controls.size(); ++k)
      if (!said[k].empty() && SameRow(controls[k].rect, controls[i].rect)) texts.push_back(k);
    auto left = [&](size_t k) { return controls[k].rect.left; };
    auto byLeft = [&](size_t a, size_t b) { return left(a) < left(b); };
    std::sort(boxes.begin(), boxes.end(), byLeft);
    std::sort(texts.begin(), texts.end(), byLeft);
    // Texts before the first box, between each pair, after the last.
    std::vector<std::vector<size_t>> gaps(boxes.size() + 1);
    for (size_t t : texts) {
      size_t g = 0;
      while (g < boxes.size() && left(boxes[g]) <= left(t)) ++g;
      gaps[g].push_back(t);
    }
    std::vector<std::u16string> words(boxes.size());
    auto give = [&](size_t box, size_t text) { Append(words[box], said[text]); };
    const bool leading = !gaps.front().empty(), trailing = !gaps.back().empty();
    const size_t n = boxes.size();
    if (!leading) {
      // Words follow their box.
      for (size_t b = 0; b < n; ++b)
        if (!gaps[b + 1].empty()) give(b, gaps[b + 1].front());
    } else if (!trailing) {
      // Words come before their box.
      for (size_t b = 0; b < n; ++b)
        if (!gaps[b].empty()) give(b, gaps[b].back());
    } else {
      give(0, gaps.front().back());
      for (size_t b = 0; b + 1 < n; ++b) {
        const auto& between = gaps[b + 1];
        for (size_t k = 0; k < between.size(); ++k)
          give(between.size() > 1 && k + 1 == between.size() ? b + 1 : b, between[k]);
      }
      give(n - 1, gaps.back().front());
    }
    for (size_t b = 0; b < n; ++b) {
      done[boxes[b]] = true;
      if (names[boxes[b]].empty()) names[boxes[b]] = words[b];
    }
  }
}

// A box still without a name takes the caption of the group it lies in.
void NameFromGroups(std::span<const Control> controls, std::vector<std::u16string>& names) {
  for (size_t i = 0; i < controls.size(); ++i) {
    if (!IsBox(controls[i]) || !names[i].empty()) continue;
    const Rect& r = controls[i].rect;
    for (const Control& g : controls) {
      if (g.kind != ControlKind::kGroup || Trim(ShownText(g)).empty()) continue;
      if (r.left >= g.rect.left && r.right <= g.rect.right && r.top >= g.rect.top &&
          r.bottom <= g.rect.bottom) {
        names[i] = Trim(ShownText(g));
        break;
      }
    }
  }
}

}  // namespace

std::u16string ShownText(const Control& c) {
  const bool prefix = !(c.style & kStyleNoPrefix) && c.kind != ControlKind::kEdit;
  // Most texts have no marker and are shown as they stand.
  if (c.text.find_first_of(prefix ? u"&\u001e\u001f" : u"\u001e\u001f") == std::u16string::npos)
    return c.text;
  std::u16string out;
  out.reserve(c.text.size());
  for (size_t i = 0; i < c.text.size(); ++i) {
    const char16_t ch = c.text[i];
    if (ch == u'\u001e' || ch == u'\u001f') continue;
    if (ch == u'&' && prefix) {
      if (i + 1 < c.text.size() && c.text[i + 1] == u'&') {
        out += u'&';
        ++i;
      }
      continue;
    }
    out += ch;
  }
  return out;
}

bool IsFormulaFragment(std::u16string_view text) {
  for (char16_t ch : text) {
    // Full-width forms count as their half-width letters and signs.
    const char16_t a = ch >= 0xFF01 && ch <= 0xFF5E ? static_cast<char16_t>(ch - 0xFEE0) : ch;
    if ((a >= u'a' && a <= u'z') || (a >= u'A' && a <= u'Z') || (a >= u'0' && a <= u'9')) continue;
    if (std::u16string_view(u" +-*/=()!^.,<>･・…－×÷\u3000").find(a) == std::u16string_view::npos)
      return false;
  }
  return true;
}

std::vector<std::u16string> ControlNames(std::span<const Control> controls,
                                         std::u16string_view title) {
  std::vector<std::u16string> names(controls.size());
  for (size_t i = 0; i < controls.size(); ++i) {
    const Control& c = controls[i];
    if (!c.name.empty()) {
      names[i] = c.name;
      continue;
    }
    switch (c.kind) {
      case ControlKind::kButton:
      case ControlKind::kRadio:
      case ControlKind::kCheck:
      case ControlKind::kStatic:
      case ControlKind::kGroup: names[i] = Trim(ShownText(c)); break;
      case ControlKind::kIcon: names[i] = u"Velorin のアイコン"; break;
      case ControlKind::kEdit:
      case ControlKind::kCombo:
      case ControlKind::kFrame: break;
    }
  }
  NameBoxes(controls, names);
  NameFromGroups(controls, names);
  // The title with its runs of blanks (「証    明」) as one.
  std::u16string heading;
  for (char16_t ch : Trim(std::u16string(title)))
    if (!(ch == u' ' && !heading.empty() && heading.back() == u' ')) heading += ch;
  for (size_t i = 0; i < controls.size(); ++i) {
    if (!IsBox(controls[i]) || !controls[i].name.empty() || heading.empty()) continue;
    if (names[i].empty())
      names[i] = heading;
    else if (IsFormulaFragment(names[i]))
      names[i] = heading + u' ' + names[i];
  }
  return names;
}

}  // namespace vl
