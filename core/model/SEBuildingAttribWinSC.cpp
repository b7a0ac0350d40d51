// SEBuildingAttribWinSC.cpp - attribute keys of the seasonal and special shading coefficients of
// the external windows, and of the smallest opening and window ratios of a space.
#include "model/SEBuilding.h"

#include "model/CActiveBldFlagGuard.h"
#include "model/MatchOriAttribKey.h"
#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"

#include "library/ThermalTol.h"
#include "settings/CVesStdSetting.h"

namespace {

// Window-ratio flag of the standard that the own-SC key (SCw) must not see.
constexpr int kWinRatioFlagBit3 = 8;

// Clears bits of the standard's window-ratio flags for its lifetime and puts them back.
class CWinRatioFlagCleared {
public:
  explicit CWinRatioFlagCleared(int bits) : m_bits(bits), m_wasSet(CVesStdSetting::g_stdSet.HasWinRatioFlag(bits)) {
    CVesStdSetting::g_stdSet.SetWinRatioFlag(bits, 0);
  }
  ~CWinRatioFlagCleared() { CVesStdSetting::g_stdSet.SetWinRatioFlag(m_bits, m_wasSet ? 1 : 0); }
  CWinRatioFlagCleared(const CWinRatioFlagCleared&) = delete;
  CWinRatioFlagCleared& operator=(const CWinRatioFlagCleared&) = delete;

private:
  int m_bits;
  bool m_wasSet;
};

} // namespace

int SEBuilding::_CalAttribWinSC(const std::string& key, double& value) {
  int o = -1;
  auto is = [&](const char* name) { return MatchOriAttribKey(key, name, o); };
  auto mean = [&](int kind, int season) {
    value = CalMeanWinKSC(kind, static_cast<Vesk::OrientType>(o), season);
    return ValidAbove(value);
  };
  // Bay windows count as ordinary windows unless the standard treats their glass apart.
  CModelModeGuard glass(g_iBayWinMode, CVesStdSetting::g_stdSet.IsBayGlass() ? 1 : 0);

  if (is("外窗SCJS")) {
    // The hourly (simplified-method) coefficient with the construction's own SC, area-weighted.
    SCalMeanValue windows;
    GetWinKSC(windows, 1, static_cast<Vesk::OrientType>(o), 0);
    if (windows.Length() == 0) {
      value = 0.0;
      return 0;
    }
    value = windows.CalMeanValue(SCalItem::kValSCJS);
    return 1;
  }
  if (is("外窗SC-夏季")) {
    CActiveBldFlagGuard summer(m_pWorkSet);
    return mean(1, 1);
  }
  if (is("外窗SC-冬季"))
    return mean(1, 2);
  if (is("外窗SCz"))
    return mean(3, 0);
  if (is("外窗SCw")) {
    CWinRatioFlagCleared bit3(kWinRatioFlagBit3);
    return mean(4, 0);
  }
  if (is("外窗SCw-夏季")) {
    CActiveBldFlagGuard summer(m_pWorkSet);
    return mean(4, 1);
  }
  if (is("外窗SCw-冬季"))
    return mean(4, 2);
  if (is("外窗SCg"))
    return mean(11, 0);
  return -1;
}

int SEBuilding::_CalAttribMin(const std::string& key, double& value) {
  SESpace* space = nullptr;
  double a = 0.0, b = 0.0;
  if (key == "最小开地比")
    CalMinOpenRatio2Ground(space, a, b, value, 0);
  else if (key == "最小开洞比")
    CalMinOpenRatio2Hole(space, a, b, value, true, 0);
  else if (key == "最小开窗洞比")
    CalMinOpenRatio2Hole(space, a, b, value, false, 0);
  else if (key == "最小开幕比")
    CalMinCurtainOpenRatio(space, a, b, value);
  else if (key == "最小窗地比")
    CalMinWinRatio2Ground(space, a, b, value, 0);
  else
    return -1;
  return ValidAbove(value);
}
