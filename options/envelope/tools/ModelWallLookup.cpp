// ModelWallLookup.cpp - picked drawing walls and their model walls.
#include "tools/ModelWallLookup.h"

#include "model/SEBuilding.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"

#include "cad/AcDbHandle.h"
#include "cad/AcDbObject.h"
#include "cad/AdsCodes.h"
#include "cad/EdPrompts.h"
#include "cad/EdSelection.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/RBList.h"
#include "draftkernel/TDbWall.h"

#include "base/AdsOut.h"
#include "base/Text.h"

// Leads from a wall entity picked on screen to its counterpart in the building model, with the
// handle text as the link. PickKWall repeats PickDrawingWall and leaves the verdict to its
// callback; PickedWallHandle, FindModelWall and IsKWall are the steps by which a picked id can be
// judged.
std::string PickedWallHandle(AcDbObjectId id) {
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk || !object)
    return {};
  std::string handle;
  if (dynamic_cast<TDbWall*>(object))
    handle = object->getAcDbHandle().ascii();
  object->close();
  return handle;
}

// The result points at the building's own element, not at a copy, so it must not be kept once the
// wall lists change.
SEWall* FindModelWall(SEBuilding* building, const std::string& handle) {
  if (!building || handle.empty())
    return nullptr;
  auto& storeys = building->GetStoreys();
  for (int s = 0; s < storeys.Length(); ++s) {
    auto& walls = storeys[s].GetWalls();
    for (int w = 0; w < walls.Length(); ++w)
      if (CompareNoCase(walls[w].GetHandle(), handle) == 0)
        return &walls[w];
  }
  return nullptr;
}

bool IsKWall(SEWall& wall) {
  const SEEnclosure::EnclosureType type = wall.GetEnclosureType2();
  return type == SEEnclosure::kExtWall || type == SEEnclosure::kBalconyAdjWall;
}

WallPick PickDrawingWall(const char* prompt, AcDbObjectId& id, std::string* keyword) {
  if (keyword)
    keyword->clear();
  ads_name picked{};
  ads_point at{};
  const int status = acedEntSel(prompt, picked, at);
  if (status == RTKWORD) {
    if (keyword)
      acedGetInput(*keyword);
    return WallPick::kEnded;
  }
  // RTERROR counts as a miss, on which PickKWall asks again; the remaining codes other than RTNORM
  // end its loop.
  if (status == RTERROR)
    return WallPick::kMissed;
  if (status != RTNORM)
    return WallPick::kEnded;
  acdbGetObjectId(id, picked);
  // The type check runs a set of one through the QEL_WALL filter. The id is already written by
  // then, so after kMissed it can name an entity that is no wall.
  PickSet one;
  one.Add(id);
  if (one.BaseFilter(RBList(RTDXF0, "QEL_WALL")).IsEmpty())
    return WallPick::kMissed;
  return WallPick::kPicked;
}

bool PickKWall(const std::function<bool(AcDbObjectId)>& accept) {
  for (;;) {
    AcDbObjectId id;
    const WallPick pick = PickDrawingWall("\n选择墙体:", id);
    if (pick == WallPick::kEnded)
      return false;
    if (pick == WallPick::kMissed)
      continue;
    if (accept(id))
      return true;
    adsout << "\n选择的不是外墙！";
  }
}
