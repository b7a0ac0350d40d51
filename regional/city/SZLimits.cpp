// SZLimits.cpp - the one table of the Shenzhen book's limits.
//
// K in W/(m²·K), D (thermal inertia index) dimensionless, SC and area ratios as fractions.
#include "city/SZLimits.h"

#include <iterator>

namespace {

// Variant masks of an entry.
constexpr int kRes = 1 << static_cast<int>(SZVariant::kResidential);
constexpr int kPub = 1 << static_cast<int>(SZVariant::kPublic);
constexpr int kPub09 = 1 << static_cast<int>(SZVariant::kPublic2009);
constexpr int kAnyPub = kPub | kPub09;
constexpr int kAll = kRes | kAnyPub;

struct SEntry {
  std::string_view section;
  int variants;
  std::string_view name;
  double value;
};

// Names: "K" the mean K limit; "K(D<界)" and "K(D≥界)" the K limits below and from the D bound
// "D界"; "D判定K" ... the terms of the D verdict; "性能D", "性能K" the terms of the performance
// verdict (D at least, or K at most).
constexpr SEntry kTable[] = {
    // External walls.
    {SZSection::kWall, kRes, "K", 1.5},
    {SZSection::kWall, kRes, "D判定K", 0.7},     // K alone enough for the D verdict
    {SZSection::kWall, kRes, "D判定K(D≥界)", 1.0}, // K enough together with D ≥ "D界"
    {SZSection::kWall, kRes, "D界", 2.5},
    {SZSection::kWall, kRes, "D判定D", 3.0},     // D alone enough for the D verdict
    {SZSection::kWall, kAnyPub, "D界", 2.5},
    {SZSection::kWall, kAnyPub, "K(D<界)", 0.7},
    {SZSection::kWall, kAnyPub, "K(D≥界)", 1.5},
    {SZSection::kWall, kAll, "性能D", 2.5},
    {SZSection::kWall, kAll, "性能K", 0.7},
    // Roofs.
    {SZSection::kRoof, kRes, "K", 1.0},
    {SZSection::kRoof, kRes, "D判定K", 0.5},
    {SZSection::kRoof, kRes, "D判定D", 2.5},
    {SZSection::kRoof, kRes, "性能K", 1.0},
    {SZSection::kRoof, kAnyPub, "D界", 2.5},
    {SZSection::kRoof, kAnyPub, "K(D<界)", 0.4},
    {SZSection::kRoof, kAnyPub, "K(D≥界)", 0.9},
    {SZSection::kRoof, kAnyPub, "性能D", 2.5},
    {SZSection::kRoof, kAnyPub, "性能K", 0.4},
    // Overhead floors, party walls, entrance doors.
    {SZSection::kOverheadFloor, kAll, "K", 1.5},
    {SZSection::kPartyWall, kRes, "K", 2.0},
    {SZSection::kEntranceDoor, kRes, "K", 3.0},
    // Skylights: K and SC of every construction, skylight area over roof area.
    {SZSection::kSkylight, kAnyPub, "K", 3.5},
    {SZSection::kSkylight, kAnyPub, "SC", 0.31},
    {SZSection::kSkylight, kAnyPub, "面积比", 0.2},
    {SZSection::kSkylight, kRes, "K", 4.0},
    {SZSection::kSkylight, kRes, "SC", 0.5},
    {SZSection::kSkylight, kRes, "面积比", 0.04},
    // Summer anti-heat checks: roofs below "屋顶D" are tested in a residential report; residential
    // walls are tested below "D低", or from "D低" to below "D高" with K above "K低" and below "K高".
    {SZSection::kAntiHot, kAll, "屋顶D", 2.5},
    {SZSection::kAntiHot, kRes, "D低", 2.5},
    {SZSection::kAntiHot, kRes, "D高", 3.0},
    {SZSection::kAntiHot, kRes, "K低", 1.0},
    {SZSection::kAntiHot, kRes, "K高", 1.5},
};

} // namespace

SZVariant SZVariantOf(bool publicBuilding, bool standard2009) {
  if (!publicBuilding)
    return SZVariant::kResidential;
  return standard2009 ? SZVariant::kPublic2009 : SZVariant::kPublic;
}

std::optional<double> SZLimit(SZVariant variant, std::string_view section, std::string_view name) {
  const int mask = 1 << static_cast<int>(variant);
  for (const SEntry& e : kTable)
    if ((e.variants & mask) && e.section == section && e.name == name)
      return e.value;
  return std::nullopt;
}
