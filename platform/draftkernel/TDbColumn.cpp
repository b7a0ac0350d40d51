// TDbColumn.cpp - columns.
#include "draftkernel/TDbColumn.h"

ACRX_DXF_DEFINE_MEMBERS(TDbColumn, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_COLUMN, DraftKernel)

TDbColumn::TDbColumn() = default;
TDbColumn::~TDbColumn() = default;

Acad::ErrorStatus TDbColumn::SetOutline(const XPoly2D& outline) { return SetField(m_outline, outline); }
Acad::ErrorStatus TDbColumn::SetHeight(double h) { return SetField(m_height, h); }
Acad::ErrorStatus TDbColumn::SetElevation(double z) { return SetField(m_elevation, z); }
Acad::ErrorStatus TDbColumn::SetFortifyColumn(bool on) { return SetField(m_flag, on ? (m_flag | 1) : (m_flag & ~1)); }
Acad::ErrorStatus TDbColumn::SetWallIds(const std::vector<AcDbObjectId>& ids) { return SetField(m_walls, ids); }
Acad::ErrorStatus TDbColumn::SetMaterial(const std::string& s) { return SetField(m_material, s); }

void TDbColumn::FileFields(TDbFieldIO& io) {
  io.Poly(90, -1, 10, 42, m_outline);
  io.Real(40, m_height);
  io.Real(41, m_elevation);
  io.Int16(71, m_flag);
  io.Ids(91, 330, m_walls);
  io.Text(1, m_material);
}
