// StandardListsTest.cpp - "TestAllRep": every standard of the two standard lists loaded in turn,
// with the messages for missing, unreadable and escaping names, and the applied standard the same
// afterwards.
#include "app/CTempStdSetting.h"
#include "app/StandardLists.h"
#include "core/settings/SettingsTestUtil.h"

#include "settings/CVesStdSetting.h"

#include "cad/AcApDocManager.h"
#include "cad/AcEdCommandStack.h"
#include "cad/EdCommandLine.h"

#include "draftkernel/AddCommand.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

// The applied standard as a test leaves it: a flag no standard file sets, so that a standard that
// stays in force after a check shows.
class StandardLists : public ::testing::Test {
protected:
  void SetUp() override {
    CVesStdSetting marked;
    marked.SetOtherExtFlag(16, 1);
    m_keep = std::make_unique<CTempStdSetting>(marked);
    m_before = CVesStdSetting::g_stdSet;
  }
  std::unique_ptr<CTempStdSetting> m_keep; // puts the program's standard back at the end
  CVesStdSetting m_before;
};

TEST_F(StandardLists, each_line_names_one_standard_by_its_first_field_and_faults_are_named) {
  TempInstall root;
  ASSERT_TRUE(root.CopyShipped("sys/STD/公共建筑2005.std"));
  std::filesystem::rename(root.Dir() + "/sys/STD/公共建筑2005.std", root.Dir() + "/sys/STD/good.std");
  ASSERT_TRUE(root.Write("sys/STD/bad.std", "[标准概况]\n"));
  ASSERT_TRUE(root.Write("escape.std", "[标准概况]\n"));
  ASSERT_TRUE(root.Write("sys/STD/公建标准.lst",
                         "; a comment line\r\n"
                         "good.std,北京-北京,more fields\r\n"
                         "\r\n"
                         "missing.std\n"
                         "bad.std\n"
                         "..\\..\\escape.std\n"
                         ",nothing in the first field"));
  std::filesystem::permissions(root.Dir() + "/sys/STD/bad.std", std::filesystem::perms::none);
  const bool canReadAnything = ::geteuid() == 0; // root reads a file without read permission

  AdsOutCapture out;
  const int loaded = LoadStandardLists("SYS\\STD\\公建标准.lst");
  const std::string at = g_sAppRoot + "SYS\\STD\\";
  std::string expected = "\n 正在解析文件：" + at + "good.std" + "\n 未找到文件：" + at + "missing.std";
  expected += canReadAnything ? "\n 正在解析文件：" + at + "bad.std" : "\n 加载文件失败：" + at + "bad.std";
  expected += "\n 未找到文件：" + at + "..\\..\\escape.std" + "\n 未找到文件：" + at;
  EXPECT_EQ(out.Text(), expected);
  EXPECT_EQ(loaded, canReadAnything ? 2 : 1);
  EXPECT_TRUE(CVesStdSetting::g_stdSet == m_before) << "each standard is in force only for its own check";

  out.Clear();
  EXPECT_EQ(LoadStandardLists("SYS\\STD\\居建标准.lst"), 0);
  EXPECT_EQ(out.Text(), "\n 未找到文件：SYS\\STD\\居建标准.lst") << "a missing list is named as given";
}

TEST_F(StandardLists, the_command_checks_the_shipped_lists_and_says_that_rule_parsing_is_not_there_yet) {
  const std::string previousRoot = g_sAppRoot;
  SetAppRoot(SettingsDataRoot());
  AcApDocument* previous = acDocManager->curDocument();
  AcApDocument* doc = acDocManager->newDocument();
  AdsOutCapture out;
  // Run as a command, so that a failed run shows as one.
  const ArxCommandTable table[] = {{"TESTALLREP_T", TestAllRepCmd, 0}};
  AddCommand("StandardListsTest", table, 1, 0);
  const int status = EdRunCommand("TESTALLREP_T");
  acedRegCmds()->removeGroup("StandardListsTest");
  const std::string at = g_sAppRoot + "SYS\\STD\\";
  EXPECT_EQ(out.Text(), "\n 正在解析文件：" + at + "公共建筑2005.std" + "\n 正在解析文件：" + at +
                            "严寒和寒冷区居建2010.std" + "\n 规则文件的解析尚未提供。");
  EXPECT_EQ(status, RTERROR);
  EXPECT_TRUE(CVesStdSetting::g_stdSet == m_before);
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
  g_sAppRoot = previousRoot;
}

} // namespace
