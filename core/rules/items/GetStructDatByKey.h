// GetStructDatByKey.h - construction data of the building by construction group key ("外墙", "屋顶",
// "周边地面" ...): the weighted-mean items and the constructions of the envelope parts a key names,
// the group-key predicates, the constructions of a group that the building uses and the filters of
// weighted items by group and by the system labels of a floor's two spaces.
//
// A key collects from the building's exterior walls (with girders, columns and bay-window slabs) or
// from its elements of one class, with the model's counting switches (g_iBaySlabMode,
// g_iBayWinMode, g_nCalUnHeatSpcTopFlrMode, g_nDepartWallMode) and the working set's thermal method
// set for that one collection and put back on every way out. The working set is the current one.
#pragma once

#include "VeskOrient.h"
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
// (every item goes without a working set); the kept items stay in their order. The model's thinning
// (SCalMeanValue::LeaveItemsByStructKey) with the current working set.
void LeaveItemsByStructKey(const char* key, SCalMeanValue& items);

// Appends to `used` the constructions of the group that the building applies, in the group's order;
// of a group whose name contains "地面" its first construction, used or not. 0 without a building;
// else 1 when `used` is not empty afterwards (entries there before count).
int GetUsedStruct(TItemGroup& group, DStack<TMatStruct>& used, SEBuilding* building);
// The same for the group of that name in the current working set's library; 0 when there is none.
int GetUsedStruct(const char* key, DStack<TMatStruct>& used, SEBuilding* building);

// Appends to `items` the weighted items of the envelope parts that `key` names (orientation `o`
// where the key takes one; -1 all) and to `used` the constructions a key of no parts names, then,
// with `merge`, condenses `items` by construction and value (by item type too for "外墙") and always
// sorts it heaviest first. Neither list is emptied first. A key the table does not know looks its
// library group up (GetUsedStruct). 1 when either list holds an entry afterwards, else 0; 0 and
// nothing touched without a building.
int GetStructDatByKey_Old(SEBuilding* building, const char* key, SCalMeanValue& items, DStack<TMatStruct>& used,
                          Vesk::OrientType o, bool merge);
int GetStructDatByKey(SEBuilding* building, const char* key, SCalMeanValue& items, DStack<TMatStruct>& used,
                      Vesk::OrientType o, bool merge);
// Merged.
int GetStructDatByKey(SEBuilding* building, const char* key, SCalMeanValue& items, DStack<TMatStruct>& used,
                      Vesk::OrientType o);
// The constructions alone: those the key appends itself, then the library construction (any group)
// of each collected item in the items' order (items of an unknown construction skipped; a
// construction met twice is listed twice). 1 when `used` is not empty afterwards.
int GetStructDatByKey(SEBuilding* building, const char* key, DStack<TMatStruct>& used, Vesk::OrientType o);

// Keeps the floors whose two spaces do not carry the same system label: removes the items without
// an element or without a left space, and those whose left and right spaces carry the same
// non-empty label (a missing right space has an empty label). The rest stay in their order.
void RemoveSameSideSpcItems(SCalMeanValue& items);
