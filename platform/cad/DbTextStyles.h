// DbTextStyles.h - text style names and ids for the text entities' filing.
#pragma once

#include "cad/AcDbObjectId.h"

#include <string>

class AcDbDatabase;

// The style's name, or empty for a null or foreign id.
std::string DbTextStyleName(AcDbObjectId style);
// The style of that name in the database, or its current style when there is none.
AcDbObjectId DbTextStyleByName(AcDbDatabase* db, const std::string& name);
