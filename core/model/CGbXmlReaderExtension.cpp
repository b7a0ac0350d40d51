// CGbXmlReaderExtension.cpp - the records of the suite's gbXML extension applied to the model read from
// the file (GbXmlExtension.h; docs/gbxml.md lists them): storeys with their roof slabs, dormers and
// columns; spaces; the kinds, constructions and features of the elements; the labels, products,
// shading devices and bay data of the openings.
//
// The model of a file is in millimetres: lengths of the records are scaled by the file's length unit
// as its coordinates are. A record whose values cannot be used is noted and passed over; the element
// then keeps what its gbXML elements tell.
#include "model/CGbXmlReader.h"

#include "model/FaceGeometry.h"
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

#include "base/StrFormat.h"
#include "cad/AcDbPolyline.h"
#include "draftkernel/PolyConvert.h"

#include <tinyxml.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <set>

namespace {

using Ext = CGbXmlExtension;

// Every bit of an element's features word.
constexpr unsigned kAllFeatures = ~0u;

// The points "x y z x y z ..." of an attribute scaled to millimetres; false when the text is not a
// whole number of finite points or a point lies out of range.
bool ReadPoints(const TiXmlElement& e, const char* name, double scale, std::vector<XPoint>& out) {
  // On a false return `out` may still hold the points read before the bad one, so callers look at
  // the result first. With a scale of 1000, "0 0 0 3 0 0" gives (0, 0, 0) and (3000, 0, 0).
  out.clear();
  std::vector<double> v;
  // Seven numbers fail here, as they leave a point incomplete. An empty list of numbers would pass
  // with no points, which is why callers test the count they need themselves.
  if (!Ext::Numbers(e, name, v) || v.size() % 3 != 0)
    return false;
  for (size_t i = 0; i < v.size(); i += 3) {
    const XPoint p(v[i] * scale, v[i + 1] * scale, v[i + 2] * scale);
    // The limit is in millimetres, so it is tested on the scaled values and not on the numbers as
    // written.
    if (std::abs(p.x) > kGbXmlMaxCoord || std::abs(p.y) > kGbXmlMaxCoord || std::abs(p.z) > kGbXmlMaxCoord)
      return false;
    out.push_back(p);
  }
  return true;
}

// A point "x y z" of an attribute, scaled.
std::optional<XPoint> ReadPoint(const TiXmlElement& e, const char* name, double scale) {
  std::vector<XPoint> pts;
  // Exactly one point: six numbers, a valid list for ReadPoints, give nothing here. Directions are
  // read through this too, with a scale of 1.0, because the length unit must not stretch a normal.
  if (!ReadPoints(e, name, scale, pts) || pts.size() != 1)
    return std::nullopt;
  return pts[0];
}

// The face through world points (mm) in the object coordinates of `normal`.
std::unique_ptr<AcDbPolyline> FaceOf(const std::vector<XPoint>& pts, const XPoint& normal) {
  XPointList list;
  for (const XPoint& p : pts)
    list.Append(p);
  XPoly2D poly(list, true);
  // The conversion has to come before the elevation is taken: in object coordinates the points of
  // one plane share their z, in world coordinates those of a sloping roof do not. For the normal
  // (0, 0, 1) a slab at z = 3000 gets the elevation 3000. Only the first point is asked, so the
  // points are expected to lie in one plane.
  PolyWcsToEcs(poly, normal);
  std::unique_ptr<AcDbPolyline> pl(NewPolyline(poly));
  pl->setNormal(AcGeVector3d(normal.x, normal.y, normal.z));
  if (poly.GetCount() > 0)
    pl->setElevation(poly[0].z);
  return pl;
}

void SetFeatures(SEEnclosure& e, unsigned features) {
  // Clearing first makes the record's word replace the old one. Without it the bits would add up:
  // an element with 2 set and a record of 5 would end with 7 instead of 5.
  e.SetFeature(kAllFeatures, false);
  e.SetFeature(features, true);
}

bool ReadShading(const TiXmlElement& r, double scale, SEExtShading& s) {
  const std::optional<int> type = Ext::Int(r, "type");
  // The type is the one value the record must have, as it decides which others are read. The
  // return comes before anything is written to `s`; the other values fall back to a default when
  // missing.
  if (!type || *type < SEExtShading::kNone || *type > SEExtShading::kUserInput)
    return false;
  s.SetShadingType(static_cast<SEExtShading::ShadingType>(*type));
  s.Acti = Ext::Int(r, "movable").value_or(0);
  s.m_dGlsDistExt = Ext::Number(r, "glassDistance").value_or(0.0) * scale;
  s.Name = Ext::Text(r, "name");
  // Only lengths go through this helper. Plain numbers such as nStar, the coefficients and the
  // transparency are read without the scale, or they would change with the file's unit.
  auto length = [&](const char* name, double& v) { v = Ext::Number(r, name).value_or(0.0) * scale; };
  switch (s.GetShadingType()) {
  case SEExtShading::kSlab:
    length("Ah", s.Slab.Ah);
    length("Eh", s.Slab.Eh);
    length("Av", s.Slab.Av);
    length("Ev", s.Slab.Ev);
    length("Dh", s.Slab.Dh);
    s.Slab.nStar = Ext::Number(r, "nStar").value_or(0.0);
    s.Slab.BalcShad = Ext::Int(r, "balcony").value_or(0);
    break;
  case SEExtShading::kShutter:
    s.Shutter.Type = Ext::Int(r, "blades").value_or(0);
    length("extrude", s.Shutter.Extrude);
    length("spacing", s.Shutter.Spacing);
    length("droop", s.Shutter.Droop);
    length("initDist", s.Shutter.InitDist);
    // A missing count becomes -1, the one negative count that CheckRecord lets through, so a
    // written -1 and a missing one read alike.
    s.Shutter.iCount = Ext::Int(r, "count").value_or(-1);
    break;
  case SEExtShading::kUserInput:
    // The two coefficients fall back to 1.0 when missing, while the transparency falls back to
    // 0.0.
    s.UserInput.SummerSC = Ext::Number(r, "summerSC").value_or(1.0);
    s.UserInput.WinterSC = Ext::Number(r, "winterSC").value_or(1.0);
    s.UserInput.IfAllCover = Ext::Int(r, "allCover").value_or(0);
    s.UserInput.Transparency = Ext::Number(r, "transparency").value_or(0.0);
    s.UserInput.Desc = Ext::Text(r, "desc");
    s.UserInput.ManuInfo = Ext::Text(r, "maker");
    break;
  default:
    break;
  }
  return true;
}

// The attributes of the extension that hold texts or ids; every other attribute holds a number or
// a list of numbers.
bool IsTextAttribute(std::string_view record, std::string_view name, const char* value) {
  // A new attribute holding text has to be added to this list. CheckRecord takes a name not found
  // here for a number, and one such refusal makes ReadExtension turn the whole file down.
  static const std::set<std::string_view> texts = {"idRef", "label", "desc", "name", "maker", "code", "usage",
                                                   "usageNF", "system", "role", "source", "leftRef", "rightRef", "bridgeCorner", "bridgeTee",
                                                   "version"};
  // Namespace declarations such as xmlns:x are matched by their first five characters. For "type"
  // the value decides: type="window" has no digit and counts as text, type="3" is tested as a
  // number, and on a Shading record the type is tested whatever it holds.
  if (texts.count(name) || name.substr(0, 5) == "xmlns")
    return true;
  // A host's opening names its type by a word; a shading device by its number.
  return name == "type" && record != "Shading" && value && std::string_view(value).find_first_of("0123456789") ==
                                                               std::string_view::npos;
}

// Sizes that no building has below 0 (lengths, areas and volumes of the model's elements).
bool IsSize(std::string_view name) {
  static const std::set<std::string_view> sizes = {"height", "depth", "dim2", "dim3", "width", "sideArea", "axisArea",
                                                   "useArea", "curveLength", "curveArea", "addedVolume",
                                                   "addedSurface", "glassDistance", "count"};
  return sizes.count(name) > 0;
}

// The refusals of one record's attributes, each a line "<record> line N: attribute a=\"v\": why".
void CheckRecord(const TiXmlElement& e, std::string_view record, std::vector<std::string>& refusals) {
  // The tests run from the general to the particular, and the first that fails ends the work on
  // that attribute, so each attribute adds at most one refusal. The last one, on "kind", also
  // refuses fractions: 2.5 differs from its floor.
  for (const TiXmlAttribute* a = e.FirstAttribute(); a; a = a->Next()) {
    const std::string_view name = a->Name();
    const char* value = a->Value();
    if (IsTextAttribute(record, name, value))
      continue;
    auto refuse = [&](const char* why) {
      // The record name is a string_view that may be cut from a longer name, so it is printed with
      // its length (%.*s) and not as a terminated string.
      refusals.push_back(StrFormat("%.*s 行%d: 属性%s=\"%s\" %s", static_cast<int>(record.size()), record.data(), e.Row(),
                                   a->Name(), value ? value : "", why));
    };
    std::vector<double> numbers;
    // An attribute that is there but holds no number is refused like an unreadable one. The tests
    // below rely on this when they look at numbers[0].
    if (!Ext::Numbers(e, a->Name(), numbers) || numbers.empty()) {
      refuse("不是有限的数");
      continue;
    }
    bool ok = true;
    for (double v : numbers)
      if (std::abs(v) > kGbXmlExtMaxMagnitude) {
        refuse("超出建筑可有的范围");
        // A `continue` inside this loop would only move to the next number, so the flag carries
        // the refusal out to the loop over the attributes. The break keeps a long list with many
        // bad numbers to one line.
        ok = false;
        break;
      }
    if (!ok)
      continue;
    // Only single values are held to this, not lists. height="-0.5" is refused and count="-1"
    // passes, being what ReadShading uses for a count not given; count="-2" is refused.
    if (numbers.size() == 1 && IsSize(name) && numbers[0] < 0.0 && !(name == "count" && numbers[0] == -1.0)) {
      refuse("是负的尺寸");
      continue;
    }
    if (name == "groundShare" && (numbers[0] < 0.0 || numbers[0] > 1.0)) {
      refuse("不在0到1之间");
      continue;
    }
    // An element's kind: one of the model's (SEEnclosure::EnclosureType) on surfaces, openings and
    // hosts.
    if (name == "kind" && (record == "Surface" || record == "Opening" || record == "Host") &&
        (numbers[0] != std::floor(numbers[0]) || numbers[0] < static_cast<double>(SEEnclosure::kNoEnclosureType) ||
         numbers[0] > static_cast<double>(SEEnclosure::kBalconyTopSlab)))
      refuse("不是已知的构件类型");
  }
}

void CheckRecords(const CGbXmlExtension& ext, const TiXmlElement& parent, std::vector<std::string>& refusals) {
  // Each element is checked before its children, so the refusals come in the order of the file.
  // The element passed in is not checked itself, only what lies below it.
  for (const TiXmlElement* c = parent.FirstChildElement(); c; c = c->NextSiblingElement()) {
    std::string_view record = c->Value();
    // The namespace prefix is cut off, since the checks compare bare names: "x:Shading" becomes
    // "Shading". A name without a colon stays whole.
    if (const size_t colon = record.find(':'); colon != std::string_view::npos)
      record = record.substr(colon + 1);
    CheckRecord(*c, record, refusals);
    CheckRecords(ext, *c, refusals);
  }
}

} // namespace

