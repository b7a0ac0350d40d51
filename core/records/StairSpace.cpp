// StairSpace.cpp - staircase spaces by usage and by the apartment rule.
#include "records/StairSpace.h"

#include "records/CPrRoom.h"

#include "cad/AcDbDatabase.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/Entity.h"
#include "draftkernel/TDbSpace.h"
#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include <vector>

namespace {

// Some apartment outline (a space of kind 2) of the space's drawing holds the point.
bool IsInApartment(const TDbSpace* space) {
  std::vector<AcDbObjectId> ids;
  GetEntByDxf("QEL_SPACE", ids, 0, space->database());
  const XPoint at = space->GetLabelPoint();
  for (const AcDbObjectId& id : ids) {
    if (id == space->objectId())
      continue;
    TDbSpace* other = nullptr;
    if (acdbOpenObject(other, id, AcDb::kForRead) != Acad::eOk)
      continue;
    const bool holds = other->GetKind() == TDbSpace::kDwelling && (at & other->GetOutline()) != 0;
    other->close();
    if (holds)
      return true;
  }
  return false;
}

} // namespace

bool IsStairSpaceType(const std::string& usage) {
  return usage.find("楼梯间") != std::string::npos || usage.find("走廊") != std::string::npos;
}

bool IsStairSpace(const TDbSpace* space) {
  if (space == nullptr)
    return false;
  const std::string usage = CPrRoom::GetUsing(space);
  if (IsStairSpaceType(usage))
    return true;
  if (usage.find("空房间") == std::string::npos)
    return false;
  TWorkSet* ws = GetCurWorkSetPtr();
  if (ws == nullptr || ws->m_curEnvSetting.GetProjectType() != CCurEnvSetting::PT_RESIDENTIAL)
    return false;
  return !IsInApartment(space);
}

bool IsStairSpace(const Entity& entity) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, entity.GetId(), AcDb::kForRead) != Acad::eOk || !e)
    return false;
  const bool stair = IsStairSpace(TDbSpace::cast(e));
  e->close();
  return stair;
}
