// FaceMerge.cpp - plane groups of faces, their merging into outlines, the receivers and commands.
#include "foundation/FaceMerge.h"

#include "foundation/FaceMergeSettings.h"
#include "foundation/FoundationContext.h"
#include "foundation/WcsToEcs.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "cad/AcDbFace.h"
#include "cad/AcDbPolyFaceMesh.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcutResbuf.h"
#include "cad/DbXform.h"
#include "cad/EdPrompts.h"
#include "draftkernel/CurveIntersect.h"
#include "draftkernel/CurveNetwork.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/EntitySelection.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/RBList.h"
#include "draftkernel/TDbSlab.h"
#include "draftkernel/XEntityDevice.h"
#include "draftkernel/XPushPrec.h"
#include "draftkernel/XSearchRegionFromCurve.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

namespace {

constexpr double kDegPerRad = 180.0 / std::numbers::pi;
constexpr double kRadPerDeg = std::numbers::pi / 180.0;
// The old method: curves closer than this join (mm), and outlines smaller than this are dropped
// (mm^2: half a square metre).
constexpr double kOldMergePrecision = 100.0;
constexpr double kOldMergeMinArea = 500000.0;
// The pieces of a split outline stand out: 10 mm wide, red.
constexpr double kBrokenPieceWidth = 10.0;
// The slab attribute word that merged slabs carry.
constexpr int kMergedSlabAttribute = 3;

// Angle between a normal and +z (radians).
double Inclination(const XPoint& n) { return std::acos(std::clamp(n.z, -1.0, 1.0)); }
// Angle of the normal's horizontal part from +x (radians); 0 for a horizontal plane.
double Direction(const XPoint& n) {
  XPoint h(n.x, n.y, 0.0);
  if (!h.Normalize())
    return 0.0;
  return std::atan2(h.y, h.x);
}

// A closed polyline of the outline; `width` the constant width of its segments (mm).
AcDbPolyline* MakePolyline(const XPoly2D& outline, double width = 0.0) {
  auto* pl = new AcDbPolyline();
  for (size_t i = 0; i < outline.GetCount(); ++i)
    pl->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(outline[i].x, outline[i].y), outline.GetBulge(i), width,
                    width);
  pl->setClosed(true);
  return pl;
}

void MergeOld(const SFaceGroup& group, CFaceMergeReceiver& receiver) {
  std::vector<XCurveSegment> curves;
  for (const X3DFace& f : group.faces)
    for (int i = 0; i < 4; ++i)
      if (!f[i].IsEqual(f[i + 1]))
        curves.emplace_back(XPoint(f[i].x, f[i].y, 0.0), XPoint(f[i + 1].x, f[i + 1].y, 0.0));
  const XPushPrec prec(kOldMergePrecision, _angSnap);
  RemoveDupCurves(curves);
  IntersectCurves(curves, _distSnap);
  XSearchRegionFromCurve search;
  try {
    if (search.InitStart(curves) != RTNORM)
      return;
  } catch (const std::exception&) {
    adsout << "\n合并轮廓发生例外情况!";
    return;
  }
  if (search.SearchRegions() <= 0)
    return;
  std::vector<XRegion> outside;
  search.GetOutsideRegions(outside);
  for (const XRegion& r : outside) {
    XPoly2D poly;
    if (r.CenterPoly2D(poly) != RTNORM)
      continue;
    poly.Compress();
    const double area = poly.PathArea();
    if (std::fabs(area) < kOldMergeMinArea)
      continue;
    if (area > 0.0)
      poly.Reverse();
    if (receiver.Receive(poly))
      ++receiver.accepted;
  }
}

void MergeWithMesh(const SFaceGroup& group, CFaceMergeReceiver& receiver) {
  IFoundationContext* context = g_FoundationContext.Get("the face-merging mesh");
  if (context == nullptr)
    return;
  for (const XPoly2D& poly : context->MergePlaneFaces(group.faces))
    if (receiver.Receive(poly))
      ++receiver.accepted;
}

// Answers 5100 (a value) and 5000 (Enter) go on; any other ends the questions.
bool AskReal(const char* label, double& value) {
  ads_real v = value;
  const int rc = acedGetReal(StrFormat("%s:<%f>", label, value).c_str(), &v);
  if (rc == RTNORM)
    value = v;
  return rc == RTNORM || rc == RTNONE;
}

} // namespace

// Entities the caller did not hand to the drawing go with the receiver.
CSlabReceiver::~CSlabReceiver() {
  for (AcDbEntity* ent : made)
    delete ent;
}
CPolylineReceiver::~CPolylineReceiver() {
  for (AcDbEntity* ent : made)
    delete ent;
}

