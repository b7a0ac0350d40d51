// SZWinLimits.cpp - window limits of the Shenzhen calculation book.
#include "city/SZWinLimits.h"

#include "city/SSZReportResult.h"

#include "library/CompareFloat.h"
#include "model/SEBuilding.h"

#include <cmath>
#include <string>

namespace {

std::optional<double> OrientRatio(const SSZReportResult& result, int orient) {
  if (orient < 0 || orient > 3)
    return std::nullopt;
  return result.m_designWinRatio[orient];
}

// The building figure `key`, whole (bands are chosen by full values, GB/T 8170-2008 4.3.1); nothing
// when not there.
std::optional<double> Figure(SEBuilding& building, const std::string& key) {
  double v = 0.0;
  if (building.CalAttrib(key, v) != 1)
    return std::nullopt;
  return v;
}

// The steps of the first band whose K range holds `wallK` and whose D bound `wallD` meets (any D
// when `wallD` is not given); empty when none.
std::span<const SZLimitStep> BandSteps(double wallK, std::optional<double> wallD) {
  for (const SZWallBand& b : SZAllowedWinSCBands()) {
    const bool kIn = (b.kAbove < 0 || CompareFullValue(wallK, b.kAbove) > 0) && CompareFullValue(wallK, b.kAtMost) <= 0;
    const bool dIn = !wallD || b.dAtLeast < 0 || CompareFullValue(*wallD, b.dAtLeast) >= 0;
    if (kIn && dIn)
      return b.steps;
  }
  return {};
}

// The value of the first step the ratio does not pass, plain comparison; 0 past the last.
double PlainStep(std::span<const SZLimitStep> steps, double ratio) {
  for (const SZLimitStep& s : steps)
    if (s.open || CompareFullValue(ratio, s.upTo) <= 0)
      return s.value;
  return 0.0;
}

} // namespace

std::optional<double> SZStepLimit(std::span<const SZLimitStep> steps, double ratio) {
  if (steps.empty())
    return std::nullopt;
  for (const SZLimitStep& s : steps)
    if (s.open || CompareFullValue(ratio, s.upTo) <= 0)
      return s.value;
  return 0.0;
}

std::optional<double> GetOrientKLimitSZ(const SSZReportResult& result, int orient, SZVariant variant) {
  const auto ratio = OrientRatio(result, orient);
  if (!ratio)
    return std::nullopt;
  return SZStepLimit(SZLimitSteps(variant, SZSection::kWindow, "K(窗墙比)"), *ratio);
}

std::optional<double> GetOrientSCLimitSZ(const SSZReportResult& result, int orient, SZVariant variant) {
  const auto ratio = OrientRatio(result, orient);
  if (!ratio)
    return std::nullopt;
  const char* name = orient == 3 ? "SC北(窗墙比)" : "SC(窗墙比)";
  return SZStepLimit(SZLimitSteps(variant, SZSection::kWindow, name), *ratio);
}

double GetAllowedWinSCSZ(double wallK, double wallD, double ratio) {
  return PlainStep(BandSteps(wallK, wallD), ratio);
}

std::optional<double> GetDesignAllowedWinSCSZ(SEBuilding& building) {
  const auto w = Figure(building, "窗墙比-平均");
  const auto k = Figure(building, "外墙K");
  const auto d = Figure(building, "外墙D");
  if (!w || !k || !d)
    return std::nullopt;
  return GetAllowedWinSCSZ(*k, *d, *w);
}

std::optional<double> GetRefWinSCSZ(SEBuilding& building) {
  const auto w = Figure(building, "窗墙比-平均");
  const auto d = Figure(building, "外墙D");
  const SZVariant v = SZVariant::kResidential;
  const auto bound = SZLimit(v, SZSection::kWindow, "参照D界");
  const auto kLight = SZLimit(v, SZSection::kWindow, "参照外墙K(D<界)");
  const auto kHeavy = SZLimit(v, SZSection::kWindow, "参照外墙K(D≥界)");
  if (!w || !d || !bound || !kLight || !kHeavy)
    return std::nullopt;
  const double wallK = CompareFullValue(*d, *bound) < 0 ? *kLight : *kHeavy;
  return PlainStep(BandSteps(wallK, std::nullopt), *w);
}
