// SEBuildingAttribFloor.cpp - attribute keys of the floors between storeys and of the ground.
//
// Both tables compare the key exactly, in row order; an empty collection answers 0 with value 0,
// a key not in the table -1 with the value left as the caller passed it.
#include "model/SEBuilding.h"

#include "model/EnclosureMeanKey.h"
#include "model/SEEnclosure.h"

#include "library/ThermalTol.h"

namespace {

using Row = SEnclMeanKey;
constexpr int kUp = Vesk::kUp;
constexpr int kGround = SEEnclosure::kGroundFloor;
constexpr int kSlab = SEEnclosure::kFloorSlab;
constexpr int kBasementWall = SEEnclosure::kUndergroundWall;
constexpr int kPerimeter = SEEnclosure::kPerimeterGround;
// Mode of g_nCalUnHeatSpcTopFlrMode: unheated basements open to the outside (1) or closed (2).
constexpr int kOpenBasement = 1;
constexpr int kClosedBasement = 2;

// Floors between storeys. "Upper floor of an unheated basement" keeps the floors whose lower space
// lies on storey -1 or deeper; "of unheated rooms above ground" removes those; "of the first storey
// and below" keeps up to storey 1.
const Row kFloorKeys[] = {
    {.key = "楼板K", .types = {kSlab}, .orient = kUp, .mean = Row::kMeanK},
    {.key = "楼板K-平均", .types = {kSlab}, .orient = kUp, .mean = Row::kMeanK},
    {.key = "楼板D", .types = {kSlab}, .orient = kUp, .mean = Row::kMeanD},
    {.key = "楼板D-平均", .types = {kSlab}, .orient = kUp, .mean = Row::kMeanD},
    {.key = "分户楼板K", .types = {kSlab}, .cut = Row::kCutSameSystem, .mean = Row::kMeanK},
    {.key = "分户楼板K-平均", .types = {kSlab}, .cut = Row::kCutSameSystem, .mean = Row::kMeanK},
    {.key = "分户楼板D", .types = {kSlab}, .cut = Row::kCutSameSystem, .mean = Row::kMeanD},
    {.key = "分户楼板D-平均", .types = {kSlab}, .cut = Row::kCutSameSystem, .mean = Row::kMeanD},
    {.key = "采暖与非采暖楼板K", .types = {kSlab}, .orient = kUp, .boundary = Row::kHeatedBoundary, .mean = Row::kMeanK},
    {.key = "采暖与非采暖楼板K-平均", .types = {kSlab}, .orient = kUp, .boundary = Row::kHeatedBoundary,
     .mean = Row::kMeanK},
    {.key = "采暖与非采暖楼板D", .types = {kSlab}, .orient = kUp, .boundary = Row::kHeatedBoundary, .mean = Row::kMeanD},
    {.key = "采暖与非采暖楼板D-平均", .types = {kSlab}, .orient = kUp, .boundary = Row::kHeatedBoundary,
     .mean = Row::kMeanD},
    {.key = "不采暖地上室上部地板K", .types = {kSlab}, .orient = kUp, .boundary = Row::kHeatedBoundary,
     .cut = Row::kCutAboveStorey, .cutStorey = -1, .mean = Row::kMeanK},
    {.key = "不采暖地下室上部地板K", .types = {kSlab}, .orient = kUp, .boundary = Row::kHeatedBoundary,
     .cut = Row::kCutUpToStorey, .cutStorey = -1, .mean = Row::kMeanK},
    {.key = "不采暖地下室上部地板D", .types = {kSlab}, .orient = kUp, .boundary = Row::kHeatedBoundary,
     .cut = Row::kCutUpToStorey, .cutStorey = -1, .mean = Row::kMeanD},
    {.key = "与室外连通的地下室顶板K", .types = {kSlab}, .orient = kUp, .boundary = Row::kHeatedBoundary,
     .cut = Row::kCutUpToStorey, .cutStorey = -1, .topFloorMode = kOpenBasement, .mean = Row::kMeanK},
    {.key = "与室外连通的地下室顶板D", .types = {kSlab}, .orient = kUp, .boundary = Row::kHeatedBoundary,
     .cut = Row::kCutUpToStorey, .cutStorey = -1, .topFloorMode = kOpenBasement, .mean = Row::kMeanD},
    {.key = "不与室外连通的地下室顶板K", .types = {kSlab}, .orient = kUp, .boundary = Row::kHeatedBoundary,
     .cut = Row::kCutUpToStorey, .cutStorey = -1, .topFloorMode = kClosedBasement, .mean = Row::kMeanK},
    {.key = "不与室外连通的地下室顶板D", .types = {kSlab}, .orient = kUp, .boundary = Row::kHeatedBoundary,
     .cut = Row::kCutUpToStorey, .cutStorey = -1, .topFloorMode = kClosedBasement, .mean = Row::kMeanD},
    {.key = "一层及以下不采暖房间上部地板K", .types = {kSlab}, .orient = kUp, .boundary = Row::kHeatedBoundary,
     .cut = Row::kCutUpToStorey, .cutStorey = 1, .mean = Row::kMeanK},
    {.key = "一层及以下不采暖房间上部地板D", .types = {kSlab}, .orient = kUp, .boundary = Row::kHeatedBoundary,
     .cut = Row::kCutUpToStorey, .cutStorey = 1, .mean = Row::kMeanD},
};

// Basement walls and grounds. "保温层" keys read the insulation layers of ground constructions
// only; "-控温" keys and those beginning "采暖" keep the elements bounding a heated space.
const Row kGroundKeys[] = {
    {.key = "地下墙R", .types = {kBasementWall}, .mean = Row::kMeanR},
    {.key = "地下墙保温层R", .types = {kBasementWall}, .insulation = true, .mean = Row::kMeanR},
    {.key = "地下墙K", .types = {kBasementWall}, .mean = Row::kMeanK},
    {.key = "采暖地下室外墙R", .types = {kBasementWall}, .boundary = Row::kHeatedBoundary, .mean = Row::kMeanR},
    {.key = "采暖地下室外墙保温层R", .types = {kBasementWall}, .boundary = Row::kHeatedBoundary, .insulation = true,
     .mean = Row::kMeanR},
    {.key = "采暖地下室外墙K", .types = {kBasementWall}, .boundary = Row::kHeatedBoundary, .mean = Row::kMeanK},
    {.key = "地面R", .types = {kGround, kPerimeter}, .mean = Row::kMeanR},
    {.key = "非周边地面R", .types = {kGround}, .mean = Row::kMeanR},
    {.key = "周边地面R", .types = {kPerimeter}, .mean = Row::kMeanR},
    {.key = "地面保温层R", .types = {kGround, kPerimeter}, .insulation = true, .mean = Row::kMeanR},
    {.key = "非周边地面保温层R", .types = {kGround}, .insulation = true, .mean = Row::kMeanR},
    {.key = "周边地面保温层R", .types = {kPerimeter}, .insulation = true, .mean = Row::kMeanR},
    {.key = "地面K", .types = {kGround, kPerimeter}, .mean = Row::kMeanK},
    {.key = "非周边地面K", .types = {kGround}, .mean = Row::kMeanK},
    {.key = "周边地面K", .types = {kPerimeter}, .mean = Row::kMeanK},
    {.key = "地面-控温R", .types = {kGround, kPerimeter}, .boundary = Row::kHeatedBoundary, .mean = Row::kMeanR},
    {.key = "非周边地面-控温R", .types = {kGround}, .boundary = Row::kHeatedBoundary, .mean = Row::kMeanR},
    {.key = "周边地面-控温R", .types = {kPerimeter}, .boundary = Row::kHeatedBoundary, .mean = Row::kMeanR},
    {.key = "地面保温层-控温R", .types = {kGround, kPerimeter}, .boundary = Row::kHeatedBoundary, .insulation = true,
     .mean = Row::kMeanR},
    {.key = "非周边地面保温层-控温R", .types = {kGround}, .boundary = Row::kHeatedBoundary, .insulation = true,
     .mean = Row::kMeanR},
    {.key = "周边地面保温层-控温R", .types = {kPerimeter}, .boundary = Row::kHeatedBoundary, .insulation = true,
     .mean = Row::kMeanR},
    {.key = "地面-控温K", .types = {kGround, kPerimeter}, .boundary = Row::kHeatedBoundary, .mean = Row::kMeanK},
    {.key = "非周边地面-控温K", .types = {kGround}, .boundary = Row::kHeatedBoundary, .mean = Row::kMeanK},
    {.key = "周边地面-控温K", .types = {kPerimeter}, .boundary = Row::kHeatedBoundary, .mean = Row::kMeanK},
};

// Ground areas (m²); below the threshold the key is not available but the small area is kept.
struct SGroundAreaKey {
  const char* key;
  double (SEBuilding::*area)(bool) const;
  bool heatedBoundary;
};
const SGroundAreaKey kGroundAreaKeys[] = {
    {"周边地面面积", &SEBuilding::CalcSideGroundArea, false},
    {"非周边地面面积", &SEBuilding::CalcInsideGroundArea, false},
    {"周边地面面积-控温", &SEBuilding::CalcSideGroundArea, true},
    {"非周边地面面积-控温", &SEBuilding::CalcInsideGroundArea, true},
    {"地面面积", &SEBuilding::CalcGroundArea, false},
};

} // namespace

int SEBuilding::CalFloorAttrib(const std::string& key, double& value, int&) {
  if (const SEnclMeanKey* row = FindEnclMeanKey(kFloorKeys, key))
    return CalEnclMeanKey(*this, *row, value);
  return -1;
}

int SEBuilding::CalGroundAttrib(const std::string& key, double& value, int&) {
  if (const SEnclMeanKey* row = FindEnclMeanKey(kGroundKeys, key))
    return CalEnclMeanKey(*this, *row, value);
  for (const SGroundAreaKey& row : kGroundAreaKeys) {
    if (key != row.key)
      continue;
    value = (this->*row.area)(row.heatedBoundary);
    return value < kTolWeight ? 0 : 1;
  }
  return -1;
}
