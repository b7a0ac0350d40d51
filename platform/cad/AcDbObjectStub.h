// AcDbObjectStub.h - what an object id points to: the database's record of one object.
//
// Internal to the database layer. A stub lives as long as its database; ids made from tokens are
// checked against the set of live stubs, so a stale or made-up token never dereferences freed
// memory.
#pragma once

#include "cad/AcDbHandle.h"

#include <cstdint>

class AcDbDatabase;
class AcDbObject;

struct AcDbObjectStub {
  AcDbDatabase* db = nullptr;
  AcDbHandle handle;
  AcDbObject* object = nullptr;
  // The object's entry in the database's entity index (DbEntityIndex.h), -1 for none, and whether
  // the index holds a note of a change not yet applied.
  std::int32_t indexSlot = -1;
  bool indexNoted = false;
};

// The live-stub registry.
void DbRegisterStub(AcDbObjectStub* stub);
void DbUnregisterStub(AcDbObjectStub* stub);
bool DbIsLiveStub(const AcDbObjectStub* stub);
