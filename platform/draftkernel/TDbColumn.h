// TDbColumn.h - a column by its plan outline.
//
// Flag bit 0 marks a column that forms a thermal bridge in the walls it stands in.
// Data codes: 90/10/42 outline (closed), 40 height, 41 base elevation, 71 flag, 91+330 walls,
// 1 material.
#pragma once

#include "draftkernel/TDbEntity.h"
#include "draftkernel/XPoly2D.h"

#include <string>
#include <vector>

class TDbColumn : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbColumn);
  TDbColumn();
  ~TDbColumn() override;

  // The plan outline (closed, mm, z 0).
  const XPoly2D& GetOutline2d() const { return m_outline; }
  Acad::ErrorStatus SetOutline(const XPoly2D& outline);
  double GetHeight() const { return m_height; } // mm
  Acad::ErrorStatus SetHeight(double h);
  double GetElevation() const { return m_elevation; } // mm
  Acad::ErrorStatus SetElevation(double z);
  int GetFlag() const { return m_flag; }
  bool IsFortifyColumn() const { return (m_flag & 1) != 0; }
  Acad::ErrorStatus SetFortifyColumn(bool on);
  const std::vector<AcDbObjectId>& GetWallIds() const { return m_walls; }
  Acad::ErrorStatus SetWallIds(const std::vector<AcDbObjectId>& ids);
  const std::string& GetMaterial() const { return m_material; }
  Acad::ErrorStatus SetMaterial(const std::string& s);

protected:
  void FileFields(TDbFieldIO& io) override;

private:
  XPoly2D m_outline;
  double m_height = 3000.0;
  double m_elevation = 0.0;
  int m_flag = 0;
  std::vector<AcDbObjectId> m_walls;
  std::string m_material;
};
