// SEWallBridges.cpp - the linear thermal bridges of a wall: window and door edges, roof and floor
// slabs, open and closed balconies, corners with the walls joined to it; ψ from the project's
// choice, the standard's library or the drawing-table library.
//
// Lengths follow the model's unit: metres after the building's conversion, drawing units (mm)
// before it. Junctions with slabs and walls are the overlaps of collinear edges of the two face
// outlines in world coordinates.
#include "model/SEWall.h"

#include "model/SEBalcony.h"
#include "model/SEBuilding.h"
#include "model/SEColumn.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/StoreyPassUtil.h"

#include "library/CLTNodeTypeIndexTab.h"
#include "library/CLinearThermalLib.h"
#include "library/CLinearThermalType.h"
#include "library/CNewLTType.h"
#include "library/CNewLinearThermalLib.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/CoordFrame.h"
#include "draftkernel/XLine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {
using LT = CLinearThermalType;

constexpr int kConsiderRQ = 1;   // bridges corrected in the constructions
constexpr int kMethodLT = 2;     // linear thermal bridges one by one
constexpr int kMethodTable = 5;  // temperature-field bridges from the drawing's node table
// Standard's inner flag: corner names come from the columns shared by the two walls.
constexpr int kInnerCornerByColumn = 0x10;
// Point and direction tolerance of the junction geometry (model units).
constexpr double kGeomTol = 0.001;
// Junctions up to this long are none; slabs narrower than the strip width are not searched;
// opening edges this close to a wall-outline edge lie on it (metres).
constexpr double kMinLengthM = 0.1;
constexpr double kStripWidthM = 0.08;
constexpr double kOnOutlineM = 0.05;
const char* const kBodyKAttr = "外墙主体K";

// The wall K the standard's library is read at when its "计算线性用K" is 0: the building's body K,
// refreshed by every qualifying search; NaN until a building gave one.
double g_dExtWallBodyK = std::numeric_limits<double>::quiet_NaN();

// Scale of the metre thresholds in the wall's model unit.
double UnitScale(const SEWall& w) {
  const SEBuilding* b = w.GetBuilding();
  return (b && b->GetUnitMode() == SEBuilding::kUnitMM) ? 1000.0 : 1.0;
}

SEWall& Mut(const SEWall& w) { return const_cast<SEWall&>(w); }

bool IsExtKind(int kind) { return kind == SEEnclosure::kExtWall || kind == SEEnclosure::kGableWall; }

// The wall's working set when bridges are counted (methods 2 and 5; with `lt2Only` only 2).
const TWorkSet* GateWorkSet(const SEWall& w, bool lt2Only) {
  const TWorkSet* ws = w.GetWorkSet();
  if (!ws || ws->m_curEnvSetting.GetConsiderRQ() == kConsiderRQ)
    return nullptr;
  const int m = ws->GetThermalMethod();
  if (m == kMethodLT || (!lt2Only && m == kMethodTable))
    return ws;
  return nullptr;
}

// The face outline's vertices in world coordinates.
std::vector<XPoint> WorldOutline(const SEEnclosure& e) {
  const AcDbPolyline& pl = e.GetPolygon();
  const AcGeMatrix3d toWorld = GetEcs2WcsMatrix(XPoint(pl.normal()));
  std::vector<XPoint> pts;
  for (unsigned i = 0; i < pl.numVerts(); ++i) {
    AcGePoint2d p;
    pl.getPointAt(i, p);
    XPoint q(p.x, p.y, pl.elevation());
    q.TransformBy(toWorld);
    pts.push_back(q);
  }
  return pts;
}

double DistToLine(const XPoint& p, const XPoint& a, const XPoint& dir) {
  const XPoint v = p - a;
  return (v - dir * v.Dot(dir)).Length();
}

// Overlaps of collinear edges of the two outlines (edges taken cyclically), along a's edges.
std::vector<XLine> EdgeOverlaps(const std::vector<XPoint>& a, const std::vector<XPoint>& b) {
  std::vector<XLine> out;
  const size_t na = a.size(), nb = b.size();
  if (na < 2 || nb < 2)
    return out;
  for (size_t i = 0; i < na; ++i) {
    const XPoint& a0 = a[i];
    const XPoint& a1 = a[(i + 1) % na];
    const double la = a0.Distance(a1);
    if (la <= kGeomTol)
      continue;
    const XPoint d = (a1 - a0) * (1.0 / la);
    for (size_t j = 0; j < nb; ++j) {
      const XPoint& b0 = b[j];
      const XPoint& b1 = b[(j + 1) % nb];
      if (DistToLine(b0, a0, d) > kGeomTol || DistToLine(b1, a0, d) > kGeomTol)
        continue;
      const double t0 = std::max(0.0, std::min((b0 - a0).Dot(d), (b1 - a0).Dot(d)));
      const double t1 = std::min(la, std::max((b0 - a0).Dot(d), (b1 - a0).Dot(d)));
      if (t1 - t0 > kGeomTol)
        out.emplace_back(a0 + d * t0, a0 + d * t1);
    }
  }
  return out;
}

