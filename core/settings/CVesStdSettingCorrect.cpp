// CVesStdSettingCorrect.cpp - orientation classes and the reflective-finish and absorptance corrections.
//
// Azimuths are degrees counter-clockwise from the drawing's +X axis (0 east, 90 north); tilts are
// degrees from the upward vertical. Azimuths are compared with the borders after rounding both to the
// standard's orientation precision. The K, reflectance and absorptance bands of the reflective-finish
// corrections of wall K are chosen by the figures as they read at two decimals, as the correction
// tables print their bounds (K 1.004 reads 1.00 and takes the factor of K <= 1.0).
#include "settings/CVesStdSetting.h"

#include "settings/SStdBuildingInfo.h"
#include "settings/SettingsContext.h"

#include "draftkernel/StdAngle.h"
#include "library/CompareFloat.h"

#include <cmath>
#include <numbers>

namespace {

// Azimuths compare at the orientation precision of the standard, the bands of the corrections at two
// decimals.
int CompareAt(double a, double b, int decimals) {
  return CompareFloat(a, b, decimals);
}

// The decimals at which the K, reflectance and absorptance bands of the wall-K corrections compare.
constexpr int kBandDecimals = 2;

constexpr double kDegPerRad = 57.29577951308232;
constexpr double kRadPerDeg = 0.017453292519943295;

// Reflective-finish correction rows: reflectance (1 - solar absorptance), absorptance coefficient,
// corrected absorptance, wall factors east, south, west, north, and the roof factor.
struct ReflectRow {
  double key, absorbCoef, corrected, wallE, wallS, wallW, wallN, roof;
};
// List 1: every climate region but 夏热冬暖.
constexpr ReflectRow kReflectList1[] = {
    {0.90, 2.71, 0.27, 0.82, 0.82, 0.76, 0.84, 0.80}, {0.85, 2.10, 0.32, 0.84, 0.84, 0.78, 0.85, 0.82},
    {0.80, 1.76, 0.35, 0.86, 0.86, 0.80, 0.87, 0.84}, {0.75, 1.53, 0.38, 0.87, 0.87, 0.82, 0.88, 0.85},
    {0.70, 1.36, 0.41, 0.88, 0.88, 0.84, 0.89, 0.86}, {0.65, 1.24, 0.43, 0.89, 0.89, 0.85, 0.90, 0.87},
    {0.60, 1.14, 0.46, 0.90, 0.90, 0.86, 0.91, 0.88}, {0.55, 1.06, 0.48, 0.91, 0.91, 0.87, 0.91, 0.89},
    {0.50, 0.99, 0.50, 0.92, 0.92, 0.88, 0.92, 0.90}};
// List 2: 夏热冬暖 (by region, or by region and residential project type).
constexpr ReflectRow kReflectList2[] = {
    {0.90, 2.71, 0.27, 0.66, 0.67, 0.62, 0.72, 0.54}, {0.85, 2.10, 0.32, 0.70, 0.70, 0.66, 0.75, 0.58},
    {0.80, 1.76, 0.35, 0.73, 0.73, 0.69, 0.77, 0.62}, {0.75, 1.53, 0.38, 0.75, 0.76, 0.72, 0.79, 0.66},
    {0.70, 1.36, 0.41, 0.77, 0.78, 0.74, 0.81, 0.68}, {0.65, 1.24, 0.43, 0.79, 0.80, 0.76, 0.83, 0.71},
    {0.60, 1.14, 0.46, 0.81, 0.81, 0.78, 0.84, 0.74}, {0.55, 1.06, 0.48, 0.83, 0.83, 0.80, 0.85, 0.76},
    {0.50, 0.99, 0.50, 0.84, 0.84, 0.82, 0.87, 0.78}};
constexpr int kReflectRows = sizeof(kReflectList1) / sizeof(kReflectList1[0]);

// The row of a list for the value x: the last row whose key is not below x, or the next one when x
// lies at or below the middle between the two keys.
const ReflectRow& LookupRow(const ReflectRow* list, double x) {
  int found = -1;
  for (int i = 0; i < kReflectRows; ++i) {
    if (list[i].key < x)
      break;
    found = i;
  }
  if (found < 0)
    return list[0];
  if (found == kReflectRows - 1)
    return list[found];
  double mid = (list[found].key + list[found + 1].key) / 2;
  return x > mid ? list[found] : list[found + 1];
}

constexpr int kRegionHotSummerWarmWinter = 4;
constexpr int kProjectResidential = 1;

const ReflectRow* ListByRegion() {
  SCurWorkSetInfo info;
  GetCurWorkSetInfo(info);
  return info.iClimateRegion == kRegionHotSummerWarmWinter ? kReflectList2 : kReflectList1;
}

const ReflectRow* ListByRegionAndType() {
  SCurWorkSetInfo info;
  GetCurWorkSetInfo(info);
  return info.iClimateRegion == kRegionHotSummerWarmWinter && info.iProjectType == kProjectResidential ? kReflectList2
                                                                                                       : kReflectList1;
}

double WallFactor(const ReflectRow& row, int orient) {
  switch (orient) {
  case Vesk::kEast:
    return row.wallE;
  case Vesk::kSouth:
    return row.wallS;
  case Vesk::kWest:
    return row.wallW;
  case Vesk::kNorth:
    return row.wallN;
  default:
    return 0.8;
  }
}

// A finish whose reflectance is at most this counts as not reflective.
constexpr double kNotReflective = 0.49999;

// K through an equivalent added resistance: 1 / (R + (1/c - 1)·R) with R = 1/K.
double ByAddedResistance(double k, double c) {
  double r = 1.0 / k;
  return 1.0 / (r + (1.0 / c - 1.0) * r);
}

// Factor of K by the mean reflectance of the walls (modes 2 and 4).
double ByReflectance(double k, double rho, const double (&high)[3], const double (&mid)[3]) {
  const double* f = nullptr;
  if (CompareAt(rho, 0.9, kBandDecimals) >= 0)
    f = high;
  else if (CompareAt(rho, 0.8, kBandDecimals) >= 0)
    f = mid;
  else
    return k;
  if (CompareAt(k, 1.4, kBandDecimals) >= 0)
    return f[0] * k;
  if (CompareAt(k, 1.1, kBandDecimals) >= 0)
    return f[1] * k;
  return f[2] * k;
}

} // namespace

