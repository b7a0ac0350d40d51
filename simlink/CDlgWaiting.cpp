// CDlgWaiting.cpp - the waiting window of a DOE-2 program run.
#include "simlink/CDlgWaiting.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/HostFrame.h"

namespace {

void EnsureWaitingTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgWaiting::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgWaiting::IDD;
  t.caption = "请稍侯...";
  t.rect = DialogUnitsRect(0, 0, 180, 40);
  t.Add("static", CDlgWaiting::IDC_MESSAGE, "...", DialogUnitsRect(10, 14, 160, 12));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

CDlgWaiting::CDlgWaiting(CWnd* parent) : TWaitExeWndBase<CDialog>(IDD, parent) { EnsureWaitingTemplate(); }

CDlgWaiting::~CDlgWaiting() {
  // The base ends a program still running (its process group), reaps it and joins the worker; the
  // handle kept here is only the worker's and is never used to end anything.
  m_pProcess = nullptr;
}

void CDlgWaiting::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_MESSAGE, m_strMessage); }

bool CDlgWaiting::OnInitDialog() {
  CDialog::OnInitDialog();
  BeginRunExe(m_command, m_folder, -15);
  return true;
}

void CDlgWaiting::OnRunStart(CChildProcess* process) { m_pProcess = process; }

void CDlgWaiting::OnRunEnd(int success) {
  m_pProcess = nullptr;
  EndDialog(success ? IDOK : IDCANCEL);
}

bool RunDoe2Program(const std::vector<std::string>& command, const std::string& folder) {
  CAcModuleResourceOverride resources;
  CDlgWaiting dlg(acedGetAcadFrame());
  dlg.m_strMessage = "正在调用DOE2进行计算...";
  dlg.m_command = command;
  dlg.m_folder = folder;
  return dlg.DoModal() == IDOK;
}
