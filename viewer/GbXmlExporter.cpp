// GbXmlExporter.cpp - the gbXML document of the building model.
#include "viewer/GbXmlExporter.h"

#include "foundation/CAuditStatusBar.h"

#include "viewer/GbXmlEnvelopeFaces.h"
#include "viewer/GbXmlNaming.h"

#include "foundation/XmlTextOutput.h"
#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TMultiMat.h"
#include "library/TPeriodicThermal.h"
#include "library/TStructLib.h"
#include "model/GbXmlDocument.h"
#include "model/GbXmlExtension.h"
#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SEOpening.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEStoreyPopulate.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"
#include "model/SEBuildingOutline.h"
#include "model/SEComplexObject3d.h"
#include "model/SEDormer.h"
#include "records/CPrRoomType.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CQxcsItemEx.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"
#include "simulation/ModelBuilders.h"

#include "draftkernel/XPushPrec.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"

#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <cmath>
#include <vector>

int g_nGbXmlNoChinese = 1;

namespace {

constexpr const char* kGbXmlNamespace = "http://www.gbxml.org/schema";
// The construction shading surfaces refer to: a name, no properties.
constexpr const char* kShadeConstruction = "Shade";
// Space feature: the space has no floor of its own (left out of areas and of the floor pass).
constexpr int kSpaceNoFloor = 0x2;
// Space feature: counted in the building area although below ground.
constexpr int kSpaceCounted = 0x1;
// Raising of an opening that must not touch its curtain-wall host's bottom edge (m).
constexpr double kOpeningLift = 0.0001;
constexpr double kHeightMargin = 0.001; // m
// A face whose unit normal has less than this upward part stands upright.
constexpr double kFloorUprightNormalZ = 0.01;

TiXmlElement* Child(TiXmlElement& parent, const char* name) {
  return parent.LinkEndChild(new TiXmlElement(name))->ToElement();
}
TiXmlElement* Text(TiXmlElement& parent, const char* name, const std::string& text) {
  TiXmlElement* e = Child(parent, name);
  e->LinkEndChild(new TiXmlText(text.c_str()));
  return e;
}
TiXmlElement* Number(TiXmlElement& parent, const char* name, double v, int decimals, const char* unit = nullptr) {
  TiXmlElement* e = Text(parent, name, GbXmlNumber(v, decimals));
  if (unit)
    e->SetAttribute("unit", unit);
  return e;
}

using Loop = std::vector<AcGePoint3d>;

Loop PolylineLoop(const AcDbPolyline& pl) {
  Loop pts;
  for (unsigned i = 0; i < pl.numVerts(); ++i) {
    AcGePoint3d p;
    if (pl.getPointAt(i, p) == Acad::eOk)
      pts.push_back(p);
  }
  return pts;
}

Loop OutlineLoop(const XPoly2D& outline, double z) {
  Loop pts;
  for (size_t i = 0; i < outline.GetCount(); ++i)
    pts.emplace_back(outline[i].x, outline[i].y, z);
  return pts;
}

// A loop written in the order given: a surface's loop already turned (gbXML's right-hand rule: its
// normal looks away from the first space the surface names).
void WriteTurnedLoop(TiXmlElement& parent, const Loop& pts) {
  TiXmlElement* loop = Child(parent, "PolyLoop");
  for (const AcGePoint3d& p : pts) {
    TiXmlElement* cp = Child(*loop, "CartesianPoint");
    Number(*cp, "Coordinate", p.x, 6);
    Number(*cp, "Coordinate", p.y, 6);
    Number(*cp, "Coordinate", p.z, 6);
  }
}

// Every written loop runs anticlockwise seen from above (a non-positive path area in the platform's
// sign); vertical loops keep their order.
void WriteLoop(TiXmlElement& parent, Loop pts) {
  double twiceArea = 0.0; // anticlockwise positive
  for (size_t i = 0; i < pts.size(); ++i) {
    const AcGePoint3d& a = pts[i];
    const AcGePoint3d& b = pts[(i + 1) % pts.size()];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  if (twiceArea < 0.0)
    std::reverse(pts.begin(), pts.end());
  WriteTurnedLoop(parent, pts);
}

// The four corners of a face with repeated corners removed.
Loop FaceLoop(const X3DFace& face) {
  Loop pts;
  for (int k = 0; k < 4; ++k) {
    const XPoint& p = face[k];
    const AcGePoint3d q(p.x, p.y, p.z);
    if (std::none_of(pts.begin(), pts.end(), [&](const AcGePoint3d& r) { return r == q; }))
      pts.push_back(q);
  }
  return pts;
}

void WritePlanar(TiXmlElement& parent, const Loop& pts) {
  if (pts.empty())
    return;
  WriteLoop(*Child(parent, "PlanarGeometry"), pts);
}

void WriteTurnedPlanar(TiXmlElement& parent, const Loop& pts) {
  if (pts.empty())
    return;
  WriteTurnedLoop(*Child(parent, "PlanarGeometry"), pts);
}

GbXmlLoop AsXLoop(const Loop& pts) {
  GbXmlLoop out;
  for (const AcGePoint3d& p : pts)
    out.push_back(XPoint(p.x, p.y, p.z));
  return out;
}

Loop AsLoop(const GbXmlLoop& pts) {
  Loop out;
  for (const XPoint& p : pts)
    out.emplace_back(p.x, p.y, p.z);
  return out;
}

// The loop turned to look away from `space` (gbXML's right-hand rule for its first space).
Loop TurnedAwayFrom(const SESpace* space, const Loop& pts) {
  const GbXmlLoop loop = AsXLoop(pts);
  return AsLoop(GbXmlTurned(loop, GbXmlAwayFrom(space, loop)));
}

// The loop turned to look along `normal`.
Loop TurnedAlong(const Loop& pts, const AcGeVector3d& normal) {
  return AsLoop(GbXmlTurned(AsXLoop(pts), XPoint(normal.x, normal.y, normal.z)));
}

// A floor's loop turned to look away from its first space: down from the space over it, up from
// the space under it, whatever its height in its storey (a bay window's bottom plate stands at the
// window's sill, above the floor of the room over it). An upright face takes the space's side.
Loop FloorTurnedAwayFrom(const SEFloor& f, const Loop& pts) {
  const GbXmlLoop loop = AsXLoop(pts);
  const SESpace* first = f.GetUpSpace() ? f.GetUpSpace() : f.GetDownSpace();
  XPoint n = GbXmlVectorArea(loop);
  if (!first || !n.Normalize() || std::abs(n.z) < kFloorUprightNormalZ)
    return AsLoop(GbXmlTurned(loop, GbXmlAwayFrom(first, loop)));
  const bool up = first != f.GetUpSpace();
  return AsLoop(GbXmlTurned(loop, (n.z > 0.0) == up ? n : n * -1.0));
}

void WritePoint(TiXmlElement& parent, const AcGePoint3d& p) {
  TiXmlElement* cp = Child(parent, "CartesianPoint");
  Number(*cp, "Coordinate", p.x, 6);
  Number(*cp, "Coordinate", p.y, 6);
  Number(*cp, "Coordinate", p.z, 6);
}

// The loop's box in the plane coordinates of `normal`.
void PlaneBox(const Loop& pts, const AcGeVector3d& normal, AcGePoint3d& lo, AcGePoint3d& hi) {
  const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(normal);
  for (size_t i = 0; i < pts.size(); ++i) {
    AcGePoint3d q = pts[i];
    q.transformBy(toPlane);
    if (i == 0)
      lo = hi = q;
    lo.x = std::min(lo.x, q.x), lo.y = std::min(lo.y, q.y), lo.z = std::min(lo.z, q.z);
    hi.x = std::max(hi.x, q.x), hi.y = std::max(hi.y, q.y), hi.z = std::max(hi.z, q.z);
  }
}

AcGeVector3d LoopNormal(const Loop& pts) {
  // Newell's method: robust for any planar loop.
  AcGeVector3d n(0, 0, 0);
  for (size_t i = 0; i < pts.size(); ++i) {
    const AcGePoint3d& a = pts[i];
    const AcGePoint3d& b = pts[(i + 1) % pts.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  const double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  return len > 0 ? AcGeVector3d(n.x / len, n.y / len, n.z / len) : AcGeVector3d::kZAxis;
}

void WriteSurfaceRect(TiXmlElement& surface, const Loop& pts, const AcGeVector3d& normal) {
  if (pts.empty())
    return;
  AcGePoint3d lo, hi;
  PlaneBox(pts, normal, lo, hi);
  TiXmlElement* rect = Child(surface, "RectangularGeometry");
  double azimuth = 0.0;
  if (!(normal.x == 0.0 && normal.y == 0.0 && normal.z == 1.0)) {
    azimuth = std::atan2(normal.x, normal.y) * 180.0 / M_PI;
    if (azimuth < 0.0)
      azimuth += 360.0;
  }
  Number(*rect, "Azimuth", azimuth, 6);
  AcGePoint3d origin = lo;
  origin.transformBy(AcGeMatrix3d::planeToWorld(normal));
  WritePoint(*rect, origin);
  Number(*rect, "Tilt", std::acos(std::clamp(normal.z, -1.0, 1.0)) * 180.0 / M_PI, 6);
  Number(*rect, "Height", std::hypot(hi.y - lo.y, hi.z - lo.z), 6);
  Number(*rect, "Width", hi.x - lo.x, 6);
}

void WriteOpeningRect(TiXmlElement& opening, const Loop& pts, const Loop& host, const AcGeVector3d& normal) {
  AcGePoint3d lo, hi, hostLo, hostHi;
  PlaneBox(pts, normal, lo, hi);
  PlaneBox(host, normal, hostLo, hostHi);
  TiXmlElement* rect = Child(opening, "RectangularGeometry");
  Number(*rect, "Azimuth", 0.0, 6);
  WritePoint(*rect, AcGePoint3d(lo.x - hostLo.x, lo.y - hostLo.y, 0.0));
  Number(*rect, "Tilt", 90.0, 6);
  Number(*rect, "Height", std::hypot(hi.y - lo.y, hi.z - lo.z), 6);
  Number(*rect, "Width", hi.x - lo.x, 6);
}

// An element's height: its base area over its length (a wall's length, an opening's width).
double ElementHeight(const SEEnclosure& e) {
  const double len = e.GetWidth();
  return len > 0 ? e.GetBaseArea() / len : 0.0;
}

const char* OpeningType(SEOpening& o) {
  switch (o.GetEnclosureType()) {
  case 3:
  case 4:
    return o.HasFeature(SEEnclosure::kLouver) ? "OperableSkylight" : "OperableWindow";
  case 5:
  case 6:
  case 11:
  case 14:
  case 15:
    return "NonSlidingDoor";
  default:
    return "Air";
  }
}

} // namespace

GbXmlExporter::GbXmlExporter() = default;

GbXmlExporter::~GbXmlExporter() {
  if (m_bOwnsBuilding)
    delete m_pBuilding;
}

void GbXmlExporter::SetBuilding(SEBuilding* building) {
  if (m_bOwnsBuilding)
    delete m_pBuilding;
  m_pBuilding = building;
  m_bOwnsBuilding = false;
}

bool GbXmlExporter::BuildModel() {
  auto building = std::make_unique<SEBuilding>();
  building->SetWorkSet(GetCurWorkSetPtr());
  // The calculation model every figure of the suite is read from (in metres, north up, bay windows
  // as the applied standard treats them), set up in the export's mode: what the file holds is what
  // the checks measure.
  m_hosts.clear();
  m_before.clear();
  m_converted.clear();
  if (!SetupCalcModel(*building, 3, true, [this](SEBuilding& b) { RecordBeforeConversion(b); }))
    return false;
  SetBuilding(building.release());
  m_bOwnsBuilding = true;
  KeepReplaced();
  return true;
}

std::string GbXmlExporter::CadObjectId(const SEObject& o, const SEStorey* storey) const {
  // A model read from a file names its objects as that file did.
  if (!o.GetSourceId().empty())
    return o.GetSourceId();
  return StrFormat("%s@%d", o.GetHandle().c_str(), storey ? storey->GetStoreyIndex() : 0);
}

void GbXmlExporter::WriteDocument() {
  m_text.clear();
  WriteDocument([this](std::string_view text) {
    m_text.append(text);
    return true;
  });
}

bool GbXmlExporter::HandOn(bool all) {
  // Pieces of about a megabyte: few writes, and little held beside the spooled text.
  constexpr std::size_t kPiece = std::size_t(1) << 20;
  if (m_bSinkOk && !m_out.empty() && (all || m_out.size() >= kPiece))
    m_bSinkOk = (*m_pSink)(m_out);
  if (!m_bSinkOk || all || m_out.size() >= kPiece)
    m_out.clear();
  return m_bSinkOk;
}

bool GbXmlExporter::WriteDocument(const GbXmlTextSink& sink) {
  // Every document starts afresh: the same model gives the same text.
  m_pSink = &sink;
  m_out.clear();
  m_bSinkOk = true;
  m_spaceText.Clear();
  m_surfaceText.Clear();
  m_extText.Clear();
  m_spaces.clear();
  m_spaceAt.clear();
  m_surface.reset();
  m_afterSurface.clear();
  m_extRecords.reset();
  m_bExt = false;
  m_spaceIds.clear();
  m_zoneIds.clear();
  m_structsUsed.clear();
  m_storeyIds.clear();
  m_bShades = false;
  m_nSpace = m_nSurface = m_nOpening = m_nMaterial = 1;
  // The progress of a long export (the largest buildings took half a minute without a word): a
  // step for each space and each surface made; the surfaces beyond the model's walls and floors
  // (roof closures, shades) run the meter on at its end.
  long steps = 1;
  for (int i = 0; m_pBuilding && i < m_pBuilding->GetStoreys().Length(); ++i) {
    SEStorey& st = m_pBuilding->GetStoreys()[i];
    steps += st.GetSpaces().Length() + st.GetWalls().Length() + st.GetFloors().Length();
  }
  CAuditStatusBar meter("正在写出gbXML文件", steps, CAuditStatusBar::kStatusBar);
  m_pMeter = &meter;
  m_nMade = 0;
  struct SDetach {
    CAuditStatusBar*& meter;
    ~SDetach() { meter = nullptr; }
  } detach{m_pMeter};

  WriteHead();
  if (!HandOn(true)) {
    m_pSink = nullptr;
    return false; // nothing more is made for a file that took no text
  }
  WriteSpaces();
  WriteWalls();
  WriteFloors();
  WriteRoofClosures();
  WriteShades();
  EndSurface();
  // The spaces with the boundaries the surfaces gave them, then the surfaces.
  for (const SSpaceText& space : m_spaces) {
    m_out += m_spaceText.Text(space.head);
    for (const GbXmlTextSpool::SPiece& boundary : space.boundaries)
      m_out += m_spaceText.Text(boundary);
    GbXmlAppendEndTag(m_out, "Space", 3);
    HandOn(false);
  }
  m_spaces.clear();
  m_spaceText.Clear();
  GbXmlAppendEndTag(m_out, "Building", 2);
  if (HandOn(true))
    m_bSinkOk = m_surfaceText.HandOn(sink);
  m_surfaceText.Clear();
  GbXmlAppendEndTag(m_out, "Campus", 1);
  {
    TiXmlElement parts("parts");
    WriteConstructions(parts);
    WriteZones(parts);
    for (const TiXmlElement* e = parts.FirstChildElement(); e; e = e->NextSiblingElement())
      GbXmlAppendPrinted(m_out, *e, 1);
  }
  ExtStoreys();
  // The extension last: aecXML is the root's open element (model/GbXmlExtension.h).
  if (m_bExt) {
    TiXmlElement top("top");
    const TiXmlElement* model = GbXmlExtAppendModel(top);
    const TiXmlElement* holder = top.FirstChildElement();
    GbXmlAppendStartTag(m_out, *holder, 1);
    GbXmlAppendStartTag(m_out, *model, 2);
    if (HandOn(true))
      m_bSinkOk = m_extText.HandOn(sink);
    GbXmlAppendEndTag(m_out, model->Value(), 2);
    GbXmlAppendEndTag(m_out, holder->Value(), 1);
  }
  m_extText.Clear();
  m_extRecords.reset();
  GbXmlAppendEndTag(m_out, "gbXML", 0);
  HandOn(true);
  m_pSink = nullptr;
  return m_bSinkOk;
}

void GbXmlExporter::WriteHead() {
  GbXmlAppendPrinted(m_out, TiXmlDeclaration("1.0", g_bExpTinyXmlAsUTF8 ? "UTF-8" : "GB2312", ""), 0);
  TiXmlElement root("gbXML");
  root.SetAttribute("temperatureUnit", "C");
  root.SetAttribute("lengthUnit", "Meters");
  root.SetAttribute("areaUnit", "SquareMeters");
  root.SetAttribute("volumeUnit", "CubicMeters");
  root.SetAttribute("useSIUnitsForResults", "true");
  root.SetAttribute("xmlns", kGbXmlNamespace);
  root.SetAttribute("version", "0.37");
  GbXmlAppendStartTag(m_out, root, 0);
  TiXmlElement campus("Campus");
  campus.SetAttribute("id", "cmps-1");
  GbXmlAppendStartTag(m_out, campus, 1);

  TiXmlElement location("Location");
  // The schema asks for a postal code; the project keeps none, so it is written empty rather than
  // made up.
  Child(location, "ZipcodeOrPostalCode");
  CCurEnvSetting* env = GetCurEnvSettingPtr();
  if (env) {
    Text(location, "Name", g_nGbXmlNoChinese ? StrFormat("City-%d", env->GetQXCS().m_iNo)
                                             : "中国-" + env->GetCity());
    double lat = 0, lon = 0;
    env->GetLatLong(lat, lon);
    Number(location, "Latitude", lat, 6);
    Number(location, "Longitude", lon, 6);
  }
  GbXmlAppendPrinted(m_out, location, 2);

  TiXmlElement building("Building");
  building.SetAttribute("id", "bldg-1");
  building.SetAttribute("buildingType", "Office");
  double area = 0.0;
  XList<SEStorey>& storeys = m_pBuilding->GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    XList<SESpace>& spaces = storeys[i].GetSpaces();
    for (int j = 0; j < spaces.Length(); ++j) {
      SESpace& s = spaces[j];
      if (s.HasFeature(kSpaceNoFloor))
        continue;
      const CVesStdSetting& std = CVesStdSetting::g_stdSet;
      if (std.HasBldgAreaFlag(1) && storeys[i].GetStoreyIndex() < 0 && !s.HasFeature(kSpaceCounted))
        continue;
      if (std.HasBldgAreaFlag(2) && s.IsNullSpace())
        continue;
      if (std.HasBldgAreaFlag(4) && s.IsClosedBalc())
        continue;
      if (std.HasBldgAreaFlag(8) && !s.HasFeature(kSpaceCounted))
        continue;
      area += s.GetBaseArea();
    }
  }
  Number(building, "Area", area, 6);

  if (storeys.Length() > 0) {
    int number = storeys[0].GetStoreyIndex();
    for (int i = 0; i < storeys.Length(); ++i) {
      SEStorey& st = storeys[i];
      if (!st.HasSpace())
        continue;
      TiXmlElement* e = Child(building, "BuildingStorey");
      e->SetAttribute("id", StrFormat("bldg-stry-%d", number).c_str());
      m_storeyIds[&st] = e->Attribute("id");
      Text(*e, "Name", StrFormat("%d", number));
      Number(*e, "Level", st.GetElevation(), 6);
      XList<XPoly2D>& outlines = st.GetOutlines();
      for (int k = 0; k < outlines.Length(); ++k)
        WritePlanar(*e, OutlineLoop(outlines[k], st.GetElevation()));
      number = GbXmlNextStoreyNumber(number);
    }
  }
  // The building's head; its spaces follow once the surfaces have given their boundaries.
  GbXmlAppendStartTag(m_out, building, 2);
  for (const TiXmlElement* e = building.FirstChildElement(); e; e = e->NextSiblingElement())
    GbXmlAppendPrinted(m_out, *e, 3);
}

void GbXmlExporter::WriteSpaces() {
  int zone = 1;
  XList<SEStorey>& storeys = m_pBuilding->GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    SEStorey& st = storeys[i];
    XList<SESpace>& spaces = st.GetSpaces();
    for (int j = 0; j < spaces.Length(); ++j) {
      SESpace& s = spaces[j];
      if (m_pMeter)
        m_pMeter->StepTo(++m_nMade);
      const std::string id = StrFormat("sp-%s-%d", s.GetCode().c_str(), m_nSpace++);
      auto space = std::make_unique<TiXmlElement>("Space");
      TiXmlElement* e = space.get();
      m_spaceIds[&s] = id;
      auto [it, fresh] = m_zoneIds.emplace(s.GetUsage(), std::string());
      if (fresh)
        it->second = StrFormat("RmType%d", zone++);
      e->SetAttribute("id", id.c_str());
      e->SetAttribute("zoneIdRef", it->second.c_str());
      e->SetAttribute("buildingStoreyIdRef", StrFormat("bldg-stry-%d", st.GetStoreyIndex()).c_str());
      Text(*e, "Name", g_nGbXmlNoChinese ? s.GetCode() : s.GetCode() + "-" + s.GetDesc());
      Number(*e, "Area", s.GetBaseArea(), 6);
      Number(*e, "Volume", s.GetVolume(), 6);
      // The space's plan in the model's coordinates, where its walls and floors stand (the outline
      // the room object carries lies where the drawing has the storey's frame).
      const XPoly2D& plan = s.GetBoundary().GetCount() >= 3 ? s.GetBoundary() : s.GetOutline();
      WritePlanar(*e, OutlineLoop(plan, st.GetElevation()));
      TiXmlElement* shellGeometry = Child(*e, "ShellGeometry");
      shellGeometry->SetAttribute("id", ("sg-" + id).c_str());
      shellGeometry->SetAttribute("unit", "Meters");
      TiXmlElement* shell = Child(*shellGeometry, "ClosedShell");
      const double z = s.GetLocation().z, h = s.GetHeight();
      // Arcs of the outline become straight pieces within the standard's arc precision.
      XPoly2D straight = plan;
      straight.Disperse1(ArcTolerance(m_pBuilding));
      // Every loop of the shell looks out of the space: the base down, the sides out of the plan,
      // the ceilings up.
      Loop base = OutlineLoop(straight, z);
      if (straight.PathArea() > 0.0)
        std::reverse(base.begin(), base.end()); // counter-clockwise seen from above
      WriteTurnedLoop(*shell, TurnedAlong(base, -AcGeVector3d::kZAxis));
      for (size_t k = 0; k < base.size(); ++k) {
        const AcGePoint3d& a = base[k];
        const AcGePoint3d& b = base[(k + 1) % base.size()];
        // On the right of a counter-clockwise outline's edge lies the outside.
        WriteTurnedLoop(*shell, {a, b, {b.x, b.y, b.z + h}, {a.x, a.y, a.z + h}});
      }
      DStack<SEFloor>& ceilings = s.GetCeilings();
      for (int k = 0; k < ceilings.Length(); ++k)
        WriteTurnedLoop(*shell, TurnedAlong(PolylineLoop(ceilings[k]->GetPolygon()), AcGeVector3d::kZAxis));
      Text(*e, "CADObjectId", CadObjectId(s, &st));
      // The space up to its boundaries, which the surfaces add.
      std::string head;
      GbXmlAppendStartTag(head, *e, 3);
      for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
        GbXmlAppendPrinted(head, *c, 4);
      m_spaceAt[&s] = m_spaces.size();
      m_spaces.push_back({m_spaceText.Append(head), {}});
      space.reset();
      ExtSpace(s, id);
    }
  }
}

TiXmlElement* GbXmlExporter::NewSurface(const char* type, int structId) {
  if (m_pMeter)
    m_pMeter->StepTo(++m_nMade);
  EndSurface();
  m_surface = std::make_unique<TiXmlElement>("Surface");
  TiXmlElement* e = m_surface.get();
  e->SetAttribute("id", StrFormat("su-%d", m_nSurface).c_str());
  e->SetAttribute("surfaceType", type);
  e->SetAttribute("constructionIdRef", StrFormat("G%d", structId).c_str());
  m_structsUsed[structId] = true;
  return e;
}

void GbXmlExporter::EndSurface() {
  if (!m_surface)
    return;
  std::string text;
  GbXmlAppendPrinted(text, *m_surface, 2);
  text += m_afterSurface;
  m_surfaceText.Append(text);
  m_surface.reset();
  m_afterSurface.clear();
}

void GbXmlExporter::AddAdjacentSpace(TiXmlElement& surface, const SESpace* space, const std::vector<AcGePoint3d>& loop) {
  const auto id = m_spaceIds.find(space);
  if (!space || id == m_spaceIds.end())
    return; // a space the document does not hold gets no reference rather than an empty one
  Child(surface, "AdjacentSpaceId")->SetAttribute("spaceIdRef", id->second.c_str());
  TiXmlElement boundary("SpaceBoundary");
  boundary.SetAttribute("surfaceIdRef", surface.Attribute("id"));
  WriteTurnedPlanar(boundary, loop);
  std::string text;
  GbXmlAppendPrinted(text, boundary, 4);
  m_spaces[m_spaceAt.at(space)].boundaries.push_back(m_spaceText.Append(text));
}

void GbXmlExporter::WriteWalls() {
  XList<SEStorey>& storeys = m_pBuilding->GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    SEStorey& st = storeys[i];
    XList<SEWall>& walls = st.GetWalls();
    for (int j = 0; j < walls.Length(); ++j) {
      SEWall& w = walls[j];
      const char* type = "ExteriorWall";
      if (w.HasFeature(SEEnclosure::kVirtual))
        type = "Air";
      else if ((w.GetLeftSpace() && w.GetLeftSpace() == w.GetRightSpace()) || w.GetEnclosureType() != 1)
        type = "InteriorWall";
      TiXmlElement* e = NewSurface(type, w.GetApplyStructId());
      SGbXmlSurfaceNameParts parts;
      parts.mode = 'W';
      parts.orientation = static_cast<int>(w.CalOrientType1());
      if (w.GetLeftSpace())
        parts.firstCode = w.GetLeftSpace()->GetCode();
      if (w.GetRightSpace())
        parts.secondCode = w.GetRightSpace()->GetCode();
      parts.belowGround = st.GetStoreyIndex() < 0;
      parts.exteriorWall = std::string(type) == "ExteriorWall";
      parts.number = m_nSurface++;
      const std::string name = GbXmlSurfaceName(parts);
      Text(*e, "Name", name);
      const SESpace* first = w.GetLeftSpace() ? w.GetLeftSpace() : w.GetRightSpace();
      const Loop pts = TurnedAwayFrom(first, PolylineLoop(w.GetPolygon()));
      AddAdjacentSpace(*e, w.GetLeftSpace(), pts);
      AddAdjacentSpace(*e, w.GetRightSpace(), pts);
      WriteSurfaceRect(*e, pts, LoopNormal(pts));
      WriteTurnedPlanar(*e, pts);
      WriteOpenings(*e, w, pts, name, true);
      Text(*e, "CADObjectId", CadObjectId(w, &st));
      ExtSurface(*e, w);
      EndSurface();
    }
  }
}

