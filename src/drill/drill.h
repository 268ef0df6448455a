// The drill: a random exercise of a topic's kind, its worked answer on "答え", and the marking
// of the pupil's answer into the learning record.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "drill/drill_marking.h"
#include "drill/drill_pages.h"
#include "platform/window.h"

namespace vl {

class CDrill : public Dialog, public DrillPage {
 public:
  // topic: the drill code; subMode: the variant some codes take. Without a seed the exercise
  // is drawn from the clock, as before; with one, that exercise again.
  CDrill(Window* parent, int16_t topic, int16_t subMode = 0,
         std::optional<uint32_t> seed = std::nullopt);

  // The seed the exercise was drawn from (known once the dialog has opened).
  uint32_t Seed() const { return seed_; }
  const DrillMarking& Marking() const { return marking_; }
  // The last marking of a typed answer, with its diagnosis; nothing before the first.
  const std::optional<Mark>& LastMark() const { return lastMark_; }
  // Whether 答え or ヒント has been pressed for this exercise (so far: a marking after it was
  // helped).
  bool HelpSeen() const { return helpSeen_; }
  // Whether ヒント has been pressed for this exercise.
  bool HintShown() const { return hintShown_; }
  // The hint of this exercise; empty when it has none.
  std::u16string Hint() const;
  std::u16string Reading() const override;  // drill_reading.cpp

 protected:
  bool OnInitDialog() override;
  void OnPaint(Dc& dc) override;
  bool OnCommand(int id, int code) override;

 private:
  void OnAnswer();
  void OnMark();
  void OnDone();
  void OnNotYet();
  void OnHint();
  void Assess(bool done);
  // Every marking reaches the record here: with its try of this exercise, whether help was
  // shown first, and the diagnosed mistake. False when it repeats the answer this dialog
  // recorded last, which adds nothing.
  bool Record(std::u16string answer, const Mark& mark);
  void ShowVerdict();
  static const MessageEntry<CDrill> kMessages[];

  int16_t openSubMode_;
  std::optional<uint32_t> fixedSeed_;
  uint32_t seed_ = 0;
  DrillMarking marking_;
  std::optional<Mark> lastMark_;
  bool helpSeen_ = false;
  bool hintShown_ = false;
  // What the verdict area says above the answer: the verdict, the hint or 記録済み.
  std::u16string note_;
  bool noteIsRight_ = false;
  std::optional<std::u16string> lastRecorded_;  // the answer recorded last
};

}  // namespace vl
