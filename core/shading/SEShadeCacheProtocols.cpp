// SEShadeCacheProtocols.cpp - the weather-based runs of the shade cache: coefficients weighted by
// the radiation of a period, and the windows' irradiation by season.
//
// Per window: a diffuse shading coefficient from rays toward a grid of sky patches (isotropic
// sky), a table of beam lit ratios ray-cast on one day out of every D days, and an hour-by-hour
// sum of beam, sky diffuse and (optionally) ground-reflected radiation on the window plane, from a
// station's hourly data or the clear-sky model. All times are civil (foundation/CivilTime.h).
#include "shading/SEShadeCache.h"

#include "shading/RunLog.h"
#include "shading/SEDate.h"
#include "shading/SERadOnPlane.h"
#include "shading/SESunCalc.h"
#include "shading/SolarData.h"

#include "model/SEPoly3dWithGrids.h"
#include "model/SEStorey.h"
#include "model/SEWinRadCalcPara.h"
#include "model/SEWindow.h"

#include "settings/CQxcsItemEx.h"
#include "settings/SEExtShadeSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "foundation/CAuditStatusBar.h"
#include "foundation/CivilTime.h"

#include "base/AdsOut.h"
#include "cad/AcDbLine.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/DrawingSpace.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <algorithm>
#include <array>
#include <chrono>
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

// The traced run's log: FSZY.log in the drawing's folder.
constexpr const char* kLogPrefix = "FSZY";

double Deg(double radians) { return radians * 180.0 / kPi; }

// Numbers of the log as a string stream writes them (six significant digits).
std::string Num(double v) { return StrFormat("%g", v); }

std::string DateText(const SEDate& d) { return StrFormat("%04d年%02d月%02d日", d.year, d.month, d.day); }

// A time span as hours within a day, minutes and seconds, two digits each.
std::string SpanText(const char* label, double seconds) {
  const long s = std::max(0L, std::lround(seconds));
  return StrFormat("\n %s耗时:%02ld小时%02ld分钟%02ld秒", label, (s / 3600) % 24, (s / 60) % 60, s % 60);
}

std::string LogHeader(double latitude, double longitude, int source, const SolarStation& station,
                      const XPoint& n, double tilt, double area) {
  std::string t = "\n纬度(北纬)，度:" + Num(latitude) + "\n经度(东经)，度:" + Num(longitude);
  if (source == 0) {
    t += "\n气象数据来源:理论数据";
  } else if (source == 1) {
    t += "\n气象数据来源:DeST数据";
    t += "\n\t站台号:" + std::to_string(station.number) + "\n\t台站名称:" + station.name +
         "\n\t台站类型:" + station.type + "\n\t纬度(北纬)，度:" + Num(station.latitude) +
         "\n\t经度(东经)，度:" + Num(station.longitude) + "\n\t海拔高度（m）:" + Num(station.altitude) +
         "\n\t常年大气压（Pa）:" + Num(station.pressure);
  }
  t += "\n窗朝向:(" + Num(n.x) + ", " + Num(n.y) + ", " + Num(n.z) + ")\t窗仰角:" + Num(Deg(tilt)) +
       "\n窗面积:" + Num(area);
  return t;
}

// A line of the traced window's diffuse rays, put back into the drawing by the storey's placement.
void DrawTraceRay(const XPoint& from, const XPoint& to, bool blocked, const AcGeMatrix3d* toDrawing) {
  auto* line = new AcDbLine(AcGePoint3d(from.x, from.y, from.z), AcGePoint3d(to.x, to.y, to.z));
  line->setColorIndex(blocked ? 1 : 2);
  if (toDrawing)
    line->transformBy(*toDrawing);
  if (AddToModelSpace(line).isNull())
    delete line;
}
}  // namespace

