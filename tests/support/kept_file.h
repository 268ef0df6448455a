// A file kept in the repository for a person to read and check, compared with what the program
// makes now. With the environment variable writeVar set, the file is written anew instead (and
// the test is skipped), so that a change shows as a difference to read.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace vl {

inline void ExpectKeptFile(const std::string& file, const std::string& now, const char* writeVar) {
  if (std::getenv(writeVar)) {
    std::ofstream(file, std::ios::binary) << now;
    GTEST_SKIP() << "wrote " << file;
  }
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(now, kept.str()) << file << " changed: rewrite it with " << writeVar << "=1";
}

}  // namespace vl
