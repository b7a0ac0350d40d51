// CityLedgerRunTest.cpp - the plug-in's slot and command, the template of each variant, and a run on
// a fixture template broken off by the user.
#include "city/CEnergyReportSZ.h"
#include "city/CSZRpt.h"

#include "../../platform/office/OfficeTestSupport.h"

#include "app/CurWorkSet.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/EdPrompts.h"
#include "office/RunningPrograms.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/WordSelection.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class COtherRpt : public CBaseSZRpt {
public:
  void Run() override {}
};

// The project type and the standard's name for one test; both are put back.
class CVariantScope {
public:
  CVariantScope(bool publicBuilding, const std::string& stdName)
      : m_type(GetCurEnvSetting().GetProjectType()), m_name(CVesStdSetting::g_stdSet.GetStdName()) {
    GetCurEnvSetting().SetProjectType(publicBuilding ? CCurEnvSetting::PT_PUBLIC : CCurEnvSetting::PT_RESIDENTIAL);
    CVesStdSetting::g_stdSet.SetStdName(stdName);
  }
  ~CVariantScope() {
    GetCurEnvSetting().SetProjectType(m_type);
    CVesStdSetting::g_stdSet.SetStdName(m_name);
  }

private:
  int m_type;
  std::string m_name;
};

} // namespace

TEST(CityLedgerModule, the_slot_is_taken_only_when_empty_and_cleared_at_unload) {
  COtherRpt other;
  g_pSZRptObj = &other;
  ASSERT_TRUE(acrxDynamicLinker->loadModule(CITY_LEDGER_PLUGIN, false));
  EXPECT_EQ(g_pSZRptObj, &other) << "an object installed before stays";
  const std::vector<AcEdCommand> cmds = acedRegCmds()->commandsOf("CityLedger");
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].globalName, "SZBG");
  EXPECT_EQ(cmds[0].commandFlags, 0);
  EXPECT_TRUE(acrxDynamicLinker->unloadModule(CITY_LEDGER_PLUGIN));
  EXPECT_EQ(g_pSZRptObj, nullptr) << "cleared whoever filled it";
  EXPECT_FALSE(acedRegCmds()->hasGroup("CityLedger"));

  ASSERT_TRUE(acrxDynamicLinker->loadModule(CITY_LEDGER_PLUGIN, false));
  EXPECT_EQ(g_pSZRptObj, &GetSZRptObject());
  EXPECT_TRUE(acrxDynamicLinker->unloadModule(CITY_LEDGER_PLUGIN));
  EXPECT_EQ(g_pSZRptObj, nullptr);
}

TEST(CEnergyReportSZ, template_and_steps_of_each_variant) {
  struct SCase {
    bool pub;
    const char* stdName;
    const char* templateName;
    std::size_t steps;
  } const cases[] = {
      {false, "深圳市居住建筑节能设计规范", "深圳市-居住建筑节能计算书.dot", 11},
      // A residential book ignores the 2009 flag for its template.
      {false, "深圳市公共建筑节能设计规范SZJG 29-2009", "深圳市-居住建筑节能计算书.dot", 11},
      {true, "深圳市公共建筑节能设计规范", "深圳市-公共建筑节能计算书.dot", 9},
      {true, "深圳市公共建筑节能设计规范SZJG 29-2009", "深圳市-公共建筑节能计算书(SZJG 29—2009).dot", 9},
  };
  for (const SCase& c : cases) {
    CVariantScope scope(c.pub, c.stdName);
    CEnergyReportSZ report(nullptr, nullptr);
    EXPECT_EQ(report.GetTemplateName(), c.templateName) << c.stdName;
    EXPECT_EQ(SZReportSteps(c.pub).size(), c.steps);
  }
  const std::vector<std::string> res = SZReportSteps(false);
  const std::vector<std::string> resExpected = {
      "CGeneralReportSZ", "CRoofReportSZ",   "CWallReportSZ",     "CFHWallReportSZ", "CExFloorReportSZ",
      "CHDoorReportSZ",   "CLouverReportSZ", "CWinRatioReportSZ", "CExWinReportSZ",  "CWinOpenAreaReportSZ",
      "CTradReportSZ"};
  EXPECT_EQ(res, resExpected);
  const std::vector<std::string> pubExpected = {"CGeneralReportSZ",  "CRoofReportSZ",   "CWallReportSZ",
                                                "CExFloorReportSZ",  "CLouverReportSZ", "CWinRatioReportSZ",
                                                "CExWinReportSZ",    "CWinOpenAreaReportSZ", "CTradReportSZ"};
  EXPECT_EQ(SZReportSteps(true), pubExpected);
}

