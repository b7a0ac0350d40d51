// CSunRadDataSet_WeaData.h - the three data sets of the summer solar irradiance tables, kept in the
// installation's text file "sys\SunRad.ini".
//
// Data set 0 "Tol": total irradiance on walls and roofs; 1 "WinZ": direct irradiance through a
// standard glass window; 2 "WinS": diffuse irradiance through a standard glass window; all W/m².
#pragma once

#include "CSunRadData_Latitudes.h"

#include <string>

class CSRSubTableSet_WeaData;

class CSunRadDataSet_WeaData {
public:
  static constexpr int kSets = 3;
  enum DataSet { TOL = 0, WINZ = 1, WINS = 2 };

  // The data set 0, 1, or 2 for any other number.
  const CSunRadData_Latitudes& GetData(int dataSet) const;
  CSunRadData_Latitudes& GetData(int dataSet);
  double GetData(int dataSet, double latitude, int grade, int orient, int hour) const {
    return GetData(dataSet).GetData(latitude, grade, orient, hour);
  }

  void ReadSubTable(CSRSubTable_WeaData& sub, int dataSet, double latitude, int grade) const {
    GetData(dataSet).ReadSubTable(sub, latitude, grade);
  }
  // The three data sets into the set's sub-tables 0 to 2, then its window sum.
  void ReadSubTable(CSRSubTableSet_WeaData& set, double latitude, int grade) const;

  // Writes the file whole or not at all; false when a part fails or it cannot be written.
  bool Save(const std::string& path) const;
  // Reads the file; false when it is not a readable ini file, a section or key is missing or a key's
  // line is not numbers (the sections found are read all the same). `error`, when given, then names
  // the file and the first such place: "…SunRad.ini：节[Tol-20-1]：S 第3项“12a”数值后有多余字符".
  bool Open(const std::string& path, std::string* error = nullptr);
  // The installation's "sys\SunRad.ini".
  bool Save() const { return Save(DefaultPath()); }
  bool Open() { return Open(DefaultPath()); }
  static std::string DefaultPath();

private:
  CSunRadData_Latitudes m_set[kSets];
};