void GbXmlExporter::WriteFloors() {
  auto typeOf = [](SEFloor& f, const SEStorey& st) {
    if (st.GetStoreyIndex() < 0)
      return "UndergroundSlab";
    if (f.GetUpSpace()) {
      if (f.GetDownSpace())
        return "InteriorFloor";
      // A floor over outside air (an upper storey standing out, a bay's bottom plate) is exposed;
      // one on the ground of a storey above ground stands on grade.
      return f.GetEnclosureType() == SEEnclosure::kOverhangFloor ? "ExposedFloor" : "SlabOnGrade";
    }
    return f.GetDownSpace() ? "Roof" : "Shade";
  };
  auto write = [&](SEFloor& f, SEStorey& spaceStorey, bool ceiling) {
    // A floor between two storeys is the upper one's: its own storey decides below ground.
    const SEStorey& st = f.GetStorey() ? *f.GetStorey() : spaceStorey;
    const char* type = typeOf(f, st);
    const bool roof = std::string(type) == "Roof";
    const Loop whole = FloorTurnedAwayFrom(f, PolylineLoop(f.GetPolygon()));
    // A roof under dormers leaves out what they cover: their own faces close the roof there.
    std::vector<Loop> pieces = {whole};
    if (roof && f.GetStorey())
      if (const std::vector<XPoly2D>& covered = DormerFootprintsOf(*f.GetStorey()); !covered.empty()) {
        pieces.clear();
        for (const GbXmlLoop& piece : CutByFootprints(AsXLoop(whole), covered))
          pieces.push_back(AsLoop(piece));
      }
    for (size_t k = 0; k < pieces.size(); ++k) {
      const Loop& pts = pieces[k];
      TiXmlElement* e = NewSurface(type, f.GetApplyStructId());
      SGbXmlSurfaceNameParts parts;
      parts.mode = roof ? 'R' : 'F';
      parts.orientation = static_cast<int>(f.CalOrientType1());
      if (f.GetUpSpace())
        parts.firstCode = f.GetUpSpace()->GetCode();
      if (f.GetDownSpace())
        parts.secondCode = f.GetDownSpace()->GetCode();
      parts.belowGround = st.GetStoreyIndex() < 0;
      parts.number = m_nSurface++;
      const std::string name = GbXmlSurfaceName(parts);
      Text(*e, "Name", name);
      AddAdjacentSpace(*e, f.GetUpSpace(), pts);
      if (ceiling)
        AddAdjacentSpace(*e, f.GetDownSpace(), pts);
      WriteSurfaceRect(*e, pts, LoopNormal(pts));
      WriteTurnedPlanar(*e, pts);
      // The element's openings go with its first piece.
      if (ceiling && k == 0)
        WriteOpenings(*e, f, pts, name, false);
      const SESpace* owner = f.GetUpSpace() ? f.GetUpSpace() : f.GetDownSpace();
      Text(*e, "CADObjectId", owner ? CadObjectId(*owner, owner->GetStorey()) : std::string());
      // The element is its first piece; the others are no element of their own.
      if (k == 0)
        ExtSurface(*e, f, pieces.size() != 1 || pieces[0] != whole ? &whole : nullptr);
      else
        ExtRole(e->Attribute("id"), "piece");
      EndSurface();
    }
  };
  XList<SEStorey>& storeys = m_pBuilding->GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    SEStorey& st = storeys[i];
    XList<SESpace>& spaces = st.GetSpaces();
    for (int j = 0; j < spaces.Length(); ++j) {
      SESpace& s = spaces[j];
      if (s.HasFeature(kSpaceNoFloor))
        continue;
      DStack<SEFloor>& floors = s.GetFloors();
      for (int k = 0; k < floors.Length(); ++k)
        if (SEFloor* f = floors[k]; f && !f->GetDownSpace())
          write(*f, st, false);
      DStack<SEFloor>& ceilings = s.GetCeilings();
      for (int k = 0; k < ceilings.Length(); ++k)
        if (SEFloor* f = ceilings[k])
          write(*f, st, true);
    }
  }
}

