// GbXmlImporter.cpp - a gbXML document read into a building model in metres, and drawn.
//
// The text goes through the energy model's gbXML reader helpers: the declared encoding (or a byte
// order mark) decides how the bytes are read, lengthUnit how far a file unit reaches, and the value
// and loop helpers read numbers and points. The model rules here are the drawing road's own: one
// storey per BuildingStorey (or per space elevation), walls from their bottom edges, openings at
// their positions along the wall.
#include "viewer/GbXmlImporter.h"

#include "viewer/GbXmlNaming.h"

#include "model/CGbXmlReader.h"
#include "model/GbXmlShell.h"
#include "model/GbXmlDocument.h"
#include "model/SEBuilding.h"
#include "model/SEDoor.h"
#include "model/SEFloor.h"
#include "model/SEOpening.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "foundation/SVeskUtil.h"
#include "foundation/WcsToEcs.h"

#include "draftkernel/DrawingSpace.h"
#include "draftkernel/DwbBlocks.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/SWallBase.h"
#include "draftkernel/TDbFloorFrame.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/XPoly2D.h"
#include "draftkernel/XPolygonEx.h"
#include "draftkernel/XPushPrec.h"

#include "cad/AcAxDocLock.h"
#include "cad/AcDbFaceRecord.h"
#include "cad/AcDbPolyFaceMesh.h"
#include "cad/AcDbPolyFaceMeshVertex.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcGePlane.h"
#include "ui/MessageBoxService.h"

#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "base/XmlParse.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

constexpr double kMm = 1000.0;   // millimetres per metre
constexpr double kTopStorey = 3.0; // height (m) of the storey put on top, and of a storey without walls
constexpr double kLevelTol = 0.001;
// The block library's drawings of windows and doors, and the depth (mm) openings are drawn to.
constexpr const char* kWindow3dBlock = "ARCHSYS(WIN3D)";
constexpr const char* kWindow2dBlock = "ARCHSYS(WIN2D)";
constexpr const char* kDoor3dBlock = "ARCHSYS(DOOR3D)";
constexpr const char* kDoor2dBlock = "ARCHSYS(DOOR2D)";
constexpr double kOpeningDepth = 100.0;

bool Invalid(const std::string& message, const std::string& detail) {
  MessageBox(message + "\n" + detail, "文档无效", MB_OK | MB_ICONERROR);
  return false;
}

