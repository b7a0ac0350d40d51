// ExportEvaluationHostTest.cpp - "CPJK" as a user runs it in cadhost: a project whose folder holds
// the results of the last calculation, the save-as answer in the script, and the file written read
// back by xmllint, an XML reader of its own.
#include "core/app/AppTestUtil.h"
#include "host/cases/HostProcess.h"

#include "model/CBEPUData.h"
#include "settings/TWorkSet.h"
#include "support/DataRoot.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/Text.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kExportEvaluationHostSample = std::string(VESK_SOURCE_DIR) + "/samples/public/";
constexpr const char* kExportEvaluationHostStd = "公共建筑2005.std";

// An installation that is the shipped one but for the public-building standard's evaluation lines:
// links to everything else, so nothing of the shipped data is copied or changed.
void ExportEvaluationHostMakeInstall(const std::string& root, const std::string& evaluation) {
  fs::create_directories(root + "sys/STD");
  for (const auto& e : fs::directory_iterator(kDataRoot))
    if (e.path().filename() != "sys")
      fs::create_symlink(e.path(), root + e.path().filename().string());
  for (const auto& e : fs::directory_iterator(kDataRoot + "/sys"))
    if (e.path().filename() != "STD")
      fs::create_symlink(e.path(), root + "sys/" + e.path().filename().string());
  for (const auto& e : fs::directory_iterator(kDataRoot + "/sys/STD"))
    if (e.path().filename() != kExportEvaluationHostStd)
      fs::create_symlink(e.path(), root + "sys/STD/" + e.path().filename().string());
  std::string bytes, text;
  ASSERT_TRUE(ReadFileBytes(kDataRoot + "/sys/STD/" + kExportEvaluationHostStd, bytes));
  text = Utf8FromCp936(bytes);
  const std::string section = "[能耗计算]\r\n";
  const size_t at = text.find(section);
  ASSERT_NE(at, std::string::npos);
  text.insert(at + section.size(), evaluation);
  ASSERT_TRUE(Cp936FromUtf8(text, bytes));
  ASSERT_TRUE(WriteFileAtomic(root + "sys/STD/" + kExportEvaluationHostStd, bytes));
}

// The sample project copied to `folder` under GB 50189-2005 with a building area of 2 m² and the
// project name "Demo", and the stored results of its design and reference buildings (heating, cooling).
void ExportEvaluationHostMakeProject(const std::string& folder) {
  fs::create_directories(folder);
  fs::copy_file(kExportEvaluationHostSample + "public-small.dwx", folder + "public-small.dwx");
  {
    ScopedAppRoot installed(kDataRoot + "/");
    TWorkSet ws;
    ASSERT_TRUE(ws.Open(kExportEvaluationHostSample.c_str(), 0));
    ws.SetStdName(kExportEvaluationHostStd); // the standard whose evaluation lines the install sets
    ws.m_curEnvSetting.SetPrjName("Demo");
    ws.m_curEnvSetting.SetAutoCalBldgArea(0);
    ws.m_curEnvSetting.SetBuildingArea(2.0);
    ws.SetPath(folder.c_str());
    ASSERT_TRUE(ws.Save(0));
  }
  CBEPUData design(false), ref(true);
  design.SpaceHeat = 50;
  design.SpaceCool = 30;
  ref.SpaceHeat = 60;
  ref.SpaceCool = 40;
  ASSERT_TRUE(design.SaveToFile((folder + "Demo.dornres").c_str()));
  ASSERT_TRUE(ref.SaveToFile((folder + "Demo_BASE.dornres").c_str()));
}

HostProcess RunCpjk(const std::string& dir, const std::string& root, const std::string& project,
                    const std::string& script) {
  const std::string scr = dir + "run.scr";
  EXPECT_TRUE(WriteFileAtomic(scr, script));
  return RunHost("--data '" + root + "' --load " + ENERGYMODEL_MODULE + " '" + project + "public-small.dwx' --script '" +
                     scr + "'",
                 dir);
}

// What xmllint reads of the file: the text of an element, or its complaint.
std::string XmlLint(const std::string& file, const std::string& xpath) {
  int status = 0;
  return Trim(RunCommand("xmllint --xpath 'string(" + xpath + ")' '" + file + "' 2>&1", status));
}

TEST(ExportEvaluationHost, cpjk_writes_the_figures_to_the_file_the_script_names) {
  ASSERT_EQ(std::system("command -v xmllint >/dev/null"), 0) << "xmllint (libxml2-utils) is needed";
  CScratchFolder dir;
  const struct {
    const char* evaluation;
    const char* jnl;
  } cases[] = {
      {"评估方法=2\r\n", "20"},              // 1 − 40 ÷ 50
      {"评估方法=1\r\n节能率=0.5\r\n", "60"}, // 1 − 40 ÷ (50 ÷ 0.5)
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.evaluation);
    const std::string root = dir.Path() + "root" + std::to_string(n) + "/";
    const std::string project = dir.Path() + "P" + std::to_string(n) + "/";
    ++n;
    ExportEvaluationHostMakeInstall(root, c.evaluation);
    ExportEvaluationHostMakeProject(project);
    const std::string out = project + "评估数据.xml";
    const HostProcess run = RunCpjk(dir.Path(), root, project, "CPJK\nfile " + out + "\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;

    std::string text;
    ASSERT_TRUE(ReadFileBytes(out, text)) << run.out;
    EXPECT_TRUE(IsValidUtf8(text));
    int status = 0;
    const std::string lint = RunCommand("xmllint --noout '" + out + "' 2>&1", status);
    EXPECT_EQ(status, 0) << lint;
    EXPECT_EQ(lint, "");
    EXPECT_EQ(XmlLint(out, "/NewDataSet/JZCP_Xmxxb/Gnhrl"), "25");
    EXPECT_EQ(XmlLint(out, "/NewDataSet/JZCP_Xmxxb/Kthll"), "15");
    EXPECT_EQ(XmlLint(out, "/NewDataSet/JZCP_Xmxxb/jnl"), c.jnl);
    EXPECT_EQ(XmlLint(out, "/NewDataSet/JZCP_Xmxxb/Qnnhl"), "40");
    EXPECT_EQ(XmlLint(out, "count(/NewDataSet/JZCP_Xmxxb/*)"), "4");
  }
}

TEST(ExportEvaluationHost, a_cancelled_save_as_writes_nothing) {
  CScratchFolder dir;
  const std::string root = dir.Path() + "root/";
  const std::string project = dir.Path() + "P/";
  ExportEvaluationHostMakeInstall(root, "评估方法=2\r\n");
  ExportEvaluationHostMakeProject(project);
  const HostProcess run = RunCpjk(dir.Path(), root, project, "CPJK\nfile\n");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  for (const auto& e : fs::directory_iterator(project))
    EXPECT_NE(e.path().extension(), ".xml") << e.path();
}

} // namespace
