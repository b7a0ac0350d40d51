// TDbDimChain.cpp - chains of linear dimensions.
#include "draftkernel/TDbDimChain.h"

#include "cad/AcDbExtents.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbText.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

ACRX_DXF_DEFINE_MEMBERS(TDbDimChain, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_DIM_CHAIN, DraftKernel)

TDbDimChain::TDbDimChain() = default;
TDbDimChain::~TDbDimChain() = default;

AcDbText* NewTextCentredAt(const XPoint& centre, const std::string& text, double height, double rotation) {
  auto* t = new AcDbText(centre.AsPoint(), text.c_str(), AcDbObjectId(), height, rotation);
  AcDbExtents ext;
  if (t->getGeomExtents(ext) == Acad::eOk) {
    const AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
    const AcGePoint3d p = t->position();
    t->setPosition(AcGePoint3d(p.x + centre.x - (lo.x + hi.x) / 2, p.y + centre.y - (lo.y + hi.y) / 2, p.z));
  }
  return t;
}

Acad::ErrorStatus TDbDimChain::explode(AcDbVoidPtrArray& entitySet) const {
  if (m_points.size() < 2)
    return Acad::eOk;
  const XPoint u(std::cos(m_direction), std::sin(m_direction), 0.0);
  const XPoint v(-u.y, u.x, 0.0);
  // Each point's place along the line, from the line point.
  std::vector<double> at;
  for (const XPoint& p : m_points)
    at.push_back((p.x - m_linePoint.x) * u.x + (p.y - m_linePoint.y) * u.y);
  auto foot = [&](double s) { return XPoint(m_linePoint.x + u.x * s, m_linePoint.y + u.y * s, m_linePoint.z); };
  auto add = [&](AcDbEntity* e) {
    copyPropertiesTo(e);
    entitySet.append(e);
  };
  const auto [lo, hi] = std::minmax_element(at.begin(), at.end());
  add(new AcDbLine(foot(*lo).AsPoint(), foot(*hi).AsPoint()));
  const double half = m_height / 2;
  const XPoint slant((u.x + v.x) * half / std::numbers::sqrt2, (u.y + v.y) * half / std::numbers::sqrt2, 0.0);
  for (size_t i = 0; i < m_points.size(); ++i) {
    XPoint f = foot(at[i]);
    XPoint p = m_points[i];
    p.z = f.z;
    if (p.Distance2d(f) > _distSnap)
      add(new AcDbLine(p.AsPoint(), f.AsPoint()));
    add(new AcDbLine((f - slant).AsPoint(), (f + slant).AsPoint()));
  }
  std::vector<double> sorted = at;
  std::sort(sorted.begin(), sorted.end());
  for (size_t i = 0; i + 1 < sorted.size(); ++i) {
    const double span = sorted[i + 1] - sorted[i];
    if (!(span > 0.0))
      continue;
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", span);
    const XPoint mid = foot((sorted[i] + sorted[i + 1]) / 2);
    add(NewTextCentredAt(XPoint(mid.x + v.x * m_height, mid.y + v.y * m_height, mid.z), text, m_height, m_direction));
  }
  return Acad::eOk;
}

void TDbDimChain::FileFields(TDbFieldIO& io) {
  io.Points(91, 10, m_points);
  io.Point(11, m_linePoint);
  io.Angle(50, m_direction);
  io.Real(40, m_height);
}
