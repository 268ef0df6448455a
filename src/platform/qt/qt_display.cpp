/*
 * Maps the kept display options onto the Qt application. SchemePalette turns a scheme's interface
 * colours into a palette, TextScale turns the kept text size into a factor, and ApplyDisplay
 * installs both on the running application and repaints it.
 */
#include "platform/qt/qt_display.h"

#include <QApplication>
#include <QWidget>

#include "platform/qt/qt_dc.h"

namespace vl::qt {

// Each role is set for every colour group; the disabled group's three text roles are then given
// the scheme's disabled colour.
QPalette SchemePalette(Scheme s) {
  const UiColors& ui = SchemeOf(s).ui;
  QPalette p;
  const auto set = [&p](QPalette::ColorRole role, Color c) {
    p.setColor(QPalette::All, role, ToQColor(c));
  };
  set(QPalette::Window, ui.face);
  set(QPalette::WindowText, ui.text);
  set(QPalette::Base, ui.base);
  set(QPalette::AlternateBase, ui.face);
  set(QPalette::Text, ui.baseText);
  set(QPalette::Button, ui.button);
  set(QPalette::ButtonText, ui.buttonText);
  set(QPalette::Highlight, ui.highlight);
  set(QPalette::HighlightedText, ui.highlightText);
  set(QPalette::ToolTipBase, ui.base);
  set(QPalette::ToolTipText, ui.baseText);
  set(QPalette::PlaceholderText, ui.disabled);
  set(QPalette::Link, ui.highlight);
  set(QPalette::BrightText, ui.highlightText);
  set(QPalette::Light, ui.base);
  set(QPalette::Midlight, ui.face);
  set(QPalette::Mid, ui.border);
  set(QPalette::Dark, ui.border);
  set(QPalette::Shadow, ui.border);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, ToQColor(ui.disabled));
  return p;
}

// The kept text size is a percentage: 125 gives 1.25.
qreal TextScale() { return CurrentDisplay().textSize / 100.0; }

void ApplyDisplay() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  // Without a QApplication, for example before one is made, there are no widgets to restyle, so
  // nothing happens.
  if (!app) return;
  const DisplayOptions d = CurrentDisplay();
  QApplication::setPalette(SchemePalette(d.scheme));
  // The menus' and message boxes' font: the platform's size, times the text size.
  static const qreal basePoint = QApplication::font().pointSizeF();
  QFont font = QApplication::font();
  if (basePoint > 0) font.setPointSizeF(basePoint * d.textSize / 100.0);
  QApplication::setFont(font);
  // Palette and font changes do not repaint custom-drawn contents by themselves, so every widget
  // is asked to repaint.
  for (QWidget* w : QApplication::allWidgets()) w->update();
}

}  // namespace vl::qt
