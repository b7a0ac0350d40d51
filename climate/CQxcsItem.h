// CQxcsItem.h - the climate record of one city: one row of the weather table "WeaData.dbf".
//
// The record keeps each column of the row as the table holds it: texts for the climate values,
// integers and doubles for a few. Thirty-three of the texts are also kept as parsed numbers, and
// fifteen of those numbers are reached through reference pointers (dialogs edit them in place).
// No unit is stored in the table; the units of the columns are those of GB 50736-2012 Table A:
// temperatures in °C, pressures in hPa, relative humidities in %, wind speeds in m/s, latitude and
// longitude in decimal degrees north and east, altitude in m.
#pragma once

#include "CSunRadTable.h"
#include "VeskOrient.h"
#include "VeskRegion.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <string_view>

class CSunRadData;
class XDbfTable;

class CQxcsItem {
public:
  // The parsed numbers, in their stored order (the first thirty-three texts use the same order).
  enum Value {
    V3, V4, V6, V7, V9, V10, V11, V12, V13, V14, V15, V16, V17, V18, V19, V20, V21, V22, V23, V24,
    V31, V33_1, V33_2, V34_1, V34_2, VN, VNE, VE, VSE, VS, VSW, VW, VNW,
    kValueCount
  };
  // The further texts, after the thirty-three.
  enum Text {
    T_MAXTEMP = kValueCount, T_AVGTEMP, T_COLD_AVG_T, T_HS_AVG_T, T_REGION, T_SUB_REGION, T_HS_QH,
    T_HS_QC, T_DOE2FILE, T_EH, T_EC, T_EHEC,
    kTextCount
  };
  static constexpr int kRefCount = 15;

  CQxcsItem();
  CQxcsItem(const CQxcsItem& other);
  CQxcsItem& operator=(const CQxcsItem& other);
  virtual ~CQxcsItem();

  // Region texts; a derived record may replace them with those of the applied standard.
  virtual std::string GetSubRegion() const;
  virtual std::string GetRegion() const;
  virtual std::string GetFullRegion() const;

  // Reads the current row of an open weather table; returns 1.
  int ReadFromRecordset(XDbfTable& table);
  // Sets the thirty-three parsed numbers from their texts (the C library's atof reading).
  void StrToDbl();
  // Writes the parsed numbers to where the fifteen reference pointers point.
  void SetRefValue();
  // The defaults of a new record: style "User", shown, unscaled, transparency grade 3.
  void Init();

  // "province-city", the key by which the weather library finds a city.
  std::string GetFullCityName() const;
  static std::string GetFullCityName(std::string_view province, const char* city);

  Vesk::RegionType GetRegionType() const;
  Vesk::SubRegionType GetSubRegionType() const;
  // The province code selected by the thousands of the city number (9999 for none).
  int GetRegionCode() const;
  // 0 for rows delivered with the table (style empty or "System", any case), 1 for user rows.
  int CanModify() const;

  double GetHeatTemp();   // winter heating design temperature, °C ("v9")
  double GetColdTemp();   // summer air-conditioning daily mean temperature, °C ("v15")
  // Summer daily temperature range, °C: ("v14" - "v15") / 0.52.
  double GetDryBallTempSummerAirDif() const;
  double GetEncSummerAvgTemp();  // "AvgTemp", else the summer ventilation temperature "v13", °C
  double GetColdestAvgTemp();    // "Cold_Avg_T", else the winter ventilation temperature "v12", °C
  void SetColdsetAvgTemp(double celsius);
  int GetHeatingDay();           // "v33_1", days
  int GetHeatingPeriodAvgTemp(double& celsius); // 0 when "hs_Avg_T" is empty
  int GetHsQh(double& value);
  int GetHsQc(double& value);
  double GetH() const { return m_dH; }                 // station altitude, m
  double GetAirConditionDay() const { return m_dACDay; }
  double GetQR() const { return m_dACQr; }
  int IsShow() const { return m_iShow; }
  void SetShow(int show) { m_iShow = show; }
  double GetScaleH() const { return m_dScaleH; }
  double GetScaleC() const { return m_dScaleC; }
  int IsScaled() const;
  double GetDjSwZdFxPjFs() const { return m_dDjSwZdFxPj; }
  void SetDjSwZdFxPjFs(double value) { m_dDjSwZdFxPj = value; }

