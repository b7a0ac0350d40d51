// CGbXmlReaderSurfaces.cpp - the surfaces of a gbXML file as walls, floors and shading obstacles,
// and their openings as windows, skylights and doors.
//
// A surface's polygon is kept in the object coordinate system of its outward normal (the
// arbitrary-axis rule), as the drawing road keeps faces. The outward side is taken by intent: a face
// with one space looks away from that space whichever way the file runs its loop. Construction
// references of the file are not used: every element starts without a construction and the closing
// steps of the import give it the working set's default.
//
// What a surface becomes is decided by its surfaceType and its tilt together: a face of a wall type
// is a wall while it stands within the wall band (InWallTiltBand), a face of a floor type is a floor
// unless it stands upright; a face whose type does not say (none, an unknown one, Air, Shade) is a
// wall when it stands nearer upright than flat. An upright face of the type Roof closes the space
// under a roof (a gable, the face at the high end of a slope, a dormer's front or cheek): it is part
// of the roof, as the envelope figures count such faces, and faces up in them with its windows. Grade
// (CGbXmlReader::GetGrade: the file's slabs on grade, else the model's elevation 0) divides the storeys
// above ground from those below. A slab on grade or an underground slab lies on the earth whatever
// storey holds it: ground floor, never a floor over outside air.
#include "model/CGbXmlReader.h"

#include "model/BayGlassLabel.h"
#include "model/FaceGeometry.h"
#include "model/GbXmlSpaceRecord.h"
#include "model/SEBaywinData.h"
#include "model/SEBuilding.h"
#include "model/SEComplexObject3d.h"
#include "model/SEDoor.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "foundation/WcsToEcs.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "cad/AcDbPolyline.h"
#include "draftkernel/PolyBoolean.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/XCurveSegment.h"
#include "draftkernel/XPushPrec.h"

#include <tinyxml.h>

#include <algorithm>
#include <set>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string_view>
#include <utility>

namespace {

// Degrees in half a turn: a face nearer upright than flat has a tilt within a quarter of this of 90.
constexpr double kHalfTurnDeg = 180.0;

// The surface types of the schema, by what they are.
enum class ESurfaceKind { kWall, kFloor, kShade, kAir, kOther };
struct SSurfaceType {
  const char* name;
  ESurfaceKind kind;
  bool interior;  // a face between two spaces of the building
  bool envelope;  // a face to the outside or the ground
};
constexpr SSurfaceType kSurfaceTypes[] = {
    {"ExteriorWall", ESurfaceKind::kWall, false, true},
    {"UndergroundWall", ESurfaceKind::kWall, false, true},
    {"InteriorWall", ESurfaceKind::kWall, true, false},
    {"Roof", ESurfaceKind::kFloor, false, true},
    {"ExposedFloor", ESurfaceKind::kFloor, false, true},
    {"RaisedFloor", ESurfaceKind::kFloor, false, true},
    {"SlabOnGrade", ESurfaceKind::kFloor, false, true},
    {"UndergroundSlab", ESurfaceKind::kFloor, false, true},
    {"UndergroundCeiling", ESurfaceKind::kFloor, false, true},
    {"InteriorFloor", ESurfaceKind::kFloor, true, false},
    {"Ceiling", ESurfaceKind::kFloor, true, false},
    {"Shade", ESurfaceKind::kShade, false, false},
    // An imaginary face (an open side between spaces): a virtual wall or floor.
    {"Air", ESurfaceKind::kAir, false, false},
};

// The type of a surface by its surfaceType attribute (case ignored). A type not in the schema, or
// none, is a face of unknown kind that may be envelope.
SSurfaceType SurfaceTypeOf(const TiXmlElement& surface, std::string& name) {
  const char* t = surface.Attribute("surfaceType");
  name = t ? t : "";
  for (const SSurfaceType& k : kSurfaceTypes)
    if (EqualsNoCase(name, k.name))
      return k;
  return {"", ESurfaceKind::kOther, false, true};
}

// The RectangularGeometry of a surface or opening: sizes in model millimetres, angles in degrees.
struct SGbXmlRect {
  double width = 0.0;
  double height = 0.0;
  double tilt = 0.0;
  double azimuth = 0.0;
  // Width and Height both given as numbers.
  bool hasSize = false;
  // The Tilt given, and the Azimuth too unless the face lies flat (facing up or down, where no
  // azimuth turns it): the outward normal they give (CGbXmlReader::NormalFromTiltAzimuth).
  bool hasAngles = false;
  // A value given that holds no number (its element, text and line): the whole rectangle is refused.
  std::string refused;
  double AreaM2() const { return hasSize ? width * height * 1.0e-6 : 0.0; }
};

// Reads the element's RectangularGeometry, when it has one. A value that is absent tells nothing (a
// surface without its Tilt keeps the normal of its own plane, as does one whose tilt is not flat
// without an Azimuth, which would otherwise face north); a value given that holds no number refuses
// the whole rectangle and is named.
SGbXmlRect ReadRect(const TiXmlElement& e, double scale) {
  SGbXmlRect r;
  const TiXmlElement* g = e.FirstChildElement("RectangularGeometry");
  if (!g)
    return r;
  double* targets[] = {&r.tilt, &r.azimuth, &r.height, &r.width};
  bool given[4] = {};
  const char* names[] = {"Tilt", "Azimuth", "Height", "Width"};
  for (int i = 0; i < 4; ++i) {
    const CGbXmlReader::SValue v = CGbXmlReader::ChildValue(*g, names[i]);
    if (!v.fault.empty()) {
      r.refused = v.fault;
      return r;
    }
    given[i] = v.given;
    *targets[i] = v.value.value_or(0.0);
  }
  // Angles of a file are given to a few decimals; a thousandth of a degree tells them apart.
  constexpr double kFlatTol = 0.001;
  const bool flat = std::abs(r.tilt) < kFlatTol || std::abs(180.0 - r.tilt) < kFlatTol;
  r.hasAngles = given[0] && (given[1] || flat);
  r.height *= scale;
  r.width *= scale;
  r.hasSize = given[2] && given[3] && std::isfinite(r.height) && std::isfinite(r.width);
  return r;
}

void Extents(const XPointList& pts, XPoint& lo, XPoint& hi) {
  lo = hi = pts[0];
  for (size_t i = 1; i < pts.GetCount(); ++i) {
    lo.x = std::min(lo.x, pts[i].x);
    lo.y = std::min(lo.y, pts[i].y);
    lo.z = std::min(lo.z, pts[i].z);
    hi.x = std::max(hi.x, pts[i].x);
    hi.y = std::max(hi.y, pts[i].y);
    hi.z = std::max(hi.z, pts[i].z);
  }
}

// The points carried into the object coordinates of `normal`.
XPointList ToEcs(const XPointList& pts, const XPoint& normal) {
  XPointList out;
  for (size_t i = 0; i < pts.GetCount(); ++i)
    out.Append(WcsToEcs(pts[i], normal, 0));
  return out;
}

// A closed polyline through points already in the object coordinates of `normal`.
std::unique_ptr<AcDbPolyline> FacePolyline(const XPointList& ecs, const XPoint& normal) {
  std::unique_ptr<AcDbPolyline> pl(NewPolyline(XPoly2D(ecs, true)));
  pl->setNormal(AcGeVector3d(normal.x, normal.y, normal.z));
  return pl;
}

// The area (m²) of a face given by its world points (mm) and a unit normal of its plane.
double FaceAreaM2(const XPointList& pts, const XPoint& normal) {
  return std::abs(XPoly2D(ToEcs(pts, normal), true).Area()) * 1.0e-6;
}

// The share of a face (world points, mm) that lies below grade (mm): by its vertical extent, which for
// the faces of walls (a rectangle, or a gable on one) is its share of the area within a few percent.
double ShareBelowGrade(const XPointList& pts, double grade) {
  XPoint lo, hi;
  Extents(pts, lo, hi);
  if (hi.z <= grade + kGbXmlGradeTol)
    return 1.0;
  if (lo.z >= grade - kGbXmlGradeTol)
    return 0.0;
  return (grade - lo.z) / (hi.z - lo.z);
}

// Whether the boundary of `space`, laid at the elevation of `mid`, has `mid` on an edge that runs
// within 90 degrees of the direction start -> end.
bool RunsAlongBoundary(const SESpace& space, const XPoint& start, const XPoint& end, const XPoint& mid) {
  XPoly2D boundary = space.GetBoundary();
  if (boundary.IsEmpty())
    return false;
  boundary.SetElevation(mid.z);
  const int edge = boundary.HitTestOnCurve(mid);
  if (edge < 0)
    return false;
  XCurveSegment seg;
  boundary.Nth(static_cast<size_t>(edge), seg);
  const XPoint along = seg.EndPoint() - seg.StartPoint();
  const XPoint dir = end - start;
  return along.x * dir.x + along.y * dir.y > 0.0;
}

// Whether the plan point `at` lies inside the footprint of `space`.
bool InPlan(const SESpace& space, const XPoint& at) {
  XPoly2D plan = space.GetBoundary();
  if (plan.GetCount() < 3)
    return false;
  plan.SetElevation(0.0);
  return (XPoint(at.x, at.y, 0.0) & plan) == XPoly2D::kInside;
}

// Whether the plan direction of `normal` at `at` points into the footprint of `space`: a point a
// little along it lies inside and one a little against it outside. A face of one space must look
// away from it.
bool LooksIntoSpace(const SESpace& space, const XPoint& at, const XPoint& normal) {
  XPoly2D plan = space.GetBoundary();
  XPoint dir(normal.x, normal.y, 0.0);
  if (plan.GetCount() < 3 || !dir.Normalize())
    return false;
  plan.SetElevation(0.0);
  // Far enough to leave the tolerance band of the boundary, near enough to stay in a room.
  const double probe = 4.0 * _distSnap + 10.0;
  XPoint p = at;
  p.z = 0.0;
  return ((p + dir * probe) & plan) == XPoly2D::kInside && ((p - dir * probe) & plan) == XPoly2D::kOutside;
}

} // namespace

