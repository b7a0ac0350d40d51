// WeaTableLayout.h - the columns of the installation's tables "WeaData.dbf" and "VaporPress.dbf".
//
// Field names, types and widths with which these tables are created (by the table generator and
// by tests). Readers rely on the names and on the text, integer and double conversions only.
#pragma once

#include "draftkernel/CodeBase.h"

#include <vector>

// The 61 columns of the weather table, in the order a row is read.
const std::vector<FieldInfo>& WeaDataFields();
// "温度" (°C) and "饱和压力" (hPa).
const std::vector<FieldInfo>& VaporPressFields();
