// QelIdGraphEditing.cpp - the chart as an entity being edited: grips and what dragging them does,
// stretching, snaps, intersections, transformation, property copying, tips and grip hints.
//
// Grips: 0 the origin (drags the whole chart), 1..n the state points (drag the state), then one
// per process line long enough to have an arrow, 0.75 s beyond its midpoint towards its end
// (dragging it past the midpoint towards the start reverses the line).
#include "QelIdGraph.h"

#include "cad/AcDbText.h"
#include "draftkernel/TDbText.h"
#include "draftkernel/XEntityDevice.h"

#include "base/StrFormat.h"

namespace {
// Squared drawing length (mm²) of a process line at or below which it has no grip.
constexpr double kGripMinLengthSq = 0.001;
// Distance (paper mm, times the drawing scale) of a line's grip from its midpoint: half the arrow
// head's length.
constexpr double kGripOffset = 0.75;
} // namespace

std::vector<int> QelIdGraph::GripLines() const {
  std::vector<int> out;
  const int n = GetPointCount();
  for (int i = 0; i < GetLineCount(); ++i) {
    const int s = m_lines[i]->GetStartPoint(), e = m_lines[i]->GetEndPoint();
    if (s < 0 || s >= n || e < 0 || e >= n)
      continue;
    if ((HDToLoc(*m_points[e]) - HDToLoc(*m_points[s])).lengthSqrd() > kGripMinLengthSq)
      out.push_back(i);
  }
  return out;
}

AcGePoint3d QelIdGraph::LineGrip(int line, AcGePoint3d& start, AcGePoint3d& end) const {
  start = HDToLoc(*m_points[m_lines[line]->GetStartPoint()]);
  end = HDToLoc(*m_points[m_lines[line]->GetEndPoint()]);
  return start + (end - start) * 0.5 + (end - start).normal() * (kGripOffset * GetPScale());
}

Acad::ErrorStatus QelIdGraph::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  gripPoints.append(m_ptOrigin);
  for (const auto& p : m_points)
    gripPoints.append(HDToLoc(*p));
  for (int line : GripLines()) {
    AcGePoint3d ps, pe;
    gripPoints.append(LineGrip(line, ps, pe));
  }
  return Acad::eOk;
}

Acad::ErrorStatus QelIdGraph::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  const int n = GetPointCount();
  for (int k = 0; k < indices.length(); ++k) {
    const int index = indices[k];
    if (index < 0)
      continue;
    if (index == 0 || index >= n + GetLineCount() + 1) {
      m_ptOrigin += offset;
    } else if (index <= n) {
      CPsPoint& p = GetPointAt(index - 1);
      double h = 0.0, d = 0.0;
      LocToHD(HDToLoc(p) + offset, h, d);
      // A humidity ratio off the chart is refused and the old one kept; the enthalpy still moves.
      p.SetHumidity(d);
      p.SetEnthalpy(h);
    } else {
      const std::vector<int> grips = GripLines();
      const std::size_t g = static_cast<std::size_t>(index - n - 1);
      if (g >= grips.size())
        continue;
      AcGePoint3d ps, pe;
      const AcGePoint3d grip = LineGrip(grips[g], ps, pe);
      const AcGePoint3d mirror = grip + (ps - pe).normal() * (2.0 * kGripOffset * GetPScale());
      const AcGePoint3d dropped = grip + offset;
      if ((mirror - dropped).lengthSqrd() < (grip - dropped).lengthSqrd())
        m_lines[grips[g]]->SwapPoint();
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus QelIdGraph::getStretchPoints(AcGePoint3dArray& stretchPoints) const {
  stretchPoints.append(m_ptOrigin);
  return Acad::eOk;
}

Acad::ErrorStatus QelIdGraph::moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  // Whatever is stretched, the chart moves once: it has no shape of its own to stretch.
  if (!indices.isEmpty())
    transformBy(AcGeMatrix3d::translation(offset));
  return Acad::eOk;
}

Acad::ErrorStatus QelIdGraph::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker gsSelectionMark,
                                             const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                             const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray& geomIds) const {
  assertReadEnabled();
  if (mode == AcDb::kOsModeIns) {
    snapPoints.append(m_ptOrigin);
    return Acad::eOk;
  }
  if (mode == AcDb::kOsModeNode) {
    for (const auto& p : m_points)
      snapPoints.append(HDToLoc(*p));
    return Acad::eOk;
  }
  return GetOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
}

