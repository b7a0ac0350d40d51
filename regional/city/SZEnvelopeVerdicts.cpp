// SZEnvelopeVerdicts.cpp - the opaque envelope checks of the Shenzhen calculation book.
#include "city/SZEnvelopeVerdicts.h"

namespace {

// K against the limit of the D range a public building's D falls in.
SZVerdict KByDRange(std::optional<double> k, std::optional<double> d, SZVariant v, std::string_view section) {
  // Turns mean K and D values into verdicts by comparing them with the limits SZLimit finds for
  // the variant and section. Residential walls and roofs get separate K, D and performance
  // verdicts; public ones have their K limit chosen by D, with a performance verdict only under
  // the 2009 flag. Nothing is stored here: callers get the verdicts back.
  const SZVerdict light = SZBelow(d, SZLimit(v, section, "D界"));
  // Without this exit an unknown D would fall through to the heavy-construction limit. For a
  // public wall, D 2.4 selects K 0.7, while exactly 2.5 selects 1.5.
  if (light == SZVerdict::kUnknown)
    return SZVerdict::kUnknown;
  return SZAtMost(k, SZLimit(v, section, light == SZVerdict::kPass ? "K(D<界)" : "K(D≥界)"));
}

// D at least "性能D", or K at most "性能K".
SZVerdict PerformanceDOrK(std::optional<double> k, std::optional<double> d, SZVariant v, std::string_view section) {
  return SZOr(SZAtLeast(d, SZLimit(v, section, "性能D")), SZAtMost(k, SZLimit(v, section, "性能K")));
}

} // namespace

SZOpaqueVerdicts JudgeWallSZ(std::optional<double> k, std::optional<double> d, SZVariant v) {
  const auto s = SZSection::kWall;
  SZOpaqueVerdicts r;
  if (v == SZVariant::kResidential) {
    r.k = SZAtMost(k, SZLimit(v, s, "K"));
    const SZVerdict withD = SZAnd(SZAtMost(k, SZLimit(v, s, "D判定K(D≥界)")), SZAtLeast(d, SZLimit(v, s, "D界")));
    // K 0.9 with D 2.6 passes through the middle term alone: K is above 0.7 and D below 3.0, but K
    // ≤ 1.0 and D ≥ 2.5 hold together.
    r.d = SZOr(SZOr(SZAtMost(k, SZLimit(v, s, "D判定K")), withD), SZAtLeast(d, SZLimit(v, s, "D判定D")));
    r.hasD = true;
    r.performance = PerformanceDOrK(k, d, v, s);
    r.hasPerformance = true;
    return r;
  }
  r.k = KByDRange(k, d, v, s);
  if (v == SZVariant::kPublic2009) {
    r.performance = PerformanceDOrK(k, d, v, s);
    r.hasPerformance = true;
  }
  return r;
}

SZOpaqueVerdicts JudgeRoofSZ(std::optional<double> k, std::optional<double> d, SZVariant v) {
  const auto s = SZSection::kRoof;
  SZOpaqueVerdicts r;
  if (v == SZVariant::kResidential) {
    r.k = SZAtMost(k, SZLimit(v, s, "K"));
    r.d = SZOr(SZAtMost(k, SZLimit(v, s, "D判定K")), SZAtLeast(d, SZLimit(v, s, "D判定D")));
    r.hasD = true;
    // The limit table has no "性能D" for residential roofs, so K alone decides.
    r.performance = SZAtMost(k, SZLimit(v, s, "性能K"));
    r.hasPerformance = true;
    return r;
  }
  r.k = KByDRange(k, d, v, s);
  if (v == SZVariant::kPublic2009) {
    r.performance = PerformanceDOrK(k, d, v, s);
    r.hasPerformance = true;
  }
  return r;
}

SZVerdict JudgeOverheadFloorSZ(std::optional<double> k, SZVariant v) {
  return SZAtMost(k, SZLimit(v, SZSection::kOverheadFloor, "K"));
}

SZVerdict JudgeEachAtMostSZ(const std::vector<std::optional<double>>& values, SZVariant v, std::string_view section,
                            std::string_view name) {
  SZVerdict all = SZVerdict::kNone;
  const std::optional<double> limit = SZLimit(v, section, name);
  for (const auto& value : values)
    all = SZAnd(all, SZAtMost(value, limit));
  return all;
}
