// SEBuildingAttribR.cpp - attribute keys of the thermal resistances R (m²·K/W) of the envelope
// parts (the window shading coefficients and the smallest ratios: SEBuildingAttribWinSC.cpp).
//
// Keys are compared in row order; "exact" rows take the key as a whole (with their listed "-平均"
// forms), facade rows a name and an optional facade suffix. A mean below the threshold answers 0
// with the small value kept; an empty collection 0 with value 0; an unknown key -1.
#include "model/SEBuilding.h"

#include "model/EnclosureMeanKey.h"
#include "model/MatchOriAttribKey.h"
#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuildingStdInfo.h"
#include "model/SEStorey.h"

#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "library/ThermalTol.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include <initializer_list>

namespace {

using Row = SEnclMeanKey;
// Standard's flag word, bit 3: bay-window slab keys without slabs in the model fall back to the
// first construction of the slab's library group.
constexpr int kBaySlabLibraryFallback = 8;
// Standard's second extension flags: the mean wall R is the mean of the items' resistances rather
// than the inverse of the mean K.
constexpr int kExt2WallRByItems = 0x20;
// Heat-reflection correction method under which the wall R is corrected per facade.
constexpr int kReflectMethodWallR = 6;
// Item kinds of the beams and columns of a wall (SCalItem::ItemType 1, 2, 3, 4, 8).
bool IsBeamOrColumn(const SCalItem& item) {
  switch (item.m_iType) {
  case SCalItem::kColumnStart:
  case SCalItem::kColumnEnd:
  case SCalItem::kGirder:
  case SCalItem::kLintel:
  case SCalItem::kColumnMid:
    return true;
  default:
    return false;
  }
}



void KeepBeamsAndColumns(SCalMeanValue& acc, bool keep) {
  for (int i = acc.Length() - 1; i >= 0; --i) {
    const SCalItem* item = acc[i];
    if (!item || IsBeamOrColumn(*item) != keep)
      acc.Remove(i);
  }
}

struct SBaySlabKey {
  const char* key;
  const char* group;
  bool (SEBuilding::*hasSlab)() const;
};
const SBaySlabKey kBaySlabKeys[] = {
    {"凸窗顶板R", "凸窗顶板", &SEBuilding::GetTopSlab}, {"凸窗顶板R-平均", "凸窗顶板", &SEBuilding::GetTopSlab},
    {"凸窗侧板R", "凸窗侧板", &SEBuilding::GetSideSlab}, {"凸窗侧板R-平均", "凸窗侧板", &SEBuilding::GetSideSlab},
    {"凸窗底板R", "凸窗底板", &SEBuilding::GetBotSlab}, {"凸窗底板R-平均", "凸窗底板", &SEBuilding::GetBotSlab},
};

// Partitions, doors, balcony enclosures and joints.
constexpr int kRUp = Vesk::kUp;
constexpr int kRSlab = SEEnclosure::kFloorSlab;
const Row kEnclosureRKeys[] = {
    {.key = "楼板R", .types = {kRSlab}, .orient = kRUp, .mean = Row::kMeanR},
    {.key = "楼板R-平均", .types = {kRSlab}, .orient = kRUp, .mean = Row::kMeanR},
    {.key = "分户楼板R", .types = {kRSlab}, .cut = Row::kCutSameSystem, .mean = Row::kMeanR},
    {.key = "分户楼板R-平均", .types = {kRSlab}, .cut = Row::kCutSameSystem, .mean = Row::kMeanR},
    {.key = "采暖与非采暖楼板R", .types = {kRSlab}, .orient = kRUp, .boundary = Row::kHeatedBoundary, .mean = Row::kMeanR},
    {.key = "采暖与非采暖楼板R-平均", .types = {kRSlab}, .orient = kRUp, .boundary = Row::kHeatedBoundary,
     .mean = Row::kMeanR},
    {.key = "不采暖地下室上部地板R", .types = {kRSlab}, .orient = kRUp, .boundary = Row::kHeatedBoundary,
     .cut = Row::kCutUpToStorey, .cutStorey = -1, .mean = Row::kMeanR},
    {.key = "与室外连通的地下室顶板R", .types = {kRSlab}, .orient = kRUp, .boundary = Row::kHeatedBoundary,
     .cut = Row::kCutUpToStorey, .cutStorey = -1, .topFloorMode = 1, .mean = Row::kMeanR},
    {.key = "不与室外连通的地下室顶板R", .types = {kRSlab}, .orient = kRUp, .boundary = Row::kHeatedBoundary,
     .cut = Row::kCutUpToStorey, .cutStorey = -1, .topFloorMode = 2, .mean = Row::kMeanR},
    {.key = "一层及以下不采暖房间上部地板R", .types = {kRSlab}, .orient = kRUp, .boundary = Row::kHeatedBoundary,
     .cut = Row::kCutUpToStorey, .cutStorey = 1, .mean = Row::kMeanR},
    {.key = "采暖与非采暖隔墙R", .types = {SEEnclosure::kInnerWall}, .boundary = Row::kHeatedBoundary,
     .mean = Row::kMeanR},
    {.key = "采暖与非采暖隔墙R-平均", .types = {SEEnclosure::kInnerWall}, .boundary = Row::kHeatedBoundary,
     .mean = Row::kMeanR},
    {.key = "采暖与非采暖户墙R", .types = {SEEnclosure::kPartyWall}, .boundary = Row::kHeatedBoundary,
     .departMode = 3, .mean = Row::kMeanR},
    {.key = "采暖与非采暖户墙R-平均", .types = {SEEnclosure::kPartyWall}, .boundary = Row::kHeatedBoundary,
     .departMode = 3, .mean = Row::kMeanR},
    {.key = "分户墙R", .types = {SEEnclosure::kPartyWall}, .departMode = 2, .mean = Row::kMeanR},
    {.key = "分户墙R-平均", .types = {SEEnclosure::kPartyWall}, .departMode = 2, .mean = Row::kMeanR},
    {.key = "户墙R", .types = {SEEnclosure::kPartyWall}, .departMode = 1, .mean = Row::kMeanR},
    {.key = "户墙R-平均", .types = {SEEnclosure::kPartyWall}, .departMode = 1, .mean = Row::kMeanR},
    {.key = "户门R", .types = {SEEnclosure::kEntranceDoor}, .mean = Row::kMeanR},
    {.key = "户门R-平均", .types = {SEEnclosure::kEntranceDoor}, .mean = Row::kMeanR},
    {.key = "外门R", .types = {SEEnclosure::kExtDoor}, .boundary = Row::kHeatedBoundary, .mean = Row::kMeanR},
    {.key = "外门R-平均", .types = {SEEnclosure::kExtDoor}, .boundary = Row::kHeatedBoundary, .mean = Row::kMeanR},
    {.key = "阳台门R", .types = {SEEnclosure::kBalconyExtDoor}, .boundary = Row::kHeatedBoundary, .mean = Row::kMeanR},
    {.key = "阳台门R-平均", .types = {SEEnclosure::kBalconyExtDoor}, .boundary = Row::kHeatedBoundary,
     .mean = Row::kMeanR},
    {.key = "所有阳台门R", .types = {SEEnclosure::kBalconyExtDoor, SEEnclosure::kClosedBalconyDoor},
     .boundary = Row::kHeatedBoundary, .mean = Row::kMeanR},
    {.key = "所有阳台门R-平均", .types = {SEEnclosure::kBalconyExtDoor, SEEnclosure::kClosedBalconyDoor},
     .boundary = Row::kHeatedBoundary, .mean = Row::kMeanR},
    {.key = "封闭阳台外墙R", .types = {SEEnclosure::kBalconyAdjWall}, .boundary = Row::kHeatedBoundary,
     .mean = Row::kMeanR},
    {.key = "封闭阳台门R", .types = {SEEnclosure::kClosedBalconyDoor}, .boundary = Row::kHeatedBoundary,
     .mean = Row::kMeanR},
    {.key = "封闭阳台门R-平均", .types = {SEEnclosure::kClosedBalconyDoor}, .boundary = Row::kHeatedBoundary,
     .mean = Row::kMeanR},
    {.key = "封闭阳台窗R", .types = {SEEnclosure::kClosedBalconyWindow}, .boundary = Row::kHeatedBoundary,
     .mean = Row::kMeanR},
    {.key = "不采暖楼梯间户门R", .types = {SEEnclosure::kEntranceDoor}, .boundary = Row::kHeatedBoundary,
     .mean = Row::kMeanR},
    {.key = "不采暖楼梯间户门R-平均", .types = {SEEnclosure::kEntranceDoor}, .boundary = Row::kHeatedBoundary,
     .mean = Row::kMeanR},
    {.key = "山墙R", .types = {SEEnclosure::kGableWall}, .mean = Row::kMeanR},
    {.key = "山墙R-平均", .types = {SEEnclosure::kGableWall}, .mean = Row::kMeanR},
    {.key = "变形缝R", .types = {SEEnclosure::kExpansionJointWall, SEEnclosure::kSeismicJointWall},
     .boundary = Row::kJointFlag, .mean = Row::kMeanR},
    {.key = "变形缝R-平均", .types = {SEEnclosure::kExpansionJointWall, SEEnclosure::kSeismicJointWall},
     .boundary = Row::kJointFlag, .mean = Row::kMeanR},
    {.key = "变形缝保温层R", .types = {SEEnclosure::kExpansionJointWall, SEEnclosure::kSeismicJointWall},
     .boundary = Row::kJointFlag, .mean = Row::kMeanNormalInsR},
    {.key = "变形缝保温层R-平均", .types = {SEEnclosure::kExpansionJointWall, SEEnclosure::kSeismicJointWall},
     .boundary = Row::kJointFlag, .mean = Row::kMeanNormalInsR},
};

} // namespace

