// SESpaceGeometry.cpp - a space's units, floor and ceiling areas, cover tests and volume.
#include "model/SESpace.h"

#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SEStorey.h"

#include "base/AdsOut.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/XPushPrec.h"

#include <cmath>
#include <numbers>

namespace {
void ScalePoly(XPoly2D& p, double f) {
  AcGeMatrix3d s;
  s.setToScaling(f);
  p.TransformBy(s);
}

// Empty slabs never count; bay-window slabs only when they are not to be skipped.
bool Counts(const SEFloor& f, bool skipBayParts) {
  return !f.IsEmpty() && !(skipBayParts && f.HasFeature(SEEnclosure::kBayWindowPart));
}

// Smallest level differences and volumes that count as non-zero.
constexpr double kMinHeight = 1e-6;
constexpr double kMinVolume = 1e-6;
} // namespace

void SESpace::UnitConvert(double f) {
  m_location *= f;
  m_dHeight *= f;
  ScalePoly(m_boundary, f);
  ScalePoly(m_outline, f);
  ScalePoly(m_insideRgn, f);
}

void SESpace::TransformBy(const AcGeMatrix3d& m) {
  m_location.TransformBy(m);
  m_boundary.TransformBy(m);
  m_outline.TransformBy(m);
  m_insideRgn.TransformBy(m);
}

double SESpace::GetFloorArea(bool skipBayParts) const {
  double sum = 0.0;
  for (int i = 0; i < m_floors.Length(); ++i) {
    const SEFloor* f = const_cast<DStack<SEFloor>&>(m_floors)[i];
    if (f && Counts(*f, skipBayParts))
      sum += f->GetBaseArea();
  }
  return sum;
}

double SESpace::GetCeilingArea(int mode, bool skipBayParts) const {
  double sum = 0.0;
  for (int i = 0; i < m_ceilings.Length(); ++i) {
    SEFloor* c = const_cast<DStack<SEFloor>&>(m_ceilings)[i];
    if (!c || !Counts(*c, skipBayParts))
      continue;
    if (mode == 0) {
      if (c->CalOrientType1() == Vesk::kUp)
        sum += c->GetBaseArea();
      continue;
    }
    double a = c->GetTilt();
    if (a > std::numbers::pi / 2 + _angSnap)
      a = std::numbers::pi - a;
    sum += c->GetBaseArea() * std::fabs(mode == 1 ? std::cos(a) : std::sin(a));
  }
  return sum;
}

namespace {
// Square drawing units (mm2), or square metres once the model is in metres.
double CoverTolerance(const SEStorey* storey) {
  const SEBuilding* b = storey ? storey->GetBuilding() : nullptr;
  return b && b->GetUnitMode() == SEBuilding::kUnitMeter ? 0.5 : 500000.0;
}
bool Covers(double area, double base) { return area > base; }
} // namespace

bool SESpace::IsUpCovered() const {
  const double area = GetCeilingArea(1, true);
  const double base = GetBaseArea();
  return std::fabs(area - base) < CoverTolerance(m_pStorey) || Covers(area, base);
}

bool SESpace::IsBottomCovered() const {
  const double area = GetFloorArea(true);
  const double base = GetBaseArea();
  return std::fabs(area - base) < CoverTolerance(m_pStorey) || Covers(area, base);
}

bool SESpace::IsColumnShape(double* height) const {
  bool any = false;
  double level = 0.0;
  for (int i = 0; i < m_ceilings.Length(); ++i) {
    const SEFloor* c = const_cast<DStack<SEFloor>&>(m_ceilings)[i];
    if (!c || c->IsEmpty() || c->HasFeature(SEEnclosure::kBayWindowPart) || !c->GetPolygon().isClosed())
      continue;
    const XPoint n = c->GetNormal();
    if (n.x != 0.0 || n.y != 0.0 || n.z != 1.0)
      return false;
    const double z = c->GetPolygon().elevation();
    if (!any) {
      level = z;
      any = true;
    } else if (std::fabs(z - level) > kMinHeight) {
      return false;
    }
  }
  if (!any)
    return false;
  const double rise = level - m_location.z;
  if (rise < kMinHeight)
    return false;
  if (height) {
    const int count = m_pStorey ? m_pStorey->GetStoreyCount() : 1;
    *height = rise / (count > 0 ? count : 1);
  }
  return true;
}

double SESpace::GetVolume() const {
  double h = 0.0;
  if (IsColumnShape(&h) && h * m_dAxisArea >= kMinVolume)
    return h * m_dAxisArea;
  if (m_ceilings.Length() > 0 && IsUpCovered()) {
    double v = 0.0;
    for (int i = 0; i < m_ceilings.Length(); ++i) {
      const SEFloor* c = const_cast<DStack<SEFloor>&>(m_ceilings)[i];
      if (c && !c->IsEmpty())
        v += c->GetPathVolume(m_location.z);
    }
    // A bay window's box stands on its bottom plate at the window's sill, not on the room's floor:
    // the prism under the plate is outside air, taken off what its top plate's prism counted.
    for (int i = 0; i < m_floors.Length(); ++i) {
      const SEFloor* f = const_cast<DStack<SEFloor>&>(m_floors)[i];
      if (f && !f->IsEmpty() && f->HasFeature(SEEnclosure::kBayWindowPart) && f->GetUpSpace() == this)
        v -= f->GetPathVolume(m_location.z);
    }
    if (v >= kMinVolume)
      return v;
  }
  if (GetBaseArea() * m_dHeight >= kMinVolume)
    return GetBaseArea() * m_dHeight;
  adsout << "\n警告:房间(" << m_sCode << ")的体积为0，请检查模型的正确性。";
  return m_dAxisArea * m_dHeight;
}
