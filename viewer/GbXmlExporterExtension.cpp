// GbXmlExporterExtension.cpp - the records of the suite's gbXML extension that the export writes: what
// the model holds beyond the schema's elements, so that the suite reads its own file back as the
// model it wrote (model/GbXmlExtension.h; docs/gbxml.md lists the records).
//
// The model is in metres, north up, as the document's geometry; lengths of the records are metres.
#include "viewer/GbXmlExporter.h"

#include "model/GbXmlExtension.h"
#include "model/SEBaywinData.h"
#include "model/SEBuilding.h"
#include "model/SEColumn.h"
#include "model/SEDoor.h"
#include "model/SEDormer.h"
#include "model/SEFloor.h"
#include "model/SEOpening.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"
#include "records/SEExtShading.h"

#include "cad/AcDbPolyline.h"

#include "base/StrFormat.h"

#include <tinyxml.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Decimals of the values from which the reader makes geometry again (metres: a thousandth of a
// micrometre), so that the geometry it makes is the one written.
constexpr int kExactDecimals = 9;
// Decimals of a unit normal: the plane a reader lays a face's points into tilts by no more than this.
constexpr int kNormalDecimals = 15;

// A number to `decimals` (C locale), without the sign of a value that rounds to nothing.
std::string Decimal(double v, int decimals) {
  // A value too small for the decimals asked prints as zero with a minus sign: -0.0000004 to six
  // decimals gives "-0.000000". Such a text holds nothing but '-', '0' and '.', so its sign is
  // dropped, while "-0.500000" stops the search at the 5 and keeps it.
  std::string text = StrFormat("%.*f", decimals, v);
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
    text.erase(0, 1);
  return text;
}

// Three numbers separated by blanks.
std::string Triple(const XPoint& p, int decimals) {
  return Decimal(p.x, decimals) + " " + Decimal(p.y, decimals) + " " + Decimal(p.z, decimals);
}
std::string Triple(const AcGeVector3d& v, int decimals) { return Triple(XPoint(v.x, v.y, v.z), decimals); }

// A loop of world points as "x y z x y z ...", metres to six decimals (or `decimals`).
std::string PointsText(const std::vector<AcGePoint3d>& pts, int decimals = 6) {
  // The blank goes in front of each point but the first, so the text has no blank at either end
  // and an empty loop gives an empty text.
  std::string s;
  for (const AcGePoint3d& p : pts)
    s += (s.empty() ? "" : " ") + Triple(XPoint(p.x, p.y, p.z), decimals);
  return s;
}

// The vertices in the polyline's own order. A vertex that cannot be read is skipped, so the result
// may be shorter than numVerts(), and only positions are taken: the bulge of an arc segment is not
// carried.
std::vector<AcGePoint3d> PolylinePoints(const AcDbPolyline& pl) {
  std::vector<AcGePoint3d> pts;
  for (unsigned i = 0; i < pl.numVerts(); ++i) {
    AcGePoint3d p;
    if (pl.getPointAt(i, p) == Acad::eOk)
      pts.push_back(p);
  }
  return pts;
}

// Only x and y are written; a caller that needs the height of the outline has to write it
// separately, as ExtStoreys does with a column's "elevation".
std::string PlanText(const XPoly2D& poly) {
  std::string s;
  for (size_t i = 0; i < poly.GetCount(); ++i)
    s += (s.empty() ? "" : " ") + Decimal(poly[i].x, 6) + " " + Decimal(poly[i].y, 6);
  return s;
}

// The index of `c` in the storey's columns; -1 when it is not one of them.
int ColumnIndex(SEStorey* storey, const SEColumn* c) {
  if (!storey || !c)
    return -1;
  XList<SEColumn>& columns = storey->GetColumns();
  // Columns are compared by address, so a copy of a column is not found. The index is the column's
  // place among the Column elements of the storey's record, because ExtStoreys walks this same
  // list in the same order.
  for (int i = 0; i < columns.Length(); ++i)
    if (&columns[i] == c)
      return i;
  return -1;
}

