// AcDbObjectStub.h - what an object id points to: the database's record of one object.
//
// Internal to the database layer. A stub lives as long as its database; ids made from tokens are
// checked against the registry of live stubs, so a stale or made-up token never dereferences freed
// memory.
#pragma once

#include "cad/AcDbHandle.h"

#include <cstddef>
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

// The live-stub registry. A database keeps its stubs in blocks of consecutive stubs that it fills
// in order; the registry knows each block by its address, its capacity and the count of stubs in
// use (read through the pointer given, as the block fills). A stub is live when it lies at a stub's
// place in a registered block, below the count in use: asking costs a search among the blocks, never
// a look at memory a stub once had.
void DbRegisterStubBlock(const AcDbObjectStub* first, std::size_t capacity, const std::size_t* used);
void DbUnregisterStubBlock(const AcDbObjectStub* first);
bool DbIsLiveStub(const AcDbObjectStub* stub);