bool CGbXmlReader::VerticalBaseSegment(const XPointList& pts, XPoint& start, XPoint& end) {
  if (pts.GetCount() < 2)
    return false;
  // An edge of some length: longer than the drawing's snap, or, on a face narrower than the snap (the
  // jog of a wall a few millimetres deep), than the least width of a face.
  double longest = 0.0;
  for (size_t i = 0; i < pts.GetCount(); ++i) {
    XPoint a = pts[i], b = pts[(i + 1) % pts.GetCount()];
    a.z = b.z = 0.0;
    longest = std::max(longest, a.Distance(b));
  }
  const double some = longest > _distSnap ? _distSnap : kGbXmlMinFaceWidth;
  double low = pts[0].z;
  for (size_t i = 1; i < pts.GetCount(); ++i)
    low = std::min(low, pts[i].z);
  bool have = false;
  const size_t n = pts.GetCount();
  for (size_t i = 0; i < n; ++i) {
    XPoint a = pts[i], b = pts[(i + 1) % n];
    a.z = b.z = low;
    if (a.Distance(b) <= some)
      continue;
    if (!have) {
      start = a;
      end = b;
      have = true;
      continue;
    }
    // An end on the segment's line lengthens the segment on the side it lies.
    const XPoint dir = (end - start).Normalized();
    const double len = start.Distance(end);
    for (const XPoint& p : {a, b}) {
      const XPoint rel = p - start;
      const double t = rel.Dot(dir);
      const XPoint foot = start + dir * t;
      if (foot.Distance(p) > some)
        continue;
      if (t < 0.0)
        start = p;
      else if (t > len)
        end = p;
    }
  }
  return have;
}

const GbXmlSpaceRecord* CGbXmlReader::RecordById(const std::string& id) const {
  const auto it = m_recordById.find(id);
  return it == m_recordById.end() ? nullptr : it->second;
}

SESpace* CGbXmlReader::AdjacentSpace(const TiXmlElement& adj, const XPoint& locate, const SESpace* exclude,
                                     bool& named) {
  const char* ref = adj.Attribute("spaceIdRef");
  const std::string id = ref ? ref : "";
  const GbXmlSpaceRecord* record = RecordById(id);
  named = record != nullptr;
  if (!named)
    return nullptr;
  const std::vector<SESpace*>& spaces = record->spaces;
  if (spaces.size() == 1)
    return spaces[0] == exclude ? nullptr : spaces[0];
  XPoint at = locate;
  at.z = 0.0;
  for (SESpace* s : spaces) {
    if (s == exclude)
      continue;
    XPoly2D flat = s->GetBoundary();
    flat.SetElevation(0.0);
    if ((at & flat) != XPoly2D::kOutside)
      return s;
  }
  return nullptr;
}

void CGbXmlReader::FoldRoofSpaces(TiXmlElement& campus) {
  TiXmlElement* building = campus.FirstChildElement("Building");
  if (!building || m_ext.IsPresent())
    return;
  auto refOf = [](const TiXmlElement& adj) {
    const char* ref = adj.Attribute("spaceIdRef");
    return std::string(ref ? ref : "");
  };
  // The surfaces naming each space, and each surface's references in order.
  std::map<std::string, std::vector<TiXmlElement*>> faces;
  for (TiXmlElement* surf = campus.FirstChildElement("Surface"); surf; surf = surf->NextSiblingElement("Surface")) {
    std::set<std::string> refs;
    for (const TiXmlElement* adj = surf->FirstChildElement("AdjacentSpaceId"); adj;
         adj = adj->NextSiblingElement("AdjacentSpaceId"))
      if (refs.insert(refOf(*adj)).second)
        faces[refOf(*adj)].push_back(surf);
  }
  // The points of a face's first loop (file units); empty when it has none that reads.
  auto pointsOf = [](const TiXmlElement& surf) {
    std::vector<XPoint> pts;
    const TiXmlElement* g = surf.FirstChildElement("PlanarGeometry");
    const TiXmlElement* loop = g ? g->FirstChildElement("PolyLoop") : nullptr;
    XPointList list;
    if (loop && ReadLoopPoints(*loop, list))
      for (size_t i = 0; i < list.GetCount(); ++i)
        pts.push_back(list[i]);
    return pts;
  };
  const double tol = kGbXmlPrismTol / m_dLengthScale; // file units
  std::set<std::string> folded;
  std::set<const TiXmlElement*> dropped;
  for (TiXmlElement* space = building->FirstChildElement("Space"); space; space = space->NextSiblingElement("Space")) {
    const char* idAttr = space->Attribute("id");
    const std::string id = idAttr ? idAttr : "";
    const auto named = faces.find(id);
    if (id.empty() || named == faces.end())
      continue;
    // Its roofs (faces of the type Roof naming it alone) and its floors (interior floors naming it
    // and one other space, flat, no higher than the lowest point of its roofs); nothing else.
    std::vector<TiXmlElement*> roofs, floors;
    std::vector<std::string> below;
    bool other = false;
    double roofLow = 0.0;
    for (TiXmlElement* f : named->second) {
      std::string typeName;
      const SSurfaceType type = SurfaceTypeOf(*f, typeName);
      std::vector<std::string> refs;
      for (const TiXmlElement* adj = f->FirstChildElement("AdjacentSpaceId"); adj;
           adj = adj->NextSiblingElement("AdjacentSpaceId"))
        if (std::find(refs.begin(), refs.end(), refOf(*adj)) == refs.end())
          refs.push_back(refOf(*adj));
      if (EqualsNoCase(typeName, "Roof") && refs.size() == 1) {
        roofs.push_back(f);
      } else if (type.kind == ESurfaceKind::kFloor && type.interior && refs.size() == 2) {
        floors.push_back(f);
        below.push_back(refs[0] == id ? refs[1] : refs[0]);
      } else {
        other = true;
        break;
      }
    }
    if (other || roofs.empty() || floors.empty())
      continue;
    // The points only now, of the few spaces left: every face's loop reads, and the floors lie at
    // one level no higher than the lowest point of the roofs.
    bool usable = true;
    for (const TiXmlElement* r : roofs) {
      const std::vector<XPoint> pts = pointsOf(*r);
      usable = usable && pts.size() >= 3;
      for (const XPoint& p : pts)
        roofLow = r == roofs.front() && &p == &pts.front() ? p.z : std::min(roofLow, p.z);
    }
    std::optional<double> level;
    for (const TiXmlElement* f : floors) {
      const std::vector<XPoint> pts = pointsOf(*f);
      usable = usable && pts.size() >= 3;
      for (const XPoint& p : pts) {
        if (!level)
          level = p.z;
        usable = usable && std::abs(p.z - *level) <= tol && p.z <= roofLow + tol;
      }
    }
    if (!usable)
      continue;
    // Each roof bounds the space below whose floor under this space holds the centre of its plan;
    // else the first space below.
    for (TiXmlElement* r : roofs) {
      const std::vector<XPoint> pts = pointsOf(*r);
      XPoint c(0.0, 0.0, 0.0);
      for (const XPoint& p : pts)
        c = XPoint(c.x + p.x / pts.size(), c.y + p.y / pts.size(), 0.0);
      std::string to = below[0];
      for (size_t k = 0; k < floors.size(); ++k) {
        std::vector<XPoint> plan = pointsOf(*floors[k]);
        for (XPoint& p : plan)
          p.z = 0.0;
        XPointList list;
        for (const XPoint& p : plan)
          list.Append(p);
        if ((c & XPoly2D(list, true)) != XPoly2D::kOutside) {
          to = below[k];
          break;
        }
      }
      for (TiXmlElement* adj = r->FirstChildElement("AdjacentSpaceId"); adj; adj = adj->NextSiblingElement("AdjacentSpaceId"))
        if (refOf(*adj) == id)
          adj->SetAttribute("spaceIdRef", to.c_str());
    }
    for (TiXmlElement* f : floors)
      dropped.insert(f);
    std::set<std::string> names(below.begin(), below.end());
    std::string list;
    for (const std::string& n : names)
      list += (list.empty() ? "\"" : "、\"") + n + "\"";
    NoteGuessed(*space, StrFormat("空间只由%d面屋面与其下的%d面楼板围合: 作为屋面下的空间, 不计入建筑面积, 其屋面围合其下的Space %s, "
                                  "其下的楼板不计; 其体积随外表面所围合的体积计",
                                  static_cast<int>(roofs.size()), static_cast<int>(floors.size()), list.c_str()));
    folded.insert(id);
  }
  if (folded.empty())
    return;
  for (TiXmlElement* surf = campus.FirstChildElement("Surface"); surf;) {
    TiXmlElement* next = surf->NextSiblingElement("Surface");
    if (dropped.contains(surf))
      campus.RemoveChild(surf);
    surf = next;
  }
  // The spaces folded go, and the storeys they leave without spaces.
  std::set<std::string> storeysKept, storeysOfFolded;
  for (TiXmlElement* space = building->FirstChildElement("Space"); space;) {
    TiXmlElement* next = space->NextSiblingElement("Space");
    const char* idAttr = space->Attribute("id");
    const char* st = space->Attribute("buildingStoreyIdRef");
    if (idAttr && folded.contains(idAttr)) {
      if (st)
        storeysOfFolded.insert(st);
      building->RemoveChild(space);
    } else if (st) {
      storeysKept.insert(st);
    }
    space = next;
  }
  for (TiXmlElement* st = building->FirstChildElement("BuildingStorey"); st;) {
    TiXmlElement* next = st->NextSiblingElement("BuildingStorey");
    const char* idAttr = st->Attribute("id");
    if (idAttr && storeysOfFolded.contains(idAttr) && !storeysKept.contains(idAttr))
      building->RemoveChild(st);
    st = next;
  }
}

