// CPrRoom.h - the room record of a space: the predicates and values the construction group keys and
// the thermal-object record read of spaces.
//
// The usage and the conditioning flags come from the room xrecord (CRoomXrecData.h).
#pragma once

#include "records/CPrBase.h"

#include <string>

class CPrRoom {
public:
  // The usage name of the space as its room xrecord resolves it (no xrecord: the working set's
  // default space type, "" without a working set).
  static std::string GetUsing(const AcDbEntity* entity);
  // The heated and air-conditioned flags (true when nothing is stored).
  static bool GetIsHeating(const AcDbEntity* entity);
  static bool GetIsAC(const AcDbEntity* entity);
};

// The usage of the space with that id; "" when it does not open or is no space.
std::string GetSpaceUsing(AcDbObjectId id);
// True when a working set is current and its construction library holds a construction of that id
// in the group `kind`.
bool TestStructIdValid(long id, const char* kind);
