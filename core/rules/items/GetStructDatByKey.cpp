// GetStructDatByKey.cpp - construction group keys: the key table that collects the weighted items
// and constructions of a key, the girder-and-column predicate, the used constructions of a group
// and the filters of items by group and by the system labels of a floor's spaces.
#include "rules/items/GetStructDatByKey.h"

#include "model/CTempThermalMethod.h"
#include "model/LeaveBayWinSlab.h"
#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SEEnclosure.h"
#include "model/SESpace.h"
#include "model/Skylights.h"

#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/NumberText.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace {

// Other-flags bits of the standard: a bay-window slab the building has but no element item shows
// still names its group's first construction; every element counts by its kind on a heated
// boundary (it steers the windows, joint walls and gables of the table below).
constexpr int kBaySlabDefaultStruct = 8;
constexpr int kAllByKind = 4096;

constexpr Vesk::OrientType kAllOrients = Vesk::kOrientUndetermined;

bool OneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
  for (std::string_view k : keys)
    if (key == k)
      return true;
  return false;
}

// Removes the items `drop` picks: gathered first, then each removed once by identity.
template <class Pred>
void RemoveItemsIf(SCalMeanValue& items, Pred drop) {
  std::vector<SCalItem*> gone;
  for (int i = 0; i < items.Length(); ++i)
    if (SCalItem* item = items[i]; item && drop(*item))
      gone.push_back(item);
  for (SCalItem* item : gone)
    items.Remove(item);
}

// The space of an item: its element's left space, else its right one; null without element.
SESpace* ItemSpace(const SCalItem& item) {
  const SEEnclosure* e = item.GetEnclosure();
  if (!e)
    return nullptr;
  return e->GetLeftSpace() ? e->GetLeftSpace() : e->GetRightSpace();
}

// The first construction of a library group, in the group's order; null when there is none.
TMatStruct* FirstStruct(TItemGroup& group) {
  for (TTreeItem** p = group.GetFirst(); p; p = group.GetNext(p))
    if (auto* st = dynamic_cast<TMatStruct*>(*p))
      return st;
  return nullptr;
}

// The first construction of the current working set's group of that name; null when either is
// missing or the group is empty.
TMatStruct* FirstStructOfGroup(const char* groupName) {
  TWorkSet* ws = GetCurWorkSetPtr();
  TItemGroup* group = ws ? ws->m_structLib.GetStructGroup(groupName) : nullptr;
  return group ? FirstStruct(*group) : nullptr;
}

// The keys whose collection is the building's bay-window slabs; only a building whose bay windows
// were converted into slabs has them.
struct SBaySlabKey {
  std::string_view key;
  const char* group;   // the library group the slabs' constructions belong to; null: all slabs
  bool shallowOut;     // the slabs too shallow to count as envelope are left out
  bool (SEBuilding::*has)() const; // whether the building has such slabs
};
constexpr SBaySlabKey kBaySlabKeys[] = {
    {"凸窗板", nullptr, false, nullptr},
    {"凸窗顶板", "凸窗顶板", false, &SEBuilding::GetTopSlab},
    {"凸窗侧板", "凸窗侧板", false, &SEBuilding::GetSideSlab},
    {"凸窗底板", "凸窗底板", false, &SEBuilding::GetBotSlab},
    {"凸窗顶板2", "凸窗顶板", true, &SEBuilding::GetTopSlab},
    {"凸窗侧板2", "凸窗侧板", true, &SEBuilding::GetSideSlab},
};

