// IGetJ.h - a provider of hourly solar radiation per orientation for the current project's city.
//
// Regional rule sets that weight window shading by hourly radiation values of their own implement
// this interface and register an instance with the provider registry (CGetJwServer). Radiation
// values are in W/m²; hours run 0 to 23.
#pragma once

#include "VeskOrient.h"

class IGetJ {
public:
  IGetJ() = default;
  // There is no data: copying copies nothing.
  IGetJ(const IGetJ&) {}
  IGetJ& operator=(const IGetJ&) { return *this; }
  virtual ~IGetJ() = default;

  // True when the provider has values for the current project (its city).
  virtual bool CanServeCurCity() = 0;
  // Total solar radiation of the hour on a face of the orientation (W/m²).
  virtual double GetJ(int hour, Vesk::OrientType orient) = 0;
  // Whether the direct part of GetJcz may be used as it stands.
  virtual bool NowCanUseJc() { return false; }
  // The direct part (W/m²): by default 80 % of the total.
  virtual double GetJcz(int hour, Vesk::OrientType orient) { return GetJ(hour, orient) * 0.8; }
  // The diffuse part (W/m²): by default 20 % of the total.
  virtual double GetJcs(int hour, Vesk::OrientType orient) { return GetJ(hour, orient) * 0.2; }
  // Told when the project city changes, so that the provider can reload its data.
  virtual void OnCityChanged() {}
};
