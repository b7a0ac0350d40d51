// StandardListsTest.cpp - "TestAllRep": every standard of the two standard lists loaded in turn,
// with the messages for missing, unreadable and escaping names, and the applied standard the same
// afterwards.
#include "app/CTempStdSetting.h"
#include "app/StandardLists.h"
#include "rules/framework/CReportRule.h"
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
  // A standard naming both rule files: the prescriptive one parses, the performance one does not.
  ASSERT_TRUE(root.Write("sys/STD/good.std", "[标准概况]\n标准简称=好\n[节能评估]\n规定指标=rule.txt\n性能指标=broken.txt\n"));
  ASSERT_TRUE(root.Write("sys/STD/rule.txt", "RK-VESK-STD VERSION 1\nITEM TextNote \"说明\" { }\n"));
  ASSERT_TRUE(root.Write("sys/STD/broken.txt", "RK-VESK-STD VERSION 1\nITEM TextNote \"说明\" {\n"));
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
  // A standard without a short or full name is named by its file.
  const std::string none = "\n “bad.std”未指定规定性指标的规则文件。\n “bad.std”未指定性能指标的规则文件。";
  std::string expected = "\n 正在解析文件：" + at + "good.std" + "\n规则文件 " + root.Dir() + "/sys/STD/broken.txt 第3行有误：语法错误（文件没有完就结束了）" +
                         "\n 未找到文件：" + at + "missing.std";
  expected += canReadAnything ? "\n 正在解析文件：" + at + "bad.std" + none : "\n 加载文件失败：" + at + "bad.std";
  expected += "\n 未找到文件：" + at + "..\\..\\escape.std" + "\n 未找到文件：" + at;
  EXPECT_EQ(out.Text(), expected);
  EXPECT_EQ(loaded, canReadAnything ? 2 : 1);
  EXPECT_TRUE(CVesStdSetting::g_stdSet == m_before) << "each standard is in force only for its own check";

  out.Clear();
  EXPECT_EQ(LoadStandardLists("SYS\\STD\\居建标准.lst"), 0);
  EXPECT_EQ(out.Text(), "\n 未找到文件：SYS\\STD\\居建标准.lst") << "a missing list is named as given";
}

TEST_F(StandardLists, the_command_checks_the_shipped_lists_and_names_the_rule_files_they_lack) {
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
  // Every shipped standard, public-building list first, in list order. The national standards and
  // the Shenzhen ones name prescriptive and performance rule files, the provincial residential ones
  // (whose engines compute the indices) performance rule files; every rule file named parses.
  const std::string parsing = "\n 正在解析文件：" + at;
  // The line of a missing rule file names the standard by its short name.
  const auto noPrescriptive = [](const std::string& standard) {
    return "\n “" + standard + "”未指定规定性指标的规则文件。";
  };
  EXPECT_EQ(out.Text(), parsing + "公共建筑2005.std" + parsing + "公共建筑2021.std" + parsing + "公共建筑2021乙类.std" +
                            parsing + "深圳公建2007.std" + parsing + "深圳公建细则（SZJG 29—2009）.std" + parsing +
                            "严寒和寒冷区居建2010.std" + parsing + "严寒和寒冷区居建2018.std" + parsing +
                            "深圳居建2005.std" + parsing + "贵州居建2005.std" + noPrescriptive("贵州居建2005") + parsing +
                            "江苏居建2008.std" + noPrescriptive("江苏居建2008") + parsing + "居住建筑2021.std");
  EXPECT_EQ(status, RTNORM);
  EXPECT_EQ(CReportRule::g_pCurRule, nullptr);
  EXPECT_TRUE(CVesStdSetting::g_stdSet == m_before);
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
  g_sAppRoot = previousRoot;
}

} // namespace
