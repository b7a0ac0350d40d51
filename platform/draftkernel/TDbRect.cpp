// TDbRect.cpp - rectangles and material rectangles.
#include "draftkernel/TDbRect.h"

#include "cad/AcDbExtents.h"
#include "cad/AcDbPolyline.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(TDbRect, TDbCurveEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_RECT, DraftKernel)

TDbRect::TDbRect() = default;
TDbRect::~TDbRect() = default;

Acad::ErrorStatus TDbRect::SetRectStyle(int s) { return SetField(m_style, s); }
Acad::ErrorStatus TDbRect::SetBlockIndex(unsigned n) { return SetField(m_number, static_cast<int>(n)); }
Acad::ErrorStatus TDbRect::SetMatName(const std::string& s) { return SetField(m_material, s); }
Acad::ErrorStatus TDbRect::SetHatchPattern(const std::string& s) { return SetField(m_hatch, s); }
Acad::ErrorStatus TDbRect::SetConductivity(double v) { return SetField(m_lambda, v); }
Acad::ErrorStatus TDbRect::SetHumiConduct(double v) { return SetField(m_vapour, v); }
Acad::ErrorStatus TDbRect::SetCenter(const XPoint& p) { return SetField(m_center, p); }
Acad::ErrorStatus TDbRect::SetSizeX(double v) { return SetField(m_sizeX, v); }
Acad::ErrorStatus TDbRect::SetSizeY(double v) { return SetField(m_sizeY, v); }
Acad::ErrorStatus TDbRect::SetSizeZ(double v) { return SetField(m_sizeZ, v); }
Acad::ErrorStatus TDbRect::SetUnitX(double v) { return SetField(m_unitX, v); }
Acad::ErrorStatus TDbRect::SetUnitY(double v) { return SetField(m_unitY, v); }
Acad::ErrorStatus TDbRect::SetRotation(double radians) { return SetField(m_rotation, radians); }

XPoint TDbRect::Corner(int sx, int sy) const {
  const double c = std::cos(m_rotation), s = std::sin(m_rotation);
  const double dx = sx * m_sizeX / 2.0, dy = sy * m_sizeY / 2.0;
  return XPoint(m_center.x + dx * c - dy * s, m_center.y + dx * s + dy * c, m_center.z);
}

XPoly2D TDbRect::GetPolyline() const {
  XPoly2D p;
  p.AppendNode(GetLowLeft());
  p.AppendNode(GetLowRight());
  p.AppendNode(GetUpRight());
  p.AppendNode(GetUpLeft());
  return p;
}

Acad::ErrorStatus TDbRect::getGeomExtents(AcDbExtents& extents) const {
  const double hx = std::fabs(m_sizeX) / 2.0;
  const double hy = std::fabs(m_sizeY) / 2.0;
  if (!std::isfinite(hx) || !std::isfinite(hy) || !std::isfinite(m_rotation))
    return Acad::eInvalidExtents;
  const double c = std::cos(m_rotation);
  const double s = std::sin(m_rotation);
  extents = AcDbExtents();
  for (const double sx : {-1.0, 1.0}) {
    for (const double sy : {-1.0, 1.0}) {
      const double dx = sx * hx, dy = sy * hy;
      extents.addPoint(AcGePoint3d(m_center.x + dx * c - dy * s, m_center.y + dx * s + dy * c, m_center.z));
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus TDbRect::explode(AcDbVoidPtrArray& entitySet) const {
  AcDbExtents box;
  if (getGeomExtents(box) != Acad::eOk)
    return Acad::eInvalidExtents;
  auto* outline = new AcDbPolyline;
  const XPoly2D corners = GetPolyline();
  for (size_t i = 0; i < corners.size(); ++i)
    outline->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(corners[i].x, corners[i].y));
  outline->setClosed(true);
  outline->setElevation(m_center.z);
  outline->setPropertiesFrom(this);
  entitySet.append(outline);
  return Acad::eOk;
}

void TDbRect::FileFields(TDbFieldIO& io) {
  TDbCurveEntity::FileFields(io);
  io.Int16(70, m_style);
  io.Int32(90, m_number);
  io.Text(1, m_material);
  io.Text(2, m_hatch);
  io.Real(40, m_lambda);
  io.Real(41, m_vapour);
  io.Point(10, m_center);
  io.Real(42, m_sizeX);
  io.Real(43, m_sizeY);
  io.Real(44, m_sizeZ);
  io.Real(45, m_unitX);
  io.Real(46, m_unitY);
  io.Angle(50, m_rotation);
  static const int kReal[4][4] = {{140, 144, 148, 461}, {141, 145, 149, 462}, {142, 146, 460, 463}, {143, 147, 464, 465}};
  for (int i = 0; i < 4; ++i) {
    io.Int16(71 + i, m_bound[i].m_nKind);
    io.Real(kReal[i][0], m_bound[i].m_dCoef);
    io.Real(kReal[i][1], m_bound[i].m_dValue2);
    io.Real(kReal[i][2], m_bound[i].m_dTemp);
    io.Real(kReal[i][3], m_bound[i].m_dValue4);
  }
}