TEST(CEnergyReportSZ, a_missing_template_is_named_and_the_word_processor_not_started) {
  CVariantScope scope(true, "深圳市公共建筑节能设计规范SZJG 29-2009");
  CEnergyReportSZ report(nullptr, nullptr);
  AdsOutCapture out;
  EXPECT_FALSE(report.Write());
  EXPECT_EQ(out.Text(), "\n 找不到模板文件：std\\深圳市-公共建筑节能计算书(SZJG 29—2009).dot");
  EXPECT_EQ(report.m_writer.App(), nullptr);
}

TEST(CEnergyReportSZ, a_break_keeps_the_sections_written_and_shows_the_book) {
  officetest::TempFolder dir;
  std::filesystem::create_directories(dir.File("std"));
  {
    office::WordApp app;
    auto doc = app.AddDocument();
    doc->GetSelection().TypeText("深圳市居住建筑节能计算书\n");
    doc->SaveAs(dir.File("std/深圳市-居住建筑节能计算书.dotx"), 1);
  }
  AddSupportPath(dir.Path());
  CVariantScope scope(false, "深圳市居住建筑节能设计规范");
  {
    CEnergyReportSZ report(nullptr, nullptr);
    EdRequestBreak(); // taken at the first step
    AdsOutCapture out;
    EXPECT_TRUE(report.Write());
    const std::string text = out.Text();
    const auto general = text.find(" 正在输出基本信息");
    const auto stop = text.find("\n 用户中断!");
    const auto done = text.find("\n 输出完成.");
    ASSERT_NE(general, std::string::npos) << text;
    ASSERT_NE(stop, std::string::npos) << text;
    ASSERT_NE(done, std::string::npos) << text;
    EXPECT_LT(general, stop);
    EXPECT_LT(stop, done);
    EXPECT_EQ(text.find("屋顶："), std::string::npos) << "nothing after the break";
    ASSERT_NE(report.m_writer.App(), nullptr);
    EXPECT_TRUE(report.m_writer.IsVisible());
    EXPECT_NE(report.m_writer.GetDocument(), nullptr) << "the book stays open for the user";
  }
  {
    // Without a break every step runs; without a building nothing can be judged, so the overall
    // verdicts do not conclude a pass.
    CEnergyReportSZ report(nullptr, nullptr);
    AdsOutCapture out;
    EXPECT_TRUE(report.Write());
    EXPECT_NE(out.Text().find(" 正在输出综合判断及结论"), std::string::npos) << out.Text();
    EXPECT_EQ(out.Text().find("用户中断"), std::string::npos);
    EXPECT_EQ(report.m_result.m_prescriptive, SZVerdict::kUnknown);
    EXPECT_EQ(report.m_result.m_performance, SZVerdict::kUnknown);
  }
  office::QuitAllPrograms();
}

TEST(CEnergyReportSZ, a_failed_run_closes_only_the_book_and_keeps_the_users_documents) {
  {
    // The user's own document is open in the word processor the run uses.
    CWordWriter writer;
    ASSERT_TRUE(writer.Open(""));
    office::WordApp* app = writer.App();
    auto own = app->AddDocument();
    ASSERT_EQ(app->DocumentCount(), 2);
    MessageBoxRecorder boxes;
    EndFailedRunSZ(writer, std::runtime_error("boom"));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "节能报告输出过程出现异常");
    ASSERT_NE(writer.App(), nullptr) << "the word processor still holds the user's documents";
    ASSERT_EQ(app->DocumentCount(), 1);
    EXPECT_EQ(app->DocumentItem(1), own);
  }
  office::QuitAllPrograms();
  {
    CWordWriter writer;
    ASSERT_TRUE(writer.Open(""));
    MessageBoxRecorder boxes;
    EndFailedRunSZ(writer, std::runtime_error("boom"));
    EXPECT_EQ(writer.App(), nullptr) << "a word processor holding nothing else quits";
    EXPECT_EQ(office::RunningProgramCount(), 0);
  }
}