bool CGbXmlReader::ReadExtension(const TiXmlElement& root, std::string& error) {
  // When the extension yields nothing to read, the result is still true: the file is then read
  // from its gbXML elements alone. False is kept for an extension with unusable values, and
  // `error` is set only then.
  if (!m_ext.Read(root))
    return true;
  std::vector<std::string> refusals;
  // This runs before any record is applied, so later code can lean on it, for instance where a
  // "kind" is cast to an enclosure type without another range test. All refusals are gathered
  // first, so the user sees them in one message.
  CheckRecords(m_ext, *m_ext.GetModel(), refusals);
  if (refusals.empty())
    return true;
  error = StrFormat("本软件扩展中有%d个数值不可用, 文件不读:", static_cast<int>(refusals.size()));
  for (const std::string& r : refusals)
    error += "\n  " + r;
  return false;
}

void CGbXmlReader::ApplyStoreyRecords() {
  // The BuildingStorey ids must already be in m_storeys, as idRef is looked up there. The storeys
  // found or made here are entered in m_extStoreys, from which MakeHosts takes them, so this has
  // to run before MakeHosts.
  XList<SEStorey>& list = m_pBuilding->GetStoreys();
  for (const TiXmlElement* r : m_ext.Children("Storey")) {
    const std::optional<int> number = Ext::Int(*r, "number");
    const std::optional<double> level = Ext::Number(*r, "level");
    const std::optional<double> height = Ext::Number(*r, "height");
    const std::optional<int> count = Ext::Int(*r, "count");
    // Number, level and height are all needed, and the limits are tested after scaling. The level
    // serves only a storey made here; one found by idRef keeps the elevation it has.
    if (!number || !level || !height || std::abs(*level * m_dLengthScale) > kGbXmlMaxCoord ||
        std::abs(*height * m_dLengthScale) > kGbXmlMaxCoord) {
      NoteGuessed(*r, "扩展中的楼层没有可用的层号、标高或层高: 略过");
      continue;
    }
    const double elevation = *level * m_dLengthScale;
    SEStorey* st = nullptr;
    if (const char* id = r->Attribute("idRef")) {
      const auto it = m_storeys.find(id);
      if (it == m_storeys.end()) {
        NoteGuessed(*r, StrFormat("idRef \"%s\" 不是BuildingStorey: 略过", id));
        continue;
      }
      st = it->second;
    } else {
      // A storey without spaces (the roof storey over the top one): made as the file lists it.
      if (list.Length() >= kGbXmlMaxStoreys)
        continue;
      st = MakeStorey(elevation, 0.0);
    }
    st->SetStoreyIndex(*number);
    st->SetHeight(*height * m_dLengthScale);
    // A count that is missing or below 1 leaves the storey's own count as it is.
    if (count && *count >= 1)
      st->SetStoreyCount(*count);
    // MakeHosts finds the storey by this number. Where two records carry the same number, the
    // later one takes the entry.
    m_extStoreys[*number] = st;
    // Roof slabs.
    for (const TiXmlElement* slab : m_ext.Children("RoofSlab", r)) {
      std::vector<XPoint> pts;
      // Fewer than three points enclose no face. Only this slab is dropped; the storey and its
      // other records go on.
      if (!ReadPoints(*slab, "points", m_dLengthScale, pts) || pts.size() < 3) {
        NoteGuessed(*slab, "扩展中的屋面板没有可用的轮廓: 略过");
        continue;
      }
      const std::optional<XPoint> normal = ReadPoint(*slab, "normal", 1.0);
      // Its own normal when the record gives none; (0, 0, 1) for a loop without area.
      XPoint own(0.0, 0.0, 1.0);
      // The fallback is computed even when the record has a normal, because that one may still be
      // turned down on the next line.
      LoopNormal(pts, own);
      // The length test sorts out a normal that gives no direction: "0 0 1" has length 1 and is
      // taken, "0 0 0" has length 0 and gives way to the loop's own.
      std::unique_ptr<AcDbPolyline> face = FaceOf(pts, normal && normal->Length() > 0.5 ? *normal : own);
      face->setColorIndex(static_cast<Adesk::UInt16>(Ext::Int(*slab, "colour").value_or(256)));
      // release() hands the face to the storey's list. Until then the unique_ptr holds it.
      st->GetRoofSlabs().Append(face.release());
    }
    // Dormers.
    for (const TiXmlElement* d : m_ext.Children("Dormer", r)) {
      SDormerData data;
      data.m_nKind = Ext::Int(*d, "kind").value_or(-1);
      data.a = Ext::Number(*d, "a").value_or(0.0) * m_dLengthScale;
      data.W = Ext::Number(*d, "W").value_or(0.0) * m_dLengthScale;
      data.b = Ext::Number(*d, "b").value_or(0.0) * m_dLengthScale;
      data.w = Ext::Number(*d, "w").value_or(0.0) * m_dLengthScale;
      data.s = Ext::Number(*d, "s").value_or(0.0);
      data.m = Ext::Number(*d, "m").value_or(0.0) * m_dLengthScale;
      const std::optional<XPoint> base = ReadPoint(*d, "base", m_dLengthScale);
      const std::optional<XPoint> dir = ReadPoint(*d, "direction", 1.0);
      auto dormer = std::make_unique<SEDormer>(nullptr, st);
      // The order of the conditions matters: base and direction are dereferenced in the InitFrom
      // call, which is reached only when both are present. If InitFrom fails, the unique_ptr frees
      // the dormer on the way to the next record.
      if (!base || !dir ||
          !dormer->InitFrom(data, *base, *dir, Ext::Text(*d, "label"), Ext::Int(*d, "wallStruct").value_or(-1),
                            Ext::Int(*d, "roofStruct").value_or(-1), Ext::Int(*d, "windowStruct").value_or(-1))) {
        NoteSkipped(*d, "扩展中的老虎窗的参数构不成形体: 舍去", true);
        continue;
      }
      st->GetDormersW().Append(dormer.release());
    }
    // Columns.
    for (const TiXmlElement* c : m_ext.Children("Column", r)) {
      std::vector<double> plan;
      // The plan is a list of "x y" pairs, three at least. In a file in metres "0 0 0.5 0 0.5 0.5
      // 0 0.5" gives the four corners of a 500 mm square.
      if (!Ext::Numbers(*c, "plan", plan) || plan.size() < 6 || plan.size() % 2 != 0) {
        NoteSkipped(*c, "扩展中的柱没有可用的平面: 舍去");
        continue;
      }
      // The plan has no z of its own; all its corners are put at this one elevation.
      const double z = Ext::Number(*c, "elevation").value_or(0.0) * m_dLengthScale;
      XPoly2D outline;
      for (size_t i = 0; i + 1 < plan.size(); i += 2)
        outline.AppendNode(XPoint(plan[i] * m_dLengthScale, plan[i + 1] * m_dLengthScale, z));
      outline.SetClosed(true);
      auto column = std::make_unique<SEColumn>();
      column->SetOutline(outline);
      column->SetHeight(Ext::Number(*c, "height").value_or(0.0) * m_dLengthScale);
      column->SetFortify(Ext::Int(*c, "fortify").value_or(0));
      column->SetStructId(Ext::Int(*c, "struct").value_or(-1));
      column->SetFireStructId(Ext::Int(*c, "fireStruct").value_or(-1));
      column->SetLTCorner(Ext::Text(*c, "bridgeCorner"));
      column->SetLTTee(Ext::Text(*c, "bridgeTee"));
      column->SetStorey(st);
      // Wall records name columns by their place in the storey's list (startColumn, endColumn,
      // midColumns), so the columns have to be in the storey before those records are applied.
      st->AddColumn(column.release());
    }
  }
  // The storeys in elevation order, as the model keeps them; their numbers as the file gives them.
  std::vector<SEStorey*> all;
  for (int i = 0; i < list.Length(); ++i)
    all.push_back(&list[i]);
  // The sort is stable, so storeys at the same elevation keep the order they had in the list.
  std::stable_sort(all.begin(), all.end(),
                   [](const SEStorey* a, const SEStorey* c) { return a->GetElevation() < c->GetElevation(); });
  // The same storeys are appended again below, so the list has to let go of them without deleting
  // them. The flag is off only for the Reset; left on, `all` would hold pointers to deleted
  // storeys.
  list.SetDelFlag(0);
  list.Reset();
  list.SetDelFlag(1);
  for (SEStorey* s : all)
    list.Append(s);
}