double DistXY(const XPoint& a, const XPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Newell normal of a loop (not normalised): its length is twice the loop's area.
XPoint Newell(const std::vector<XPoint>& pts) { return CGbXmlShell::VectorArea(pts) * 2.0; }

double Norm(const XPoint& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The first two points at the lowest z (within 0.001): the bottom edge of a face.
bool BottomEdge(const std::vector<XPoint>& pts, XPoint& a, XPoint& b) {
  double low = pts[0].z;
  for (const XPoint& p : pts)
    low = std::min(low, p.z);
  int n = 0;
  for (const XPoint& p : pts) {
    if (std::abs(p.z - low) > kLevelTol)
      continue;
    (n == 0 ? a : b) = p;
    if (++n == 2)
      return true;
  }
  return false;
}

// A plane polyline of the points (metres), in the object coordinates of their plane's normal.
bool PlanePolyline(const std::vector<XPoint>& pts, AcDbPolyline& pline) {
  XPointList list;
  for (const XPoint& p : pts)
    list.Append(p);
  AcGePlane plane;
  if (!SVeskUtil::GetPlane(list, plane))
    return false;
  return SVeskUtil::PolyPrj2Plane(list, plane, pline);
}

// A displacement (x, y, 0) in the object coordinates of `normal` carried into world coordinates.
XPoint EcsDisplacementToWcs(double x, double y, const XPoint& normal) {
  const XPoint ex = WcsToEcs(XPoint(1, 0, 0), normal, 1);
  const XPoint ey = WcsToEcs(XPoint(0, 1, 0), normal, 1);
  const XPoint ez = WcsToEcs(XPoint(0, 0, 1), normal, 1);
  // The rows of the world-to-object rotation are the object axes; its transpose carries back.
  return XPoint(ex.x * x + ex.y * y, ey.x * x + ey.y * y, ez.x * x + ez.y * y);
}

} // namespace

GbXmlImporter::GbXmlImporter() = default;
GbXmlImporter::~GbXmlImporter() = default;

void GbXmlImporter::Skip(const TiXmlElement& e, const std::string& why) {
  SGbXmlNote n;
  n.element = e.Value() ? e.Value() : "";
  const TiXmlElement* owner = &e;
  while (owner && !owner->Attribute("id")) {
    const TiXmlNode* p = owner->Parent();
    owner = p ? p->ToElement() : nullptr;
  }
  n.id = owner ? owner->Attribute("id") : "";
  n.line = e.Row();
  n.why = why;
  m_skipped.push_back(std::move(n));
}

double GbXmlImporter::Length(const TiXmlElement& e, const char* name) const {
  return CGbXmlReader::ChildNumber(e, name).value_or(0.0) * m_dScale;
}

bool GbXmlImporter::ReadLoop(const TiXmlElement* parent, std::vector<XPoint>& pts) const {
  pts.clear();
  const TiXmlElement* loop = parent ? parent->FirstChildElement("PolyLoop") : nullptr;
  if (!loop)
    return false;
  XPointList raw;
  if (!CGbXmlReader::ReadLoopPoints(*loop, raw))
    return false;
  // The plane test runs in millimetres, where the drawing's distance tolerance applies.
  XPointList mm;
  for (size_t i = 0; i < raw.GetCount(); ++i) {
    const XPoint p = raw[i] * m_dScale;
    // A point beyond kGbXmlMaxCoord (mm) cannot belong to a building; its loop is refused.
    if (!(std::abs(p.x) * kMm <= kGbXmlMaxCoord && std::abs(p.y) * kMm <= kGbXmlMaxCoord &&
          std::abs(p.z) * kMm <= kGbXmlMaxCoord)) {
      pts.clear();
      return false;
    }
    pts.push_back(p);
    mm.Append(p * kMm);
  }
  if (!CGbXmlReader::IsUsableLoop(mm)) {
    pts.clear();
    return false;
  }
  return true;
}

bool GbXmlImporter::Read(const std::string& path) {
  std::string bytes, text, error;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || static_cast<long long>(size) > kGbXmlMaxFileBytes || !ReadFileBytes(path, bytes, &error))
    return Invalid("\ngbXML文件无效!", ec ? path + ": " + ec.message() : error.empty() ? path + ": too large" : error);
  if (!GbXmlTextToUtf8(bytes, text, error))
    return Invalid("\ngbXML文件无效!", path + ": " + error);
  bytes.clear();
  TiXmlDocument doc;
  if (!ParseXml(doc, text, path, error))
    return Invalid("\ngbXML文件无效!", error);
  const TiXmlElement* root = doc.FirstChildElement("gbXML");
  if (!root)
    return Invalid("\ngbXML无gbXML根节点!", path + ": the root element is not <gbXML>");
  const TiXmlElement* campus = root->FirstChildElement("Campus");
  if (!campus)
    return Invalid("\ngbXML无Campus节点!", StrFormat("%s: line %d: <gbXML> holds no <Campus>", path.c_str(), root->Row()));
  const TiXmlElement* building = campus->FirstChildElement("Building");
  if (!building)
    return Invalid("\ngbXML无Building节点!",
                   StrFormat("%s: line %d: <Campus> holds no <Building>", path.c_str(), campus->Row()));
  // Absent lengthUnit means metres (the schema's default).
  const char* unit = root->Attribute("lengthUnit");
  m_dScale = CGbXmlReader::LengthScaleOf(unit ? unit : "") / kMm;
  // Areas in square metres unless areaUnit names another unit.
  const char* areaUnit = root->Attribute("areaUnit");
  m_dAreaScale = CGbXmlReader::AreaScaleOf(areaUnit ? areaUnit : "").value_or(kMm * kMm) / (kMm * kMm);

  m_building = std::make_unique<SEBuilding>();
  m_skipped.clear();
  m_path = path;
  const bool byStorey = building->FirstChildElement("BuildingStorey") != nullptr;
  if (byStorey)
    ReadStoreys(*building);
  ReadSpaces(*building);
  if (!byStorey)
    StoreysFromSpaces();
  SpacesIntoStoreys(*building);
  ReadWalls(*campus);
  ReadSlabs(*campus);
  return true;
}

SEStorey* GbXmlImporter::AppendStorey(double elevation, int number) {
  SEStorey* s = NewStorey(m_building.get());
  s->SetBuilding(m_building.get());
  s->SetElevation(elevation);
  s->SetStoreyIndex(number);
  // As for a storey of the floor table: one natural storey, repeated flag set.
  s->SetStoreyCount(1);
  s->SetRepeated(true);
  m_building->GetStoreys().Append(s);
  if (SEStorey* prev = s->GetPrevStorey())
    prev->SetHeight(elevation - prev->GetElevation());
  return s;
}

