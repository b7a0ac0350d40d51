// CSplitPathTest.cpp - the parts of a path put together again give the path.
#include "settings/CSplitPath.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitPathTest, PartsOfWindowsAndPosixPaths) {
  struct Case {
    const char* path;
    const char* drive;
    const char* dir;
    const char* name;
    const char* ext;
  };
  const Case cases[] = {
      {"C:\\vesk\\SYS\\STD\\甲.std", "C:", "\\vesk\\SYS\\STD\\", "甲", ".std"},
      {"/opt/vesk/sys/vesk.ini", "", "/opt/vesk/sys/", "vesk", ".ini"},
      {"a.b.c", "", "", "a.b", ".c"},
      {"SYS\\STD\\", "", "SYS\\STD\\", "", ""},
      {"noext", "", "", "noext", ""},
      {"dir.d/noext", "", "dir.d/", "noext", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    CSplitPath p(c.path);
    EXPECT_EQ(p.m_sDrive, c.drive) << c.path;
    EXPECT_EQ(p.m_sDir, c.dir) << c.path;
    EXPECT_EQ(p.m_sName, c.name) << c.path;
    EXPECT_EQ(p.m_sExt, c.ext) << c.path;
    EXPECT_EQ(p.m_sDrive + p.m_sDir + p.m_sName + p.m_sExt, c.path);
  }
}

} // namespace
