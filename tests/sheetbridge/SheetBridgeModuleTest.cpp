// SheetBridgeModuleTest.cpp - the plug-in's command group and the command testExcel.
#include "CExcelApp.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxEntry.h"

#include "office/ExcelApp.h"
#include "office/OfficePrograms.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId);

namespace {

// Loads the module's commands for the test and removes them again.
class SheetBridgeModule : public ::testing::Test {
protected:
  void SetUp() override {
    office::SetProgramInstalled(office::OfficeProgram::Excel, true);
    CExcelApp::QuitAllRunning();
    ASSERT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, &m_appId), AcRx::kRetOK);
  }
  void TearDown() override {
    acrxEntryPoint(AcRx::kUnloadAppMsg, &m_appId);
    office::SetProgramInstalled(office::OfficeProgram::Excel, true);
    CExcelApp::QuitAllRunning();
  }
  static std::string RunCommand(const char* name) {
    const AcEdCommand* cmd = acedRegCmds()->lookupCmd(name);
    if (!cmd)
      return "<no command>";
    AdsOutCapture out;
    cmd->functionAddr();
    return out.Text();
  }
  int m_appId = 0;
};

} // namespace

TEST_F(SheetBridgeModule, RegistersItsGroupAndRemovesItOnUnload) {
  const auto commands = acedRegCmds()->commandsOf("SheetBridge");
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].globalName, "testExcel");
  EXPECT_EQ(commands[0].commandFlags, 0);
  EXPECT_EQ(acrxEntryPoint(AcRx::kLoadDwgMsg, &m_appId), AcRx::kRetOK);
  acrxEntryPoint(AcRx::kUnloadAppMsg, &m_appId);
  EXPECT_FALSE(acedRegCmds()->hasGroup("SheetBridge"));
}

TEST_F(SheetBridgeModule, TestExcelWritesThenReadsBackTheCell) {
  MessageBoxRecorder boxes;
  EXPECT_EQ(RunCommand("TESTEXCEL"), "\n写Excel成功!\n读Excel成功!");
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "Hello Excel!");
  CExcelApp app;
  app.SetDisplay(false);
  ASSERT_EQ(app.AttachToActive(), 1);
  EXPECT_TRUE(app.App()->Visible());
}

TEST_F(SheetBridgeModule, TestExcelWithoutTheProgramShowsTheMessageForEachStep) {
  office::SetProgramInstalled(office::OfficeProgram::Excel, false);
  MessageBoxRecorder boxes;
  EXPECT_EQ(RunCommand("testExcel"), "");
  ASSERT_EQ(boxes.Calls().size(), 2u);
  EXPECT_EQ(boxes.Calls()[0].text, "请先安装OFFICE!");
  EXPECT_EQ(boxes.Calls()[1].text, "请先安装OFFICE!");
}

namespace {

// Runs cadhost in `cwd` with SheetBridge loaded and the command testExcel; its output and exit
// status. What the run leaves to the user lands in `cwd`.
std::string RunHost(const std::string& cwd, const std::string& env, int& status) {
  const std::string cmd = "cd '" + cwd + "' && " + env + " " + CADHOST_PATH + " --data " + (std::string(VESK_SOURCE_DIR) + "/data --load SheetBridge -c testExcel </dev/null 2>&1");
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p)
    return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0)
    out.append(buf, n);
  const int raw = pclose(p);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

} // namespace

TEST(SheetBridgeHost, CadhostRunsTestExcelWithAndWithoutTheProgram) {
  const std::filesystem::path work =
      std::filesystem::path(GetTempFolder()) / ("sheetbridge-host-" + std::to_string(getpid()));
  std::filesystem::create_directories(work);
  int status = -1;
  std::string out = RunHost(work.string(), "", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("写Excel成功!"), std::string::npos) << out;
  EXPECT_NE(out.find("Hello Excel!"), std::string::npos) << out;
  EXPECT_NE(out.find("读Excel成功!"), std::string::npos) << out;
  // The workbook the command showed is left to the user in the working folder.
  EXPECT_NE(out.find("已保存工作簿 " + (work / "Book1.xlsx").string()), std::string::npos) << out;
  EXPECT_TRUE(std::filesystem::exists(work / "Book1.xlsx"));

  out = RunHost(work.string(), "VESK_NO_OFFICE=excel", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("请先安装OFFICE!"), std::string::npos) << out;
  EXPECT_EQ(out.find("成功"), std::string::npos) << out;
  EXPECT_EQ(out.find("已保存"), std::string::npos) << out;
  std::error_code ec;
  std::filesystem::remove_all(work, ec);
}