void GbXmlImporter::ReadStoreys(const TiXmlElement& building) {
  if (!m_storeysById.empty())
    return;
  std::vector<XPoint> outline;
  double level = 0.0;
  int number = 0;
  bool any = false;
  for (const TiXmlElement* e = building.FirstChildElement("BuildingStorey"); e;
       e = e->NextSiblingElement("BuildingStorey")) {
    std::vector<XPoint> pts;
    const TiXmlElement* g = e->FirstChildElement("PlanarGeometry");
    if (g && !ReadLoop(g, pts)) {
      Skip(*e, "no usable PolyLoop in its PlanarGeometry: no storey made");
      continue;
    }
    number = std::atoi(CGbXmlReader::ChildText(*e, "Name").c_str());
    level = Length(*e, "Level");
    SEStorey* s = AppendStorey(level, number);
    if (!pts.empty()) {
      XPoly2D poly;
      for (const XPoint& p : pts)
        poly.AppendNode(p);
      poly.SetClosed(true);
      s->AddOutline(poly);
    }
    outline = pts;
    const char* id = e->Attribute("id");
    m_storeysById[id ? id : ""] = s;
    any = true;
  }
  if (!any)
    return;
  SEStorey* top = AppendStorey(level + kTopStorey, GbXmlNextStoreyNumber(number));
  if (!outline.empty()) {
    XPoly2D poly;
    for (const XPoint& p : outline)
      poly.AppendNode(p);
    poly.SetClosed(true);
    top->AddOutline(poly);
  }
}

void GbXmlImporter::ReadSpaces(const TiXmlElement& building) {
  if (!m_spacesById.empty())
    return;
  for (const TiXmlElement* e = building.FirstChildElement("Space"); e; e = e->NextSiblingElement("Space")) {
    std::vector<XPoint> outline;
    if (const TiXmlElement* g = e->FirstChildElement("PlanarGeometry")) {
      if (!ReadLoop(g, outline)) {
        Skip(*e, "no usable PolyLoop in its PlanarGeometry: no space made, its surfaces name nothing");
        continue;
      }
    } else if (const TiXmlElement* shell = e->FirstChildElement("ShellGeometry")) {
      // The floor of the shell: of the horizontal loops, the lowest.
      const TiXmlElement* closed = shell->FirstChildElement("ClosedShell");
      double low = 0.0;
      for (const TiXmlElement* l = closed ? closed->FirstChildElement("PolyLoop") : nullptr; l;
           l = l->NextSiblingElement("PolyLoop")) {
        TiXmlElement wrap("PlanarGeometry");
        wrap.InsertEndChild(*l);
        std::vector<XPoint> pts;
        if (!ReadLoop(&wrap, pts))
          continue;
        const XPoint n = Newell(pts);
        if (std::abs(n.x) + std::abs(n.y) > 1e-9 * Norm(n))
          continue;
        if (outline.empty() || pts[0].z < low - 1e-9) {
          outline = pts;
          low = pts[0].z;
        }
      }
    }
    if (outline.empty()) {
      Skip(*e, "no PlanarGeometry and no horizontal loop in a ShellGeometry: no space made, its surfaces name nothing");
      continue;
    }
    const char* spaceId = e->Attribute("id");
    if (m_spacesById.count(spaceId ? spaceId : "")) {
      Skip(*e, "its id names an earlier Space too: no second space made, surfaces name the first");
      continue;
    }
    SESpace* s = NewSpace(m_building.get());
    XPoly2D poly;
    XPoint centre(0, 0, 0);
    for (const XPoint& p : outline) {
      poly.AppendNode(p);
      centre += p;
    }
    poly.SetClosed(true);
    centre = centre / static_cast<double>(outline.size());
    s->SetBoundary(poly);
    s->SetOutline(poly);
    s->SetLocation(centre);
    s->SetDesc(CGbXmlReader::ChildText(*e, "Name"));
    s->SetAxisAreaM2(CGbXmlReader::ChildNumber(*e, "Area").value_or(0.0) * m_dAreaScale);
    m_spacesById[spaceId ? spaceId : ""] = s;
  }
}