void CGbXmlReader::FoldStackedRoofs(TiXmlElement& campus) {
  if (m_ext.IsPresent())
    return;
  // The faces of the type Roof naming one space only, by that space.
  std::map<std::string, std::vector<TiXmlElement*>> roofsOf;
  for (TiXmlElement* surf = campus.FirstChildElement("Surface"); surf; surf = surf->NextSiblingElement("Surface")) {
    std::string typeName;
    SurfaceTypeOf(*surf, typeName);
    if (!EqualsNoCase(typeName, "Roof"))
      continue;
    std::set<std::string> refs;
    for (const TiXmlElement* adj = surf->FirstChildElement("AdjacentSpaceId"); adj;
         adj = adj->NextSiblingElement("AdjacentSpaceId")) {
      const char* ref = adj->Attribute("spaceIdRef");
      refs.insert(ref ? ref : "");
    }
    if (refs.size() == 1 && !refs.begin()->empty())
      roofsOf[*refs.begin()].push_back(surf);
  }
  // The corners of a face's first loop (file units), when it reads and is not upright.
  auto cornersOf = [](const TiXmlElement& surf) {
    std::vector<XPoint> pts;
    const TiXmlElement* g = surf.FirstChildElement("PlanarGeometry");
    const TiXmlElement* loop = g ? g->FirstChildElement("PolyLoop") : nullptr;
    XPointList list;
    if (!loop || !ReadLoopPoints(*loop, list) || list.GetCount() < 3)
      return pts;
    // Newell's normal: an upright face (a gable written as a roof) has no plan to lie over.
    double nx = 0.0, ny = 0.0, nz = 0.0;
    for (size_t i = 0; i < list.GetCount(); ++i) {
      const XPoint &a = list[i], &b = list[(i + 1) % list.GetCount()];
      nx += (a.y - b.y) * (a.z + b.z);
      ny += (a.z - b.z) * (a.x + b.x);
      nz += (a.x - b.x) * (a.y + b.y);
      pts.push_back(a);
    }
    const double n = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (!(n > 0.0) || std::abs(nz) < kGbXmlVerticalNormalZ * n)
      pts.clear();
    return pts;
  };
  const double tol = kGbXmlSamePlanTol / m_dLengthScale; // file units
  // For each corner of `a`, the corner of `b` over the same point of the plan; empty when one has
  // none (the plans differ).
  auto samePlan = [&](const std::vector<XPoint>& a, const std::vector<XPoint>& b) {
    std::vector<const XPoint*> match;
    for (const XPoint& p : a) {
      const XPoint* m = nullptr;
      for (const XPoint& q : b)
        if (std::hypot(p.x - q.x, p.y - q.y) <= tol)
          m = &q;
      if (!m)
        return std::vector<const XPoint*>();
      match.push_back(m);
    }
    for (const XPoint& q : b)
      if (std::none_of(a.begin(), a.end(), [&](const XPoint& p) { return std::hypot(p.x - q.x, p.y - q.y) <= tol; }))
        return std::vector<const XPoint*>();
    return match;
  };
  std::set<const TiXmlElement*> inner;
  for (auto& [space, roofs] : roofsOf) {
    if (roofs.size() < 2)
      continue;
    std::vector<std::vector<XPoint>> corners;
    for (const TiXmlElement* r : roofs)
      corners.push_back(cornersOf(*r));
    for (size_t i = 0; i < roofs.size(); ++i)
      for (size_t j = 0; j < roofs.size(); ++j) {
        if (i == j || corners[i].empty() || corners[j].empty() || inner.contains(roofs[i]) || inner.contains(roofs[j]))
          continue;
        // `i` under `j`: over the same plan, every corner below the corner over it.
        const std::vector<const XPoint*> over = samePlan(corners[i], corners[j]);
        if (over.empty())
          continue;
        double least = 0.0;
        bool under = true;
        for (size_t k = 0; k < over.size() && under; ++k) {
          const double dz = over[k]->z - corners[i][k].z;
          under = dz * m_dLengthScale > kGbXmlLevelTol;
          least = k == 0 ? dz : std::min(least, dz);
        }
        if (!under)
          continue;
        const char* outerId = roofs[j]->Attribute("id");
        NoteGuessed(*roofs[i], StrFormat("屋面在同一空间\"%s\"的屋面Surface id=\"%s\" (第%d行) 之下%.3f m, 平面相同: "
                                         "作为该屋面的内层, 不计 (屋面取外层)",
                                         space.c_str(), outerId ? outerId : "", roofs[j]->Row(),
                                         least * m_dLengthScale / 1000.0));
        m_stackedRoofs.push_back(m_notes.back().Text());
        inner.insert(roofs[i]);
      }
  }
  for (TiXmlElement* surf = campus.FirstChildElement("Surface"); surf && !inner.empty();) {
    TiXmlElement* next = surf->NextSiblingElement("Surface");
    if (inner.contains(surf))
      campus.RemoveChild(surf);
    surf = next;
  }
}

void CGbXmlReader::IndexSurfaces(const TiXmlElement& campus) {
  m_repeatOf.clear();
  m_moreSpaceRefs.clear();
  m_onePerSpace.clear();
  m_faceIndex.clear();
  std::map<CGbXmlShell::FaceKey, const TiXmlElement*> first;
  // The spaces a surface names, its own and those of its repeats, by id.
  std::map<const TiXmlElement*, std::set<std::string>> named;
  auto refOf = [](const TiXmlElement& adj) {
    const char* ref = adj.Attribute("spaceIdRef");
    return std::string(ref ? ref : "");
  };
  // The tables of a face each, made at their size (grown by doubling, they held up to twice it).
  size_t surfaces = 0;
  for (const TiXmlElement* surf = campus.FirstChildElement("Surface"); surf; surf = surf->NextSiblingElement("Surface"))
    ++surfaces;
  m_faceIndex.reserve(surfaces);
  m_allFaces.reserve(m_allFaces.size() + surfaces);
  m_faceElements.reserve(m_faceElements.size() + surfaces);
  for (const TiXmlElement* surf = campus.FirstChildElement("Surface"); surf;
       surf = surf->NextSiblingElement("Surface")) {
    const TiXmlElement* g = surf->FirstChildElement("PlanarGeometry");
    const TiXmlElement* loop = g ? g->FirstChildElement("PolyLoop") : nullptr;
    XPointList pts;
    // A loop that cannot be read is named by the surface pass.
    if (!loop || !ReadLoopPoints(*loop, pts) || pts.GetCount() < 3)
      continue;
    SIndexedFace face;
    face.surface = surf;
    for (size_t i = 0; i < pts.GetCount(); ++i)
      face.pts.push_back(pts[i] * m_dLengthScale);
    face.lo = face.hi = face.pts[0];
    for (const XPoint& p : face.pts) {
      face.lo = XPoint(std::min(face.lo.x, p.x), std::min(face.lo.y, p.y), std::min(face.lo.z, p.z));
      face.hi = XPoint(std::max(face.hi.x, p.x), std::max(face.hi.y, p.y), std::max(face.hi.z, p.z));
    }
    std::string typeName;
    if (SurfaceTypeOf(*surf, typeName).kind != ESurfaceKind::kShade)
      m_faceIndex.push_back(face);
    // The faces of the suite's extension stand for what they are (a gable, a device's face) whatever
    // else lies there.
    if (!SurfaceRole(*surf).empty())
      continue;
    const auto [it, fresh] = first.emplace(CGbXmlShell::KeyOf(face.pts), surf);
    std::set<std::string>& spaces = named[it->second];
    if (fresh) {
      for (const TiXmlElement* adj = surf->FirstChildElement("AdjacentSpaceId"); adj;
           adj = adj->NextSiblingElement("AdjacentSpaceId"))
        spaces.insert(refOf(*adj));
      continue;
    }
    // A repeat: the face counts once, as the first; a space it names that the first does not is the
    // space on the face's other side (an exporter that writes a face once for each space it parts).
    m_repeatOf[surf] = it->second;
    const std::set<std::string> before = spaces;
    std::set<std::string> own;
    for (const TiXmlElement* adj = surf->FirstChildElement("AdjacentSpaceId"); adj;
         adj = adj->NextSiblingElement("AdjacentSpaceId")) {
      own.insert(refOf(*adj));
      if (spaces.insert(refOf(*adj)).second)
        m_moreSpaceRefs[it->second].push_back(adj);
    }
    // Both name the same spaces, two or more, and hold as many openings: the face that parts them
    // written once for each of them.
    auto openings = [](const TiXmlElement& e) {
      int n = 0;
      for (const TiXmlElement* op = e.FirstChildElement("Opening"); op; op = op->NextSiblingElement("Opening"))
        ++n;
      return n;
    };
    if (own.size() >= 2 && own == before && openings(*surf) == openings(*it->second))
      m_onePerSpace.insert(surf);
  }
}

