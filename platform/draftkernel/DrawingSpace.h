// DrawingSpace.h - putting entities into a drawing and finding them again.
//
// The database is the given one or, for null, the working database. Entities are handed over:
// once added, the drawing owns them; `close` 1 closes the entity after adding it, 0 leaves it open
// for write for the caller to close. An entity that cannot be added stays the caller's.
#pragma once

#include "cad/AcDbObjectId.h"

#include <vector>

class AcDbDatabase;
class AcDbEntity;
class AcDbBlockTableRecord;

// Adds the entity to model space; its id, or a null id on failure.
AcDbObjectId AddToModelSpace(AcDbEntity* ent, int close = 1, AcDbDatabase* db = nullptr);
// Adds the entity to the current space (model space: the drawings have no layouts in use).
AcDbObjectId AddToCurrentSpace(AcDbEntity* ent, int close = 1, AcDbDatabase* db = nullptr);
// Adds a block table record ("*U" gets the next anonymous name); its id or null. `close` as above.
AcDbObjectId AddBlock(AcDbBlockTableRecord* rec, int close = 0, AcDbDatabase* db = nullptr);
// The model-space entities whose class has this DXF name (case-insensitive), in drawing order;
// flag 1 also takes erased ones. Returns how many.
int GetEntByDxf(const char* dxfName, std::vector<AcDbObjectId>& ids, int flag = 0, AcDbDatabase* db = nullptr);
// Every live model-space entity; false when the database has no model space.
bool GetEntityFromDatabase(std::vector<AcDbObjectId>& ids, AcDbDatabase* db = nullptr);