void CGbXmlReader::ApplySpaceRecord(const TiXmlElement& space, SESpace& sp) {
  const char* id = space.Attribute("id");
  const TiXmlElement* r = id ? m_ext.Find("Space", id) : nullptr;
  if (!r)
    return;
  // Texts are set only when the attribute is there, so a record that leaves one out keeps what the
  // gbXML element gave, while an attribute with empty text does overwrite it.
  if (r->Attribute("code"))
    sp.SetCode(Ext::Text(*r, "code"));
  if (r->Attribute("desc"))
    sp.SetDesc(Ext::Text(*r, "desc"));
  if (r->Attribute("usage"))
    sp.SetUsage(Ext::Text(*r, "usage"));
  if (r->Attribute("usageNF"))
    sp.SetUsageNF(Ext::Text(*r, "usageNF"));
  if (r->Attribute("system"))
    sp.SetSysLabel(Ext::Text(*r, "system"));
  if (const std::optional<double> h = Ext::Number(*r, "height"); h && *h >= 0.0)
    sp.SetHeight(*h * m_dLengthScale);
  // The areas are passed on in square metres, as the setters take them, so the length scale is not
  // applied here as it is to the height.
  if (const std::optional<double> a = Ext::Number(*r, "axisArea"))
    sp.SetAxisAreaM2(*a);
  if (const std::optional<double> a = Ext::Number(*r, "useArea"))
    sp.SetUseAreaM2(*a);
  if (const std::optional<int> f = Ext::Int(*r, "features")) {
    // As in SetFeatures, the old bits are cleared first so that the record's word replaces them.
    sp.SetFeature(~0, false);
    sp.SetFeature(*f, true);
  }
  // From here on each value falls back to the one the space already has, so setting it again
  // changes nothing when the attribute is missing.
  sp.SetIfOpeningRoom(Ext::Int(*r, "openingRoom").value_or(sp.GetIfOpeningRoom()));
  sp.SetAoBalc(Ext::Int(*r, "balcony").value_or(sp.GetAoBalc()));
  sp.SetFloorStructId(Ext::Int(*r, "floorStruct").value_or(sp.GetFloorStructId()));
  sp.SetUnHtFloorStructId(Ext::Int(*r, "unheatedFloorStruct").value_or(sp.GetUnHtFloorStructId()));
  sp.SetExFloorStructId(Ext::Int(*r, "exposedFloorStruct").value_or(sp.GetExFloorStructId()));
  sp.SetExGroundStructId(Ext::Int(*r, "perimeterGroundStruct").value_or(sp.GetExGroundStructId()));
  sp.SetInsideGroundStructId(Ext::Int(*r, "innerGroundStruct").value_or(sp.GetInsideGroundStructId()));
  sp.SetOpeningGrdTopFlrStructId(Ext::Int(*r, "openingGroundTopStruct").value_or(sp.GetOpeningGrdTopFlrStructId()));
  sp.SetTopTopRoofStructId(Ext::Int(*r, "topRoofStruct").value_or(sp.GetTopTopRoofStructId()));
  sp.SetOneFloorBottomStructId(Ext::Int(*r, "bottomFloorStruct").value_or(sp.GetOneFloorBottomStructId()));
}

