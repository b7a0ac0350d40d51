// SEShadeCacheProtocols.cpp - the weather-based runs of the shade cache: coefficients weighted by
// the radiation of a period, and the windows' irradiation by season.
//
// Per window: a diffuse shading coefficient from rays toward a grid of sky patches (isotropic
// sky), a table of beam lit ratios ray-cast on one day out of every D days, and an hour-by-hour
// sum of beam, sky diffuse and (optionally) ground-reflected radiation on the window plane, from a
// station's hourly data or the clear-sky model. All times are civil (foundation/CivilTime.h).
#include "shading/SEShadeCache.h"

#include "shading/SEDate.h"
#include "shading/SERadOnPlane.h"
#include "shading/SESunCalc.h"
#include "shading/SolarData.h"

#include "model/SEPoly3dWithGrids.h"
#include "model/SEWinRadCalcPara.h"
#include "model/SEWindow.h"

#include "settings/CQxcsItemEx.h"
#include "settings/SEExtShadeSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "foundation/CAuditStatusBar.h"
#include "foundation/CivilTime.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
constexpr int kMeterFlags = CAuditStatusBar::kStatusBar | CAuditStatusBar::kDialogBar;
constexpr double kGroundReflectance = 0.22;
constexpr double kClearness = 1.0;
// Sums below this (area, weighted radiation) count as nothing.
constexpr double kTiny = 0.0001;

double AngleBetween(const XPoint& a, const XPoint& b) {
  return std::acos(std::clamp(a.Dot(b), -1.0, 1.0));
}

SEDate DateOfDay(std::int64_t days) {
  SEDate d;
  CivilDate(days, d.year, d.month, d.day);
  return d;
}

// Seconds since the start of the instant's civil year.
std::int64_t TimeOfYear(std::int64_t t) {
  const std::int64_t days = t >= 0 ? t / 86400 : -((-t + 86399) / 86400);
  int y = 0, m = 0, d = 0;
  CivilDate(days, y, m, d);
  return t - CivilDays(y, 1, 1) * 86400;
}

bool InSeason(std::int64_t t, std::int64_t start, std::int64_t end) {
  if (start <= end)
    return start < t && t < end;
  const std::int64_t p = TimeOfYear(t);
  return p > TimeOfYear(start) || p < TimeOfYear(end);
}
}  // namespace

std::vector<SEShadeCache::SkyPatch> SEShadeCache::SkyPatches(int vertDivs, int horzDivs, const XPoint& normal) {
  std::vector<SkyPatch> patches;
  if (vertDivs <= 0 || horzDivs <= 0)
    return patches;
  const double dA = (kPi / 2) / vertDivs, dZ = kPi / horzDivs;
  for (int i = 0; i < vertDivs; ++i) {
    const double alpha = (i + 0.5) * dA;
    for (int j = 0; j < 2 * horzDivs; ++j) {
      const double psi = j * dZ;
      const XPoint d(std::cos(alpha) * std::sin(psi), -std::cos(alpha) * std::cos(psi), std::sin(alpha));
      if (d.Dot(normal) <= 0.0)
        continue;
      SkyPatch p;
      p.alpha = alpha;
      p.psi = psi;
      p.dir = d;
      p.theta = AngleBetween(d, normal);
      p.weight = std::cos(p.theta) * std::cos(alpha);
      patches.push_back(p);
    }
  }
  return patches;
}

bool SEShadeCache::MakeRunPeriod(int startYear, int startMonth, int startDay, int endYear, int endMonth, int endDay,
                                 int daysPerGroup, RunPeriod& period, std::string& error) {
  period.firstDay = CivilDays(startYear, startMonth, startDay);
  const std::int64_t last = CivilDays(endYear, endMonth, endDay);
  if (last < period.firstDay) {
    error = StrFormat("\n 计算期间的结束日期%d年%d月%d日早于开始日期%d年%d月%d日, 没有计算.", endYear, endMonth, endDay,
                      startYear, startMonth, startDay);
    return false;
  }
  period.days = static_cast<int>(last - period.firstDay + 1);
  // A setting of 0 (or text, read as 0) days per beam computation means every day.
  period.daysPerGroup = std::max(1, daysPerGroup);
  period.groups = period.days / period.daysPerGroup + 1;
  return true;
}

int SEShadeCache::SeasonOf(std::int64_t t, const SEWinRadCalcPara& para) {
  if (InSeason(t, para.m_tSummerStart, para.m_tSummerEnd))
    return 0;
  if (InSeason(t, para.m_tWinterStart, para.m_tWinterEnd))
    return 1;
  return 2;
}

void SEShadeCache::CalcEnvShadeCoefProtocol(const char* name) {
  const SERadCalcSetting& s = g_ExtShadeSet.m_radCalc;
  RunPeriod period;
  std::string error;
  if (!MakeRunPeriod(s.m_iStartYear, s.m_iStartMonth, s.m_iStartDay, s.m_iEndYear, s.m_iEndMonth, s.m_iEndDay,
                     s.m_iDirectCalcDays, period, error)) {
    adsout << error;
    return;
  }
  RunWeatherProtocol(name, period, nullptr, "环境遮阳系数计算");
}

