// CadViewQueries.h - what the view guards ask the CAD host about the current document.
#pragma once

#include <string>

// True when the current document's user coordinate system is the world system (also when there is
// no document).
bool IsWorldUcsCurrent();

// A name starting with `prefix` that names no saved entry of the table "UCS" or "VIEW" of the
// current document: the prefix followed by the smallest free number from 1. Empty for another
// table or without a document.
std::string FreeSymbolName(const std::string& table, const std::string& prefix);

// The system variable VIEWDIR (the view direction in the user system), normalised; false when it
// cannot be read or is zero.
bool ViewDirection(double dir[3]);
