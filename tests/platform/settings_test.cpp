#include "platform/settings.h"

#include <gtest/gtest.h>

namespace vl::testing {
namespace {

TEST(SettingsTest, ValuesAndWholeNumbers) {
  MemorySettings s;
  EXPECT_FALSE(s.Get("class/server"));
  EXPECT_EQ(s.GetInt("level", 7), 7);
  ASSERT_TRUE(s.Set("class/server", "https://school.example/"));
  EXPECT_EQ(s.Get("class/server"), "https://school.example/");
  // A value that is not a whole number reads as missing, not as its leading digits.
  for (const char* bad : {"", "12px", " 3", "1.5", "99999999999"}) {
    s.Set("level", bad);
    EXPECT_EQ(s.GetInt("level", -1), -1) << bad;
  }
  s.SetInt("level", -2);
  EXPECT_EQ(s.GetInt("level", 0), -2);
  s.Remove("class/server");
  EXPECT_FALSE(s.Get("class/server"));
}

TEST(SettingsTest, RecentFilesKeepFourAndForgetTheRest) {
  MemorySettings s;
  SettingsRecentFiles recent(s);
  EXPECT_TRUE(recent.Load().empty());
  ASSERT_TRUE(recent.Save({"/a", "/b", "/c", "/d", "/e"}));
  EXPECT_EQ(recent.Load(), (std::vector<std::string>{"/a", "/b", "/c", "/d"}));
  ASSERT_TRUE(recent.Save({"/x"}));
  EXPECT_EQ(recent.Load(), std::vector<std::string>{"/x"});
  EXPECT_FALSE(s.Get("Recent File List/File2"));
  EXPECT_EQ(s.Get("Recent File List/File1"), "/x");
}

}  // namespace
}  // namespace vl::testing
