// SEStorey.cpp - lists, navigation, look-ups, conversions, copy and walk of a storey.
#include "model/SEStorey.h"
#include "model/StoreyPassUtil.h"

#include "model/CBldgScanner.h"
#include "model/CPtrMap.h"
#include "model/PlanOrientation.h"
#include "model/SEApartment.h"
#include "model/SEBalcony.h"
#include "model/SEBuilding.h"
#include "model/SEColumn.h"
#include "model/SEComplexObject3d.h"
#include "model/SEDormer.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "settings/TWorkSet.h"

#include "foundation/SVeskUtil.h"

#include "cad/AcDbRegion.h"
#include "cad/AcGePlane.h"
#include "draftkernel/FloorTable.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/StdAngle.h"
#include "draftkernel/XLine.h"
#include "draftkernel/XPoly2D.h"
#include "draftkernel/XPushPrec.h"
#include "draftkernel/XStringList.h"

#include <cmath>
#include <memory>
#include <unordered_map>
#include <numbers>
#include <vector>

namespace {

// Only the ASCII letters a to z are folded, whatever the locale: "1a3f" equals "1A3F", while texts
// of different length are unequal before any letter is compared. Two empty handles count as equal.
bool SameHandle(const std::string& a, const std::string& b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z')
      x = char(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z')
      y = char(y - 'a' + 'A');
    if (x != y)
      return false;
  }
  return true;
}

// Every element of a model list gets its own conversion.
template <class T, class F> void ForEach(DList<T>& list, F f) {
  // Taking the list as a DList makes the index operator give a pointer, so an empty slot can be
  // skipped instead of being dereferenced.
  for (int i = 0; i < list.Length(); ++i)
    if (T* item = list[i])
      f(*item);
}

// Copies an owning list element by element: the copy comes from `make`, is entered in the map
// before its own CopyTo runs, and is appended.
template <class T, class Make, class Copy>
void CopyElements(const DList<T>& src, DList<T>& dst, CPtrMap& map, Make make, Copy copy) {
  dst.Reset();
  for (int i = 0; i < src.Length(); ++i) {
    // The cast only reaches the non-const index operator, which gives the element's pointer; the
    // source list is not changed. Empty slots are dropped, so positions in the copy can differ
    // from those in the source.
    T* s = const_cast<DList<T>&>(src)[i];
    if (!s)
      continue;
    T* c = make();
    // Entering the pair first lets a reference back to the source element, mapped while its own
    // CopyTo runs, already find the copy.
    map.Set(s, c);
    copy(*s, *c);
    dst.Append(c);
  }
}

// Declared early because UnitConvert and TransformBy use it before its body, which stands in a
// later unnamed namespace block.
void ScalePoly(XPoly2D& p, const AcGeMatrix3d& m);

// The roof polygons, roof planes and roof slab outlines carried by one matrix.
void TransformRoofs(XList<SRoofGeom>& roofGeoms, XList<SRoofPlane>& planes, XList<AcDbPolyline>& slabs,
                    const AcGeMatrix3d& m) {
  ForEach(roofGeoms, [&m](SRoofGeom& g) { g.TransformBy(m); });
  ForEach(planes, [&m](SRoofPlane& g) { g.TransformBy(m); });
  ForEach(slabs, [&m](AcDbPolyline& pl) { pl.transformBy(m); });
}

// True when the plan point lies strictly inside the polygon.
bool Inside(const XPoint& p, const XPoly2D& poly) {
  // The point is put at z 0, so callers must hand in a polygon already laid at elevation 0.
  return (XPoint(p.x, p.y, 0.0) & poly) == XPoly2D::kInside;
}

// The plan polygon (z 0) of a 3D outline.
XPoly2D PlanOf(const XPointList& pts) {
  // Works on a new polygon, so the outline passed in keeps its heights; HitRoofPlane still needs
  // them to span the plane.
  XPoly2D poly(pts);
  poly.SetElevation(0.0);
  return poly;
}

} // namespace

SEStorey::SEStorey() = default;
SEStorey::~SEStorey() = default;

// The Add functions only append: they check neither for null nor for duplicates and set no link
// from the element to this storey. The lists own their elements, so the caller passes a heap
// object and does not delete it.
void SEStorey::AddWall(SEWall* w) { m_walls.Append(w); }
void SEStorey::AddColumn(SEColumn* c) { m_columns.Append(c); }
void SEStorey::AddSpace(SESpace* s) { m_spaces.Append(s); }
void SEStorey::AddApartment(SEApartment* a) { m_apartments.Append(a); }
void SEStorey::AddLouver(SEWindow* w) { m_louvers.Append(w); }
void SEStorey::AddOutline(XPoly2D* p) { m_outlines.Append(p); }

