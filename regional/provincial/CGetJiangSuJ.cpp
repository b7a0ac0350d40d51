// CGetJiangSuJ.cpp - the Jiangsu rule set's solar radiation provider.
#include "CGetJiangSuJ.h"

#ifdef VESK_PROVINCE_JIANGSU
#include "CSRSubTableSet_Prov.h"
#include "DesignDayClimate.h"

#include "CQxcsItem.h"
#include "cad/EdPrompts.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CQxcsItemEx.h"
#include "settings/SettingsContext.h"

#include <algorithm>

namespace {
constexpr int kRows = 5; // east, south, west, north, up
constexpr int kHours = CSRColumn_Prov::kHours;
float s_J[kRows][kHours] = {};
std::string s_error;
// The table's orientation code of each row.
constexpr int kRowOrient[kRows] = {CSRSubTable_Prov::E, CSRSubTable_Prov::S, CSRSubTable_Prov::W,
                                   CSRSubTable_Prov::N, CSRSubTable_Prov::H};
} // namespace

double CGetJiangSuJ::GetJ(int hour, Vesk::OrientType orient) {
  if (hour < CSRColumn_Prov::kFirstHour || hour > CSRColumn_Prov::kLastHour)
    return 0.0;
  const int row = orient >= Vesk::kEast && orient <= Vesk::kUp ? orient : Vesk::kNorth;
  return s_J[row][hour - CSRColumn_Prov::kFirstHour];
}

void CGetJiangSuJ::OnCityChanged() { LoadJiangSuJ(); }

bool LoadJiangSuJ(const CQxcsItem& city) {
  const bool provincial = city.m_sProvince == Province::kProvinceName;
  CSRSubTableSet_Prov& set = provincial ? ProvSunRadSet() : NatSunRadSet();
  const int grade = provincial ? Province::kProvGrade : city.m_iTransparent;
  const std::optional<double> latitude = RecordValue(city, "v3");
  if (!latitude || !set.Load(*latitude, grade)) {
    for (auto& row : s_J)
      std::fill(std::begin(row), std::end(row), 0.0f);
    // The same failure (a missing table file, city after city) is said once, not at every load.
    const std::string error = !latitude ? NoLatitudeMessage(city) : set.GetError();
    if (error != s_error)
      acutPrintf("\n%s", error.c_str());
    s_error = error;
    return false;
  }
  s_error.clear();
  for (int r = 0; r < kRows; ++r)
    for (int i = 0; i < kHours; ++i)
      s_J[r][i] = static_cast<float>(set.Tol.GetData(kRowOrient[r], CSRColumn_Prov::kFirstHour + i));
  return true;
}

bool LoadJiangSuJ() {
  CCurEnvSetting* env = GetCurEnvSettingPtr();
  if (env == nullptr) {
    s_error = "没有项目城市";
    return false;
  }
  return LoadJiangSuJ(env->GetQXCS());
}

const std::string& JiangSuJError() { return s_error; }
#endif
