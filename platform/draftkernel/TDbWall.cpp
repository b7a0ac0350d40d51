// TDbWall.cpp - walls: fields, profiles and side areas; the links of walls that meet at their ends.
#include "draftkernel/TDbWall.h"

#include "cad/AcDbExtents.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/XLine.h"

#include <algorithm>
#include <utility>
#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(TDbWall, TDbEntity, AcDb::kDHL_1800, AcDb::kMReleaseCurrent, 1, QEL_WALL, DraftKernel)

TDbWall::TDbWall() = default;
TDbWall::~TDbWall() = default;

Acad::ErrorStatus TDbWall::SetBaseCurve(const SWallBase& base) { return SetField(m_base, base); }
Acad::ErrorStatus TDbWall::SetHeight(double h) { return SetField(m_height, h); }
Acad::ErrorStatus TDbWall::SetElevation(double z) { return SetField(m_elevation, z); }
Acad::ErrorStatus TDbWall::SetWidths(double left, double right) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_leftWidth = left;
  m_rightWidth = right;
  return Acad::eOk;
}
Acad::ErrorStatus TDbWall::SetCatalog(int c) { return SetField(m_catalog, c); }
Acad::ErrorStatus TDbWall::SetUseType(int u) { return SetField(m_useType, u); }
Acad::ErrorStatus TDbWall::SetColumns(AcDbObjectId start, AcDbObjectId end) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_startColumn = start;
  m_endColumn = end;
  return Acad::eOk;
}
Acad::ErrorStatus TDbWall::SetLinkId(int i, AcDbObjectId id) {
  if (i != 0 && i != 1)
    return Acad::eInvalidIndex;
  return SetField(m_link[i], id);
}
Acad::ErrorStatus TDbWall::SetSpaces(AcDbObjectId left, AcDbObjectId right) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  m_leftSpace = left;
  m_rightSpace = right;
  return Acad::eOk;
}
Acad::ErrorStatus TDbWall::AddOpening(AcDbObjectId id) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (std::find(m_openings.begin(), m_openings.end(), id) == m_openings.end())
    m_openings.push_back(id);
  return Acad::eOk;
}
Acad::ErrorStatus TDbWall::SetOpeningIds(const std::vector<AcDbObjectId>& ids) { return SetField(m_openings, ids); }
Acad::ErrorStatus TDbWall::SetWindowFlag(int f) { return SetField(m_windowFlag, f); }
Acad::ErrorStatus TDbWall::SetFlag(int f) { return SetField(m_flag, f); }
Acad::ErrorStatus TDbWall::SetGirder(bool on) { return SetField(m_girder, on ? 1 : 0); }
Acad::ErrorStatus TDbWall::SetGirderHeight(double h) { return SetField(m_girderHeight, h); }
Acad::ErrorStatus TDbWall::SetGirderWidth(int side, double w) {
  if (side != 0 && side != 1)
    return Acad::eInvalidIndex;
  return SetField(side == 0 ? m_girderLeft : m_girderRight, w);
}
Acad::ErrorStatus TDbWall::SetLabelText(const std::string& s) { return SetField(m_label, s); }
Acad::ErrorStatus TDbWall::SetState(int s) { return SetField(m_state, s); }
Acad::ErrorStatus TDbWall::SetMode(int m) { return SetField(m_mode, m); }

void TDbWall::FileFields(TDbFieldIO& io) {
  XPoint start = m_base.StartPoint(), end = m_base.EndPoint();
  double angle = m_base.GetAngle();
  int extSide = m_base.GetExtSide();
  io.Point(10, start);
  io.Point(11, end);
  io.Real(50, angle);
  io.Int16(170, extSide);
  if (io.GetMode() == TDbFieldIO::kTransform && io.Mirrors()) {
    // Mirrored, the wall runs the same way between mirrored ends: arcs turn the other way and
    // left and right trade places.
    angle = -angle;
    extSide = extSide == 0 ? 1 : extSide == 1 ? 0 : extSide;
    std::swap(m_leftWidth, m_rightWidth);
    std::swap(m_girderLeft, m_girderRight);
    std::swap(m_leftSpace, m_rightSpace);
  }
  m_base = SWallBase(start, end, angle, extSide);
  io.Real(40, m_height);
  io.Real(41, m_elevation);
  io.Real(42, m_leftWidth);
  io.Real(43, m_rightWidth);
  io.Int16(75, m_catalog);
  io.Int16(74, m_useType);
  io.Id(330, m_startColumn);
  io.Id(331, m_endColumn);
  io.Id(332, m_link[0]);
  io.Id(333, m_link[1]);
  io.Id(334, m_leftSpace);
  io.Id(335, m_rightSpace);
  io.Ids(90, 336, m_openings);
  io.Int32(91, m_windowFlag);
  io.Int32(92, m_flag);
  io.Int16(70, m_girder);
  io.Real(44, m_girderHeight);
  io.Real(45, m_girderLeft);
  io.Real(46, m_girderRight);
  io.Text(1, m_label);
  io.Int16(71, m_state);
  io.Int32(93, m_mode);
}

