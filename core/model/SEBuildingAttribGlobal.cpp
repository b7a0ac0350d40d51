// SEBuildingAttribGlobal.cpp - global attribute keys of the building and its climate, and the
// air-conditioning energy-efficiency keys.
#include "model/SEBuilding.h"

#include "model/MatchOriAttribKey.h"

#include "settings/CCurEnvSetting.h"
#include "settings/COutWeaData.h"
#include "settings/CQxcsItemEx.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include <cstddef>

namespace {

// The figures the project settings carry for the building.
enum class EnvFigure { kBuildingType, kOrient, kShapeCoe, kExtSurfArea, kVolume, kArea };
// The switches of the working set.
enum class WorkSetFigure { kActiveBld, kEnclSeries, kShapeCoeStorey, kSunEgMode, kTopLiving };
// The climate figures of the project city.
enum class ClimateFigure { kColdestAvgT, kHeatingAvgT, kCityNo, kHeatingDays, kHDD18, kCDD26, kZoneCode };

struct SEnvKey {
  const char* key;
  EnvFigure figure;
};
struct SWorkSetKey {
  const char* key;
  WorkSetFigure figure;
};
struct SClimateKey {
  const char* key;
  ClimateFigure figure;
};

const SEnvKey kEnvKeys1[] = {{"建筑形状", EnvFigure::kBuildingType}, {"建筑朝向", EnvFigure::kOrient}};
const SWorkSetKey kWorkSetKeys[] = {
    {"被动主动建筑", WorkSetFigure::kActiveBld},
    {"围护结构系列", WorkSetFigure::kEnclSeries},
    {"体型系数超标时计算楼层", WorkSetFigure::kShapeCoeStorey},
    {"体形系数超标时计算楼层", WorkSetFigure::kShapeCoeStorey},
    {"太阳能集热方式", WorkSetFigure::kSunEgMode},
    {"顶层阁楼居住", WorkSetFigure::kTopLiving},
};
const SEnvKey kEnvKeys2[] = {
    {"体型系数", EnvFigure::kShapeCoe},   {"体形系数", EnvFigure::kShapeCoe}, {"外表面积", EnvFigure::kExtSurfArea},
    {"建筑体积", EnvFigure::kVolume},     {"建筑面积", EnvFigure::kArea},
};
const SClimateKey kClimateKeys[] = {
    {"最冷月平均外温", ClimateFigure::kColdestAvgT}, {"采暖期平均外温", ClimateFigure::kHeatingAvgT},
    {"城市编号", ClimateFigure::kCityNo},           {"采暖期天数", ClimateFigure::kHeatingDays},
    {"采暖度日数", ClimateFigure::kHDD18},          {"空调度日数", ClimateFigure::kCDD26},
    {"气候区划代码", ClimateFigure::kZoneCode},
};

template <class Entry, std::size_t N>
const Entry* FindKey(const Entry (&table)[N], const std::string& key) {
  for (const Entry& e : table)
    if (key == e.key)
      return &e;
  return nullptr;
}

double EnvValue(CCurEnvSetting& env, EnvFigure f, const SEBuilding& b) {
  switch (f) {
  case EnvFigure::kBuildingType:
    return env.GetBuildingType();
  case EnvFigure::kOrient:
    return static_cast<int>(env.GetBldgOrient());
  case EnvFigure::kShapeCoe:
    return env.GetBuildingShapeCoe();
  case EnvFigure::kExtSurfArea:
    return env.GetBuildingExtSurfArea();
  case EnvFigure::kVolume:
    return env.GetBuildingVolumn();
  case EnvFigure::kArea:
    return env.GetBuildingArea(&b);
  }
  return 0.0;
}

double WorkSetValue(const TWorkSet& ws, WorkSetFigure f) {
  switch (f) {
  case WorkSetFigure::kActiveBld:
    return ws.GetActiveBldFlg();
  case WorkSetFigure::kEnclSeries:
    return ws.GetEnclSeriesFlg();
  case WorkSetFigure::kShapeCoeStorey:
    return ws.GetJSCalcStoreyFlag();
  case WorkSetFigure::kSunEgMode:
    return ws.GetXZSunEgMode();
  case WorkSetFigure::kTopLiving:
    return ws.GetTopLivingSpcFlg();
  }
  return 0.0;
}

// The climate zone of GB 50176-2016 (its 二级区划) that the region texts of a climate record name,
// as a number: ten times the zone (严寒 1, 寒冷 2, 夏热冬冷 3, 夏热冬暖 4, 温和 5) plus the sub-zone
// (A 1, B 2, C 3), so 2B gives 22 and 5A gives 51. The record names it as region and sub-region
// ("寒冷", "B区"; "寒冷地区" too) or as the zone code itself ("2B", in either text); a zone without a
// sub-zone gives the tens alone (寒冷: 20). 0 when the texts name no zone.
int ZoneCodeOf(const std::string& region, const std::string& subRegion) {
  static const char* const kZones[] = {"严寒", "寒冷", "夏热冬冷", "夏热冬暖", "温和"};
  const auto sub = [](const std::string& text) {
    for (int i = 0; i < 3; ++i) {
      const char letter[2] = {static_cast<char>('A' + i), 0};
      if (text == letter || text == std::string(letter) + "区")
        return i + 1;
    }
    return 0;
  };
  // The code "1A".."5B" in one text.
  for (const std::string* text : {&region, &subRegion})
    if (text->size() == 2 && (*text)[0] >= '1' && (*text)[0] <= '5') {
      const int s = sub(text->substr(1));
      if (s > 0)
        return ((*text)[0] - '0') * 10 + s;
    }
  std::string name = region;
  if (name.size() > 6 && name.compare(name.size() - 6, 6, "地区") == 0)
    name.resize(name.size() - 6);
  for (int z = 0; z < 5; ++z)
    if (name == kZones[z])
      return (z + 1) * 10 + sub(subRegion);
  return 0;
}

// The climate figure of the current project's city: the standard's outdoor-climate row of the city
// when it holds a valid value, else the project's climate record. Without project settings nothing
// is known: status 0, and -1 for the heating-period temperature, whose missing value fails the
// query as a missing record value does.
void ClimateValue(ClimateFigure f, double& value, int& status) {
  CCurEnvSetting* env = GetCurEnvSettingPtr();
  if (!env) {
    value = 0.0;
    status = f == ClimateFigure::kHeatingAvgT ? -1 : 0;
    return;
  }
  CQxcsItemEx& city = env->GetQXCS();
  const COutWeaItm* row = COutWeaData::gs_OutWea.FindWeaDataByCityName(env->GetOnlyCity());
  switch (f) {
  case ClimateFigure::kColdestAvgT:
    value = city.GetColdestAvgTemp();
    return;
  case ClimateFigure::kHeatingAvgT:
    if (row && row->IsAvrgOutTValid())
      value = row->m_dAvrgOutT;
    else if (!city.GetHeatingPeriodAvgTemp(value)) {
      value = 0.0;
      status = -1;
    }
    return;
  case ClimateFigure::kCityNo:
    value = city.m_iNo;
    return;
  case ClimateFigure::kHeatingDays:
    value = row && row->IsHeatDayNumValid() ? row->m_iHeatDayNum : city.m_iHsDay;
    return;
  case ClimateFigure::kHDD18:
    if (row && row->IsHDD18Valid())
      value = row->m_dHDD18;
    else if (!city.GetHDD18(value))
      status = 0;
    return;
  case ClimateFigure::kZoneCode:
    value = ZoneCodeOf(city.GetRegion(), city.GetSubRegion());
    if (value == 0.0)
      status = 0;
    return;
  case ClimateFigure::kCDD26:
    if (row && row->IsCDD26Valid())
      value = row->m_dCDD26;
    else if (!city.GetCDD26(value))
      status = 0;
    return;
  }
}

} // namespace

