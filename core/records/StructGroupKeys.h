// StructGroupKeys.h - the construction group key of drawing objects: the free functions beside the
// CPrThermoObject group-key statics (StructGroupKeys.cpp).
//
// A key is one of the constant texts "屋顶", "外墙", "内墙", "户墙", "分户墙", "阳台隔墙",
// "非控温隔墙", "控温与非控温空间隔墙", "地下墙", "栏板", "虚墙", "卫生隔断", "女儿墙", "未知墙",
// "幕墙", "梁柱", "外窗", "内窗", "阳台隔窗", "阳台外窗", "天窗", "外门", "内门", "户门",
// "封闭阳台门", "开敞阳台外门", "挑空楼板", "未知". Project bit 14 counts a closed balcony as part of the
// room next to it.
#pragma once

#include "cad/AcDbObjectId.h"

class TDbWall;

// An exterior wall with an outer space (kind 1) on one side and a closed balcony on the other.
int IsClosedBalcExtWall(const TDbWall* wall);
int IsClosedBalcExtWall(AcDbObjectId wallId);
// A wall whose balcony external-wall flag is set.
int HasClosedBalcExtWallFlagExtWall(AcDbObjectId wallId);
const char* GetInnerWallGroupKey(const TDbWall* wall);
const char* GetHouseholdWallGroupKey(const TDbWall* wall);
const char* GetHostWallWinGroupKey(AcDbObjectId wallId);
// Heated (for the heating energy types 10, 11, 13, 16-20 of the standard) or air-conditioned; a
// space that does not open counts as both.
bool IsSpaceConditioned(AcDbObjectId spaceId);