void CGbXmlReader::ReadGbXmlSurface(TiXmlElement& campus) {
  if (!m_pBuilding)
    return;
  IndexSurfaces(campus);
  // The next surface, the geometry of the one read let go, and its references to spaces unless it
  // repeats a face (m_moreSpaceRefs holds a repeat's for its first): nothing reads them again.
  auto next = [this](TiXmlElement* surf) {
    TiXmlElement* after = surf->NextSiblingElement("Surface");
    std::vector<TiXmlElement*> holders{surf};
    for (TiXmlElement* o = surf->FirstChildElement("Opening"); o; o = o->NextSiblingElement("Opening"))
      holders.push_back(o);
    for (TiXmlElement* h : holders)
      for (const char* name : {"PlanarGeometry", "RectangularGeometry"})
        while (TiXmlElement* g = h->FirstChildElement(name))
          h->RemoveChild(g);
    if (!m_repeatOf.contains(surf))
      while (TiXmlElement* adj = surf->FirstChildElement("AdjacentSpaceId"))
        surf->RemoveChild(adj);
    return after;
  };
  for (TiXmlElement* surf = campus.FirstChildElement("Surface"); surf; surf = next(surf)) {
    StepMeter();
    // A face given twice is counted once: the first time.
    if (const auto repeat = m_repeatOf.find(surf); repeat != m_repeatOf.end()) {
      const TiXmlElement& earlier = *repeat->second;
      int openings = 0;
      for (const TiXmlElement* op = surf->FirstChildElement("Opening"); op; op = op->NextSiblingElement("Opening"))
        ++openings;
      std::string merged;
      for (const TiXmlElement* adj : m_moreSpaceRefs[&earlier])
        if (adj->Parent() == surf) {
          const char* ref = adj->Attribute("spaceIdRef");
          merged += StrFormat("%s\"%s\"", merged.empty() ? "" : "、", ref ? ref : "");
        }
      const char* earlierId = earlier.Attribute("id");
      const std::string what = StrFormat("与Surface \"%s\" (第%d行) 的多边形相同: 只计一次, 连同其%d个洞口舍去",
                                         earlierId ? earlierId : "", earlier.Row(), openings);
      // Naming the space on the face's other side, it completes the first: the face is read whole.
      if (m_onePerSpace.contains(surf))
        NoteGuessed(*surf, StrFormat("与Surface \"%s\" (第%d行) 的多边形相同且所指的Space相同: 为其两侧的空间各写一次的同一面, "
                                     "读作一面, 只计一次",
                                     earlierId ? earlierId : "", earlier.Row()));
      else if (merged.empty())
        NoteSkipped(*surf, what);
      else
        NoteGuessed(*surf, what + "; 其所指的Space " + merged + " 为该面另一侧的空间");
      continue;
    }
    std::string typeName;
    const SSurfaceType type = SurfaceTypeOf(*surf, typeName);
    // A face the suite's extension names as no element of the model (a gable, a dormer's face, a
    // further piece of a roof cut by dormers, a face of a window's shading device): it bounds the
    // space in the shell, the model keeps it in the form it has there (roof slabs, dormers, the
    // window's device).
    const std::string role = SurfaceRole(*surf);
    // 1. Rectangle and geometry.
    const SGbXmlRect rect = ReadRect(*surf, m_dLengthScale);
    if (!rect.refused.empty())
      NoteGuessed(*surf, rect.refused + ": 不取, 取面自身的平面");
    const TiXmlElement* planar = surf->FirstChildElement("PlanarGeometry");
    std::vector<XPoly2D> loops;
    std::string why = "没有PlanarGeometry";
    if (planar)
      loops = ReadLoops(*planar, &why);
    if (loops.empty()) {
      int openings = 0;
      for (const TiXmlElement* op = surf->FirstChildElement("Opening"); op; op = op->NextSiblingElement("Opening"))
        ++openings;
      NoteSkipped(*surf, StrFormat("没有可用的PolyLoop (%s): 连同其%d个洞口舍去", why.c_str(), openings),
                  type.envelope, rect.AreaM2());
      continue;
    }
    const XPointList pts = loops[0].ToPointList();
    // The normal of the face's own plane; that of its tilt and azimuth when they give one in that
    // plane's direction (either way: the outward side is taken by intent below). Angles that turn the
    // face out of its plane are another face's: the face would lose area turned into them.
    XPoint normal;
    LoopNormal(pts, normal);
    if (rect.hasAngles) {
      const XPoint given = NormalFromTiltAzimuth(rect.tilt, rect.azimuth);
      const double off = std::acos(std::clamp(std::abs(given.Dot(normal)), 0.0, 1.0)) * kHalfTurnDeg / std::numbers::pi;
      if (off <= kGbXmlRectNormalTolDeg)
        normal = given;
      else
        NoteGuessed(*surf, StrFormat("Tilt %s与Azimuth %s所给法向偏离其PolyLoop的平面%.1f度: 不取, 取面自身的平面",
                                     Quoted(ChildText(*surf->FirstChildElement("RectangularGeometry"), "Tilt")).c_str(),
                                     Quoted(ChildText(*surf->FirstChildElement("RectangularGeometry"), "Azimuth")).c_str(),
                                     off));
    }
    // 2. Wall or floor: by type and tilt together.
    const bool upright = std::abs(normal.z) < kGbXmlVerticalNormalZ;
    const bool roofClosure = upright && std::string_view(type.name) == "Roof";
    const double tilt = TiltOfNormal(normal);
    bool isWall = upright;
    if (type.kind == ESurfaceKind::kWall) {
      isWall = InWallTiltBand(tilt);
      if (!isWall)
        NoteGuessed(*surf, StrFormat("surfaceType %s倾角%.1f度: 按楼板或屋面",
                                     typeName.c_str(), tilt));
    } else if (type.kind == ESurfaceKind::kFloor) {
      if (upright && roofClosure)
        isWall = false;
      else if (upright)
        NoteGuessed(*surf, StrFormat("surfaceType %s竖直: 按墙", typeName.c_str()));
    } else {
      isWall = std::abs(tilt - 90.0) < kHalfTurnDeg / 4.0;
    }
    XPoint lo, hi;
    Extents(pts, lo, hi);
    XPoint baseStart = lo, baseEnd = hi;
    XPoint locate;
    if (isWall) {
      VerticalBaseSegment(pts, baseStart, baseEnd);
      locate = (baseStart + baseEnd) * 0.5;
      locate.z = 0.0;
    } else {
      XPointList flat = pts;
      for (size_t i = 0; i < flat.GetCount(); ++i)
        flat[i].z = 0.0;
      const XPoly2D poly(flat, true);
      if (!poly.GetInsidePoint(locate))
        locate = poly.Center();
      locate.z = 0.0;
    }
    // 3. Spaces on either side: each reference in turn until two spaces are found, those of the
    // face's repeats after its own. A later reference to the first space's own Space makes the face
    // one inside that space.
    SESpace* first = nullptr;
    SESpace* second = nullptr;
    bool anyRef = false, sameSpace = false;
    std::string dangling;
    std::vector<const TiXmlElement*> refs;
    for (const TiXmlElement* adj = surf->FirstChildElement("AdjacentSpaceId"); adj;
         adj = adj->NextSiblingElement("AdjacentSpaceId"))
      refs.push_back(adj);
    if (const auto more = m_moreSpaceRefs.find(surf); more != m_moreSpaceRefs.end())
      refs.insert(refs.end(), more->second.begin(), more->second.end());
    for (const TiXmlElement* adj : refs) {
      anyRef = true;
      bool named = false;
      SESpace* s = AdjacentSpace(*adj, locate, first, named);
      if (!named) {
        const char* ref = adj->Attribute("spaceIdRef");
        dangling += StrFormat(" \"%s\"", ref ? ref : "");
        continue;
      }
      if (!s) {
        const char* ref = adj->Attribute("spaceIdRef");
        sameSpace = sameSpace || (first && ref && std::any_of(m_records.begin(), m_records.end(), [&](const auto& r) {
                                    return r->id == ref && std::count(r->spaces.begin(), r->spaces.end(), first) > 0;
                                  }));
        continue;
      }
      if (!first) {
        first = s;
      } else {
        second = s;
        break;
      }
    }
    sameSpace = sameSpace && !second;
    SESpace* const fileFirst = first;
    SESpace* const fileSecond = sameSpace ? first : second;
    const double areaM2 = FaceAreaM2(pts, normal);
    // The shells: a face bounding a space, as the file turns it. A loop that crosses itself, or one
    // of a single space that looks into it (the file breaking the right-hand rule), is named: the
    // reader takes the face all the same (facing out), but a shell with it tells no volume.
    if (first && type.kind != ESurfaceKind::kShade && !sameSpace) {
      std::vector<XPoint> loop;
      for (size_t i = 0; i < pts.GetCount(); ++i)
        loop.push_back(pts[i]);
      if (CGbXmlShell::SelfIntersects(loop)) {
        NoteGuessed(*surf, "其PolyLoop自交: 体积不按表面计算");
        ++m_nShellFaults;
      }
      XPoint fileNormal = CGbXmlShell::VectorArea(loop);
      if (!second && fileNormal.Normalize()) {
        bool into = false;
        if (isWall || roofClosure)
          into = LooksIntoSpace(*first, isWall ? (baseStart + baseEnd) * 0.5 : locate, fileNormal);
        else if (std::abs(fileNormal.z) > kGbXmlVerticalNormalZ && InPlan(*first, locate))
          // A face over the space's plan: above its floor it covers the space and looks up, at the
          // floor it carries it and looks down. (A face beside the plan, the soffit of a part that
          // stands out, tells nothing this way.)
          into = first->GetLocation().z < (lo.z + hi.z) * 0.5 - kGbXmlFloorSideTol ? fileNormal.z < 0.0 : fileNormal.z > 0.0;
        if (into) {
          NoteGuessed(*surf, "其PolyLoop违反右手法则 (法向朝向其空间): "
                             "按朝外取, 体积不按表面计算");
          ++m_nShellFaults;
        }
      }
      FileShellFace(*surf, pts, first, second);
    }
    if (!role.empty())
      continue;
    // 4. A face between no spaces shades the building, as does a shade whatever it names.
    if (!first || type.kind == ESurfaceKind::kShade) {
      // A face meant to bound a space, and so part of the envelope, is left out of the envelope (a
      // shade that names the space it shades is no such face).
      if (!first && anyRef)
        NoteSkipped(*surf,
                    (dangling.empty() ? std::string("其AdjacentSpaceId所指的Space都没有平面")
                                      : "AdjacentSpaceId" + dangling + "所指的Space不存在") +
                        ": 按遮挡物",
                    type.envelope, areaM2);
      else if (!first && type.envelope && type.kind != ESurfaceKind::kOther)
        NoteSkipped(*surf, StrFormat("类型%s的表面不指向任何Space: 按遮挡物",
                                     typeName.c_str()),
                    true, areaM2);
      auto obstacle = std::make_unique<SEComplexObject3d>();
      const std::unique_ptr<AcDbPolyline> face = FacePolyline(ToEcs(pts, normal), normal);
      if (obstacle->InitFrom(face.get()))
        m_pBuilding->GetOtherShades().Append(obstacle.release());
      else
        NoteSkipped(*surf, "遮挡面无法三角化");
      continue;
    }
    if (!dangling.empty())
      NoteGuessed(*surf, "AdjacentSpaceId" + dangling + "所指的Space不存在: 略过");
    // 5. The outward side by intent: a face of one space looks away from it. A face whose type parts
    // two spaces of the building stays interior when the file names only one.
    const bool oneSpace = !second && !sameSpace;
    if (oneSpace && type.interior)
      NoteGuessed(*surf, StrFormat("surfaceType %s只指一个空间: 仍按内部", typeName.c_str()));
    if (oneSpace && !type.interior) {
      if (isWall || roofClosure) {
        if (LooksIntoSpace(*first, isWall ? (baseStart + baseEnd) * 0.5 : locate, normal))
          normal = normal * -1.0;
      } else if (first->GetLocation().z < (lo.z + hi.z) * 0.5 - kGbXmlFloorSideTol) {
        // A roof over its space looks up, a floor under its space looks down.
        if (normal.z < 0.0)
          normal = normal * -1.0;
      } else if (normal.z > 0.0) {
        normal = normal * -1.0;
      }
    }
    const XPointList ecs = ToEcs(pts, normal);
    const std::unique_ptr<AcDbPolyline> face = FacePolyline(ecs, normal);

    SEMainEnclosure* host = nullptr;
    if (isWall) {
      // 6. A wall standing on the base segment, its first space on its left.
      SEWall* w = NewWall(m_pBuilding);
      w->SetStartPoint(baseStart);
      w->SetEndPoint(baseEnd);
      w->SetWidth(baseStart.Distance(baseEnd));
      const XPoint mid = (baseStart + baseEnd) * 0.5;
      SEStorey* listed = nullptr;
      if (sameSpace) {
        // A face inside one space (exporters write them where a room is split): interior, and not one
        // of the sides that bound the space.
        w->SetStorey(first->GetStorey());
        listed = first->GetStorey();
        w->SetLeftSpace(first);
        w->SetRightSpace(first);
      } else {
        // A first space not on the wall's left goes to its right (even with no space on the left).
        if (!RunsAlongBoundary(*first, baseStart, baseEnd, mid))
          std::swap(first, second);
        if (first) {
          w->SetStorey(first->GetStorey());
          listed = first->GetStorey();
          w->SetLeftSpace(first);
          first->AddWall(w);
        }
        if (second) {
          w->SetStorey(second->GetStorey());
          if (!listed)
            listed = second->GetStorey();
          w->SetRightSpace(second);
          second->AddWall(w);
        }
      }
      if (!listed) {
        NoteSkipped(*surf, "墙的空间不在任何楼层", type.envelope, areaM2);
        delete w;
        continue;
      }
      listed->AddWall(w);
      // A wall of one space is exterior unless its type says it parts two spaces of the building.
      const bool exterior = oneSpace && !type.interior;
      w->SetCatalog(exterior ? SEWall::kCatalogExterior : SEWall::kCatalogOther);
      // Exterior or underground by type; a face whose type does not say goes by its height against
      // grade. The ground ratio is the share of the face below grade.
      const double below = ShareBelowGrade(pts, m_dGrade);
      w->SetGroundRatio(0.0);
      if (exterior) {
        const bool underground = std::string_view(type.name) == "UndergroundWall" ||
                                 (type.kind != ESurfaceKind::kWall && below > 0.5);
        w->SetBorder(underground ? SEWall::kBorderUnderground : SEWall::kBorderNormal);
        if (underground)
          w->SetGroundRatio(below);
      }
      w->SetExtSurfArea(std::abs(XPoly2D(ecs, true).Area()));
      if (const char* c = surf->Attribute("constructionIdRef"))
        if (const auto t = m_constructionThickness.find(c); t != m_constructionThickness.end())
          m_wallThickness[w] = t->second;
      host = w;
    } else {
      // 7. A floor: the space above it first, the space under it second.
      SEFloor* f = NewFloor(m_pBuilding);
      SESpace* up = first;
      SESpace* down = sameSpace ? first : second;
      SEStorey* storey = nullptr;
      if (sameSpace) {
        storey = up->GetStorey();
      } else {
        if (up->GetLocation().z < (baseStart.z + baseEnd.z) * 0.5 - kGbXmlFloorSideTol)
          std::swap(up, down);
        if (up) {
          storey = up->GetStorey();
          up->AddFloor(f);
        }
        if (down) {
          down->AddCeiling(f);
          if (!up && down->GetStorey())
            storey = down->GetStorey()->GetNextStorey();
        }
      }
      // An interior floor or ceiling of one named space has that space on its other side too: no roof,
      // no floor to the ground or the outside.
      if (oneSpace && type.interior) {
        if (!up)
          up = down;
        else if (!down)
          down = up;
      }
      XList<SEStorey>& storeys = m_pBuilding->GetStoreys();
      if (!storey && storeys.Length() > 0)
        storey = &storeys[storeys.Length() - 1];
      f->SetStorey(storey);
      f->SetUpSpace(up);
      f->SetDownSpace(down);
      f->SetWidth(rect.hasSize ? rect.width : 0.0);
      // A floor over outside air, or one on the earth, whatever storey it is in.
      if (std::string_view(type.name) == "ExposedFloor" || std::string_view(type.name) == "RaisedFloor")
        f->SetFeature(SEEnclosure::kOverhangFace, true);
      if (std::string_view(type.name) == "SlabOnGrade" || std::string_view(type.name) == "UndergroundSlab")
        f->SetFeature(SEEnclosure::kOnGround, true);
      storey->GetFloors().Append(f);
      host = f;
    }
    // 8.-10. The polygon (its openings are checked against it), openings, the air flag; no
    // construction until the closing steps.
    host->SetPolygon(*face);
    ReadGbXmlOpening(*surf, *host, normal);
    host->SetSourceId(ChildText(*surf, "CADObjectId"));
    if (roofClosure) {
      host->SetOrientType(Vesk::kUp);
      for (int k = 0; k < host->GetOpenings().Length(); ++k)
        host->GetOpenings()[k].SetOrientType(Vesk::kUp);
    }
    host->SetFeature(SEEnclosure::kVirtual, type.kind == ESurfaceKind::kAir);
    host->SetStructId(-1);
    ApplySurfaceRecord(*surf, *host, normal, fileFirst, fileSecond);
  }
}

