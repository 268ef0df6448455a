// A marking with the fields that the record's and the sender's tests look at.
#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "platform/record/learning_record.h"

namespace vl::testing {

inline Attempt Row(int64_t time, int code, uint32_t seed, std::u16string answer,
                   std::u16string expected, bool correct) {
  Attempt a;
  a.time = time;
  a.code = code;
  a.seed = seed;
  a.answer = std::move(answer);
  a.expected = std::move(expected);
  a.correct = correct;
  return a;
}

}  // namespace vl::testing