// Index 2 with 3 storeys gives 5; index -1 with 1 storey gives 0, which is not a storey number, so
// 1 is returned.
int SEStorey::GetUpStoreyIndex() const {
  const int n = m_iIndex + m_iCount;
  return n == 0 ? 1 : n;
}

// Neighbours go by position in the building's list, not by storey number. A negative position, for
// a storey not in the list, gives null.
SEStorey* SEStorey::GetNextStorey() const {
  if (!m_pBuilding)
    return nullptr;
  auto& list = m_pBuilding->GetStoreys();
  const int i = list.FindIndex(this);
  return i >= 0 && i + 1 < list.Length() ? &list[i + 1] : nullptr;
}

SEStorey* SEStorey::GetPrevStorey() const {
  if (!m_pBuilding)
    return nullptr;
  auto& list = m_pBuilding->GetStoreys();
  // The test i > 0 covers both the first storey and one that is not in the list.
  const int i = list.FindIndex(this);
  return i > 0 ? &list[i - 1] : nullptr;
}

SEColumn* SEStorey::LookupColumn(const std::string& handle) const {
  for (int i = 0; i < m_columns.Length(); ++i)
    if (SameHandle(m_columns[i].GetHandle(), handle))
      return &m_columns[i];
  return nullptr;
}

// With fortifyOnly the cheap flag is asked first, so other columns never reach the geometric test.
// Where columns overlap, list order decides.
SEColumn* SEStorey::HitTestColumn(const XPoint& pt, bool fortifyOnly) const {
  for (int i = 0; i < m_columns.Length(); ++i) {
    SEColumn& c = m_columns[i];
    if ((!fortifyOnly || c.IsFortify()) && c.HitTest(pt) != 0)
      return &c;
  }
  return nullptr;
}

struct SEStorey::WallsByHandle {
  // By upper-case handle, in list order. The list is a chain walked from a remembered node: its
  // walls are kept by address, never looked up by index.
  std::unordered_map<std::string, std::vector<SEWall*>> walls;
  int length = 0; // the wall list's length when made
};

namespace {
// Must fold exactly the letters SameHandle folds. LookupWall finds the key with one and confirms
// it with the other, so a difference would send matching handles to the slow walk or miss them.
std::string UpperHandle(const std::string& h) {
  std::string u = h;
  for (char& c : u)
    if (c >= 'a' && c <= 'z')
      c = char(c - 'a' + 'A');
  return u;
}
} // namespace

// A storey holds one index at a time: a second guard replaces the first one's, and whichever guard
// ends first drops it, after which LookupWall walks the list. The guard keeps a reference to the
// storey and must end before it.
SEStorey::WallHandleIndex::WallHandleIndex(SEStorey& storey) : m_storey(storey) {
  auto index = std::make_unique<WallsByHandle>();
  index->length = storey.m_walls.Length();
  // Walls sharing a handle are collected in list order, so the index answers in the same order as
  // the walk.
  for (int i = 0; i < index->length; ++i)
    index->walls[UpperHandle(storey.m_walls[i].GetHandle())].push_back(&storey.m_walls[i]);
  storey.m_wallsByHandle = std::move(index);
}

SEStorey::WallHandleIndex::~WallHandleIndex() { m_storey.m_wallsByHandle.reset(); }

// Matches are added to whatever the result already holds; it is not emptied here, and the return
// value speaks only for this call.
bool SEStorey::LookupWall(const std::string& handle, DStack<SEWall>& result) const {
  // The length is compared before any stored address is used, because a wall taken off the list
  // would leave its address in the index.
  if (m_wallsByHandle && m_wallsByHandle->length == m_walls.Length()) {
    const auto it = m_wallsByHandle->walls.find(UpperHandle(handle));
    // One wall whose handle has changed rejects the whole entry. Nothing is appended until all its
    // walls have passed, so the walk below cannot add a wall twice.
    bool current = it != m_wallsByHandle->walls.end();
    if (current)
      for (const SEWall* w : it->second)
        current = current && SameHandle(w->GetHandle(), handle);
    if (current) {
      for (SEWall* w : it->second)
        result.Append(w);
      return true;
    }
    // Not listed, or the list changed under the index: the walk below answers.
  }
  bool found = false;
  for (int i = 0; i < m_walls.Length(); ++i)
    if (SameHandle(m_walls[i].GetHandle(), handle)) {
      result.Append(&m_walls[i]);
      found = true;
    }
  return found;
}

