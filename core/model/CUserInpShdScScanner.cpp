// CUserInpShdScScanner.cpp - folding user-entered shading coefficients into window constructions.
#include "model/CUserInpShdScScanner.h"

#include "model/SEWindow.h"

#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "records/SEExtShading.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include <cmath>

namespace {
// Entered summer and winter coefficients closer than this count as one (no seasonal difference).
constexpr double kSeasonScTol = 0.0001;
} // namespace

CScanner::TNextAction CUserInpShdScScanner::OnWindowBegin(SEWindow& w) {
  if (!w.IsUserInputShading())
    return CScanner::kContinue;
  const int structId = w.GetApplyStructId();
  TWorkSet* ws = w.GetWorkSet();
  TMatStruct* old = ws ? ws->m_structLib.GetStruct(structId, nullptr) : nullptr;
  if (!old) {
    // One window with a construction the library lacks must not leave the others unconverted.
    m_skipped.push_back({w.GetLabel(), structId});
    return CScanner::kContinue;
  }
  const SUserInputShading& user = w.GetShading()->UserInput;
  if (CVesStdSetting::g_stdSet.NotAllowCalcTwiceForUserInputShading() &&
      std::fabs(user.GetSummerSC() - user.GetWinterSC()) > kSeasonScTol)
    return CScanner::kContinue;
  const double f = m_iSeason == 1 ? user.GetSummerSC() : m_iSeason == 2 ? user.GetWinterSC() : user.GetAvgSC();
  const std::string group = w.GetGroupKey();
  const long id = ws->m_structLib.GetWinStruct(old->GetUValue(0), old->GetSC() * f, group.c_str(), true);
  if (id < 0) {
    m_skipped.push_back({w.GetLabel(), structId});
    return CScanner::kContinue;
  }
  w.SetStructId(static_cast<int>(id));
  w.DeleteShading();
  ++m_iConverted;
  return CScanner::kContinue;
}
