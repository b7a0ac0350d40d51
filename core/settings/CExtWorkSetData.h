// CExtWorkSetData.h - the working set's extra settings that its embedded XML carries under
// "ExtWorkSetData": frame type, solar-radiation city, label standard file, weather file, shading,
// floor-plan export, fire-barrier bands and the building flags.
#pragma once

#include "settings/CDornRptItem.h"

#include <string>

class CMarkup;

class CExtWorkSetData {
public:
  // Band widths of a new record (mm).
  static constexpr double kDefaultRoofAFBarWidth = 500;
  static constexpr double kDefaultExtWallAFBarWidth = 300;

  CExtWorkSetData() { Reset(); }
  CExtWorkSetData(const CExtWorkSetData&) = default;
  CExtWorkSetData& operator=(const CExtWorkSetData&) = default;

  // Every field back to its default except the frame type and the solar-radiation city.
  void Reset();

  // Writes the fifteen children into the current element: "FrameType", "SunRadCity",
  // "SunRadCityValid", "ste", "UseEnvShading", "ExpPMJT", "UseAntiFireBar", "RoofAFBarWidth",
  // "ExtWallAFBarWidth", "IfActiveBld", "EnclSeries", "TopLivingSpc", "JSCalcStoreyFlag", "wea",
  // "XZSunEgMode". True.
  bool SaveTo(CMarkup& xml) const;
  // Looks the children up in that order; a present one sets its field, a missing one leaves it.
  // "SunRadCityValid", "ExpPMJT" and "UseAntiFireBar" are true unless the text is "0". True.
  bool LoadFrom(CMarkup& xml);

  std::string m_sFrameType;       // frame type
  std::string m_sSunRadCity;      // solar-radiation city
  bool m_bSunRadCityValid = false;
  std::string m_sSteName;         // label standard file name
  bool m_bUseEnvShading = false;  // environment shading
  bool m_bExpPMJT = false;        // floor-plan picture export
  bool m_bUseAntiFireBar = false; // fire-barrier bands
  double m_dRoofAFBarWidth = kDefaultRoofAFBarWidth;
  double m_dExtWallAFBarWidth = kDefaultExtWallAFBarWidth;
  int m_iActiveBld = 0;
  int m_iEnclSeries = 1;
  int m_iTopLivingSpc = 1;
  int m_iJSCalcStoreyFlag = -1;
  std::string m_sWeaName;         // weather file name; empty reads as the default file
  int m_iXZSunEgMode = 1;         // solar-gain mode
  // Which report groups and items are written; kept in no file, left by Reset.
  CDornRptItem m_dornRptItem;
};
