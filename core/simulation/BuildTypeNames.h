// BuildTypeNames.h - the display names of the buildings of the performance comparison.
//
// The comparison building is the reference building or the base building as the applied standard's
// evaluation method says; the label product (product kind 3 of the architecture library's settings)
// calls it the comparison building and the design building the labelled building. Each function
// returns a constant text.
#pragma once

// "比对建筑" for product kind 3; else "基础建筑" under evaluation method 2; else "参照建筑".
const char* GetRefBuildTypeName();
// "比对建筑" for product kind 3; else "基础建筑" when bBase is non-zero, "参照建筑" when it is 0.
const char* GetRefBuildTypeName3(int bBase);
// GetRefBuildTypeName3(0).
const char* GetRefBuildTypeName2();
// "设计建筑"; "标识建筑" for product kind 3 when the label calculation's goal is 0.
const char* GetDesignBuildTypeName2();
// "比对节能率" for product kind 3, else "参照节能率".
const char* GetEnergyRatioName2();