// Collects what the key names into the lists; false when the table does not know the key.
bool CollectByKey(SEBuilding& b, std::string_view key, SCalMeanValue& items, DStack<TMatStruct>& used,
                  Vesk::OrientType o) {
  const CVesStdSetting& stdSet = CVesStdSetting::g_stdSet;
  const int slabSwitch = stdSet.IsBayBoards() ? 1 : 0;
  const int bottomSwitch = stdSet.IsBayBottomBoard() ? 1 : 0;
  const bool byKind = stdSet.HasOtherFlag(kAllByKind);
  auto extWalls = [&](int baySlabMode, Vesk::OrientType ori) {
    CModelModeGuard mode(g_iBaySlabMode, baySlabMode);
    b.GetExtWallK(items, ori);
  };
  auto kind = [&](SEEnclosure::EnclosureType c, Vesk::OrientType ori, bool heatedBoundary) {
    b.GetEnclosureK(items, ori, c, heatedBoundary);
  };
  using E = SEEnclosure;

  // Exterior walls, their parts and the walls by the space they enclose.
  if (key == "外墙") {
    extWalls(slabSwitch, o);
    return true;
  }
  if (key == "外墙主体" || key == "外墙主体2") {
    extWalls(key == "外墙主体" ? slabSwitch : 1, o);
    RemoveItemsIf(items, [](const SCalItem& i) { return i.IsGirderOrColu(); });
    return true;
  }
  if (key == "非楼梯间非阳台隔墙外墙" || key == "楼梯间外墙") {
    const bool stairs = key == "楼梯间外墙";
    extWalls(1, o);
    RemoveItemsIf(items, [stairs](const SCalItem& i) {
      if (i.IsGirderOrColu())
        return true;
      SEEnclosure* e = i.GetEnclosure();
      if (!stairs && e && e->GetEnclosureType2() == E::kBalconyAdjWall)
        return true;
      const SESpace* s = ItemSpace(i);
      return !s || s->IsStairSpace() != stairs;
    });
    return true;
  }
  if (IsGirderColKey(key) || key == "板") {
    extWalls(slabSwitch, o);
    RemoveItemsIf(items, [key](const SCalItem& i) {
      if (key == "梁柱")
        return !i.IsGirderOrColu();
      if (key == "梁")
        return !i.IsGirder();
      if (key == "板")
        return !i.IsGirderSlab();
      if (key == "长柱子")
        return !i.IsLongColu(); // the standard's column length
      return !i.IsColu(); // "柱", "柱子"
    });
    return true;
  }
  // Roofs and floors over outdoor air, with or without their bay-window slabs.
  if (key == "屋顶" || key == "屋顶主体") {
    extWalls(key == "屋顶" ? slabSwitch : 1, Vesk::kUp);
    return true;
  }
  if (key == "挑空楼板" || key == "挑空楼板主体") {
    extWalls(key == "挑空楼板" ? bottomSwitch : 1, Vesk::kDown);
    return true;
  }
  if (key == "外墙-不含非采暖阳台外墙") {
    CModelModeGuard mode(g_iBaySlabMode, slabSwitch);
    kind(E::kExtWall, o, false);
    return true;
  }
  if (key == "分户楼板") {
    kind(E::kFloorSlab, kAllOrients, false);
    RemoveSameSideSpcItems(items);
    return true;
  }
  // Bay-window slabs, in every orientation, of a building whose bay windows became slabs.
  if (b.GetBayMode() == SEBuilding::kBayConverted)
    for (const SBaySlabKey& bay : kBaySlabKeys) {
      if (key != bay.key)
        continue;
      {
        CModelModeGuard mode(g_iBaySlabMode, 2);
        b.GetExtWallK(items, Vesk::kUp);
        b.GetExtWallK(items, kAllOrients);
        b.GetExtWallK(items, Vesk::kDown);
      }
      if (!bay.group)
        return true;
      LeaveItemsByStructKey(bay.group, items);
      if (bay.shallowOut)
        LeaveBayWinSlab(items);
      if (items.Length() == 0 && (b.*bay.has)() && stdSet.HasOtherFlag(kBaySlabDefaultStruct))
        if (TMatStruct* st = FirstStructOfGroup(bay.group))
          used.Append(st);
      return true;
    }
  // Floors between heated and unheated spaces, by the storey of the space below.
  if (OneOf(key, {"采暖与非采暖楼板", "不采暖地下室上部地板", "不采暖地上室上部地板", "一层及以下不采暖房间上部地板",
                  "一层以上不采暖房间上部地板"})) {
    kind(E::kFloorSlab, Vesk::kUp, true);
    if (key == "不采暖地下室上部地板")
      items.RemoveItemByStorey(-1);
    else if (key == "不采暖地上室上部地板")
      items.RemoveItemByStoreyLessEqual(-1);
    else if (key == "一层及以下不采暖房间上部地板")
      items.RemoveItemByStorey(1);
    else if (key == "一层以上不采暖房间上部地板")
      items.RemoveItemByStoreyLessEqual(1);
    return true;
  }
  if (OneOf(key, {"采暖与非采暖楼板(不与室外连通)", "采暖与非采暖楼板（不与室外连通）", "与室外连通的地下室顶板",
                  "不与室外连通的地下室顶板"})) {
    // 1: only floors over unheated spaces open to the outdoor air; 2: only those over closed ones.
    const int open = key == "与室外连通的地下室顶板" ? 1 : 2;
    {
      CModelModeGuard mode(g_nCalUnHeatSpcTopFlrMode, open);
      kind(E::kFloorSlab, Vesk::kUp, true);
    }
    if (key != "采暖与非采暖楼板(不与室外连通)" && key != "采暖与非采暖楼板（不与室外连通）")
      items.RemoveItemByStorey(-1);
    return true;
  }
  // Partition walls.
  if (key == "采暖与非采暖隔墙") {
    kind(E::kInnerWall, kAllOrients, true);
    return true;
  }
  if (key == "采暖与非采暖户墙") {
    // Walls between heated and unheated dwellings count by the detailed weighted mean.
    CTempThermalMethod method(GetCurWorkSetPtr(), 0);
    CModelModeGuard mode(g_nDepartWallMode, 3);
    kind(E::kPartyWall, kAllOrients, true);
    return true;
  }
  if (OneOf(key, {"户墙", "楼梯间隔墙", "分户墙", "户间隔墙"})) {
    // 1: walls between a stair and another space; 2: walls between two spaces that are not stairs.
    CModelModeGuard mode(g_nDepartWallMode, key == "户墙" || key == "楼梯间隔墙" ? 1 : 2);
    kind(E::kPartyWall, kAllOrients, false);
    return true;
  }
  if (key == "变形缝") {
    kind(E::kExpansionJointWall, kAllOrients, byKind);
    kind(E::kSeismicJointWall, kAllOrients, byKind);
    return true;
  }
  if (key == "山墙" || key == "单元式建筑山墙") {
    kind(E::kGableWall, kAllOrients, byKind);
    return true;
  }
  // Doors.
  if (key == "户门") {
    kind(E::kEntranceDoor, kAllOrients, false);
    return true;
  }
  if (key == "不采暖楼梯间户门") {
    kind(E::kEntranceDoor, kAllOrients, true);
    return true;
  }
  if (key == "所有外门") {
    kind(E::kExtDoor, o, false);
    return true;
  }
  if (key == "外门" || key == "采暖空间外门") {
    kind(E::kExtDoor, o, true);
    return true;
  }
  if (key == "非采暖空间外门") {
    kind(E::kExtDoor, o, false);
    RemoveItemsIf(items, [](const SCalItem& i) {
      const SESpace* s = ItemSpace(i);
      return s && s->HasFeature(SESpace::kHeated);
    });
    return true;
  }
  if (key == "阳台门") {
    kind(E::kBalconyExtDoor, o, true);
    return true;
  }
  if (key == "外门阳台门") {
    kind(E::kExtDoor, o, true);
    kind(E::kBalconyExtDoor, o, true);
    return true;
  }
  if (key == "所有阳台门") {
    kind(E::kBalconyExtDoor, o, true);
    kind(E::kClosedBalconyDoor, kAllOrients, true);
    return true;
  }
  // Windows: 1 leaves the bay windows out, 2 takes them alone.
  if (key == "外窗" || key == "凸窗") {
    CModelModeGuard mode(g_iBayWinMode, key == "凸窗" ? 2 : (stdSet.IsBayGlass() ? 1 : 0));
    kind(E::kExtWindow, o, byKind);
    return true;
  }
  // The skylights alone: a dormer's window faces up too but stands upright on the roof.
  if (key == "天窗") {
    kind(E::kExtWindow, Vesk::kUp, byKind);
    KeepSkylights(items);
    return true;
  }
  // Walls below ground and the parts of closed balconies.
  if (key == "地下墙" || key == "采暖地下室外墙") {
    kind(E::kUndergroundWall, kAllOrients, key == "采暖地下室外墙");
    return true;
  }
  if (key == "封闭阳台外墙" || key == "封闭阳台隔墙") {
    kind(E::kBalconyAdjWall, o, true);
    return true;
  }
  if (key == "封闭阳台门" || key == "封闭阳台隔门") {
    kind(E::kClosedBalconyDoor, kAllOrients, true);
    return true;
  }
  if (key == "封闭阳台窗") {
    kind(E::kClosedBalconyWindow, o, true);
    return true;
  }
  if (OneOf(key, {"封闭阳台墙板", "封闭阳台外部墙板", "栏板", "阳台栏板"})) {
    kind(E::kBalconyExtWall, kAllOrients, false);
    return true;
  }
  if (OneOf(key, {"封闭阳台顶板", "封闭阳台与大气接触顶板", "接触室外顶板", "阳台顶板"})) {
    kind(E::kBalconyTopSlab, kAllOrients, false);
    return true;
  }
  if (OneOf(key, {"封闭阳台底板", "封闭阳台与大气接触底板", "接触室外底板", "阳台底板"})) {
    kind(E::kBalconyBottomSlab, kAllOrients, false);
    return true;
  }
  if (key == "封闭阳台外窗" || key == "封闭阳台外部窗") {
    kind(E::kBalconyExtWindow, kAllOrients, false);
    return true;
  }
  // Ground floors: the perimeter part, the inner part or both, with a temperature-controlled room
  // above ("-控温") or any.
  if (OneOf(key, {"周边地面-控温", "非周边地面-控温", "地面-控温", "周边地面", "非周边地面", "地面"})) {
    const bool controlled = key.ends_with("-控温");
    if (!key.starts_with("非"))
      kind(E::kPerimeterGround, kAllOrients, controlled);
    if (!key.starts_with("周边"))
      kind(E::kGroundFloor, kAllOrients, controlled);
    return true;
  }
  // Balcony slabs of the top and the first storey: the first construction of the slab group.
  if (key == "顶层阳台顶板" || key == "首层阳台底板") {
    TMatStruct* st = FirstStructOfGroup(key == "顶层阳台顶板" ? "接触室外顶板" : "接触室外底板");
    if (st && !st->GetName().empty())
      used.Append(st);
    return true;
  }
  return false;
}

} // namespace

