// CJigCreateMatRect.cpp - the drag of a material rectangle being drawn.
#include "CJigCreateMatRect.h"

#include "draftkernel/TDbRect.h"

#include <cmath>

namespace {
double g_thickness = 100.0;
int g_side = 0;
} // namespace

void CJigCreateMatRect::SetRectThickness(double value) { g_thickness = value; }
double CJigCreateMatRect::GetRectThickness() { return g_thickness; }
void CJigCreateMatRect::ToggleRectSide() {
  ++g_side;
  if (g_side >= 2)
    g_side = 0;
}
int CJigCreateMatRect::GetRectSide() { return g_side; }
void CJigCreateMatRect::ResetSettings() {
  g_thickness = 100.0;
  g_side = 0;
}

// The axis with the larger travel gives the length, the other the thickness; equal travel counts
// as vertical. Centres use the signed travel and sizes its magnitude, so drags to the left or
// downwards work too. With base (0, 0), pointer (300, 40), thickness 100 and side 0, the centre is
// (150, 50) and the size 300 by 100; side 1 puts the centre at (150, -50).
bool CJigCreateMatRect::update() {
  const XPoint& b = m_basePoint;
  const double dx = m_point.x - b.x;
  const double dy = m_point.y - b.y;
  const double s = g_side == 0 ? 0.5 : -0.5;
  const double t = g_thickness;
  if (std::fabs(dy) < std::fabs(dx)) {
    m_rect->SetCenter(XPoint(b.x + dx / 2.0, b.y + s * t, b.z));
    m_rect->SetSizeX(std::fabs(dx));
    m_rect->SetSizeY(t);
  } else {
    m_rect->SetCenter(XPoint(b.x + s * t, b.y + dy / 2.0, b.z));
    m_rect->SetSizeX(t);
    m_rect->SetSizeY(std::fabs(dy));
  }
  return true;
}

AcDbEntity* CJigCreateMatRect::entity() const { return m_rect; }

AcEdJig::DragStatus CJigCreateMatRect::sampler() {
  AcGePoint3d p;
  const DragStatus st = acquirePoint(p, m_basePoint.AsPoint());
  // Only a normal sample moves m_point, so after any other status update() still works from the
  // last good point.
  m_changed = st == kNormal;
  if (m_changed)
    m_point = XPoint(p);
  return st;
}
