// ObjectTipRows.cpp - the pieces the model objects' tips share.
#include "model/ObjectTipRows.h"

#include "library/TMatStruct.h"
#include "library/TPeriodicThermal.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"

#include "base/StrFormat.h"

#include "VeskRegion.h"

#include <cmath>

namespace TipRows {

std::string F1(double v) { return StrFormat("%.1f", v); }
std::string F2(double v) { return StrFormat("%.2f", v); }
std::string F3(double v) { return StrFormat("%.3f", v); }

void Add(XList<SObjectTipEx>& tips, const std::string& name, const std::string& value, const std::string& unit) {
  tips.Append(new SObjectTipEx(name, value, unit));
}

std::string Alias(const std::string& name) { return CVesStdSetting::g_stdSet.StructGrpKey2Alias(name); }

bool HotSummerRegion() {
  const CCurEnvSetting* env = GetCurEnvSettingPtr();
  if (!env)
    return false;
  const int region = env->GetRegionType();
  return region == Vesk::RT_HOT_SUMMER_COLD_WINTER || region == Vesk::RT_HOT_SUMMER_WARM_WINTER;
}

void AppendInnerSurfMaxT(XList<SObjectTipEx>& tips, const TMatStruct* st, Vesk::OrientType o) {
  if (!st || !HotSummerRegion())
    return;
  CCurEnvSetting* env = GetCurEnvSettingPtr();
  const SSummerClimate climate =
      SSummerClimate::FromRecord(env->GetQXCS(), st->GetRou(true), st->CalMatK_Summer(), veskSet.GetGRJS_LimitBeltaInTable());
  const double t = TPeriodicThermal(*st).CalcInnerSurfMaxT(o, climate);
  if (std::isfinite(t))
    Add(tips, "内表最高温度", F1(t), kUnitDegC);
}

} // namespace TipRows
