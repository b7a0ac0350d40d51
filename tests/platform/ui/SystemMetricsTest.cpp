// SystemMetricsTest.cpp - the primary screen is the size the scripts' documentation states.
#include "ui/SystemMetrics.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

TEST(SystemMetrics, the_screen_is_the_documented_size_and_unknown_measures_are_zero) {
  std::string doc;
  ASSERT_TRUE(ReadFileBytes((std::string(VESK_SOURCE_DIR) + "/docs/dialog-actions.md"), doc));
  std::smatch m;
  ASSERT_TRUE(std::regex_search(doc, m, std::regex(R"(\*\*(\d+) x (\d+) pixels\*\*)")))
      << "the screen's size is written in docs/dialog-actions.md";
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), std::stoi(m[1]));
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), std::stoi(m[2]));
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), kPrimaryScreenWidth);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), kPrimaryScreenHeight);
  EXPECT_EQ(GetSystemMetrics(-1), 0);
  EXPECT_EQ(GetSystemMetrics(2), 0);
}

} // namespace
