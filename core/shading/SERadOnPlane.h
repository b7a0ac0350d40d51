// SERadOnPlane.h - solar radiation on a window plane for one hour: the beam, the sky diffuse and
// the ground-reflected parts, from the clear-sky model or from a station's hourly data.
//
// All values are irradiances in W/m2 of window surface. Angles are radians: tilt Sigma of the
// plane from horizontal (0 faces up, pi/2 vertical), solar altitude beta, incidence theta of the
// beam on the plane. The sky is isotropic; the ground a diffuse reflector of reflectance rho.
#pragma once

struct SEDate;
class SolarHourlyData;

// Monthly constants of the ASHRAE clear-sky model (ASHRAE Handbook of Fundamentals, 1985, ch. 27,
// table 1): apparent extraterrestrial irradiance A (W/m2), extinction coefficient B and sky
// diffuse factor C, for month 1..12 (a month outside takes December).
struct SEClearSkyConstants {
  double A;
  double B;
  double C;
};
SEClearSkyConstants ClearSkyConstants(int month);

// Direct normal irradiance A * exp(-B / sin beta) * clearness (W/m2); 0 for sin beta <= 0.
double ClearSkyBeamNormal(int month, double altitude, double clearness);
// C * DNI * (1 + cos Sigma) / 2.
double ClearSkyDiffuseOnPlane(int month, double dni, double tilt);
// rho * DNI * (C + sin beta) * (1 - cos Sigma) / 2.
double ClearSkyGroundOnPlane(int month, double dni, double altitude, double tilt, double rho);

// Index of the station value of the hour ending at (hour, minute) local clock time of the date:
// 24 * (n - 1) + hour - 1, +1 from minute 31 on, the hour before 1 January 01:00 wrapping to 8759.
// The station year has 365 days: in a leap year 29 February reads 28 February and every later day
// its own calendar date, so the index stays within 0..8759.
int StationHourIndex(const SEDate& date, int hour, int minute);
// Direct normal irradiance of the station at that index (W/m2).
double StationBeamNormal(const SolarHourlyData& data, int index);
// DHI * (1 + cos Sigma) / 2.
double StationDiffuseOnPlane(double dhi, double tilt);
// rho * (DHI + DNI sin beta) * (1 - cos Sigma) / 2, the DNI term only with the sun up (beta > 0).
double StationGroundOnPlane(double dhi, double dni, double altitude, double tilt, double rho);

// The radiation of one hour on a plane: unshaded = Ir + Ib + Id, beam = Ib, diffuse = Id; returns
// the shaded value Ir + Ib * beamRatio + Id * diffuseCoef (beamRatio: sunlit share of the window,
// diffuseCoef: share of the sky it sees). Ib = DNI cos theta for theta < pi/2, else 0.
double TheoreticalRadOnPlane(const SEDate& date, int hour, int minute, double tilt,
                             double altitude, double incidence, double beamRatio,
                             double diffuseCoef, double& unshaded, double& beam, double& diffuse,
                             double clearness, double rho);
double StationRadOnPlane(const SEDate& date, int hour, int minute, const SolarHourlyData& data,
                         double tilt, double altitude, double incidence, double beamRatio,
                         double diffuseCoef, double& unshaded, double& beam, double& diffuse,
                         double rho);
// fromStation chooses StationRadOnPlane (clearness unused), else TheoreticalRadOnPlane (data
// unused).
double RadOnWindowPlane(bool fromStation, const SEDate& date, int hour, int minute,
                        const SolarHourlyData& data, double tilt, double altitude,
                        double incidence, double beamRatio, double diffuseCoef, double& unshaded,
                        double& beam, double& diffuse, double clearness, double rho);
