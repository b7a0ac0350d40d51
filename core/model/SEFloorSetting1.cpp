// SEFloorSetting1.cpp - the floor-table row of a storey file.
#include "model/SEFloorSetting1.h"

void SEFloorSetting1::CopyTo(SEFloorSetting1& dst, CPtrMap& map) const {
  dst.m_sFileName = m_sFileName;
  CopyRowTo(dst, map);
}