  // Degree days (°C·d): the "HDD18" / "CDD26" text read whole (ReadNumberField), else, when the text
  // is empty, the built-in table of the residential standard for hot-summer and cold-winter cities
  // (JGJ 134-2001); 1 when known, else 0 (value 0). A text that is not a degree-day figure (not a
  // number, a number with a tail, not finite, outside DegreeDayRange) is no value: 0, and the
  // built-in table does not stand in for it.
  int GetHDD18(double& value);
  int GetCDD26(double& value);
  // Where GetHDD18 / GetCDD26 take their figure: kDegreeDaysOfRecord (the record's own text: the
  // weather library's source for rows delivered with it, the user's for user rows),
  // kDegreeDaysBuiltIn (the JGJ 134-2001 table), kDegreeDaysNone (no value, or a refused text).
  enum DegreeDaySource { kDegreeDaysNone, kDegreeDaysOfRecord, kDegreeDaysBuiltIn };
  DegreeDaySource GetDegreeDaySource(bool cooling) const;

  // Reads a number field of a city record whole: the text must be one finite number (blanks around
  // it allowed), within the field's range (HDD18, CDD26: DegreeDayRange). False with the reason
  // ("不是数值", "数值后有多余字符", "不是有限数值", "超出范围 0~39528") otherwise; `value` is then
  // untouched.
  static bool ReadNumberField(std::string_view field, std::string_view text, double& value, std::string& reason);
  // The largest degree-day figure a climate can have, °C·d: every day of a leap year at a daily mean
  // of -90 °C (below the lowest air temperature measured on earth, -89.2 °C) for HDD18, and at
  // +60 °C (above any measured daily mean) for CDD26. Degree days are never negative.
  static double DegreeDayRange(bool cooling) { return cooling ? 366.0 * (60.0 - 26.0) : 366.0 * (18.0 + 90.0); }
  // The guideline tables of that standard: heat-consumption index qh and heating energy index Eh
  // (W/m², kW·h/m²) for HDD18; cool-consumption index qc and cooling energy index Ec for CDD26.
  // Linear between the table points, extended linearly beyond the ends; return 1.
  static int CalcWinterGuideline(double hdd18, double& qh, double& eh);
  static int CalcSummerGuideline(double cdd26, double& qc, double& ec);
  // The city's energy limits: the guideline values scaled to the record's "Eh"/"Ec" or "EhEc",
  // then the city limits of the four cities of Henan that have their own. 0 when neither degree
  // day is known (both then 0, the others untouched), else 1.
  int GetElLimit(double& hdd18, double& cdd26, double& qh, double& eh, double& qc, double& ec);

  // The orientation the solar values use: kDown becomes south at latitudes of 23.45 degrees and
  // more, north below (the sun of the summer noon stands north of the tropic).
  int GetOri(int orient) const;
  // Measured summer radiation of the city (the per-city map) on an orientation: the hour of the
  // maximum, the maximum (W/m²) and the daily mean (W/m²). Without data for the city the message
  // "\n该城市没有太阳辐射数据!" goes to the command line and the defaults are returned (8 east,
  // 16 west, 12 otherwise; 1.0 W/m²): callers that must not report them ask HasSolarRadData.
  int GetSolarMaxHour(int orient);
  double GetSolarMaxRad(int orient);
  double GetSolarAvgRad(int orient);
  // True when the per-city map has data for this city (directly or through a substitute city).
  bool HasSolarRadData();

  // Summer temperatures of the insulation check (°C); the maximum is recorded in g_HIRes.
  // HasEncSummerTemps: the record gives the summer maximum or mean outdoor temperature (without
  // either the maximum read is the stand-in 5.5 and the check has no figure to compare with).
  bool HasEncSummerTemps();
  double GetEncSummerMaxTemp();
  double GetEncSummerAmpTemp();
  double GetInnSummerAmpTemp();
  double GetInnSummerAvgTemp();
  // Mean sol-air temperature (°C) of an orientation for the absorptance rho: the mean outdoor
  // temperature plus rho times the mean radiation over the outer surface coefficient 19 W/(m²·K).
  double CalcTsa(int orient, double rho);
  // Amplitude of the sol-air temperature (°C) of an orientation, with every term recorded in (or
  // recalled from) g_HIRes; `clamp` limits the amplitude ratio of the superposition coefficient.
  double CalcAtsa(int orient, double rho, bool clamp);
  double CalcAtsa(int orient, double rho) { return CalcAtsa(orient, rho, false); }
  // Distance of two hours on the 24-hour circle (0 to 12 h), on a grid of 0.01 h.
  static double PhaseDifference(double hour1, double hour2);

