// TradeOffSampleRunTest.cpp - the performance report of the residential sample written through
// cadhost: a copy of the sample under JGJ 26-2010, that standard installed with a small performance
// rule whose "TradeOff" item holds the heat and cold index limits, the test engine plug-in storing
// its figures ("NHFX"), then "JNBG" answered "1". The written document is read back by
// LibreOffice: its result table holds the engine's figures of the design building against the
// rule's limits.
#include "platform/office/OfficeOracle.h"
#include "report/writer/WriterTestSupport.h"
#include "support/ScopedGlobals.h"

#include "settings/TWorkSet.h"
#include "support/DataRoot.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace fs = std::filesystem;
using writertest::TempFolder;

namespace {

const std::string kSample = std::string(VESK_SOURCE_DIR) + "/samples/residential/";
constexpr const char* kStd = "严寒和寒冷区居建2010.std";
constexpr const char* kRule = "权衡测试性能指标.rul";
// Energy kind 13: the heating and the cooling index, the figures "0 25" and "0 26" of the test
// engine's figures file (18.5 and 12 W/m²).
constexpr int kKind = 13;

const char* const kRuleText = "RK-VESK-STD VERSION 1\n"
                              "TEMPLATE = \"节能报告.dot\";\n"
                              "ITEM TradeOff \"权衡判断\" {\n"
                              "    DECLARE \"限值-采暖耗热量指标\" LH PREC 2;\n"
                              "    DECLARE \"限值-空调耗冷量指标\" LC PREC 2;\n"
                              "    LH = 20.5;\n"
                              "    LC = 15;\n"
                              "    VALIDATE { REQ = 2; REF = \"第4.3.1条\"; DESC = \"设计建筑能耗不大于限值\"; }\n"
                              "}\n";

// The shipped installation but for the sample's standard: evaluation against limits, the energy
// kind of the test, and the test's performance rule with its report template.
void MakeInstall(const std::string& root) {
  fs::create_directories(root + "sys/STD");
  for (const auto& e : fs::directory_iterator(kDataRoot))
    if (e.path().filename() != "sys")
      fs::create_symlink(e.path(), root + e.path().filename().string());
  for (const auto& e : fs::directory_iterator(kDataRoot + "/sys"))
    if (e.path().filename() != "STD")
      fs::create_symlink(e.path(), root + "sys/" + e.path().filename().string());
  for (const auto& e : fs::directory_iterator(kDataRoot + "/sys/STD"))
    if (e.path().filename() != kStd)
      fs::create_symlink(e.path(), root + "sys/STD/" + e.path().filename().string());
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(kDataRoot + "/sys/STD/" + kStd, bytes));
  std::string text = Utf8FromCp936(bytes);
  text = std::regex_replace(text, std::regex("可选的性能指标=[0-9]+"), StrFormat("可选的性能指标=%d\r\n评估方法=0", kKind));
  text = std::regex_replace(text, std::regex("性能指标=[^\r\n]*\\.rul"), std::string("性能指标=") + kRule);
  ASSERT_TRUE(Cp936FromUtf8(text, bytes));
  ASSERT_TRUE(WriteFileAtomic(root + "sys/STD/" + kStd, bytes));
  ASSERT_TRUE(Cp936FromUtf8(kRuleText, bytes));
  ASSERT_TRUE(WriteFileAtomic(root + "sys/STD/" + kRule, bytes));
  // The report template of the writer tests, which the rule names.
  TempFolder made;
  writertest::MakeReportTemplate(made);
  fs::copy_file(made.File("节能报告.dotx"), root + "sys/STD/节能报告.dotx");
}

// The sample copied to `folder` as the project "Demo" of the test's energy kind, under the
// installation's changed standard.
void MakeProject(const std::string& folder) {
  fs::create_directories(folder);
  fs::copy_file(kSample + "residential-2storey.dwx", folder + "residential-2storey.dwx");
  ScopedAppRoot installed(kDataRoot + "/");
  TWorkSet ws;
  ASSERT_TRUE(ws.Open(kSample.c_str(), 0));
  ws.SetStdName(kStd);
  ws.m_curEnvSetting.SetPrjName("Demo");
  // The energy command needs a building area; the figures of this test are per square metre.
  ws.m_curEnvSetting.SetAutoCalBldgArea(0);
  ws.m_curEnvSetting.SetBuildingArea(120.0);
  ws.SetEnType(kKind);
  ws.SetPath(folder.c_str());
  ASSERT_TRUE(ws.Save(0));
}

} // namespace

TEST(TradeOffSampleRun, the_performance_report_holds_the_engine_figures_against_the_limits) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  TempFolder dir, conv;
  const std::string root = dir.File("root") + "/";
  const std::string project = dir.File("prj") + "/";
  MakeInstall(root);
  MakeProject(project);
  const std::string cmd = "cd '" + project + (std::string("' && ") + CADHOST_PATH + " --data '") + root +
                          (std::string("' --load EnergyModel,ComplianceBook,") + ENGINE_PLUGIN + " '") + project +
                          "residential-2storey.dwx' -c 'NHFX;JNBG;1;box ok' </dev/null 2>&1";
  std::string log;
  ASSERT_EQ(officetest::RunCommand(cmd, &log), 0) << log;
  std::string doc;
  for (const auto& e : fs::directory_iterator(project))
    if (e.path().extension() == ".docx")
      doc = e.path().string();
  ASSERT_FALSE(doc.empty()) << log;
  const std::string txt = officeoracle::SofficeConvert(doc, "txt:Text", conv.Path(), "txt");
  ASSERT_FALSE(txt.empty());
  const std::string text = officetest::ReadText(txt);
  // The result table read as text: one cell a line. The two energy rows: the engine's design
  // figures and the rule's mandatory limits, both with the item's 2 decimals; the design figures of both
  // rows below the limits, so the item is satisfied.
  const size_t table = text.find("\n限值\n");
  ASSERT_NE(table, std::string::npos) << text;
  const std::string rest = text.substr(table);
  EXPECT_EQ(rest.find("\n限值\n采暖耗热量指标(W/㎡)\n18.50\n20.50\n空调耗冷量指标(W/㎡)\n12.00\n15.00\n"), 0u)
      << rest;
  EXPECT_NE(rest.find("标准依据\n第4.3.1条\n"), std::string::npos) << rest;
  EXPECT_NE(rest.find("标准要求\n设计建筑能耗不大于限值\n"), std::string::npos) << rest;
  EXPECT_NE(rest.find("结论\n满足"), std::string::npos) << rest;
}
