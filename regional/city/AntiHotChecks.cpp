// AntiHotChecks.cpp - the rows of the Shenzhen book's anti-heat tables.
#include "city/AntiHotChecks.h"

#include "city/SZLimits.h"
#include "city/SZVerdict.h"

#include "library/TMatStruct.h"
#include "model/SCalItem.h"

bool NeedsAntiHotCheck(double d, double k) {
  const auto v = SZVariant::kResidential;
  const auto s = SZSection::kAntiHot;
  // By full values: a wall of D 2.499 lies below 2.5 and is tested, though it reads 2.50.
  const SZVerdict low = SZBelow(d, SZLimit(v, s, "D低"));
  const SZVerdict middle = SZAnd(SZAnd(SZAtLeast(d, SZLimit(v, s, "D低")), SZBelow(d, SZLimit(v, s, "D高"))),
                                 SZAnd(SZBelow(SZLimit(v, s, "K低"), k), SZBelow(k, SZLimit(v, s, "K高"))));
  // A construction that cannot be judged is tested rather than left out.
  return SZOr(low, middle) != SZVerdict::kFail;
}

bool NeedsAntiHotCheck(TMatStruct& construction) {
  return NeedsAntiHotCheck(construction.GetDValue(), construction.GetUValue(0));
}

std::string AntiHotRowLabel(const std::string& groupName, int itemKind) {
  std::string label = "外墙";
  if (groupName != "梁柱" && groupName != "热桥梁" && groupName != "热桥板")
    label = groupName;
  switch (itemKind) {
  case 1:
  case 2:
  case 8:
    return "柱子";
  case 3:
    return "梁";
  case 4:
    return "窗过梁";
  case 5:
    return "老虎窗屋顶";
  case 6:
    return "老虎窗外墙";
  default:
    return label;
  }
}

std::string AntiHotRowLabel(const TMatStruct& construction, const SCalItem& item) {
  const TTreeItem* group = construction.GetParent();
  return AntiHotRowLabel(group ? group->GetName() : std::string(), item.m_iType);
}

std::string AntiHotOrientText(int orient) {
  static const char* const kTexts[] = {"东向外墙", "南向外墙", "西向外墙", "北向外墙", "屋顶"};
  return orient >= 0 && orient <= 4 ? kTexts[orient] : "未知";
}