  // The DOE-2 weather file "<Doe2File>.bin"; with `nearest`, that of the nearest city that has one.
  int GetDoe2FileName(std::string& name, bool nearest);
  int GetDoe2FileNameGB(std::string& name);
  int GetDoe2FileName(int nationalStandard, std::string& name, bool nearest);

  // Display texts of the sixty positions (names, values, "name: value").
  std::string ColNameStr() const;
  std::string MakeStr() const;
  std::string MakeColValStr() const;

  // Access of code that edits records by column: the text of a column among the forty-five texts
  // and the three strings, and the parsed number of a column among the thirty-three. Unknown
  // names give empty text, 0 and false.
  std::string GetFieldText(std::string_view field) const;
  bool SetFieldText(std::string_view field, std::string_view text);
  double GetValue(std::string_view field) const;
  // A number cell of the record read whole: a value field ("v3" ... "v34_2") or a further text that
  // holds a number ("MaxTemp", "AvgTemp", "Cold_Avg_T", "hs_Avg_T", "hs_qh", "hs_qc", "Eh", "Ec",
  // "EhEc"), or a number column of the table ("H", "AC_day", "AC_qr", "ScaleH", "ScaleC",
  // "DjSwZdFxPjFs", "编号", "TRANSPAREN", "hs_day", "Bshow"). Nothing for an empty text cell
  // (`refusal` "<field>无数据") or a cell whose text did not read whole (`refusal`
  // "<field>“<text>”<why>"); the old readers (GetValue, GetH ...) give such a cell its no-value mark
  // (0, -1), so a figure printed from the record comes from here and shows "－" for it.
  std::optional<double> ReadNumberCell(std::string_view field, std::string* refusal = nullptr) const;
  // The refusals of every number cell with a text that did not read whole, in the table's order.
  std::vector<std::string> NumberCellRefusals() const;
  double* GetRefValue(int i) { return i >= 0 && i < kRefCount ? m_pRef[i] : nullptr; }

  // Column names of the thirty-three parsed numbers and of all forty-five texts, in stored order.
  static const char* TextFieldName(int i);
  static int TextIndex(std::string_view field);

  int m_iNo = 0;                 // "编号"
  std::string m_sProvince;       // "v1"
  std::string m_sCity;           // "v2"
  std::string m_sRecordStyle;    // "recordstyl"
  double* m_pRef[kRefCount] = {}; // "v3" "v4" "v6" "v7" "v9" "v10" "v12" "v13" "v14" "v15" "v17" "v19" "v20" "v23" "v24"
  int m_iTransparent = 3;        // "TRANSPAREN", summer atmospheric transparency grade 1..6
  int m_iHsDay = 0;              // "hs_day", heating-period days
  CSunRadTable m_SunRad;
  double m_dValue[kValueCount] = {};
  std::string m_sText[kTextCount];
  double m_dH = -1.0;            // "H", m
  std::string m_sHDD18;          // "HDD18", °C·d
  std::string m_sCDD26;          // "CDD26", °C·d
  double m_dACDay = -1.0;        // "AC_day", days
  double m_dACQr = -1.0;         // "AC_qr"
  int m_iShow = 1;               // "Bshow"
  double m_dScaleH = 1.0;        // "ScaleH"
  double m_dScaleC = 1.0;        // "ScaleC"
  double m_dDjSwZdFxPj = 0.0;    // "DjSwZdFxPj", m/s
  std::string m_sDoe2FileGB;     // "Doe2FileGB"
  // The number columns (not the value fields) whose text did not read whole at the last
  // ReadFromRecordset, field and refusal line (members keep the no-value mark), and the empty ones,
  // field and "<field>无数据" (members 0).
  std::vector<std::pair<std::string, std::string>> m_columnRefusals;

protected:
  // HDD18 and CDD26 of the built-in table for the city name; 1 when found (outputs untouched else).
  int GetTableData(double& hdd18, double& cdd26) const;

private:
  // The per-city radiation of this city, or null with the message on the command line.
  CSunRadData* SolarData();
  void PointReferences();
  double Ref(int i) const { return *m_pRef[i]; }
};