// The factor is one for lengths. The two facade areas are kept in m² and therefore stay as they
// are.
void SEStorey::UnitConvert(double f) {
  m_dElevation *= f;
  m_dHeight *= f;
  // A volume takes the cube of the length factor: with f = 0.001 a height of 3000 becomes 3 and a
  // volume of 3e11 becomes 300.
  m_dShellVolume *= f * f * f;
  ForEach(m_walls, [f](SEWall& e) { e.UnitConvert(f); });
  ForEach(m_floors, [f](SEFloor& e) { e.UnitConvert(f); });
  ForEach(m_louvers, [f](SEWindow& e) { e.UnitConvert(f); });
  ForEach(m_columns, [f](SEColumn& e) { e.UnitConvert(f); });
  ForEach(m_spaces, [f](SESpace& e) { e.UnitConvert(f); });
  ForEach(m_apartments, [f](SEApartment& e) { e.UnitConvert(f); });
  // Polygons, roof records and polylines are converted through a scaling matrix, with the same
  // factor the model elements get directly.
  AcGeMatrix3d s;
  s.setToScaling(f);
  ForEach(m_outlines, [&s](XPoly2D& p) { ScalePoly(p, s); });
  ForEach(m_skySpaces, [&s](XPoly2D& p) { ScalePoly(p, s); });
  TransformRoofs(m_roofGeoms, m_roofPlanes, m_roofSlabs, s);
  ForEach(m_dormers, [f](SEDormer& e) { e.UnitConvert(f); });
  ForEach(m_shades, [f](SEComplexObject3d& e) { e.UnitConvert(f); });
  ForEach(m_balconies, [f](SEBalcony& e) { e.UnitConvert(f); });
}

// Covers the same lists as UnitConvert; a list added to the storey belongs in both, or its
// elements would drift away from the rest. A vertical part of the matrix does not reach the
// outlines and sky spaces, since ScalePoly puts them back to z 0.
void SEStorey::TransformBy(const AcGeMatrix3d& m) {
  ForEach(m_walls, [&m](SEWall& e) { e.TransformBy(m); });
  ForEach(m_floors, [&m](SEFloor& e) { e.TransformBy(m); });
  ForEach(m_louvers, [&m](SEWindow& e) { e.TransformBy(m); });
  ForEach(m_columns, [&m](SEColumn& e) { e.TransformBy(m); });
  ForEach(m_spaces, [&m](SESpace& e) { e.TransformBy(m); });
  ForEach(m_apartments, [&m](SEApartment& e) { e.TransformBy(m); });
  ForEach(m_outlines, [&m](XPoly2D& p) { ScalePoly(p, m); });
  ForEach(m_skySpaces, [&m](XPoly2D& p) { ScalePoly(p, m); });
  TransformRoofs(m_roofGeoms, m_roofPlanes, m_roofSlabs, m);
  ForEach(m_dormers, [&m](SEDormer& e) { e.TransformBy(m); });
  ForEach(m_shades, [&m](SEComplexObject3d& e) { e.TransformBy(m); });
  ForEach(m_balconies, [&m](SEBalcony& e) { e.TransformBy(m); });
}

// Dormers are scaled along with the walls and floors; louvers, balconies and shades are left
// alone.
void SEStorey::ScaleExtEnclosure(double f) {
  ForEach(m_walls, [f](SEWall& e) { e.ScaleExtEnclosure(f); });
  ForEach(m_floors, [f](SEFloor& e) { e.ScaleExtEnclosure(f); });
  ForEach(m_dormers, [f](SEDormer& e) { e.ScaleExtEnclosure(f); });
}

// An abort ends the walk at once: the remaining lists are skipped and OnStoreyEnd is not called,
// so a scanner cannot count on an end for each begin. Any other answer from OnStoreyBegin still
// leads into the lists, and the caller sees only kAbort or kContinue. Columns, louvers and
// apartments are not walked from here.
CScanner::TNextAction SEStorey::Scan(CBldgScanner& scanner) {
  constexpr auto kAbort = CScanner::kAbort;
  if (scanner.OnStoreyBegin(*this) == kAbort)
    return kAbort;
  if (ScanList(m_walls, scanner) == kAbort || ScanList(m_floors, scanner) == kAbort ||
      ScanList(m_spaces, scanner) == kAbort || ScanList(m_dormers, scanner) == kAbort ||
      ScanList(m_balconies, scanner) == kAbort || ScanList(m_shades, scanner) == kAbort)
    return kAbort;
  return scanner.OnStoreyEnd(*this) == kAbort ? kAbort : CScanner::kContinue;
}

