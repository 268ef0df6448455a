/*
 * Runs the program from a script once for every drill kind and, for kinds that take items, once
 * per item. Each run opens the kind's topic command, picks the item on control 142 when the kind
 * has items, and presses 133 at a fixed time. The test then checks that the top window uses
 * template 110 and that its reading equals one rebuilt from the same kind, item and seed. A match
 * shows that the topic opened the exercise of its own row.
 */
#include <gtest/gtest.h>

#include <string>

#include "drill/drill_kinds.h"
#include "drill/drill_readings.h"
#include "platform/script/json.h"
#include "platform/text.h"
#include "support/script_fixture.h"

namespace vl::testing {
namespace {

// Each kind's ドリル button, on the topic the kind names, opens that kind's exercise.
TEST(DrillTopics, EachTopicsDrillButtonOpensTheKindOfItsRow) {
  for (const DrillKind& k : DrillKinds()) {
    // A kind with no items still gets one pass, which has no select line and uses firstItem as its
    // item.
    const int items = k.items == 0 ? 1 : k.items;
    for (int i = 0; i < items; ++i) {
      const auto item = static_cast<int16_t>(k.firstItem + i);
      SCOPED_TRACE(std::to_string(k.code) + " item " + std::to_string(item));
      // The item is firstItem plus the loop index. For example, firstItem 8 with i = 2 selects
      // item 10.
      const std::string select = k.items ? "select 142 " + std::to_string(item) + "\n" : "";
      ScriptRun run("time 12345\ncommand " + std::to_string(k.topic) + "\n" + select +
                    "press 133\n");
      ASSERT_EQ(run.status(), 0) << run.error();
      ASSERT_EQ(run.top()["template"].AsInt(), 110);
      // The seed matches the script's time line, 12345, so the draws that follow give the same
      // exercise the program posed.
      CRandom rng;
      rng.Seed(12345);
      DrillPage page;
      page.m_nTopic = k.code;
      page.m_nSubMode = item;
      // The cast makes the assignment fill only the DrillSlots part of the page, so the topic and
      // sub-mode set just above stay as they are.
      static_cast<DrillSlots&>(page) = GenerateDrill(k.code, page, rng);
      EXPECT_EQ(run.top()["reading"].AsString(), Utf16ToUtf8(DrillReading(page)));
    }
  }
}

}  // namespace
}  // namespace vl::testing
