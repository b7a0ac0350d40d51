// Doe2Commands.cpp - DOE2, DOE2Trad, ExpDoe2, the evaluation runs and the hourly-load workbooks.
#include "simlink/Doe2Commands.h"

#include "simlink/CDlgDoe2JjOpt.h"
#include "simlink/CDoe2.h"
#include "simlink/Doe2HourlyWorkbooks.h"
#include "simlink/Doe2ResultNames.h"
#include "simlink/Doe2Switches.h"

#include "foundation/SVeskUtil.h"
#include "model/SEBuilding.h"
#include "rules/framework/CReportRule.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"
#include "simulation/ModelBuilders.h"
#include "simulation/SimSetupFuncs.h"

#include "cad/AcDbDatabase.h"
#include "cad/EdCommandLine.h"
#include "cad/EdPrompts.h"
#include "ui/CFileDialog.h"
#include "ui/FileDia.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/AdsOutWatch.h"
#include "base/Text.h"

#include <filesystem>

namespace {

// Both evaluation switches off when the command ends, however it ends.
class CEvaluationScope {
public:
  CEvaluationScope() {
    g_bDoe2Evaluation = true;
    g_bDoe2Bldg1980s = false;
  }
  ~CEvaluationScope() {
    g_bDoe2Evaluation = false;
    g_bDoe2Bldg1980s = false;
  }
  CEvaluationScope(const CEvaluationScope&) = delete;
  CEvaluationScope& operator=(const CEvaluationScope&) = delete;
};

// The residential options of JJBS, deleted when the command ends.
class CJjOptScope {
public:
  CJjOptScope() : m_dlg(CreateDoe2JjOpt()) {}
  ~CJjOptScope() { DeleteDoe2JjOpt(); }
  CJjOptScope(const CJjOptScope&) = delete;
  CJjOptScope& operator=(const CJjOptScope&) = delete;
  CDlgDoe2JjOpt& Get() const { return *m_dlg; }

private:
  CDlgDoe2JjOpt* m_dlg;
};

bool IsResidentialProject() {
  const CCurEnvSetting* env = GetCurEnvSettingPtr();
  return env && env->GetProjectType() == CCurEnvSetting::PT_RESIDENTIAL;
}

using WorkbookWriter = bool (*)(const std::string&);

// The design building's workbook, then the comparison building's, as the user chose.
void ExportWorkbooks(WorkbookWriter writer) {
  // The building-kind prompt marks a run of both buildings; the mark ends with the command.
  struct CBothEnd {
    ~CBothEnd() { g_bRunDesignAndRef = false; }
  } bothEnd;
  int kind = 0;
  if (!GetClacBldgType(kind))
    return;
  // A building whose output is missing or holds no hourly report gives no workbook, and the
  // command fails.
  std::string path;
  if ((kind == 0 || kind == 1) && !(ChooseReportFile(false, path) && writer(path)))
    EdSetCommandFailed();
  if ((kind == 0 || kind == 2) && !(ChooseReportFile(true, path) && writer(path)))
    EdSetCommandFailed();
}

} // namespace

void CmdDoe2() {
  SEBuilding building;
  TWorkSet ws;
  if (!InitBuilding(building, ws))
    return;
  CDoe2 doe2;
  doe2.SetBuilding(&building);
  doe2.AutoSet();
  // A failed run has said why.
  if (!doe2.Go(true)) {
    EdSetCommandFailed();
    return;
  }
  doe2.ReportResult();
  std::string error;
  if (!doe2.SaveResult(&error)) {
    adsout << "\n" << error;
    EdSetCommandFailed();
  }
}

void CmdDoe2Trad() {
  if (CVesStdSetting::g_stdSet.GetPerfRuleFile().empty()) {
    AfxMessageBox("请先用【工程设置】命令选择标准!", MB_OK | MB_ICONERROR);
    EdSetCommandFailed();
    return;
  }
  SEBuilding building;
  TWorkSet ws;
  if (!InitBuilding(building, ws))
    return;
  const CReportRuleScope scope;
  CReportRule& rule = *scope.Get();
  CRTradeOffItem* item = nullptr;
  if (!GetTradeOffItem(rule, item))
    return;
  const AdsOutWatch watch;
  if (!rule.Evaluate(building)) {
    if (!watch.Said())
      adsout << "\n计算或语法发生错误!";
    EdSetCommandFailed();
    return;
  }
  CRItemCheckList rows;
  const Vesk::CheckStatus status = rule.Validate(rows, &building);
  for (int i = 0; i < rows.Length(); ++i) {
    const CRItemCheck& row = rows[i];
    adsout << "\n" << row.m_sTitle << " | " << row.m_sValue << " | " << row.m_sRequire << " | " << row.m_sResult;
  }
  adsout << "\n结论：" << SVeskUtil::GetCheckStatus(status);
}

