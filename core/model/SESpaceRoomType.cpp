// SESpaceRoomType.cpp - a space's room type: its name, record, conditioning and the features the
// usage gives.
#include "model/SESpace.h"

#include "model/SEBuilding.h"
#include "model/SEStorey.h"

#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "records/StairSpace.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "draftkernel/SGlobalSetting.h"

SEBuilding* SESpace::GetBuilding() const { return m_pStorey ? m_pStorey->GetBuilding() : nullptr; }

TWorkSet* SESpace::GetWorkSet() const {
  SEBuilding* b = GetBuilding();
  return b ? b->GetWorkSet() : nullptr;
}

std::string SESpace::GetSpaceCondition() const {
  const bool noFloor = HasFeature(kNoFloor);
  std::string name = noFloor && !m_sUsageNF.empty() ? m_sUsageNF : m_sUsage;
  TWorkSet* ws = GetWorkSet();
  if (!name.empty()) {
    const CRoomTypeList* list = ws ? CWorkSetRoomTypes::Of(ws) : nullptr;
    if (const CPrRoomType* rt = list ? list->GetRoomType(name.c_str()) : nullptr)
      name = rt->GetName();
  } else if (ws) {
    name = ws->GetSpaceType(m_sUsage.c_str());
  }
  return noFloor ? CRoomTypeList::GetRTNameForNF(name) : name;
}

CPrRoomType* SESpace::GetRoomType() const {
  TWorkSet* ws = GetWorkSet();
  CRoomTypeList* list = ws ? CWorkSetRoomTypes::Of(ws) : nullptr;
  return list ? list->GetRoomType(GetSpaceCondition().c_str()) : nullptr;
}

bool SESpace::IsConditioned() const {
  const CPrRoomType* rt = GetRoomType();
  return rt && rt->eZoneType == 0;
}

void SESpace::ApplyUsageFeatures() {
  if (archSet.GetProductKind() == 4)
    return;
  TWorkSet* ws = GetWorkSet();
  const CRoomTypeList* list = ws ? CWorkSetRoomTypes::Of(ws) : nullptr;
  const CPrRoomType* rt = list ? list->GetRoomType(m_sUsage.c_str()) : nullptr;
  const bool stair = IsStairSpaceType(m_sUsage);
  SetFeature(kStair, stair);
  if (rt && rt->IsCustom != 0) {
    SetFeature(kHeated, rt->GetHeating() != 0);
    SetFeature(kCooled, rt->eZoneType == 0);
    return;
  }
  const CCurEnvSetting* env = ws ? &ws->m_curEnvSetting : GetCurEnvSettingPtr();
  if (stair) {
    SetFeature(kHeated, env && env->GetBitInf(CCurEnvSetting::BI_STAIRWELL_HEATED) != 0);
    SetFeature(kCooled, false);
  } else if (m_sUsage == "封闭阳台") {
    SetFeature(kHeated, env && env->GetBitInf(CCurEnvSetting::BI_BALC_HEATED) != 0);
    SetFeature(kCooled, false);
  } else if (m_sUsage == "空房间") {
    SetFeature(kHeated | kCooled, false);
  } else if (m_sUsage != "厨房" && m_sUsage != "卫生间") {
    SetFeature(kHeated | kCooled, true);
  } else {
    const int en = CVesStdSetting::g_stdSet.GetAutoEnType();
    SetFeature(kHeated, en == 20 || en == 10 || en == 11);
    SetFeature(kCooled, false);
  }
}
