// SVeskUtil.cpp - display texts of the check status, the energy-consumption kinds and orientations.
#include "foundation/SVeskUtil.h"

#include "foundation/FaceMerge.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "cad/AcDbFace.h"

#include <iterator>

namespace {

// Names of the energy-consumption kinds, indexed by their code.
const char* const kEnergyKinds[] = {
    "自动",                   "采暖空调耗电指数",       "空调耗电指数",   "采暖耗电指数",
    "采暖空调耗电量",         "空调耗电量",             "采暖耗电量",     "耗冷耗热量",
    "耗冷量",                 "耗热量",                 "耗热量指标",     "耗煤量指标",
    "限值法",                 "耗热量耗冷量指标",       "采暖耗热量指标", "空调耗冷量指标",
    "耗热量耗冷量耗电量指标", "采暖空调耗电量指标",     "采暖耗电量指标", "空调耗电量指标",
    "瓦度值",                 "标准煤",                 "总能耗",         "全能耗（云南）",
    "全年供暖和空调总耗电量", "供冷耗电量",             "供暖耗电量",     "空调供暖和照明能耗",
    "空调和照明能耗",         "供暖和照明能耗",         "空调能耗",       "供暖能耗",
    "照明能耗",               "采暖能耗",               "空调供暖能耗",   "总能耗指标",
};

// Orientation texts from -1 (undetermined) to 5 (down).
const char* const kOrients[] = {"待定", "东", "南", "西", "北", "上", "下"};

} // namespace

const char* SVeskUtil::GetCheckStatus(Vesk::CheckStatus status) {
  switch (status) {
  case Vesk::kCheckSatisfied:
    return "满足";
  case Vesk::kCheckNotNeeded:
    return "不需要";
  case Vesk::kCheckFailed:
  case Vesk::kCheckFailedTradeOff:
    return "不满足";
  case Vesk::kCheckUnknown:
    return "未知结论";
  }
  return "";
}

const char* SVeskUtil::GetECKindStr(int energyType) {
  if (energyType < 0 || energyType >= static_cast<int>(std::size(kEnergyKinds)))
    energyType = 0;
  return kEnergyKinds[energyType];
}

const char* SVeskUtil::GetOriDesc(int orient) {
  if (orient < -1 || orient + 1 >= static_cast<int>(std::size(kOrients)))
    return nullptr;
  return kOrients[orient + 1];
}

bool SVeskUtil::CalRoofOutline3d2(const std::vector<AcDbEntity*>& entities, DList<SPoly3d>& out, double) {
  std::vector<SFaceGroup> groups;
  for (AcDbEntity* ent : entities)
    if (const AcDbFace* face = AcDbFace::cast(ent))
      AddFaceToGroups(groups, face);
  CPoly3dReceiver receiver(out);
  MergeFaceGroups(groups, receiver);
  adsout << StrFormat("\n已经把%ld个面转换成了%ld个多边形", receiver.faceTotal, receiver.accepted);
  return true;
}