namespace {

// Bay windows: a box standing out of a room's plan around a window, its front parallel to a side of
// the plan no deeper than this (mm); a protrusion deeper than that is a part of the room.
constexpr double kMaxBayDepth = 2000.0;

// The points of an element's face in world coordinates (mm).
std::vector<XPoint> FacePoints(const SEEnclosure& e) {
  std::vector<XPoint> pts;
  const AcDbPolyline& pl = e.GetPolygon();
  for (unsigned i = 0; i < pl.numVerts(); ++i) {
    AcGePoint3d p;
    if (pl.getPointAt(i, p) == Acad::eOk)
      pts.push_back(XPoint(p.x, p.y, p.z));
  }
  return pts;
}

double FaceArea(const std::vector<XPoint>& pts) { return CGbXmlShell::VectorArea(pts).Length(); }

// The plan distance (mm) of a point from a polygon's edges.
double PlanDistance(const XPoly2D& plan, const XPoint& p) {
  double best = HUGE_VAL;
  const size_t n = plan.GetCount();
  for (size_t e = 0; e < n; ++e) {
    XPoint a = plan[e], b = plan[(e + 1) % n];
    a.z = b.z = 0.0;
    const XPoint ab = b - a;
    const double len2 = ab.Dot(ab);
    const double t = len2 > 0.0 ? std::clamp((p - a).Dot(ab) / len2, 0.0, 1.0) : 0.0;
    best = std::min(best, (a + ab * t).Distance(p));
  }
  return best;
}

} // namespace

void CGbXmlReader::FindBayWindows() {
  if (!m_pBuilding)
    return;
  XList<SEStorey>& storeys = m_pBuilding->GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    SEStorey& storey = storeys[i];
    for (int k = 0; k < storey.GetSpaces().Length(); ++k) {
      SESpace& space = storey.GetSpaces()[k];
      const XPoly2D& plan = space.GetBoundary();
      if (plan.GetCount() < 3)
        continue;
      // Fronts: exterior walls of this space alone, with a window, standing out of its plan. A bay
      // takes its box's faces out of the model (and frees them), a glazed side among them, which
      // stands out of the plan with a window too: the fronts are looked for again after each try.
      std::set<const SEWall*> tried;
      auto nextFront = [&]() -> SEWall* {
        for (int w = 0; w < space.GetWalls().Length(); ++w) {
          SEWall* wall = space.GetWalls()[w];
          if (!wall || tried.count(wall) || wall->GetCatalog() != SEWall::kCatalogExterior)
            continue;
          bool window = false;
          for (int o = 0; o < wall->GetOpenings().Length(); ++o)
            window = window || wall->GetOpenings()[o].IsWindow2();
          XPoint mid = (wall->GetStartPoint() + wall->GetEndPoint()) * 0.5;
          mid.z = 0.0;
          if (window && plan.Winding(mid) == 0 && PlanDistance(plan, mid) > kGbXmlBayTol)
            return wall;
        }
        return nullptr;
      };
      while (SEWall* front = nextFront()) {
        tried.insert(front);
        MakeBayWindow(space, *front);
      }
    }
  }
}

