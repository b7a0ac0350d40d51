// CJiangSuOptions.h - the four switches of the Jiangsu rule set in the suite's settings file.
//
// Section "江苏居建" of "vesk.ini"; a key present sets its switch to (integer value ≠ 0), and a
// missing file, section or key keeps what the switch held.
#pragma once

#include "ProvinceVariant.h"

#ifdef VESK_PROVINCE_JIANGSU
class CJiangSuOptions {
public:
  // Reads the switches; true when the section was found.
  bool Read();

  bool m_bOnlyAirCondRooms = true;  // "仅算空调房间": cooling lists gather conditioned spaces only
  bool m_bEffAreaFactor = false;    // "考虑有效面积系数": diffuse window gain × 0.85 or 0.6
  bool m_bEnvelopeVolume = true;    // "使用外包体积": V0 is the building volume of the project
  bool m_bOldTemp = false;          // "使用旧温度": city 15009 uses the summer daily mean 26.6 °C
};

// The module's switches.
extern CJiangSuOptions g_JsOptions;
#endif