Vesk::OrientType CVesStdSetting::_CalAzimuthType(double a) const {
  int p = GetOrientPrecision();
  int flags = GetBorderFlags();
  int c = CompareAt(a, m_dBorder[B_NORTH_EAST], p);
  if (c < 0)
    return Vesk::kEast;
  if (c == 0)
    return flags & BF_NE_NORTH ? Vesk::kNorth : Vesk::kEast;
  c = CompareAt(a, m_dBorder[B_NORTH_WEST], p);
  if (c < 0)
    return Vesk::kNorth;
  if (c == 0)
    return flags & BF_NW_NORTH ? Vesk::kNorth : Vesk::kWest;
  c = CompareAt(a, m_dBorder[B_SOUTH_WEST], p);
  if (c < 0)
    return Vesk::kWest;
  if (c == 0)
    return flags & BF_SW_SOUTH ? Vesk::kSouth : Vesk::kWest;
  c = CompareAt(a, m_dBorder[B_SOUTH_EAST], p);
  if (c < 0)
    return Vesk::kSouth;
  if (c == 0)
    return flags & BF_SE_SOUTH ? Vesk::kSouth : Vesk::kEast;
  return Vesk::kEast;
}

Vesk::OrientType CVesStdSetting::CalAzimuthType(double a, const SStdBuildingInfo* building) const {
  if (m_iOrientMethod == 0)
    return _CalAzimuthType(a);
  double north = building ? building->GetNorthAngle() : std::numbers::pi / 2;
  double n = AsStdAngle(north) * kDegPerRad;
  double offset = 0;
  switch (_CalAzimuthType(n)) {
  case Vesk::kNorth:
    offset = -90;
    break;
  case Vesk::kWest:
    offset = -180;
    break;
  case Vesk::kSouth:
    offset = -270;
    break;
  default:
    break;
  }
  double r = AsStdAngle((a - (offset + n)) * kRadPerDeg) * kDegPerRad;
  int p = GetOrientPrecision();
  if (CompareAt(r, 45, p) <= 0)
    return Vesk::kEast;
  int c = CompareAt(r, 135, p);
  if (c < 0)
    return Vesk::kNorth;
  if (c == 0)
    return Vesk::kWest;
  if (CompareAt(r, 225, p) <= 0)
    return Vesk::kWest;
  if (CompareAt(r, 315, p) < 0)
    return Vesk::kSouth;
  return Vesk::kEast;
}

Vesk::OrientType CVesStdSetting::CalTiltType(double t) const {
  int p = GetOrientPrecision();
  int flags = GetBorderFlags();
  int c = CompareAt(t, m_dBorder[B_ROOF_WALL], p);
  if (c < 0)
    return Vesk::kUp;
  if (c == 0)
    return flags & BF_ROOF_UP ? Vesk::kUp : Vesk::kOrientUndetermined;
  c = CompareAt(t, m_dLowerTilt, p);
  if (c < 0)
    return Vesk::kOrientUndetermined;
  if (c == 0)
    return flags & BF_LOWER_DOWN ? Vesk::kDown : Vesk::kOrientUndetermined;
  return Vesk::kDown;
}