// An empty result covers a surface without an id, one without a record, one without a role and one
// whose role is unknown; callers need not tell them apart.
std::string CGbXmlReader::SurfaceRole(const TiXmlElement& surface) const {
  const char* id = surface.Attribute("id");
  const TiXmlElement* r = id ? m_ext.Find("Surface", id) : nullptr;
  const char* role = r ? r->Attribute("role") : nullptr;
  if (!role)
    return {};
  const std::string text(role);
  // Only the roles the reader knows leave a surface out of the elements.
  return text == "gable" || text == "dormer" || text == "piece" || text == "device" || text == "converted"
             ? text
             : std::string();
}

void CGbXmlReader::ApplySurfaceRecord(const TiXmlElement& surface, SEMainEnclosure& e, const XPoint& normal,
                                      SESpace* first, SESpace* second) {
  const char* id = surface.Attribute("id");
  if (const TiXmlElement* r = id ? m_ext.Find("Surface", id) : nullptr)
    ApplySurfaceValues(*r, e, normal, first, second);
}

// Gets its values from a Surface record found by id, or straight from a Host record in MakeHosts.
// What belongs to walls or floors comes first, then the construction, features and orientation
// shared by both. A value the record lacks leaves the element as it was.
void CGbXmlReader::ApplySurfaceValues(const TiXmlElement& rec, SEMainEnclosure& e, const XPoint& normal,
                                      SESpace* first, SESpace* second) {
  const TiXmlElement* r = &rec;
  if (auto* w = dynamic_cast<SEWall*>(&e)) {
    // The base line as the wall ran, and its sides by the spaces the surface names.
    std::vector<XPoint> axis;
    // The distance is measured in plan, so two points one above the other count as no base line
    // and the wall keeps its own. From (0, 0) to (3000, 4000) the width becomes 5000.
    if (ReadPoints(*r, "axis", m_dLengthScale, axis) && axis.size() == 2 && axis[0].Distance2d(axis[1]) > 0.0) {
      w->SetStartPoint(axis[0]);
      w->SetEndPoint(axis[1]);
      w->SetWidth(axis[0].Distance2d(axis[1]));
    }
    // 1 stands for the first space, 2 for the second, and another number for no space on that
    // side. Without the attribute the present space stays.
    auto side = [&](const char* name, SESpace* current) -> SESpace* {
      const std::optional<int> k = Ext::Int(*r, name);
      if (!k)
        return current;
      return *k == 1 ? first : *k == 2 ? second : nullptr;
    };
    SESpace* left = side("left", w->GetLeftSpace());
    SESpace* right = side("right", w->GetRightSpace());
    // Only the spaces the wall already bounds: a record naming another is not taken.
    const std::set<SESpace*> bounds = {w->GetLeftSpace(), w->GetRightSpace()};
    // Both sides must pass, or neither is changed. For a wall between A and B, left="2" right="1"
    // swaps them. left="0" asks for no space, which passes only if the wall already has an open
    // side.
    if (bounds.count(left) && bounds.count(right)) {
      w->SetLeftSpace(left);
      w->SetRightSpace(right);
    }
    // An area takes the scale twice: in a file in metres 2.5 becomes 2500000 square millimetres.
    if (const std::optional<double> a = Ext::Number(*r, "sideArea"); a && *a >= 0.0)
      w->SetExtSurfArea(*a * m_dLengthScale * m_dLengthScale);
    if (const std::optional<int> c = Ext::Int(*r, "catalog"))
      w->SetCatalog(*c);
    if (const std::optional<int> b = Ext::Int(*r, "border"))
      w->SetBorder(*b);
    if (const std::optional<double> g = Ext::Number(*r, "groundShare"))
      w->SetGroundRatio(*g);
    if (const std::optional<int> f = Ext::Int(*r, "fireStruct"))
      w->SetAntiFireStructId(*f);
    // The cast has no range test of its own; CheckRecord has already refused kinds outside the
    // enumeration on Surface and Host records.
    if (const std::optional<int> k = Ext::Int(*r, "kind"))
      w->SetEnclosureType(static_cast<SEEnclosure::EnclosureType>(*k));
    SEStorey* st = w->GetStorey();
    XList<SEColumn>* columns = st ? &st->GetColumns() : nullptr;
    auto column = [&](int k) -> SEColumn* {
      return columns && k >= 0 && k < columns->Length() ? &(*columns)[k] : nullptr;
    };
    // An index outside the storey's columns gives null, and that null is set: the wall then has no
    // start column. The end column works the same way, whereas the middle columns skip such an
    // index.
    if (const std::optional<int> k = Ext::Int(*r, "startColumn"))
      w->SetStartColumn(column(*k));
    if (const std::optional<int> k = Ext::Int(*r, "endColumn"))
      w->SetEndColumn(column(*k));
    std::vector<double> mids;
    if (Ext::Numbers(*r, "midColumns", mids))
      for (double m : mids)
        if (SEColumn* c = column(static_cast<int>(m)))
          w->GetMidColumnLst().push_back(c);
  } else if (auto* f = dynamic_cast<SEFloor*>(&e)) {
    if (const std::optional<int> s = Ext::Int(*r, "sideStruct"))
      f->SetSideStructId(*s);
    // The whole face of a roof the file cuts in pieces around dormers.
    std::vector<XPoint> whole;
    if (r->Attribute("whole")) {
      if (ReadPoints(*r, "whole", m_dLengthScale, whole) && whole.size() >= 3) {
        // In the plane of its own points, facing as the surface does.
        XPoint n(0.0, 0.0, 1.0);
        LoopNormal(whole, n);
        // The normal of the loop follows the direction its points run in. If the points of a roof
        // facing up run the other way round, n points down, the product is negative, and n is
        // turned.
        if (n.Dot(normal) < 0.0)
          n = n * -1.0;
        e.SetPolygon(*FaceOf(whole, n));
      }
      else
        NoteGuessed(*r, "整面没有可用的轮廓: 取该面的部分");
    }
  }
  if (const std::optional<int> s = Ext::Int(*r, "struct"))
    e.SetStructId(*s);
  if (const std::optional<int> f = Ext::Int(*r, "features"))
    SetFeatures(e, static_cast<unsigned>(*f));
  // CheckRecord has no test for the orientation, so the range is tested here before the cast; a
  // value outside it leaves the orientation alone.
  if (const std::optional<int> o = Ext::Int(*r, "orient"); o && *o >= Vesk::kEast && *o <= Vesk::kDown)
    e.SetOrientType(static_cast<Vesk::OrientType>(*o));
}

