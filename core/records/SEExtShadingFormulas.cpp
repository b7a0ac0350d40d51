// SEExtShadingFormulas.cpp - the fitted formulas of one shading board: GB 50189-2005 by sector,
// JGJ 75-2003 interpolated between facades, and the Jiangsu public-building formulas by orientation
// class (tables in SEExtShadingTables.cpp).
#include "records/SEExtShading.h"

#include "records/ExtShadeMath.h"
#include "records/SEExtShadingTables.h"

#include "settings/CVesStdSetting.h"

#include "draftkernel/StdAngle.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// The public-building shading standard value that selects the Jiangsu formulas.
constexpr int kPubShadeJiangsu = 2;

// The GB 50189 sector of an azimuth: 7 (east) below pi/8, else the 45-degree sector counted from
// pi/8, so that sector k is centred on (k + 1) x 45 degrees: 0 NE, 1 N, ..., 5 S, 6 SE, 7 E.
int Sector(double azimuth) {
  const double a = AsStdAngle(azimuth);
  if (a < kPi / 8.0)
    return 7;
  const int k = static_cast<int>((a - kPi / 8.0) * 4.0 / kPi);
  return k >= 0 && k <= 7 ? k : 7;
}

// The JGJ 75 table value at an azimuth: linear between the facades east, north, west, south, east.
double Interpolate(const double (&row)[5], double azimuth) {
  const double t = AsStdAngle(azimuth) * 2.0 / kPi;
  int i = static_cast<int>(t);
  if (i < 0)
    i = 0;
  if (i > 3)
    i = 3;
  return row[i] + (t - i) * (row[i + 1] - row[i]);
}

int BoardOf(int horizontal) { return horizontal ? ExtShadeTables::kHorizontal : ExtShadeTables::kVertical; }

} // namespace

double SEExtShading::CalPBShadeCoGB50189(int region, double azimuth, double A, double B, int horizontal) const {
  if (region < 1 || region > 3)
    return 1.0;
  const auto& t = ExtShadeTables::kGB50189[BoardOf(horizontal)][region - 1];
  const int k = Sector(azimuth);
  return ExtShadeMath::FitPoly(t[ExtShadeTables::kA][k], t[ExtShadeTables::kB][k], A, B);
}

double SEExtShading::CalPBShadeCoJGJ75(int region, double azimuth, double A, double B, int horizontal,
                                       CalSeason season) const {
  if (season != kSummer && season != kWinter) {
    const double summer = CalPBShadeCoJGJ75(1, azimuth, A, B, horizontal, kSummer);
    if (region != 1)
      return summer;
    return (summer + CalPBShadeCoJGJ75(1, azimuth, A, B, horizontal, kWinter)) / 2.0;
  }
  const auto& t = ExtShadeTables::kJGJ75[season == kSummer ? 0 : 1][BoardOf(horizontal)];
  return ExtShadeMath::FitPoly(Interpolate(t[ExtShadeTables::kA], azimuth), Interpolate(t[ExtShadeTables::kB], azimuth), A, B);
}

double SEExtShading::CalPBShadeCoDGJ32_2010(double azimuth, double A, double B, int horizontal) const {
  const auto& t = ExtShadeTables::kDGJ32Slab[BoardOf(horizontal)];
  const int o = ExtShadeMath::OrientClass(azimuth);
  return ExtShadeMath::FitPoly(t[ExtShadeTables::kA][o], t[ExtShadeTables::kB][o], A, B);
}

double SEExtShading::CalPBShadeCoDGJ32_2010_ShutterShading(double azimuth, double A, double B, int horizontal) const {
  const auto& t = ExtShadeTables::kDGJ32Louvre[horizontal ? 1 : 0];
  const int o = ExtShadeMath::OrientClass(azimuth);
  return ExtShadeMath::FitPoly(t[ExtShadeTables::kA][o], t[ExtShadeTables::kB][o], A, B);
}

double SEExtShading::___CalPBShadeCo(int region, double azimuth, double A, double B, int horizontal) const {
  if (CVesStdSetting::g_stdSet.GetPubShadeStd() == kPubShadeJiangsu)
    return CalPBShadeCoDGJ32_2010(azimuth, A, B, horizontal);
  return CalPBShadeCoGB50189(region, azimuth, A, B, horizontal);
}
