// CGZSolarGrid.h - the read-only table of the Guizhou solar radiation at one latitude: nine
// orientations by the hours 6 to 18, one of the three categories shown at a time.
#pragma once

#include "draftkernel/CSGrid.h"

class CGZSolarGrid : public CSGrid {
public:
  static constexpr int kCategories = 3;
  static constexpr int kOrients = 9;
  static constexpr int kHours = 13; // 6 to 18
  // The provincial table's transparency grade.
  static constexpr int kGrade = 4;

  // Columns "朝向" and "6" to "18", the nine orientation rows, all read-only.
  void Layout();
  // Takes a latitude strictly between 0 and 90 (degrees north) and reads the values at it from
  // "SunRadGZ.ini" of the installation's "sys" folder; a file that does not load keeps the old
  // values. False, nothing changed, for a latitude outside the range.
  bool SetLatitude(double latitude);
  double GetLatitude() const { return m_dLatitude; }
  // Shows the category's values ("%.0f") in the cells.
  void FillCells();

  int m_iShowCat = 0; // 0 walls and roofs, 1 direct and 2 diffuse through standard glass
  float m_fValues[kCategories][kOrients][kHours] = {};

private:
  double m_dLatitude = 25.0;
};
