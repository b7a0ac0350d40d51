// HatchPatterns.h - the hatch patterns that drawings of this platform know by name.
//
// A hatch names its pattern; only a pattern the platform knows can be made into a hatch. Known are
// "SOLID" (a solid fill), the patterns that the shipped material libraries name for their
// materials ("钢筋混凝土", "砖", "砂灰土", "隔热材料01") and the plaster pattern "粉刷". Names
// compare exactly, byte for byte ("solid" is not "SOLID"). Nothing is rendered on this platform, so a
// pattern is a name only: no line families are kept.
#pragma once

#include <string>
#include <vector>

// Whether a hatch of this pattern can be made.
bool IsKnownHatchPattern(const std::string& name);
// Every known pattern, in table order.
std::vector<std::string> KnownHatchPatterns();