bool CSlabReceiver::Receive(const XPoly2D& outline) {
  auto* slab = new TDbSlab();
  slab->SetNormal(group->normal);
  slab->SetOutline(outline);
  slab->SetElevation(group->offset);
  made.push_back(slab);
  return true;
}

bool CPolylineReceiver::Receive(const XPoly2D& outline) {
  AcDbPolyline* pl = MakePolyline(outline);
  pl->setNormal(group->normal.AsVector());
  pl->setElevation(group->offset);
  made.push_back(pl);
  return true;
}

bool CPoly3dReceiver::Receive(const XPoly2D& outline) {
  auto* poly = new SPoly3d();
  poly->normal = group->normal;
  const AcGeVector3d n = group->normal.AsVector();
  for (size_t i = 0; i < outline.GetCount(); ++i) {
    const AcGePoint3d w = DbEcsToWorldPoint(n, AcGePoint3d(outline[i].x, outline[i].y, 0.0)) + n * group->offset;
    poly->points.Append(XPoint(w.x, w.y, w.z));
  }
  m_out.Append(poly);
  return true;
}

bool AskMergeSettings() {
  if (!AskReal("面片最小高度差", g_dMinFacetHeight))
    return false;
  double degrees = g_dMinFacetAngle * kDegPerRad;
  const double shown = degrees;
  if (!AskReal("面片最小角度差", degrees))
    return false;
  if (degrees != shown)
    g_dMinFacetAngle = degrees * kRadPerDeg;
  int old = g_bMergeFacesOld ? 1 : 0;
  const int rc = acedGetInt(StrFormat("%s:<%d>", "是否用老的合并方式", old).c_str(), &old);
  if (rc == RTNORM)
    g_bMergeFacesOld = old != 0;
  return rc == RTNORM || rc == RTNONE;
}

bool SameFaceGroup(const SFaceGroup& a, const SFaceGroup& b) {
  if (!(std::fabs(a.offset - b.offset) < g_dMinFacetHeight))
    return false;
  const double ia = Inclination(a.normal), ib = Inclination(b.normal);
  if (!(std::fabs(ia - ib) < g_dMinFacetAngle))
    return false;
  // A (nearly) flat face faces no way in particular: its direction is noise.
  if (ia < g_dMinFacetAngle || ib < g_dMinFacetAngle)
    return true;
  // Directions round the circle, signed: a slope facing north is not one facing south, and 179.9
  // and -179.9 degrees lie 0.2 apart.
  double d = std::fabs(Direction(a.normal) - Direction(b.normal));
  d = std::fmod(d, 2.0 * std::numbers::pi);
  d = std::min(d, 2.0 * std::numbers::pi - d);
  return d < g_dMinFacetAngle;
}

bool AddFaceToGroups(std::vector<SFaceGroup>& groups, const X3DFace& input) {
  X3DFace face = input;
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(face[i].x) || !std::isfinite(face[i].y) || !std::isfinite(face[i].z))
      return false;
  face.MakeBetter();
  if (face.IsPoint() || face.IsLinear())
    return false;
  for (int i = 0; i < 4; ++i)
    face.SetVisible(i, 1);
  XPoint n = face.GetNormal();
  if (!n.Normalize())
    return false;
  SFaceGroup candidate;
  candidate.normal = n;
  candidate.offset = WcsToEcs(face[0], n, 0).z;
  SFaceGroup* group = nullptr;
  for (SFaceGroup& g : groups)
    if (SameFaceGroup(g, candidate)) {
      group = &g;
      break;
    }
  if (group == nullptr) {
    groups.push_back(std::move(candidate));
    group = &groups.back();
  }
  for (int i = 0; i < 4; ++i) {
    XPoint p = WcsToEcs(face[i], group->normal, 0);
    p.z = 0.0;
    face[i] = p;
  }
  group->faces.push_back(face);
  return true;
}

bool AddFaceToGroups(std::vector<SFaceGroup>& groups, const AcDbFace* entity) {
  if (entity == nullptr)
    return false;
  AcGePoint3d p[4];
  for (int i = 0; i < 4; ++i)
    entity->getVertexAt(i, p[i]);
  return AddFaceToGroups(groups, X3DFace(XPoint(p[0]), XPoint(p[1]), XPoint(p[2]), XPoint(p[3])));
}

void MergeFaceGroups(const std::vector<SFaceGroup>& groups, CFaceMergeReceiver& receiver) {
  receiver.faceTotal = 0;
  receiver.accepted = 0;
  for (const SFaceGroup& g : groups)
    receiver.faceTotal += static_cast<long>(g.faces.size());
  for (const SFaceGroup& g : groups) {
    receiver.group = &g;
    if (g_bMergeFacesOld)
      MergeOld(g, receiver);
    else
      MergeWithMesh(g, receiver);
  }
  receiver.group = nullptr;
}

