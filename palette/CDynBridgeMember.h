// CDynBridgeMember.h - the thermal-bridge type properties: for each junction of the envelope a
// choice among the entries of one group of the drawing's linear thermal-bridge library, stored as
// the entry's name in the wall, opening or column record.
#pragma once

#include "palette/CDynProperty.h"

#include <memory>

// Member n of the holder when it is a bridge type (88 to 95); null otherwise.
std::unique_ptr<CDynProperty> DynMakeBridgeMember(int number, SDynPropParts& parts);

// The kind of junction a column makes with its walls: 2 a corner of exactly two exterior walls,
// 3 a junction of three or more walls with exterior and interior ones, 0 anything else (also an
// object that is not a column or does not open).
int DynColumnClass(AcDbObjectId id);
