/*
 * Runs a CDrill dialog inside a ScriptHost with the clock fixed, so each drill's seed, and so its
 * exercise, is known. The tests check the drill's layout, how revealing the answer works,
 * sub-modes drawn from the seed, and marking of typed answers and self-assessments into a
 * MemoryRecord. They also check the diagnosis text, the hint, and the help flags. The helpers read
 * texts and controls from the window JSON the host leaves when a script ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drill/drill.h"
#include "platform/record/learning_record.h"
#include "platform/runtime.h"
#include "platform/script/json.h"
#include "platform/script/script_host.h"
#include "resources/resources.h"

namespace vl {
namespace {

class DrillDialogTest : public ::testing::Test {
 protected:
  // Registering templates and fixing the clock at 12345 make every drill seed from a known time.
  // TearDown undoes both settings so later tests see the real clock and no current host.
  void SetUp() override {
    res::RegisterTemplates();
    Host::SetCurrent(&host);
    Clock::SetFixed(12345);
  }
  void TearDown() override {
    Clock::SetFixed(std::nullopt);
    Host::SetCurrent(nullptr);
  }
  // Runs the drill against a script; returns the drill window's state when the script ended.
  Json Run(CDrill& drill, const std::string& script) {
    std::string err;
    EXPECT_EQ(host.RunDialog(drill, LinesOf(script), err), 0) << err;
    // An ended drill has no window left to read, so an empty Json is returned.
    if (drill.Ended()) return Json();
    return host.EndState()["windows"].AsArray().back();
  }
  static std::vector<std::string> Texts(const Json& window) {
    std::vector<std::string> out;
    for (auto& op : window["ops"].AsArray())
      if (op["op"].AsString() == "text") out.push_back(op["text"].AsString());
    return out;
  }
  static bool Has(const Json& window, const std::string& text) {
    for (auto& t : Texts(window))
      if (t == text) return true;
    return false;
  }
  ScriptHost host;
};

TEST_F(DrillDialogTest, OpensOnItsTemplateWithUnitsFromTheFontAndTheProblemOnly) {
  CDrill drill(nullptr, 2772, 0);
  auto w = Run(drill, "");
  EXPECT_EQ(w["template"].AsInt(), 110);
  EXPECT_EQ(w["title"].AsString(), "ドリル");
  EXPECT_EQ(drill.ClientSize(), (Size{458, 344}));
  EXPECT_EQ(drill.GetItemRect(140), (Rect{368, 130, 438, 158}));
  EXPECT_EQ(drill.GetItemRect(1), (Rect{368, 240, 438, 268}));
  EXPECT_EQ(drill.m_nUnitX, 8);
  EXPECT_EQ(drill.m_nUnitY, 16);
  EXPECT_EQ(drill.m_nA, 2);  // 7584 % 6 + 2 with the clock at 12345
  EXPECT_EQ(drill.m_bShowAnswer, 0);
  EXPECT_TRUE(Has(w, "選ぶ。1,3を含むとすると何個できるか。"));
  EXPECT_FALSE(Has(w, "（答え）1個"));
  for (auto& op : w["ops"].AsArray()) {
    if (op["op"].AsString() == "text") {
      EXPECT_FALSE(op["opaque"].AsBool());
    }
  }
}

TEST_F(DrillDialogTest, AnswerRevealsTheWorkedAnswerAndStaysShown) {
  CDrill drill(nullptr, 2772, 0);
  auto once = Run(drill, "press 140\n");
  EXPECT_EQ(drill.m_bShowAnswer, 1);
  EXPECT_TRUE(Has(once, "（答え）1個"));
  // Each press repaints, so paints goes from 2 to 3. The texts stay the same, which shows that a
  // second press does not hide the answer.
  EXPECT_EQ(once["paints"].AsInt(), 2);

  CDrill again(nullptr, 2772, 0);
  auto twice = Run(again, "press 140\npress 140\n");
  EXPECT_EQ(Texts(twice), Texts(once));
  EXPECT_EQ(twice["paints"].AsInt(), 3);
}

TEST_F(DrillDialogTest, TheEndButtonClosesTheDrill) {
  CDrill drill(nullptr, 2769, 0);
  Run(drill, "press 1\n");
  EXPECT_TRUE(drill.Ended());
  EXPECT_EQ(drill.Result(), kIdOkResult);
}

TEST_F(DrillDialogTest, TwoDrillsOpenedInTheSameSecondPoseTheSameExercise) {
  for (int16_t code : {2776, 2782, 2777}) {
    CDrill first(nullptr, code, 0), second(nullptr, code, 0);
    auto a = Run(first, "press 140\n");
    // Drawing from Rand between the two drills does not change the second exercise, because each
    // drill seeds from the clock, not from the shared draws.
    Rand();  // whatever else drew in between, the seed is the time
    auto b = Run(second, "press 140\n");
    EXPECT_EQ(Texts(a), Texts(b)) << code;
  }
  Clock::SetFixed(12349);
  CDrill later(nullptr, 2782, 0);
  Run(later, "");
  EXPECT_EQ(later.m_nSubMode, 1);  // 7597 % 3
}

TEST_F(DrillDialogTest, SubModesFromTheCallerAndFromTheDraw) {
  CDrill viewpoint(nullptr, 2782, 2);  // replaced by a draw: 7584 % 3 = 0
  Run(viewpoint, "");
  EXPECT_EQ(viewpoint.m_nSubMode, 0);
  CDrill figures(nullptr, 2770, 0);  // 7584 % 2 + 1
  Run(figures, "");
  EXPECT_EQ(figures.m_nSubMode, 1);
  CDrill sets(nullptr, 2787, 5);
  auto w = Run(sets, "press 140\n");
  EXPECT_EQ(sets.m_nSubMode, 5);
  EXPECT_TRUE(Has(w, "{1}"));  // a = 2: A - B = {1}
  CDrill proof(nullptr, 2779, 11);
  w = Run(proof, "press 140\n");
  EXPECT_TRUE(Has(w, "n=k+1 のとき"));
}

TEST_F(DrillDialogTest, ACodeWithoutAnExerciseShowsTheTwoButtonsOnly) {
  CDrill drill(nullptr, 2773, 0);
  auto w = Run(drill, "press 140\nexpose\n");
  // Code 2773 has no exercise. Even after pressing 140 and an expose, nothing is drawn, only two
  // controls show, and m_nA and m_nAns stay 0.
  EXPECT_TRUE(w["ops"].AsArray().empty());
  int shown = 0;
  for (auto& c : w["controls"].AsArray()) shown += c["hidden"].AsBool() ? 0 : 1;
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(drill.m_nA, 0);
  EXPECT_EQ(drill.m_nAns, 0);
}

TEST_F(DrillDialogTest, MarksNumbersAndSelfAssessmentsIntoTheRecord) {
  MemoryRecord record;
  LearningRecord::SetCurrent(&record);
  CDrill drill(nullptr, 2772, 0);  // the answer is 1
  auto w = Run(drill,
               "type 141 12個\npress 142\ntype 141 ９９\npress 142\n"
               "type 141 １\npress 142\npress 140\n");
  EXPECT_EQ(host.EndState()["messages"].AsArray().size(), 1u);  // the refused entry
  ASSERT_EQ(record.All().size(), 2u);
  const Attempt first = record.All()[0];
  EXPECT_EQ(first.time, 12345);
  EXPECT_EQ(first.seed, 12345u);
  EXPECT_EQ(first.answer, u"９９");
  EXPECT_EQ(first.expected, u"1");
  EXPECT_FALSE(first.correct);
  EXPECT_EQ(first.tryNo, 1);
  EXPECT_FALSE(first.seen);
  EXPECT_TRUE(record.All()[1].correct);
  EXPECT_EQ(record.All()[1].tryNo, 2);
  EXPECT_NE(record.All()[1].id, first.id);
  EXPECT_EQ(w["controls"].AsArray()[4]["text"].AsString(), "正解！\n正解 1");

  CDrill proof(nullptr, 2778, 0);
  w = Run(proof, "press 140\npress 145\n");
  ASSERT_EQ(record.All().size(), 3u);
  // For self-assessed drill 2778, pressing 145 records "まだ" as the answer and counts it as not
  // correct.
  EXPECT_EQ(record.All().back().answer, u"まだ");
  EXPECT_FALSE(record.All().back().correct);
  // No number to type, and one assessment per exercise.
  for (int i : {2, 3, 5, 6}) EXPECT_TRUE(w["controls"].AsArray()[i]["hidden"].AsBool()) << i;
  LearningRecord::SetCurrent(nullptr);
}

// The text of the control with this id in a window's JSON.
std::string ControlText(const Json& window, int id) {
  for (auto& c : window["controls"].AsArray())
    if (c["id"].AsInt() == id) return c["text"].AsString();
  return "<none>";
}
// If the id is missing, the control reads as hidden.
bool ControlHidden(const Json& window, int id) {
  for (auto& c : window["controls"].AsArray())
    if (c["id"].AsInt() == id) return c["hidden"].AsBool();
  return true;
}
// Removes the breaks that wrapping puts in the verdict, so the text can be compared as one line.
std::string Unwrapped(std::string text) {
  std::erase(text, '\n');
  return text;
}

TEST_F(DrillDialogTest, AWrongAnswerSaysWhyAndTheHintGivesTheFirstStep) {
  MemoryRecord record;
  LearningRecord::SetCurrent(&record);
  // With 2u as the fourth argument, the exercise's expected answer is 56, which the record row
  // below confirms.
  CDrill drill(nullptr, 2772, 0, 2u);  // five digits with 1 and 3: 8C3 = 56
  auto w = Run(drill, "type 141 336\npress 142\n");
  EXPECT_EQ(Unwrapped(ControlText(w, 143)),
            "ちがいます。並べ方の数（順列）になっています。同じ組を3!通りずつ数えているので、3!で"
            "割ります。");
  EXPECT_NE(ControlText(w, 143).find('\n'), std::string::npos);  // two lines in the area
  ASSERT_TRUE(drill.LastMark());
  EXPECT_EQ(drill.LastMark()->diagnosis, "permutation");
  EXPECT_FALSE(drill.HelpSeen());
  ASSERT_EQ(record.All().size(), 1u);
  EXPECT_FALSE(record.All()[0].correct);
  EXPECT_EQ(record.All()[0].expected, u"56");

  CDrill hinted(nullptr, 2772, 0, 2u);
  // Pressing 146 shows the hint in 143 and sets both HelpSeen and HintShown, but adds no record.
  w = Run(hinted, "press 146\n");
  EXPECT_EQ(ControlText(w, 143), "1と3を除いた8個から3個とる組合せ ₈C₃ を計算します");
  EXPECT_TRUE(hinted.HelpSeen());
  EXPECT_TRUE(hinted.HintShown());
  EXPECT_EQ(record.All().size(), 1u);  // a hint records nothing
  // Marking after the hint replaces it; a number no mistake gives is wrong without a reason.
  CDrill again(nullptr, 2772, 0, 2u);
  // 57 matches no known mistake, so it is wrong with an empty diagnosis. Pressing 140 then adds
  // the line "正解 56".
  w = Run(again, "press 146\ntype 141 57\npress 142\npress 140\n");
  EXPECT_EQ(ControlText(w, 143), "ちがいます\n正解 56");
  EXPECT_EQ(again.LastMark()->diagnosis, "");
  EXPECT_TRUE(again.HelpSeen());
  CDrill answered(nullptr, 2772, 0, 2u);
  // Showing the answer alone counts as help seen, but not as a hint shown.
  Run(answered, "press 140\n");
  EXPECT_TRUE(answered.HelpSeen());
  EXPECT_FALSE(answered.HintShown());
  LearningRecord::SetCurrent(nullptr);
}

TEST_F(DrillDialogTest, AnEqualFractionNotReducedIsNotRight) {
  MemoryRecord record;
  LearningRecord::SetCurrent(&record);
  // 30/48 has the same value as 5/8, but it is marked wrong as "unreduced", and the answer is
  // stored exactly as typed.
  CDrill drill(nullptr, 2781, 0, 3u);  // multiples of 2: 30/48 = 5/8
  auto w = Run(drill, "type 141 30/48\npress 142\n");
  EXPECT_EQ(Unwrapped(ControlText(w, 143)), "ちがいます。値は合っていますが、約分すると5/8です。");
  EXPECT_EQ(drill.LastMark()->diagnosis, "unreduced");
  ASSERT_EQ(record.All().size(), 1u);
  EXPECT_FALSE(record.All()[0].correct);
  EXPECT_EQ(record.All()[0].answer, u"30/48");

  CDrill right(nullptr, 2781, 0, 3u);
  w = Run(right, "type 141 5/8\npress 142\n");
  EXPECT_EQ(ControlText(w, 143), "正解！");
  EXPECT_TRUE(record.All().back().correct);
  LearningRecord::SetCurrent(nullptr);
}

TEST_F(DrillDialogTest, ASelfAssessedDrillHasAHintToo) {
  CDrill proof(nullptr, 2779, 11);
  auto w = Run(proof, "press 146\n");
  EXPECT_FALSE(ControlHidden(w, 146));
  EXPECT_EQ(ControlText(w, 143), "n=1で確かめ、n=kで成り立つと仮定します（帰納法）");
  EXPECT_TRUE(proof.HelpSeen());
  // Until the answer is shown, 144 stays hidden even after the hint.
  EXPECT_TRUE(ControlHidden(w, 144));  // assessing waits for the answer
  CDrill assessed(nullptr, 2779, 11);
  w = Run(assessed, "press 146\npress 140\npress 144\npress 146\npress 140\n");
  EXPECT_TRUE(ControlHidden(w, 144));  // once per exercise, hint or not
  EXPECT_TRUE(ControlHidden(w, 145));
  // The answer is what a self-assessment is made against: without the hint, できた after it is
  // a first try without help, so these kinds can be mastered.
  MemoryRecord record;
  LearningRecord::SetCurrent(&record);
  CDrill plain(nullptr, 2779, 11);
  // The answer is shown first and then できた is pressed with no hint. The row is correct and not
  // seen, so it counts as an unaided first try.
  Run(plain, "press 140\npress 144\n");
  ASSERT_EQ(record.All().size(), 1u);
  EXPECT_FALSE(record.All()[0].seen);
  EXPECT_TRUE(record.All()[0].correct);
  LearningRecord::SetCurrent(nullptr);
  CDrill none(nullptr, 2773, 0);       // no exercise, no hint
  w = Run(none, "");
  EXPECT_TRUE(ControlHidden(w, 146));
}

}  // namespace
}  // namespace vl