void GbXmlImporter::StoreysFromSpaces() {
  for (const auto& [id, s] : m_spacesById)
    m_storeysByElevation[s->GetLocation().z] = nullptr;
  if (m_storeysByElevation.empty())
    return;
  int number = 0;
  for (auto& [elevation, storey] : m_storeysByElevation) {
    number = GbXmlNextStoreyNumber(number);
    storey = AppendStorey(elevation, number);
  }
  AppendStorey(m_storeysByElevation.rbegin()->first + kTopStorey, GbXmlNextStoreyNumber(number));
}

void GbXmlImporter::SpacesIntoStoreys(const TiXmlElement& building) {
  std::vector<SESpace*> placed;
  for (const TiXmlElement* e = building.FirstChildElement("Space"); e; e = e->NextSiblingElement("Space")) {
    const char* id = e->Attribute("id");
    const auto sp = m_spacesById.find(id ? id : "");
    if (sp == m_spacesById.end())
      continue;
    SESpace* s = sp->second;
    SEStorey* storey = nullptr;
    if (!m_storeysById.empty()) {
      const char* ref = e->Attribute("buildingStoreyIdRef");
      const auto it = m_storeysById.find(ref ? ref : "");
      storey = it == m_storeysById.end() ? nullptr : it->second;
    } else {
      const auto it = m_storeysByElevation.find(s->GetLocation().z);
      storey = it == m_storeysByElevation.end() ? nullptr : it->second;
    }
    if (s->GetStorey())
      continue;
    if (!storey) {
      Skip(*e, m_storeysById.empty() ? "no storey at its elevation" : "its buildingStoreyIdRef names no storey read");
      continue;
    }
    s->SetStorey(storey);
    s->SetHeight(storey->GetHeight());
    storey->AddSpace(s);
    placed.push_back(s);
  }
  // A space no storey took is not in the model.
  for (auto it = m_spacesById.begin(); it != m_spacesById.end();) {
    if (it->second->GetStorey()) {
      ++it;
    } else {
      delete it->second;
      it = m_spacesById.erase(it);
    }
  }
}

void GbXmlImporter::AdjacentSpaces(const TiXmlElement& surface, SESpace*& first, SESpace*& second) const {
  first = second = nullptr;
  const TiXmlElement* adj = surface.FirstChildElement("AdjacentSpaceId");
  if (!adj)
    return;
  auto lookup = [&](const TiXmlElement* a) -> SESpace* {
    const char* ref = a ? a->Attribute("spaceIdRef") : nullptr;
    const auto it = m_spacesById.find(ref ? ref : "");
    return it == m_spacesById.end() ? nullptr : it->second;
  };
  first = lookup(adj);
  if (first)
    second = lookup(adj->NextSiblingElement("AdjacentSpaceId"));
}