namespace {
// The chart's own intersection with another entity through its exploded pieces (texts left out):
// eOk when any piece answered eOk, else eNotImplemented. `meet` asks one piece.
template <class Meet>
Acad::ErrorStatus MeetThroughPieces(const SRootEntity& chart, Meet meet) {
  AcDbVoidPtrArray parts;
  Acad::ErrorStatus es = chart.Explode(parts);
  if (es == Acad::eOk) {
    bool any = false;
    for (int i = 0; i < parts.length(); ++i) {
      const auto* piece = static_cast<const AcDbEntity*>(parts[i]);
      if (AcDbText::cast(piece) || TDbText::cast(piece))
        continue;
      any = meet(piece) == Acad::eOk || any;
    }
    es = any ? Acad::eOk : Acad::eNotImplemented;
  }
  ReleaseEntSet(parts);
  return es;
}
} // namespace

Acad::ErrorStatus QelIdGraph::intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                            Adesk::IntPtr, Adesk::IntPtr otherGsMarker) const {
  if (other == nullptr)
    return Acad::eNullObjectPointer;
  if (other->isA() == nullptr || dynamic_cast<const QelIdGraph*>(other) != nullptr) {
    if (other != this)
      return Acad::eNotImplemented;
    GetIntPts(points);
    return Acad::eOk;
  }
  return MeetThroughPieces(*this, [&](const AcDbEntity* piece) {
    return piece->intersectWith(other, type, points, 0, otherGsMarker);
  });
}

Acad::ErrorStatus QelIdGraph::intersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                            AcGePoint3dArray& points, Adesk::GsMarker,
                                            Adesk::GsMarker otherGsMarker) const {
  if (other == nullptr)
    return Acad::eNullObjectPointer;
  if (other->isA() == nullptr || dynamic_cast<const QelIdGraph*>(other) != nullptr) {
    if (other != this)
      return Acad::eNotImplemented;
    GetIntPts(points);
    return Acad::eOk;
  }
  return MeetThroughPieces(*this, [&](const AcDbEntity* piece) {
    return piece->intersectWith(other, type, projPlane, points, 0, otherGsMarker);
  });
}

Acad::ErrorStatus QelIdGraph::transformBy(const AcGeMatrix3d& xform) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  // Everything else is kept in chart coordinates and follows the origin.
  m_ptOrigin.transformBy(xform);
  return Acad::eOk;
}

Acad::ErrorStatus QelIdGraph::CopyPropertiesFrom(const AcDbEntity* source, int flags) {
  if (!assertWriteEnabled())
    return Acad::eNotOpenForWrite;
  return SRootEntity::CopyPropertiesFrom(source, flags);
}

void QelIdGraph::GetObjTips(std::vector<SObjectTip>& tips) const {
  tips.push_back({"过程点数量", StrFormat("%d", GetLineCount())});
  tips.push_back({"转态点数量", StrFormat("%d", GetPointCount())});
  tips.push_back({"大气压力", StrFormat("%f Pa", m_dAirPress)});
}

Acad::ErrorStatus QelIdGraph::GetGripHint(int grip, std::string& text) const {
  const int n = GetPointCount();
  if (grip == 0) {
    text = "移动焓湿图";
  } else if (grip >= 1 && grip <= n) {
    const CPsPoint p = GetPointAt(grip - 1);
    text = StrFormat("移动状态点(%s) | 温度=%.2f℃ ; 相对湿度=%.2f%%", p.GetName(), p.Get_T(), p.Get_Fa());
  } else if (grip > n) {
    const std::vector<int> grips = GripLines();
    const std::size_t g = static_cast<std::size_t>(grip - n - 1);
    if (g < grips.size()) {
      const CPsLine l = GetLineAt(grips[g]);
      text = StrFormat("调整过程线(%s)的方向 | 风量=%.2fkg/h", l.GetName(), l.GetAirflow());
    }
  }
  return Acad::eOk;
}
