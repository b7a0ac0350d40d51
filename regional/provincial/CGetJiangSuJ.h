// CGetJiangSuJ.h - the Jiangsu rule set's solar radiation provider.
//
// Answers the hourly irradiance on walls and roofs (W/m²) from the module's table J: five
// orientations (east, south, west, north, up) by the hours 6 to 18, filled from the Jiangsu solar
// table ("SunRadJS.ini", grade 5) for a city of 江苏 and from the national table ("SunRad.ini", at
// the city's own transparency grade) for any other city. The same table is the irradiance of the
// rule set's sol-air temperatures.
#pragma once

#include "ProvinceVariant.h"

#ifdef VESK_PROVINCE_JIANGSU
#include "library/IGetJ.h"

#include <string>

class CQxcsItem;

class CGetJiangSuJ : public IGetJ {
public:
  // Serves every city.
  bool CanServeCurCity() override { return true; }
  // Irradiance of an hour (0 outside 6 to 18) on an orientation (outside east..up: north).
  double GetJ(int hour, Vesk::OrientType orient) override;
  // Reloads the table for the project's city.
  void OnCityChanged() override;
};

// Fills the module's table J for the city. False when its radiation table could not be read: the
// table is then all 0 (no radiation taken from a damaged file) and JiangSuJError names the file
// and section; the command line hears it unless the previous load failed the same way.
bool LoadJiangSuJ(const CQxcsItem& city);
// The same for the project's city; false also when there is no project.
bool LoadJiangSuJ();
const std::string& JiangSuJError();
#endif
