// SpaceStairWalls.cpp - boundary walls of a space following its staircase usage.
#include "model/SpaceStairWalls.h"

#include "records/StairSpace.h"

#include "base/AppPaths.h"
#include "base/NumberText.h"
#include "cad/AcDbEntity.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/XIniAccess.h"
#include "draftkernel/XIniDesc.h"

#include <optional>

namespace {

constexpr int kByLayer = 256;

// The apartment-wall colour: unread, or read (empty when the file, section or key is missing).
bool g_colorRead = false;
std::optional<int> g_apartmentWallColor;

std::optional<int> ApartmentWallColor() {
  if (!g_colorRead) {
    g_colorRead = true;
    std::string path;
    if (FindFile("vesk.ini", &path)) {
      XIniAccess ini(path);
      if (ini.IsFileValid() && ini.GetSection("颜色设置") == XIniAccess::kFound)
        if (const XIniDesc* desc = ini.SetCurrent("户墙"))
          g_apartmentWallColor = desc->ReadInt(); // a value that is no whole number: no colour
    }
  }
  return g_apartmentWallColor;
}

} // namespace

int GetStairWallColorChange(int oldCode, int newCode, int& color) {
  const int kind = archSet.GetProductKind();
  if ((kind != 4 && kind != 5) || oldCode == newCode)
    return 0;
  const std::optional<int> apartment = ApartmentWallColor();
  if (!apartment)
    return 0;
  if (oldCode == TDbWall::kBetweenDwellings && color == *apartment) {
    color = kByLayer;
    return 1;
  }
  if (newCode == TDbWall::kBetweenDwellings) {
    color = *apartment;
    return 1;
  }
  return 0;
}

void ResetStairWallColor() {
  g_colorRead = false;
  g_apartmentWallColor.reset();
}

void SetSpaceWallsByStairUsage(AcDbEntity* entity, const std::string& newUsage, const std::string& oldUsage) {
  const TDbSpace* space = TDbSpace::cast(entity);
  if (space == nullptr)
    return;
  const bool toStair = IsStairSpaceType(newUsage);
  const bool fromStair = !toStair && IsStairSpaceType(oldUsage);
  if (!toStair && !fromStair)
    return;
  const int from = toStair ? TDbWall::kInner : TDbWall::kBetweenDwellings;
  const int to = toStair ? TDbWall::kBetweenDwellings : TDbWall::kInner;
  for (const AcDbObjectId& id : space->GetWallIds()) {
    TDbWall* wall = nullptr;
    if (acdbOpenObject(wall, id, AcDb::kForWrite) != Acad::eOk)
      continue;
    if (wall->GetCatalog() == from) {
      wall->SetCatalog(to);
      int color = wall->colorIndex();
      if (GetStairWallColorChange(from, to, color))
        wall->setColorIndex(color, true);
    }
    wall->close();
  }
}
