// AdjustRemark.h - the correction coefficient a material's remark asks for ("修正系数=0.8"), which a
// new layer of that material takes.
#pragma once

#include <string>

// Finds "修正系数=" in `text`; the number that follows is taken into `factor` when it lies between
// 0.001 and 3 inclusive. False, `factor` untouched, without the marker or with another number.
bool ParseAdjustFromRemark(const std::string& text, double& factor);