// Type, movable flag and glass distance are written for every device; the type then decides which
// further attributes follow. Empty texts are left out.
void WriteShading(TiXmlElement& parent, const SEExtShading& s) {
  TiXmlElement* e = GbXmlExtAppend(parent, "Shading");
  GbXmlExtSetInt(*e, "type", s.GetShadingType());
  GbXmlExtSetInt(*e, "movable", s.Acti);
  GbXmlExtSetNumber(*e, "glassDistance", s.m_dGlsDistExt);
  if (!s.Name.empty())
    GbXmlExtSetText(*e, "name", s.Name);
  // Only the group of values belonging to the device's type is written; what the other groups hold
  // is dropped. A type without a case here keeps just the common attributes above.
  switch (s.GetShadingType()) {
  case SEExtShading::kSlab:
    GbXmlExtSetNumber(*e, "Ah", s.Slab.Ah);
    GbXmlExtSetNumber(*e, "Eh", s.Slab.Eh);
    GbXmlExtSetNumber(*e, "Av", s.Slab.Av);
    GbXmlExtSetNumber(*e, "Ev", s.Slab.Ev);
    GbXmlExtSetNumber(*e, "Dh", s.Slab.Dh);
    GbXmlExtSetNumber(*e, "nStar", s.Slab.nStar);
    GbXmlExtSetInt(*e, "balcony", s.Slab.BalcShad);
    break;
  case SEExtShading::kShutter:
    GbXmlExtSetInt(*e, "blades", s.Shutter.Type);
    GbXmlExtSetNumber(*e, "extrude", s.Shutter.Extrude);
    GbXmlExtSetNumber(*e, "spacing", s.Shutter.Spacing);
    GbXmlExtSetNumber(*e, "droop", s.Shutter.Droop);
    GbXmlExtSetNumber(*e, "initDist", s.Shutter.InitDist);
    GbXmlExtSetInt(*e, "count", s.Shutter.iCount);
    break;
  case SEExtShading::kUserInput:
    GbXmlExtSetNumber(*e, "summerSC", s.UserInput.SummerSC);
    GbXmlExtSetNumber(*e, "winterSC", s.UserInput.WinterSC);
    GbXmlExtSetInt(*e, "allCover", s.UserInput.IfAllCover);
    GbXmlExtSetNumber(*e, "transparency", s.UserInput.Transparency);
    if (!s.UserInput.Desc.empty())
      GbXmlExtSetText(*e, "desc", s.UserInput.Desc);
    if (!s.UserInput.ManuInfo.empty())
      GbXmlExtSetText(*e, "maker", s.UserInput.ManuInfo);
    break;
  default:
    break;
  }
}

} // namespace

// The parent is made on first use and then kept for the whole export. Records appended before the
// next EndExt gather under it and are printed together. Its own name never reaches the text, since
// EndExt prints only its children.
TiXmlElement& GbXmlExporter::Ext() {
  if (!m_extRecords)
    m_extRecords = std::make_unique<TiXmlElement>("records");
  m_bExt = true;
  return *m_extRecords;
}

// Moves the finished records from the tree to the extension's text. Every record writer ends with
// this call, so the tree holds one record, or one storey's record, at a time.
void GbXmlExporter::EndExt() {
  if (!m_extRecords || !m_extRecords->FirstChild())
    return;
  // The records are the Model element's children, three levels under the root.
  std::string text;
  for (const TiXmlElement* r = m_extRecords->FirstChildElement(); r; r = r->NextSiblingElement())
    GbXmlAppendPrinted(text, *r, 3);
  m_extText.Append(text);
  // Clear deletes the printed elements: without it the next call would print them again. A pointer
  // got from GbXmlExtAppend before this call must not be used after it.
  m_extRecords->Clear();
}