const std::vector<XPoly2D>& GbXmlExporter::DormerFootprintsOf(const SEStorey& storey) {
  const auto it = m_dormerFootprints.find(&storey);
  if (it != m_dormerFootprints.end())
    return it->second;
  return m_dormerFootprints[&storey] = DormerFootprints(storey);
}

// A roof-closing face of a storey: "Roof", turned away from its space, named in roof mode.
TiXmlElement* GbXmlExporter::WriteRoofFace(const Loop& pts, const SESpace* space, int structId, std::string& name) {
  TiXmlElement* e = NewSurface("Roof", structId);
  SGbXmlSurfaceNameParts parts;
  parts.mode = 'R';
  parts.orientation = 4;
  if (space)
    parts.secondCode = space->GetCode();
  parts.number = m_nSurface++;
  name = GbXmlSurfaceName(parts);
  Text(*e, "Name", name);
  AddAdjacentSpace(*e, space, pts);
  WriteSurfaceRect(*e, pts, LoopNormal(pts));
  WriteTurnedPlanar(*e, pts);
  return e;
}

void GbXmlExporter::WriteRoofClosures() {
  XList<SEStorey>& storeys = m_pBuilding->GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    SEStorey& st = storeys[i];
    const SEStorey* below = st.GetPrevStorey();
    // The construction of the storey's roof stands for faces that have none of their own.
    int roofStruct = -1;
    for (int k = 0; k < st.GetFloors().Length() && roofStruct < 0; ++k)
      if (st.GetFloors()[k].IsRoofEnclosure())
        roofStruct = st.GetFloors()[k].GetApplyStructId();
    std::string name;
    for (const SGbXmlFace& g : RoofGableFaces(st)) {
      TiXmlElement* e = WriteRoofFace(AsLoop(g.loop), g.space, roofStruct, name);
      Text(*e, "CADObjectId", g.space ? CadObjectId(*g.space, g.space->GetStorey()) : std::string());
      ExtRole(e->Attribute("id"), "gable");
      EndSurface();
    }
    const XList<SEDormer>& dormers = st.GetDormers();
    for (int d = 0; d < dormers.Length(); ++d) {
      const SEDormer& dormer = dormers[d];
      const SESpace* space = GbXmlSpaceAt(below, dormer.GetInnerLoc2D());
      const int wallStruct = dormer.GetWallStructIdRaw() >= 0 ? dormer.GetWallStructIdRaw() : roofStruct;
      const int topStruct = dormer.GetRoofStructIdRaw() >= 0 ? dormer.GetRoofStructIdRaw() : roofStruct;
      const std::string cadId = space ? CadObjectId(*space, space->GetStorey()) : std::string();
      for (int k = 0; k < dormer.GetPolyRoof().Length(); ++k) {
        TiXmlElement* e =
            WriteRoofFace(TurnedAwayFrom(space, PolylineLoop(dormer.GetPolyRoof()[k])), space, topStruct, name);
        Text(*e, "CADObjectId", cadId);
        ExtRole(e->Attribute("id"), "dormer");
        EndSurface();
      }
      for (const AcDbPolyline* wall : {&dormer.GetPolyFrontWall(), &dormer.GetPolySideWall1(), &dormer.GetPolySideWall2()}) {
        const Loop pts = PolylineLoop(*wall);
        if (pts.size() < 3)
          continue;
        // The dormer's walls look out of it, away from where it meets the roof.
        Loop turned = TurnedAwayFrom(nullptr, pts);
        const GbXmlLoop x = AsXLoop(turned);
        XPoint n = GbXmlVectorArea(x);
        XPoint centre(0.0, 0.0, 0.0);
        for (const XPoint& p : x)
          centre += p;
        centre = centre / static_cast<double>(x.size());
        const XPoint in = XPoint(dormer.GetInnerLoc2D().x, dormer.GetInnerLoc2D().y, centre.z) - centre;
        if (n.x * in.x + n.y * in.y > 0.0)
          std::reverse(turned.begin(), turned.end());
        TiXmlElement* e = WriteRoofFace(turned, space, wallStruct, name);
        if (wall == &dormer.GetPolyFrontWall() && dormer.GetPolyWin().numVerts() >= 3)
          WriteDormerWindow(*e, dormer, turned, name);
        Text(*e, "CADObjectId", cadId);
        ExtRole(e->Attribute("id"), "dormer");
        EndSurface();
      }
    }
  }
}

