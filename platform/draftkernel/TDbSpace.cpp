// TDbSpace.cpp - spaces: fields, area and the boundary search from walls.
#include "draftkernel/TDbSpace.h"

#include "draftkernel/TDbWall.h"
#include "draftkernel/XSearchRegionFromCurve.h"

ACRX_DXF_DEFINE_MEMBERS(TDbSpace, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_SPACE, DraftKernel)

TDbSpace::TDbSpace() = default;
TDbSpace::~TDbSpace() = default;

Acad::ErrorStatus TDbSpace::SetKind(int k) { return SetField(m_kind, k); }
Acad::ErrorStatus TDbSpace::SetOutline(const XPoly2D& outline) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_outline = outline;
  FieldsChanged();
  return Acad::eOk;
}
Acad::ErrorStatus TDbSpace::SetLabelPoint(const XPoint& p) { return SetField(m_label, p); }
Acad::ErrorStatus TDbSpace::SetName(const std::string& s) { return SetField(m_name, s); }
Acad::ErrorStatus TDbSpace::SetNumber(const std::string& s) { return SetField(m_number, s); }
Acad::ErrorStatus TDbSpace::SetHeight(double h) { return SetField(m_height, h); }
Acad::ErrorStatus TDbSpace::SetWallIds(const std::vector<AcDbObjectId>& ids) { return SetField(m_walls, ids); }
Acad::ErrorStatus TDbSpace::SetFlag(int f) { return SetField(m_flag, f); }
Acad::ErrorStatus TDbSpace::SetUsage(const std::string& s) { return SetField(m_usage, s); }

namespace {
PFN_SPACE_USAGE s_spaceUsage = nullptr;
} // namespace

PFN_SPACE_USAGE SetSpaceUsagePtr(PFN_SPACE_USAGE fn) {
  PFN_SPACE_USAGE old = s_spaceUsage;
  s_spaceUsage = fn;
  return old;
}

PFN_SPACE_USAGE GetSpaceUsagePtr() { return s_spaceUsage; }

std::string TDbSpace::GetUsageText() {
  std::string text;
  if (s_spaceUsage && s_spaceUsage(this, text) != 0)
    return text;
  return m_usage;
}

void TDbSpace::FileFields(TDbFieldIO& io) {
  io.Int16(71, m_kind);
  io.Poly(90, -1, 10, 42, m_outline);
  io.Point(11, m_label);
  io.Text(1, m_name);
  io.Text(2, m_number);
  io.Real(40, m_area);
  io.Real(41, m_height);
  io.Ids(91, 330, m_walls);
  io.Int16(73, m_flag);
  io.Text(3, m_usage);
}

void TDbSpace::FieldsChanged() {
  m_outline.SetClosed(true);
  m_area = m_outline.Area();
}

int TDbSpace::SearchBoundaryFromWall() {
  if (!assertWriteEnabled())
    return -1;
  std::vector<XCurveSegment> curves;
  for (AcDbObjectId id : m_walls) {
    TDbWall* w = nullptr;
    if (acdbOpenObject(w, id, AcDb::kForRead) != Acad::eOk)
      return -1;
    curves.push_back(w->GetBaseCurve());
    w->close();
  }
  XSearchRegionFromCurve search;
  if (search.InitStart(curves) != 5100 || search.SearchRegions() == 0)
    return -1;
  const XRegion* best = nullptr;
  for (const XRegion& r : search.GetRegions()) {
    if (r.IsOutside() || (m_label & r.Boundary()) != XPoly2D::kInside)
      continue;
    if (best == nullptr || r.Area() < best->Area())
      best = &r;
  }
  if (best == nullptr)
    return -1;
  m_outline = best->Boundary();
  FieldsChanged();
  return 0;
}
