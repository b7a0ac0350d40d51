// SPrjSettingsArchive.h - the project settings archive "_VESK2006_PRJ": every value it stores.
//
// Layout (little-endian; texts are archive strings in code page 936): the header text, the version
// number (int32), the information bit set (int32), then the tagged blocks "PUBLIC",
// "DEFAULT_CLOSURE", "HEAT_BRIDGE", "HEAT_GUIDE", "DESIGNPARM", "HEATLOAD" and "COOLLOAD", every
// value written as text. The project settings fill this record before writing and take the values
// back after reading; values a short archive does not hold keep what the record held before.
//
// Errors are not swallowed: a short or foreign archive throws CArchiveException out of Serialize,
// and the caller decides (the file operations answer 0). So does a damaged one: a value count below
// zero, an arc segment number below 1 or a project type out of its range.
#pragma once

#include "settings/CDefaultEnclosureId.h"

#include <functional>
#include <string>

class CArchive;

struct SPrjSettingsArchive {
  static constexpr const char* kHeader = "_VESK2006_PRJ";
  static constexpr int kPublicCount = 22;
  // Project types an archive may hold: 1 residential, 2 public building, and the values 0 and 3 that
  // CCurEnvSetting::ProjectType can carry beside them for projects that are neither.
  static constexpr int kMinProjectType = 0;
  static constexpr int kMaxProjectType = 3;

  int iVersion = 1;
  int iInfoBits = 0;

  // "PUBLIC", in block order.
  std::string sPrjName = "新建项目";
  std::string sCity = "北京-北京";   // full city name "province-city"
  long lArcSegNum = 4;
  std::string sMarkup = "起居室";     // the XML form of the newer settings
  double dRoofAbsorbCo = 0.75;
  double dWallAbsorbCo = 0.75;
  std::string sAddress;
  std::string sOwner;
  std::string sDesigner;
  std::string sConstructor;
  double dArea = 0.0;                 // m²
  double dHeight = 0.0;               // m
  double dNorthAngle = 1.5707963267948966; // radians
  double dStatBldgArea = 0.0;         // m²
  double dStatExtFloorArea = 0.0;     // m²
  double dStatExtSurfArea = 0.0;      // m²
  double dStatShapeCoe = 0.0;         // 1/m
  double dStatRoofArea = 0.0;         // m²
  double dStatVolume = 0.0;           // m³
  int iProjectType = 1;
  int iHeatInsulation = 1;
  std::string sLocalSettingCode = "STANDARD";

  CDefaultEnclosureId closure;
  // Heat-bridge parameters, fields 1 to 7 in member order.
  double dHeatBridge[7] = {0.1, 0.2, 0.1, 0.2, 2.8, 2.8, 2.0};
  // Heat-guide data: enabled flag, seven rows (a, b, c), one value, a switch, two coefficients.
  int iHeatGuideEnabled = 0;
  double dHeatGuideRows[7][3] = {};
  double dHeatGuideSingle = 0.0;
  int iHeatGuideSwitch = 0;
  double dHeatGuideCoef[2] = {0.9, 0.68};
  // Default room parameters: heating °C, %, cooling °C, %.
  double dDesign[4] = {18.0, 65.0, 26.0, 45.0};
  double dHeatLoad[6] = {0.05, -0.05, -0.125, -0.225, 0.0, 6.0};

  // Writes or reads the archive by its direction. While reading, `afterPublic` runs once the
  // "PUBLIC" block is in (the settings bring the city's province up to date and parse the markup
  // there); while writing, `beforeMarkup` runs before the markup text is written.
  void Serialize(CArchive& ar, const std::function<void()>& beforeMarkup = {},
                 const std::function<void()>& afterPublic = {});
};