void SEStorey::CopyTo(SEStorey& dst, CPtrMap& map) const {
  dst.m_iIndex = m_iIndex;
  dst.m_iCount = m_iCount;
  dst.m_dElevation = m_dElevation;
  dst.m_dHeight = m_dHeight;
  dst.m_bRepeated = m_bRepeated;
  dst.m_transform = m_transform;
  dst.m_basePt = m_basePt;
  dst.m_dSouthNorthArea = m_dSouthNorthArea;
  dst.m_dEastWestArea = m_dEastWestArea;
  dst.m_volumeWay = m_volumeWay;
  dst.m_dShellVolume = m_dShellVolume;
  // The building and the storey-number list are looked up, not copied, and neither is entered
  // here, so the caller must have put both in the map beforehand.
  dst.m_pBuilding = map.MapPtr(m_pBuilding);
  // The storey-number list belongs to a floor setting; the settings' copy enters its lists in the map.
  dst.m_pFloorIndexLst = map.MapPtr(m_pFloorIndexLst);
  // This is the source's building, not the copy's; the factories below receive it when they make
  // the new elements.
  SEBuilding* b = m_pBuilding;
  CopyElements(m_louvers, dst.m_louvers, map, [b] { return NewWindow(b); },
               [&map](const SEWindow& s, SEWindow& c) { s.CopyTo(c, map); });
  CopyElements(m_columns, dst.m_columns, map, [] { return new SEColumn; },
               [&map](const SEColumn& s, SEColumn& c) { s.CopyTo(c, map); });
  CopyElements(m_walls, dst.m_walls, map, [b] { return NewWall(b); },
               [&map](const SEWall& s, SEWall& c) { s.CopyTo(c, map); });
  CopyElements(m_floors, dst.m_floors, map, [b] { return NewFloor(b); },
               [&map](const SEFloor& s, SEFloor& c) { s.CopyTo(c, map); });
  // Spaces are copied after the walls and floors that refer to them, so those side links can only
  // be settled at the end of this method.
  CopyElements(m_spaces, dst.m_spaces, map, [b] { return NewSpace(b); },
               [&map](const SESpace& s, SESpace& c) { s.CopyTo(c, map); });
  CopyElements(m_apartments, dst.m_apartments, map, [b] { return NewApartment(b); },
               [&map](const SEApartment& s, SEApartment& c) { s.CopyTo(c, map); });
  // Outlines, roof records, slabs, sky spaces, dormers and shades are copied without entering the
  // map, so a pointer to one of them cannot be translated through it.
  dst.m_outlines.Reset();
  for (int i = 0; i < m_outlines.Length(); ++i)
    dst.m_outlines.Append(new XPoly2D(m_outlines[i]));
  dst.m_roofGeoms.Reset();
  for (int i = 0; i < m_roofGeoms.Length(); ++i)
    dst.m_roofGeoms.Append(m_roofGeoms[i].Clone());
  // Each roof plane keeps its own class: a plane with wall data carries the girder values that
  // the roof-volume base reads.
  dst.m_roofPlanes.Reset();
  for (int i = 0; i < m_roofPlanes.Length(); ++i)
    dst.m_roofPlanes.Append(m_roofPlanes[i].Clone());
  dst.m_roofSlabs.Reset();
  for (int i = 0; i < m_roofSlabs.Length(); ++i) {
    // The clone arrives as a general entity. The unique_ptr holds it until the cast proves it a
    // polyline, then the list takes it over; a clone of another kind is freed and left out.
    std::unique_ptr<AcDbEntity> c(m_roofSlabs[i].cloneEntity());
    if (auto* pl = dynamic_cast<AcDbPolyline*>(c.get())) {
      c.release();
      dst.m_roofSlabs.Append(pl);
    }
  }
  dst.m_skySpaces.Reset();
  for (int i = 0; i < m_skySpaces.Length(); ++i)
    dst.m_skySpaces.Append(new XPoly2D(m_skySpaces[i]));
  dst.m_dormers.Reset();
  for (int i = 0; i < m_dormers.Length(); ++i) {
    // Dormers are copied by constructor, so their storey has to be set by hand to the new one.
    auto* d = new SEDormer(m_dormers[i]);
    d->SetStorey(&dst);
    dst.m_dormers.Append(d);
  }
  // Balconies go with the copy: a reference building without them would lose the closed
  // balconies' area and volume.
  dst.m_balconies.Reset();
  for (int i = 0; i < m_balconies.Length(); ++i) {
    auto* c = new SEBalcony;
    map.Set(&m_balconies[i], c);
    m_balconies[i].CopyTo(*c, map);
    // Set after CopyTo, so the new storey stands whatever the balcony's own copy put there.
    c->SetStorey(&dst);
    dst.m_balconies.Append(c);
  }
  dst.m_shades.Reset();
  for (int i = 0; i < m_shades.Length(); ++i)
    if (const SEComplexObject3d* s = const_cast<DList<SEComplexObject3d>&>(m_shades)[i])
      dst.m_shades.Append(new SEComplexObject3d(*s));
  dst.m_sFileName = m_sFileName;
  // Has to come last: only now does the map hold every copied space.
  dst.MapEncls2SideSpacePtr(map);
}