void GbXmlImporter::ReadWalls(const TiXmlElement& campus) {
  for (const TiXmlElement* e = campus.FirstChildElement("Surface"); e; e = e->NextSiblingElement("Surface")) {
    const char* type = e->Attribute("surfaceType");
    const std::string kind = type ? type : "";
    if (kind.find("Wall") == std::string::npos)
      continue;
    std::vector<XPoint> pts;
    AcDbPolyline pline;
    if (!ReadLoop(e->FirstChildElement("PlanarGeometry"), pts) || !PlanePolyline(pts, pline)) {
      Skip(*e, "no usable PolyLoop (a coordinate that is no finite number or out of range, or fewer than three "
               "points spanning a plane): no wall drawn");
      continue;
    }
    SWallGeom g;
    if (!BottomEdge(pts, g.start, g.end)) {
      Skip(*e, "no bottom edge: no wall drawn");
      continue;
    }
    const double length = DistXY(g.start, g.end);
    const double area = Norm(Newell(pts)) / 2.0;
    // A damaged file can give a wall no length: it would divide its area by zero.
    if (!(length >= kGbXmlMinSize) || !std::isfinite(area)) {
      Skip(*e, "a wall of no length: no wall drawn");
      continue;
    }
    // The bottom edge runs from the end nearer the plane's lower corner.
    const XPoint normal = Newell(pts) / (2.0 * area);
    XPoint lo(1e300, 1e300, 0);
    for (const XPoint& p : pts) {
      const XPoint q = WcsToEcs(p, normal, 0);
      lo.x = std::min(lo.x, q.x);
      lo.y = std::min(lo.y, q.y);
      lo.z = q.z;
    }
    const XPoint ez = WcsToEcs(XPoint(0, 0, 1), normal, 1);
    const XPoint corner = EcsDisplacementToWcs(lo.x, lo.y, normal) + XPoint(ez.x, ez.y, ez.z) * lo.z;
    if (DistXY(g.end, corner) + 0.000001 < DistXY(g.start, corner))
      std::swap(g.start, g.end);
    SEWall* wall = NewWall(m_building.get());
    wall->SetPolygon(pline);
    wall->SetStartPoint(g.start);
    wall->SetEndPoint(g.end);
    wall->SetWidth(length);
    wall->SetCatalog(kind.find("ExteriorWall") != std::string::npos ? 2 : 1);
    wall->SetAntiFireStructId(0);
    if (const TiXmlElement* rect = e->FirstChildElement("RectangularGeometry"))
      wall->SetOrientType(static_cast<Vesk::OrientType>(
          GbXmlOrientation(CGbXmlReader::ChildNumber(*rect, "Tilt").value_or(0.0),
                           CGbXmlReader::ChildNumber(*rect, "Azimuth").value_or(0.0), _distSnap)));
    g.height = area / length;
    SESpace *first = nullptr, *second = nullptr;
    AdjacentSpaces(*e, first, second);
    if (first && second) {
      // The left space is the one to the left of the wall line, start to end.
      const XPoint d = g.end - g.start, p = first->GetLocation() - g.start;
      if (d.x * p.y - d.y * p.x < 0)
        std::swap(first, second);
    }
    if (!first) {
      delete wall; // no storey takes it
      Skip(*e, "its AdjacentSpaceId names no space read: no wall drawn");
      continue;
    }
    wall->SetStorey(first->GetStorey());
    first->GetStorey()->AddWall(wall);
    wall->SetLeftSpace(first);
    first->AddWall(wall);
    if (second) {
      wall->SetRightSpace(second);
      second->AddWall(wall);
    }
    g.wall = wall;
    ReadOpenings(*e, g);
    m_walls.push_back(std::move(g));
  }
  // The storey under the top one takes its tallest wall; the top one sits on it.
  XList<SEStorey>& storeys = m_building->GetStoreys();
  if (storeys.Length() < 2)
    return;
  SEStorey& below = storeys[storeys.Length() - 2];
  double height = 0.0;
  for (const SWallGeom& g : m_walls)
    if (g.wall->GetStorey() == &below)
      height = std::max(height, g.height);
  if (height <= 0.0)
    height = kTopStorey;
  below.SetHeight(height);
  for (int i = 0; i < below.GetSpaces().Length(); ++i)
    below.GetSpaces()[i].SetHeight(height);
  SEStorey& top = storeys[storeys.Length() - 1];
  top.SetElevation(below.GetElevation() + height);
  top.SetHeight(height);
}

void GbXmlImporter::ReadOpenings(const TiXmlElement& surface, SWallGeom& g) {
  const XPoint dir = (g.end - g.start) / DistXY(g.start, g.end);
  const XPoint along(dir.x, dir.y, 0);
  for (const TiXmlElement* e = surface.FirstChildElement("Opening"); e; e = e->NextSiblingElement("Opening")) {
    const char* type = e->Attribute("openingType");
    const std::string kind = type ? type : "";
    const bool window = kind.find("Window") != std::string::npos;
    const bool door = !window && kind.find("Door") != std::string::npos;
    const TiXmlElement* rect = e->FirstChildElement("RectangularGeometry");
    std::vector<XPoint> pts;
    AcDbPolyline pline;
    const bool hasLoop = ReadLoop(e->FirstChildElement("PlanarGeometry"), pts) && PlanePolyline(pts, pline);
    // The width the file gives, else the bottom edge of its loop; the height by the loop's area.
    double width = rect ? Length(*rect, "Width") : 0.0;
    XPoint a, b;
    const bool bottom = hasLoop && BottomEdge(pts, a, b);
    if (!(width >= kGbXmlMinSize) && bottom)
      width = DistXY(a, b);
    const double loopWidth = bottom ? Norm(b - a) : 0.0;
    const double height = loopWidth >= kGbXmlMinSize ? Norm(Newell(pts)) / 2.0 / loopWidth
                          : rect                     ? Length(*rect, "Height")
                                                     : 0.0;
    if (!(width >= kGbXmlMinSize) || !(height >= kGbXmlMinSize) || !std::isfinite(width) || !std::isfinite(height)) {
      Skip(*e, "a width or height that is 0 or no finite number: no opening drawn");
      continue;
    }
    XPoint pos;
    XPointList at;
    if (const TiXmlElement* point = rect ? rect->FirstChildElement("CartesianPoint") : nullptr) {
      TiXmlElement loop("PolyLoop");
      loop.InsertEndChild(*point);
      if (!CGbXmlReader::ReadLoopPoints(loop, at))
        at = XPointList();
    }
    if (at.GetCount() > 0) {
      // The offset lies in the wall's plane: its object coordinates by the wall's normal.
      const AcGeVector3d& n = g.wall->GetPolygon().normal();
      pos = g.start + EcsDisplacementToWcs(at[0].x * m_dScale, at[0].y * m_dScale, XPoint(n.x, n.y, n.z));
    } else if (bottom) {
      pos = a;
    } else {
      Skip(*e, "no position (no CartesianPoint, no usable PolyLoop): no opening drawn");
      continue;
    }
    SEOpening* o = window ? static_cast<SEOpening*>(NewWindow(m_building.get()))
                   : door ? static_cast<SEOpening*>(NewDoor(m_building.get()))
                          : new SEOpening;
    o->SetLabel(window ? "C" : door ? "M" : "D");
    o->SetStorey(g.wall->GetStorey());
    o->SetWidth(width);
    if (hasLoop)
      o->SetPolygon(pline);
    const XPoint location = pos + along * (width / 2.0);
    o->SetLocation(location);
    o->SetHost(g.wall);
    g.wall->AddOpening(o);
    g.openings.push_back({o, window, width, height, location});
  }
}

