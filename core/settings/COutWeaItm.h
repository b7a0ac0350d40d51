// COutWeaItm.h - one city of the outdoor climate table and the climate region it falls in.
//
// The figures are those the residential standards of the severe-cold and cold zones tabulate per
// city (JGJ 26-2010 Appendix A): heating degree days base 18 °C (HDD18, °C·d), cooling degree days
// base 26 °C (CDD26, °C·d), the mean outdoor temperature of the heating period (°C), the air-leakage
// heat coefficient and the number of heating days. A field the file leaves out keeps its "missing"
// default, which its validity test rejects.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class COutWeaItm {
public:
  // Climate regions; GetRgnType derives 0 to 5 only (JGJ 26-2010 Table 3.0.1).
  enum RgnType {
    RT_NONE = 0,
    RT_SEVERE_COLD_A = 1, // 严寒A区
    RT_SEVERE_COLD_B = 2, // 严寒B区
    RT_SEVERE_COLD_C = 3, // 严寒C区
    RT_COLD_A = 4,        // 寒冷A区
    RT_COLD_B = 5,        // 寒冷B区
    RT_HOT_SUMMER_COLD_WINTER = 6, // 夏热冬冷
    RT_HOT_SUMMER_WARM_WINTER = 7, // 夏热冬暖
    RT_MILD = 8,          // 温和
  };

  COutWeaItm() = default;
  COutWeaItm(std::string cityName, std::string cityCode, double hdd18, double cdd26)
      : m_sCityName(std::move(cityName)), m_sCityCode(std::move(cityCode)), m_dHDD18(hdd18),
        m_dCDD26(cdd26) {}

  // Validity: a value is valid only when strictly above its "missing" bound.
  int IsHDD18Valid() const { return m_dHDD18 > -0.9999 ? 1 : 0; }
  int IsCDD26Valid() const { return m_dCDD26 > -0.9999 ? 1 : 0; }
  int IsAvrgOutTValid() const { return m_dAvrgOutT > -1000.0 ? 1 : 0; }
  int IsHeatDayNumValid() const { return static_cast<double>(m_iHeatDayNum) > -0.9999 ? 1 : 0; }
  int IsAirLeakHtCoefValid() const { return m_dAirLeakHtCoef > -1000.0 ? 1 : 0; }

  // The region from HDD18 and CDD26; a colder region owns its lower border. RT_NONE without HDD18,
  // below 2000 °C·d, and in the cold zone without CDD26.
  RgnType GetRgnType() const;
  // The same for given degree days (°C·d); `cdd26` nothing when not known.
  static RgnType RgnTypeOf(double hdd18, std::optional<double> cdd26);
  // Whether HDD18 lies in the cold zone's band (2000 to below 3800 °C·d).
  static bool IsColdBand(double hdd18);

  // The zone of GB 50176-2016 as the number the rule files compare: ten times the zone (严寒 1, 寒冷
  // 2, 夏热冬冷 3, 夏热冬暖 4, 温和 5) plus the sub-zone (A 1, B 2, C 3): 2B is 22, 5A is 51; a zone
  // named without its sub-zone gives the tens alone (寒冷: 20). ZoneCodeOf reads the region texts of
  // a climate record: region and sub-region ("寒冷", "B区"; "寒冷地区" too) or the code itself ("2B",
  // in either text); 0 when they name no zone.
  static int ZoneCodeOf(const std::string& region, const std::string& subRegion);
  // The code of the sub-zone among 1A..2B the degree days (°C·d) give (RgnTypeOf), 20 in the cold
  // zone's band without CDD26, 0 below 2000.
  static int DegreeDayZoneCode(double hdd18, std::optional<double> cdd26);
  // Whether the degree days contradict the zone code `named`. The second-level zoning (GB 50176-2016
  // Table 4.1.2) puts every sub-zone in a band of HDD18: 1A..2B from 2000 °C·d up (JGJ 26-2010
  // Table 3.0.1, whose criteria the standard keeps), every other one below 2000. So a severe-cold or
  // cold zone contradicts degree days that give another of those zones, or none; any other zone
  // contradicts HDD18 of 2000 or more. A zone named without its sub-zone, or a cold-zone record
  // without CDD26, is held to its first level. No zone named: nothing to contradict.
  static bool DegreeDaysContradictZone(int named, double hdd18, std::optional<double> cdd26);
  // The region's text, else what the row lacks to decide it ("寒冷地区(无空调度日数CDD26数据, 子区
  // 未知)"); empty only for a city below the cold zone (HDD18 < 2000).
  std::string ZoneText() const;
  static std::string RgnTypeToStr(int type);
  std::string RgnTypeToStr() const { return RgnTypeToStr(GetRgnType()); }

  // Byte-wise, case-sensitive comparison of the city name (code) with a text; 0 when equal.
  static int CompareFindByName(const COutWeaItm& row, std::string_view name);
  static int CompareFindByCode(const COutWeaItm& row, std::string_view code);

  std::string m_sCityName;
  std::string m_sCityCode;
  double m_dHDD18 = -1.0;          // °C·d
  double m_dCDD26 = -1.0;          // °C·d
  double m_dAvrgOutT = -1000.0;    // mean outdoor temperature of the heating period, °C
  int m_iHeatDayNum = -1;          // heating days
  double m_dAirLeakHtCoef = -1000.0; // air-leakage heat coefficient
};