// The one side space of the wall; null with none or with spaces on both sides.
SESpace* SoleSpace(const SEWall& w) {
  SESpace* l = w.GetLeftSpace();
  SESpace* r = w.GetRightSpace();
  return (l && r) ? nullptr : (l ? l : r);
}

// A bridge of the wall with the project's choice for its type and the storey's repeat count.
std::unique_ptr<SELinearThermal> NewBridge(const SEWall& w, const TWorkSet& ws, int type, const XLine& line,
                                           SEEnclosure* adjoining) {
  auto b = std::make_unique<SELinearThermal>();
  b->SetType(type);
  b->SetLine(line);
  b->SetWall(&Mut(w));
  b->SetAdjoining(adjoining);
  ws.m_linearThermalSet.CopyLinearThermalTo(*b);
  b->SetType(type);
  if (LT(type).CanMultiply() && w.GetStorey())
    b->SetCount(static_cast<unsigned>(std::max(1, w.GetStorey()->GetStoreyCount())));
  return b;
}

// ψ under the drawing-table method: the node-table library's entry for the name.
void PsiFromTable(SELinearThermal& b, std::string name) {
  const int n = TurnLTType(b.GetType());
  const CNewLinearThermalLib& lib = CNewLinearThermalLib::g_NewLTLib;
  lib.EnsureIndexName(n, name);
  double psi = lib.FindItem(n, name);
  if (LT(b.GetType()).IsDivideType())
    psi *= 0.5;
  b.SetIndexName(std::move(name));
  b.SetTran(psi);
}

// ψ from the standard's library when its method asks for it; the project's choice stays otherwise.
void PsiFromStandard(SELinearThermal& b, const SEWall& w) {
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  if (std.GetLTCalcMethod() != 1)
    return;
  const double key = std.GetCalcLTMethod() == 0 ? g_dExtWallBodyK : w.GetUValue();
  b.SetLinearThermalHeat(key, &GetStdLinearThermalLib());
}

void Finish(std::unique_ptr<SELinearThermal> b, const SEWall& w, const TWorkSet& ws, const std::string& name,
            XList<SELinearThermal>& out) {
  if (ws.GetThermalMethod() == kMethodTable)
    PsiFromTable(*b, name);
  else
    PsiFromStandard(*b, w);
  out.Append(b.release());
}

// The outline of an opening in world coordinates, walked so that its sill runs in +x of its own
// plane (counter-clockwise there).
std::vector<XPoint> OpeningOutline(const SEOpening& o) {
  XPoly2D plane;
  o.GetFacePoly(plane);
  std::vector<XPoint> pts = WorldOutline(o);
  if (plane.GetCount() >= 3 && plane.PathArea() > 0.0) // the platform's sign: clockwise is positive
    std::reverse(pts.begin(), pts.end());
  return pts;
}

// Both points lie within tol of the same edge of the outline (edges cyclic).
bool OnOutlineEdge(const std::vector<XPoint>& outline, const XPoint& p, const XPoint& q, double tol) {
  const size_t n = outline.size();
  for (size_t i = 0; i < n; ++i) {
    const XLine edge(outline[i], outline[(i + 1) % n]);
    auto dist = [&](const XPoint& x) {
      const XPoint a = edge.StartPoint(), d = edge.Direction3d();
      const double len = edge.Length();
      const double t = std::clamp((x - a).Dot(d), 0.0, len);
      return (x - (a + d * t)).Length();
    };
    if (dist(p) <= tol && dist(q) <= tol)
      return true;
  }
  return false;
}

bool IsDoorKind(int k) { return k == 5 || k == 6 || k == 11 || k == 14 || k == 15; }
bool IsWindowKind(int k) { return k == 3 || k == 4 || k == 19; }