int SEBuilding::BaySlabR(const char* group, bool hasSlab, double& value) {
  value = 0.0;
  if (m_bayMode == kBayConverted) {
    // The bay-window parts alone: roofs, facades, floors over outdoor air.
    CModelModeGuard slabs(g_iBaySlabMode, 2);
    SCalMeanValue acc;
    for (int o : {int(Vesk::kUp), -1, int(Vesk::kDown)})
      GetExtWallK(acc, static_cast<Vesk::OrientType>(o));
    acc.LeaveItemsByStructKey(group, m_pWorkSet);
    value = acc.CalMeanValueR();
  }
  if (value >= kTolThermalZero)
    return 1;
  // No slab of that kind in the model: the library's first construction of the group stands for
  // it when the building is told it has such slabs and the standard allows the fallback.
  value = 0.0;
  if (!hasSlab || !CVesStdSetting::g_stdSet.HasOtherFlag(kBaySlabLibraryFallback) || !m_pWorkSet)
    return 0;
  TMatStruct* first = m_pWorkSet->m_structLib.IndexStruct(0, group);
  if (!first)
    return 0;
  value = first->CalcCheckR();
  return ValidAbove(value);
}

int SEBuilding::_CalAttribR(const std::string& key, double& value) {
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  const int slabMode = std.IsBayBoards() ? 1 : 0;
  const int bottomSlabMode = std.IsBayBottomBoard() ? 1 : 0;
  int o = -1;

  if (key == "屋顶R" || key == "屋顶R-平均") {
    CModelModeGuard slabs(g_iBaySlabMode, slabMode);
    SEBuildingStdInfo info(*this);
    value = std.SHRCModiRoofR(info, CalMeanExtWallKD(2, Vesk::kUp));
    return ValidAbove(value);
  }
  for (const bool beams : {false, true}) {
    // The wall bodies without their beams and columns, then the beams and columns alone.
    if (!MatchOriAttribKey(key, beams ? "梁柱R" : "外墙主体R", o))
      continue;
    CModelModeGuard slabs(g_iBaySlabMode, slabMode);
    SCalMeanValue acc;
    GetExtWallK(acc, static_cast<Vesk::OrientType>(o));
    KeepBeamsAndColumns(acc, beams);
    value = acc.CalMeanValueR();
    return ValidAbove(value);
  }
  if (MatchOriAttribKey(key, "外墙R", o)) {
    CModelModeGuard slabs(g_iBaySlabMode, slabMode);
    return ExtWallR(static_cast<Vesk::OrientType>(o), value);
  }
  if (key == "挑空楼板R" || key == "挑空楼板R-平均") {
    CModelModeGuard slabs(g_iBaySlabMode, bottomSlabMode);
    value = CalMeanExtWallKD(2, Vesk::kDown);
    return ValidAbove(value);
  }
  // Bay-window slabs (their keys share no prefix with the rows above, so the order holds).
  for (const SBaySlabKey& row : kBaySlabKeys) {
    if (key != row.key)
      continue;
    return BaySlabR(row.group, (this->*row.hasSlab)(), value);
  }
  // The side slabs of one facade: no library stand-in.
  const std::string side = "凸窗侧板R";
  if (key.size() > side.size() && MatchOriAttribKey(key, side, o)) {
    value = 0.0;
    if (m_bayMode != kBayConverted)
      return 0;
    SCalMeanValue acc;
    GetExtWallK(acc, static_cast<Vesk::OrientType>(o));
    acc.LeaveItemsByStructKey("凸窗侧板", m_pWorkSet);
    value = acc.CalMeanValueR();
    return ValidAbove(value);
  }
  if (const SEnclMeanKey* row = FindEnclMeanKey(kEnclosureRKeys, key))
    return CalEnclMeanKey(*this, *row, value);
  if (MatchOriAttribKey(key, "外窗R", o)) {
    CModelModeGuard glass(g_iBayWinMode, std.IsBayGlass() ? 1 : 0);
    value = CalMeanWinKSC(2, static_cast<Vesk::OrientType>(o), 0);
    return ValidAbove(value);
  }
  if (key == "天窗R" || key == "天窗R-平均") {
    value = CalMeanWinKSC(2, Vesk::kUp, 0);
    return ValidAbove(value);
  }
  return -1;
}