bool CGbXmlReader::ApplyOpeningRecord(const TiXmlElement& opening, SEOpening& o) {
  const char* id = opening.Attribute("id");
  const TiXmlElement* r = id ? m_ext.Find("Opening", id) : nullptr;
  if (!r)
    return false;
  // True tells only that a record was found. A shading device that could not be used is noted, but
  // does not change the result.
  ApplyOpeningValues(*r, o);
  return true;
}

void CGbXmlReader::ApplyOpeningValues(const TiXmlElement& rec, SEOpening& o) {
  const TiXmlElement* r = &rec;
  if (r->Attribute("label"))
    o.SetLabel(Ext::Text(*r, "label").c_str());
  const std::optional<int> kind = Ext::Int(*r, "kind");
  // The kind is applied to doors and windows only; an opening that is neither keeps its own.
  if (auto* d = dynamic_cast<SEDoor*>(&o)) {
    if (const std::optional<int> t = Ext::Int(*r, "doorType"))
      d->SetDoorType(*t);
    if (kind)
      d->SetEnclosureType(static_cast<SEEnclosure::EnclosureType>(*kind));
  }
  auto* w = dynamic_cast<SEWindow*>(&o);
  if (w && kind)
    w->SetEnclosureType(static_cast<SEEnclosure::EnclosureType>(*kind));
  if (const std::optional<int> s = Ext::Int(*r, "struct"))
    o.SetStructId(*s);
  if (const std::optional<int> f = Ext::Int(*r, "features"))
    SetFeatures(o, static_cast<unsigned>(*f));
  if (const std::optional<int> v = Ext::Int(*r, "orient"); v && *v >= Vesk::kEast && *v <= Vesk::kDown)
    o.SetOrientType(static_cast<Vesk::OrientType>(*v));
  // Shading device and bay data belong to windows, so other openings are finished here.
  if (!w)
    return;
  if (const TiXmlElement* s = m_ext.Child(*r, "Shading")) {
    // The device is filled apart from the window and set only when its type is known, so an
    // unusable record leaves the window's shading untouched.
    SEExtShading device;
    if (ReadShading(*s, m_dLengthScale, device))
      w->SetShading(device);
    else
      NoteGuessed(*s, "扩展中的遮阳类型未知: 略过");
  }
  if (const TiXmlElement* b = m_ext.Child(*r, "Bay")) {
    auto* bay = new SEBaywinData;
    SBaywinData db;
    db.m_nKind = Ext::Int(*b, "kind").value_or(bay->GetKind());
    db.m_dDepth = Ext::Number(*b, "depth").value_or(0.0) * m_dLengthScale;
    db.m_dDim2 = Ext::Number(*b, "dim2").value_or(0.0) * m_dLengthScale;
    db.m_dDim3 = Ext::Number(*b, "dim3").value_or(0.0) * m_dLengthScale;
    bay->CopyDbBaywinParam(db);
    bay->SetLeftCorn(Ext::Int(*b, "left").value_or(SEBaywinData::kCorner));
    bay->SetRightCorn(Ext::Int(*b, "right").value_or(SEBaywinData::kCorner));
    bay->SetCurve(Ext::Number(*b, "curveLength").value_or(0.0) * m_dLengthScale,
                  Ext::Number(*b, "curveArea").value_or(0.0) * m_dLengthScale * m_dLengthScale);
    // The added volume is given per area of the opening, which leaves a length, so it is scaled
    // once and not three times: 0.4 in a file in metres becomes 400. The added surface is a
    // surface per area, a pure ratio, and stays unscaled.
    bay->SetAdded(Ext::Number(*b, "addedVolume").value_or(0.0) * m_dLengthScale,
                  Ext::Number(*b, "addedSurface").value_or(0.0));
    bay->GetTopSlab().SetStructId(Ext::Int(*b, "topStruct").value_or(-1));
    bay->GetBotSlab().SetStructId(Ext::Int(*b, "bottomStruct").value_or(-1));
    bay->GetSideSlab().SetStructId(Ext::Int(*b, "sideStruct").value_or(-1));
    // The window is given the raw pointer and nothing here deletes it. There is no return between
    // the `new` and this call, so the bay data always reaches the window.
    w->SetBaywin(bay);
  }
}

