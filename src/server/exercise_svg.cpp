#include <algorithm>
#include <mutex>

#include "drill/drill_marking.h"
#include "drill/drill_pages.h"
#include "platform/color.h"
#include "platform/recording_dc.h"
#include "platform/runtime.h"
#include "platform/script/svg.h"
#include "platform/worksheet.h"
#include "server/drawings.h"

namespace vl::server {

std::optional<std::string> ExerciseSvg(int code, int subMode, uint32_t seed, std::string& why) {
  if (DrillKindName(code).empty()) {
    why = "The drill code is not known.";
    return std::nullopt;
  }
  // The drills draw from the program's one random generator and write into program-wide
  // values, so one exercise is made at a time.
  static std::mutex mu;
  std::lock_guard lock(mu);
  // As the drill dialog makes it: the generator seeded, the slots generated, then the page
  // painted with its answer shown, in the reference metrics (8 x 16 units).
  DrillPage page;
  page.m_nUnitX = 8;
  page.m_nUnitY = 16;
  page.m_nTopic = static_cast<int16_t>(code);
  page.m_nSubMode = static_cast<int16_t>(subMode);
  Srand(seed);
  static_cast<DrillSlots&>(page) = GenerateDrill(page.m_nTopic, page, CRandom::Global());
  page.m_bShowAnswer = 1;
  RecordingDc dc;
  dc.SetBkMode(BkMode::kTransparent);
  PaintDrillPage(dc, page);
  const DisplayList ops = dc.Take();
  const Rect box = OpsBounds(ops);
  const Size size{std::max(box.right, 0) + 16, std::max(box.bottom, 0) + 16};
  return RenderSvg(size, ops, nullptr, Color{255, 255, 255});
}

}  // namespace vl::server
