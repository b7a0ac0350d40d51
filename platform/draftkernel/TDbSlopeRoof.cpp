// TDbSlopeRoof.cpp - single-pitch roofs.
#include "draftkernel/TDbSlopeRoof.h"

#include <cmath>
#include <numbers>

ACRX_DXF_DEFINE_MEMBERS(TDbSlopeRoof, TDbRoof, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_SLOPEROOF,
                        DraftKernel)

TDbSlopeRoof::TDbSlopeRoof() = default;
TDbSlopeRoof::~TDbSlopeRoof() = default;

Acad::ErrorStatus TDbSlopeRoof::SetSlope(double radians) {
  if (!(radians >= 0.0 && radians < std::numbers::pi / 2.0))
    return Acad::eInvalidInput;
  return SetField(m_slope, radians);
}
Acad::ErrorStatus TDbSlopeRoof::SetEaveEdge(int i) { return SetField(m_eaveEdge, i); }

void TDbSlopeRoof::FileFields(TDbFieldIO& io) {
  TDbRoof::FileFields(io);
  io.Real(41, m_slope);
  io.Int16(72, m_eaveEdge);
}

double TDbSlopeRoof::RiseAt(double x, double y) const {
  const XPoly2D& o = GetBaseOutline();
  const size_t n = o.GetCount();
  if (n < 3 || m_eaveEdge < 0 || static_cast<size_t>(m_eaveEdge) >= n)
    return 0.0;
  const XPoint a = o[static_cast<size_t>(m_eaveEdge)];
  const XPoint b = o[(static_cast<size_t>(m_eaveEdge) + 1) % n];
  XPoint dir = b - a;
  dir.z = 0.0;
  if (!dir.Normalize())
    return 0.0;
  // Distance from the eave line, whichever side the outline lies on.
  const double d = std::fabs(dir.Cross2d(XPoint(x - a.x, y - a.y, 0.0)));
  return d * std::tan(m_slope);
}

int TDbSlopeRoof::GetFaces(std::vector<X3DFace>& faces) const {
  faces.clear();
  const double z0 = GetElevation();
  return TriangulateOutline(faces, [this, z0](double x, double y) { return z0 + RiseAt(x, y); });
}
