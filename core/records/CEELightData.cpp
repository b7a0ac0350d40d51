// CEELightData.cpp - lighting energy of a room type: full-load hours and energy per area.
#include "records/CEELightData.h"

#include "base/Cp936.h"
#include "base/NumberText.h"
#include "base/Text.h"
#include "records/CPrRoomType.h"
#include "records/RecordsContext.h"
#include "settings/CVesStdSetting.h"
#include "CScheduleMgr.h"

#include <cmath>
#include <limits>

double CEELightData::GetWorkTime(int restDay) const {
  const std::string sch = restDay ? m_pRoomType->GetLightSchWEH(0) : m_pRoomType->GetLightSch(0);
  // Read as every reader of day texts reads them (a count of 0 or less adds no hours, it takes
  // none away), without a cap at 24 hours. A text that reader refuses (a value that is no number,
  // an item with two "*") has no hours.
  double hours = 0;
  const bool read = CScheduleMgr::ForEachDayItem(sch.c_str(), std::numeric_limits<int>::max(),
                                                 [&](size_t count, std::string_view text) {
                                                   double value = 0;
                                                   if (!ParseDouble(text, value) || !std::isfinite(value))
                                                     return false;
                                                   hours += static_cast<double>(count) * value;
                                                   return true;
                                                 });
  return read ? hours : 0.0;
}

int CEELightData::CalEnergyPerArea(bool useDesign) {
  if (!m_pRoomType)
    return 0;
  const double kW = m_pRoomType->GetLightQ(useDesign) / 1000.0; // W/m² to kW/m²
  m_dEnergyPerArea = GetWorkTime(1) * kW * kRestDaysPerYear + GetWorkTime(0) * kW * kWorkDaysPerYear;
  m_bKnown = m_pRoomType->HasFieldValue(CPrRoomType::kFieldLight, useDesign) &&
             m_pRoomType->HasFieldValue(CPrRoomType::kFieldLightSch, useDesign);
  return 1;
}

int CEELightData::CompareData(const CEELightData* a, const CEELightData* b) {
  return Cp936Compare(a->m_pRoomType->Name, b->m_pRoomType->Name);
}

int CEELightData::CompareData(const CEELightData* data, const char* name) {
  return Cp936Compare(data->m_pRoomType->GetName(), name ? name : "");
}

void CEELightData::GetLightDatas(SEBuilding* building, XList<CEELightData>& list, bool useDesign) {
  IRecordsContext* context = g_RecordsContext.Get("the spaces of a building by room type");
  if (!building || !context)
    return;
  for (const SSpaceLightUse& use : context->SpaceLightUses(*building, CVesStdSetting::g_stdSet.IsDoe2AreaEx())) {
    CEELightData* data = nullptr;
    for (int i = 0; i < list.Length() && !data; ++i)
      if (list[i].m_pRoomType && list[i].m_pRoomType->GetName() == use.usage)
        data = &list[i];
    if (!data) {
      data = new CEELightData(use.roomType);
      data->CalEnergyPerArea(useDesign);
      list.Append(data);
    }
    data->m_iCount += use.count;
    data->m_dArea += use.count * use.area;
  }
}