// Needs the ids of the written storeys and spaces, so m_storeyIds and m_spaceIds must be filled
// before it runs. Each storey is one record with its slabs, dormers, replaced walls and columns
// nested in it.
void GbXmlExporter::ExtStoreys() {
  XList<SEStorey>& storeys = m_pBuilding->GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    SEStorey& st = storeys[i];
    // A storey for which no BuildingStorey was written is not in the map; its record gets an empty
    // id and is told apart by its number.
    const auto id = m_storeyIds.find(&st);
    TiXmlElement* e = GbXmlExtAppend(Ext(), "Storey", id == m_storeyIds.end() ? std::string() : id->second);
    GbXmlExtSetInt(*e, "number", st.GetStoreyIndex());
    GbXmlExtSetNumber(*e, "level", st.GetElevation());
    GbXmlExtSetNumber(*e, "height", st.GetHeight());
    GbXmlExtSetInt(*e, "count", st.GetStoreyCount());
    const XList<AcDbPolyline>& slabs = st.GetRoofSlabs();
    for (int k = 0; k < slabs.Length(); ++k) {
      TiXmlElement* r = GbXmlExtAppend(*e, "RoofSlab");
      // The faces under the slabs are made again from them.
      r->SetAttribute("points", PointsText(PolylinePoints(slabs[k]), kExactDecimals).c_str());
      // The normal goes with the points because it carries more decimals (fifteen against nine)
      // than a plane worked out from the rounded points could give.
      const AcGeVector3d n = slabs[k].normal();
      r->SetAttribute("normal", Triple(n, kNormalDecimals).c_str());
      GbXmlExtSetInt(*r, "colour", slabs[k].colorIndex());
    }
    const XList<SEDormer>& dormers = st.GetDormers();
    for (int k = 0; k < dormers.Length(); ++k) {
      const SEDormer& d = dormers[k];
      const SDormerData& data = d.GetData();
      TiXmlElement* r = GbXmlExtAppend(*e, "Dormer");
      GbXmlExtSetInt(*r, "kind", data.m_nKind);
      // The dormer's faces are made again from these values: they keep every digit that matters.
      GbXmlExtSetNumber(*r, "a", data.a, kExactDecimals);
      GbXmlExtSetNumber(*r, "W", data.W, kExactDecimals);
      GbXmlExtSetNumber(*r, "b", data.b, kExactDecimals);
      GbXmlExtSetNumber(*r, "w", data.w, kExactDecimals);
      GbXmlExtSetNumber(*r, "s", data.s, kExactDecimals);
      GbXmlExtSetNumber(*r, "m", data.m, kExactDecimals);
      // The location is a length and gets nine decimals; the direction gets the fifteen of a unit
      // vector, since an error in it grows with the distance from the base point.
      const XPoint& base = d.GetLocation();
      const XPoint& dir = d.Direction();
      r->SetAttribute("base", Triple(base, kExactDecimals).c_str());
      r->SetAttribute("direction", Triple(dir, kNormalDecimals).c_str());
      GbXmlExtSetText(*r, "label", d.GetLabel());
      GbXmlExtSetInt(*r, "wallStruct", d.GetWallStructIdRaw());
      GbXmlExtSetInt(*r, "roofStruct", d.GetRoofStructIdRaw());
      GbXmlExtSetInt(*r, "windowStruct", d.GetWinStructIdRaw());
    }
    // The walls the calculation's conversions replaced, as they were, at their places among the
    // storey's walls.
    for (SHost& h : m_hosts) {
      // m_hosts holds the walls of all storeys in one list, so those of other storeys are passed
      // over. The Host element itself is the first child of the wrapper kept in `record`.
      if (h.storey != &st || !h.record || !h.record->FirstChildElement())
        continue;
      // The wrapper still owns its Host, and LinkEndChild takes ownership of what it is given,
      // hence the copy. It also leaves m_hosts unchanged, so the same model can be written again.
      TiXmlElement* r = h.record->FirstChildElement()->Clone()->ToElement();
      GbXmlExtSetInt(*r, "index", h.index);
      // The spaces can be named only now, when they have ids; the pointers serve just as keys of
      // the lookup. A side without a space, or whose space was not written, gets no attribute.
      for (const auto& [name, space] : {std::pair<const char*, const SESpace*>{"leftRef", h.left}, {"rightRef", h.right}})
        if (const auto it = space ? m_spaceIds.find(space) : m_spaceIds.end(); it != m_spaceIds.end())
          r->SetAttribute(name, it->second.c_str());
      e->LinkEndChild(r);
    }
    // Every column is written, in list order: the startColumn, endColumn and midColumns of the
    // wall records are places in this sequence, so leaving one out or sorting them would shift
    // those references.
    XList<SEColumn>& columns = st.GetColumns();
    for (int k = 0; k < columns.Length(); ++k) {
      SEColumn& c = columns[k];
      TiXmlElement* r = GbXmlExtAppend(*e, "Column");
      r->SetAttribute("plan", PlanText(c.GetOutline()).c_str());
      // The plan holds no heights, so the outline's level is taken from its first vertex; an empty
      // outline gives 0.
      GbXmlExtSetNumber(*r, "elevation", c.GetOutline().GetCount() > 0 ? c.GetOutline()[0].z : 0.0);
      GbXmlExtSetNumber(*r, "height", c.GetHeight());
      GbXmlExtSetInt(*r, "fortify", c.IsFortify() ? 1 : 0);
      GbXmlExtSetInt(*r, "struct", c.GetStructureId());
      GbXmlExtSetInt(*r, "fireStruct", c.GetFireStructId());
      if (!c.GetLTCorner().empty())
        GbXmlExtSetText(*r, "bridgeCorner", c.GetLTCorner());
      if (!c.GetLTTee().empty())
        GbXmlExtSetText(*r, "bridgeTee", c.GetLTTee());
    }
    EndExt();
  }
}