// Two wall axes, flattened, are collinear and overlap.
bool AxesOverlapInPlan(const SEWall& a, const SEWall& b) {
  XPoint a0 = a.GetStartPoint(), a1 = a.GetEndPoint(), b0 = b.GetStartPoint(), b1 = b.GetEndPoint();
  a0.z = a1.z = b0.z = b1.z = 0.0;
  const double la = a0.Distance(a1);
  if (la <= kGeomTol)
    return false;
  const XPoint d = (a1 - a0) * (1.0 / la);
  if (DistToLine(b0, a0, d) > kGeomTol || DistToLine(b1, a0, d) > kGeomTol)
    return false;
  const double t0 = std::max(0.0, std::min((b0 - a0).Dot(d), (b1 - a0).Dot(d)));
  const double t1 = std::min(la, std::max((b0 - a0).Dot(d), (b1 - a0).Dot(d)));
  return t1 - t0 > kGeomTol;
}

SEFloor* FirstFloor(SESpace* s) {
  if (!s || s->GetFloors().Length() == 0)
    return nullptr;
  return s->GetFloors()[0];
}
} // namespace

bool SEWall::HasLinearThermals() const {
  if (!GateWorkSet(*this, false) || HasFeature(kBayWindowPart))
    return false;
  const int t = Mut(*this).GetEnclosureType2();
  return t == kExtWall || t == kExpansionJointWall || t == kSeismicJointWall || t == kBalconyAdjWall ||
         t == kGableWall;
}

void SEWall::GetLinearThermals(XList<SELinearThermal>& out) const {
  if (g_nLinearThermalSearch == 0 || !HasLinearThermals())
    return;
  const TWorkSet* ws = GetWorkSet();
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  if (ws->GetThermalMethod() != kMethodTable && std.GetLTCalcMethod() == 1 && std.GetCalcLTMethod() == 0) {
    if (const SEBuilding* b = GetBuilding()) {
      double k = 0.0;
      // The body K the building keeps among its attributes; without it the key is unknown (NaN),
      // which a library lookup does not turn into a plausible ψ.
      g_dExtWallBodyK = b->CachedListFind(kBodyKAttr, k) ? k : std::numeric_limits<double>::quiet_NaN();
    }
  }
  GetLinearThermalsWall2ClosedBalc(out);
  GetLinearThermalsWall2Roof(out);
  GetLinearThermalsWall2OutFloor(out);
  GetLinearThermalsWall2Window(out);
  GetLinearThermalsWall2UnClosedBalc(out);
  GetLinearThermalsWall2WallCorner(out);
}

void SEWall::GetLinearThermalsWall2Window(XList<SELinearThermal>& out) const {
  const TWorkSet* ws = GateWorkSet(*this, false);
  if (!ws || HasFeature(kBayWindowPart) || Mut(*this).GetEnclosureType2() == kBalconyAdjWall)
    return;
  const bool table = ws->GetThermalMethod() == kMethodTable;
  const double unit = UnitScale(*this);
  const std::vector<XPoint> wallOutline = WorldOutline(*this);
  const XList<SEOpening>& openings = GetOpenings();
  for (int i = 0; i < openings.Length(); ++i) {
    SEOpening& o = openings[i];
    const int kind = o.GetEnclosureType();
    const bool door = IsDoorKind(kind);
    if (!IsWindowKind(kind) && !(table && door))
      continue;
    const std::vector<XPoint> pts = OpeningOutline(o);
    for (size_t j = 0; j < pts.size(); ++j) {
      const XLine edge(pts[j], pts[(j + 1) % pts.size()]);
      if (edge.Length() <= kMinLengthM * unit)
        continue;
      if (OnOutlineEdge(wallOutline, edge.StartPoint(), edge.EndPoint(), kOnOutlineM * unit))
        continue;
      SELinearThermal probe; // the edge's type first, then the project's choice for that type
      probe.SetLine(edge);
      probe.SetAdjoining(&o);
      probe.AutoSetWindowLinearThermalType();
      const int type = probe.GetType();
      if (table && door && type == LT::Wall2WindowBottom)
        continue;
      auto b = NewBridge(*this, *ws, type, edge, &o);
      const std::string& name =
          type == LT::Wall2WindowSide ? o.GetLTSide() : (type == LT::Wall2WindowUp ? o.GetLTUp() : o.GetLTDown());
      Finish(std::move(b), *this, *ws, name, out);
    }
  }
}

