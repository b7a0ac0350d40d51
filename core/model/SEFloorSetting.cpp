// SEFloorSetting.cpp - the shared part of floor-table rows.
#include "model/SEFloorSetting.h"

#include "model/CPtrMap.h"

void SEFloorSetting::CopyRowTo(SEFloorSetting& dst, CPtrMap& map) const {
  dst.m_dHeight = m_dHeight;
  dst.m_iFlag = m_iFlag;
  dst.m_floorIndexes.Reset();
  for (int i = 0; i < m_floorIndexes.Length(); ++i)
    dst.m_floorIndexes.Append(new int(m_floorIndexes[i]));
  map.Set(&m_floorIndexes, &dst.m_floorIndexes);
}
