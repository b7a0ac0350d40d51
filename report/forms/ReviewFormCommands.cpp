// ReviewFormCommands.cpp - the review-form commands and the quiet fill of every listed form.
#include "forms/ReviewFormCommands.h"

#include "forms/CKeyValueCache.h"
#include "forms/CRptEnergyData.h"
#include "forms/CTemplateChoiceDlg.h"
#include "forms/KeyFamilies.h"
#include "forms/TemplateFiles.h"

#include "app/CurWorkSet.h"
#include "model/CWorkSetAcSystems.h"
#include "model/SEBuilding.h"
#include "model/StdPredicates.h"
#include "rules/framework/CReportRule.h"
#include "settings/CDornCalcOpt.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CStoredCalcOpt.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "simulation/ModelBuilders.h"

#include "cad/EdCommandLine.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/StrFormat.h"

#include <memory>

void ClearCalculatorCaches() { ClearKeyFamilyCaches(); }

namespace {

// The form template in one standards folder: "sys\std\" (useSte 0) or "sys\ste\" (1), else the
// standard's sub-folder there.
std::string FindFormTemplateIn(const std::string& name, int useSte, bool& found) {
  // The path keeps the name the standard gives (its extension chooses the back-end); the file that
  // stands for it may be the template's package.
  std::string path = ResolvePath(std::string(useSte ? "sys\\ste\\" : "sys\\std\\") + name);
  found = !FindTemplatePackage(path).empty();
  if (found)
    return path;
  std::string sub;
  CareOtherFileStdSubPath(sub, name.c_str(), useSte);
  if (!sub.empty()) {
    path = ResolvePath(sub);
    found = !FindTemplatePackage(path).empty();
  }
  return path;
}

} // namespace

std::string FindFormTemplate(const std::string& name, int useSte, bool& found) {
  const std::string path = FindFormTemplateIn(name, useSte, found);
  // A label-mode form the label folder does not hold is one of the standard's own forms, shipped
  // with the standard under "sys\std\".
  if (!found && useSte != 0) {
    const std::string shipped = FindFormTemplateIn(name, 0, found);
    if (found)
      return shipped;
  }
  return path;
}

namespace {

// Builds the model and the performance rule and evaluates it; false, with " 失败!" after the progress
// text, when either cannot be made.
bool InitRun(SEBuilding& building, CReportRule& rule) {
  adsout << "\n 初始化建筑模型...";
  if (!InitRuleAndBud(building)) {
    adsout << " 失败!";
    return false;
  }
  adsout << "\n 初始化节能标准...";
  if (!InitReportRule(true)) {
    adsout << " 失败!";
    return false;
  }
  rule.Evaluate(building);
  return true;
}

// One form of the standard ("sys\std\", useSte 0) or of the label mode ("sys\ste\", 1).
void RunFormCommand(int useSte) {
  const bool label = useSte != 0;
  if (CVesStdSetting::g_stdSet.GetAuditItems().empty()) {
    AfxMessageBox(label ? "当前标准中没有设置可供选择的报表模板！" : "当前标准中没有设置可供选择的报审表模板！",
                  MB_ICONEXCLAMATION);
    return;
  }
  // The form is the command's only result: the options set for the label form and the systems the
  // model build re-initialises are put back.
  CStoredCalcOpt storedOptions;
  CStoredAcSystems storedSystems;
  if (label) {
    TWorkSet* ws = GetCurWorkSet();
    if (!ws)
      return;
    if (veskSet.IsTARN()) {
      ws->m_dornOptions.CalcOpt.AutoInit();
      ws->m_dornOptions.CalcOpt.SetWorkSet();
    }
  }
  CTemplateChoiceDlg dlg;
  if (dlg.DoModal() != IDOK)
    return;
  const std::string name = dlg.GetChosenTemplate();
  if (name.empty()) {
    adsout << "\n选择错误!";
    EdSetCommandFailed();
    return;
  }
  bool found = false;
  const std::string path = FindFormTemplate(name, useSte, found);
  if (!found) {
    AfxMessageBox(StrFormat("未找到模板文件:%s!", path.c_str()));
    EdSetCommandFailed();
    return;
  }
  ClearCalculatorCaches();
  // The rule set is current while it lives; both go on every way out.
  auto rule = std::make_unique<CReportRule>();
  auto building = std::make_unique<SEBuilding>();
  if (!InitRun(*building, *rule)) {
    EdSetCommandFailed();
    return;
  }
  CRptEnergyData data(building.get(), rule.get());
  if (!data.OutputForm(path)) {
    adsout << (label ? "\n输出报表失败" : "\n输出报审表失败");
    EdSetCommandFailed();
  }
}

} // namespace

void FillAllAuditForms() {
  auto rule = std::make_unique<CReportRule>();
  auto building = std::make_unique<SEBuilding>();
  CKeyValueCache& cache = GetKeyValueCache();
  if (!InitRun(*building, *rule)) {
    // The file written from the cache then holds empty lists, not the values of an earlier fill.
    cache.Reset();
    return;
  }
  cache.Reset();
  cache.SetQuiet(true);
  const auto& items = CVesStdSetting::g_stdSet.GetAuditItems();
  for (size_t i = 0; i < items.size(); ++i) {
    bool found = false;
    const std::string path = FindFormTemplate(items[i].m_sTmplFile, 0, found);
    if (!found) {
      adsout << "未找到模板文件: " << path << ".\n";
      continue;
    }
    ClearCalculatorCaches();
    cache.SetFormIndex(static_cast<int>(i));
    CRptEnergyData data(building.get(), rule.get());
    data.OutputForm(path);
  }
  cache.SetQuiet(false);
}

void CmdBSB() { RunFormCommand(0); }
void CmdBSBB() { RunFormCommand(1); }
