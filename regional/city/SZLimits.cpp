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
constexpr SEntry kLimitTable[] = {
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
    // Window-wall ratio by orientation (east, south, west, north).
    {SZSection::kWinRatio, kRes, "东", 0.30},
    {SZSection::kWinRatio, kRes, "南", 0.50},
    {SZSection::kWinRatio, kRes, "西", 0.30},
    {SZSection::kWinRatio, kRes, "北", 0.45},
    {SZSection::kWinRatio, kAnyPub, "东", 0.70},
    {SZSection::kWinRatio, kAnyPub, "南", 0.70},
    {SZSection::kWinRatio, kAnyPub, "西", 0.70},
    {SZSection::kWinRatio, kAnyPub, "北", 0.70},
    // Residential windows: the building's window K; the reference wall K of the reference window
    // SC, 0.7 below "参照D界" and 1.5 from it.
    {SZSection::kWindow, kRes, "K", 4.7},
    {SZSection::kWindow, kRes, "参照D界", 2.5},
    {SZSection::kWindow, kRes, "参照外墙K(D<界)", 0.7},
    {SZSection::kWindow, kRes, "参照外墙K(D≥界)", 1.5},
    // Openable area: of the room floor area; under the 2009 public standard of the window and
    // curtain-wall areas.
    {SZSection::kOpenArea, kRes | kPub, "房间", 0.1},
    {SZSection::kOpenArea, kPub09, "外窗", 0.3},
    {SZSection::kOpenArea, kPub09, "幕墙", 0.1},
};

constexpr double kNoEnd = 0.0;

// Public windows: K by the window-wall ratio of the orientation.
constexpr SZLimitStep kPubWinK[] = {{0.2, 6.5}, {0.3, 4.7}, {0.4, 3.5}, {0.7, 3.0}};
// Public windows: SC by the window-wall ratio, north and the other orientations, without and with
// the 2009 flag.
constexpr SZLimitStep kPubWinSCNorth[] = {{0.15, 1.0}, {0.2, 1.0}, {0.3, 0.54}, {0.4, 0.49},
                                          {0.5, 0.45},  {0.6, 0.42}, {0.7, 0.4},  {kNoEnd, 0.4, true}};
constexpr SZLimitStep kPubWinSCNorth09[] = {{0.15, 1.0}, {0.2, 1.0}, {0.3, 0.54}, {0.4, 0.49},
                                            {0.5, 0.45},  {0.6, 0.42}, {0.7, 0.4},  {kNoEnd, 0.28, true}};
constexpr SZLimitStep kPubWinSC[] = {{0.15, 1.0}, {0.2, 0.7},  {0.3, 0.45}, {0.4, 0.4},
                                     {0.5, 0.36},  {0.6, 0.33}, {0.7, 0.31}, {kNoEnd, 0.31, true}};
constexpr SZLimitStep kPubWinSC09[] = {{0.15, 1.0}, {0.2, 1.0},  {0.3, 0.45}, {0.4, 0.4},
                                       {0.5, 0.36},  {0.6, 0.33}, {0.7, 0.31}, {kNoEnd, 0.21, true}};
// Residential windows: allowed SC by mean window-wall ratio for three wall bands.
constexpr SZLimitStep kResSC1[] = {{0.25, 0.6}, {0.30, 0.5}, {0.35, 0.4}, {0.40, 0.4}, {0.45, 0.3}};
constexpr SZLimitStep kResSC2[] = {{0.25, 0.8}, {0.30, 0.7}, {0.35, 0.6}, {0.40, 0.5}, {0.45, 0.4}};
constexpr SZLimitStep kResSC3[] = {{0.25, 0.9}, {0.30, 0.8}, {0.35, 0.7}, {0.40, 0.6}, {0.45, 0.5}};

struct SStepEntry {
  std::string_view section;
  int variants;
  std::string_view name;
  std::span<const SZLimitStep> steps;
};

// Names: "K(窗墙比)" the window K; "SC北(窗墙比)" and "SC(窗墙比)" the window SC of north and of
// the other orientations.
constexpr SStepEntry kSteps[] = {
    {SZSection::kWindow, kAnyPub, "K(窗墙比)", kPubWinK},
    {SZSection::kWindow, kPub, "SC北(窗墙比)", kPubWinSCNorth},
    {SZSection::kWindow, kPub09, "SC北(窗墙比)", kPubWinSCNorth09},
    {SZSection::kWindow, kPub, "SC(窗墙比)", kPubWinSC},
    {SZSection::kWindow, kPub09, "SC(窗墙比)", kPubWinSC09},
};

// 1.5 < K ≤ 2.0 and D ≥ 3.0; 1.0 < K ≤ 1.5 and D ≥ 3.0; K ≤ 0.7; K ≤ 1.0 and D ≥ 2.5.
constexpr SZWallBand kBands[] = {
    {1.5, 2.0, 3.0, kResSC1},
    {1.0, 1.5, 3.0, kResSC2},
    {-1.0, 0.7, -1.0, kResSC3},
    {-1.0, 1.0, 2.5, kResSC3},
};

} // namespace

SZVariant SZVariantOf(bool publicBuilding, bool standard2009) {
  if (!publicBuilding)
    return SZVariant::kResidential;
  return standard2009 ? SZVariant::kPublic2009 : SZVariant::kPublic;
}

std::optional<double> SZLimit(SZVariant variant, std::string_view section, std::string_view name) {
  const int mask = 1 << static_cast<int>(variant);
  for (const SEntry& e : kLimitTable)
    if ((e.variants & mask) && e.section == section && e.name == name)
      return e.value;
  return std::nullopt;
}

std::span<const SZLimitStep> SZLimitSteps(SZVariant variant, std::string_view section, std::string_view name) {
  const int mask = 1 << static_cast<int>(variant);
  for (const SStepEntry& e : kSteps)
    if ((e.variants & mask) && e.section == section && e.name == name)
      return e.steps;
  return {};
}

std::span<const SZWallBand> SZAllowedWinSCBands() { return kBands; }