void GbXmlExporter::ExtSpace(const SESpace& s, const std::string& id) {
  TiXmlElement* e = GbXmlExtAppend(Ext(), "Space", id);
  GbXmlExtSetText(*e, "code", s.GetCode());
  GbXmlExtSetText(*e, "desc", s.GetDesc());
  GbXmlExtSetText(*e, "usage", s.GetUsage());
  // The second usage is written only where it differs from the first, so a missing "usageNF" means
  // that both are the same.
  if (s.GetUsageNF() != s.GetUsage())
    GbXmlExtSetText(*e, "usageNF", s.GetUsageNF());
  if (!s.GetSysLabel().empty())
    GbXmlExtSetText(*e, "system", s.GetSysLabel());
  GbXmlExtSetNumber(*e, "height", s.GetHeight());
  GbXmlExtSetNumber(*e, "axisArea", s.GetAxisAreaM2());
  GbXmlExtSetNumber(*e, "useArea", s.GetUseAreaM2());
  GbXmlExtSetInt(*e, "features", s.GetFeatures());
  GbXmlExtSetInt(*e, "openingRoom", s.GetIfOpeningRoom());
  GbXmlExtSetInt(*e, "balcony", s.GetAoBalc());
  GbXmlExtSetInt(*e, "floorStruct", s.GetFloorStructId());
  GbXmlExtSetInt(*e, "unheatedFloorStruct", s.GetUnHtFloorStructId());
  GbXmlExtSetInt(*e, "exposedFloorStruct", s.GetExFloorStructId());
  GbXmlExtSetInt(*e, "perimeterGroundStruct", s.GetExGroundStructId());
  GbXmlExtSetInt(*e, "innerGroundStruct", s.GetInsideGroundStructId());
  GbXmlExtSetInt(*e, "openingGroundTopStruct", s.GetOpeningGrdTopFlrStructId());
  GbXmlExtSetInt(*e, "topRoofStruct", s.GetTopTopRoofStructId());
  GbXmlExtSetInt(*e, "bottomFloorStruct", s.GetOneFloorBottomStructId());
  EndExt();
}

// Shared by the records of written surfaces and by the Host records made before the conversions.
// The four common values come first, then those of a wall or a floor by the element's actual
// class.
void GbXmlExporter::FillSurfaceRecord(TiXmlElement& r, SEMainEnclosure& e) {
  GbXmlExtSetInt(r, "kind", e.GetEnclosureType());
  GbXmlExtSetInt(r, "struct", e.GetStructureId());
  GbXmlExtSetInt(r, "features", e.GetFeatures());
  GbXmlExtSetInt(r, "orient", e.GetOrientType());
  if (auto* w = dynamic_cast<SEWall*>(&e)) {
    // The wall's base line as it runs (its left and right side), and which of the surface's
    // AdjacentSpaceId elements name its left and right space (1 the first, 2 the second, 0 none):
    // the face's loop tells neither.
    const XPoint& a = w->GetStartPoint();
    const XPoint& b = w->GetEndPoint();
    r.SetAttribute("axis", (Triple(a, 6) + " " + Triple(b, 6)).c_str());
    // A side counts only when its space has an id in m_spaceIds, that is, when the document can
    // refer to it; a space that is present but has no id is treated as none.
    const bool left = w->GetLeftSpace() && m_spaceIds.count(w->GetLeftSpace());
    const bool right = w->GetRightSpace() && m_spaceIds.count(w->GetRightSpace());
    GbXmlExtSetInt(r, "left", left ? 1 : 0);
    // The right space is second only when there is a left one before it. Both sides written give
    // left 1 and right 2; only the right gives 0 and 1; only the left gives 1 and 0. This holds as
    // long as the surface lists its left space first.
    GbXmlExtSetInt(r, "right", right ? (left ? 2 : 1) : 0);
    GbXmlExtSetNumber(r, "sideArea", w->GetExtSurfArea());
    GbXmlExtSetInt(r, "catalog", w->GetCatalog());
    GbXmlExtSetInt(r, "border", w->GetBorder());
    GbXmlExtSetNumber(r, "groundShare", w->GetGroundRatio());
    GbXmlExtSetInt(r, "fireStruct", w->GetAntiFireStructId());
    SEStorey* st = w->GetStorey();
    // Index 0 is a valid column, so the test is for k >= 0; a wall without such a column, or with
    // one not in its storey's list, gets no attribute.
    if (const int k = ColumnIndex(st, w->GetStartColumn()); k >= 0)
      GbXmlExtSetInt(r, "startColumn", k);
    if (const int k = ColumnIndex(st, w->GetEndColumn()); k >= 0)
      GbXmlExtSetInt(r, "endColumn", k);
    // Middle columns keep the wall's order, as in "0 3 4"; one not found in the storey is left out
    // of the list.
    std::string mids;
    for (const SEColumn* c : w->GetMidColumnLst())
      if (const int k = ColumnIndex(st, c); k >= 0)
        mids += StrFormat("%s%d", mids.empty() ? "" : " ", k);
    if (!mids.empty())
      r.SetAttribute("midColumns", mids.c_str());
  } else if (auto* f = dynamic_cast<SEFloor*>(&e)) {
    GbXmlExtSetInt(r, "sideStruct", f->GetSideStructId());
  }
}

