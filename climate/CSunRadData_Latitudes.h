// CSunRadData_Latitudes.h - one data set of the summer solar irradiance tables: a table for each
// of the latitudes 20, 25, 30, 35, 40, 45 and 50 degrees north.
//
// Values for any latitude are interpolated linearly between the two bracketing tables; outside 20
// to 50 degrees the end pairs are extended linearly.
#pragma once

#include "CSRTable_WeaData.h"

#include <string>

class XIniAccess;

class CSunRadData_Latitudes {
public:
  static constexpr int kLatitudes = 7;
  // The latitude of table i, degrees north.
  static int LatitudeOf(int i) { return 20 + 5 * i; }

  // The bracketing pair of a latitude (degrees north) as copies, with their latitudes: up to 25
  // (also below 20) gives 20 and 25, ..., above 45 gives 45 and 50.
  void GetTbl12(double latitude, CSRTable_WeaData& t1, CSRTable_WeaData& t2, double& lat1, double& lat2) const;
  // The bracketing latitudes only.
  static void GetLat12(double latitude, double& lat1, double& lat2);

  // Interpolated irradiance (W/m²), daily total and daily average.
  double GetData(double latitude, int grade, int orient, int hour) const;
  double GetTolData(double latitude, int grade, int orient) const;
  double GetAvgData(double latitude, int grade, int orient) const;

  // Fills a sub-table with the interpolated values of an orientation, or of the six own ones.
  void ReadSubTable(CSRSubTable_WeaData& sub, double latitude, int grade, int orient) const;
  void ReadSubTable(CSRSubTable_WeaData& sub, double latitude, int grade) const;

  const CSRTable_WeaData& GetTable(int i) const { return m_tbl[i]; }
  CSRTable_WeaData& GetTable(int i) { return m_tbl[i]; }

  // The seven latitudes' sections; true only when all seven succeed.
  bool Save(std::string& out, int dataSet) const;
  bool Open(XIniAccess& ini, int dataSet, std::string* error = nullptr);

private:
  static int LowerIndex(double latitude);
  template <class F> double Interpolate(double latitude, F value) const;

  CSRTable_WeaData m_tbl[kLatitudes];
};