void GbXmlExporter::WriteDormerWindow(TiXmlElement& surface, const SEDormer& dormer, const Loop& host,
                                      const std::string& surfaceName) {
  const AcGeVector3d normal = LoopNormal(host);
  const int k = m_nOpening++;
  TiXmlElement* e = Child(surface, "Opening");
  e->SetAttribute("id", StrFormat("%s-op-%d", surface.Attribute("id"), k).c_str());
  e->SetAttribute("openingType", "OperableWindow");
  Text(*e, "Name", StrFormat("%s-W-%d", surfaceName.c_str(), k));
  TWorkSet* ws = m_pBuilding->GetWorkSet();
  if (TMatStruct* s = ws ? ws->m_structLib.GetStruct(dormer.GetWinStructIdRaw(), nullptr) : nullptr)
    Number(*e, "U-value", s->GetUValue(0), 3, "WPerSquareMeterK");
  const Loop pts = TurnedAlong(PolylineLoop(dormer.GetPolyWin()), normal);
  WriteOpeningRect(*e, pts, host, normal);
  WriteTurnedPlanar(*e, pts);
}

void GbXmlExporter::WriteOpenings(TiXmlElement& surface, SEMainEnclosure& host, const Loop& hostPts,
                                  const std::string& surfaceName, bool wallPass) {
  const AcGeVector3d normal = LoopNormal(hostPts);
  XList<SEOpening>& openings = host.GetOpenings();
  for (int i = 0; i < openings.Length(); ++i) {
    SEOpening& o = openings[i];
    const int k = m_nOpening++;
    TiXmlElement* e = Child(surface, "Opening");
    e->SetAttribute("id", StrFormat("%s-op-%d", surface.Attribute("id"), k).c_str());
    e->SetAttribute("openingType", OpeningType(o));
    TWorkSet* ws = m_pBuilding->GetWorkSet();
    TMatStruct* product = ws ? ws->m_structLib.GetStruct(o.GetApplyStructId(), nullptr) : nullptr;
    // The opening's product, as its host refers to its own construction.
    if (product) {
      e->SetAttribute("constructionIdRef", StrFormat("G%d", o.GetApplyStructId()).c_str());
      m_structsUsed[o.GetApplyStructId()] = true;
    }
    Text(*e, "Name", StrFormat("%s-W-%d", surfaceName.c_str(), k));
    if (product)
      Number(*e, "U-value", product->GetUValue(0), 3, "WPerSquareMeterK");
    Number(*e, "ShadingCoeff", o.GetSelfSC(), 3, "Fraction");
    // An opening turns as its host does.
    Loop pts = TurnedAlong(PolylineLoop(o.GetPolygon()), normal);
    WriteOpeningRect(*e, pts, hostPts, normal);
    if (wallPass && (host.HasFeature(SEEnclosure::kCurtainWall) || o.HasFeature(SEEnclosure::kCurtainWall)) &&
        ElementHeight(o) + kHeightMargin < ElementHeight(host))
      for (AcGePoint3d& p : pts)
        p.z += kOpeningLift;
    WriteTurnedPlanar(*e, pts);
    ExtOpening(*e, o);
    // A window's external shading device: its faces follow the host surface.
    if (o.IsWindow2()) {
      auto& window = static_cast<SEWindow&>(o);
      window.RefreshGeoCache();
      if (window.GetShading()) {
        const XList<X3DFace>& faces = window.GetGeoCach().GetFaces();
        // The device is the window's (the extension carries it): its faces shade, but are no
        // obstacle of their own for a reader that knows the device.
        for (int f = 0; f < faces.Length(); ++f)
          if (const std::string face = WriteShadeFace(FaceLoop(faces[f])); !face.empty())
            ExtRole(face, "device");
      }
      window.ClearGeoCache();
    }
  }
}

