// CAntiFireSetting.h - the fire-barrier band grids of the four facade orientations of a drawing.
#pragma once

#include "records/CAntiFireDat.h"

class CAntiFireSetting {
public:
  CAntiFireSetting() = default;
  CAntiFireSetting(const CAntiFireSetting&) = default;
  CAntiFireSetting& operator=(const CAntiFireSetting&) = default;
  virtual ~CAntiFireSetting() = default;

  // Sets all four orientations alike (metres when `metres`, else millimetres).
  void SetValue(double sizeH, double sizeV, double gapWid, bool metres);
  // East, west, south, north in that order; false at the first record that fails to load (those
  // loaded before keep their values, the rest theirs).
  bool Load(AcDbDatabase* db = nullptr);
  // East, west, south, north; false when any record could not be written.
  bool Save(AcDbDatabase* db = nullptr) const;

  CAntiFireDat m_east;
  CAntiFireDat m_west;
  CAntiFireDat m_south;
  CAntiFireDat m_north;
};