void SEWall::GetLinearThermalsWall2Roof(XList<SELinearThermal>& out) const {
  const TWorkSet* ws = GateWorkSet(*this, false);
  if (!ws || HasFeature(kBayWindowPart) || Mut(*this).GetEnclosureType2() == kBalconyAdjWall ||
      Mut(*this).IsUnHeatBalSelfWall())
    return;
  SESpace* space = SoleSpace(*this);
  if (!space)
    return;
  const bool table = ws->GetThermalMethod() == kMethodTable;
  const double unit = UnitScale(*this);
  const std::vector<XPoint> wallOutline = WorldOutline(*this);
  DStack<SEFloor>& slabs = space->GetCeilings();
  for (int i = 0; i < slabs.Length(); ++i) {
    SEFloor* slab = slabs[i];
    if (!slab || (!slab->GetLeftSpace() && !slab->GetRightSpace()) || slab->IsStrip(kStripWidthM * unit))
      continue;
    const bool both = slab->GetLeftSpace() && slab->GetRightSpace();
    const int type = both ? LT::Wall2Floor : (slab->HasFeature(kBayWindowPart) ? LT::Wall2BayWindowUp : LT::Wall2Roof);
    if (table && type == LT::Wall2BayWindowUp)
      continue;
    for (const XLine& line : EdgeOverlaps(wallOutline, WorldOutline(*slab))) {
      if (line.Length() <= kMinLengthM * unit)
        continue;
      Finish(NewBridge(*this, *ws, type, line, slab), *this, *ws, type == LT::Wall2Floor ? m_sLTFloor : m_sLTRoof,
             out);
    }
  }
}

void SEWall::GetLinearThermalsWall2OutFloor(XList<SELinearThermal>& out) const {
  const TWorkSet* ws = GateWorkSet(*this, false);
  if (!ws || HasFeature(kBayWindowPart) || Mut(*this).GetEnclosureType2() == kBalconyAdjWall)
    return;
  SESpace* space = SoleSpace(*this);
  if (!space)
    return;
  const bool table = ws->GetThermalMethod() == kMethodTable;
  const double unit = UnitScale(*this);
  const std::vector<XPoint> wallOutline = WorldOutline(*this);
  DStack<SEFloor>& slabs = space->GetFloors();
  for (int i = 0; i < slabs.Length(); ++i) {
    SEFloor* slab = slabs[i];
    if (!slab || (!slab->GetLeftSpace() && !slab->GetRightSpace()) || slab->IsStrip(kStripWidthM * unit))
      continue;
    const bool both = slab->GetLeftSpace() && slab->GetRightSpace();
    int type = -1;
    if (both)
      type = LT::Wall2Floor;
    else if (slab->HasFeature(kBayWindowPart))
      type = LT::Wall2BayWindowBottom;
    else if (slab->GetEnclosureType() == kOverhangFloor)
      type = LT::Wall2OutFloor;
    if (type < 0 || (table && type == LT::Wall2BayWindowBottom))
      continue;
    std::string name = m_sLTOuterFloor;
    if (type == LT::Wall2Floor) {
      // The wall below on the same line gives the floor name; without one the junction is that
      // wall's (found from its ceiling) and not counted here.
      SESpace* other = slab->GetLeftSpace() == space ? slab->GetRightSpace() : slab->GetLeftSpace();
      const SEWall* below = nullptr;
      if (other) {
        DStack<SEWall>& walls = other->GetWalls();
        for (int j = 0; j < walls.Length() && !below; ++j) {
          SEWall* w = walls[j];
          if (w && w->IsExterior() && AxesOverlapInPlan(*this, *w))
            below = w;
        }
      }
      if (!below)
        continue;
      name = below->GetLTFloor();
    }
    std::vector<XPoint> slabOutline = WorldOutline(*slab);
    std::reverse(slabOutline.begin(), slabOutline.end());
    for (const XLine& line : EdgeOverlaps(wallOutline, slabOutline)) {
      if (line.Length() <= kMinLengthM * unit)
        continue;
      Finish(NewBridge(*this, *ws, type, line, slab), *this, *ws, name, out);
    }
  }
}

void SEWall::GetLinearThermalsWall2ClosedBalc(XList<SELinearThermal>& out) const {
  const TWorkSet* ws = GateWorkSet(*this, true);
  if (!ws || HasFeature(kBayWindowPart) || Mut(*this).GetEnclosureType2() != kBalconyAdjWall)
    return;
  if (!m_pLeft && !m_pRight)
    return;
  const XLine axis(m_end, m_start);
  if (axis.Length() <= kMinLengthM * UnitScale(*this))
    return;
  SESpace* balc = (m_pLeft && m_pLeft->IsClosedBalc()) ? m_pLeft : m_pRight;
  auto b = NewBridge(*this, *ws, LT::Wall2BalconyClosed, axis, FirstFloor(balc));
  PsiFromStandard(*b, *this);
  out.Append(b.release());
}