void GbXmlImporter::ReadSlabs(const TiXmlElement& campus) {
  XList<SEStorey>& storeys = m_building->GetStoreys();
  for (const TiXmlElement* e = campus.FirstChildElement("Surface"); e; e = e->NextSiblingElement("Surface")) {
    const char* type = e->Attribute("surfaceType");
    const std::string kind = type ? type : "";
    if (kind.find("Wall") != std::string::npos)
      continue;
    std::vector<XPoint> pts;
    AcDbPolyline pline;
    if (!ReadLoop(e->FirstChildElement("PlanarGeometry"), pts) || !PlanePolyline(pts, pline)) {
      Skip(*e, "no usable PolyLoop: no floor or roof made");
      continue;
    }
    SESpace *first = nullptr, *second = nullptr;
    AdjacentSpaces(*e, first, second);
    // A roof or floor names a space; one naming none is left out (it has no storey).
    if (!first) {
      if (kind != "Shade")
        Skip(*e, "its AdjacentSpaceId names no space read: no floor or roof made");
      continue;
    }
    const bool roof = kind.find("Roof") != std::string::npos;
    if (roof && (second || storeys.Length() == 0)) {
      Skip(*e, "a roof between two spaces: not drawn");
      continue;
    }
    SEFloor* f = NewFloor(m_building.get());
    f->SetPolygon(pline);
    if (roof) {
      f->SetFeature(0x10, true);
      f->SetDownSpace(first);
      f->SetStorey(first->GetStorey());
      first->AddCeiling(f);
      storeys[storeys.Length() - 1].GetFloors().Append(f);
      m_roofs.push_back(pts);
      continue;
    }
    if (second && second->GetStorey() && first->GetStorey() &&
        first->GetStorey()->GetStoreyIndex() < second->GetStorey()->GetStoreyIndex())
      std::swap(first, second);
    f->SetUpSpace(first);
    f->SetStorey(first->GetStorey());
    first->AddFloor(f);
    if (second) {
      f->SetDownSpace(second);
      second->AddCeiling(f);
    }
    first->GetStorey()->GetFloors().Append(f);
  }
}

