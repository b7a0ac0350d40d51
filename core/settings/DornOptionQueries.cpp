// DornOptionQueries.cpp - questions asked of the current working set's energy-consumption options.
#include "settings/DornOptionQueries.h"

#include "library/TStructLib.h"
#include "settings/CDornOptions.h"
#include "settings/CEGlobalSetting.h"
#include "settings/SettingsContext.h"
#include "ui/MessageBoxService.h"

namespace {

// The calculation options when a working set is current and its energy kind is one of label mode's
// energy-efficiency kinds; null otherwise.
const CDornCalcOpt* EnergyEfficiencyCalcOpt() {
  SCurWorkSetInfo info;
  if (!GetCurWorkSetInfo(info) || !info.pDornOptions)
    return nullptr;
  if (!veskSet.IsTARN() || !CDornCalcOpt::IsEnergyEfficiencyEnKind(info.iEnergyKind))
    return nullptr;
  return &info.pDornOptions->CalcOpt;
}

} // namespace

CDornCalcOpt::GoalType GetDornCalGoal() {
  SCurWorkSetInfo info;
  if (!GetCurWorkSetInfo(info) || !info.pDornOptions)
    return CDornCalcOpt::LabelGoal;
  if (!veskSet.IsTARN())
    return CDornCalcOpt::NoGoal;
  return info.pDornOptions->GetCalGoal();
}

int IsRefBudEnclosureFromDesigned() {
  const CDornCalcOpt* opt = EnergyEfficiencyCalcOpt();
  return opt && opt->RefBudOpt.GetEnclosure() == CDornBudOpt::FromDesign ? 1 : 0;
}

int IsRefBudAcSysFromDesigned() {
  const CDornCalcOpt* opt = EnergyEfficiencyCalcOpt();
  return opt && opt->RefBudOpt.GetAcSys() == CDornBudOpt::FromDesign ? 1 : 0;
}

int IsRefBudSpaceParaFromDesigned() {
  const CDornCalcOpt* opt = EnergyEfficiencyCalcOpt();
  return opt && opt->RefBudOpt.GetSpaceParaType() == CDornBudOpt::FromDesign ? 1 : 0;
}

int IsDesBudAcSysFromStd() {
  const CDornCalcOpt* opt = EnergyEfficiencyCalcOpt();
  return opt && opt->DesBudOpt.GetAcSys() == CDornBudOpt::FromStandard ? 1 : 0;
}

bool ShowRouExtRWarning() {
  SCurWorkSetInfo info;
  if (!GetCurWorkSetInfo(info) || !info.pStructLib || !info.pStructLib->HasStructure_AddR_ByRou())
    return false;
  AfxMessageBox("性能指标计算时，“反射隔热外饰面”不可作为附加热阻，\n程序自动去掉反射隔热外饰面当量附加热阻进行计算！", MB_OK);
  return true;
}
