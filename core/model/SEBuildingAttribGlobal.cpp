// SEBuildingAttribGlobal.cpp - global attribute keys of the building and its climate, and the
// air-conditioning energy-efficiency keys.
#include "model/SEBuilding.h"

#include "model/MatchOriAttribKey.h"

#include "settings/CCurEnvSetting.h"
#include "settings/COutWeaData.h"
#include "settings/CQxcsItemEx.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/NumberText.h"
#include "base/SaidOnce.h"
#include "base/StrFormat.h"

#include <cstddef>
#include <optional>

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

// The climate figure of the current project's city: the standard's outdoor-climate row of the city
// when it holds a valid value, else the project's climate record. Without project settings nothing
// is known: status 0, and -1 for the heating-period temperature, whose missing value fails the
// query as a missing record value does.
void RecordClimateValue(ClimateFigure f, double& value, int& status) {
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
    value = COutWeaItm::ZoneCodeOf(city.GetRegion(), city.GetSubRegion());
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

// The figure, or nothing when it is not known.
std::optional<double> KnownClimateValue(ClimateFigure f) {
  double value = 0.0;
  int status = 1;
  RecordClimateValue(f, value, status);
  return status == 1 ? std::optional<double>(value) : std::nullopt;
}

// Whether the project city's degree days contradict the zone its record names (GB 50176-2016 Table
// 4.1.2; DegreeDaysContradictZone): then the record decides no zone, and the city, its figures and
// its zone are named once per command.
bool CityClimateContradicts() {
  CCurEnvSetting* env = GetCurEnvSettingPtr();
  if (!env)
    return false;
  const std::optional<double> hdd = KnownClimateValue(ClimateFigure::kHDD18);
  const std::optional<double> cdd = KnownClimateValue(ClimateFigure::kCDD26);
  CQxcsItemEx& city = env->GetQXCS();
  const int zone = COutWeaItm::ZoneCodeOf(city.GetRegion(), city.GetSubRegion());
  if (!hdd || !COutWeaItm::DegreeDaysContradictZone(zone, *hdd, cdd))
    return false;
  SayOnce(StrFormat("\n城市“%s”的气象记录自相矛盾：采暖度日数HDD18=%s、空调度日数CDD26=%s与其气候区“%s%s”不符"
                    "（GB 50176-2016 表4.1.2），不取其度日数与气候区；依气候区的检查为“未知结论”。",
                    env->GetCity(), FormatGeneral(*hdd), cdd ? FormatGeneral(*cdd) : std::string("无"), city.GetRegion(),
                    city.GetSubRegion()));
  return true;
}

// The climate figure as the rule files read it: a record that contradicts itself gives none of the
// figures the zone is decided by (HDD18, CDD26, the zone code).
void ClimateValue(ClimateFigure f, double& value, int& status) {
  RecordClimateValue(f, value, status);
  const bool zoneFigure = f == ClimateFigure::kHDD18 || f == ClimateFigure::kCDD26 || f == ClimateFigure::kZoneCode;
  if (zoneFigure && status == 1 && CityClimateContradicts()) {
    value = 0.0;
    status = 0;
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
