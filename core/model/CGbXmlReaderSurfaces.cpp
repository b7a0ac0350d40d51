// CGbXmlReaderSurfaces.cpp - the surfaces of a gbXML file as walls, floors and shading obstacles,
// and their openings as windows, skylights and doors.
//
// A surface's polygon is kept in the object coordinate system of its outward normal (the
// arbitrary-axis rule), as the drawing road keeps faces. Construction references of the file are not
// used: every element starts without a construction and the closing steps of the import give it the
// working set's default.
#include "model/CGbXmlReader.h"

#include "model/FaceGeometry.h"
#include "model/GbXmlSpaceRecord.h"
#include "model/SEBuilding.h"
#include "model/SEComplexObject3d.h"
#include "model/SEDoor.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "foundation/SVeskUtil.h"
#include "foundation/WcsToEcs.h"
#include "base/Text.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcGePlane.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/XCurveSegment.h"
#include "draftkernel/XPushPrec.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

// A face is vertical when its normal leans less than this (|z| of the unit normal) out of plan.
constexpr double kVerticalNormalZ = 0.01;
// Elevation margin (mm) by which a space must lie below a floor's middle to be the space under it.
constexpr double kFloorSideTol = 0.001;

// The RectangularGeometry of a surface or opening: sizes in model millimetres, angles in degrees.
struct SGbXmlRect {
  double width = 0.0;
  double height = 0.0;
  double tilt = 0.0;
  double azimuth = 0.0;
  bool valid = false;
  bool hasTilt = false;
};

// Reads the element's RectangularGeometry, when it has one. A surface needs its tilt: without one the
// record stays not valid (and the face keeps the normal of its own plane). A number that is not
// finite leaves the record not valid too.
SGbXmlRect ReadRect(const TiXmlElement& e, double scale, bool tiltRequired) {
  SGbXmlRect r;
  const TiXmlElement* g = e.FirstChildElement("RectangularGeometry");
  if (!g)
    return r;
  r.hasTilt = !CGbXmlReader::ChildText(*g, "Tilt").empty();
  if (!r.hasTilt && tiltRequired)
    return r;
  const std::optional<double> tilt = CGbXmlReader::ChildNumber(*g, "Tilt");
  const std::optional<double> azimuth = CGbXmlReader::ChildNumber(*g, "Azimuth");
  const std::optional<double> height = CGbXmlReader::ChildNumber(*g, "Height");
  const std::optional<double> width = CGbXmlReader::ChildNumber(*g, "Width");
  if (!tilt || !azimuth || !height || !width)
    return r;
  r.tilt = *tilt;
  r.azimuth = *azimuth;
  r.height = *height * scale;
  r.width = *width * scale;
  r.valid = std::isfinite(r.height) && std::isfinite(r.width);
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

bool IsAir(const TiXmlElement& surface) {
  const char* type = surface.Attribute("surfaceType");
  return type && EqualsNoCase(type, "Air");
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

} // namespace

bool CGbXmlReader::VerticalBaseSegment(const XPointList& pts, XPoint& start, XPoint& end) {
  if (pts.GetCount() < 2)
    return false;
  double low = pts[0].z;
  for (size_t i = 1; i < pts.GetCount(); ++i)
    low = std::min(low, pts[i].z);
  bool have = false;
  const size_t n = pts.GetCount();
  for (size_t i = 0; i < n; ++i) {
    XPoint a = pts[i], b = pts[(i + 1) % n];
    a.z = b.z = low;
    if (a.Distance(b) <= _distSnap)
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
      if (foot.Distance(p) > _distSnap)
        continue;
      if (t < 0.0)
        start = p;
      else if (t > len)
        end = p;
    }
  }
  return have;
}

