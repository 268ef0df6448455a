// How the windows are shown: the colour scheme and the text size. Both are applied by the host
// where the display list meets the screen, so that pages, the JSON state and every script stay
// as the program draws them. One table holds each scheme: its colour map for pages and the
// colours of the controls, menus and dialogs around them.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/color.h"
#include "platform/display_list.h"

namespace vl {

class Settings;

enum class Scheme { kStandard, kInverted, kYellowOnBlack, kDistinct };

// The colours of the window furniture under a scheme.
struct UiColors {
  Color desk;  // behind the windows (the page only)
  Color face;  // dialog and menu backgrounds
  Color text;  // texts on face
  Color base;  // edit boxes and lists
  Color baseText;
  Color button;  // push buttons
  Color buttonText;
  Color highlight;  // focus, selection, the open menu
  Color highlightText;
  Color title;  // title bars
  Color titleText;
  Color border;
  Color disabled;  // greyed text
};

struct SchemeInfo {
  Scheme scheme;
  std::string_view key;       // kept in the settings and named in scripts
  std::u16string_view label;  // shown in the dialog
  UiColors ui;
};

std::span<const SchemeInfo> AllSchemes();
const SchemeInfo& SchemeOf(Scheme s);
std::optional<Scheme> SchemeFromKey(std::string_view key);

// A colour of the program's pages as the screen shows it under the scheme.
Color MapColor(Scheme s, Color c);

// The op with its colours as the screen shows them under the scheme.
DrawOp MapOpColors(Scheme s, DrawOp op);

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double Luminance(Color c);
double Contrast(Color a, Color b);

// The text sizes offered, in per cent.
inline constexpr int kTextSizes[] = {100, 125, 150, 200};
bool IsTextSize(int percent);

struct DisplayOptions {
  Scheme scheme = Scheme::kStandard;
  int textSize = 100;
  friend bool operator==(const DisplayOptions&, const DisplayOptions&) = default;
};

inline constexpr char kSchemeKey[] = "display/scheme";
inline constexpr char kTextSizeKey[] = "display/textsize";

// The display kept in these settings; anything unreadable falls back to the defaults.
DisplayOptions LoadDisplay(Settings& settings);
// Keeps d; false when the settings could not keep it.
bool SaveDisplay(Settings& settings, const DisplayOptions& d);

// The display kept by the current host's settings (the defaults without a host).
DisplayOptions CurrentDisplay();
// Keeps d in the current host's settings and lets the host show it at once.
bool ChangeDisplay(const DisplayOptions& d);

}  // namespace vl
