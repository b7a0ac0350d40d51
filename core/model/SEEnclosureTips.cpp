// SEEnclosureTips.cpp - the kind description of an enclosure and the tips of floors, roofs and the
// first rows of walls (what the 3D view shows of them).
#include "model/SEEnclosure.h"
#include "model/SEMainEnclosure.h"

#include "model/ObjectTipRows.h"
#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SESpace.h"

#include "library/TMatStruct.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"

namespace {

const char* PartyWallDesc(const SESpace* left, const SESpace* right) {
  if (!left || !right)
    return "户墙";
  const bool l = left->IsStairSpace();
  const bool r = right->IsStairSpace();
  if (l && r)
    return "内墙";
  return !l && !r ? "分户墙" : "户墙";
}

const char* FacadeName(int o) {
  switch (o) {
  case Vesk::kEast: return "东";
  case Vesk::kSouth: return "南";
  case Vesk::kWest: return "西";
  case Vesk::kNorth: return "北";
  default: return nullptr;
  }
}

bool IsOneOf(int t, std::initializer_list<int> kinds) {
  for (int k : kinds)
    if (t == k)
      return true;
  return false;
}

} // namespace

void SEEnclosure::GetObjDesc(std::string& desc) const {
  SEEnclosure& self = const_cast<SEEnclosure&>(*this);
  const int t = self.GetEnclosureType2();
  const bool isVirtual = HasFeature(kVirtual);
  const bool adiabatic = HasFeature(kAdiabatic);
  const bool bayPart = HasFeature(kBayWindowPart);
  switch (t) {
  case kExtWall:
  case kGableWall: desc = isVirtual ? "虚墙" : bayPart ? "凸窗侧板" : !adiabatic ? "外墙" : "绝热墙"; break;
  case kInnerWall: desc = isVirtual ? "虚墙" : !adiabatic ? "内墙" : "绝热墙"; break;
  case kExtWindow: desc = HasFeature(kLouver) ? "天窗" : HasFeature(kCurtainWall) ? "玻璃幕墙" : "外窗"; break;
  case kInnerWindow: desc = "内窗"; break;
  case kExtDoor: desc = "外门"; break;
  case kInnerDoor: desc = "内门"; break;
  case kRoof: desc = adiabatic ? "绝热楼板" : bayPart ? "凸窗顶板" : "屋顶"; break;
  case kGroundFloor: desc = "非周边地面"; break;
  case kFloorSlab: desc = isVirtual ? "虚楼板" : "楼板"; break;
  case kPartyWall: desc = PartyWallDesc(GetLeftSpace(), GetRightSpace()); break;
  case kEntranceDoor: desc = "户门"; break;
  case kOverhangFloor: desc = bayPart ? "凸窗底板" : "挑空楼板"; break;
  case kUndergroundWall: desc = "地下墙"; break;
  case kBalconyExtDoor: desc = "阳台外门"; break;
  case kClosedBalconyDoor: desc = "不采暖封闭阳台门"; break;
  case kExpansionJointWall: desc = "伸缩(沉降)缝"; break;
  case kSeismicJointWall: desc = "抗震缝"; break;
  case kBalconyAdjWall: desc = "与非采暖阳台相邻外墙"; break;
  case kClosedBalconyWindow: desc = "不采暖封闭阳台窗"; break;
  case kPerimeterGround: desc = "周边地面"; break;
  case kPerimeterRoof: {
    const TWorkSet* ws = GetCurWorkSetPtr();
    desc = adiabatic ? "绝热楼板" : ws && ws->IfUseAntiFireBar(1) ? "屋顶防火隔离带" : "周边屋顶";
    break;
  }
  case kBalconyExtWall: desc = "非采暖阳台外墙"; break;
  case kBalconyExtWindow: desc = "非采暖阳台外窗"; break;
  case kBalconyBottomSlab: desc = "非采暖阳台接触室外底板"; break;
  case kBalconyTopSlab: desc = "非采暖阳台接触室外顶板"; break;
  default: desc = "未知"; break;
  }
}

void SEMainEnclosure::GetObjTips(XList<SObjectTipEx>& tips) const {
  using namespace TipRows;
  SEMainEnclosure& self = const_cast<SEMainEnclosure&>(*this);
  const int t = self.GetEnclosureType2();
  std::string desc;
  GetObjDesc(desc);
  Add(tips, "构件类型", Alias(desc), "");

  const Vesk::OrientType o = self.CalOrientType1();
  const bool roof = t == kRoof || t == kPerimeterRoof;
  if (IsOneOf(t, {kExtWall, kGableWall, kRoof, kPerimeterRoof, kOverhangFloor, kGroundFloor, kPerimeterGround,
                  kBalconyExtWall, kBalconyTopSlab})) {
    if (o == Vesk::kDown && roof)
      adsout << "\nError roof normal!";
    else if (const char* facade = FacadeName(o))
      Add(tips, "朝向", facade, "");
  }
  Add(tips, "构造名称", GetStructName(), "");

  TMatStruct* st = GetApplyStruct();
  const bool exterior = self.IsExterior();
  if (IsOneOf(t, {kGroundFloor, kPerimeterGround, kUndergroundWall})) {
    if (st)
      Add(tips, "材料热阻R", F2(st->CalcMatR()), kUnitR);
  } else {
    Add(tips, "主体K值", F2(SEStructElement::GetUValue()), kUnitK);
    Add(tips, "主体D值", F2(GetDValue()), "");
    if (exterior)
      Add(tips, "主体ρ值", F2(GetRou()), "");
  }

  if (t == kExtWall || t == kGableWall) {
    SCalMeanValue mean;
    AddCalKD(mean);
    Add(tips, "平均K值", F2(mean.CalMeanValue()), kUnitK);
    Add(tips, "平均D值", F2(mean.CalMeanValueEx()), "");
    if (exterior)
      Add(tips, "平均ρ值", F2(mean.CalMeanValue(SCalItem::kValRou)), "");
  }

  Add(tips, "外廓面积", F2(GetBaseArea()), kUnitM2);
  Add(tips, "传热面积", F2(GetBodyArea()), kUnitM2);

  if (HasFeature(kAdiabatic)) {
    Add(tips, "外边界", "绝热", "");
    return;
  }
  if (IsOneOf(t, {kExtWall, kGableWall, kRoof, kPerimeterRoof}) && o != Vesk::kDown)
    AppendInnerSurfMaxT(tips, st, o);
}
