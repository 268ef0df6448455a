#include "drill/drill_pages.h"

#include "drill/drill_kinds.h"

namespace vl {

void PaintDrillPage(Dc& dc, DrillPage& page) {
  const DrillKind* kind = FindDrillKind(page.m_nTopic);
  if (kind && kind->paint) kind->paint(dc, page);  // nothing for a code without an exercise
}

}  // namespace vl