bool CGbXmlReader::MakeBayWindow(SESpace& space, SEWall& front) {
  const XPoly2D& plan = space.GetBoundary();
  XPoint fa = front.GetStartPoint(), fb = front.GetEndPoint();
  fa.z = fb.z = 0.0;
  XPoint fdir = fb - fa;
  if (!fdir.Normalize())
    return false;
  const XPoint mid = (fa + fb) * 0.5;
  // The side of the plan the front stands before: parallel to it, the front's middle in front of it.
  const size_t n = plan.GetCount();
  double depth = HUGE_VAL;
  XPoint ea, u, out;
  for (size_t e = 0; e < n; ++e) {
    XPoint a = plan[e], b = plan[(e + 1) % n];
    a.z = b.z = 0.0;
    XPoint dir = b - a;
    const double len = dir.Length();
    if (!dir.Normalize() || std::abs(dir.Cross2d(fdir)) > kGbXmlParallelSin)
      continue;
    const double along = (mid - a).Dot(dir), across = dir.Cross2d(mid - a);
    if (along < -kGbXmlBayTol || along > len + kGbXmlBayTol || std::abs(across) >= depth)
      continue;
    depth = std::abs(across);
    ea = a;
    u = dir;
    out = across > 0.0 ? XPoint(-dir.y, dir.x, 0.0) : XPoint(dir.y, -dir.x, 0.0);
  }
  if (!(depth > kGbXmlBayTol && depth <= kMaxBayDepth))
    return false;
  double s0 = (fa - ea).Dot(u), s1 = (fb - ea).Dot(u);
  if (s0 > s1)
    std::swap(s0, s1);
  const std::vector<XPoint> frontPts = FacePoints(front);
  double z0 = HUGE_VAL, z1 = -HUGE_VAL;
  for (const XPoint& p : frontPts) {
    z0 = std::min(z0, p.z);
    z1 = std::max(z1, p.z);
  }
  if (!(z1 - z0 > kGbXmlBayTol))
    return false;
  auto inBox = [&](const XPoint& p) {
    const XPoint r(p.x - ea.x, p.y - ea.y, 0.0);
    const double t = r.Dot(u), d = r.Dot(out);
    return t > s0 - kGbXmlBayTol && t < s1 + kGbXmlBayTol && d > -kGbXmlBayTol && d < depth + kGbXmlBayTol && p.z > z0 - kGbXmlBayTol &&
           p.z < z1 + kGbXmlBayTol;
  };
  auto allInBox = [&](const std::vector<XPoint>& pts) {
    return !pts.empty() && std::all_of(pts.begin(), pts.end(), inBox);
  };
  // Its sides (upright faces of the space across the box) and its top and bottom plates.
  std::vector<SEWall*> sides;
  for (int w = 0; w < space.GetWalls().Length(); ++w) {
    SEWall* wall = space.GetWalls()[w];
    if (!wall || wall == &front || wall->GetCatalog() != SEWall::kCatalogExterior)
      continue;
    XPoint d = wall->GetEndPoint() - wall->GetStartPoint();
    d.z = 0.0;
    if (d.Normalize() && std::abs(d.Dot(u)) < kGbXmlParallelSin && allInBox(FacePoints(*wall)))
      sides.push_back(wall);
  }
  SEFloor* top = nullptr;
  SEFloor* bottom = nullptr;
  for (DStack<SEFloor>* list : {&space.GetFloors(), &space.GetCeilings()})
    for (int f = 0; f < list->Length(); ++f) {
      SEFloor* floor = (*list)[f];
      if (!floor || (floor->GetUpSpace() && floor->GetDownSpace()))
        continue;
      const std::vector<XPoint> pts = FacePoints(*floor);
      if (!allInBox(pts))
        continue;
      double zs = 0.0;
      for (const XPoint& p : pts)
        zs += p.z;
      zs /= static_cast<double>(pts.size());
      if (std::abs(zs - z1) <= kGbXmlBayTol)
        top = floor;
      else if (std::abs(zs - z0) <= kGbXmlBayTol)
        bottom = floor;
    }
  if (!top || !bottom || sides.size() > 2)
    return false;

  // The mouth: where the box opens into the room, in the line of the plan's side. A wall of the
  // space already standing there (the file's wall without a hole) takes the window; else a wall is
  // made for it.
  const XPoint m0 = ea + u * s0, m1 = ea + u * s1;
  const double width = s1 - s0, height = z1 - z0;
  std::vector<XPoint> mouth = {XPoint(m0.x, m0.y, z0), XPoint(m1.x, m1.y, z0), XPoint(m1.x, m1.y, z1),
                               XPoint(m0.x, m0.y, z1)};
  if (CGbXmlShell::VectorArea(mouth).Dot(out) < 0.0)
    std::reverse(mouth.begin(), mouth.end());
  XPointList mouthList;
  for (const XPoint& p : mouth)
    mouthList.Append(p);
  const XPointList mouthEcs = ToEcs(mouthList, out);
  SEWall* host = nullptr;
  for (int w = 0; w < space.GetWalls().Length() && !host; ++w) {
    SEWall* wall = space.GetWalls()[w];
    if (!wall || wall == &front)
      continue;
    const std::vector<XPoint> pts = FacePoints(*wall);
    double t0 = HUGE_VAL, t1 = -HUGE_VAL, h0 = HUGE_VAL, h1 = -HUGE_VAL;
    bool onLine = !pts.empty();
    for (const XPoint& p : pts) {
      const XPoint r(p.x - ea.x, p.y - ea.y, 0.0);
      onLine = onLine && std::abs(r.Dot(out)) <= kGbXmlBayTol;
      t0 = std::min(t0, r.Dot(u));
      t1 = std::max(t1, r.Dot(u));
      h0 = std::min(h0, p.z);
      h1 = std::max(h1, p.z);
    }
    if (onLine && t0 <= s0 + kGbXmlBayTol && t1 >= s1 - kGbXmlBayTol && h0 <= z0 + kGbXmlBayTol && h1 >= z1 - kGbXmlBayTol)
      host = wall;
  }
  SEStorey* storey = space.GetStorey();
  SEWall* madeHost = nullptr;
  if (!host) {
    SEWall* wall = NewWall(m_pBuilding);
    madeHost = wall;
    wall->SetStartPoint(mouth[0]);
    wall->SetEndPoint(mouth[1]);
    wall->SetWidth(width);
    wall->SetStorey(storey);
    if (RunsAlongBoundary(space, mouth[0], mouth[1], (mouth[0] + mouth[1]) * 0.5))
      wall->SetLeftSpace(&space);
    else
      wall->SetRightSpace(&space);
    space.AddWall(wall);
    wall->SetCatalog(SEWall::kCatalogExterior);
    wall->SetGroundRatio(0.0);
    wall->SetBorder(SEWall::kBorderNormal);
    wall->SetExtSurfArea(width * height);
    wall->SetPolygon(*FacePolyline(mouthEcs, out));
    wall->SetStructId(-1);
    host = wall;
  }
  // The bay's window fills the mouth; what the box adds to the building's volume and surface goes
  // with it, per square metre of the window, as the standards count a bay window.
  SEWindow* window = NewWindow(m_pBuilding);
  window->SetLabel(OpeningLabel("C", width, height).c_str());
  // The suite's own file names the bay's glass as its conversion did ("TC1[1815]"): the window takes
  // its own label and product back from the front's glass.
  if (m_ext.IsPresent())
    for (int o = 0; o < front.GetOpenings().Length(); ++o)
      if (SEOpening& glass = front.GetOpenings()[o]; glass.IsWindow2()) {
        window->SetLabel(BayGlassLabelBase(glass.GetLabel()).c_str());
        window->SetStructId(glass.GetStructureId());
        window->SetSourceId(glass.GetSourceId());
        break;
      }
  window->SetWidth(width);
  window->SetStorey(storey);
  window->SetLocation((mouth[0] + mouth[1]) * 0.5);
  window->SetHost(host);
  host->AddOpening(window);
  window->SetPolygon(*FacePolyline(mouthEcs, out));
  double surface = FaceArea(frontPts) + FaceArea(FacePoints(*top)) + FaceArea(FacePoints(*bottom));
  for (const SEWall* side : sides)
    surface += FaceArea(FacePoints(*side));
  const double volume = width * depth * height, windowArea = width * height;
  auto* bay = new SEBaywinData;
  // A plain box as deep as the file's: its outline reaches the front with no further allowance.
  SBaywinData box;
  box.m_nKind = bay->GetKind();
  box.m_dDepth = depth;
  box.m_dDim2 = bay->GetDim2();
  box.m_dDim3 = 0.0;
  bay->CopyDbBaywinParam(box);
  int ends[2] = {SEBaywinData::kNoPanel, SEBaywinData::kNoPanel}; // at the mouth's start and end
  for (const SEWall* side : sides) {
    // A side with a window in it is glazed, part of the bay's glass; one without is a panel.
    bool glazed = false;
    for (int o = 0; o < side->GetOpenings().Length(); ++o)
      glazed = glazed || side->GetOpenings()[o].IsWindow2();
    const double t = ((side->GetStartPoint() + side->GetEndPoint()) * 0.5 - ea).Dot(u);
    ends[t - s0 < s1 - t ? 0 : 1] = glazed ? SEBaywinData::kNoPanel : SEBaywinData::kPanel;
  }
  bay->SetLeftCorn(ends[0]);
  bay->SetRightCorn(ends[1]);
  bay->SetCurve(width + 2.0 * depth, width * depth);
  bay->SetAdded(volume / windowArea, surface / windowArea);
  // The plates and panels keep the constructions the file gives them.
  if (m_ext.IsPresent()) {
    bay->GetTopSlab().SetStructId(top->GetStructureId());
    bay->GetBotSlab().SetStructId(bottom->GetStructureId());
    for (const SEWall* side : sides)
      if (side->GetStructureId() > 0)
        bay->GetSideSlab().SetStructId(side->GetStructureId());
  }
  window->SetBaywin(bay);
  m_bayVolume[storey] += volume;
  ++m_nBays;
  // The box's own faces leave the model: the window and its figures stand for them.
  auto dropWall = [&](SEWall* wall) {
    for (SESpace* s : {wall->GetLeftSpace(), wall->GetRightSpace()})
      if (s)
        s->GetWalls().Remove(wall);
    if (wall->GetStorey())
      wall->GetStorey()->GetWalls().Remove(wall);
  };
  auto dropFloor = [&](SEFloor* floor) {
    if (floor->GetUpSpace())
      floor->GetUpSpace()->GetFloors().Remove(floor);
    if (floor->GetDownSpace())
      floor->GetDownSpace()->GetCeilings().Remove(floor);
    if (SEStorey* st = floor->GetStorey())
      st->GetFloors().Remove(floor);
  };
  // A wall made for the mouth stands in the storey's list where the first of the box's faces stood,
  // as the bay's host wall stands where the drawing has it.
  std::vector<SEWall*> faces = sides;
  faces.push_back(&front);
  XList<SEWall>& storeyWalls = storey->GetWalls();
  SEWall* first = nullptr;
  for (SEWall* wall : faces)
    if (const int at = storeyWalls.FindIndex(wall);
        at >= 0 && (!first || at < storeyWalls.FindIndex(first)))
      first = wall;
  for (SEWall* wall : faces)
    if (wall != first || !madeHost)
      dropWall(wall);
  if (madeHost) {
    if (first) {
      for (SESpace* s : {first->GetLeftSpace(), first->GetRightSpace()})
        if (s)
          s->GetWalls().Remove(first);
      storeyWalls.Replace(madeHost, storeyWalls.FindIndex(first)); // the face is deleted
    } else {
      storeyWalls.Append(madeHost);
    }
  }
  dropFloor(top);
  dropFloor(bottom);
  return true;
}

void CGbXmlReader::FileShellFace(const TiXmlElement& surface, const XPointList& pts, SESpace* first, SESpace* second) {
  SShellFace face;
  face.pts.reserve(pts.GetCount());
  for (size_t i = 0; i < pts.GetCount(); ++i)
    face.pts.push_back(pts[i]);
  const char* id = surface.Attribute("id");
  face.id = id ? id : "";
  face.line = surface.Row();
  CGbXmlShell& shell = m_spaceShells[first];
  m_allFaces.emplace_back(&shell, shell.Faces().size());
  m_faceElements.push_back(&surface);
  shell.AddFace(face);
  if (second) {
    // The face looks away from the first space, so into the second.
    std::reverse(face.pts.begin(), face.pts.end());
    m_spaceShells[second].AddFace(std::move(face));
  } else {
    m_shell.AddFace(std::move(face));
  }
}

void CGbXmlReader::LetElementsGo() {
  m_pBuildingElement = nullptr;
  m_surfacesBySpace.clear();
  std::vector<const TiXmlElement*>().swap(m_faceElements);
  m_repeatOf.clear();
  m_moreSpaceRefs.clear();
  m_openingKeys.clear();
  std::vector<SIndexedFace>().swap(m_faceIndex);
}

double CGbXmlReader::ShellPart(double lo, double hi, bool aboveGround) const {
  if (aboveGround)
    return m_shell.VolumeAbove(std::max(lo, m_dGrade)) -
           (std::isfinite(hi) ? m_shell.VolumeAbove(std::max(hi, m_dGrade)) : 0.0);
  const double top = std::min(hi, m_dGrade);
  return top > lo ? m_shell.VolumeAbove(lo) - m_shell.VolumeAbove(top) : 0.0;
}