void CGbXmlReader::MakeHosts() {
  // Builds the walls that stand only in the extension, with their openings. The spaces and
  // m_extStoreys must be complete by now, since each Host record refers to both.
  if (!m_ext.IsPresent() || !m_pBuilding)
    return;
  // The space a record names by its Space id.
  auto spaceOf = [&](const char* ref) -> SESpace* {
    if (!ref)
      return nullptr;
    const GbXmlSpaceRecord* r = RecordById(ref);
    // A record that stands for several spaces does not tell which of them the wall bounds, so only
    // one with exactly one space is taken.
    return r && r->spaces.size() == 1 ? r->spaces[0] : nullptr;
  };
  for (const TiXmlElement* sr : m_ext.Children("Storey")) {
    const std::optional<int> number = Ext::Int(*sr, "number");
    const auto storeyIt = number ? m_extStoreys.find(*number) : m_extStoreys.end();
    // A storey whose record was passed over in ApplyStoreyRecords has no entry, and its hosts are
    // passed over with it.
    if (storeyIt == m_extStoreys.end())
      continue;
    SEStorey* st = storeyIt->second;
    // In the order of their places, so that each goes where it stood among those before it.
    std::vector<std::pair<int, const TiXmlElement*>> hosts;
    // A host without an index sorts behind all others and, as its number is past the end of the
    // list, is appended. Indices 5, none, 2 are handled as 2, 5, none.
    for (const TiXmlElement* h : m_ext.Children("Host", sr))
      hosts.emplace_back(Ext::Int(*h, "index").value_or(INT_MAX), h);
    std::stable_sort(hosts.begin(), hosts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [index, h] : hosts) {
      std::vector<XPoint> axis, face;
      const std::optional<XPoint> normal = ReadPoint(*h, "normal", 1.0);
      SESpace* left = spaceOf(h->Attribute("leftRef"));
      SESpace* right = spaceOf(h->Attribute("rightRef"));
      // One space is enough, as an outer wall has none on its other side. Everything is tested
      // before NewWall is called, so a refused record leaves no half-made wall in the building.
      if (!ReadPoints(*h, "axis", m_dLengthScale, axis) || axis.size() != 2 ||
          !ReadPoints(*h, "face", m_dLengthScale, face) || face.size() < 3 || !normal || (!left && !right)) {
        NoteSkipped(*h, "扩展中的墙没有可用的基线、面或空间: 舍去", true);
        continue;
      }
      SEWall* w = NewWall(m_pBuilding);
      w->SetStorey(st);
      w->SetStartPoint(axis[0]);
      w->SetEndPoint(axis[1]);
      w->SetWidth(axis[0].Distance2d(axis[1]));
      w->SetPolygon(*FaceOf(face, *normal));
      w->SetLeftSpace(left);
      w->SetRightSpace(right);
      if (left)
        left->AddWall(w);
      // A wall standing inside one space has it on both sides and must enter that space's list
      // only once.
      if (right && right != left)
        right->AddWall(w);
      w->SetSourceId(Ext::Text(*h, "source"));
      XList<SEWall>& walls = st->GetWalls();
      // The index is the place the wall takes in the finished list: among A, B, C an index of 1
      // gives A, w, B, C. An index below 0 or past the end appends the wall.
      if (index >= 0 && index < walls.Length()) {
        std::vector<SEWall*> all;
        for (int k = 0; k < walls.Length(); ++k)
          all.push_back(&walls[k]);
        all.insert(all.begin() + index, w);
        // The list is emptied without deleting its walls, which are put back from `all` with the
        // new one in place.
        walls.SetDelFlag(0);
        walls.Reset();
        walls.SetDelFlag(1);
        for (SEWall* x : all)
          walls.Append(x);
      } else {
        walls.Append(w);
      }
      // Needs the storey and both spaces set above: the columns are looked up in the wall's
      // storey, and the sides are accepted only among the spaces the wall already bounds. Left
      // passes as the first space and right as the second, so left="1" keeps the left one.
      ApplySurfaceValues(*h, *w, *normal, left, right);
      for (const TiXmlElement* o : m_ext.Children("Opening", h)) {
        std::vector<XPoint> opFace;
        const std::optional<XPoint> opNormal = ReadPoint(*o, "normal", 1.0);
        const std::optional<XPoint> at = ReadPoint(*o, "location", m_dLengthScale);
        const std::string type = o->Attribute("type") ? o->Attribute("type") : "";
        if (!ReadPoints(*o, "face", m_dLengthScale, opFace) || opFace.size() < 3 || !opNormal || !at) {
          NoteSkipped(*o, "扩展中的洞口没有可用的面: 舍去", true);
          continue;
        }
        // In the wall's face, as every opening of the file is.
        XPointList opLoop;
        for (const XPoint& p : opFace)
          opLoop.Append(p);
        XPoly2D outline;
        // The note gives the size of the lost opening in square metres, hence the factor: 1500000
        // square millimetres are 1.5.
        if (const std::string misfit = OpeningMisfit(*h, "扩展中的墙", face, opLoop, outline); !misfit.empty()) {
          NoteSkipped(*o, "扩展中的洞口不在其墙上: " + misfit, true, std::abs(outline.Area()) * 1.0e-6);
          continue;
        }
        SEOpening* op = type == "window" ? static_cast<SEOpening*>(NewWindow(m_pBuilding))
                        : type == "door" ? static_cast<SEOpening*>(NewDoor(m_pBuilding))
                                         : nullptr;
        // A type that is neither word still leaves a hole in the wall, so it becomes a door marked
        // as empty.
        if (!op) {
          op = NewDoor(m_pBuilding);
          op->SetEmpty(true);
        }
        op->SetStorey(st);
        op->SetWidth(Ext::Number(*o, "width").value_or(0.0) * m_dLengthScale);
        op->SetLocation(*at);
        // The link is made in both directions: the opening knows its wall, and the wall lists the
        // opening.
        op->SetHost(w);
        w->AddOpening(op);
        op->SetPolygon(*FaceOf(opFace, *opNormal));
        op->SetSourceId(Ext::Text(*o, "source"));
        // The bay data enters the window in this call, so the sum over the bay volumes has to come
        // after it. That sum multiplies the volume per area by the opening's area.
        ApplyOpeningValues(*o, *op);
        // A bay window's box is counted with the window, not in the storey's volume.
        if (auto* win = dynamic_cast<SEWindow*>(op); win && win->GetBaywin())
          m_bayVolume[st] += win->GetBaywin()->GetAddVolumePerArea() * op->GetBaseArea();
      }
    }
  }
}
