// GetStructDatByKey.h - construction data of the building by construction group key ("外墙", "屋顶",
// "周边地面" ...): the group-key predicates.
//
// The collection of the weighted-mean items and constructions of a key walks the building model;
// this header holds what reads the key alone.
#pragma once

#include <string_view>

// True for the keys that collect the girders and columns of the exterior walls: exactly "梁柱", "梁",
// "柱", "柱子" or "长柱子" (no trimming, case as written).
bool IsGirderColKey(std::string_view key);
