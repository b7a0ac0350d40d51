// CPrRoom.cpp - the usage and conditioning flags of a space from its room xrecord.
#include "records/CPrRoom.h"

#include "records/CRoomXrecData.h"

#include "cad/AcDbEntity.h"
#include "draftkernel/TDbSpace.h"
#include "library/TStructLib.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

std::string CPrRoom::GetUsing(const AcDbEntity* entity) {
  CRoomXrecData data;
  data.GetFrom(entity);
  return data.GetUsingName();
}

bool CPrRoom::GetIsHeating(const AcDbEntity* entity) {
  CRoomXrecData data;
  return data.GetFrom(entity) ? data.m_bIsHeating != 0 : true;
}

bool CPrRoom::GetIsAC(const AcDbEntity* entity) {
  CRoomXrecData data;
  return data.GetFrom(entity) ? data.m_bIsAC != 0 : true;
}

std::string GetSpaceUsing(AcDbObjectId id) {
  TDbSpace* space = nullptr;
  if (acdbOpenObject(space, id, AcDb::kForRead) != Acad::eOk)
    return "";
  std::string usage = CPrRoom::GetUsing(space);
  space->close();
  return usage;
}

bool TestStructIdValid(long id, const char* kind) {
  TWorkSet* ws = GetCurWorkSetPtr();
  return ws != nullptr && ws->m_structLib.GetStruct(id, kind) != nullptr;
}
