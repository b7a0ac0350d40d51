// ReportCommands.cpp - the compliance report commands and the report run.
#include "report/ReportCommands.h"

#include "report/CEnergyReport.h"
#include "report/CRptOutSetDlg.h"
#include "report/CRptOutSettings.h"
#include "report/ReportSupport.h"

#include "app/CurWorkSet.h"
#include "model/SEBuilding.h"
#include "model/StdPredicates.h"
#include "rules/framework/CReportRule.h"
#include "settings/CEGlobalSetting.h"
#include "settings/TWorkSet.h"
#include "simulation/ModelBuilders.h"
#include "foundation/CDoPMJTCls.h"
#include "foundation/ReportQrStamp.h"

#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/EdPrompts.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include <memory>

int g_nReportMode = 0;

bool ExportEnergyReport(int mode) {
  // The rule set becomes current while it lives; both go on every way out.
  auto rule = std::make_unique<CReportRule>();
  auto building = std::make_unique<SEBuilding>();
  if (!InitRuleAndBud(*building))
    return false;
  if (!InitReportRule(mode == 1))
    return false;
  rule->Evaluate(*building);
  if (g_bBreakRepTest)
    return false; // the item that stopped the run has said why
  CEnergyReport report(building.get(), rule.get(), mode == 1 ? 1 : 0);
  return report.Write(mode);
}

namespace {

void Finish(bool written) {
  if (!written)
    EdSetCommandFailed();
}

// The prompt for the mode: 0 or 1, Enter keeps the default; another number is asked again. False on
// cancel.
bool AskReportMode() {
  for (;;) {
    int value = g_nReportMode;
    const int rc = acedGetInt(StrFormat("\n请输入[规定指标(0)/性能指标(1)]<%d>:", g_nReportMode).c_str(), &value);
    if (rc == RTNONE)
      return true;
    if (rc != RTNORM)
      return false;
    if (value == 0 || value == 1) {
      g_nReportMode = value;
      return true;
    }
    adsout << "\n请输入0或1。";
  }
}

// The performance report reads the last energy calculation: the user confirms it is still current.
bool ConfirmPerformance() {
  return AfxMessageBox("能耗数据是取最近一次能耗计算结果\n\n请自己确认最近一次计算后模型和设置未发生改变!",
                       MB_OKCANCEL) == IDOK;
}

} // namespace

void CmdGDBG() {
  if (!CheckCurStd()) {
    EdSetCommandFailed();
    return;
  }
  // The report carries the project's QR stamp, made for this run as "JNBG" makes it.
  VeskMakeQREncodeBmp();
  g_bBreakRepTest = false;
  Finish(ExportEnergyReport(0));
}

void CmdXNBG() {
  if (!CheckCurStd()) {
    EdSetCommandFailed();
    return;
  }
  VeskMakeQREncodeBmp();
  g_bBreakRepTest = false;
  Finish(ExportEnergyReport(1));
}

void CmdJNBG() {
  if (!CheckCurStd()) {
    EdSetCommandFailed();
    return;
  }
  TWorkSet* ws = GetCurWorkSet();
  if (ws && ws->IsExpPMJT() && g_pDoPMJT)
    g_pDoPMJT->Do();
  VeskMakeQREncodeBmp();
  if (IsShenZhenStd()) {
    // The city report of the Shenzhen standard does the work.
    acedPostCommand("\033\033SZBG\n");
    return;
  }
  g_bBreakRepTest = false;
  if (veskSet.IfOldGDRpt() || !IsGuangDongStd()) {
    int mode = 0;
    if (HasExtFlag4Or8()) {
      mode = 3;
    } else {
      if (veskSet.IfCanSetRptOut()) {
        if (CRptOutDoc* record = GetCurRptOutDoc())
          record->m_items.Rebuild();
        CRptOutSetDlg dlg(1);
        if (dlg.DoModal() != IDOK) {
          EdSetCommandFailed();
          return;
        }
        g_nReportMode = g_nOutputMode;
      } else if (!AskReportMode()) {
        EdSetCommandFailed();
        return;
      }
      if (g_nReportMode == 1 && !ConfirmPerformance()) {
        EdSetCommandFailed();
        return;
      }
      mode = g_nReportMode != 0 ? 1 : 0;
    }
    Finish(ExportEnergyReport(mode));
    return;
  }
  if (!AskReportMode() || (g_nReportMode == 1 && !ConfirmPerformance())) {
    EdSetCommandFailed();
    return;
  }
  Finish(ExportGuangdongReport(g_nReportMode == 1));
}