void GbXmlExporter::ExtSurface(const TiXmlElement& surface, SEMainEnclosure& e, const std::vector<AcGePoint3d>* whole) {
  // An element made by the conversions gets the role alone, without construction or features,
  // since it is to be made again by converting. KeepReplaced must have filled m_converted by now;
  // with the set empty every element gets its full record.
  if (m_converted.count(&e)) {
    ExtRole(surface.Attribute("id"), "converted");
    return;
  }
  TiXmlElement* r = GbXmlExtAppend(Ext(), "Surface", surface.Attribute("id"));
  FillSurfaceRecord(*r, e);
  if (whole)
    r->SetAttribute("whole", PointsText(*whole, kExactDecimals).c_str());
  EndExt();
}

void GbXmlExporter::ExtRole(const std::string& surfaceId, const char* role) {
  TiXmlElement* r = GbXmlExtAppend(Ext(), "Surface", surfaceId);
  r->SetAttribute("role", role);
  EndExt();
}

void GbXmlExporter::FillOpeningRecord(TiXmlElement& r, SEOpening& o) {
  GbXmlExtSetText(r, "label", o.GetLabel());
  GbXmlExtSetInt(r, "kind", o.GetEnclosureType());
  GbXmlExtSetInt(r, "struct", o.GetStructureId());
  GbXmlExtSetInt(r, "features", o.GetFeatures());
  GbXmlExtSetInt(r, "orient", o.GetOrientType());
  if (auto* d = dynamic_cast<SEDoor*>(&o))
    GbXmlExtSetInt(r, "doorType", d->GetDoorType());
  auto* w = dynamic_cast<SEWindow*>(&o);
  // Shading devices and bay data belong to windows, so the record of a door or a plain opening is
  // complete here.
  if (!w)
    return;
  if (const SEExtShading* s = w->GetShading())
    WriteShading(r, *s);
  if (SEBaywinData* bay = w->GetBaywin()) {
    TiXmlElement* b = GbXmlExtAppend(r, "Bay");
    GbXmlExtSetInt(*b, "kind", bay->GetKind());
    GbXmlExtSetNumber(*b, "depth", bay->GetDepth());
    GbXmlExtSetNumber(*b, "dim2", bay->GetDim2());
    GbXmlExtSetNumber(*b, "dim3", bay->GetDim3());
    GbXmlExtSetInt(*b, "left", bay->GetLeftCorn());
    GbXmlExtSetInt(*b, "right", bay->GetRightCorn());
    GbXmlExtSetNumber(*b, "curveLength", bay->GetCurveLen());
    GbXmlExtSetNumber(*b, "curveArea", bay->GetCurveArea());
    GbXmlExtSetNumber(*b, "addedVolume", bay->GetAddVolumePerArea());
    GbXmlExtSetNumber(*b, "addedSurface", bay->GetAddSurfacePerArea());
    GbXmlExtSetInt(*b, "topStruct", bay->GetTopSlab().GetStructureId());
    GbXmlExtSetInt(*b, "bottomStruct", bay->GetBotSlab().GetStructureId());
    GbXmlExtSetInt(*b, "sideStruct", bay->GetSideSlab().GetStructureId());
  }
}

