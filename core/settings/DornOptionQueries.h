// DornOptionQueries.h - what the building model, the reports and the simulation link ask of the
// current working set's energy-consumption options. Each reads the current working set anew through
// the settings' context; without one the answer is 0 (false).
#pragma once

#include "settings/CDornCalcOpt.h"

// The goal of the label calculation: 0 without a working set, -1 outside label mode, else the goal
// of the working set's options.
CDornCalcOpt::GoalType GetDornCalGoal();
// 1 when the reference building takes its envelope / air-conditioning systems / space parameters
// from the design building; 0 without a working set or when its energy kind is no energy-efficiency
// kind of label mode.
int IsRefBudEnclosureFromDesigned();
int IsRefBudAcSysFromDesigned();
int IsRefBudSpaceParaFromDesigned();
// 1 when the design building takes its air-conditioning systems from the standard; 0 under the same
// conditions as above.
int IsDesBudAcSysFromStd();
// When a construction of the working set's library takes an extra thermal resistance from its solar
// absorptance, warns that the performance calculation leaves it out (message box) and answers true.
bool ShowRouExtRWarning();
