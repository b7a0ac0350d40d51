// DesignDayClimate.cpp - the hourly outdoor climate of the summer design day.
#include "DesignDayClimate.h"

#include "CSRSubTableSet_Prov.h"

#include "CQxcsItem.h"

#include <algorithm>

// Gives the hourly outdoor temperature of the design day and, for Guizhou, the solar rows that the
// envelope wrappers look up. The temperature is the daily mean plus a swing scaled by β.
// LoadGuizhouSolarTables picks the provincial or national set, lets it load the city's latitude
// and grade, and copies the values into three module-wide tables. It has to run again when the
// city changes, since Get returns whatever the last call left there.
const float g_DesignDayBeta[24] = {-0.35f, -0.38f, -0.42f, -0.45f, -0.47f, -0.41f, -0.28f, -0.12f,
                                   0.03f,  0.16f,  0.29f,  0.40f,  0.48f,  0.52f,  0.51f,  0.43f,
                                   0.39f,  0.28f,  0.14f,  0.00f,  -0.10f, -0.17f, -0.23f, -0.26f};

std::optional<double> RecordValue(const CQxcsItem& city, const char* field) {
  const std::string text = city.GetFieldText(field);
  if (text.find_first_not_of(" \t") == std::string::npos)
    return std::nullopt;
  return city.GetValue(field);
}

std::string NoLatitudeMessage(const CQxcsItem& city) {
  return "城市'" + city.GetFullCityName() + "'没有纬度，无法取得太阳辐射.";
}

int BetaIndexOfHour(int hour) { return hour; }

double DesignDayBeta(int hour) {
  const int i = BetaIndexOfHour(hour);
  return i >= 0 && i < 24 ? g_DesignDayBeta[i] : 0.0;
}

#ifdef VESK_PROVINCE_GUIZHOU
// Dividing by 0.52, the largest β (index 13), makes the peak equal t_wg. With t_wp 26 and t_wg 30,
// hour 13 gives 30 and hour 4 gives 26 - 0.47 × 4 / 0.52, about 22.4.
double DesignDayOutdoorTemp(int hour, double twp, double twg) {
  return twp + DesignDayBeta(hour) * (twg - twp) / 0.52;
}
#else
// The swing is fixed here, so t_wp alone sets the curve: 30 gives about 35.3 at hour 13, where β
// is 0.52.
double DesignDayOutdoorTemp(int hour, double twp) { return twp + 10.2 * DesignDayBeta(hour); }
#endif

double SSolarRows::Get(int hour, int orient) const {
  if (hour < 6 || hour > 18)
    return 0.0;
  const int row = orient >= 0 && orient <= 4 ? orient : 3;
  return m_fValue[row][hour - 6];
}

#ifdef VESK_PROVINCE_GUIZHOU
SSolarRows g_SolarIT;
SSolarRows g_SolarIZ;
SSolarRows g_SolarIS;

bool LoadGuizhouSolarTables(const CQxcsItem& city, std::string* error) {
  const bool provincial = city.m_sProvince == Province::kProvinceName;
  CSRSubTableSet_Prov& set = provincial ? ProvSunRadSet() : NatSunRadSet();
  const int grade = provincial ? Province::kProvGrade : city.m_iTransparent;
  // Without its latitude the city has no row of the tables (an empty column is no latitude 0).
  const std::optional<double> latitude = RecordValue(city, "v3");
  // The latitude is tested first, so an empty optional is not dereferenced and the set is left as
  // it was.
  const bool ok = latitude && set.Load(*latitude, grade);
  if (error)
    *error = ok ? std::string() : !latitude ? NoLatitudeMessage(city) : set.GetError();
  // Rows east, south, west, north, up from the table codes E, S, W, N, H.
  const int codes[5] = {CSRSubTable_Prov::E, CSRSubTable_Prov::S, CSRSubTable_Prov::W, CSRSubTable_Prov::N,
                        CSRSubTable_Prov::H};
  const struct {
    SSolarRows* rows;
    const CSRSubTable_Prov* table;
  } fills[] = {{&g_SolarIT, &set.Tol}, {&g_SolarIZ, &set.WinZ}, {&g_SolarIS, &set.WinS}};
  // The loops also run after a failure and write 0, so no values of the previous city remain. The
  // west row comes from mirrored east hours: i = 9 is hour 15, read from east at 9.
  for (const auto& f : fills)
    for (int r = 0; r < 5; ++r)
      for (int i = 0; i < 13; ++i)
        f.rows->m_fValue[r][i] = ok ? static_cast<float>(f.table->GetData(codes[r], 6 + i)) : 0.0f;
  return ok;
}
#endif