std::string GbXmlExporter::WriteShadeFace(const Loop& face) {
  if (face.size() < 3)
    return {};
  TiXmlElement e("Surface");
  const std::string id = StrFormat("su-%d", m_nSurface++);
  e.SetAttribute("id", id.c_str());
  e.SetAttribute("surfaceType", "Shade");
  // The schema asks every surface for a construction: shades refer to one that only names them.
  e.SetAttribute("constructionIdRef", kShadeConstruction);
  m_bShades = true;
  WritePlanar(e, face);
  // A face made while its host is being made (a window's shading device) follows the host.
  if (m_surface) {
    GbXmlAppendPrinted(m_afterSurface, e, 2);
  } else {
    std::string text;
    GbXmlAppendPrinted(text, e, 2);
    m_surfaceText.Append(text);
  }
  return id;
}

void GbXmlExporter::WriteShades() {
  DList<SEBuildingOutline>& outlines = m_pBuilding->GetOtherBuildings();
  for (int i = 0; i < outlines.Length(); ++i) {
    const SEBuildingOutline& b = *outlines[i];
    // Arcs of the outline become straight pieces within the standard's arc precision.
    XPoly2D outline = b.GetOutline();
    outline.Disperse1(ArcTolerance(m_pBuilding));
    const double bottom = b.GetBottom(), top = b.GetTopElev();
    WriteShadeFace(OutlineLoop(outline, bottom));
    WriteShadeFace(OutlineLoop(outline, top));
    const size_t n = outline.GetCount();
    for (size_t h = 0; h < n; ++h) {
      const XPoint& a = outline[h];
      const XPoint& c = outline[(h + 1) % n];
      WriteShadeFace({{a.x, a.y, bottom}, {c.x, c.y, bottom}, {c.x, c.y, top}, {a.x, a.y, top}});
    }
  }
  auto writeObjects = [&](DList<SEComplexObject3d>& objects) {
    for (int i = 0; i < objects.Length(); ++i) {
      const XList<X3DFace>& faces = objects[i]->GetFaces();
      for (int f = 0; f < faces.Length(); ++f)
        WriteShadeFace(FaceLoop(faces[f]));
    }
  };
  writeObjects(m_pBuilding->GetOtherShades());
  XList<SEStorey>& storeys = m_pBuilding->GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i)
    writeObjects(storeys[i].GetShades());
}