void SEWall::GetLinearThermalsWall2UnClosedBalc(XList<SELinearThermal>& out) const {
  const TWorkSet* ws = GateWorkSet(*this, true);
  if (!ws || !GetStorey())
    return;
  SEFloor* floor = FirstFloor(m_pLeft);
  if (!floor)
    floor = FirstFloor(m_pRight);
  XList<SEBalcony>& balconies = GetStorey()->GetBalconys();
  for (int i = 0; i < balconies.Length(); ++i) {
    const SEBalcony& balc = balconies[i];
    if (balc.IsFlagBitSet(SEBalcony::kClosedFlag))
      continue;
    XList<XLine> edges(1);
    balc.GetVirtualEdges(edges);
    for (int j = 0; j < edges.Length(); ++j) {
      const XLine& e = edges[j];
      if (!IsPtInWall(e.StartPoint()) || !IsPtInWall(e.EndPoint()))
        continue;
      auto b = NewBridge(*this, *ws, LT::Wall2BalconyUnenclosed, e, floor);
      PsiFromStandard(*b, *this);
      out.Append(b.release());
    }
  }
}

void SEWall::GetLinearThermalsWall2WallCorner(XList<SELinearThermal>& out) const {
  const TWorkSet* ws = GateWorkSet(*this, false);
  if (!ws || HasFeature(kBayWindowPart) || Mut(*this).GetEnclosureType2() == kBalconyAdjWall ||
      Mut(*this).IsUnHeatBalSelfWall())
    return;
  SESpace* space = SoleSpace(*this);
  if (!space)
    return;
  const bool table = ws->GetThermalMethod() == kMethodTable;
  const double unit = UnitScale(*this);
  DStack<SEWall> lists[4];
  GetLnkWalls(lists[0], lists[1], lists[2], lists[3]);
  const std::vector<XPoint> wallOutline = WorldOutline(*this);
  const double snap = StoreyPass::WallSnap(GetBuilding());
  for (DStack<SEWall>& list : lists) {
    for (int i = 0; i < list.Length(); ++i) {
      SEWall* w = list[i];
      if (!w || w->IsUnHeatBalSelfWall() || w->GetHandle() == GetHandle())
        continue;
      const int wk = w->GetEnclosureType2();
      int type;
      if (!IsExtKind(wk))
        type = LT::WallTee;
      else if (w->HasFeature(kBayWindowPart))
        type = LT::Wall2WindowSide;
      else if (table)
        type = LT::WallConer90;
      else {
        // Convex when the midpoint of the two far ends of the meeting axes lies in the room.
        const XPoint ends[2] = {m_start, m_end};
        const XPoint wends[2] = {w->GetStartPoint(), w->GetEndPoint()};
        bool convex = false;
        for (int a = 0; a < 2; ++a)
          for (int c = 0; c < 2; ++c)
            if (ends[a].Distance2d(wends[c]) <= snap) {
              XPoint mid = (ends[1 - a] + wends[1 - c]) * 0.5;
              mid.z = 0.0;
              convex = space->GetOutline().Winding(mid) != 0;
            }
        type = convex ? LT::WallConer90 : LT::WallConer270;
      }
      if (table && type == LT::Wall2WindowSide)
        continue;
      std::string name;
      if (table) {
        if (CVesStdSetting::g_stdSet.HasInnerFlag(kInnerCornerByColumn)) {
          for (SEColumn* c : {w->GetStartColumn(), w->GetEndColumn()}) {
            if (c && (c == m_pStartCol || c == m_pEndCol)) {
              name = IsExtKind(Mut(*this).GetEnclosureType2()) && IsExtKind(wk) ? c->GetLTCorner() : c->GetLTTee();
              break;
            }
          }
        } else if (const CLTNodeTypeIndex* idx =
                       CLTNodeTypeIndexTab::g_NodeIndexTab.FindItem({GetHandle(), w->GetHandle()})) {
          name = idx->GetNodeName();
        }
      }
      for (const XLine& line : EdgeOverlaps(wallOutline, WorldOutline(*w))) {
        if (line.Length() <= kMinLengthM * unit)
          continue;
        Finish(NewBridge(*this, *ws, type, line, w), *this, *ws, name, out);
      }
    }
  }
}