double CVesStdSetting::SHRCModiWallK(const SStdBuildingInfo& building, double k, int orient) const {
  switch (m_iHeatReflectMode) {
  case 1:
    if (CompareAt(k, 1.0, kBandDecimals) <= 0)
      return 0.95 * k;
    if (CompareAt(k, 1.3, kBandDecimals) <= 0)
      return 0.90 * k;
    return 0.85 * k;
  case 2:
    return ByReflectance(k, 1.0 - building.GetMeanExWallAbsorbCo(-1), {0.91, 0.92, 0.93}, {0.95, 0.96, 0.97});
  case 3: {
    double a = building.GetMeanExWallAbsorbCo(-1);
    if (CompareAt(a, 0.4, kBandDecimals) >= 0)
      return k;
    if (CompareAt(k, 1.0, kBandDecimals) <= 0)
      return 0.98 * k;
    if (CompareAt(k, 1.3, kBandDecimals) <= 0)
      return 0.95 * k;
    return 0.90 * k;
  }
  case 4:
    return ByReflectance(k, 1.0 - building.GetMeanExWallAbsorbCo(-1), {0.85, 0.86, 0.87}, {0.90, 0.91, 0.92});
  case 5:
  case 6: {
    double rho = 1.0 - building.GetMeanExWallAbsorbCoNoModi(orient);
    if (rho <= kNotReflective)
      return k;
    if (m_iHeatReflectMode == 5)
      return ByAddedResistance(k, WallFactor(LookupRow(ListByRegion(), rho), orient));
    return WallFactor(LookupRow(ListByRegionAndType(), rho), orient) * k;
  }
  default:
    return k;
  }
}

double CVesStdSetting::SHRCModiRoofK(const SStdBuildingInfo& building, double k) const {
  if (m_iHeatReflectMode != 5 && m_iHeatReflectMode != 6)
    return k;
  double rho = 1.0 - building.GetMeanRoofAbsorbCoNoModi();
  if (rho <= kNotReflective)
    return k;
  if (m_iHeatReflectMode == 5)
    return ByAddedResistance(k, LookupRow(ListByRegion(), rho).roof);
  return LookupRow(ListByRegionAndType(), rho).roof * k;
}

// The equivalent added resistance of the finish, (1/f - 1)·(R + 0.15), which the callers use as the
// R value of the roof.
double CVesStdSetting::SHRCModiRoofR(const SStdBuildingInfo& building, double r) const {
  if (m_iHeatReflectMode != 6)
    return r;
  double rho = 1.0 - building.GetMeanRoofAbsorbCoNoModi();
  if (rho <= kNotReflective)
    return r;
  double f = LookupRow(ListByRegionAndType(), rho).roof;
  return (1.0 / f - 1.0) * (r + 0.15);
}

double CVesStdSetting::SHRCModiExtWallR(const SStdBuildingInfo& building, double r, int orient) const {
  if (m_iHeatReflectMode != 6)
    return r;
  double rho = 1.0 - building.GetMeanExWallAbsorbCoNoModi(orient);
  if (rho <= kNotReflective)
    return r;
  double f = WallFactor(LookupRow(ListByRegionAndType(), rho), orient);
  return (1.0 / f - 1.0) * (r + 0.15);
}

double CVesStdSetting::ModiExtWallDModi(const SStdBuildingInfo&, double d) const {
  return d;
}

double CVesStdSetting::GetDirtModiCoe(double rho) {
  static const double kSteps[][2] = {{0.10, 2.71}, {0.15, 2.10}, {0.20, 1.80}, {0.25, 1.50}, {0.30, 1.36},
                                     {0.35, 1.24}, {0.40, 1.14}, {0.45, 1.06}, {0.50, 1.05}};
  for (const auto& step : kSteps)
    if (CompareAt(rho, step[0], 2) <= 0)
      return step[1];
  return 1.0;
}

double CVesStdSetting::GetkDBJ15_75_2010_ModiCoe(double rho) {
  if (rho + 0.00001 >= 0.5)
    return 1.0;
  return 11.384 * std::pow(100.0 * rho, -0.6241);
}

double CVesStdSetting::GetSHRCM_GuangXi_2012_ModiCoe(double rho) {
  if (rho >= 0.50001)
    return 1.0;
  return LookupRow(ListByRegion(), 1.0 - rho).absorbCoef;
}

bool CVesStdSetting::ModiSolAbsorbCoe(double& rho) const {
  if (m_iAbsorbModi == 0)
    return false;
  if (rho < 0.0001)
    return true;
  switch (m_iAbsorbModi) {
  case 1:
    rho *= GetDirtModiCoe(rho);
    break;
  case 2:
    rho *= GetkDBJ15_75_2010_ModiCoe(rho);
    break;
  case 3:
    rho *= GetSHRCM_GuangXi_2012_ModiCoe(rho);
    break;
  default:
    break;
  }
  return true;
}