// The map is keyed by source addresses, so this expects walls and floors whose side spaces still
// point at the source's spaces, as in a fresh copy. Both sides of a wall are read before either is
// set.
void SEStorey::MapEncls2SideSpacePtr(const CPtrMap& map) {
  ForEach(m_walls, [&map](SEWall& w) {
    SESpace* l = map.MapPtr(w.GetLeftSpace());
    SESpace* r = map.MapPtr(w.GetRightSpace());
    w.SetLeftSpace(l);
    w.SetRightSpace(r);
  });
  ForEach(m_floors, [&map](SEFloor& f) {
    f.SetUpSpace(map.MapPtr(f.GetUpSpace()));
    f.SetDownSpace(map.MapPtr(f.GetDownSpace()));
  });
}

namespace {
// Takes any matrix, not just a scaling: TransformBy passes its turns and moves through here too.
void ScalePoly(XPoly2D& p, const AcGeMatrix3d& m) {
  p.TransformBy(m);
  // Plan polygons stay at z 0.
  for (std::size_t i = 0; i < p.GetCount(); ++i)
    p[i].z = 0.0;
}
} // namespace

SEFloor* SEStorey::HitFloor(const XPoint& p) const {
  for (int i = 0; i < m_floors.Length(); ++i) {
    // PolyConvert gives the face's vertices in world coordinates whatever its normal.
    XPoly2D poly;
    // A face that cannot be converted to a polygon is passed over, and the search goes on with the
    // next floor.
    if (!PolyConvert(&m_floors[i].GetPolygon(), poly))
      continue;
    poly.SetElevation(0.0);
    if (Inside(p, poly))
      return &m_floors[i];
  }
  return nullptr;
}

bool SEStorey::HitOutline(const XPoint& p) const {
  for (int i = 0; i < m_outlines.Length(); ++i) {
    // A copy is flattened, so the stored outline stays untouched. Winding plays no part: a point
    // inside a courtyard outline is a hit like one inside an outer outline.
    XPoly2D poly = m_outlines[i];
    poly.SetElevation(0.0);
    if (Inside(p, poly))
      return true;
  }
  return false;
}

bool SEStorey::HitSkySpace(const XPoint& p) const {
  for (int i = 0; i < m_skySpaces.Length(); ++i) {
    XPoly2D poly = m_skySpaces[i];
    poly.SetElevation(0.0);
    if (Inside(p, poly))
      return true;
  }
  return false;
}

bool SEStorey::HitRoofPlane(const XPoint& p, AcGePlane& plane, SRoofGeom*& geom) const {
  geom = nullptr;
  for (int i = 0; i < m_roofGeoms.Length(); ++i) {
    SRoofGeom& g = m_roofGeoms[i];
    // The flattened outline serves the containment test, while the roof record itself goes along
    // with its heights for the plane. A roof that gives no plane does not end the search; a later
    // one over the same point can still answer.
    if (!g.m_outline.IsEmpty() && StoreyPass::RoofPlaneAt(g, PlanOf(g.m_outline), p, plane)) {
      geom = &g;
      return true;
    }
  }
  return false;
}

bool SEStorey::HitRoofPlane2(const XPoint& p) const {
  for (int i = 0; i < m_roofPlanes.Length(); ++i)
    if (Inside(p, PlanOf(m_roofPlanes[i].m_outline)))
      return true;
  return false;
}

