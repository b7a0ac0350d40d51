// QelExtrudeRoof.cpp - extruded roofs.
#include "draftkernel/QelExtrudeRoof.h"

#include <algorithm>

ACRX_DXF_DEFINE_MEMBERS(QelExtrudeRoof, TDbRoof, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_EXTRUDEROOF,
                        DraftKernel)

QelExtrudeRoof::QelExtrudeRoof() = default;
QelExtrudeRoof::~QelExtrudeRoof() = default;

Acad::ErrorStatus QelExtrudeRoof::SetAxis(const XPoint& base, const XPoint& direction, double length) {
  XPoint dir(direction.x, direction.y, 0.0);
  if (!dir.Normalize() || !(length > 0.0))
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_base = base;
  m_dir = dir;
  m_length = length;
  FieldsChanged();
  return Acad::eOk;
}

Acad::ErrorStatus QelExtrudeRoof::SetProfile(const XPointList& profile) {
  if (profile.GetCount() < 2)
    return Acad::eInvalidInput;
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_profile = profile;
  FieldsChanged();
  return Acad::eOk;
}

void QelExtrudeRoof::FileFields(TDbFieldIO& io) {
  TDbRoof::FileFields(io);
  io.Point(11, m_base);
  io.Vector(12, m_dir);
  io.Real(41, m_length);
  io.Points(91, 13, m_profile);
}

void QelExtrudeRoof::FieldsChanged() {
  TDbRoof::FieldsChanged();
  if (m_profile.GetCount() < 2 || m_length <= 0.0)
    return;
  double lo = m_profile[0].x, hi = lo;
  for (const XPoint& p : m_profile) {
    lo = std::min(lo, p.x);
    hi = std::max(hi, p.x);
  }
  const XPoint left(-m_dir.y, m_dir.x, 0.0);
  const XPoint b(m_base.x, m_base.y, 0.0);
  XPoly2D outline;
  outline.AppendNode(b + left * lo);
  outline.AppendNode(b + m_dir * m_length + left * lo);
  outline.AppendNode(b + m_dir * m_length + left * hi);
  outline.AppendNode(b + left * hi);
  // Kept directly: the base outline follows the axis and profile.
  AssignBaseOutline(outline);
}

int QelExtrudeRoof::GetFaces(std::vector<X3DFace>& faces) const {
  faces.clear();
  const XPoint left(-m_dir.y, m_dir.x, 0.0);
  const XPoint b(m_base.x, m_base.y, GetElevation());
  const XPoint along = m_dir * m_length;
  for (size_t i = 0; i + 1 < m_profile.GetCount(); ++i) {
    const XPoint p = b + left * m_profile[i].x + XPoint(0.0, 0.0, m_profile[i].y);
    const XPoint q = b + left * m_profile[i + 1].x + XPoint(0.0, 0.0, m_profile[i + 1].y);
    X3DFace f(p, q, q + along, p + along);
    if (f.GetNormal().z < 0.0)
      f.Reverse();
    faces.push_back(f);
  }
  return static_cast<int>(faces.size());
}

int QelExtrudeRoof::GetFaceKindCount() const {
  return m_profile.GetCount() < 2 ? 0 : static_cast<int>(m_profile.GetCount() - 1);
}
