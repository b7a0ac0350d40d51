// VeskRegion.h - codes of the climate regions and sub-regions of a city record.
//
// The building climate regions of the Chinese energy-efficiency standards (GB 50176): the region
// text of the weather table maps to RegionType, its sub-region text to SubRegionType.
#pragma once

namespace Vesk {

enum RegionType {
  RT_NONE = 0,
  RT_SEVERE_COLD = 1,      // 严寒
  RT_COLD = 2,             // 寒冷
  RT_HOT_SUMMER_COLD_WINTER = 3, // 夏热冬冷
  RT_HOT_SUMMER_WARM_WINTER = 4, // 夏热冬暖
  RT_MILD = 5,             // 温和
};

enum SubRegionType {
  SRT_NONE = 0,
  SRT_A = 1,     // A区
  SRT_B = 2,     // B区
  SRT_NORTH = 3, // 北区
  SRT_SOUTH = 4, // 南区
};

} // namespace Vesk