namespace {

// The decrement ratio below which an underground construction is left out of the make-up.
constexpr double kMinUndergroundBelta = 0.055;
constexpr double kMaxInertiaIndex = 8.0;

// A layer of the make-up: at least 1 mm of a material that counts.
bool CountedLayer(const TMatLayer& layer) {
  const TMaterial* m = layer.GetMaterial();
  return layer.GetThick() >= 1 && m && !m->IsIgnored();
}

// The construction as the document describes it: a copy whose layers follow its K and D (an
// underground construction keeps its layers), in the library's group; null when it is left out.
std::unique_ptr<TMatStruct> MakeUpOf(TMatStruct& st) {
  if (st.GetLayers().GetLength() == 0)
    return nullptr;
  auto copy = std::make_unique<TMatStruct>(st);
  copy->SetParent(st.GetParent());
  const bool underground = copy->IsUnderGndStruct();
  if (!underground)
    copy->SetKD(st.GetUValue(0), st.GetDValue());
  if (underground) {
    if (copy->NeedCalcGroundK())
      copy->CalUValue();
    const double belta =
        TPeriodicThermal::Belta(copy->GetRou(true), copy->OnlyGetUValue(), TPeriodicThermal(*copy).CalcV());
    if (belta < kMinUndergroundBelta)
      return nullptr;
  }
  if (copy->GetDValue() > kMaxInertiaIndex)
    return nullptr;
  return copy;
}

} // namespace

