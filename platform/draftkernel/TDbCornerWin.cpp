// TDbCornerWin.cpp - corner windows and their legs as openings.
#include "draftkernel/TDbCornerWin.h"

#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(TDbCornerWin, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_CORNER_WINDOW,
                        DraftKernel)

TDbCornerWin::TDbCornerWin() = default;
TDbCornerWin::~TDbCornerWin() = default;

Acad::ErrorStatus TDbCornerWin::SetWallIds(AcDbObjectId wall1, AcDbObjectId wall2) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_wall[0] = wall1;
  m_wall[1] = wall2;
  return Acad::eOk;
}
Acad::ErrorStatus TDbCornerWin::SetCorner(const XPoint& p) { return SetField(m_corner, p); }
Acad::ErrorStatus TDbCornerWin::SetLegLengths(double leg1, double leg2) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_leg[0] = leg1;
  m_leg[1] = leg2;
  return Acad::eOk;
}
Acad::ErrorStatus TDbCornerWin::SetElevation(double z) { return SetField(m_sill, z); }
Acad::ErrorStatus TDbCornerWin::SetHeight(double h) { return SetField(m_height, h); }
Acad::ErrorStatus TDbCornerWin::SetFlag(int f) { return SetField(m_flag, f); }
Acad::ErrorStatus TDbCornerWin::SetBayDepth(double d) { return SetField(m_bayDepth, d); }
Acad::ErrorStatus TDbCornerWin::SetLabelText(const std::string& s) { return SetField(m_label, s); }

void TDbCornerWin::FileFields(TDbFieldIO& io) {
  io.Id(330, m_wall[0]);
  io.Id(331, m_wall[1]);
  io.Point(10, m_corner);
  io.Real(41, m_leg[0]);
  io.Real(42, m_leg[1]);
  io.Real(40, m_sill);
  io.Real(43, m_height);
  io.Int32(90, m_flag);
  io.Real(44, m_bayDepth);
  io.Text(1, m_label);
}

TDbOpening* TDbCornerWin::AsOpening(AcDbObjectId wall) const {
  const int leg = wall.isNull() ? -1 : wall == m_wall[0] ? 0 : wall == m_wall[1] ? 1 : -1;
  if (leg < 0 || m_leg[leg] <= 0.0)
    return nullptr;
  TDbWall* w = nullptr;
  if (acdbOpenObject(w, wall, AcDb::kForRead) != Acad::eOk)
    return nullptr;
  const XPoint s = w->GetStartPoint(), e = w->GetEndPoint();
  w->close();
  // The leg runs from the corner toward the wall's far end; the opening keeps the wall's own
  // direction, as every opening of the wall does, so that it faces the wall's outside whichever end
  // of the wall meets the corner.
  const XPoint far = s.Distance2d(m_corner) > e.Distance2d(m_corner) ? s : e;
  XPoint dir = far - m_corner;
  dir.z = 0.0;
  XPoint along = e - s;
  along.z = 0.0;
  if (!dir.Normalize() || !along.Normalize())
    return nullptr;
  auto* op = new TDbOpening();
  op->SetKind(TDbOpening::kWindow);
  op->SetWidth(m_leg[leg]);
  op->SetHeight(m_height);
  op->SetElevation(m_sill);
  op->SetDirection(std::atan2(along.y, along.x));
  op->SetInsertPoint(m_corner + dir * (m_leg[leg] / 2.0));
  op->SetWallId(wall);
  op->SetLabelText(m_label);
  if (m_flag & kBay) {
    SBaywinData bay;
    bay.m_nKind = TDbOpening::kBayWithDepth;
    bay.m_dDepth = m_bayDepth;
    op->SetBayData(bay);
  }
  return op;
}
