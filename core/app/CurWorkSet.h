// CurWorkSet.h - the working set of the active drawing and the walk over all open working sets.
//
// The registry of the open drawings' working sets (CDocWorkSetMap.h) keeps one working set current:
// that of the drawing activated last, or of the active drawing after a save. Every model, check and
// report reads the project through these accessors.
#pragma once

#include <functional>

class CCurEnvSetting;
class TWorkSet;

// The current working set; null before any drawing was activated, after its drawings closed and
// after unload. Builds nothing.
TWorkSet* GetCurWorkSet();
// Puts another working set in force without any other effect (a reference building is evaluated
// with a temporary one, and the previous one is put back afterwards); the registry does not own it.
void SetCurWorkSet(TWorkSet* workSet);
// The project settings of the current working set. With none current, an object of default
// settings kept for that case (never a crash; callers should not rely on what it holds).
CCurEnvSetting& GetCurEnvSetting();
// True when the current working set names an energy standard; otherwise "\n请设置节能标准!" on the
// command line and false (also when no working set is current).
bool CheckCurStd();
// Calls `pred` with every registered working set in key order and stops at the first false answer;
// false when one answered false, true otherwise (also for an empty registry).
bool ForEachWorkSet(const std::function<bool(TWorkSet&)>& pred);
