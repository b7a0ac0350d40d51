// SERadOnPlane.cpp - clear-sky and station radiation on a tilted plane (isotropic sky).
#include "shading/SERadOnPlane.h"

#include "shading/SEDate.h"
#include "shading/SolarData.h"

#include <cmath>
#include <numbers>

namespace {
constexpr SEClearSkyConstants kClearSky[12] = {
    {1202, 0.141, 0.103}, {1187, 0.142, 0.104}, {1164, 0.149, 0.109}, {1130, 0.164, 0.120},
    {1106, 0.177, 0.130}, {1092, 0.185, 0.137}, {1093, 0.186, 0.138}, {1107, 0.182, 0.134},
    {1136, 0.165, 0.121}, {1166, 0.152, 0.111}, {1190, 0.144, 0.106}, {1204, 0.141, 0.103},
};

double BeamOnPlane(double dni, double incidence) {
  return incidence < std::numbers::pi / 2 ? dni * std::cos(incidence) : 0.0;
}
}  // namespace

SEClearSkyConstants ClearSkyConstants(int month) {
  return kClearSky[(month >= 1 && month <= 12) ? month - 1 : 11];
}

double ClearSkyBeamNormal(int month, double altitude, double clearness) {
  const double s = std::sin(altitude);
  if (s <= 0)
    return 0.0;
  const SEClearSkyConstants k = ClearSkyConstants(month);
  return k.A * std::exp(-k.B / s) * clearness;
}

double ClearSkyDiffuseOnPlane(int month, double dni, double tilt) {
  return ClearSkyConstants(month).C * dni * (1 + std::cos(tilt)) / 2;
}

double ClearSkyGroundOnPlane(int month, double dni, double altitude, double tilt, double rho) {
  return rho * dni * (ClearSkyConstants(month).C + std::sin(altitude)) * (1 - std::cos(tilt)) / 2;
}

int StationHourIndex(const SEDate& date, int hour, int minute) {
  SEDate common = date;
  int n = date.DayOfYear();
  if (date.IsLeapYear() && date.month >= 2) {
    if (date.month == 2 && date.day == 29)
      common.day = 28;
    common.year = 2013;  // any common year: day numbers by calendar date
    n = common.DayOfYear();
  }
  int k = 24 * (n - 1) + hour - 1 + (minute >= 31 ? 1 : 0);
  if (k < 0)
    k += SolarHourlyData::kHours;
  if (k >= SolarHourlyData::kHours)
    k = SolarHourlyData::kHours - 1;
  return k;
}

double StationBeamNormal(const SolarHourlyData& data, int index) {
  return data.direct[static_cast<size_t>(index)];
}

double StationDiffuseOnPlane(double dhi, double tilt) {
  return dhi * (1 + std::cos(tilt)) / 2;
}

double StationGroundOnPlane(double dhi, double dni, double altitude, double tilt, double rho) {
  const double horizontal = dhi + (altitude > 0 ? dni * std::sin(altitude) : 0.0);
  return rho * horizontal * (1 - std::cos(tilt)) / 2;
}

double TheoreticalRadOnPlane(const SEDate& date, int, int, double tilt, double altitude,
                             double incidence, double beamRatio, double diffuseCoef,
                             double& unshaded, double& beam, double& diffuse, double clearness,
                             double rho) {
  const double dni = ClearSkyBeamNormal(date.month, altitude, clearness);
  const double ib = BeamOnPlane(dni, incidence);
  const double id = ClearSkyDiffuseOnPlane(date.month, dni, tilt);
  const double ir = ClearSkyGroundOnPlane(date.month, dni, altitude, tilt, rho);
  unshaded = id + ir + ib;
  beam = ib;
  diffuse = id;
  return ir + ib * beamRatio + id * diffuseCoef;
}

double StationRadOnPlane(const SEDate& date, int hour, int minute, const SolarHourlyData& data,
                         double tilt, double altitude, double incidence, double beamRatio,
                         double diffuseCoef, double& unshaded, double& beam, double& diffuse,
                         double rho) {
  const int k = StationHourIndex(date, hour, minute);
  const double dni = StationBeamNormal(data, k);
  const double dhi = data.diffuse[static_cast<size_t>(k)];
  const double ib = BeamOnPlane(dni, incidence);
  const double id = StationDiffuseOnPlane(dhi, tilt);
  const double ir = StationGroundOnPlane(dhi, dni, altitude, tilt, rho);
  unshaded = id + ir + ib;
  beam = ib;
  diffuse = id;
  return ir + ib * beamRatio + id * diffuseCoef;
}

double RadOnWindowPlane(bool fromStation, const SEDate& date, int hour, int minute,
                        const SolarHourlyData& data, double tilt, double altitude,
                        double incidence, double beamRatio, double diffuseCoef, double& unshaded,
                        double& beam, double& diffuse, double clearness, double rho) {
  if (fromStation)
    return StationRadOnPlane(date, hour, minute, data, tilt, altitude, incidence, beamRatio,
                             diffuseCoef, unshaded, beam, diffuse, rho);
  return TheoreticalRadOnPlane(date, hour, minute, tilt, altitude, incidence, beamRatio,
                               diffuseCoef, unshaded, beam, diffuse, clearness, rho);
}
