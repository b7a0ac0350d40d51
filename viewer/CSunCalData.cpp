#include "viewer/CSunCalData.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "draftkernel/StdAngle.h"
#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;
constexpr double kEps = 1e-9;

struct SolarTermRow {
  int month;
  int day;
  double declination;    // degrees
  double equationOfTime; // hours
};

constexpr SolarTermRow kTerms[24] = {
    {1, 6, -22.583333, -0.091111},  {1, 20, -20.283333, -0.179444}, {2, 4, -16.45, -0.231111},
    {2, 19, -11.55, -0.2325},       {3, 6, -5.95, -0.192222},       {3, 21, -0.066667, -0.125},
    {4, 5, 5.783333, -0.050278},    {4, 20, 11.266667, 0.014722},   {5, 6, 16.333333, 0.055278},
    {5, 21, 20.033333, 0.058611},   {6, 6, 22.583333, 0.025556},    {6, 22, 23.45, -0.028889},
    {7, 7, 22.666667, -0.075833},   {7, 23, 20.233333, -0.106944},  {8, 8, 16.35, -0.095556},
    {8, 24, 11.366667, -0.043333},  {9, 8, 5.983333, 0.033611},     {9, 23, 0.216667, 0.121667},
    {10, 9, -5.966667, 0.207778},   {10, 24, -11.483333, 0.261111}, {11, 8, -16.35, 0.271944},
    {11, 23, -20.183333, 0.230833}, {12, 7, -22.516667, 0.149167},  {12, 22, -23.45, 0.031389},
};

constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int SystemYear() {
  const auto now = std::chrono::system_clock::now();
  const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(now)};
  return static_cast<int>(ymd.year());
}

} // namespace

CSunEmulateState& GetSunEmulateState() {
  static CSunEmulateState state;
  return state;
}

CSunCalData::CSunCalData() : m_dLongitude(116.0 + 19.0 / 60.0), m_dLatitude(39.95) {
  // A project without a city record reads 0, 0: Beijing's values stay.
  if (const CCurEnvSetting* env = GetCurEnvSettingPtr()) {
    double lat = 0;
    double lon = 0;
    env->GetLatLong(lat, lon);
    if (lat != 0 || lon != 0) {
      m_dLatitude = lat;
      m_dLongitude = lon;
    }
  }
}

CSunCalData::~CSunCalData() = default;

int CSunCalData::CurrentYear() const { return m_yearSource ? m_yearSource() : SystemYear(); }

int CSunCalData::DayOfYear(int month, int day, int year) {
  int n = day;
  for (int m = 1; m < month && m <= 12; ++m)
    n += kMonthDays[m - 1];
  if (month > 2 && IsLeapYear(year))
    ++n;
  return n;
}

int CSunCalData::SolarTerm(int month, int day, bool* exact) {
  int term = 23;
  bool same = false;
  for (int k = 0; k < 24; ++k) {
    const SolarTermRow& row = kTerms[k];
    if (row.month < month || (row.month == month && row.day <= day)) {
      term = k;
      same = row.month == month && row.day == day;
    }
  }
  if (exact)
    *exact = same;
  return term;
}

double CSunCalData::Declination(int month, int day, int year) {
  bool exact = false;
  const int k = SolarTerm(month, day, &exact);
  if (exact)
    return kTerms[k].declination;
  const double n = DayOfYear(month, day, year);
  return 23.75 * std::sin((1.0 - n / 9500.0) * (n - 80.25) * kDeg);
}

double CSunCalData::EquationOfTime(int month, int day, int year) {
  bool exact = false;
  const int k = SolarTerm(month, day, &exact);
  if (exact)
    return kTerms[k].equationOfTime;
  const int next = (k + 1) % 24;
  double since = 0;
  double length = 0;
  if (k == 23) {
    since = month == 12 ? day - 22 : day + 9;
    length = 15;
  } else {
    since = DayOfYear(month, day, year) - DayOfYear(kTerms[k].month, kTerms[k].day, year);
    length = DayOfYear(kTerms[next].month, kTerms[next].day, year) -
             DayOfYear(kTerms[k].month, kTerms[k].day, year);
  }
  const double e0 = kTerms[k].equationOfTime;
  return e0 + (kTerms[next].equationOfTime - e0) * since / length;
}

XPoint CSunCalData::Direction(double declination, double equationOfTime, double latitude,
                              double clockHours) {
  const double w = (clockHours - equationOfTime - 12.0) * 15.0 * kDeg;
  const double phi = latitude * kDeg;
  const double delta = declination * kDeg;
  const double sinH = std::cos(w) * std::cos(phi) * std::cos(delta) +
                      std::sin(phi) * std::sin(delta);
  const double h = std::asin(std::clamp(sinH, -1.0, 1.0));
  const double cosH = std::cos(h);
  double a = 0;
  if (std::fabs(cosH) >= kEps) {
    const double x = std::cos(delta) * std::sin(w) / cosH;
    if (std::fabs(x - 1.0) < kEps)
      a = kPi / 2;
    else if (std::fabs(x + 1.0) < kEps)
      a = -kPi / 2;
    else
      a = std::asin(std::clamp(x, -1.0, 1.0));
    const double northward = (std::sin(phi) * std::sin(h) - std::sin(delta)) /
                             (std::cos(phi) * cosH);
    // The sun stands north of the east-west line: the light travels south. At the very noon of a
    // sun north of the zenith the azimuth is 0 and turns to pi.
    if (northward < 0)
      a = std::fabs(a) > kEps ? std::copysign(kPi - std::fabs(a), a) : kPi;
  }
  return {cosH * std::sin(a), cosH * std::cos(a), -std::sin(h)};
}

XPoint CSunCalData::SunDirectionAt(int month, int day, double clockHours) const {
  const int year = CurrentYear();
  return Direction(Declination(month, day, year), EquationOfTime(month, day, year), m_dLatitude,
                   clockHours);
}

XPoint CSunCalData::SunDirection(int hour, int minute) const {
  const CSunEmulateState& state = GetSunEmulateState();
  return SunDirectionAt(state.m_nMonth, state.m_nDay, hour + minute / 60.0);
}

void CSunCalData::DisplayAngles(const XPoint& dir, double& azimuth, double& altitude) {
  azimuth = AsStdAngle(std::atan2(dir.y, dir.x) + kPi) / kDeg;
  altitude = -std::atan(dir.z / std::hypot(dir.x, dir.y)) / kDeg;
}

XPoint CSunCalData::DirectionFromAngles(double azimuth, double altitude) {
  const double a = azimuth * kDeg + kPi;
  const double b = altitude * kDeg;
  return {std::cos(a), std::sin(a), -std::tan(b)};
}
