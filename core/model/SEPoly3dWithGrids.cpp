// SEPoly3dWithGrids.cpp - a window's grid of cells for the environment-shading ray test.
#include "model/SEPoly3dWithGrids.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/CoordFrame.h"
#include "draftkernel/PolyConvert.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
// Below this the cells would be too many to cast rays through (model units).
constexpr double kMinGridSize = 0.0001;
// Total cell area (model units squared) below which the grid has no meaningful ratio.
constexpr double kMinGridArea = 1e-6;
}

bool SEPoly3dWithGrids::InitFromPolyline(const AcDbPolyline& pline) {
  PolyConvertInPlane(pline, m_poly);
  m_normal = XPoint(pline.normal());
  m_poly.SetNormal(m_normal);
  m_elevation = pline.elevation();
  m_poly.Compress();
  return IsValid();
}

void SEPoly3dWithGrids::Clear() {
  m_poly.Reset();
  m_elevation = 0.0;
  m_normal = XPoint(0.0, 0.0, 1.0);
}

bool SEPoly3dWithGrids::BuildGrids(double g) {
  if (!(g >= kMinGridSize))
    return false;
  std::vector<SEGridCell> cells;
  if (IsValid()) {
    XPoint lo, hi;
    m_poly.GetExtend(lo, hi);
    const double w = hi.x - lo.x, h = hi.y - lo.y;
    // Rounded half away from zero; a side shorter than half a cell still gets one.
    const long nx = std::max(1L, std::lround(w / g));
    const long ny = std::max(1L, std::lround(h / g));
    const double dx = w / static_cast<double>(nx), dy = h / static_cast<double>(ny);
    const AcGeMatrix3d toWorld = GetEcs2WcsMatrix(m_normal);
    for (long i = 0; i < nx; ++i)
      for (long j = 0; j < ny; ++j) {
        SEGridCell c;
        c.cx = lo.x + (static_cast<double>(i) + 0.5) * dx;
        c.cy = lo.y + (static_cast<double>(j) + 0.5) * dy;
        if ((XPoint(c.cx, c.cy, 0.0) & m_poly) == XPoly2D::kOutside)
          continue;
        c.area = static_cast<float>(dx * dy);
        c.world = XPoint(c.cx, c.cy, m_elevation);
        c.world.TransformBy(toWorld);
        cells.push_back(c);
      }
  }
  m_cells = std::move(cells);
  return !m_cells.empty();
}

float SEPoly3dWithGrids::CalcSunlitRatio() {
  double all = 0.0, lit = 0.0;
  for (const SEGridCell& c : m_cells) {
    all += c.area;
    lit += static_cast<double>(c.area) * c.lit;
  }
  m_ratio = all > kMinGridArea ? static_cast<float>(lit / all) : 0.0f;
  return m_ratio;
}

void SEPoly3dWithGrids::SetAllDark() {
  for (SEGridCell& c : m_cells)
    c.lit = 0.0f;
  m_ratio = 0.0f;
}

double SEPoly3dWithGrids::GetMeanRatio() const {
  if (m_history.empty())
    return 0.0;
  const double sum = std::accumulate(m_history.begin(), m_history.end(), 0.0);
  return sum / static_cast<double>(m_history.size());
}
