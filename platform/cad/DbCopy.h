// DbCopy.h - copies between drawings: a whole drawing into a database of its own, one block of a
// drawing into another; and the working database for a scope. Defined with the database
// (AcDbDatabase.cpp), whose copier they share with AcDbDatabase::insert.
#pragma once

#include "cad/AcDbDatabase.h"

#include <string>

// Replaces the target's content by a copy of the source drawing as its file would hold it (whole or
// nothing, as readDwgFile): the same objects under the same handles, the same system variables and
// file name, erased objects left out. What is then done to the copy leaves the source as it was.
// eInvalidInput when both are the same database; otherwise a failure names its fault in `error`.
Acad::ErrorStatus DbReadCopy(AcDbDatabase& target, const AcDbDatabase& source, std::string& error);

// Copies the block `sourceBlockId` of the source into the target as a new block `blockName` ("*U"
// numbers it as an anonymous block) and gives its id. The entities keep their data, extended data
// and extension dictionaries and get new handles; the layers, text styles and registered
// applications of the source that the target lacks come with them, and the blocks they refer to (a
// named one the target has is used as it is; anonymous ones are copied). The source is left as it
// was. eDuplicateRecordName when the target has a block of that name already, eInvalidInput for an
// empty name, the same database twice or an id that is no block of the source.
Acad::ErrorStatus DbInsertBlock(AcDbDatabase& target, AcDbObjectId& blockId, const char* blockName,
                                AcDbDatabase& source, AcDbObjectId sourceBlockId);

// Makes a database the working one for the life of a scope; the one working before is working again
// afterwards.
class DbWorkingDatabaseScope {
public:
  explicit DbWorkingDatabaseScope(AcDbDatabase* db) : m_previous(acdbWorkingDatabase()) { acdbSetWorkingDatabase(db); }
  ~DbWorkingDatabaseScope() { acdbSetWorkingDatabase(m_previous); }
  DbWorkingDatabaseScope(const DbWorkingDatabaseScope&) = delete;
  DbWorkingDatabaseScope& operator=(const DbWorkingDatabaseScope&) = delete;

private:
  AcDbDatabase* m_previous;
};
