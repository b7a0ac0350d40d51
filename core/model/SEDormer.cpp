// SEDormer.cpp - copying a dormer of a storey, also into a copied model.
#include "model/SEDormer.h"

#include "model/CPtrMap.h"

#include "foundation/ObjectCopy.h"

SEDormer::SEDormer(const SEDormer& other) : SEObject(other) { *this = other; }

SEDormer& SEDormer::operator=(const SEDormer& other) {
  if (this == &other)
    return *this;
  SEObject::operator=(other);
  m_data = other.m_data;
  m_dTopRoofArea = other.m_dTopRoofArea;
  m_dBotRoofArea = other.m_dBotRoofArea;
  m_dWinArea = other.m_dWinArea;
  m_dVolume = other.m_dVolume;
  m_dSideWallArea = other.m_dSideWallArea;
  m_dFrontWallArea = other.m_dFrontWallArea;
  m_direction = other.m_direction;
  m_location = other.m_location;
  m_sLabel = other.m_sLabel;
  m_iWallStructId = other.m_iWallStructId;
  m_iRoofStructId = other.m_iRoofStructId;
  m_iWinStructId = other.m_iWinStructId;
  m_roofFaces.Reset();
  for (int i = 0; i < other.m_roofFaces.Length(); ++i) {
    auto* face = new AcDbPolyline;
    CopyObjectData(&other.m_roofFaces[i], face);
    m_roofFaces.Append(face);
  }
  CopyObjectData(&other.m_frontWall, &m_frontWall);
  CopyObjectData(&other.m_sideWall1, &m_sideWall1);
  CopyObjectData(&other.m_sideWall2, &m_sideWall2);
  CopyObjectData(&other.m_window, &m_window);
  m_pStorey = other.m_pStorey;
  return *this;
}

void SEDormer::CopyTo(SEDormer& dst, const CPtrMap& map) const {
  dst = *this;
  dst.m_pStorey = map.MapPtr(m_pStorey);
}