bool MergeSelectedFaces(CFaceMergeReceiver& receiver) {
  if (!AskMergeSettings())
    return false;
  PickSet set;
  const RBList filter(RTDXF0, "POLYLINE,3DFACE");
  if (SelectEntities("\n选择要合并的多面网格和面片：", set, filter) != RTNORM || set.GetCount() == 0)
    return false;
  std::vector<SFaceGroup> groups;
  for (const AcDbObjectId& id : set.GetIds()) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk || ent == nullptr)
      continue;
    if (const AcDbPolyFaceMesh* mesh = AcDbPolyFaceMesh::cast(ent)) {
      AcDbVoidPtrArray parts;
      mesh->explode(parts);
      for (void* part : parts)
        if (const AcDbFace* face = AcDbFace::cast(static_cast<AcDbEntity*>(part)))
          AddFaceToGroups(groups, face);
      ReleaseEntSet(parts);
    } else if (const AcDbFace* face = AcDbFace::cast(ent)) {
      AddFaceToGroups(groups, face);
    }
    ent->close();
  }
  MergeFaceGroups(groups, receiver);
  return true;
}

void MergeFacesCmd() {
  CSlabReceiver receiver;
  if (!MergeSelectedFaces(receiver))
    return;
  for (AcDbEntity* ent : receiver.made) {
    static_cast<TDbSlab*>(ent)->SetAttribute(kMergedSlabAttribute);
    if (AddToModelSpace(ent, 1).isNull())
      delete ent;
  }
  receiver.made.clear();
  adsout << StrFormat("\n已经把%ld个面转换成了%ld个板", receiver.faceTotal, receiver.accepted);
}

void MergeFaces2Cmd() {
  CPolylineReceiver receiver;
  if (!MergeSelectedFaces(receiver))
    return;
  for (AcDbEntity* ent : receiver.made)
    if (AddToModelSpace(ent, 1).isNull())
      delete ent;
  receiver.made.clear();
  adsout << StrFormat("\n已经把%ld个面转换成了%ld个多段线", receiver.faceTotal, receiver.accepted);
}

void BreakPolygon(const XPoly2D& poly, std::vector<XPoly2D>& out) {
  // Each cut moves at least one node out of the working copy into a piece, so the pieces and the
  // remaining copy shrink and the recursion ends.
  XPoly2D q = poly;
  bool cut = true;
  while (cut) {
    cut = false;
    const size_t n = q.GetCount();
    for (size_t i = 0; !cut && i + 2 < n; ++i) {
      const XCurveSegment si(q[i], q[i + 1]);
      if (si.Length() < _distSnap)
        continue;
      // The closing segment (n - 1) exists only when closed, and touches segment 0.
      const size_t jEnd = (i == 0 || !q.IsClosed()) ? n - 1 : n;
      for (size_t j = i + 2; !cut && j < jEnd; ++j) {
        const XCurveSegment sj(q[j], q[(j + 1) % n]);
        if (sj.Length() < _distSnap)
          continue;
        const std::vector<CurveMeeting> meet = IntersectCurvePair(si, sj, _distSnap);
        if (meet.empty())
          continue;
        const XPoint x = meet.front().pt;
        XPoly2D r;
        r.AppendNode(x);
        r.AppendNode(q[i + 1]);
        for (size_t k = i + 2; k <= j; ++k)
          r.AppendNode(q[k]);
        for (size_t k = j; k >= i + 2; --k)
          q.RemoveNode(k);
        q[i + 1] = x;
        BreakPolygon(r, out);
        cut = true;
      }
    }
  }
  q.Compress();
  out.push_back(q);
}

void TestBreakPolygonCmd() {
  // The filter takes both polyline kinds; lightweight polylines are read, others skipped.
  PickSet set;
  const RBList filter(RTDXF0, "POLYLINE,LWPOLYLINE");
  if (SelectEntities("选择要分解的轮廓线", set, filter) != RTNORM)
    return;
  for (const AcDbObjectId& id : set.GetIds()) {
    AcDbPolyline* pline = nullptr;
    if (acdbOpenObject(pline, id, AcDb::kForRead) != Acad::eOk || pline == nullptr)
      continue;
    XPoly2D poly;
    const bool read = PolyConvert(pline, poly);
    pline->close();
    if (!read || poly.GetCount() < 3)
      continue;
    if (poly.HasArc()) {
      poly.Disperse(30);
      poly.Compress();
    }
    poly.Compress();
    if (poly.PathArea() > 0.0)
      poly.Reverse();
    std::vector<XPoly2D> pieces;
    BreakPolygon(poly, pieces);
    for (const XPoly2D& piece : pieces) {
      AcDbPolyline* pl = MakePolyline(piece, kBrokenPieceWidth);
      pl->setColorIndex(1); // red
      if (AddToModelSpace(pl, 1).isNull())
        delete pl;
    }
  }
}
