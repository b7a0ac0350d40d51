// SEFloorKD.cpp - the envelope areas of floors and roofs for the window-to-envelope ratios.
#include "model/SEFloor.h"

#include "settings/CVesStdSetting.h"

namespace {
// Window-ratio flag of the standard: bay-window parts other than the main window are left out.
constexpr int kWinRatioNoBayParts = 0x20;
// Areas (m²) at or below this are none.
constexpr double kNoArea = 1e-5;
} // namespace

double SEFloor::CalEnvelopArea(int o) const { return EnvelopAreaFacing(o); }

double SEFloor::CalEnvelopArea2(int o) const {
  const double area = CalEnvelopArea(o);
  if (area > kNoArea && CVesStdSetting::g_stdSet.HasWinRatioFlag(kWinRatioNoBayParts) &&
      HasFeature(kBayWindowPart) && !HasFeature(kBayMainWindow))
    return 0.0;
  return area;
}
