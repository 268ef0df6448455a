/*
 * Joins an Application to Qt. MainWindow builds the menu bar and shortcuts from the application's
 * templates and sends every menu choice and shortcut through Command; after each command, and
 * after each click or timer tick in the view, Refresh copies the caption and the check marks back.
 * A live ViewWidget is the main view's peer: it turns clicks and repaint requests between widget
 * pixels and page units with the kept text size, and sizes the view's page to follow the widget. A
 * widget that is not live only redraws the view into an image for pictures.
 */
#include "platform/qt/main_window.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QtMath>
#include <vector>

#include "platform/qt/page_tools.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/qt_display.h"

namespace vl::qt {

ViewWidget::ViewWidget(Window& view, bool live, std::function<void()> afterInput, QWidget* parent)
    : QWidget(parent),
      view_(view),
      live_(live),
      after_(std::move(afterInput)),
      surface_(Qt::white),
      timers_(view, this, after_) {
  // paintEvent covers every pixel it is asked for itself, so Qt need not clear the area first;
  // PaintInPlace may leave pixels the view did not invalidate as the backing store already holds
  // them.
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (live_) {
    // Set before the timers are synced so that the view's invalidations and timer changes reach
    // this widget.
    view_.SetPeer(this);
    timers_.Sync();
  }
}

ViewWidget::~ViewWidget() {
  if (live_ && view_.Peer() == this) view_.SetPeer(nullptr);
}

void ViewWidget::OnInvalidate(const Rect& area, bool) {
  // Page units to widget pixels: at a text size of 1.5, an invalid area at (10,10) of 20x20
  // becomes (15,15) of 30x30; toAlignedRect rounds outward, so no partly covered pixel is left
  // unpainted.
  const qreal k = live_ ? TextScale() : 1;
  update(QRectF(area.left * k, area.top * k, area.Width() * k, area.Height() * k).toAlignedRect());
}

void ViewWidget::Relayout() {
  if (!live_) return;
  const qreal k = TextScale();
  // The page is the widget divided by the text size: a 900x600 widget at 1.5 gives a 600x400 page.
  view_.SetClientSize({qRound(width() / k), qRound(height() / k)});
  view_.Invalidate(true);
}

void ViewWidget::paintEvent(QPaintEvent* e) {
  // Assistive technology reads the view's reading: the number classes or the puzzle board.
  if (const QString d = PageDescription(view_); d != accessibleDescription())
    setAccessibleDescription(d);
  QPainter p(this);
  if (live_ && pictureRatio_ == 0) {
    // The main view fills most of the screen: its pixels live in the backing store only. At a
    // larger text size the painter scales the page, which stays sharp.
    const qreal k = TextScale();
    if (k == 1) {
      PaintInPlace(p, view_, e->region(), surface_.Background());
      return;
    }
    p.scale(k, k);
    // The asked region is taken back to page units and widened by one unit on each side, so pixels
    // that rounding or the scaled edges touch are repainted too.
    const QRect asked =
        QRectF(e->region().boundingRect().topLeft() / k, e->region().boundingRect().size() / k)
            .toAlignedRect()
            .adjusted(-1, -1, 1, 1);
    PaintInPlace(p, view_, QRegion(asked), surface_.Background());
    return;
  }
  // Pictures and views that are not live are drawn whole into the image each time, at the
  // picture's ratio when one is set.
  surface_.Redraw(view_, pictureRatio_ > 0 ? pictureRatio_ : devicePixelRatioF());
  p.drawImage(QPoint(0, 0), surface_.Image());
}

void ViewWidget::resizeEvent(QResizeEvent*) {
  if (!live_) return;
  // The view draws its whole page again at any new size.
  Relayout();
}

void ViewWidget::mousePressEvent(QMouseEvent* e) {
  if (!live_ || e->button() != Qt::LeftButton) return;
  // At a text size of 1.5 a click at (15,15) reaches the page at (10,10); flooring keeps fractions
  // inside the unit they fall in.
  const QPointF p = e->position() / TextScale();
  view_.LButtonDown({qFloor(p.x()), qFloor(p.y())});
  if (after_) after_();
}

QString MenuText(std::u16string_view text) {
  QString out;
  // Every other character is kept as it is.
  for (char16_t c : text)
    if (c != u'\u001E' && c != u'\u001F') out += QChar(c);
  return out;
}

QKeySequence AccelKey(const AccelTemplate& a) {
  int key = 0;
  // Letters and digits map onto Qt's consecutive key codes: 'C' gives Key_A + 2, which is Key_C.
  // Any key not listed gives an empty sequence, which BuildAccelerators skips.
  if (a.key >= 'A' && a.key <= 'Z')
    key = Qt::Key_A + (a.key - 'A');
  else if (a.key >= '0' && a.key <= '9')
    key = Qt::Key_0 + (a.key - '0');
  else if (a.key == kVkBack)
    key = Qt::Key_Backspace;
  else if (a.key == kVkInsert)
    key = Qt::Key_Insert;
  else if (a.key == kVkDelete)
    key = Qt::Key_Delete;
  else if (a.key >= 0x70 && a.key <= 0x87)  // F1 .. F24
    key = Qt::Key_F1 + (a.key - 0x70);
  else
    return QKeySequence();
  int mods = 0;
  if (a.modifiers & kAccelCtrl) mods |= Qt::ControlModifier;
  if (a.modifiers & kAccelShift) mods |= Qt::ShiftModifier;
  if (a.modifiers & kAccelAlt) mods |= Qt::AltModifier;
  return QKeySequence(key | mods);
}

MainWindow::MainWindow(Application& app) : app_(app), scale_(TextScale()) {
  if (Window* view = app_.MainView()) {
    view_ = new ViewWidget(
        *view, true, [this] { Refresh(); }, this);
    setCentralWidget(view_);
  }
  BuildMenu();
  BuildAccelerators();
  // The system's default size for a new window: three quarters of the screen.
  if (QScreen* s = QGuiApplication::primaryScreen()) resize(s->availableSize() * 3 / 4);
  Refresh();
}

void MainWindow::OnDisplayChanged() {
  const qreal k = TextScale();
  if (k != scale_) {
    // The size follows the ratio of the new text size to the old: 800x600 at 1 becomes 1000x750 at
    // 1.25, then is cut to the screen's available size.
    QSize want = (QSizeF(size()) * (k / scale_)).toSize();
    if (QScreen* s = screen()) want = want.boundedTo(s->availableSize());
    scale_ = k;
    resize(want);
  }
  // The view is laid out again even when the text size did not change.
  if (view_) view_->Relayout();
}

QAction* MainWindow::Action(int id) const {
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::BuildMenu() {
  // menus[level] receives the items of that level; level 0 is the menu bar.
  std::vector<QMenu*> menus(1, nullptr);
  for (const MenuItemTemplate& item : app_.Menu().items) {
    // A negative level is treated as the menu bar.
    const size_t level = static_cast<size_t>(item.level < 0 ? 0 : item.level);
    // An item is dropped when no popup is open at its level, as for a level-2 item that follows
    // only a top-level popup.
    if (level > 0 && (level >= menus.size() || !menus[level])) continue;  // no popup holds it
    QMenu* parent = level == 0 ? nullptr : menus[level];
    const QString text = MenuText(item.text);
    if (item.flags & kMenuPopup) {
      QMenu* m = parent ? parent->addMenu(text) : menuBar()->addMenu(text);
      // A popup at level n receives the items of level n+1 until another popup at the same level
      // replaces it.
      if (menus.size() <= level + 1) menus.resize(level + 2, nullptr);
      menus[level + 1] = m;
      continue;
    }
    // A separator has nowhere to go on the menu bar itself, so there it is dropped.
    if ((item.flags & kMenuSeparator) || (item.id == 0 && item.text.empty())) {
      if (parent) parent->addSeparator();
      continue;
    }
    QAction* a = parent ? parent->addAction(text) : menuBar()->addAction(text);
    const int id = item.id;
    connect(a, &QAction::triggered, this, [this, id] { Command(id); });
    // When two items share an id, the map keeps the later action; both still run Command.
    actions_[id] = a;
  }
}

void MainWindow::BuildAccelerators() {
  for (const AccelTemplate& a : app_.Accelerators().entries) {
    QKeySequence key = AccelKey(a);
    if (key.isEmpty()) continue;
    auto* s = new QShortcut(key, this);
    const int id = a.command;
    connect(s, &QShortcut::activated, this, [this, id] { Command(id); });
  }
}

void MainWindow::Command(int id) {
  app_.OnCommand(id);
  Refresh();
}

void MainWindow::Refresh() {
  setWindowTitle(ToQString(app_.Caption()));
  const std::vector<int> checked = app_.CheckedCommands();
  for (auto& [id, a] : actions_) {
    const bool on = std::find(checked.begin(), checked.end(), id) != checked.end();
    // Only a checked item shows a mark; an unchecked one shows no empty box either.
    a->setCheckable(on);
    a->setChecked(on);
  }
  // Checked after every refresh, so any command that makes the application exit closes the window.
  if (app_.Exited()) close();
}

QIcon AppIcon() {
  QIcon icon;
  // Window managers show window icons at 64 pixels at most; the desktop file names larger ones.
  for (int size : {16, 24, 32, 48, 64}) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // The icon is drawn at 32 units and scaled to each size.
    p.scale(size / 32.0, size / 32.0);
    DrawStockIcon(p, 0, 0, Icon::kApplication);
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}

}  // namespace vl::qt