bool SEBuilding::CalcGlobalAttr(const std::string& key, double& value, int& status) {
  // The building's project settings: those of its working set, else the current ones (as the
  // building was made with). Without either the figure is not available.
  auto fromEnv = [&](EnvFigure f) {
    CCurEnvSetting* env = m_pWorkSet ? &m_pWorkSet->m_curEnvSetting : GetCurEnvSettingPtr();
    if (env) {
      value = EnvValue(*env, f, *this);
    } else {
      value = 0.0;
      status = 0;
    }
    return true;
  };
  if (const SEnvKey* e = FindKey(kEnvKeys1, key))
    return fromEnv(e->figure);
  if (const SWorkSetKey* e = FindKey(kWorkSetKeys, key)) {
    if (m_pWorkSet) {
      value = WorkSetValue(*m_pWorkSet, e->figure);
    } else {
      value = 0.0;
      status = 0;
    }
    return true;
  }
  if (const SEnvKey* e = FindKey(kEnvKeys2, key))
    return fromEnv(e->figure);
  if (key == "建筑功能类型") {
    value = CalBldUseTypeMaxVal();
    return true;
  }
  int useType = 0;
  if (MatchUseTypeAttribKey(key, "建筑功能分类面积", useType)) {
    value = CalBldUseTypeAreaVal(useType);
    return true;
  }
  if (const SClimateKey* e = FindKey(kClimateKeys, key)) {
    ClimateValue(e->figure, value, status);
    return true;
  }
  return false;
}

bool SEBuilding::CalcDornAttr(const std::string& key, double& value, int& precision) {
  if (!m_pWorkSet)
    return false;
  // The design block, then the reference block; decimals as the energy-efficiency forms show them.
  static const struct {
    const char* key;
    double CDornSimuPara::*field;
    int decimals;
  } kKeys[] = {
      {"单位风量耗功率", &CDornSimuPara::EnPerUSF, 3}, {"热水系统输送能效比", &CDornSimuPara::EnPerEHW, 5},
      {"冷水系统输送能效比", &CDornSimuPara::EnPerECW, 5}, {"锅炉热效率", &CDornSimuPara::BE, 3},
      {"冷源性能系数", &CDornSimuPara::CSCOP, 2},
  };
  static const std::string kRefSuffix = "-参照";
  const CDornOptions& dorn = m_pWorkSet->m_dornOptions;
  for (const auto& k : kKeys) {
    if (key == k.key) {
      value = dorn.SimuParaDesin.*k.field;
      precision = k.decimals;
      return true;
    }
    if (key == k.key + kRefSuffix) {
      value = dorn.SimuParaRef.*k.field;
      precision = k.decimals;
      return true;
    }
  }
  return false;
}