void CmdExpDoe2() {
  std::string path = CurrentDrawingFolder();
  if (GetFileDia(path, 1, "inp", "Enter file name") != kFileDiaConfirmed)
    return;
  SEBuilding building;
  TWorkSet ws;
  if (!InitBuilding(building, ws))
    return;
  CDoe2 doe2;
  doe2.SetBuilding(&building);
  doe2.AutoSet();
  // A failed repair or export must not look like a finished one (each says why).
  if (!doe2.ModifyModel()) {
    EdSetCommandFailed();
    return;
  }
  if (!doe2.CreateInputFile(path))
    EdSetCommandFailed();
}

void CmdNxbs() {
  if (IsResidentialProject())
    CmdJjbs();
  else
    CmdGjbs();
}

void CmdGjbs() {
  const CEvaluationScope evaluation;
  if (!AskEvaluationBuilding())
    return;
  adsout << "\n";
  RunEvaluation();
}

void CmdJjbs() {
  const CEvaluationScope evaluation;
  if (!AskEvaluationBuilding())
    return;
  adsout << "\n";
  const CJjOptScope options;
  ResetDoe2JjOpt();
  // The dialog shows itself with this module's resources current.
  if (options.Get().DoModal() == IDOK)
    RunEvaluation();
}

bool AskEvaluationBuilding() {
  acedInitGet(0, "Now Old eXit");
  std::string word;
  const int rc = acedGetKword("请选择[当前建筑(N)/80年代建筑(O)/退出(X)]<N>:", word);
  if (rc == RTNONE)
    return true;
  if (rc != RTNORM)
    return false;
  if (EqualsNoCase(word, "Now")) {
    g_bDoe2Bldg1980s = false;
    return true;
  }
  if (EqualsNoCase(word, "Old")) {
    g_bDoe2Bldg1980s = true;
    return true;
  }
  return false;
}

void RunEvaluation() {
  SEBuilding building;
  TWorkSet ws;
  if (!InitBuilding(building, ws))
    return;
  CDoe2 doe2;
  doe2.SetBuilding(&building);
  doe2.AutoSet();
  // A failed run has said why.
  if (!doe2.Go(true)) {
    EdSetCommandFailed();
    return;
  }
  // A summary that cannot be appended to the report file has said so; the command failed.
  if (!doe2.WriteCalcSummary(true, true))
    EdSetCommandFailed();
}

bool ChooseReportFile(bool reference, std::string& path) {
  const std::string name = GetResultName(reference);
  const std::string folder = GetResultFolder();
  const std::string def = name.empty() ? std::string() : folder + name + ".out";
  std::error_code ec;
  if (!def.empty() && std::filesystem::is_regular_file(def, ec)) {
    path = def;
    return true;
  }
  adsout << "\n没有DOE-2输出文件：" << (def.empty() ? std::string("(无工程名)") : def);
  CFileDialog dlg(true, "out", def.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "DOE2输出文件(*.out)|*.out||");
  if (dlg.DoModal() != IDOK)
    return false;
  path = dlg.GetPathName();
  return true;
}

void CmdDoe2QnFjFh2() { ExportWorkbooks(ExportZoneLoads); }
void CmdDoe2QnFjFh() { ExportWorkbooks(ExportSpaceLoads); }
void CmdDoe2QnJzFhLoad() { ExportWorkbooks(ExportBuildingLoads); }
void CmdDoe2QnJzFhSystem() { ExportWorkbooks(ExportSystemLoads); }
void CmdDoe2QnJzFh() { ExportWorkbooks(IsResidentialProject() ? ExportBuildingLoads : ExportSystemLoads); }