void CGbXmlReader::CloseShell() {
  if (m_volumeWay != EVolumeWay::kNone || !m_pBuilding)
    return;
  // Every face and each space's faces are wanted only here: let go on every way out (a storey of 10^5
  // rooms holds each face three times over in them). The building's shell stays (VolumeText).
  struct SLetGo {
    CGbXmlReader& r;
    ~SLetGo() {
      std::vector<std::pair<const CGbXmlShell*, size_t>>().swap(r.m_allFaces);
      std::vector<const TiXmlElement*>().swap(r.m_faceElements);
      r.m_spaceShells.clear();
    }
  } letGo{*this};
  m_pBuilding->SetVolumeNet(false);
  // Every opening is read (the surfaces', then the extension's hosts'): the faces they were checked
  // against go.
  std::vector<SIndexedFace>().swap(m_faceIndex);
  std::vector<const SShellFace*> faces;
  faces.reserve(m_allFaces.size());
  for (const auto& [shell, at] : m_allFaces)
    faces.push_back(&shell->Faces()[at]);
  for (const auto& [at, other] : CGbXmlShell::Duplicates(faces)) {
    NoteGuessed(*m_faceElements[at], StrFormat("与Surface \"%s\"的多边形相同: 体积不按表面计算",
                                              other.c_str()));
    ++m_nShellFaults;
  }
  XList<SEStorey>& list = m_pBuilding->GetStoreys();
  // The storeys holding spaces, by level; the others hold no volume of their own.
  std::vector<SEStorey*> levels;
  for (int i = 0; i < list.Length(); ++i)
    if (list[i].HasSpace())
      levels.push_back(&list[i]);
  std::stable_sort(levels.begin(), levels.end(),
                   [](const SEStorey* a, const SEStorey* b) { return a->GetElevation() < b->GetElevation(); });
  auto bayVolume = [&](const SEStorey* s) {
    const auto bays = m_bayVolume.find(s);
    return bays == m_bayVolume.end() ? 0.0 : bays->second;
  };
  std::string why;
  if (m_shell.IsEmpty()) {
    m_sVolumeWhy = "无外围护面";
  } else if (m_nShellFaults > 0) {
    m_sVolumeWhy = StrFormat("%d个外围护面的方向、形状有误或重复", m_nShellFaults);
  } else if (!m_shell.Closes(&why)) {
    // Not a fault of any one element (the file may leave out what it does not model): the summary
    // says it with the spaces whose own surfaces do not close, which tells where a face is missing.
    m_sVolumeWhy = "外围护面不闭合: " + why;
    int open = 0;
    for (const std::unique_ptr<GbXmlSpaceRecord>& r : m_records)
      for (const SESpace* sp : r->spaces) {
        const auto it = m_spaceShells.find(sp);
        if (it != m_spaceShells.end() && it->second.Closes())
          continue;
        if (++open <= kGbXmlMaxSkipLines)
          m_sVolumeWhy += (open == 1 ? "; 表面不闭合的空间: \"" : ", \"") + r->id + "\"";
      }
    if (open > kGbXmlMaxSkipLines)
      m_sVolumeWhy += StrFormat(" 等%d个", open);
  } else {
    // Each storey with spaces takes the part between its level and the next one's, those above
    // ground nothing below grade, those below nothing above it (the part of a semi-basement above
    // grade is its own). The bay windows' boxes are counted apart, with their windows.
    m_volumeWay = EVolumeWay::kShell;
    for (int i = 0; i < list.Length(); ++i)
      list[i].SetShellVolume(0.0);
    for (size_t k = 0; k < levels.size(); ++k) {
      const bool above = levels[k]->GetStoreyIndex() >= 1;
      const double lo = levels[k]->GetElevation();
      const double hi = k + 1 < levels.size() ? levels[k + 1]->GetElevation() : HUGE_VAL;
      levels[k]->SetShellVolume(std::max(0.0, ShellPart(lo, hi, above) - bayVolume(levels[k])));
    }
    return;
  }
  // The shell tells no volume: the spaces' own Volume, when every space above ground declares one.
  std::map<SEStorey*, double> declared;
  m_nWithoutVolume = 0;
  for (const auto& [space, volume] : m_declaredVolume) {
    SEStorey* storey = space->GetStorey();
    if (!storey || storey->GetStoreyIndex() < 1)
      continue;
    if (volume)
      declared[storey] += *volume;
    else
      ++m_nWithoutVolume;
  }
  if (m_nWithoutVolume == 0 && !declared.empty()) {
    m_volumeWay = EVolumeWay::kSpaces;
    m_pBuilding->SetVolumeNet(true);
    for (int i = 0; i < list.Length(); ++i) {
      SEStorey& s = list[i];
      const auto it = declared.find(&s);
      s.SetShellVolume(it == declared.end() ? 0.0 : std::max(0.0, it->second - bayVolume(&s)));
    }
    return;
  }
  m_volumeWay = EVolumeWay::kUnknown;
  for (int i = 0; i < list.Length(); ++i)
    list[i].SetVolumeUnknown();
}

std::string CGbXmlReader::VolumeText() const {
  std::string s;
  const std::string grade = m_bGradeFromSlabs ? StrFormat("室外地面标高%.3f m, 取自SlabOnGrade面", m_dGrade * 0.001)
                                              : std::string("室外地面标高0");
  switch (m_volumeWay) {
  case EVolumeWay::kNone:
    return {};
  case EVolumeWay::kShell:
    s = StrFormat("体积取自%d个外围护面所围的地上体积 (%s)", static_cast<int>(m_shell.Faces().size()), grade.c_str());
    break;
  case EVolumeWay::kSpaces:
    s = "体积取自地上各空间的Volume之和 (" + m_sVolumeWhy +
        "); 此为净体积, 不含墙体与楼板所占, 小于外围护面所围的体积, 体形系数与依体积判定的检查偏大";
    break;
  case EVolumeWay::kUnknown:
    s = m_nWithoutVolume > 0
            ? StrFormat("体积无法得出 (%s, 且%d个地上空间未给出Volume), 体积与体形系数以－表示", m_sVolumeWhy.c_str(),
                        m_nWithoutVolume)
            : StrFormat("体积无法得出 (%s, 且没有地上空间), 体积与体形系数以－表示", m_sVolumeWhy.c_str());
    break;
  }
  if (m_nFloorPlans > 0)
    s += StrFormat("; %d个空间的平面取自其楼板面", m_nFloorPlans);
  if (m_nBays > 0)
    s += StrFormat("; %d个凸窗的体积与外表面按凸窗另计", m_nBays);
  for (const std::string& split : m_floorSplits)
    s += "; " + split;
  return s;
}

namespace {

// A polygon's area (mm²) from the loops of a boolean's answer: outers counter-clockwise (negative path
// area), holes clockwise.
double AreaOfPieces(const std::vector<XPoly2D>& pieces) {
  double a = 0.0;
  for (const XPoly2D& p : pieces)
    a -= p.PathArea();
  return std::max(a, 0.0);
}

// The area (mm²) two plan polygons share, worked out to a hundredth of a millimetre whatever snap
// the drawing has in force (the snap would move the edges of an opening onto those of its face).
double SharedArea(const XPoly2D& a, const XPoly2D& b) {
  constexpr double kExact = 0.01;
  const XPushPrec exact(kExact, _angSnap);
  std::vector<XPoly2D> pieces;
  if (Intersect(a, b, pieces) != 5100)
    return 0.0;
  return AreaOfPieces(pieces);
}

// Whether a plan polygon turns one way at every corner (a corner where it runs straight on turns
// neither way).
bool IsConvex(const XPoly2D& p) {
  const size_t n = p.GetCount();
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    const XPoint a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
    const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    const double scale = a.Distance(b) * b.Distance(c);
    if (std::abs(cross) <= 1.0e-9 * scale)
      continue;
    const int s = cross > 0.0 ? 1 : -1;
    if (sign != 0 && s != sign)
      return false;
    sign = s;
  }
  return true;
}

// How an opening's loop stands in the face of its host (both world points, mm): its farthest point
// off the face's plane, its farthest point outside the face's outline in that plane, and its area
// outside that outline (mm²). `opening` comes back as the opening's outline in the face's plane.
struct SOpeningFit {
  double offPlane = 0.0;
  double pastEdge = 0.0;
  double areaOutside = 0.0;
};
SOpeningFit FitInFace(const std::vector<XPoint>& face, const XPointList& loop, XPoly2D& opening) {
  SOpeningFit fit;
  XPoint n = CGbXmlShell::VectorArea(face);
  if (face.size() < 3 || !n.Normalize())
    return fit;
  XPoint centre(0.0, 0.0, 0.0);
  for (const XPoint& p : face)
    centre += p;
  centre = centre * (1.0 / static_cast<double>(face.size()));
  XPointList facePts;
  for (const XPoint& p : face)
    facePts.Append(p);
  for (size_t i = 0; i < loop.GetCount(); ++i)
    fit.offPlane = std::max(fit.offPlane, std::abs((loop[i] - centre).Dot(n)));
  // Both outlines in the face's plane, flat.
  XPoly2D outline(ToEcs(facePts, n), true);
  opening = XPoly2D(ToEcs(loop, n), true);
  outline.SetElevation(0.0);
  opening.SetElevation(0.0);
  for (size_t i = 0; i < opening.GetCount(); ++i) {
    const XPoint q(opening[i].x, opening[i].y, 0.0);
    if (outline.Winding(q) == 0)
      fit.pastEdge = std::max(fit.pastEdge, PlanDistance(outline, q));
  }
  // Corners inside a face that turns one way at every corner leave no part of the opening outside.
  if (fit.pastEdge > 0.0 || !IsConvex(outline))
    fit.areaOutside = std::max(0.0, opening.Area() - SharedArea(opening, outline));
  return fit;
}

} // namespace