bool IsGirderColKey(std::string_view key) {
  for (std::string_view k : {"梁柱", "梁", "柱", "柱子", "长柱子"})
    if (key == k)
      return true;
  return false;
}

void LeaveItemsByStructKey(const char* key, SCalMeanValue& items) { items.LeaveItemsByStructKey(key, GetCurWorkSetPtr()); }

int GetUsedStruct(TItemGroup& group, DStack<TMatStruct>& used, SEBuilding* building) {
  if (!building)
    return 0;
  std::vector<TMatStruct*> members;
  for (TTreeItem** p = group.GetFirst(); p; p = group.GetNext(p))
    if (auto* st = dynamic_cast<TMatStruct*>(*p))
      members.push_back(st);
  if (!members.empty() && group.GetName().find("地面") != std::string::npos) {
    used.Append(members.front());
  } else {
    for (TMatStruct* st : members)
      if (building->GetStructIdUsed(static_cast<int>(st->GetId())))
        used.Append(st);
  }
  return used.Length() > 0 ? 1 : 0;
}

int GetUsedStruct(const char* key, DStack<TMatStruct>& used, SEBuilding* building) {
  TWorkSet* ws = GetCurWorkSetPtr();
  TItemGroup* group = ws && key ? ws->m_structLib.GetStructGroup(key) : nullptr;
  return group ? GetUsedStruct(*group, used, building) : 0;
}