SESpace* CGbXmlReader::AdjacentSpace(const TiXmlElement& adj, const XPoint& locate, const SESpace* exclude) {
  const char* ref = adj.Attribute("spaceIdRef");
  const std::string id = ref ? ref : "";
  const auto it = std::find_if(m_records.begin(), m_records.end(),
                               [&](const std::unique_ptr<GbXmlSpaceRecord>& r) { return r->id == id; });
  if (it == m_records.end()) {
    NoteSkipped(adj, "spaceIdRef names no Space");
    return nullptr;
  }
  const std::vector<SESpace*>& spaces = (*it)->spaces;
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

void CGbXmlReader::ReadGbXmlSurface(const TiXmlElement& campus) {
  if (!m_pBuilding)
    return;
  for (const TiXmlElement* surf = campus.FirstChildElement("Surface"); surf;
       surf = surf->NextSiblingElement("Surface")) {
    // 1. Rectangle and geometry.
    const SGbXmlRect rect = ReadRect(*surf, m_dLengthScale, true);
    const TiXmlElement* planar = surf->FirstChildElement("PlanarGeometry");
    std::vector<XPoly2D> loops;
    if (planar)
      loops = ReadLoops(*planar, true);
    if (loops.empty()) {
      NoteSkipped(*surf, "no usable PolyLoop in its PlanarGeometry");
      continue;
    }
    const XPointList pts = loops[0].ToPointList();
    XPoint normal;
    if (rect.valid) {
      normal = NormalFromTiltAzimuth(rect.tilt, rect.azimuth);
    } else {
      AcGePlane plane;
      SVeskUtil::GetPlane(pts, plane);
      const AcGeVector3d n = plane.normal();
      normal = XPoint(n.x, n.y, n.z);
    }
    XPoint lo, hi;
    Extents(pts, lo, hi);
    XPoint baseStart = lo, baseEnd = hi;
    XPoint locate;
    const bool vertical = std::abs(normal.z) < kVerticalNormalZ;
    if (vertical) {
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
    const XPointList ecs = ToEcs(pts, normal);
    const std::unique_ptr<AcDbPolyline> face = FacePolyline(ecs, normal);
    // 2. Spaces on either side: each reference in turn until two spaces are found.
    SESpace* first = nullptr;
    SESpace* second = nullptr;
    for (const TiXmlElement* adj = surf->FirstChildElement("AdjacentSpaceId"); adj;
         adj = adj->NextSiblingElement("AdjacentSpaceId")) {
      SESpace* s = AdjacentSpace(*adj, locate, first);
      if (!s)
        continue;
      if (!first) {
        first = s;
      } else {
        second = s;
        break;
      }
    }
    // 3. A face between no spaces shades the building.
    if (!first) {
      auto obstacle = std::make_unique<SEComplexObject3d>();
      if (obstacle->InitFrom(face.get()))
        m_pBuilding->GetOtherShades().Append(obstacle.release());
      else
        NoteSkipped(*surf, "a shading face that does not triangulate");
      continue;
    }
    SEMainEnclosure* host = nullptr;
    if (vertical) {
      // 4. A wall standing on the base segment, its first space on its left.
      SEWall* w = NewWall(m_pBuilding);
      w->SetStartPoint(baseStart);
      w->SetEndPoint(baseEnd);
      w->SetWidth(baseStart.Distance(baseEnd));
      const XPoint mid = (baseStart + baseEnd) * 0.5;
      // A first space not on the wall's left goes to its right (even with no space on the left).
      if (!RunsAlongBoundary(*first, baseStart, baseEnd, mid))
        std::swap(first, second);
      SEStorey* listed = nullptr;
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
      if (!listed) {
        NoteSkipped(*surf, "a wall whose spaces lie in no storey");
        delete w;
        continue;
      }
      listed->AddWall(w);
      w->SetCatalog(first && second ? SEWall::kCatalogOther : SEWall::kCatalogExterior);
      const SEStorey* st = w->GetStorey();
      if (!st || st->GetStoreyIndex() + st->GetStoreyCount() >= 0)
        w->SetGroundRatio(0.0);
      w->SetExtSurfArea(std::abs(XPoly2D(ecs, true).Area()));
      host = w;
    } else {
      // 5. A floor: the space above it first, the space under it second.
      SEFloor* f = NewFloor(m_pBuilding);
      SESpace* up = first;
      SESpace* down = second;
      if (up->GetLocation().z < (baseStart.z + baseEnd.z) * 0.5 - kFloorSideTol)
        std::swap(up, down);
      SEStorey* storey = nullptr;
      if (up) {
        storey = up->GetStorey();
        up->AddFloor(f);
      }
      if (down) {
        down->AddCeiling(f);
        if (!up && down->GetStorey())
          storey = down->GetStorey()->GetNextStorey();
      }
      XList<SEStorey>& storeys = m_pBuilding->GetStoreys();
      if (!storey && storeys.Length() > 0)
        storey = &storeys[storeys.Length() - 1];
      f->SetStorey(storey);
      f->SetUpSpace(up);
      f->SetDownSpace(down);
      f->SetWidth(rect.valid ? rect.width : 0.0);
      storey->GetFloors().Append(f);
      host = f;
    }
    // 6.-8. Openings, the air flag, the polygon; no construction until the closing steps.
    ReadGbXmlOpening(*surf, *host, normal);
    host->SetFeature(SEEnclosure::kVirtual, IsAir(*surf));
    host->SetPolygon(*face);
    host->SetStructId(-1);
  }
}

void CGbXmlReader::ReadGbXmlOpening(const TiXmlElement& surface, SEMainEnclosure& host, const XPoint& normal) {
  // A floor's windows are skylights of the storey under it, which keeps them.
  SEStorey* below = nullptr;
  const bool inFloor = dynamic_cast<SEFloor*>(&host) != nullptr;
  if (inFloor && host.GetStorey())
    below = host.GetStorey()->GetPrevStorey();
  for (const TiXmlElement* op = surface.FirstChildElement("Opening"); op; op = op->NextSiblingElement("Opening")) {
    // 1.-3. Loop, extents in the host's plane, size.
    const TiXmlElement* planar = op->FirstChildElement("PlanarGeometry");
    std::vector<XPoly2D> loops;
    if (planar)
      loops = ReadLoops(*planar, true);
    if (loops.empty()) {
      NoteSkipped(*op, "no usable PolyLoop in its PlanarGeometry");
      continue;
    }
    const XPointList ecs = ToEcs(loops[0].ToPointList(), normal);
    XPoint lo, hi;
    Extents(ecs, lo, hi);
    const SGbXmlRect rect = ReadRect(*op, m_dLengthScale, false);
    const double width = rect.valid ? rect.width : hi.x - lo.x;
    const double height = rect.valid ? rect.height : hi.y - lo.y;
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
    } else if (host.IsExterior2()) {
      o = NewDoor(m_pBuilding);
      o->SetEmpty(true);
      prefix = "D";
    } else {
      NoteSkipped(*op, "an opening of no known type in an interior surface");
      continue;
    }
    // A floor does not own its openings: only a window over a storey has a keeper (that storey).
    if (inFloor && !(below && o->IsWindow2())) {
      NoteSkipped(*op, below ? "a door in a floor or roof" : "a window in a floor with no storey below");
      delete o;
      continue;
    }
    // 5.-7.
    o->SetLabel(OpeningLabel(prefix, width, height).c_str());
    o->SetWidth(width);
    o->SetStorey(host.GetStorey());
    o->SetLocation(EcsToWcs(XPoint((lo.x + hi.x) * 0.5, lo.y, lo.z), normal, 0));
    o->SetHost(&host);
    host.AddOpening(o);
    o->SetPolygon(*FacePolyline(ecs, normal));
    // 8.
    if (below)
      below->AddLouver(static_cast<SEWindow*>(o));
  }
}