AcDbRegion* SEStorey::GetRegion() const {
  std::vector<XPoly2D> polys;
  // Copies are collected because the orientation step changes the polygons; the storey's own
  // outlines keep their winding.
  for (int i = 0; i < m_outlines.Length(); ++i)
    polys.push_back(m_outlines[i]);
  if (polys.empty())
    return nullptr;
  OrientForRegion(polys); // outer outlines run clockwise in the model, the region wants them the other way
  return SVeskUtil::AsRegion2d(polys);
}

// True means only that the table has rows, not that this storey was listed. With rows parsed to
// {1} and {2, 3, 4}, storey 3 gets the second row's values, and storey 9, listed nowhere, gets
// them too as the last row that parsed. On false both outputs are left as they were.
bool SEStorey::GetStoreyOrgInf(XPoint& origin, XPoly2D& frame) const {
  if (!m_pBuilding)
    return false;
  const XList<SFloorData3>& rows = m_pBuilding->GetLstNatureFloor2();
  if (rows.Length() == 0)
    return false;
  // Every entry carries the storey text, base point and frame of the table line it came from.
  const SFloorData3* last = nullptr;
  for (int i = 0; i < rows.Length(); ++i) {
    std::vector<int> numbers;
    if (!StrToIntList(rows[i].m_sFloors, numbers))
      continue;
    last = &rows[i];
    for (int n : numbers)
      if (n == m_iIndex) {
        origin = rows[i].m_ptBase;
        frame = rows[i].m_frame;
        return true;
      }
  }
  origin = last ? last->m_ptBase : XPoint();
  frame = last ? last->m_frame : XPoly2D();
  return true;
}

// Each factor is multiplied on the right, so a point meets them in reverse: turn, move, then
// scale. In a metre model with base point (10, 5) and no turn, (2, 3) moves to (12, 8) and ends at
// (12000, 8000). The matrix may be partly built when false is returned, so callers must check the
// result before using it.
bool SEStorey::InverseMat(AcGeMatrix3d& m, bool elev, bool north) const {
  if (!m_pBuilding)
    return false;
  m.setToIdentity();
  if (m_pBuilding->GetUnitMode() == SEBuilding::kUnitMeter)
    m.postMultBy(AcGeMatrix3d::scaling(1000.0));
  XPoint origin;
  XPoly2D frame;
  if (!GetStoreyOrgInf(origin, frame))
    return false;
  // The base point's own z is never used. With elev, a point at the level of a storey at 3.0 comes
  // to z 0.
  origin.z = elev ? -m_dElevation : 0.0;
  m.postMultBy(AcGeMatrix3d::translation(origin.AsVector()));
  if (north) {
    const TWorkSet* ws = m_pBuilding->GetWorkSet();
    if (!ws)
      return false;
    // North at a quarter turn is the drawing's upright position and needs no rotation; at 120
    // degrees the rotation is 30 degrees about z. Angles within the snap tolerance are dropped.
    const double angle = AsStdAngle(ws->m_curEnvSetting.GetAngle() - std::numbers::pi / 2);
    if (angle > _angSnap)
      m.postMultBy(AcGeMatrix3d::rotation(angle, AcGeVector3d(0.0, 0.0, 1.0)));
  }
  return true;
}

SESpace* SEStorey::HitSpace(const XPoint& p) const {
  for (int i = 0; i < m_spaces.Length(); ++i) {
    // The boundary is copied before it is laid flat, so the space keeps its own elevation.
    XPoly2D poly = m_spaces[i].GetBoundary();
    poly.SetElevation(0.0);
    if (Inside(p, poly))
      return &m_spaces[i];
  }
  return nullptr;
}

// Spaces of usage A with 12, B with 8 and A with 10 give the usages A, B and the areas 22, 8. Both
// lists should come in empty or equally long: a new usage is appended to each, and a repeat is
// added at the usage's index, which must mean the same entry in both.
void SEStorey::GetSpaceUsages(XStringList& usages, XList<double>& areas) const {
  for (int i = 0; i < m_spaces.Length(); ++i) {
    const SESpace& s = m_spaces[i];
    const double area = s.GetBoundary().Area();
    const int at = usages.Index(s.GetUsage(), 1);
    if (at < 0) {
      usages.Append(s.GetUsage());
      areas.Append(new double(area));
    } else if (at < usages.Length() && at < areas.Length()) {
      areas[at] += area;
    }
  }
}

void SEStorey::GetSpaceUsages(XStringList& usages) const {
  // Created as an owning list, so the area values allocated by the other form are freed on return.
  XList<double> areas(1);
  GetSpaceUsages(usages, areas);
}