void GbXmlImporter::MakeRoofMesh(const XPoint& shift) const {
  const XList<SEStorey>& storeys = m_building->GetStoreys();
  if (storeys.Length() == 0 || m_roofs.empty())
    return;
  const double elevation = storeys[storeys.Length() - 1].GetElevation() * kMm;
  // The roofs standing on the top storey, laid down onto the frame's plane.
  std::vector<const std::vector<XPoint>*> kept;
  double low = 1e300;
  for (const std::vector<XPoint>& pts : m_roofs) {
    XPoint centre(0, 0, 0);
    for (const XPoint& p : pts)
      centre += p;
    if (centre.z / static_cast<double>(pts.size()) * kMm < elevation - _distSnap)
      continue;
    kept.push_back(&pts);
    for (const XPoint& p : pts)
      low = std::min(low, p.z);
  }
  auto* mesh = new AcDbPolyFaceMesh;
  int vertices = 0, faces = 0;
  // Vertex numbers of a face record are 16-bit: a mesh stops short of that.
  constexpr int kMaxVertices = 32767;
  auto vertex = [&](const XPoint& p) {
    const XPoint q((p.x * kMm) + shift.x, (p.y * kMm) + shift.y, (p.z - low) * kMm + shift.z);
    mesh->appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(q.x, q.y, q.z)));
    return static_cast<Adesk::Int16>(++vertices);
  };
  for (const std::vector<XPoint>* pts : kept) {
    if (pts->size() <= 2)
      continue;
    std::vector<XTriangle> triangles;
    if (pts->size() == 3) {
      triangles.emplace_back((*pts)[0], (*pts)[1], (*pts)[2]);
    } else {
      XPolygonEx poly;
      for (const XPoint& p : *pts)
        poly.AppendNode(p);
      poly.Trianglize(triangles);
    }
    for (const XTriangle& t : triangles) {
      if (vertices + 3 > kMaxVertices)
        break;
      const Adesk::Int16 a = vertex(t[0]), b = vertex(t[1]), c = vertex(t[2]);
      mesh->appendFaceRecord(new AcDbFaceRecord(a, b, c, a));
      ++faces;
    }
  }
  if (faces == 0) {
    delete mesh;
    return;
  }
  mesh->setLayer(InitStdLayer("建筑-屋顶"));
  AddToModelSpace(mesh);
}

std::string GbXmlImporter::SkippedText() const {
  if (m_skipped.empty())
    return {};
  std::string s = StrFormat("\n gbXML文件 %s: 跳过%d个元素:", m_path.c_str(), GetSkippedCount());
  const size_t shown = std::min(m_skipped.size(), static_cast<size_t>(kGbXmlMaxSkipLines));
  for (size_t i = 0; i < shown; ++i)
    s += "\n  跳过: " + m_skipped[i].Text();
  if (m_skipped.size() > shown)
    s += StrFormat("\n  ... 另有%d项未列出", static_cast<int>(m_skipped.size() - shown));
  return s;
}