int GetStructDatByKey_Old(SEBuilding* building, const char* key, SCalMeanValue& items, DStack<TMatStruct>& used,
                          Vesk::OrientType o, bool merge) {
  if (!building)
    return 0;
  const std::string_view k = key ? key : "";
  if (!CollectByKey(*building, k, items, used, o))
    GetUsedStruct(key, used, building);
  if (merge)
    items.SumList(false, k == "外墙", true);
  items.SortByWeight();
  return items.Length() > 0 || used.Length() > 0 ? 1 : 0;
}

int GetStructDatByKey(SEBuilding* building, const char* key, SCalMeanValue& items, DStack<TMatStruct>& used,
                      Vesk::OrientType o, bool merge) {
  return GetStructDatByKey_Old(building, key, items, used, o, merge);
}

int GetStructDatByKey(SEBuilding* building, const char* key, SCalMeanValue& items, DStack<TMatStruct>& used,
                      Vesk::OrientType o) {
  return GetStructDatByKey(building, key, items, used, o, true);
}

int GetStructDatByKey(SEBuilding* building, const char* key, DStack<TMatStruct>& used, Vesk::OrientType o) {
  SCalMeanValue items;
  if (!GetStructDatByKey(building, key, items, used, o))
    return 0;
  TWorkSet* ws = GetCurWorkSetPtr();
  for (int i = 0; i < items.Length(); ++i)
    if (TMatStruct* st = ws ? ws->m_structLib.GetStruct(items[i]->m_iStructId, nullptr) : nullptr)
      used.Append(st);
  return used.Length() > 0 ? 1 : 0;
}

void RemoveSameSideSpcItems(SCalMeanValue& items) {
  RemoveItemsIf(items, [](const SCalItem& i) {
    const SEEnclosure* e = i.GetEnclosure();
    if (!e || !e->GetLeftSpace())
      return true;
    const std::string& left = e->GetLeftSpace()->GetSysLabel();
    const std::string right = e->GetRightSpace() ? e->GetRightSpace()->GetSysLabel() : std::string();
    return !left.empty() && left == right;
  });
}
