// The kept colour scheme and text size on the desktop: the palette of every widget, the size
// of the menus' and dialogs' texts, and the scale the pages are drawn at.
#pragma once
#include <QPalette>

#include "platform/display.h"

namespace vl::qt {

// The palette of the window furniture under a scheme.
QPalette SchemePalette(Scheme s);
// The kept text size as a factor (1 at 100 %).
qreal TextScale();
// Gives the application the kept scheme's palette and the kept text size's font, and repaints
// every window.
void ApplyDisplay();

}  // namespace vl::qt