int GbXmlImporter::MakeDrawing(std::vector<XPoint>& inserts) {
  inserts.clear();
  if (!m_building)
    return 0;
  const AcDbObjectId wallLayer = InitStdLayer("建筑-墙");
  const AcDbObjectId openingLayer = InitStdLayer("建筑-门窗");
  const AcDbObjectId frameLayer = InitStdLayer("公用-视口");
  // The block library's windows and doors, loaded by the first opening of their kind with the
  // document locked for the load (a drawing without openings gets none); an opening takes its
  // kind's pair only when both loaded.
  struct SBlocks {
    SBlocks(const char* n3d, const char* n2d) : name3d(n3d), name2d(n2d) {}
    const char* name3d;
    const char* name2d;
    AcDbObjectId b3d, b2d;
    bool tried = false;
    const SBlocks& Load() {
      if (!tried) {
        const AcAxDocLock lock;
        b3d = InitBlock(name3d);
        b2d = InitBlock(name2d);
        tried = true;
      }
      return *this;
    }
    bool Both() const { return !b3d.isNull() && !b2d.isNull(); }
  } windowBlocks{kWindow3dBlock, kWindow2dBlock}, doorBlocks{kDoor3dBlock, kDoor2dBlock};
  XList<SEStorey>& storeys = m_building->GetStoreys();
  int drawn = 0;
  // Walls of one storey, stacked collinear walls merged, each followed by its openings; moved by
  // `shift` (mm).
  auto drawStorey = [&](const SEStorey* storey, const XPoint& shift, XPoint& lo, XPoint& hi) {
    std::vector<const SWallGeom*> walls;
    for (const SWallGeom& g : m_walls)
      if (g.wall->GetStorey() == storey)
        walls.push_back(&g);
    for (size_t i = 0; i < walls.size(); ++i) {
      const SWallGeom& g = *walls[i];
      const XPoint s(g.start.x * kMm, g.start.y * kMm, 0), t(g.end.x * kMm, g.end.y * kMm, 0);
      double height = g.height * kMm;
      // The next wall standing on this one's line is its upper part.
      while (i + 1 < walls.size()) {
        const SWallGeom& n = *walls[i + 1];
        const XPoint ns(n.start.x * kMm, n.start.y * kMm, 0), ne(n.end.x * kMm, n.end.y * kMm, 0);
        const XPoint d = t - s;
        const double len = Norm(d);
        auto offLine = [&](const XPoint& p) { return std::abs(d.x * (p.y - s.y) - d.y * (p.x - s.x)) / len; };
        auto onSegment = [&](const XPoint& p) {
          const double u = ((p.x - s.x) * d.x + (p.y - s.y) * d.y) / (len * len);
          return offLine(p) < 1.0 && u > -1e-9 && u < 1 + 1e-9;
        };
        const XPoint mid = (ns + ne) / 2.0;
        if (!(offLine(ns) < 1.0 && offLine(ne) < 1.0) || !(onSegment(ns) || onSegment(ne) || onSegment(mid)))
          break;
        height = n.height * kMm + (n.start.z - g.start.z) * kMm;
        ++i;
      }
      auto* w = new TDbWall;
      w->SetBaseCurve(SWallBase(s + shift, t + shift));
      w->SetWidths(100.0, 100.0);
      w->SetCatalog(g.wall->GetCatalog());
      w->SetHeight(height);
      w->setLayer(wallLayer);
      w->setColorIndex(256);
      for (const XPoint& p : {s + shift, t + shift}) {
        lo.x = std::min(lo.x, p.x);
        lo.y = std::min(lo.y, p.y);
        hi.x = std::max(hi.x, p.x);
        hi.y = std::max(hi.y, p.y);
      }
      const AcDbObjectId wallId = AddToModelSpace(w);
      ++drawn;
      const double baseZ = g.start.z * kMm;
      const double angle = std::atan2(t.y - s.y, t.x - s.x);
      for (const auto& o : g.openings) {
        const double wmm = o.width * kMm, hmm = o.height * kMm;
        auto* op = new TDbOpening;
        const XPoint at(o.location.x * kMm, o.location.y * kMm, 0);
        op->SetInsertPoint(at + shift);
        op->SetDirection(angle);
        op->SetWidth(wmm);
        op->SetHeight(hmm);
        op->SetElevation(std::abs(o.location.z * kMm - baseZ));
        op->SetLabelText(GbXmlOpeningLabel(o.window, wmm, hmm));
        if (const SBlocks& blocks = (o.window ? windowBlocks : doorBlocks).Load(); blocks.Both())
          op->SetBlocks(blocks.b3d, blocks.b2d);
        op->SetDepth(kOpeningDepth);
        op->SetKind(o.window ? TDbOpening::kWindow : TDbOpening::kDoor);
        op->SetLabelPos(op->GetDefaultLabPos());
        op->SetWallId(wallId);
        op->setLayer(openingLayer);
        AddToModelSpace(op);
      }
    }
  };

  if (storeys.Length() == 0)
    return 0;
  auto hasWalls = [&](const SEStorey* storey) {
    return std::any_of(m_walls.begin(), m_walls.end(), [&](const SWallGeom& g) { return g.wall->GetStorey() == storey; });
  };
  // The lowest storey with walls, drawn in place: its extents size every frame. (Storeys below it,
  // a basement with spaces only, get no frame.)
  int first = 0;
  while (first < storeys.Length() && !hasWalls(&storeys[first]))
    ++first;
  if (first == storeys.Length())
    return 0;
  XPoint lo(1e300, 1e300, 0), hi(-1e300, -1e300, 0);
  drawStorey(&storeys[first], XPoint(0, 0, 0), lo, hi);
  const double W = hi.x - lo.x, H = hi.y - lo.y;
  XPoint Q((lo.x + hi.x) / 2.0, (lo.y + hi.y) / 2.0, 0);
  XPoint P = Q - XPoint(W / 2.0, H / 2.0, 0);
  const XPoint step(W + H / 2.0, 0, 0);
  inserts.push_back(P);
  int number = 0;
  for (int i = first; i < storeys.Length(); ++i) {
    const SEStorey* storey = &storeys[i];
    const bool walls = hasWalls(storey);
    if (!walls && i != storeys.Length() - 1)
      continue;
    if (i > first) {
      Q += step;
      P += step;
      inserts.push_back(P);
      if (walls && i < storeys.Length() - 1) {
        XPoint l2(1e300, 1e300, 0), h2(-1e300, -1e300, 0);
        drawStorey(storey, P - inserts.front(), l2, h2);
      }
    }
    auto* frame = new TDbFloorFrame;
    frame->SetCorners(P - XPoint(H / 8.0, H / 8.0, 0), P + XPoint(W + H / 8.0, H + H / 8.0, 0));
    frame->SetBasePoint(P);
    frame->SetRefPoint(Q);
    frame->SetFloorText(StrFormat("%d", ++number));
    frame->setLayer(frameLayer);
    AddToModelSpace(frame);
  }
  MakeRoofMesh(inserts.back() - inserts.front());
  return drawn;
}
