/*
 * PageSurface keeps an offscreen image of a window's page at a device pixel ratio and colour
 * scheme, made again whenever size, ratio or scheme change; Update repaints only the window's
 * invalid area into it, while Redraw paints the whole page. PaintInPlace paints straight through a
 * widget's painter, with no image. WindowTimers mirrors the window's timer table into QTimers that
 * belong to a Qt object and fires the window's timers from them.
 */
#include "platform/qt/page_surface.h"

#include <QPainter>

#include "platform/qt/qt_dc.h"

namespace vl::qt {

QColor PageSurface::Background() const {
  const Color c = MapColor(Shown(),
                           Rgb(background_.red(), background_.green(), background_.blue()));
  return ToQColor(c);
}

bool PageSurface::Fit(const Window& w, qreal dpr) {
  const Size s = w.ClientSize();
  // A 400x300 page at a ratio of 2 needs 800x600 pixels; an empty page still gets one pixel.
  const QSize want(qMax(1, qRound(s.cx * dpr)), qMax(1, qRound(s.cy * dpr)));
  const Scheme scheme = Shown();
  // False means the old image still fits and keeps its pixels.
  if (!image_.isNull() && image_.size() == want && image_.devicePixelRatio() == dpr &&
      scheme == scheme_)
    return false;
  scheme_ = scheme;
  image_ = QImage(want, QImage::Format_RGB32);
  image_.setDevicePixelRatio(dpr);
  image_.fill(Background());
  return true;
}

void PageSurface::Update(Window& w, qreal dpr) {
  const bool fresh = Fit(w, dpr);
  // A kept image with nothing invalid needs no painting.
  if (!fresh && !w.NeedsPaint()) return;
  // A fresh image has only the background, so the whole page is painted.
  const Rect area = fresh ? w.GetClientRect() : w.InvalidArea();
  const bool erase = fresh || w.InvalidErase();
  QPainter p(&image_);
  const QRect qarea(area.left, area.top, area.Width(), area.Height());
  if (erase) p.fillRect(qarea, Background());
  QtDc dc(&p, QRegion(qarea));
  dc.SetScheme(scheme_);
  w.Paint(dc);
}

void PageSurface::Redraw(Window& w, qreal dpr) {
  Fit(w, dpr);
  image_.fill(Background());
  QPainter p(&image_);
  QtDc dc(&p);
  dc.SetScheme(scheme_);
  w.DrawTo(dc);
}

void PaintInPlace(QPainter& p, Window& w, const QRegion& asked, QColor background) {
  const Rect inv = w.InvalidArea();
  // The view's own erase flag decides only when all it is asked for lies inside its invalid area;
  // otherwise each asked rectangle is filled first.
  const bool own =
      w.NeedsPaint() && (asked - QRegion(inv.left, inv.top, inv.Width(), inv.Height())).isEmpty();
  if (!own || w.InvalidErase())
    for (const QRect& r : asked) p.fillRect(r, background);
  QtDc dc(&p, asked);
  dc.SetScheme(CurrentDisplay().scheme);
  w.Paint(dc);
}

void WindowTimers::Sync() {
  const auto& want = window_.Timers();
  for (auto it = timers_.begin(); it != timers_.end();) {
    // Timers the window no longer has are deleted.
    if (!want.count(it->first)) {
      delete it->second;
      periods_.erase(it->first);
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& [id, ms] : want) {
    QTimer*& t = timers_[id];
    if (!t) {
      t = new QTimer(owner_);
      const int timerId = id;
      QObject::connect(t, &QTimer::timeout, owner_, [this, timerId] {
        // A tick already queued for a timer the window has since dropped is ignored.
        if (!window_.Timers().count(timerId)) return;
        window_.FireTimer(timerId);
        if (after_) after_();
      });
    }
    // A new timer starts; a running one restarts only when its period changed.
    if (!t->isActive() || periods_[id] != ms) {
      periods_[id] = ms;
      // A negative period starts as 0.
      t->start(qMax(0, ms));
    }
  }
}

void WindowTimers::StopAll() {
  for (auto& [id, t] : timers_) delete t;
  timers_.clear();
  periods_.clear();
}

}  // namespace vl::qt