void GbXmlExporter::WriteConstructions(TiXmlElement& root) {
  TWorkSet* ws = m_pBuilding->GetWorkSet();
  // The used constructions of the library in library order, each with its make-up.
  struct SUsed {
    TMatStruct* st;
    std::unique_ptr<TMatStruct> makeUp;
  };
  std::vector<SUsed> used;
  if (ws) {
    const std::set<int> ids = m_pBuilding->GetStructIdsUsed();
    ws->m_structLib.ForEachStruct([&](TMatStruct& st) {
      if (int id = 0; ParseWholeInt(st.GetIdText(), id) && ids.count(id))
        if (std::unique_ptr<TMatStruct> makeUp = MakeUpOf(st))
          used.push_back({&st, std::move(makeUp)});
    });
  }

  // Materials: one per (material name, thickness).
  std::map<std::pair<std::string, int>, int> materials;
  for (const SUsed& u : used) {
    const TMultiMat& layers = u.makeUp->GetLayers();
    for (long k = 0; k < layers.GetLength(); ++k) {
      const TMatLayer& layer = layers.GetAt(k);
      if (!CountedLayer(layer))
        continue;
      const TMaterial& m = *layer.GetMaterial();
      const auto key = std::make_pair(m.GetName(), layer.GetThick());
      if (materials.count(key))
        continue;
      const int number = m_nMaterial++;
      materials[key] = number;
      TiXmlElement* e = Child(root, "Material");
      const std::string id = StrFormat("M%d", number);
      e->SetAttribute("id", id.c_str());
      Text(*e, "Name", id);
      if (!g_nGbXmlNoChinese)
        Text(*e, "Description", m.GetName());
      Number(*e, "Thickness", layer.GetThick() * 0.001, 3, "Meters");
      Number(*e, "Conductivity", m.GetConductivity(), 3, "WPerMeterK");
      Number(*e, "Density", m.GetDensity(), 3, "KgPerCubicM");
      Number(*e, "SpecificHeat", m.GetSpecificHeat(), 3, "JPerKgK");
    }
  }

  // Layers, linked in the order of the construction ids' texts.
  std::map<std::string, std::unique_ptr<TiXmlElement>> layerElements;
  for (const SUsed& u : used) {
    const std::string id = "L" + u.st->GetIdText();
    auto e = std::make_unique<TiXmlElement>("Layer");
    e->SetAttribute("id", id.c_str());
    Text(*e, "Name", id);
    if (!g_nGbXmlNoChinese)
      Text(*e, "Description", u.st->GetName());
    Text(*e, "InsideAirFilmResistance", "0.11")->SetAttribute("unit", "SquareMeterKPerW");
    int count = 0;
    const TMultiMat& layers = u.makeUp->GetLayers();
    for (long k = 0; k < layers.GetLength(); ++k) {
      const TMatLayer& layer = layers.GetAt(k);
      if (!CountedLayer(layer))
        continue;
      const int number = materials.at(std::make_pair(layer.GetMaterial()->GetName(), layer.GetThick()));
      Child(*e, "MaterialId")->SetAttribute("materialIdRef", StrFormat("M%d", number).c_str());
      ++count;
    }
    if (count > 0)
      layerElements[u.st->GetIdText()] = std::move(e);
  }
  for (auto& [id, e] : layerElements)
    root.LinkEndChild(e.release());

  // Constructions: those with layers, then every other one a surface refers to, without layers.
  auto writeConstruction = [&](const std::string& idText, TMatStruct* st, bool withLayers) {
    TiXmlElement* e = Child(root, "Construction");
    e->SetAttribute("id", ("G" + idText).c_str());
    Text(*e, "Name", "G" + idText);
    if (!st)
      return; // a construction the library lacks: its id stays resolvable, no value is made up
    if (!g_nGbXmlNoChinese)
      Text(*e, "Description", st->GetName());
    Number(*e, "U-value", st->GetUValue(0), 3, "WPerSquareMeterK");
    const double rho = st->GetRou(true);
    Number(*e, "Absorptance", rho, 6, "Fraction")->SetAttribute("type", "ExtSolar");
    Number(*e, "Absorptance", 1.0 - rho, 6, "Fraction")->SetAttribute("type", "IntSolar");
    // Surface 1 of a layer faces away from the building's inside, surface 2 towards it.
    TiXmlElement* ext = Number(*e, "Reflectance", 1.0 - rho, 6, "Fraction");
    ext->SetAttribute("type", "ExtSolar");
    ext->SetAttribute("surfaceType", "1");
    TiXmlElement* in = Number(*e, "Reflectance", rho, 6, "Fraction");
    in->SetAttribute("type", "IntSolar");
    in->SetAttribute("surfaceType", "2");
    if (withLayers)
      Child(*e, "LayerId")->SetAttribute("layerIdRef", ("L" + idText).c_str());
  };
  std::set<std::string> written;
  for (const SUsed& u : used)
    if (layerElements.count(u.st->GetIdText()) && written.insert("G" + u.st->GetIdText()).second)
      writeConstruction(u.st->GetIdText(), u.st, true);
  for (const auto& [id, refers] : m_structsUsed) {
    (void)refers;
    const std::string idText = StrFormat("%d", id);
    if (written.insert("G" + idText).second)
      writeConstruction(idText, ws ? ws->m_structLib.GetStruct(id, nullptr) : nullptr, false);
  }
  if (m_bShades) {
    TiXmlElement* e = Child(root, "Construction");
    e->SetAttribute("id", kShadeConstruction);
    Text(*e, "Name", kShadeConstruction);
  }
}

