// SUserInputShading.cpp - the effective winter coefficient and the validating setters.
#include "records/SUserInputShading.h"

#include "settings/CVesStdSetting.h"

#include <cmath>

namespace {
// Bit of the standard's other-flags word: the standard counts no winter shading, so the winter
// coefficient is 1.
constexpr int kNoWinterShading = 0x4000;
// Coefficients are kept to thousandths.
constexpr double kScale = 1000.0;

bool TakeCoefficient(double value, double& field) {
  const double scaled = std::round(value * kScale); // half away from zero
  if (!(scaled >= 0.0 && scaled <= kScale))
    return false;
  field = value;
  return true;
}
} // namespace

double SUserInputShading::GetWinterSC() const {
  return CVesStdSetting::g_stdSet.HasOtherFlag(kNoWinterShading) ? 1.0 : WinterSC;
}

bool SUserInputShading::SetSummerSC(const double& value) { return TakeCoefficient(value, SummerSC); }
bool SUserInputShading::SetWinterSC(const double& value) { return TakeCoefficient(value, WinterSC); }
bool SUserInputShading::SetTransparency(double value) { return TakeCoefficient(value, Transparency); }