void GbXmlExporter::ExtOpening(const TiXmlElement& opening, SEOpening& o) {
  TiXmlElement* r = GbXmlExtAppend(Ext(), "Opening", opening.Attribute("id"));
  FillOpeningRecord(*r, o);
  EndExt();
}

// Has to run before the conversions, while the walls still have their original geometry, openings
// and places. Which of them will be replaced is not known yet, so every wall is recorded and
// KeepReplaced drops those that stay.
void GbXmlExporter::RecordBeforeConversion(SEBuilding& b) {
  XList<SEStorey>& storeys = b.GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    SEStorey& st = storeys[i];
    XList<SEWall>& walls = st.GetWalls();
    for (int k = 0; k < walls.Length(); ++k) {
      SEWall& w = walls[k];
      m_before.insert(&w);
      SHost h;
      h.storey = &st;
      h.wall = &w;
      h.index = k;
      h.left = w.GetLeftSpace();
      h.right = w.GetRightSpace();
      // The wrapper is there to give GbXmlExtAppend a parent; the Host becomes its first child,
      // which is where ExtStoreys looks for it.
      h.record = std::make_unique<TiXmlElement>("record");
      TiXmlElement& r = *GbXmlExtAppend(*h.record, "Host");
      FillSurfaceRecord(r, w);
      // These numbers count the AdjacentSpaceId elements of a written surface, which a Host does
      // not have. ExtStoreys gives it leftRef and rightRef from the pointers kept above instead.
      r.RemoveAttribute("left");
      r.RemoveAttribute("right");
      const AcGeVector3d n = w.GetPolygon().normal();
      r.SetAttribute("face", PointsText(PolylinePoints(w.GetPolygon())).c_str());
      r.SetAttribute("normal", Triple(n, kNormalDecimals).c_str());
      GbXmlExtSetText(r, "source", CadObjectId(w, &st));
      XList<SEOpening>& openings = w.GetOpenings();
      for (int o = 0; o < openings.Length(); ++o) {
        SEOpening& op = openings[o];
        TiXmlElement& e = *GbXmlExtAppend(r, "Opening");
        // The window test comes first and the door test second; whatever is neither is written as
        // "opening".
        e.SetAttribute("type", op.IsWindow2() ? "window" : dynamic_cast<SEDoor*>(&op) ? "door" : "opening");
        FillOpeningRecord(e, op);
        const AcGeVector3d on = op.GetPolygon().normal();
        e.SetAttribute("face", PointsText(PolylinePoints(op.GetPolygon())).c_str());
        e.SetAttribute("normal", Triple(on, kNormalDecimals).c_str());
        const XPoint& at = op.GetLocation();
        e.SetAttribute("location", Triple(at, 6).c_str());
        GbXmlExtSetNumber(e, "width", op.GetWidth());
        GbXmlExtSetText(e, "source", CadObjectId(op, &st));
      }
      m_hosts.push_back(std::move(h));
    }
    // Floors are only remembered by address, so that new ones can be recognised afterwards; no
    // Host record is made for them.
    XList<SEFloor>& floors = st.GetFloors();
    for (int k = 0; k < floors.Length(); ++k)
      m_before.insert(&floors[k]);
  }
}

// Reads the storeys of m_pBuilding, which must by now be the building given to
// RecordBeforeConversion. With walls A and B before and A and C after, the record of B is kept,
// that of A is dropped and C is marked as converted.
void GbXmlExporter::KeepReplaced() {
  std::set<const void*> after;
  XList<SEStorey>& storeys = m_pBuilding->GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    for (int k = 0; k < storeys[i].GetWalls().Length(); ++k)
      after.insert(&storeys[i].GetWalls()[k]);
    for (int k = 0; k < storeys[i].GetFloors().Length(); ++k)
      after.insert(&storeys[i].GetFloors()[k]);
  }
  // The kept address is only looked up in the set, never followed, because a replaced wall may no
  // longer exist. The index of a kept record still means the place in the list before the
  // conversions.
  std::erase_if(m_hosts, [&](const SHost& h) { return after.count(h.wall) != 0; });
  for (const void* e : after)
    if (!m_before.count(e))
      m_converted.insert(e);
  // The addresses served only for this comparison and say nothing about a model built later.
  m_before.clear();
}
