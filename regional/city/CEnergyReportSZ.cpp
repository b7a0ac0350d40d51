// CEnergyReportSZ.cpp - the run of the Shenzhen calculation book.
#include "city/CEnergyReportSZ.h"

#include "city/CExFloorReportSZ.h"
#include "city/CExWinReportSZ.h"
#include "city/CFHWallReportSZ.h"
#include "city/CGeneralReportSZ.h"
#include "city/CHDoorReportSZ.h"
#include "city/CLouverReportSZ.h"
#include "city/CRoofReportSZ.h"
#include "city/SAntiHotRow.h"
#include "city/CTradReportSZ.h"
#include "city/CWallReportSZ.h"
#include "city/CWinOpenAreaReportSZ.h"
#include "city/CWinRatioReportSZ.h"

#include "writer/CStopException.h"
#include "writer/OfficeErrorBox.h"
#include "writer/TemplatePackage.h"

#include "app/CurWorkSet.h"
#include "foundation/ReportQrStamp.h"
#include "model/SEBuilding.h"
#include "model/StdPredicates.h"
#include "rules/framework/CReportRule.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "simulation/ModelBuilders.h"

#include "cad/EdCommandLine.h"
#include "cad/EdProgressMeter.h"
#include "cad/EdPrompts.h"
#include "office/OfficeError.h"
#include "office/WordApp.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"

#include <exception>
#include <memory>

bool g_bSZStd2009 = false;

namespace {

// The model of the last run whose rule existed before the run: that rule has evaluated it and may
// still read it, so it lives until the next run's evaluation or the module's unload.
std::unique_ptr<SEBuilding>& KeptModel() {
  static std::unique_ptr<SEBuilding> kept;
  return kept;
}

// The residential and public-building steps; the names are the section classes.
const char* const kResidentialSteps[] = {
    "CGeneralReportSZ", "CRoofReportSZ",   "CWallReportSZ",    "CFHWallReportSZ",      "CExFloorReportSZ",
    "CHDoorReportSZ",   "CLouverReportSZ", "CWinRatioReportSZ", "CExWinReportSZ", "CWinOpenAreaReportSZ",
    "CTradReportSZ"};
const char* const kPublicSteps[] = {"CGeneralReportSZ",  "CRoofReportSZ",  "CWallReportSZ",
                                    "CExFloorReportSZ",  "CLouverReportSZ", "CWinRatioReportSZ",
                                    "CExWinReportSZ",    "CWinOpenAreaReportSZ", "CTradReportSZ"};

// The text a section shows for itself on the command line.
const char* SectionTitle(const std::string& name) {
  static const std::pair<const char*, const char*> kTitles[] = {
      {"CGeneralReportSZ", "基本信息"},      {"CRoofReportSZ", "屋顶"},
      {"CWallReportSZ", "外墙"},             {"CFHWallReportSZ", "分户墙"},
      {"CExFloorReportSZ", "底部架空楼板"},  {"CHDoorReportSZ", "户门"},
      {"CLouverReportSZ", "天窗"},           {"CWinRatioReportSZ", "窗墙比"},
      {"CExWinReportSZ", "外窗"},            {"CWinOpenAreaReportSZ", "可开启面积"},
      {"CTradReportSZ", "综合判断及结论"}};
  for (const auto& [cls, title] : kTitles)
    if (name == cls)
      return title;
  return "";
}

// Runs the section when `name` is its class; false otherwise.
template <class Section> bool RunSection(const std::string& name, const char* cls, CEnergyReportSZ* report) {
  if (name != cls)
    return false;
  adsout << " 正在输出" << SectionTitle(name) << "，请稍候...\n";
  Section section(report);
  section.Run();
  return true;
}

} // namespace

bool IsPublicBuildingSZ() { return GetCurEnvSetting().GetProjectType() == CCurEnvSetting::PT_PUBLIC; }

void StepProgressSZ(int /*step*/) {
  if (acedUsrBrk())
    throw CStopException();
}

std::vector<std::string> SZReportSteps(bool publicBuilding) {
  if (publicBuilding)
    return {std::begin(kPublicSteps), std::end(kPublicSteps)};
  return {std::begin(kResidentialSteps), std::end(kResidentialSteps)};
}

CEnergyReportSZ::CEnergyReportSZ(SEBuilding* building, CReportRule* rule)
    : m_pBuilding(building), m_pRule(rule), m_result(building), m_bPublic(IsPublicBuildingSZ()) {
  g_bSZStd2009 = CVesStdSetting::g_stdSet.GetStdName().find("2009") != std::string::npos;
}

CEnergyReportSZ::~CEnergyReportSZ() = default;

std::string CEnergyReportSZ::GetTemplateName() const {
  if (!m_bPublic)
    return "深圳市-居住建筑节能计算书.dot";
  return g_bSZStd2009 ? "深圳市-公共建筑节能计算书(SZJG 29—2009).dot" : "深圳市-公共建筑节能计算书.dot";
}

