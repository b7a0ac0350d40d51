// EvalReportCommand.cpp - the command "BSBG", its dialog and the evaluation report template.
#include "energy/EvalReportCommand.h"

#include "report/CReportWriter.h"
#include "report/ReportCommands.h"
#include "report/ReportSupport.h"

#include "writer/OfficeErrorBox.h"

#include "app/CurWorkSet.h"
#include "foundation/ReportQrStamp.h"
#include "model/CWorkSetAcSystems.h"
#include "model/ModelSetupSettings.h"
#include "model/StdPredicates.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CDornCalcOpt.h"
#include "settings/CDornRptItem.h"
#include "settings/CStoredCalcOpt.h"
#include "settings/DornOptionQueries.h"
#include "settings/TWorkSet.h"

#include "draftkernel/XIniAccess.h"

#include "office/OfficeError.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "cad/EdCommandLine.h"

#include <string>
#include <vector>

int g_nEvalReportOutput = 0;

namespace {

void EnsureTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CEvalReportDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CEvalReportDlg::IDD;
  t.caption = "测评报告";
  t.rect = DialogUnitsRect(0, 0, 230, 130);
  t.Add("frame", 244, "选择输出内容", DialogUnitsRect(7, 7, 150, 52));
  t.Add("radio", CEvalReportDlg::IDC_BOOK, "能效计算书(&N)", DialogUnitsRect(15, 20, 80, 10)).Group();
  t.Add("radio", CEvalReportDlg::IDC_TEMPLATE, "测评报告模板(&T)", DialogUnitsRect(15, 36, 80, 10));
  t.Add("check", CEvalReportDlg::IDC_SIMPLE, "简化模式", DialogUnitsRect(100, 20, 50, 10));
  t.Add("frame", 245, "注意", DialogUnitsRect(7, 64, 216, 58));
  t.Add("static", 246, "输出能效计算书时，能耗数据是取最近一次能耗计算结果。", DialogUnitsRect(15, 78, 200, 18));
  t.Add("static", 247, "请自己确认最近一次计算后模型和设置未发生改变!", DialogUnitsRect(15, 98, 200, 18));
  t.Add("default", IDOK, "确 定 (&O)", DialogUnitsRect(166, 10, 57, 14));
  t.Add("button", IDCANCEL, "关 闭 (&C)", DialogUnitsRect(166, 30, 57, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

// Puts the switch back whichever way the command ends.
class CAutoMirrorSysGuard {
public:
  CAutoMirrorSysGuard() : m_saved(g_bAutoMirrorSys) { g_bAutoMirrorSys = 0; }
  ~CAutoMirrorSysGuard() { g_bAutoMirrorSys = m_saved; }
  CAutoMirrorSysGuard(const CAutoMirrorSysGuard&) = delete;
  CAutoMirrorSysGuard& operator=(const CAutoMirrorSysGuard&) = delete;

private:
  int m_saved;
};

std::vector<std::string> SplitNames(const std::string& text) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos)
      comma = text.size();
    std::string name = text.substr(start, comma - start);
    const size_t a = name.find_first_not_of(" \t");
    name = a == std::string::npos ? std::string() : name.substr(a, name.find_last_not_of(" \t") - a + 1);
    if (!name.empty())
      names.push_back(name);
    start = comma + 1;
  }
  return names;
}

} // namespace

CEvalReportDlg::CEvalReportDlg() : CDialog(IDD) {
  m_iOutput = g_nEvalReportOutput;
  TWorkSet* ws = GetCurWorkSet();
  m_iSimple = ws ? ws->GetDornRptItem().GetMode() : 0;
}

int CEvalReportDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureTemplate();
  return CDialog::DoModal();
}

void CEvalReportDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_BOOK, m_iOutput);
  DDX_Check(pDX, IDC_SIMPLE, m_iSimple);
}

