// GetStructDatByKey.h - construction data of the building by construction group key ("外墙", "屋顶",
// "周边地面" ...): the group-key predicates, the constructions of a group that the building uses and
// the filter of weighted items by group.
//
// The collection of the weighted-mean items and constructions of a key walks the building model;
// this header holds what reads the key, the library and a collected list. The working set is the
// current one.
#pragma once

#include "foundation/DStack.h"

#include <string_view>

class SCalMeanValue;
class SEBuilding;
class TItemGroup;
class TMatStruct;

// True for the keys that collect the girders and columns of the exterior walls: exactly "梁柱", "梁",
// "柱", "柱子" or "长柱子" (no trimming, case as written).
bool IsGirderColKey(std::string_view key);

// Keeps the items whose construction id the current working set's library holds in the group `key`
// (every item goes without a working set); the kept items stay in their order.
void LeaveItemsByStructKey(const char* key, SCalMeanValue& items);

// Appends to `used` the constructions of the group that the building applies, in the group's order;
// of a group whose name contains "地面" its first construction, used or not. 0 without a building;
// else 1 when `used` is not empty afterwards (entries there before count).
int GetUsedStruct(TItemGroup& group, DStack<TMatStruct>& used, SEBuilding* building);
// The same for the group of that name in the current working set's library; 0 when there is none.
int GetUsedStruct(const char* key, DStack<TMatStruct>& used, SEBuilding* building);
