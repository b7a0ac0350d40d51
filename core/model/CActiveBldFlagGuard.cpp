// CActiveBldFlagGuard.cpp - the standard's summer bit set around a summer shading-coefficient key.
#include "model/CActiveBldFlagGuard.h"

#include "model/StdPredicates.h"

#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

CActiveBldFlagGuard::CActiveBldFlagGuard(const TWorkSet* ws) {
  CVesStdSetting& std = CVesStdSetting::g_stdSet;
  // Requiring the bit to be off means the destructor clears only what this guard set: a guard
  // nested inside another stays inactive and leaves the outer one's bit on.
  if (ws && ws->GetActiveBldFlg() == 0 && !std.HasOtherFlag(kSummerBit) && IfShowActiveBldEnclSeriesPro(std)) {
    std.SetOtherFlag(kSummerBit, 1);
    m_bSet = true;
  }
}

CActiveBldFlagGuard::~CActiveBldFlagGuard() {
  if (m_bSet)
    CVesStdSetting::g_stdSet.SetOtherFlag(kSummerBit, 0);
}
