// SEBuildingSummary.cpp - the building's summary rows, the opening labels of the whole building,
// the existence checks (unheated closed balconies, stair spaces, seasonal user shading), the space
// usages, the all-covered user-shading check and the folding of user shading into constructions.
#include "model/SEBuilding.h"

#include "model/CBldgScanner.h"
#include "model/CUserInpShdScScanner.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"
#include "records/SObjectTipEx.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "draftkernel/XStringList.h"

namespace {

// A wall next to an unheated balcony or a closed-balcony space; the walk stops at the first.
class CUnHeatBalcScanner : public CBldgScanner {
public:
  R OnWallBegin(SEWall& w) override {
    if (w.GetEnclosureType() != SEEnclosure::kBalconyAdjWall)
      return CScanner::kContinue;
    m_iFound = 1;
    return CScanner::kAbort;
  }
  R OnSpaceBegin(SESpace& s) override {
    if (!s.IsClosedBalc())
      return CScanner::kContinue;
    m_iFound = 1;
    return CScanner::kAbort;
  }
  int m_iFound = 0;
};

// A stair space; the walk stops at the first.
class CStairSpaceScanner : public CBldgScanner {
public:
  R OnSpaceBegin(SESpace& s) override {
    if (!s.IsStairSpace())
      return CScanner::kContinue;
    m_iFound = 1;
    return CScanner::kAbort;
  }
  int m_iFound = 0;
};

// A window facing o (-1 any) with user-entered shading whose summer and winter coefficients
// differ; the walk stops at the first.
class CSeasonScDifScanner : public CBldgScanner {
public:
  explicit CSeasonScDifScanner(int o) : m_iOrient(o) {}
  R OnWindowBegin(SEWindow& w) override {
    if (m_iOrient != -1 && w.CalOrientType1() != m_iOrient)
      return CScanner::kContinue;
    if (!w.IsUserInputShading() || !w.IsScSeasonDif())
      return CScanner::kContinue;
    m_iFound = 1;
    return CScanner::kAbort;
  }
  int m_iFound = 0;

private:
  int m_iOrient;
};

} // namespace

void SEBuilding::GetObjTips(XList<SObjectTipEx>& tips) const {
  auto area = [](double v) { return StrFormat("%.2f", v); };
  tips.Append(new SObjectTipEx("建筑面积", area(CalBuildingArea()), "(m2)，节能计算面积，按外墙皮"));
  tips.Append(new SObjectTipEx("地上面积", area(CalBudAreaAboveGround()), "(m2)，地上节能计算面积，按外墙皮"));
  tips.Append(new SObjectTipEx("地下面积", area(CalBudAreaUnderGround()), "(m2)，地下节能计算面积，按外墙皮"));
  tips.Append(new SObjectTipEx("地上高度", area(CalHeightAboveGround()), "(m)"));
  tips.Append(new SObjectTipEx("地上层数", StrFormat("%d", CalNumStoreyAboveGround()), ""));
  tips.Append(new SObjectTipEx("地下层数", StrFormat("%d", CalNumStoreyUnderGround()), ""));
  tips.Append(new SObjectTipEx("控温面积", area(CalAirControlArea(true)), "(m2)，空调采暖面积，按轴线"));
  tips.Append(new SObjectTipEx("不控温面积", area(CalAirControlArea(false)), "(m2)，不空调采暖面积，按轴线"));
}

bool SEBuilding::GetExtOpeningLabels(XStringList& labels) const { return GetExtWinLabels(-999, 999, labels); }

int SEBuilding::HasUnHeatClosedBalc() {
  CUnHeatBalcScanner s;
  Scan(s);
  return s.m_iFound;
}

int SEBuilding::HasStairSpc() {
  CStairSpaceScanner s;
  Scan(s);
  return s.m_iFound;
}

bool SEBuilding::HasUserInpShdAndScSeasonDif() {
  CSeasonScDifScanner s(-1);
  Scan(s);
  return s.m_iFound != 0;
}

int SEBuilding::ConvertUserInpShdSc(int season) {
  CUserInpShdScScanner s(season);
  Scan(s);
  DropCachedList();
  for (const CUserInpShdScScanner::Skipped& w : s.GetSkipped())
    adsout << "\n 外窗 \"" << w.label << "\" 的构造 (编号 " << w.structId
           << ") 不在构造库中, 其自定义遮阳系数未折算入构造.";
  return static_cast<int>(s.GetSkipped().size());
}

void SEBuilding::GetSpaceUsages(XStringList& usages, XList<double>& areas) const {
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].GetSpaceUsages(usages, areas);
}

int SEBuilding::ChkAllCoverInputExtShading(int o, int a, int b) const {
  int result = -1;
  for (int i = 0; i < m_storeys.Length(); ++i) {
    const XList<SESpace>& spaces = m_storeys[i].GetSpaces();
    for (int j = 0; j < spaces.Length(); ++j) {
      const SESpace& sp = spaces[j];
      if (sp.IsClosedBalc())
        continue;
      const int r = sp.ChkAllCoverInputExtShading(o, a, b);
      if (r == 0)
        return 0;
      if (r == 1)
        result = 1;
    }
  }
  return result;
}
