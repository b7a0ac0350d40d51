// ReportModesHostRunTest.cpp - every report mode writes its document from the shipped templates:
// cadhost runs each mode's command on a copy of a sample (with a copy of the data folder where the
// mode needs its own standard or the label mode), and LibreOffice, the independent reader, reads the
// document back with the headings and fields its template must hold.
#include "platform/office/OfficeOracle.h"
#include "platform/office/OfficeTestSupport.h"

#include "settings/CDornCalcOpt.h"
#include "settings/CEGlobalSetting.h"
#include "settings/TWorkSet.h"

#include "support/DataFolderCopy.h"
#include "support/ScopedGlobals.h"

#include "base/Cp936.h"
#include "base/FileIO.h"

#include "office/OoxmlPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using officetest::TempFolder;

namespace {

// How a case prepares its copies before the command runs.
enum class EModeSetup {
  kShipped,      // the shipped data folder as it stands
  kTradeOff,     // the public performance rule's trade-off item on, naming the calculation conditions
  kGuangdong,    // the project under a standard whose report is the Guangdong calculation book
  kShenzhen,     // the project under a Shenzhen standard of the copy's own
  kLabel,        // the label mode, goal 0 (the energy-efficiency calculation)
  kLabelEnvelope, // the label mode, goal 2 (the envelope saving rate)
  kLabelSystems, // the label mode, goal 1 (the air-conditioning system saving rate)
};

struct SReportModeCase {
  const char* mode;     // the command and its answers, as the user gives them
  const char* sample;   // the sample folder
  EModeSetup setup;
  const char* load;     // the plug-ins
  const char* document; // the document left in the project folder
  std::vector<const char*> texts; // what LibreOffice must read in it
  std::vector<const char*> absent = {};
};

std::string ModesSlurp(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
  return bytes;
}

// Rewrites a code-page-936 text file of the copy with `edit` applied to its UTF-8 text.
template <class Edit> void ModesEditCp936(const std::string& path, Edit edit) {
  std::string text = Utf8FromCp936(ModesSlurp(path));
  edit(text);
  std::string bytes;
  ASSERT_TRUE(Cp936FromUtf8(text, bytes)) << path;
  ASSERT_TRUE(WriteFileAtomic(path, bytes)) << path;
}

void ModesReplaceOnce(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// The project's standard, and in the label mode the label calculation's standard and goal, written
// into the project's working set.
void ModesSetProjectStandard(const std::string& data, const std::string& project, const std::string& standard, bool label,
                        CDornCalcOpt::GoalType goal) {
  ScopedAppRoot root(data + "/");
  const int was = veskSet.IsTARN();
  veskSet.SetTARN(label ? 1 : 0);
  TWorkSet ws;
  const bool opened = ws.OpenWsFile(project + "/qel_workset.ws", 0);
  EXPECT_TRUE(opened) << project;
  if (opened) {
    ws.SetStdName(standard.c_str());
    ws.m_dornOptions.CalcOpt.CalGoal = goal;
    EXPECT_TRUE(ws.SaveWsFile(project + "/qel_workset.ws", 0));
  }
  veskSet.SetTARN(was);
}

// The project's standard alone, its other settings as the sample has them.
void ModesSetStandardOnly(const std::string& data, const std::string& project, const std::string& standard) {
  ScopedAppRoot root(data + "/");
  TWorkSet ws;
  ASSERT_TRUE(ws.OpenWsFile(project + "/qel_workset.ws", 0)) << project;
  ws.SetStdName(standard.c_str());
  EXPECT_TRUE(ws.SaveWsFile(project + "/qel_workset.ws", 0));
}

// A standard of the copy: the shipped one with `extra` sections, listed in the standard list.
void ModesAddStandard(const std::string& data, const char* from, const std::string& name, const std::string& extra,
                 const char* list, const std::string& listLine) {
  const std::string std = data + "/sys/STD/";
  fs::copy_file(std + from, std + name, fs::copy_options::overwrite_existing);
  ModesEditCp936(std + name, [&](std::string& t) { t += "\r\n" + extra; });
  ModesEditCp936(std + list, [&](std::string& t) { t += "\r\n" + listLine + "\r\n"; });
}

// Prepares the copies for the case; the data folder to run with.
std::string ModesPrepare(const SReportModeCase& c, const TempFolder& dir, const std::string& project) {
  if (c.setup == EModeSetup::kShipped)
    return std::string(VESK_SOURCE_DIR) + "/data";
  const std::string data = dir.File("data");
  testsupport::CopyDataFolder(std::string(VESK_SOURCE_DIR) + "/data", data);
  const bool publicSample = std::string(c.sample) == "public";
  const char* national = publicSample ? "公共建筑2005.std" : "严寒和寒冷区居建2010.std";
  const char* list = publicSample ? "公建标准.lst" : "居建标准.lst";
  switch (c.setup) {
  case EModeSetup::kTradeOff:
    // GB 50189-2005's trade-off item switched on, the project (the public sample) under that standard.
    ModesEditCp936(data + "/sys/STD/公共建筑2005性能指标.rul", [](std::string& t) {
      ModesReplaceOnce(t, "    OTHERFLAG = 2;\n", "    CalCondition = \"公共建筑计算条件.dot\";\n");
    });
    ModesSetStandardOnly(data, project, national);
    break;
  case EModeSetup::kGuangdong: {
    const std::string name = publicSample ? "广东测试公建.std" : "广东测试居建.std";
    ModesAddStandard(data, national, name, "[节能报告]\r\n报告书模板=1\r\n", list, name + ",广东-广州");
    // The window item's sub-items whose sections fill the book's window tables (the residential
    // rule's item gets them before its own).
    if (!publicSample)
      ModesEditCp936(data + "/sys/STD/严寒和寒冷区居建2010规定指标.rul", [](std::string& t) {
        ModesReplaceOnce(t, "ITEM WinPerformance \"外窗\" {\n",
                         "ITEM WinPerformance \"外窗\" {\nITEM WinConstruction \"外窗构造\" { }\n"
                         "ITEM WinOrientSC \"外窗遮阳系数\" { DECLARE \"外窗SC\" AS SC PREC 3; }\n");
      });
    ModesSetProjectStandard(data, project, name, false, CDornCalcOpt::LabelGoal);
    break;
  }
  case EModeSetup::kShenzhen:
    ModesAddStandard(data, national, "深圳居建2005.std", "", list, "深圳居建2005.std,广东-深圳");
    ModesSetProjectStandard(data, project, "深圳居建2005.std", false, CDornCalcOpt::LabelGoal);
    break;
  case EModeSetup::kLabel:
  case EModeSetup::kLabelEnvelope:
  case EModeSetup::kLabelSystems: {
    ModesEditCp936(data + "/sys/vesk.ini", [](std::string& t) { ModesReplaceOnce(t, "能效标识=0", "能效标识=1"); });
    const CDornCalcOpt::GoalType goal = c.setup == EModeSetup::kLabelEnvelope  ? CDornCalcOpt::EnvelopeSavingGoal
                                        : c.setup == EModeSetup::kLabelSystems ? CDornCalcOpt::AcSysSavingGoal
                                                                           : CDornCalcOpt::LabelGoal;
    ModesSetProjectStandard(data, project, national, true, goal);
    break;
  }
  case EModeSetup::kShipped: break;
  }
  return data;
}

const SReportModeCase kModeCases[] = {
    {"JNBG;0", "residential", EModeSetup::kShipped, "EnergyModel,ComplianceBook", "建筑节能计算报告.docx",
     {"建筑节能计算报告书", "建筑概况", "地上建筑层数\n2", "计算依据", "结论"}},
    {"JNBG;1;box ok", "residential", EModeSetup::kShipped, "EnergyModel,ComplianceBook", "建筑节能计算报告.docx",
     {"建筑节能计算报告书", "居住建筑－综合权衡", "建筑概况", "计算依据"}},
    // The samples' projects stored no building data: their shape coefficient reads "－" and why.
    {"XNBG", "public", EModeSetup::kTradeOff, "EnergyModel,ComplianceBook", "建筑节能计算报告.docx",
     {"公共建筑－综合权衡", "计算条件", "体形系数\n－（体形系数未计算", "东向窗墙面积比", "屋顶传热系数K"}},
    {"GDBG", "residential", EModeSetup::kShipped, "EnergyModel,ComplianceBook", "建筑节能计算报告.docx",
     {"居住建筑－规定性指标", "建筑概况", "计算依据"}},
    {"JNBG;0", "residential", EModeSetup::kGuangdong, "EnergyModel,ComplianceBook", "广东-居住建筑节能计算书.docx",
     {"广东省居住建筑节能计算书", "一、建筑信息", "二、建筑模型", "三、围护结构", "（一）窗墙面积比", "四、外窗",
      "（六）外窗气密性", "五、结论",
      // The south table grown from its one window row to the sample's four south windows, the totals
      // row kept below them: the sum of their areas (2 x 1.89 + 2 x 1.89 + 0.90 + 1.35 m²).
      "2\nC2\n1~2\n2\n1.890", "4\nZJC1\n", "朝向合计\n9.810", "整个建筑平均综合遮阳系数\n0."},
     {"五、综合评价", "六、结论"}},
    // "GDBG" is the prescriptive compliance report under any standard, the Guangdong one included.
    {"GDBG", "residential", EModeSetup::kGuangdong, "EnergyModel,ComplianceBook", "建筑节能计算报告.docx",
     {"建筑节能计算报告书", "居住建筑－规定性指标", "建筑概况"}},
    {"JNBG;0", "public", EModeSetup::kGuangdong, "EnergyModel,ComplianceBook", "广东-公共建筑节能计算书.docx",
     {"广东省公共建筑节能计算书", "一、建筑信息", "（四）挑空楼板", "（四）外窗总体热工性能", "五、结论"}},
    {"SZBG", "residential", EModeSetup::kShenzhen, "EnergyModel,CityLedger", "深圳市-居住建筑节能计算书.docx",
     {"深圳市居住建筑节能计算书", "建筑概况", "窗墙面积比"}},
    // The sample's standard (JGJ 26-2018) names its own review form, with the checks' conclusions.
    {"BSBB;OK", "residential", EModeSetup::kShipped, "EnergyModel,ComplianceBook", "严寒和寒冷区居建2018审查表.docx",
     {"建筑节能审查报表", "东向窗墙比\n0.", "体形系数\n－（体形系数未计算", "规定性指标检查\n结论\n体形系数\n"}},
    {"BSBG;OK", "residential", EModeSetup::kLabel, "EnergyModel,ComplianceBook", "建筑能效计算报告书.docx",
     {"建筑能效计算报告书", "建筑概况", "设计建筑", "计算依据", "围护结构概况"}},
    {"JNBG;0", "residential", EModeSetup::kLabelEnvelope, "EnergyModel,ComplianceBook", "建筑围护结构节能率报告书.docx",
     {"建筑围护结构节能率报告书", "建筑概况", "围护结构概况"}},
    {"JNBG;0", "residential", EModeSetup::kLabelSystems, "EnergyModel,ComplianceBook", "建筑空调系统节能率报告书.docx",
     {"建筑空调系统节能率报告书", "设计系统", "比对系统"}},
    {"BSBB;OK", "residential", EModeSetup::kLabel, "EnergyModel,ComplianceBook", "居住建筑能效测评表.docx",
     {"居住建筑能效测评表", "总能耗（kWh/m²）", "体形系数\n－（体形系数未计算"}},
};

} // namespace

TEST(ReportModesHostRun, each_mode_writes_a_document_of_its_template_that_libreoffice_reads) {
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  TempFolder all;
  std::vector<std::string> written;
  int index = 0;
  for (const SReportModeCase& c : kModeCases) {
    ++index;
    SCOPED_TRACE(std::to_string(index) + " " + c.mode + " (" + c.document + ")");
    TempFolder dir;
    const std::string project = dir.File("project");
    fs::copy(std::string(VESK_SOURCE_DIR) + "/samples/" + c.sample, project, fs::copy_options::recursive);
    const std::string data = ModesPrepare(c, dir, project);
    const std::string drawing = c.sample == std::string("public") ? "public-small.dwx" : "residential-2storey.dwx";
    const std::string cmd = "cd '" + project + "' && " + CADHOST_PATH + " --data '" + data + "' --load " + c.load +
                            " '" + drawing + "' -c '" + c.mode + "' </dev/null 2>&1";
    std::string log;
    EXPECT_EQ(officetest::RunCommand(cmd, &log), 0) << log;
    const std::string doc = project + "/" + c.document;
    if (!fs::exists(doc)) {
      ADD_FAILURE() << "no " << c.document << "\n" << log;
      continue;
    }
    // One conversion for all documents: each under a name of its own.
    const std::string copy = all.File(std::to_string(index) + "-" + c.document);
    fs::copy_file(doc, copy);
    written.push_back(copy);
  }
  // LibreOffice converts every document to text in one run.
  std::string files;
  for (const std::string& f : written)
    files += " '" + f + "'";
  std::string log;
  officetest::RunCommand("cd '" + all.Path() + "' && HOME='" + all.Path() + "' timeout -k 10 300 soffice -env:UserInstallation=file://" +
                             all.Path() + "/profile --headless --norestore --nologo --convert-to txt:Text --outdir '" +
                             all.File("txt") + "'" + files + " 2>&1",
                         &log);
  index = 0;
  for (const SReportModeCase& c : kModeCases) {
    ++index;
    SCOPED_TRACE(std::to_string(index) + " " + c.mode + " (" + c.document + ")");
    const std::string txt = all.File("txt/" + fs::path(std::to_string(index) + "-" + c.document).stem().string() + ".txt");
    if (!fs::exists(txt)) {
      ADD_FAILURE() << "LibreOffice read no text of " << c.document << "\n" << log;
      continue;
    }
    const std::string text = officetest::ReadText(txt);
    for (const char* want : c.texts)
      EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
    for (const char* not_ : c.absent)
      EXPECT_EQ(text.find(not_), std::string::npos) << not_ << "\n" << text;
  }
}

// The report's formula pictures are the shipped ones: with a window shading-coefficient item and a
// dew-point item added to the sample standard's rule (on a copy of the data folder), the report holds
// the mean shading-coefficient formula and the dew-point formula byte for byte as the installation
// ships them, and LibreOffice reads the document.
TEST(ReportModesHostRun, the_report_embeds_the_shipped_formula_pictures) {
  TempFolder dir;
  const std::string project = dir.File("project");
  fs::copy(std::string(VESK_SOURCE_DIR) + "/samples/residential", project, fs::copy_options::recursive);
  const std::string data = dir.File("data");
  testsupport::CopyDataFolder(std::string(VESK_SOURCE_DIR) + "/data", data);
  ModesEditCp936(data + "/sys/STD/严寒和寒冷区居建2018规定指标.rul", [](std::string& t) {
    t += "\nITEM WinPerformance \"外窗热工\" { ITEM WinOrientSC \"外窗遮阳系数\" { LIST = 1; "
         "DECLARE \"外窗SC\" AS SC PREC 3; } }\n"
         "ITEM DewChk \"内表面结露验算\" { ChkType = \"外墙，屋顶\"; "
         "VALIDATE { REQ = 2; TradeOff = 0; DESC = \"内表面不结露\"; VALUE = 1; } }\n";
  });
  std::string log;
  ASSERT_EQ(officetest::RunCommand("cd '" + project + "' && " + CADHOST_PATH + " --data '" + data +
                                       "' --load EnergyModel,ComplianceBook residential-2storey.dwx -c 'JNBG;0' </dev/null 2>&1",
                                   &log),
            0)
      << log;
  const std::string doc = project + "/建筑节能计算报告.docx";
  office::OoxmlPackage pkg;
  std::string error;
  ASSERT_TRUE(pkg.Load(doc, error)) << error << "\n" << log;
  std::vector<std::string> media;
  for (const std::string& part : pkg.PartNames())
    if (part.rfind("word/media/", 0) == 0)
      media.push_back(*pkg.Part(part));
  auto embedded = [&](const std::string& file) {
    const std::string bytes = ModesSlurp(std::string(VESK_SOURCE_DIR) + "/data/sys/pic/" + file);
    return !bytes.empty() && std::find(media.begin(), media.end(), bytes) != media.end();
  };
  EXPECT_TRUE(embedded("NewFormulaSC.jpg") || embedded("FormulaSC.JPG")) << "the mean shading-coefficient formula\n" << log;
  EXPECT_TRUE(embedded("结露验算公式.bmp")) << "the dew-point formula\n" << log;
  VESK_NEED_SOFFICE("libreoffice-writer-nogui");
  TempFolder conv;
  const std::string txt = officeoracle::SofficeConvert(doc, "txt:Text", conv.Path(), "txt");
  ASSERT_FALSE(txt.empty());
  const std::string text = officetest::ReadText(txt);
  EXPECT_NE(text.find("结露验算公式"), std::string::npos) << text;
  EXPECT_NE(text.find("平均遮阳系数"), std::string::npos) << text;
}