bool CEvalReportDlg::OnInitDialog() {
  const int goal = GetDornCalGoal();
  if (goal == CDornCalcOpt::AcSysSavingGoal || goal == CDornCalcOpt::EnvelopeSavingGoal) {
    // The saving-rate goals have no evaluation report: only the calculation book.
    m_iOutput = 0;
    if (CWnd* w = GetDlgItem(IDC_TEMPLATE))
      w->EnableWindow(false);
  }
  BuildReportItems();
  CDialog::OnInitDialog();
  EnableSimple();
  return true;
}

void CEvalReportDlg::EnableSimple() {
  if (CWnd* w = GetDlgItem(IDC_SIMPLE))
    w->EnableWindow(m_iOutput == 0);
}

bool CEvalReportDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
    case IDC_BOOK:
    case IDC_TEMPLATE:
      UpdateData(true);
      EnableSimple();
      return true;
    case IDC_SIMPLE:
      // Stored at the click: it stays also when the dialog is cancelled.
      UpdateData(true);
      if (TWorkSet* ws = GetCurWorkSet())
        ws->GetDornRptItem().SetMode(m_iSimple);
      return true;
    default:
      break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CEvalReportDlg::OnOK() {
  if (!UpdateData(true))
    return;
  g_nEvalReportOutput = m_iOutput;
  EndDialog(IDOK);
}

void CEvalReportDlg::BuildReportItems() {
  std::string path;
  if (!FindFile("dorn.ini", &path))
    return;
  XIniAccess ini(path);
  if (!ini.IsFileValid() || ini.GetSection("测评报告") != XIniAccess::kFound)
    return;
  const XIniDesc* entry = ini.SetCurrent("围护结构");
  if (!entry)
    return;
  const std::vector<std::string> names = SplitNames(entry->GetValue());
  TWorkSet* ws = GetCurWorkSet();
  if (names.empty() || !ws)
    return;
  CDornRptItem& root = ws->GetDornRptItem();
  root.Reset();
  auto* envelope = new CDornRptItem("围护结构", nullptr, 1, 1, 0);
  for (const std::string& name : names)
    envelope->Append(new CDornRptItem(name.c_str(), nullptr, 1, 1, 0));
  root.Append(envelope);
}

bool OpenEvalReportTemplate() {
  if (!GetCurWorkSet())
    return false;
  const std::string name = GetCurEnvSetting().GetProjectType() == CCurEnvSetting::PT_RESIDENTIAL
                               ? "民用建筑能效测评报告-住宅.dot"
                               : "民用建筑能效测评报告-公建.dot";
  std::string path;
  if (!FindOfficeFile("ste\\" + name, path)) {
    std::string sub;
    CareOtherFileStdSubPath(sub, name.c_str(), 0);
    if (!sub.empty() && FileExists(ResolvePath(sub))) {
      path = ResolvePath(sub);
    } else if (sub.empty() || !FindOfficeFile(sub, path)) {
      adsout << "\n找不到模板文件：" << (sub.empty() ? "ste\\" + name : sub);
      return false;
    }
  }
  CWordWriter w;
  try {
    if (!w.Open(path))
      return false;
    w.SetVisible(true);
    return true;
  } catch (const office::OfficeError& e) {
    ShowOfficeErrorBox(e);
    w.Quit();
    return false;
  }
}

void CmdBSBG() {
  if (!CheckCurStd()) {
    EdSetCommandFailed();
    return;
  }
  CAutoMirrorSysGuard mirror;
  TWorkSet* ws = GetCurWorkSet();
  if (!ws) {
    EdSetCommandFailed();
    return;
  }
  // The options set for the document and the systems the model build re-initialises serve this
  // document only: the working set keeps what it had.
  CStoredCalcOpt storedOptions;
  CStoredAcSystems storedSystems;
  CDornCalcOpt& opt = ws->m_dornOptions.CalcOpt;
  opt.AutoInit();
  opt.SetWorkSet();
  CEvalReportDlg dlg;
  if (dlg.DoModal() != IDOK)
    return;
  VeskMakeQREncodeBmp();
  // A document not made (each step has said why) is the command's failure.
  const bool made = dlg.m_iOutput == 1 ? OpenEvalReportTemplate() : ExportEnergyReport(HasExtFlag4Or8() ? 3 : 1);
  if (!made)
    EdSetCommandFailed();
}
