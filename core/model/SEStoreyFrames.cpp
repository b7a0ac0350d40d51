// SEStoreyFrames.cpp - setting a storey up from the rows and natural storeys of the floor table.
#include "model/SEStorey.h"

#include "model/SEFloorSetting1.h"
#include "model/SEFloorSetting2.h"

#include "draftkernel/FloorTable.h"

int SEStorey::InitFrom(const SEFloorSetting& setting, double elevation) {
  const XList<int>& numbers = setting.GetFloorIndexLst();
  m_dElevation = elevation;
  m_dHeight = setting.GetHeight();
  m_iCount = numbers.Length();
  m_pFloorIndexLst = &numbers;
  m_iIndex = numbers.Length() > 0 ? numbers[0] : 0;
  m_bRepeated = setting.GetFlag() != 0;
  if (const auto* file = dynamic_cast<const SEFloorSetting1*>(&setting))
    m_sFileName = file->GetFileName();
  else if (const auto* frame = dynamic_cast<const SEFloorSetting2*>(&setting))
    m_basePt = frame->GetBasePoint();
  m_dSouthNorthArea = 0.0;
  m_dEastWestArea = 0.0;
  return 1;
}

int SEStorey::InitFrom(const XFloorData& row) {
  m_dElevation = row.m_dElevation;
  m_dHeight = row.m_dHeight;
  m_iCount = 1;
  m_pFloorIndexLst = nullptr;
  m_iIndex = row.m_nFloor;
  m_sFileName = row.m_sFile;
  m_bRepeated = true;
  m_dSouthNorthArea = 0.0;
  m_dEastWestArea = 0.0;
  return 1;
}

int SEStorey::InitFrom(const SFloorData3& row) {
  m_dElevation = row.m_dElevation;
  m_dHeight = row.m_dHeight;
  m_iCount = 1;
  m_pFloorIndexLst = nullptr;
  m_iIndex = row.m_nFloor;
  m_basePt = row.m_ptBase;
  m_bRepeated = true;
  m_dSouthNorthArea = 0.0;
  m_dEastWestArea = 0.0;
  return 1;
}

void SEStorey::AddOutline(const XPoly2D& outline) { m_outlines.Append(new XPoly2D(outline)); }