bool CEnergyReportSZ::StartWord(const std::string& templatePath) {
  adsout << "\n 启动Word...\n";
  return m_writer.Open(templatePath);
}

std::optional<double> CEnergyReportSZ::SummerOutdoorMax() {
  if (!m_outdoorMax)
    m_outdoorMax = ProjectSummerOutdoorMaxSZ();
  return *m_outdoorMax;
}

std::string CEnergyReportSZ::FindTemplatePath() const {
  const std::string name = GetTemplateName();
  std::string path;
  if (FindOfficeFile("std\\" + name, path))
    return path;
  std::string sub;
  CareOtherFileStdSubPath(sub, name.c_str(), 0);
  // The sub-folder's path is a full one: the file there or its package.
  return sub.empty() ? std::string() : FindTemplatePackage(sub);
}

void CEnergyReportSZ::WriteSection(const std::string& name) {
  if (RunSection<CGeneralReportSZ>(name, "CGeneralReportSZ", this) ||
      RunSection<CRoofReportSZ>(name, "CRoofReportSZ", this) ||
      RunSection<CWallReportSZ>(name, "CWallReportSZ", this) ||
      RunSection<CExFloorReportSZ>(name, "CExFloorReportSZ", this) ||
      RunSection<CFHWallReportSZ>(name, "CFHWallReportSZ", this) ||
      RunSection<CHDoorReportSZ>(name, "CHDoorReportSZ", this) ||
      RunSection<CLouverReportSZ>(name, "CLouverReportSZ", this) ||
      RunSection<CWinRatioReportSZ>(name, "CWinRatioReportSZ", this) ||
      RunSection<CExWinReportSZ>(name, "CExWinReportSZ", this) ||
      RunSection<CWinOpenAreaReportSZ>(name, "CWinOpenAreaReportSZ", this) ||
      RunSection<CTradReportSZ>(name, "CTradReportSZ", this))
    return;
  // A section this program does not write yet judges nothing: its checks are unknown, so that no
  // overall conclusion reads "满足" over them.
  adsout << " " << SectionTitle(name) << "：尚不可用，未输出\n";
  m_result.AndPrescriptive(SZVerdict::kUnknown);
  m_result.AndPerformance(SZVerdict::kUnknown);
}

bool CEnergyReportSZ::Write() {
  const std::string path = FindTemplatePath();
  if (path.empty()) {
    adsout << "\n 找不到模板文件：std\\" << GetTemplateName();
    return false;
  }
  if (!StartWord(path))
    return false;
  try {
    try {
      const std::vector<std::string> steps = SZReportSteps(m_bPublic);
      for (std::size_t i = 0; i < steps.size(); ++i) {
        WriteSection(steps[i]);
        StepProgressSZ(static_cast<int>(i));
      }
    } catch (const CStopException&) {
      adsout << "\n 用户中断!";
    }
    try {
      if (TWorkSet* ws = GetCurWorkSet())
        m_writer.SetDefaultFilePath(ws->GetFilePath());
    } catch (const office::OfficeError& e) {
      ShowOfficeErrorBox(e);
    }
    m_writer.SetVisible(true);
    adsout << "\n 输出完成.";
    return true;
  } catch (const std::exception& e) {
    EndFailedRunSZ(m_writer, e);
    return false;
  }
}

void EndFailedRunSZ(CWordWriter& writer, const std::exception& error) {
  if (dynamic_cast<const office::OfficeError*>(&error))
    ShowOfficeErrorBox(error);
  AfxMessageBox("节能报告输出过程出现异常", MB_OK);
  acedRestoreStatusBar();
  // Only the report's document goes; the word processor quits only when it holds nothing else.
  try {
    writer.CloseDocument();
    if (office::WordApp* app = writer.App(); app && app->DocumentCount() == 0)
      writer.Quit();
  } catch (const std::exception&) {
  }
}

bool RunShenzhenReport() {
  auto building = std::make_unique<SEBuilding>();
  const bool built = InitRuleAndBud(*building);
  std::unique_ptr<CReportRule> own;
  if (!CReportRule::g_pCurRule)
    own = std::make_unique<CReportRule>();
  CReportRule* rule = CReportRule::g_pCurRule;
  if (!built || !rule)
    return false;
  adsout << "\n 初始化节能标准...";
  InitReportRule(true);
  rule->Evaluate(*building);
  // The rule now reads this model, not the one kept before.
  KeptModel().reset();
  bool written = false;
  {
    CEnergyReportSZ report(building.get(), rule);
    written = report.Write();
  }
  if (!own)
    KeptModel() = std::move(building);
  return written;
}

void CmdSZBG() {
  // The book carries the stamp whoever starts it: a user's own "SZBG" makes it here, as "JNBG" and the
  // check dialog make it before they hand the project to the book.
  VeskMakeQREncodeBmp();
  if (!RunShenzhenReport())
    EdSetCommandFailed();
}

void ReleaseKeptModelSZ() { KeptModel().reset(); }