bool TDbWall::GetProfileOutline(int side, XPoly2D& outline) const {
  outline.Reset();
  if (side < 0 || side > 2)
    return false;
  const double top = m_height - (m_girder != 0 ? m_girderHeight : 0.0);
  if (m_base.Length() <= 0.0 || top <= 0.0)
    return false;
  const double offset = side == 0 ? m_leftWidth : side == 1 ? -m_rightWidth : 0.0;
  const XCurveSegment c = m_base.OffsetCurve(offset);
  if (c.Length() <= 0.0)
    return false;
  XPoint s = c.StartPoint(), e = c.EndPoint();
  s.z = e.z = m_elevation;
  XPoint e2 = e, s2 = s;
  e2.z = s2.z = m_elevation + top;
  outline.SetClosed(true);
  // Bottom and top follow the base curve; the ends are vertical.
  outline.AppendNode(s, c.GetAngle());
  outline.AppendNode(e, 0.0);
  outline.AppendNode(e2, -c.GetAngle());
  outline.AppendNode(s2, 0.0);
  XPoint dir = e - s;
  dir.z = 0.0;
  if (dir.Normalize())
    outline.SetNormal(XPoint(dir.y, -dir.x, 0.0));
  return true;
}

bool TDbWall::GetPlanOutline(XPoly2D& outline) const {
  outline.Reset();
  if (m_base.Length() <= 0.0 || GetWidth() <= 0.0)
    return false;
  const XCurveSegment l = m_base.OffsetCurve(m_leftWidth);
  const XCurveSegment r = m_base.OffsetCurve(-m_rightWidth);
  outline.SetClosed(true);
  outline.AppendNode(r.StartPoint(), r.GetAngle());
  outline.AppendNode(r.EndPoint(), 0.0);
  outline.AppendNode(l.EndPoint(), -l.GetAngle());
  outline.AppendNode(l.StartPoint(), 0.0);
  return true;
}

double TDbWall::GetStdSideArea(int side) const {
  if (side != 0 && side != 1)
    return 0.0;
  return m_base.OffsetLength(side == 0 ? m_leftWidth : -m_rightWidth) * m_height;
}

double TDbWall::GetStdSideArea1(int side) const { return GetStdSideArea(side); }

double TDbWall::GetWallArea() const { return m_base.Length() * m_height; }

int TDbWall::GetStdOpenings(std::vector<AcDbObjectId>& list, int flag) const {
  list.clear();
  for (AcDbObjectId id : m_openings) {
    if (flag == 0) {
      list.push_back(id);
      continue;
    }
    TDbOpening* op = nullptr;
    if (id.isNull() || acdbOpenObject(op, id, AcDb::kForRead) != Acad::eOk)
      continue;
    const bool hosted = op->GetWallId() == objectId();
    op->close();
    if (hosted)
      list.push_back(id);
  }
  return static_cast<int>(list.size());
}

Acad::ErrorStatus TDbWall::getGeomExtents(AcDbExtents& extents) const {
  XPoly2D plan;
  if (!GetPlanOutline(plan))
    return TDbEntity::getGeomExtents(extents);
  XPoint lo, hi;
  plan.GetExtend(lo, hi);
  extents = AcDbExtents(AcGePoint3d(lo.x, lo.y, m_elevation), AcGePoint3d(hi.x, hi.y, m_elevation + m_height));
  return Acad::eOk;
}

Acad::ErrorStatus TDbWall::SynchronizeVeskData() {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  return recordGraphicsModified();
}

void LinkWallEnds(const AcDbObjectId& wall, const std::vector<AcDbObjectId>& others, double tolerance) {
  TDbWall* w = nullptr;
  if (acdbOpenObject(w, wall, AcDb::kForWrite) != Acad::eOk)
    return;
  const XPoint ends[2] = {w->GetStartPoint(), w->GetEndPoint()};
  auto meets = [&](const XPoint& p, const XPoint& s, const XPoint& e) { return XLine(s, e).Distance2d(p) <= tolerance; };
  for (const AcDbObjectId& other : others) {
    TDbWall* o = nullptr;
    if (other == wall || acdbOpenObject(o, other, AcDb::kForWrite) != Acad::eOk)
      continue;
    const XPoint oEnds[2] = {o->GetStartPoint(), o->GetEndPoint()};
    for (int i = 0; i < 2; ++i) {
      if (!w->GetLinkId(i).isValid() && meets(ends[i], oEnds[0], oEnds[1]))
        w->SetLinkId(i, other);
      if (!o->GetLinkId(i).isValid() && meets(oEnds[i], ends[0], ends[1]))
        o->SetLinkId(i, wall);
    }
    o->close();
  }
  w->close();
}
