// CSRSubTable_WeaData.h - the summer solar irradiance of one latitude and one transparency grade.
//
// Six orientation columns, in the order south, south-east, east, north-east, north, horizontal.
// Orientation codes (`Orient`): 0 south, 1 south-east, 2 east, 3 north-east, 4 north, 5 north-west,
// 6 west, 7 south-west, 8 horizontal; 5, 6 and 7 read the columns of 3, 2 and 1 with the hour
// mirrored about noon (the afternoon sun on a west face is the morning sun on an east face).
#pragma once

#include "CSRColumn_WeaData.h"

#include <string>
#include <string_view>

class XIniAccess;

class CSRSubTable_WeaData {
public:
  enum Orient { S = 0, SE = 1, E = 2, NE = 3, N = 4, NW = 5, W = 6, SW = 7, H = 8 };
  static constexpr int kColumns = 6;
  // The orientations that have a column of their own, in column order.
  static constexpr int kOwnOrients[kColumns] = {S, SE, E, NE, N, H};

  // Without `mirror`, the own column of 0 to 4 and 8, else null; with it, 5, 6 and 7 give the
  // columns of 3, 2 and 1 as well.
  const CSRColumn_WeaData* GetColumn(int orient, bool mirror) const;
  CSRColumn_WeaData* GetColumn(int orient, bool mirror);

  // Irradiance at an hour of the day (W/m²), 0 outside 6 to 18 and for unknown orientations.
  double GetData(int orient, int hour) const;
  double GetTolData(int orient) const;
  double GetAvgData(int orient) const;
  double GetTol(int orient) const { return GetTolData(orient); }
  double GetAverage(int orient) const { return GetAvgData(orient); }

  // Store only into an own column, and only for the hours 6 to 18.
  void SetData(int orient, int hour, double value);
  void SetTolData(int orient, double value);
  void SetAvgData(int orient, double value);

  // The section name "<set>-<latitude>-<grade>", set "Tol" (0), "WinZ" (1) or "WinS" (2).
  static std::string GetNameCSV(int dataSet, int latitude, int grade);

  // Appends the section: its header line and the six key lines.
  bool Save(std::string& out, int dataSet, int latitude, int grade) const;
  // Reads the section; false when it or one of its keys is missing or a key's line is not numbers
  // (what was read is kept); `error`, when given and still empty, then names the section and the
  // key: "节[Tol-20-1]：S 第3项“12a”数值后有多余字符".
  bool Open(XIniAccess& ini, int dataSet, int latitude, int grade, std::string* error = nullptr);

private:
  static int ColumnIndex(int orient, bool mirror);

  CSRColumn_WeaData m_col[kColumns];
};