double SEShadeCache::ElapsedSeconds() const {
  if (m_elapsedClock)
    return m_elapsedClock();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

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

bool SEShadeCache::CalcEnvShadeCoefProtocol(const char* name) {
  const SERadCalcSetting& s = g_ExtShadeSet.m_radCalc;
  RunPeriod period;
  std::string error;
  if (!MakeRunPeriod(s.m_iStartYear, s.m_iStartMonth, s.m_iStartDay, s.m_iEndYear, s.m_iEndMonth, s.m_iEndDay,
                     s.m_iDirectCalcDays, period, error)) {
    adsout << error;
    return false;
  }
  return RunWeatherProtocol(name, period, nullptr, "环境遮阳系数计算");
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

bool SEShadeCache::RunWeatherProtocol(const char* name, const RunPeriod& period, const SEWinRadCalcPara* para,
                                      const char* title) {
  const SERadCalcSetting& s = g_ExtShadeSet.m_radCalc;
  TWorkSet* ws = GetCurWorkSetPtr();
  if (!ws)
    return false;  // reported by the settings context
  CQxcsItemEx& city = ws->GetQXCS();
  const double latitude = city.m_dValue[CQxcsItem::V3];   // degrees north
  const double longitude = city.m_dValue[CQxcsItem::V4];  // degrees east
  const bool fromStation = s.m_iRadDataSource == 1;
  auto data = std::make_unique<SolarHourlyData>();
  SolarStation station;
  if (fromStation && !LoadNearestSolarStation(longitude, latitude, *data, station))
    return false;

  SESunCalc sun;
  sun.m_dLongitude = longitude;
  sun.m_dLatitude = latitude;
  const bool ground = s.m_iGroundReflect != 0;

  CAuditStatusBar meter(title, static_cast<long>(CountGridCells()), kMeterFlags);
  const bool trace = !s.m_sTraceWindow.empty();
  double diffuseTime = 0.0, beamTime = 0.0, combineTime = 0.0;
  long pos = 0;
  ForEachWindow([&](const SEShadeGroupKey& key, SEShadePlaneBand&, SEWindow& w) {
    if (!IsSelected(name, w) || !w.GetGrids() || w.GetGrids()->GetCells().empty())
      return true;
    if (trace && !EqualsNoCase(w.GetHandle(), s.m_sTraceWindow))
      return true;
    SEPoly3dWithGrids& grid = *w.GetGrids();
    const XPoint& n = key.m_normal;
    const double tilt = AngleBetween(n, XPoint(0, 0, 1));
    const double area = w.CalMainArea();
    AcGeMatrix3d toDrawing;
    const bool placed = trace && w.GetStorey() && w.GetStorey()->InverseMat(toDrawing, true, true);
    if (trace) {
      RotateRunLog(kLogPrefix);
      AppendRunLog(LogHeader(latitude, longitude, s.m_iRadDataSource, station, n, tilt, area), true, kLogPrefix);
    }

    // Diffuse coefficient over the sky patches in front of the window.
    double clock = ElapsedSeconds();
    std::string log = trace ? "\n\n1. 散射遮阳系数计算:" : "";
    double su = 0.0, ss = 0.0;
    for (const SkyPatch& p : SkyPatches(s.m_iVertDivs, s.m_iHorzDivs, n)) {
      double at = 0.0, al = 0.0;
      for (const SEGridCell& c : grid.GetCells()) {
        at += c.area;
        const bool blocked = IsCellRayBlocked(c, -p.dir);
        if (!blocked)
          al += c.area;
        if (trace)
          DrawTraceRay(c.world, c.world + p.dir * (50.0 * p.weight), blocked, placed ? &toDrawing : nullptr);
      }
      su += at * p.weight;
      ss += al * p.weight;
      if (trace)
        log += "\n仰角:" + Num(Deg(p.alpha)) + "\t方位角:" + Num(Deg(p.psi)) + "\t与法向的夹角:" + Num(Deg(p.theta)) +
               "\t系数:" + Num(p.weight) + "\t透过率:" + Num(at > kTiny ? al / at : 0.0);
    }
    const double scd = su > kTiny ? ss / su : 0.0;
    if (trace) {
      log += "\n遮挡后散射:" + Num(ss) + "\t遮挡前散射:" + Num(su) + "\t散射遮阳系数:" + Num(scd) + "\n";
      AppendRunLog(log, true, kLogPrefix);
    }
    double now = ElapsedSeconds();
    diffuseTime += now - clock;
    clock = now;

    // Beam lit ratios on the first day of every group, per clock hour.
    log = trace ? "\n\n2. 直射遮阳系数计算:" : "";
    std::vector<std::array<float, 24>> beam(static_cast<size_t>(period.groups));
    for (int g = 0; g < period.groups; ++g) {
      beam[static_cast<size_t>(g)].fill(0.0f);
      const SEDate date = DateOfDay(period.firstDay + static_cast<std::int64_t>(g) * period.daysPerGroup);
      sun.SetDate(date);
      if (trace)
        log += "\n\n日期:" + DateText(date);
      for (int k = 0; k < 24; ++k) {
        const XPoint light = sun.GetSunVector(60.0 * k, true);
        if (light.z <= 0.0 && light.Dot(n) < 0.0) {
          const float ratio = CalcWindowLitRatio(grid, n, light);
          beam[static_cast<size_t>(g)][static_cast<size_t>(k)] = ratio;
          if (trace) {
            const XPoint toSun = -light;
            log += "\n时间:" + std::to_string(k) + "\t仰角:" + Num(Deg(std::asin(std::clamp(toSun.z, -1.0, 1.0)))) +
                   "\t方位角:" + Num(Deg(std::atan2(toSun.y, toSun.x))) + "\t与法向的夹角:" +
                   Num(Deg(AngleBetween(toSun, n))) + "\t透过率:" + Num(ratio);
          }
        }
      }
    }
    if (trace)
      AppendRunLog(log, true, kLogPrefix);
    now = ElapsedSeconds();
    beamTime += now - clock;
    clock = now;

    // Hour-by-hour radiation.
    log = trace ? "\n\n3. 遮阳系数计算:" : "";
    double qs = 0.0, qu = 0.0;
    for (int d = 0; d < period.days; ++d) {
      const std::array<float, 24>& row = beam[static_cast<size_t>(d / period.daysPerGroup)];
      const SEDate date = DateOfDay(period.firstDay + d);
      sun.SetDate(date);
      if (trace)
        log += "\n\n日期:" + DateText(date);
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
        if (trace) {
          log += "\n时间:" + std::to_string(k) + "\t\t高度角:" + Num(Deg(beta)) + "\t与法向的夹角:" + Num(Deg(theta)) +
                 "\t直射透过率:" + Num(ratio) + "\t散射透过率:" + Num(scd) + "\t遮挡后辐射:" + Num(shaded) + "=" +
                 Num(ib * ratio) + "+" + Num(id * scd);
          if (ground)
            log += "+" + Num(shaded - ib * ratio - id * scd);
          log += "\t遮挡前辐射:" + Num(unshaded) + "=" + Num(ib) + "+" + Num(id);
          if (ground)
            log += "+" + Num(unshaded - ib - id);
        }
      }
    }
    if (trace)
      AppendRunLog(log, true, kLogPrefix);
    combineTime += ElapsedSeconds() - clock;
    // A window that got no radiation at all (a station file of zeros, say) keeps its coefficient:
    // 0 would call it fully shaded.
    if (qu > kTiny)
      w.SetEnvShadeCoef(qs / qu);
    else
      adsout << StrFormat("\n 窗%s在计算期间没有得到太阳辐射, 其环境遮阳系数不变.", w.GetHandle().c_str());
    if (trace)
      AppendRunLog("\n遮挡后辐射:" + Num(qs * area) + "\t遮挡前辐射:" + Num(qu * area) +
                       "\t遮阳系数:" + Num(qu > kTiny ? qs / qu : w.GetEnvShadeCoef()) + "\n",
                   true, kLogPrefix);

    pos += static_cast<long>(grid.GetCells().size());
    meter.SetPos(pos);
    return !IsUserBreak();
  });
  if (trace)
    AppendRunLog(SpanText("散射遮阳系数计算", diffuseTime) + SpanText("直射遮阳系数计算", beamTime) +
                     SpanText("遮阳系数计算", combineTime) + "\n",
                 true, kLogPrefix);
  return true;
}
