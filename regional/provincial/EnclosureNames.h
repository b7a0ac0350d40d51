// EnclosureNames.h - the names of enclosure types, orientations and item kinds in the provincial
// calculation reports, and the label of an envelope item built from them.
#pragma once

#include "ProvinceVariant.h"

#include <string>

// The name of an enclosure type (SEEnclosure::EnclosureType 1..22); "未知" for 0 and any other value.
std::string EnclosureTypeName(int type);
// The name of an orientation (Vesk::OrientType 0..6); −1 is "计算" in Guizhou and empty in
// Jiangsu; other values are empty.
std::string OrientName(int orient);
// The name of a weighted-mean item's kind (1..8: columns, beams, lintels, dormer parts); empty for
// kind 0 (an element) and other values.
std::string ItemKindName(int kind);
// The label of an item: its kind's name, or when that is empty its enclosure type's name; with the
// orientation, followed by "－" and the orientation's name (in Jiangsu only when that name is not
// empty).
std::string EnclosureLabel(int type, int kind, int orient, bool withOrient);