void SEShadeCache::CalcWinIrradiationProtocol(const SEWinRadCalcPara& para) {
  // One year from the summer start's date: the same day one year later included.
  const std::int64_t startDay = para.m_tSummerStart >= 0 ? para.m_tSummerStart / 86400
                                                         : -((-para.m_tSummerStart + 86399) / 86400);
  SEDate start;
  CivilDate(startDay, start.year, start.month, start.day);
  RunPeriod period;
  std::string error;
  if (!MakeRunPeriod(start.year, start.month, start.day, start.year + 1, start.month, start.day,
                     g_ExtShadeSet.m_radCalc.m_iDirectCalcDays, period, error)) {
    adsout << error;
    return;
  }
  RunWeatherProtocol(nullptr, period, &para, "分析外窗辐照得热");
}

void SEShadeCache::RunWeatherProtocol(const char* name, const RunPeriod& period, const SEWinRadCalcPara* para,
                                      const char* title) {
  const SERadCalcSetting& s = g_ExtShadeSet.m_radCalc;
  TWorkSet* ws = GetCurWorkSetPtr();
  if (!ws)
    return;  // reported by the settings context
  CQxcsItemEx& city = ws->GetQXCS();
  const double latitude = city.m_dValue[CQxcsItem::V3];   // degrees north
  const double longitude = city.m_dValue[CQxcsItem::V4];  // degrees east
  const bool fromStation = s.m_iRadDataSource == 1;
  auto data = std::make_unique<SolarHourlyData>();
  SolarStation station;
  if (fromStation && !LoadNearestSolarStation(longitude, latitude, *data, station))
    return;

  SESunCalc sun;
  sun.m_dLongitude = longitude;
  sun.m_dLatitude = latitude;
  const bool ground = s.m_iGroundReflect != 0;

  CAuditStatusBar meter(title, static_cast<long>(CountGridCells()), kMeterFlags);
  long pos = 0;
  ForEachWindow([&](const SEShadeGroupKey& key, SEShadePlaneBand&, SEWindow& w) {
    if (!IsSelected(name, w) || !w.GetGrids() || w.GetGrids()->GetCells().empty())
      return true;
    if (!s.m_sTraceWindow.empty() && !EqualsNoCase(w.GetHandle(), s.m_sTraceWindow))
      return true;
    SEPoly3dWithGrids& grid = *w.GetGrids();
    const XPoint& n = key.m_normal;
    const double tilt = AngleBetween(n, XPoint(0, 0, 1));
    const double area = w.CalMainArea();

    // Diffuse coefficient over the sky patches in front of the window.
    double su = 0.0, ss = 0.0;
    for (const SkyPatch& p : SkyPatches(s.m_iVertDivs, s.m_iHorzDivs, n)) {
      double at = 0.0, al = 0.0;
      for (const SEGridCell& c : grid.GetCells()) {
        at += c.area;
        if (!IsCellRayBlocked(c, -p.dir))
          al += c.area;
      }
      su += at * p.weight;
      ss += al * p.weight;
    }
    const double scd = su > kTiny ? ss / su : 0.0;

    // Beam lit ratios on the first day of every group, per clock hour.
    std::vector<std::array<float, 24>> beam(static_cast<size_t>(period.groups));
    for (int g = 0; g < period.groups; ++g) {
      beam[static_cast<size_t>(g)].fill(0.0f);
      sun.SetDate(DateOfDay(period.firstDay + static_cast<std::int64_t>(g) * period.daysPerGroup));
      for (int k = 0; k < 24; ++k) {
        const XPoint light = sun.GetSunVector(60.0 * k, true);
        if (light.z <= 0.0 && light.Dot(n) < 0.0)
          beam[static_cast<size_t>(g)][static_cast<size_t>(k)] = CalcWindowLitRatio(grid, n, light);
      }
    }

    // Hour-by-hour radiation.
    double qs = 0.0, qu = 0.0;
    for (int d = 0; d < period.days; ++d) {
      const std::array<float, 24>& row = beam[static_cast<size_t>(d / period.daysPerGroup)];
      const SEDate date = DateOfDay(period.firstDay + d);
      sun.SetDate(date);
      for (int k = 0; k < 24; ++k) {
        const XPoint toSun = -sun.GetSunVector(60.0 * k, true);
        double beta = 0.0, azimuth = 0.0;
        if (toSun.z < 0.0 || !sun.GetSunAngles(true, 60 * k, beta, azimuth))
          continue;
        const double theta = AngleBetween(toSun, n);
        const double ratio = row[static_cast<size_t>(k)];
        double unshaded = 0.0, ib = 0.0, id = 0.0;
        double shaded = RadOnWindowPlane(fromStation, date, k, 0, *data, tilt, beta, theta, ratio, scd, unshaded,
                                         ib, id, kClearness, kGroundReflectance);
        if (!ground) {
          unshaded = ib + id;
          shaded = ib * ratio + id * scd;
        }
        qs += shaded;
        qu += unshaded;
        if (para) {
          const std::int64_t t = (period.firstDay + d) * 86400 + static_cast<std::int64_t>(k) * 3600;
          SERadRes& rec = grid.GetRadRes(SeasonOf(t, *para));
          rec.m_dUnshaded += unshaded * area * 0.001;
          rec.m_dShaded += shaded * area * 0.001;
        }
      }
    }
    // A window that got no radiation at all (a station file of zeros, say) keeps its coefficient:
    // 0 would call it fully shaded.
    if (qu > kTiny)
      w.SetEnvShadeCoef(qs / qu);
    else
      adsout << StrFormat("\n 窗%s在计算期间没有得到太阳辐射, 其环境遮阳系数不变.", w.GetHandle().c_str());

    pos += static_cast<long>(grid.GetCells().size());
    meter.SetPos(pos);
    return !IsUserBreak();
  });
}