int SEBuilding::ExtWallR(Vesk::OrientType o, double& value) {
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  value = std.HasOtherExtFlag2(kExt2WallRByItems) ? CalMeanExtWallKD(2, o) : CalMeanExtWallR(o);
  const CCurEnvSetting* env = m_pWorkSet ? &m_pWorkSet->m_curEnvSetting : GetCurEnvSettingPtr();
  if (env && env->IsModiWallAvgK() && std.GetHeatReflectModiMode() == kReflectMethodWallR) {
    SEBuildingStdInfo info(*this);
    if (o >= 0) {
      value = std.SHRCModiExtWallR(info, value, o);
    } else {
      // The facades' corrected resistances weighed by their wall areas (the weight of the items
      // the resistance is the mean of).
      double sum = 0.0, total = 0.0;
      for (int i = Vesk::kEast; i <= Vesk::kNorth; ++i) {
        const auto facade = static_cast<Vesk::OrientType>(i);
        double area = 0.0;
        CalMeanExtWallKD(area, 10, facade);
        const double r = CalMeanExtWallKD(2, facade);
        sum += std.SHRCModiExtWallR(info, r, i) * area;
        total += area;
      }
      value = total < kTolWeight ? 0.0 : sum / total;
    }
  }
  return ValidAbove(value);
}