void GbXmlExporter::WriteZones(TiXmlElement& root) {
  TWorkSet* ws = m_pBuilding->GetWorkSet();
  const auto* types = ws ? dynamic_cast<const CWorkSetRoomTypes*>(ws->GetRoomTypes()) : nullptr;
  CCurEnvSetting* env = GetCurEnvSettingPtr();
  for (const auto& [usage, id] : m_zoneIds) {
    TiXmlElement* e = Child(root, "Zone");
    e->SetAttribute("id", id.c_str());
    Text(*e, "Name", id);
    if (!g_nGbXmlNoChinese)
      Text(*e, "Description", usage);
    const CPrRoomType* type = types ? types->List().GetRoomType(usage.c_str()) : nullptr;
    if (type) {
      // The fresh-air unit of the room type decides which flow form is written.
      const double flow = type->GetFreshAirFlow2(true);
      switch (type->FAFUnit) {
      case CPrRoomType::UT_TOTAL:
        Number(*e, "Flow", flow, 6, "CubicMPerHr");
        break;
      case CPrRoomType::UT_PER_PERSON:
        Number(*e, "FlowPerPerson", flow, 6, "CubicMPerHr");
        break;
      case CPrRoomType::UT_PER_AREA:
        Number(*e, "FlowPerArea", flow, 6, "CubicMPerHourPerSquareM");
        break;
      case CPrRoomType::UT_AIR_CHANGE:
        Number(*e, "AirChangesPerHour", flow, 1);
        break;
      default:
        break;
      }
      Number(*e, "DesignHeatT", type->GetWinterTemp2(true), 0, "C");
      Number(*e, "DesignCoolT", type->GetSummerTemp2(true), 0, "C");
    } else {
      Text(*e, "AirChangesPerHour", "1");
      if (env) {
        const CCurEnvSetting::DesignParm design = env->GetDefaultRoomParm();
        Number(*e, "DesignHeatT", design.v[0], 0, "C");
        Number(*e, "DesignCoolT", design.v[2], 0, "C");
      }
    }
  }
}

std::string GbXmlExporter::DocumentText() const { return m_text; }

namespace {

// Appends `text` to `file` in the output encoding; false with `why` set when a character has no code
// in it or the file refused the bytes.
bool WriteEncoded(AtomicFileWriter& file, std::string_view text, const std::string& path, std::string& why) {
  std::string bytes;
  if (!XmlOutputBytes(text, bytes, &why)) {
    why = path + ": " + why;
    return false;
  }
  if (!file.Write(bytes)) {
    why = file.GetError();
    return false;
  }
  return true;
}

// The file at `path` written by `fill` and put in place whole, or not at all: false with `error` set
// (the reason `fill` gave, else the file's).
bool WriteWholeFile(const std::string& path, std::string& error,
                    const std::function<bool(AtomicFileWriter&, std::string& why)>& fill) {
  if (path.empty()) {
    error = "no file chosen";
    return false;
  }
  AtomicFileWriter file(path);
  if (!file.IsOpen()) {
    error = file.GetError();
    return false;
  }
  std::string why;
  if (!fill(file, why) || !file.Commit()) {
    error = why.empty() ? file.GetError() : why;
    return false;
  }
  return true;
}

} // namespace

bool GbXmlExporter::SaveDocument(const std::string& path, std::string& error) const {
  // Encoded a piece of about a megabyte at a time, each ending at a line's end, where no character
  // is split.
  return WriteWholeFile(path, error, [&](AtomicFileWriter& file, std::string& why) {
    constexpr std::size_t kPiece = std::size_t(1) << 20;
    const std::string_view text = m_text;
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = at + kPiece < text.size() ? text.find('\n', at + kPiece) : std::string_view::npos;
      end = end == std::string_view::npos ? text.size() : end + 1;
      if (!WriteEncoded(file, text.substr(at, end - at), path, why))
        return false;
      at = end;
    }
    return true;
  });
}

bool GbXmlExporter::ExportDocument(const std::string& path, std::string& error) {
  return ExportDocument(path, error, kGbXmlMaxFileBytes);
}

bool GbXmlExporter::ExportDocument(const std::string& path, std::string& error, long long maxBytes) {
  return WriteWholeFile(path, error, [&](AtomicFileWriter& file, std::string& why) {
    long long size = 0;
    const bool made = WriteDocument([&](std::string_view text) {
      std::string bytes;
      if (!XmlOutputBytes(text, bytes, &why)) {
        why = path + ": " + why;
        return false;
      }
      // Past the limit nothing more is written: the rest is only counted.
      const bool fits = size + static_cast<long long>(bytes.size()) <= maxBytes;
      size += static_cast<long long>(bytes.size());
      if (fits && !file.Write(bytes)) {
        why = file.GetError();
        return false;
      }
      return true;
    });
    if (made && size > maxBytes) {
      why = StrFormat("%s: 导出的gbXML文件有%lld字节, 大于本软件读入gbXML文件的上限%lld字节: DRGB与模型读入不能读入它, 未导出",
                      path.c_str(), size, maxBytes);
      return false;
    }
    return made;
  });
}
