// DewPointCalc.cpp - the dew-point check of one construction and its parameters.
#include "rules/items/DewPointCalc.h"

#include "draftkernel/Ftoa.h"

#include "model/DewCheckDlgRegData.h"
#include "model/StdPredicates.h"
#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"

#include "CPsPoint.h"
#include "CQxcsItem.h"
#include "QelIdGraph.h"

#include "base/AppPaths.h"
#include "base/IniFile.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr const char* kCityFile = "Sys\\DewChkPara.ini";
constexpr const char* kAllCitiesFile = "Sys\\DewChkParaAll.ini";
constexpr const char* kFallbackCity = "南京";
// The keys of both files, in the order of the five parameters they give.
constexpr const char* kKeyPressure = "冬季室外大气压力";
constexpr const char* kKeyTe = "室外计算温度";
constexpr const char* kKeyTi = "室内计算温度";
constexpr const char* kKeyFaOut = "室外相对湿度";
constexpr const char* kKeyFa = "室内相对湿度";

struct SParams {
  std::string* p;
  std::string* te;
  std::string* ti;
  std::string* faOut;
  std::string* fa;
};

// Every key present replaces its text; true when one was present.
bool TakeKeys(const IniFile& ini, const std::string& section, const SParams& out) {
  bool any = false;
  const std::pair<const char*, std::string*> keys[] = {
      {kKeyPressure, out.p}, {kKeyTe, out.te}, {kKeyTi, out.ti}, {kKeyFaOut, out.faOut}, {kKeyFa, out.fa}};
  for (const auto& [key, text] : keys)
    if (std::optional<std::string> v = ini.Get(section, key)) {
      *text = *v;
      any = true;
    }
  return any;
}

bool ReadCityFile(const std::string& city, const SParams& out) {
  IniFile ini;
  if (!ini.Load(g_sAppRoot + kCityFile))
    return false;
  const std::vector<std::string> parts = Split(city, "-");
  std::string section = parts.size() == 2 ? parts[1] : std::string(kFallbackCity);
  if (!ini.Get(section, kKeyPressure)) {
    section = kFallbackCity;
    if (!ini.Get(section, kKeyPressure))
      return false;
  }
  // A key other than the pressure that the section lacks leaves its text as it was.
  return TakeKeys(ini, section, out);
}

bool ReadAllCitiesFile(const std::string& city, const SParams& out) {
  IniFile ini;
  if (city.empty() || !ini.Load(g_sAppRoot + kAllCitiesFile))
    return false;
  return TakeKeys(ini, city, out);
}

std::string FiniteText(double v) { return std::isfinite(v) ? ftoa(v, 2) : std::string(); }

} // namespace

bool GetJLJCPara(std::string& p, std::string& te, std::string& ti, std::string& faOut, std::string& fa) {
  const SParams out{&p, &te, &ti, &faOut, &fa};
  CCurEnvSetting* env = GetCurEnvSettingPtr();
  const std::string city = env ? env->GetCity() : std::string();
  if (IsJiangSuPub2010())
    return ReadCityFile(city, out);
  ReadRegData_DewCheckMainDlg(p, faOut, ti, fa, te);
  if (env) {
    const CQxcsItem& q = env->GetQXCS();
    p = StrFormat("%.0f", q.m_dValue[CQxcsItem::V6] * 100.0); // hPa -> Pa
    te = ftoa(q.m_dValue[CQxcsItem::V9], 2);
  }
  if (city.find("江苏") != std::string::npos)
    ReadCityFile(city, out);
  ReadAllCitiesFile(city, out);
  return true;
}

bool IsDewVerdict(const std::string& conclusion) {
  return conclusion == kDewConclusionWet || conclusion == kDewConclusionDry;
}

void DewCheckMainDlgCalc(const std::string& p, const std::string& te, const std::string& ti, const std::string& fa,
                         const std::string& ro, std::string& td, std::string& tSurIn, std::string& conclusion) {
  // Each text read whole: one that is no number is NaN, so that nothing is figured from it and the
  // verdict stays unknown.
  FieldNumberReader read;
  const double dP = read.Number("大气压力", p);
  const double dTe = read.Number("室外计算温度", te);
  const double dTi = read.Number("室内计算温度", ti);
  const double dFa = read.Number("室内相对湿度", fa) * 0.01;
  const double dRo = read.Number("传热阻", ro);
  const double dew = CalDewpoint(dTi, dP, dFa);
  // Ro of 0 or below (a K of 0 or below, or a resistance text that reads 0) has no surface
  // temperature: an infinite or NaN θi would compare as "not below Td" and pass the construction.
  const bool roUsable = std::isfinite(dRo) && dRo > 0.0;
  const double surface = roUsable ? dTi - (dTi - dTe) / dRo * kDewChkInnerSurfaceR
                                  : std::numeric_limits<double>::quiet_NaN();
  td = FiniteText(dew);
  tSurIn = FiniteText(surface);
  if (!std::isfinite(dew) || !std::isfinite(surface))
    conclusion = kDewConclusionUnknown;
  else
    conclusion = surface < dew ? kDewConclusionWet : kDewConclusionDry;
}

double CalDewpoint(double t, double p, double fa) {
  QelIdGraph chart;
  if (!std::isfinite(t) || !std::isfinite(fa) || !(std::isfinite(p) && p > 0.0) || chart.SetAirPress(p) != Acad::eOk)
    return std::numeric_limits<double>::quiet_NaN();
  CPsPoint state(&chart);
  if (!state.Set_T_Fa(t, fa * 100.0))
    return std::numeric_limits<double>::quiet_NaN();
  return state.Get_Tl();
}

double IndoorDewPoint() {
  std::string p, te, ti, faOut, fa;
  if (CCurEnvSetting* env = GetCurEnvSettingPtr())
    p = StrFormat("%.0f", env->GetQXCS().m_dValue[CQxcsItem::V6] * 100.0); // hPa -> Pa
  GetJLJCPara(p, te, ti, faOut, fa);
  FieldNumberReader read;
  return CalDewpoint(read.Number("室内计算温度", ti), read.Number("大气压力", p), read.Number("室内相对湿度", fa) / 100.0);
}

void ModifyCornerCoCo(double r, double& xi) {
  if (r <= 0.4)
    xi = 1.42;
  else if (r > 0.4 && r < 0.5)
    xi = 1.72;
  else
    xi = 1.73;
}
