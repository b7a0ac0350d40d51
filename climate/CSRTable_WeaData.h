// CSRTable_WeaData.h - the summer solar irradiance of one latitude: a sub-table per atmospheric
// transparency grade 1 (clearest) to 6.
#pragma once

#include "CSRSubTable_WeaData.h"

#include <string>

class XIniAccess;

class CSRTable_WeaData {
public:
  static constexpr int kGrades = 6;

  // The sub-table of a grade 1 to 6; any other grade gives that of grade 1.
  const CSRSubTable_WeaData& GetSubTable(int grade) const;
  CSRSubTable_WeaData& GetSubTable(int grade);

  double GetData(int grade, int orient, int hour) const { return GetSubTable(grade).GetData(orient, hour); }
  double GetTolData(int grade, int orient) const { return GetSubTable(grade).GetTolData(orient); }
  double GetAvgData(int grade, int orient) const { return GetSubTable(grade).GetAvgData(orient); }

  // The six grades' sections; true only when all six succeed.
  bool Save(std::string& out, int dataSet, int latitude) const;
  bool Open(XIniAccess& ini, int dataSet, int latitude, std::string* error = nullptr);

private:
  CSRSubTable_WeaData m_sub[kGrades];
};
