// AntiHotChecks.h - which constructions the summer anti-heat tables of the Shenzhen book test, and
// the label of a row.
#pragma once

#include <string>

class SCalItem;
class TMatStruct;

// A residential wall is tested when its D is below 2.5, or from 2.5 to below 3.0 with a corrected K
// above 1.0 and below 1.5 (W/(m²·K)); comparisons at 2 decimals (limits: SZLimits, "隔热验算").
bool NeedsAntiHotCheck(double d, double k);
// The same for a construction: its stored D and corrected K.
bool NeedsAntiHotCheck(TMatStruct& construction);

// "外墙", or the construction's library group name when that is none of "梁柱", "热桥梁" and
// "热桥板"; then by the item's kind: 1, 2 and 8 "柱子", 3 "梁", 4 "窗过梁", 5 "老虎窗屋顶",
// 6 "老虎窗外墙"; other kinds keep the text.
std::string AntiHotRowLabel(const std::string& groupName, int itemKind);
std::string AntiHotRowLabel(const TMatStruct& construction, const SCalItem& item);

// The text of an orientation of the anti-heat table: "东向外墙", "南向外墙", "西向外墙", "北向外墙",
// "屋顶" for 0 to 4, "未知" otherwise.
std::string AntiHotOrientText(int orient);
