// EnergyResultWindows.cpp - opening and closing the result window and the warning; the page path;
// the browser-patch check.
#include "simulation/EnergyResultWindows.h"

#include "simulation/CEnergyPromptDlg.h"
#include "simulation/CEnergyResultDlg.h"

#include "model/StdPredicates.h"
#include "settings/DornOptionQueries.h"
#include "settings/SettingsContext.h"

#include "base/AdsOut.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/HostFrame.h"

#include <new>

CEnergyResultDlg* g_pEnergyResultDlg = nullptr;
CEnergyPromptDlg* g_pEnergyPromptDlg = nullptr;

namespace {

constexpr const char* kCreateFailed = "\n创建对话框失败!\n";

// Destroys a self-deleting window held in `pointer` and clears the pointer.
template <class Dlg>
int CloseWindow(Dlg*& pointer) {
  Dlg* dlg = pointer;
  if (!dlg)
    return 1;
  pointer = nullptr;
  if (!dlg->IsWindow()) {
    delete dlg; // never made or already gone: nothing deletes it any more
    return 0;
  }
  return dlg->DestroyWindow() ? 1 : 0; // its PostNcDestroy deletes it
}

} // namespace

std::string GetEnergyResultPagePath() { return qelGetAppTmpPath(true) + "EEOutFile.html"; }

int ShowEnergyResultDlg(const char* page) {
  CloseEnergyResultDlg();
  CAcModuleResourceOverride resources;
  CWnd* parent = acedGetAcadFrame();
  // The saving-rate goals of the label calculation have a window of their own.
  const int goal = GetCurWorkSetPtr() ? GetDornCalGoal() : 0;
  const UINT id = goal == CDornCalcOpt::AcSysSavingGoal || goal == CDornCalcOpt::EnvelopeSavingGoal
                      ? CEnergyResultDlg::IDD_SAVING_RATE
                      : CEnergyResultDlg::IDD;
  g_pEnergyResultDlg = new (std::nothrow) CEnergyResultDlg(id, page ? page : "", parent);
  if (!g_pEnergyResultDlg) {
    adsout << kCreateFailed;
    return 0;
  }
  if (!g_pEnergyResultDlg->Create(id, parent)) {
    adsout << kCreateFailed;
    delete g_pEnergyResultDlg;
    g_pEnergyResultDlg = nullptr;
    return 0;
  }
  g_pEnergyResultDlg->ShowWindow(SW_SHOW);
  g_pEnergyResultDlg->UpdateWindow();
  return 1;
}

int ShowEnergyPromptDlg(const char* page) {
  CloseEnergyPromptDlg();
  CAcModuleResourceOverride resources;
  // The warning stands on its own, not on the main window.
  g_pEnergyPromptDlg = new (std::nothrow) CEnergyPromptDlg(page ? page : "", nullptr);
  if (!g_pEnergyPromptDlg) {
    adsout << kCreateFailed;
    return 0;
  }
  if (!g_pEnergyPromptDlg->Create(CEnergyPromptDlg::IDD, nullptr)) {
    adsout << kCreateFailed;
    delete g_pEnergyPromptDlg;
    g_pEnergyPromptDlg = nullptr;
    return 0;
  }
  g_pEnergyPromptDlg->ShowWindow(SW_SHOW);
  return 1;
}

int CloseEnergyResultDlg() { return CloseWindow(g_pEnergyResultDlg); }

int CloseEnergyPromptDlg() { return CloseWindow(g_pEnergyPromptDlg); }

bool IsUsingIE_KB2962872_2014_7_8(int /*warn*/) { return false; }
