// SZEnvelopeVerdicts.h - the checks of the opaque envelope in the Shenzhen calculation book: mean K
// and D of walls and roofs, overhead floors, every construction of party walls and entrance doors,
// skylights.
//
// A missing design value (no construction, no K, no D) makes each check that needs it unknown; a
// check whose terms are joined by "or" passes on any term that passes.
#pragma once

#include "city/SZLimits.h"
#include "city/SZVerdict.h"

#include <optional>
#include <vector>

// The verdicts of a wall or roof section and which of its conclusions the report writes.
struct SZOpaqueVerdicts {
  SZVerdict k = SZVerdict::kUnknown;           // "…平均传热系数结论", into the prescriptive verdict
  SZVerdict d = SZVerdict::kUnknown;           // "…平均热惰性指标结论" (residential), prescriptive
  SZVerdict performance = SZVerdict::kUnknown; // "…性能指标结论", into the performance verdict
  bool hasD = false;                           // a D verdict is judged (residential)
  bool hasPerformance = false;                 // a performance verdict is judged
};

// Walls, from the mean K (W/(m²·K)) and mean D. Residential: K; D (K alone, or K with D at the
// bound, or D alone); performance (D at the bound or K). Public: K against the limit of its D
// range; performance only with the 2009 flag.
SZOpaqueVerdicts JudgeWallSZ(std::optional<double> k, std::optional<double> d, SZVariant variant);
// Roofs, the same pattern with the roof limits; the residential performance verdict is the K check.
SZOpaqueVerdicts JudgeRoofSZ(std::optional<double> k, std::optional<double> d, SZVariant variant);
// Overhead floors: the mean K at most the limit.
SZVerdict JudgeOverheadFloorSZ(std::optional<double> k, SZVariant variant);
// Every value at most the limit `name` of `section` (party walls, entrance doors, each skylight's K
// and SC); "无" without values (nothing judged is no pass).
SZVerdict JudgeEachAtMostSZ(const std::vector<std::optional<double>>& values, SZVariant variant,
                            std::string_view section, std::string_view name);
