// StructGroupKeys.cpp - the construction group keys of drawing objects.
#include "records/StructGroupKeys.h"

#include "records/CPrDoor.h"
#include "records/CPrRoof.h"
#include "records/CPrRoom.h"
#include "records/CPrThermoObject.h"
#include "records/CPrWall.h"
#include "records/CPrWindow.h"
#include "records/GirderColWall.h"
#include "records/StairSpace.h"

#include "cad/AcDbEntity.h"
#include "draftkernel/TDbBalcony.h"
#include "draftkernel/TDbColumn.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbWall.h"
#include "foundation/ObjectIdValid.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"

#include <string>

namespace {

constexpr const char* kClosedBalc = "封闭阳台";

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Project bit 14: a closed balcony counts as part of the room next to it. Off without settings.
bool BalconyIsRoom() {
  const CCurEnvSetting* env = GetCurEnvSettingPtr();
  return env != nullptr && env->GetBitInf(CCurEnvSetting::BI_BALC_HEATED) != 0;
}

// What a side of a wall holds: its usage and whether it is a staircase.
struct SSide {
  std::string usage;
  bool stair = false;
};

SSide ReadSide(AcDbObjectId id) {
  SSide side;
  TDbSpace* space = nullptr;
  if (acdbOpenObject(space, id, AcDb::kForRead) != Acad::eOk)
    return side;
  side.usage = CPrRoom::GetUsing(space);
  side.stair = IsStairSpace(space);
  space->close();
  return side;
}

// Opens a wall by id and calls `f` with it; `fallback` when it does not open as a wall.
template <class R, class F>
R WithWall(AcDbObjectId id, R fallback, F f) {
  TDbWall* wall = nullptr;
  if (acdbOpenObject(wall, id, AcDb::kForRead) != Acad::eOk)
    return fallback;
  const R result = f(wall);
  wall->close();
  return result;
}

} // namespace

bool IsSpaceConditioned(AcDbObjectId spaceId) {
  bool heated = true, cooled = true;
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, spaceId, AcDb::kForRead) == Acad::eOk) {
    if (TDbSpace::cast(entity)) {
      heated = CPrRoom::GetIsHeating(entity);
      cooled = CPrRoom::GetIsAC(entity);
    }
    entity->close();
  }
  switch (CVesStdSetting::g_stdSet.GetAutoEnType()) {
  case 10: case 11: case 13: case 16: case 17: case 18: case 19: case 20:
    return heated;
  default:
    return cooled;
  }
}

