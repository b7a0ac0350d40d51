// CSRSubTableSet_WeaData.h - the summer solar irradiance of one latitude and grade, cached.
//
// Sub-table 0 "Tol" (walls and roofs), 1 "WinZ" (direct through glass), 2 "WinS" (diffuse through
// glass) and 3 the window sum WinZ + WinS, all W/m². `Load` reads "sys\SunRad.ini" again only when
// the latitude or grade asked for differs from the one held.
#pragma once

#include "CSRSubTable_WeaData.h"

class CSRSubTableSet_WeaData {
public:
  static constexpr int kSubTables = 4;
  static constexpr int kWinSum = 3;

  // True when the grade differs or the latitude (degrees north) is more than 0.001 away.
  bool IsNeedReload(double latitude, int grade) const;
  // Reloads from the installation's "sys\SunRad.ini" when needed; false, and nothing changed, when
  // the file cannot be read whole.
  bool Load(double latitude, int grade);

  void CalWinSum(int orient, int hour);
  void CalWinSum(int orient);
  void CalWinSum();

  double GetWinSum(int orient, int hour) const { return m_sub[kWinSum].GetData(orient, hour); }
  // WinZ + WinS read directly.
  double _GetWinSum(int orient, int hour) const;
  // The greatest window sum over the day, -1 when there is none above it.
  double GetWinSumMax(int orient) const;

  const CSRSubTable_WeaData& GetSubTable(int i) const { return m_sub[i]; }
  CSRSubTable_WeaData& GetSubTable(int i) { return m_sub[i]; }
  double GetLatitude() const { return m_dLatitude; }
  int GetGrade() const { return m_iGrade; }

private:
  double m_dLatitude = -100.0; // degrees north; -100 before the first load
  int m_iGrade = -1;
  CSRSubTable_WeaData m_sub[kSubTables];
};

// The module's cached sub-table set.
extern CSRSubTableSet_WeaData g_SunRad_WeaData;
