// Doe2SettingsCommands.cpp - CPSZ, NXSZ and the LISP function that runs NXSZ.
#include "simlink/Doe2SettingsCommands.h"

#include "simlink/CDlgDornParaPub.h"
#include "simlink/CDlgPlusEnergyPara.h"

#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "cad/EdCommandLine.h"
#include "cad/AcAxDocLock.h"
#include "cad/EdLisp.h"
#include "ui/HostFrame.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"

// Edits the current working set's m_dornOptions through two modal dialogs: each command loads the
// options into its dialog and stores them back only on IDOK, so cancelling stores nothing.
void CmdCpsz() {
  TWorkSet* ws = GetCurWorkSetPtr();
  if (!ws) {
    adsout << "\n 能耗计算公共参数: 没有当前工作集，请先打开或新建图形!";
    EdSetCommandFailed();
    return;
  }
  // Declining ends the command quietly, without marking it failed as a lacking working set does.
  if (ws->m_curEnvSetting.GetProjectType() == CCurEnvSetting::PT_RESIDENTIAL &&
      AfxMessageBox("此功能不适用于居建， 是否继续？", MB_YESNO) != IDYES)
    return;
  // Held until return, so the lock covers both the dialog and the store.
  const AcAxDocLock lock;
  CDlgDornParaPub dlg(acedGetAcadFrame());
  dlg.LoadFrom(ws->m_dornOptions);
  if (dlg.DoModal() == IDOK)
    dlg.StoreTo(ws->m_dornOptions);
}

void CmdNxsz() {
  TWorkSet* ws = GetCurWorkSetPtr();
  if (!ws) {
    adsout << "\n 能效参数设置: 没有当前工作集，请先打开或新建图形!";
    EdSetCommandFailed();
    return;
  }
  const AcAxDocLock lock;
  CDlgPlusEnergyPara dlg(acedGetAcadFrame());
  dlg.LoadFrom(ws->m_dornOptions);
  if (dlg.DoModal() == IDOK)
    dlg.StoreTo(ws->m_dornOptions);
}

void OnEnergyCoeSetting() {
  CmdNxsz();
  // LISP gets the same void result whether the dialog was confirmed, cancelled or not shown.
  acedRetVoid();
}