int IsClosedBalcExtWall(const TDbWall* wall) {
  if (wall == nullptr || wall->GetCatalog() != TDbWall::kExterior)
    return false;
  bool outer = false, balcony = false;
  for (const AcDbObjectId id : {wall->GetLeftSpace(), wall->GetRightSpace()}) {
    if (!IsIdValid(id))
      continue;
    TDbSpace* space = nullptr;
    if (acdbOpenObject(space, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (space->GetKind() == TDbSpace::kStoreyOutline)
      outer = true;
    else if (Contains(CPrRoom::GetUsing(space), kClosedBalc))
      balcony = true;
    space->close();
  }
  return outer && balcony;
}

int IsClosedBalcExtWall(AcDbObjectId wallId) {
  return WithWall(wallId, 0, [](const TDbWall* w) { return IsClosedBalcExtWall(w); });
}

int HasClosedBalcExtWallFlagExtWall(AcDbObjectId wallId) {
  return WithWall(wallId, 0, [](const TDbWall* w) { return CPrWall::GetIsBalcExtWall(w) != 0 ? 1 : 0; });
}

const char* GetInnerWallGroupKey(const TDbWall* wall) {
  const SSide a = ReadSide(wall->GetLeftSpace()), b = ReadSide(wall->GetRightSpace());
  if (a.stair != b.stair)
    return "户墙";
  if (Contains(a.usage, kClosedBalc) != Contains(b.usage, kClosedBalc))
    return BalconyIsRoom() ? "内墙" : "阳台隔墙";
  const int conditioned = IsSpaceConditioned(wall->GetLeftSpace()) + IsSpaceConditioned(wall->GetRightSpace());
  return conditioned == 0 ? "非控温隔墙" : conditioned == 1 ? "控温与非控温空间隔墙" : "内墙";
}

const char* GetHouseholdWallGroupKey(const TDbWall* wall) {
  const int stairs = IsStairSpaceType(GetSpaceUsing(wall->GetLeftSpace())) +
                     IsStairSpaceType(GetSpaceUsing(wall->GetRightSpace()));
  return stairs == 2 ? "内墙" : stairs == 1 ? "户墙" : "分户墙";
}

const char* GetHostWallWinGroupKey(AcDbObjectId wallId) {
  return WithWall<const char*>(wallId, "外窗", [](const TDbWall* wall) -> const char* {
    if (wall->GetCatalog() == TDbWall::kExterior)
      return IsClosedBalcExtWall(wall) ? "阳台外窗" : "外窗";
    const bool balcony = Contains(GetSpaceUsing(wall->GetLeftSpace()), kClosedBalc) ||
                         Contains(GetSpaceUsing(wall->GetRightSpace()), kClosedBalc);
    return balcony && !BalconyIsRoom() ? "阳台隔窗" : "内窗";
  });
}

const char* CPrThermoObject::GetWallGroupKey(const AcDbEntity* entity) {
  const TDbWall* wall = TDbWall::cast(entity);
  if (wall == nullptr)
    return "内墙";
  const char* key = "未知墙";
  switch (wall->GetCatalog()) {
  case TDbWall::kInner:
    key = GetInnerWallGroupKey(wall);
    break;
  case TDbWall::kExterior:
    key = CPrWall::GetBorderType(wall) == 4 ? "地下墙" : "外墙";
    if (IsClosedBalcExtWall(wall))
      key = "栏板";
    break;
  case TDbWall::kBetweenDwellings:
    key = GetInnerWallGroupKey(wall);
    if (std::string_view(key) != "阳台隔墙")
      key = GetHouseholdWallGroupKey(wall);
    break;
  case TDbWall::kVirtual:
    key = "虚墙";
    break;
  case TDbWall::kSanitary:
    key = "卫生隔断";
    break;
  case TDbWall::kParapet:
    key = "女儿墙";
    break;
  default:
    break;
  }
  if (wall->GetUseType() == TDbWall::kCurtainWall)
    return "幕墙";
  if (IsGirderColWall(wall))
    return "梁柱";
  return key;
}

const char* CPrThermoObject::GetWinGroupKey(const AcDbEntity* entity) {
  if (entity == nullptr)
    return "天窗";
  const char* fallback = "天窗";
  if (const TDbOpening* opening = TDbOpening::cast(entity)) {
    if (!CPrWindow::GetIsCurtain(entity))
      return GetHostWallWinGroupKey(opening->GetWallId());
    fallback = "幕墙";
  } else if (const TDbCornerWin* corner = TDbCornerWin::cast(entity)) {
    if (!CPrWindow::GetIsCurtain(entity)) {
      AcDbObjectId wall1, wall2;
      corner->GetWallIds(wall1, wall2);
      if (!wall1.isNull())
        return GetHostWallWinGroupKey(wall1);
    } else {
      fallback = "幕墙";
    }
  }
  const TFaceUsage usage = GetFaceUsageByEntity(entity, true);
  if (usage == kWindow)
    return "外窗";
  if (usage == kGlassCurtain)
    return "幕墙";
  return fallback;
}

const char* CPrThermoObject::GetDoorGroupKey(const AcDbEntity* entity) {
  const TDbOpening* opening = TDbOpening::cast(entity);
  if (opening == nullptr)
    return "外门";
  switch (CPrDoor::GetDoorType(entity)) {
  case 1:
    return "外门";
  case 2:
    return WithWall<const char*>(opening->GetWallId(), "外门", [](const TDbWall* w) -> const char* {
      return CPrWall::GetBorderType(w) == 5 ? "封闭阳台门" : "外门";
    });
  case 3:
    return "户门";
  case 4:
    return "内门";
  case 5:
    return "封闭阳台门";
  default:
    break;
  }
  const int kind = opening->GetKind();
  if (kind != 0 && kind != 7 && kind != 8)
    return "外门";
  return WithWall<const char*>(opening->GetWallId(), "内门", [](const TDbWall* wall) -> const char* {
    const SSide a = ReadSide(wall->GetLeftSpace());
    switch (wall->GetCatalog()) {
    case TDbWall::kExterior: {
      if (CPrWall::GetBorderType(wall) == 5)
        return "封闭阳台门";
      const SSide b = ReadSide(wall->GetRightSpace());
      return !a.stair && !b.stair ? "开敞阳台外门" : "外门";
    }
    case TDbWall::kBetweenDwellings: {
      const SSide b = ReadSide(wall->GetRightSpace());
      return a.stair && b.stair ? "内门" : "户门";
    }
    default: {
      const char* key = "内门";
      const bool balconyA = Contains(a.usage, kClosedBalc);
      SSide b;
      if (!balconyA)
        b = ReadSide(wall->GetRightSpace());
      if ((balconyA || Contains(b.usage, kClosedBalc)) && !BalconyIsRoom())
        key = "封闭阳台门";
      if (a.stair != b.stair)
        key = "户门";
      return key;
    }
    }
  });
}

const char* CPrThermoObject::GetGroupKey(const AcDbEntity* entity) {
  const bool roof = IsRoof(entity);
  const TFaceUsage usage = GetFaceUsageByEntity(entity, true);
  const bool transparent = CPrRoof::GetBordType(entity) == 3 || usage == kSkylight;
  if (roof && !transparent)
    return "屋顶";
  if (TDbWall::cast(entity))
    return GetWallGroupKey(entity);
  if (TDbColumn::cast(entity))
    return "梁柱";
  if (usage == kWall) {
    if (CPrWall::GetBorderType(entity) == 4)
      return "地下墙";
    return CPrRoof::GetBordType(entity) != 3 ? "外墙" : "外窗";
  }
  if (CPrWindow::IsWindow(entity))
    return GetWinGroupKey(entity);
  if (roof && transparent)
    return GetWinGroupKey(entity);
  if (CPrDoor::IsDoor(entity))
    return GetDoorGroupKey(entity);
  if (TDbBalcony::cast(entity))
    return "栏板";
  if (usage == kOverhangFloor)
    return "挑空楼板";
  if (usage == kGlassCurtain)
    return "幕墙";
  return "未知";
}

bool CPrThermoObject::GetStructGroupName(const AcDbEntity* entity, std::string& name) {
  name = GetGroupKey(entity);
  return name.find("未知") == std::string::npos;
}

bool CPrThermoObject::GetStructGroupName(const AcDbObjectIdArray& ids, std::string& name) {
  CRoofLayerCache cache;
  std::string common;
  for (int i = 0; i < ids.length(); ++i) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, ids[i], AcDb::kForRead) != Acad::eOk)
      return false;
    const std::string key = GetGroupKey(entity);
    entity->close();
    if (i == 0)
      common = key;
    else if (key != common)
      return false;
  }
  name = common;
  return true;
}