double CGbXmlReader::AreaOffCoplanarFaces(const TiXmlElement& host, const std::vector<XPoint>& face,
                                          const XPointList& opening) const {
  XPoint n = CGbXmlShell::VectorArea(face);
  if (face.size() < 3 || opening.GetCount() < 3 || !n.Normalize())
    return HUGE_VAL;
  const XPoint at = face[0];
  auto inPlane = [&](const std::vector<XPoint>& pts) {
    XPointList list;
    for (const XPoint& p : pts)
      list.Append(p);
    XPoly2D poly(ToEcs(list, n), true);
    poly.SetElevation(0.0);
    // Counter-clockwise, so that the non-zero fill unites them.
    if (poly.PathArea() > 0.0)
      poly.Reverse();
    return poly;
  };
  XPoint lo = opening[0], hi = opening[0];
  for (size_t i = 1; i < opening.GetCount(); ++i) {
    lo = XPoint(std::min(lo.x, opening[i].x), std::min(lo.y, opening[i].y), std::min(lo.z, opening[i].z));
    hi = XPoint(std::max(hi.x, opening[i].x), std::max(hi.y, opening[i].y), std::max(hi.z, opening[i].z));
  }
  std::vector<XPoly2D> cover = {inPlane(face)};
  for (const SIndexedFace& f : m_faceIndex) {
    if (f.surface == &host || f.hi.x < lo.x - kGbXmlOpeningPastEdge || f.lo.x > hi.x + kGbXmlOpeningPastEdge ||
        f.hi.y < lo.y - kGbXmlOpeningPastEdge || f.lo.y > hi.y + kGbXmlOpeningPastEdge ||
        f.hi.z < lo.z - kGbXmlOpeningPastEdge || f.lo.z > hi.z + kGbXmlOpeningPastEdge)
      continue;
    if (std::all_of(f.pts.begin(), f.pts.end(),
                    [&](const XPoint& p) { return std::abs((p - at).Dot(n)) <= kGbXmlOpeningOffPlane; }))
      cover.push_back(inPlane(f.pts));
  }
  std::vector<XPoint> loop(opening.begin(), opening.end());
  const XPoly2D own = inPlane(loop);
  constexpr double kExact = 0.01;
  const XPushPrec exact(kExact, _angSnap);
  std::vector<XPoly2D> pieces;
  if (PolyBoolean(XPolyBoolEngine::kIntersect, {own}, cover, pieces) != 5100)
    return HUGE_VAL;
  return std::max(0.0, own.Area() - AreaOfPieces(pieces));
}

std::string CGbXmlReader::OpeningMisfit(const TiXmlElement& host, const std::string& hostName,
                                        const std::vector<XPoint>& face, const XPointList& opening,
                                        XPoly2D& outline) const {
  const SOpeningFit fit = FitInFace(face, opening, outline);
  if (fit.offPlane > kGbXmlOpeningOffPlane)
    return StrFormat("离所在%s的平面%.3f m", hostName.c_str(), fit.offPlane * 0.001);
  // Past its face's outline, an opening may still lie on the faces beside it in its plane (a skylight
  // over two pieces of one flat roof, a window over a wall split at a storey's level): it is one
  // opening of that plane, held by this face.
  const double band = kGbXmlOpeningPastEdge * outline.Length();
  if ((fit.pastEdge > kGbXmlOpeningPastEdge || fit.areaOutside > band) &&
      AreaOffCoplanarFaces(host, face, opening) > band)
    return StrFormat("超出所在%s的轮廓%.3f m (轮廓外%.2f m², 洞口%.2f m²)", hostName.c_str(), fit.pastEdge * 0.001,
                     fit.areaOutside * 1.0e-6, std::abs(outline.Area()) * 1.0e-6);
  return {};
}

void CGbXmlReader::ReadGbXmlOpening(const TiXmlElement& surface, SEMainEnclosure& host, const XPoint& normal) {
  // A floor's windows are skylights of the storey under it, which keeps them.
  SEStorey* below = nullptr;
  const bool inFloor = dynamic_cast<SEFloor*>(&host) != nullptr;
  if (inFloor && host.GetStorey())
    below = host.GetStorey()->GetPrevStorey();
  const auto* wall = dynamic_cast<const SEWall*>(&host);
  const bool exterior = host.IsExterior2() && (!wall || wall->GetCatalog() == SEWall::kCatalogExterior);
  const char* hostIdAttr = surface.Attribute("id");
  const std::string hostId = hostIdAttr ? hostIdAttr : "";
  const std::vector<XPoint> face = FacePoints(host);
  // The openings taken in this face: their outlines in its plane, and their ids.
  std::vector<std::pair<XPoly2D, std::string>> taken;
  for (const TiXmlElement* op = surface.FirstChildElement("Opening"); op; op = op->NextSiblingElement("Opening")) {
    // 1.-3. Loop, extents in the host's plane, size.
    const TiXmlElement* planar = op->FirstChildElement("PlanarGeometry");
    const SGbXmlRect rect = ReadRect(*op, m_dLengthScale);
    if (!rect.refused.empty())
      NoteGuessed(*op, rect.refused + ": 不取, 尺寸取自洞口轮廓");
    std::vector<XPoly2D> loops;
    std::string why = "没有PlanarGeometry";
    if (planar)
      loops = ReadLoops(*planar, &why);
    if (loops.empty()) {
      NoteSkipped(*op, "没有可用的PolyLoop (" + why + ")", exterior, rect.AreaM2());
      continue;
    }
    const XPointList world = loops[0].ToPointList();
    // In its host's face: in its plane and within its outline, or it is no opening of that face (a
    // window in another wall's plane, in the room, beyond the wall's end, larger than the wall) and
    // counting it there would make a figure the file does not give.
    XPoly2D outline;
    if (const std::string misfit = OpeningMisfit(surface, "Surface \"" + hostId + "\"", face, world, outline);
        !misfit.empty()) {
      NoteSkipped(*op, "洞口不在所在面上: " + misfit, exterior, std::abs(outline.Area()) * 1.0e-6);
      continue;
    }
    const double band = kGbXmlOpeningPastEdge * outline.Length();
    const XPointList ecs = ToEcs(world, normal);
    XPoint lo, hi;
    Extents(ecs, lo, hi);
    // A rectangle of no size gives none, and one that is not the loop's is another opening's: the
    // loop's extents give the size. The loop's: of its area, and within its extents (a
    // parallelogram's rectangle, in a wall leaning out of plumb, is as wide as its base and as high as
    // its slant, within the extents that its lean widens).
    const XPoly2D inPlane(ecs, true);
    const double areaMm2 = std::abs(inPlane.Area());
    const double areaM2 = areaMm2 * 1.0e-6;
    const bool rectSized = rect.hasSize && rect.width > 0.0 && rect.height > 0.0;
    const bool rectFits = rectSized && rect.width <= hi.x - lo.x + kGbXmlOpeningPastEdge &&
                          rect.height <= hi.y - lo.y + kGbXmlOpeningPastEdge &&
                          std::abs(rect.width * rect.height - areaMm2) <= kGbXmlOpeningPastEdge * inPlane.Length();
    if (rect.hasSize && !rectSized)
      NoteGuessed(*op, "RectangularGeometry的Width或Height不大于0: 不取, 尺寸取自洞口轮廓");
    else if (rectSized && !rectFits)
      NoteGuessed(*op, StrFormat("RectangularGeometry的Width×Height %.3f×%.3f m不是洞口轮廓的 (%.3f×%.3f m, "
                                 "%.2f m²): 不取, 尺寸取自洞口轮廓",
                                 rect.width * 0.001, rect.height * 0.001, (hi.x - lo.x) * 0.001,
                                 (hi.y - lo.y) * 0.001, areaM2));
    // The size is the loop's, whatever the rectangle says: the loop is what the opening's area and
    // height are counted from, and a width taken from the rectangle beside a height taken from the
    // loop drew an opening of neither's area.
    const double width = hi.x - lo.x;
    const double height = hi.y - lo.y;
    // An opening with no width or height in its host's plane is none.
    if (!(width >= kGbXmlMinOpeningSize) || !(height >= kGbXmlMinOpeningSize)) {
      NoteSkipped(*op, "洞口在所在面上没有宽度或高度", exterior, areaM2);
      continue;
    }
    // Given twice (here or in another face): counted once, the first time.
    std::vector<XPoint> key;
    for (size_t i = 0; i < world.GetCount(); ++i)
      key.push_back(world[i]);
    const auto [first, fresh] = m_openingKeys.emplace(CGbXmlShell::KeyOf(key), op);
    if (!fresh) {
      const char* id = first->second->Attribute("id");
      NoteSkipped(*op, StrFormat("与Opening \"%s\" (第%d行) 的多边形相同: 只计一次", id ? id : "", first->second->Row()));
      continue;
    }
    // Over another opening of the face: the area they share would count twice.
    std::string overlap;
    for (const auto& [other, otherId] : taken) {
      XPoint olo, ohi, tlo, thi;
      outline.GetExtend(tlo, thi);
      other.GetExtend(olo, ohi);
      if (std::min(thi.x, ohi.x) - std::max(tlo.x, olo.x) <= kGbXmlOpeningPastEdge ||
          std::min(thi.y, ohi.y) - std::max(tlo.y, olo.y) <= kGbXmlOpeningPastEdge)
        continue;
      const double shared = SharedArea(outline, other);
      if (shared > band) {
        overlap = StrFormat("与同一面上的Opening \"%s\"重叠%.2f m²", otherId.c_str(), shared * 1.0e-6);
        break;
      }
    }
    if (!overlap.empty()) {
      NoteSkipped(*op, overlap, exterior, areaM2);
      continue;
    }
    // 4. Kind by openingType.
    const char* typeAttr = op->Attribute("openingType");
    const std::string type = typeAttr ? typeAttr : "";
    SEOpening* o = nullptr;
    const char* prefix = "";
    if (type.find("Door") != std::string::npos) {
      o = NewDoor(m_pBuilding);
      prefix = "M";
    } else if (type.find("Window") != std::string::npos) {
      o = NewWindow(m_pBuilding);
      prefix = "C";
    } else if (type.find("Skylight") != std::string::npos) {
      o = NewWindow(m_pBuilding);
      prefix = "T";
    } else if (exterior) {
      o = NewDoor(m_pBuilding);
      o->SetEmpty(true);
      prefix = "D";
    } else {
      NoteSkipped(*op, "内部表面上类型未知的洞口");
      continue;
    }
    // A floor does not own its openings: only a window over a storey has a keeper (that storey).
    if (inFloor && !(below && o->IsWindow2())) {
      NoteSkipped(*op, below ? "楼板或屋面上的门" : "下面没有楼层的楼板上的窗", exterior, areaM2);
      delete o;
      continue;
    }
    const char* opId = op->Attribute("id");
    taken.emplace_back(outline, opId ? opId : "");
    // 5.-7.
    o->SetLabel(OpeningLabel(prefix, width, height).c_str());
    o->SetSourceId(ChildText(*op, "CADObjectId"));
    o->SetWidth(width);
    o->SetStorey(host.GetStorey());
    o->SetLocation(EcsToWcs(XPoint((lo.x + hi.x) * 0.5, lo.y, lo.z), normal, 0));
    o->SetHost(&host);
    host.AddOpening(o);
    o->SetPolygon(*FacePolyline(ecs, normal));
    ApplyOpeningRecord(*op, *o);
    // 8.
    if (below)
      below->AddLouver(static_cast<SEWindow*>(o));
  }
}
