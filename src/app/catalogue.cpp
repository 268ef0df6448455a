/*
 * Maps each topic menu command to the dialog that shows it, and builds the dialog factories the
 * program registers. kTopics is the single table behind it all. FindTopic looks up a command in
 * it. OpenTopic makes the dialog, posts the guide notice, sets the mode and shows the dialog
 * modally. RegisterTopicFactories registers one factory per row by template id, then adds the
 * graph dialog and one drill dialog for each drill kind and item. Rows that share a dialog class
 * differ only in the mode their setter writes.
 */
#include "app/catalogue.h"

#include <string>
#include <utility>
#include <vector>

#include "drill/drill.h"
#include "drill/drill_kinds.h"
#include "platform/application.h"
#include "topics/counting/junretu.h"
#include "topics/counting/jyufuku.h"
#include "topics/counting/kazu1.h"
#include "topics/counting/kazu2.h"
#include "topics/counting/kumiawas.h"
#include "topics/counting/smjyun.h"
#include "topics/distribution/bindist.h"
#include "topics/distribution/nordist.h"
#include "topics/probability/kakurit2.h"
#include "topics/probability/kakuritu.h"
#include "topics/sets/induct.h"
#include "topics/sets/set.h"
#include "topics/sets/testify.h"
#include "topics/statistics/arrange.h"
#include "topics/statistics/correlate.h"
#include "topics/statistics/graph.h"
#include "topics/statistics/toukei.h"

namespace vl {

namespace {
// Gives every row a factory of the same pointer type, whatever the dialog class.
template <class T>
std::unique_ptr<TopicDialog> Make() {
  return std::make_unique<T>();
}
// The classes that serve two topics keep which one in their mode member.
template <class T>
void SetMode(TopicDialog& d, int16_t mode) {
  // The static_cast holds only because each row pairs SetMode<T> with Make<T> for the same T, so
  // the dialog passed in is a T; keep the two matched when adding rows.
  static_cast<T&>(d).m_nMode = mode;
}

// Commands must stay unique, because FindTopic returns the first match. A row with a null setter
// leaves the dialog's mode as its constructor set it.
const TopicEntry kTopics[] = {
    {2769, 101, 406, -1, &Make<CKazu1>, nullptr},
    {2770, 102, 408, -1, &Make<CKazu2>, nullptr},
    {2771, 103, 412, -1, &Make<CJunretu>, nullptr},
    {2772, 104, 414, -1, &Make<CKumiawas>, nullptr},
    {2773, 105, 422, -1, &Make<CKakuritu>, nullptr},
    {2774, 106, 426, -1, &Make<CToukei>, nullptr},
    {2775, 107, 416, -1, &Make<CJyufuku>, nullptr},
    {2776, 112, 400, 1, &Make<CTestify>, &SetMode<CTestify>},
    {2777, 109, 418, -1, &Make<CSmJyun>, nullptr},
    {2778, 111, 402, -1, &Make<CInduct>, nullptr},
    {2779, 112, 404, 0, &Make<CTestify>, &SetMode<CTestify>},
    {2780, 113, 424, -1, &Make<CArrange>, nullptr},
    {2781, 115, 422, 0, &Make<CKakurit2>, &SetMode<CKakurit2>},
    {2782, 115, 410, 1, &Make<CKakurit2>, &SetMode<CKakurit2>},
    {2783, 116, 428, 0, &Make<CBindist>, &SetMode<CBindist>},
    {2784, 117, 430, 0, &Make<CNorDist>, &SetMode<CNorDist>},
    {2785, 116, 434, 1, &Make<CBindist>, &SetMode<CBindist>},
    {2786, 117, 432, 1, &Make<CNorDist>, &SetMode<CNorDist>},
    {2787, 108, 400, -1, &Make<CSet>, nullptr},
    {32789, 118, 427, -1, &Make<CCorrelate>, nullptr},
};
}  // namespace

std::span<const TopicEntry> TopicCatalogue() { return kTopics; }

const TopicEntry* FindTopic(int command) {
  for (const auto& t : kTopics)
    if (t.command == command) return &t;
  return nullptr;
}

bool OpenTopic(int command) {
  const TopicEntry* t = FindTopic(command);
  // An unknown command returns false, so the caller can try its other handlers.
  if (!t) return false;
  // The guide notice goes out once per opening, before the dialog shows; a missing guide
  // window is silent.
  std::unique_ptr<TopicDialog> dlg = t->make();
  Host::Current().Guide().Post(kGuideWindowTitle, kGuideMessage, t->guideCode, 0);
  if (t->setMode) t->setMode(*dlg, static_cast<int16_t>(t->mode));
  dlg->DoModal();
  return true;
}

void RegisterTopicFactories() {
  for (const auto& t : kTopics) {
    // The lambda keeps a reference to the table row, which lives for the whole program because
    // kTopics is static.
    RegisterDialogFactory({t.templateId, "command " + std::to_string(t.command), [&t] {
                             std::unique_ptr<TopicDialog> d = t.make();
                             if (t.setMode) t.setMode(*d, static_cast<int16_t>(t.mode));
                             return std::unique_ptr<Dialog>(std::move(d));
                           }});
  }
  RegisterDialogFactory({114, "graph", [] { return std::make_unique<CGraph>(); }});
  // Every drill kind once; the kinds that take the page's item as their sub-mode (proofs and
  // set basics) have a dialog for each of their items.
  std::vector<std::pair<int16_t, int16_t>> drills;
  for (const DrillKind& k : DrillKinds()) {
    // A kind with no items gets one dialog with sub-mode 0. A kind with items gets sub-modes
    // firstItem to firstItem+items-1, so firstItem 3 and items 2 give 3 and 4.
    if (k.items == 0) drills.emplace_back(k.code, 0);
    for (int16_t i = 0; i < k.items; ++i)
      drills.emplace_back(k.code, static_cast<int16_t>(k.firstItem + i));
  }
  for (const auto& drill : drills) {
    const int16_t code = drill.first, sub = drill.second;
    // code and sub are captured by value because drills is local to this function; every drill
    // factory uses template 110.
    RegisterDialogFactory({110, "drill " + std::to_string(code) + "/" + std::to_string(sub),
                           [code, sub] { return std::make_unique<CDrill>(nullptr, code, sub); }});
  }
}

}  // namespace vl
