// DrawingLookup.h - finding drawings and filling selection sets for the storey assembly.
#pragma once

#include "foundation/XList.h"

#include <string>

class AcApDocument;
class AcDbDatabase;
class AcDbObjectId;
class PickSet;

// Empties `set`, then adds every id of the list in list order (null ids and repeats are not
// entered, as the set never holds them).
void IdListToPickSet(const XList<AcDbObjectId>& ids, PickSet& set);

// The drawing of the first open document (in the document manager's order) whose file name equals
// `name` without regard to ASCII case; null when no document is open or none matches. Lets the
// assembly take a storey drawing that is open instead of reading its file.
AcDbDatabase* FindOpenDocDatabase(const char* name);

// The open document of a storey drawing that a floor table names: the document whose file name is
// `file` (ASCII case ignored), else the first whose name without folder matches the name of `file`
// without folder (the host's wildcard match, ignoring case, over names of equal length); null when
// none is open.
AcApDocument* FindOpenStoreyDocument(const std::string& file);
