// CGbXmlReader.cpp - units, values and loops of a gbXML file, and the zones, storeys and spaces
// made from it.
#include "model/CGbXmlReader.h"

#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/TWorkSet.h"

#include "foundation/SVeskUtil.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "cad/AcGePlane.h"
#include "draftkernel/XPushPrec.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

namespace {

// Unit names of the schema's unit enumerations with their size in model millimetres (lengths), mm²
// (areas) and mm³ (volumes). The imperial units are exact by definition (1 ft = 304.8 mm).
struct SUnit {
  const char* name;
  double scale;
};
constexpr SUnit kLengthUnits[] = {{"Kilometers", 1.0e6}, {"Meters", 1000.0}, {"Centimeters", 10.0},
                                  {"Millimeters", 1.0},  {"Miles", 1609344.0}, {"Yards", 914.4},
                                  {"Feet", 304.8},       {"Inches", 25.4}};
constexpr SUnit kAreaUnits[] = {{"SquareKilometers", 1.0e12},       {"SquareMeters", 1.0e6},
                                {"SquareCentimeters", 100.0},       {"SquareMillimeters", 1.0},
                                {"SquareMiles", 2589988110336.0},   {"SquareYards", 836127.36},
                                {"SquareFeet", 92903.04},           {"SquareInches", 645.16}};
constexpr SUnit kVolumeUnits[] = {{"CubicKilometers", 1.0e18},           {"CubicMeters", 1.0e9},
                                  {"CubicCentimeters", 1000.0},          {"CubicMillimeters", 1.0},
                                  {"CubicMiles", 4.168181825440579584e18}, {"CubicYards", 764554857.984},
                                  {"CubicFeet", 28316846.592},           {"CubicInches", 16387.064}};

template <size_t N> std::optional<double> FindUnit(const SUnit (&table)[N], std::string_view unit) {
  for (const SUnit& u : table)
    if (EqualsNoCase(unit, u.name))
      return u.scale;
  return std::nullopt;
}

const char* Attr(const TiXmlElement& e, const char* name) {
  const char* v = e.Attribute(name);
  return v ? v : "";
}

bool IsHorizontal(const XPointList& pts) {
  AcGePlane plane;
  if (!SVeskUtil::GetPlane(pts, plane))
    return false;
  const AcGeVector3d n = plane.normal();
  // A loop of a horizontal face: its normal within the point tolerance of the z axis.
  return std::abs(n.x) <= _distSnap && std::abs(n.y) <= _distSnap;
}

XPoly2D ToPolygon(const XPointList& pts) { return XPoly2D(pts, true); }

// A number by the C library's atof rule (the leading number, 0 when the text starts with none);
// nothing for "inf", "nan" or a number beyond the range of a double, which no length or area can be.
std::optional<double> ReadNumber(std::string_view text) {
  const NumberPrefix<double> n = ScanDouble(text);
  if (n.length == 0)
    return 0.0;
  if (!std::isfinite(n.value))
    return std::nullopt;
  return n.value;
}

} // namespace

CGbXmlReader::CGbXmlReader() = default;
CGbXmlReader::~CGbXmlReader() = default;

void CGbXmlReader::SetBuilding(SEBuilding* b) {
  m_pBuilding = b;
  m_pWorkSet = b ? b->GetWorkSet() : nullptr;
}

double CGbXmlReader::LengthScaleOf(std::string_view unit) { return FindUnit(kLengthUnits, unit).value_or(1000.0); }
std::optional<double> CGbXmlReader::AreaScaleOf(std::string_view unit) { return FindUnit(kAreaUnits, unit); }
std::optional<double> CGbXmlReader::VolumeScaleOf(std::string_view unit) { return FindUnit(kVolumeUnits, unit); }

void CGbXmlReader::SetUnits(std::string_view lengthUnit, std::string_view areaUnit, std::string_view volumeUnit) {
  if (!lengthUnit.empty())
    m_dLengthScale = LengthScaleOf(lengthUnit);
  m_areaScale = areaUnit.empty() ? std::nullopt : AreaScaleOf(areaUnit);
  m_volumeScale = volumeUnit.empty() ? std::nullopt : VolumeScaleOf(volumeUnit);
}

std::string CGbXmlReader::ChildText(const TiXmlElement& e, const char* name) {
  const TiXmlElement* c = e.FirstChildElement(name);
  if (!c)
    return {};
  const TiXmlNode* t = c->FirstChild();
  return t && t->Value() ? std::string(t->Value()) : std::string();
}

std::optional<double> CGbXmlReader::ChildNumber(const TiXmlElement& e, const char* name) {
  return ReadNumber(ChildText(e, name));
}

bool CGbXmlReader::ReadLoopPoints(const TiXmlElement& loop, XPointList& pts) {
  for (const TiXmlElement* cp = loop.FirstChildElement("CartesianPoint"); cp;
       cp = cp->NextSiblingElement("CartesianPoint")) {
    if (pts.GetCount() >= kGbXmlMaxLoopPoints)
      return false;
    double xyz[3] = {0.0, 0.0, 0.0};
    int i = 0;
    for (const TiXmlElement* c = cp->FirstChildElement("Coordinate"); c && i < 3;
         c = c->NextSiblingElement("Coordinate"), ++i) {
      const TiXmlNode* t = c->FirstChild();
      const std::optional<double> v = ReadNumber(t && t->Value() ? t->Value() : "");
      if (!v)
        return false;
      xyz[i] = *v;
    }
    pts.Append(XPoint(xyz[0], xyz[1], xyz[2]));
  }
  return true;
}

bool CGbXmlReader::IsUsableLoop(const XPointList& pts) {
  AcGePlane plane;
  return SVeskUtil::GetPlane(pts, plane);
}

std::vector<XPoly2D> CGbXmlReader::ReadLoops(const TiXmlElement& parent, bool scaleFirst) {
  std::vector<XPoly2D> loops;
  for (const TiXmlElement* loop = parent.FirstChildElement("PolyLoop"); loop;
       loop = loop->NextSiblingElement("PolyLoop")) {
    XPointList pts;
    bool ok = ReadLoopPoints(*loop, pts);
    XPointList scaled;
    for (size_t i = 0; ok && i < pts.GetCount(); ++i) {
      const XPoint p(pts[i].x * m_dLengthScale, pts[i].y * m_dLengthScale, pts[i].z * m_dLengthScale);
      ok = std::abs(p.x) <= kGbXmlMaxCoord && std::abs(p.y) <= kGbXmlMaxCoord && std::abs(p.z) <= kGbXmlMaxCoord;
      scaled.Append(p);
    }
    if (!ok) {
      NoteSkipped(*loop, "a coordinate out of range or too many points");
      continue;
    }
    if (!IsUsableLoop(scaleFirst ? scaled : pts)) {
      NoteSkipped(*loop, "fewer than three points spanning a plane");
      continue;
    }
    loops.push_back(ToPolygon(scaled));
  }
  return loops;
}

void CGbXmlReader::NoteSkipped(const TiXmlElement& e, std::string_view why) {
  ++m_iSkipped;
  if (static_cast<int>(m_skipLines.size()) >= kGbXmlMaxSkipLines)
    return;
  // A loop has no id of its own: name the nearest element above it that has one.
  const TiXmlElement* owner = &e;
  while (owner && !owner->Attribute("id")) {
    const TiXmlNode* p = owner->Parent();
    owner = p ? p->ToElement() : nullptr;
  }
  const std::string id = owner ? Attr(*owner, "id") : "";
  m_skipLines.push_back(StrFormat("%s id=\"%s\" line %d: %s", e.Value() ? e.Value() : "", id.c_str(), e.Row(),
                                  std::string(why).c_str()));
}

// ---- surfaces and openings ----

XPoint CGbXmlReader::NormalFromTiltAzimuth(double tilt, double azimuth) {
  // Angles of a file are given to a few decimals; a thousandth of a degree tells them apart.
  constexpr double kAngleTol = 0.001;
  constexpr double kDeg = 3.14159265358979323846 / 180.0;
  if (std::abs(tilt) < kAngleTol)
    return XPoint(0.0, 0.0, 1.0);
  if (std::abs(180.0 - tilt) < kAngleTol)
    return XPoint(0.0, 0.0, -1.0);
  const double a = (90.0 - azimuth) * kDeg;
  if (std::abs(tilt - 90.0) < kAngleTol)
    return XPoint(std::cos(a), std::sin(a), 0.0);
  XPoint n(std::cos(a), std::sin(a), std::tan((90.0 - tilt) * kDeg));
  n.Normalize();
  return n;
}

std::string CGbXmlReader::OpeningLabel(std::string_view prefix, double widthMm, double heightMm) {
  // Millimetres over 100 rather than times 0.01: 1450 mm is exactly 14.5 dm and rounds up.
  const int w = static_cast<int>(std::round(widthMm / 100.0));
  const int h = static_cast<int>(std::round(heightMm / 100.0));
  return StrFormat("%s%02d%02d", std::string(prefix).c_str(), w, h);
}

// ---- zones ----

void CGbXmlReader::ReadGbXmlZone(const TiXmlElement& root) {
  for (const TiXmlElement* z = root.FirstChildElement("Zone"); z; z = z->NextSiblingElement("Zone"))
    m_zones.emplace(Attr(*z, "id"), ChildText(*z, "Description"));
}

// ---- storeys ----

SEStorey* CGbXmlReader::MakeStorey(double elevation, double height) {
  SEStorey* s = NewStorey(m_pBuilding);
  s->SetElevation(elevation);
  s->SetHeight(height);
  s->SetStoreyCount(1);
  s->SetRepeated(true);
  m_pBuilding->GetStoreys().Append(s);
  return s;
}

bool CGbXmlReader::ReadGbXmlStorey(const TiXmlElement& building, std::string& error) {
  int count = 0;
  for (const TiXmlElement* e = building.FirstChildElement("BuildingStorey"); e;
       e = e->NextSiblingElement("BuildingStorey"))
    if (++count > kGbXmlMaxStoreys) {
      error = StrFormat("line %d: more than %d BuildingStorey elements", e->Row(), kGbXmlMaxStoreys);
      return false;
    }
  for (const TiXmlElement* e = building.FirstChildElement("BuildingStorey"); e;
       e = e->NextSiblingElement("BuildingStorey")) {
    const std::optional<double> level = ChildNumber(*e, "Level");
    const double elevation = level ? *level * m_dLengthScale : NAN;
    if (!std::isfinite(elevation) || std::abs(elevation) > kGbXmlMaxCoord) {
      NoteSkipped(*e, "Level is not a usable number");
      continue;
    }
    SEStorey* s = MakeStorey(elevation, 0.0);
    if (const TiXmlElement* g = e->FirstChildElement("PlanarGeometry"))
      for (XPoly2D& loop : ReadLoops(*g, true))
        s->AddOutline(new XPoly2D(std::move(loop)));
    m_storeys.emplace(Attr(*e, "id"), s);
  }
  NumberStoreys(*m_pBuilding);
  return true;
}

void CGbXmlReader::NumberStoreys(SEBuilding& b) {
  XList<SEStorey>& list = b.GetStoreys();
  std::vector<SEStorey*> all;
  for (int i = 0; i < list.Length(); ++i)
    all.push_back(&list[i]);
  std::stable_sort(all.begin(), all.end(),
                   [](const SEStorey* a, const SEStorey* c) { return a->GetElevation() < c->GetElevation(); });
  list.SetDelFlag(0);
  list.Reset();
  list.SetDelFlag(1);
  for (SEStorey* s : all)
    list.Append(s);
  const auto ground = std::find_if(all.begin(), all.end(),
                                   [](const SEStorey* s) { return s->GetElevation() > -kGbXmlLevelTol; });
  if (ground == all.end())
    return;
  const size_t g = static_cast<size_t>(ground - all.begin());
  for (size_t i = g; i < all.size(); ++i)
    all[i]->SetStoreyIndex(static_cast<int>(i - g) + 1);
  for (size_t i = 0; i < g; ++i)
    all[i]->SetStoreyIndex(-static_cast<int>(g - i));
  for (size_t i = 0; i + 1 < all.size(); ++i)
    all[i]->SetHeight(all[i + 1]->GetElevation() - all[i]->GetElevation());
}

SEStorey* CGbXmlReader::StoreyForSpace(double e, double h) {
  XList<SEStorey>& list = m_pBuilding->GetStoreys();
  for (int i = 0; i < list.Length(); ++i) {
    SEStorey& s = list[i];
    const double bottom = s.GetElevation();
    const double top = bottom + s.GetHeight();
    if (std::abs(bottom - e) < kGbXmlLevelTol) {
      if (s.GetHeight() < h - kGbXmlLevelTol)
        s.SetHeight(h);
      return &s;
    }
    double overlap;
    if (e < bottom) {
      if (e + h > top - kGbXmlLevelTol)
        return &s;
      overlap = std::min(e + h, top) - bottom;
    } else {
      if (e + h < top + kGbXmlLevelTol)
        return &s;
      overlap = std::min(e + h, top) - e;
    }
    if (overlap > h / 2)
      return &s;
  }
  if (list.Length() >= kGbXmlMaxStoreys)
    return nullptr;
  return MakeStorey(e, h);
}

void CGbXmlReader::CompleteTopStorey() {
  XList<SEStorey>& list = m_pBuilding->GetStoreys();
  if (list.Length() == 0)
    return;
  SEStorey& top = list[list.Length() - 1];
  double h = 0.0;
  for (int i = 0; i < top.GetSpaces().Length(); ++i)
    h = std::max(h, top.GetSpaces()[i].GetHeight());
  if (!(h > kGbXmlLevelTol))
    return;
  top.SetHeight(h);
  SEStorey* roof = MakeStorey(top.GetElevation() + h, h);
  roof->SetStoreyIndex(top.GetUpStoreyIndex());
}

// ---- spaces ----

double CGbXmlReader::SpaceHeight(double area, double volume) const {
  const double aScale = m_areaScale.value_or(m_dLengthScale * m_dLengthScale);
  const double vScale = m_volumeScale.value_or(m_dLengthScale * m_dLengthScale * m_dLengthScale);
  return volume * vScale / (area * aScale);
}

double CGbXmlReader::SpaceAreaM2(double area) const {
  // Without an areaUnit the value is taken as square metres, as files in metres give it.
  return m_areaScale ? area * *m_areaScale * 1.0e-6 : area;
}

std::vector<XPoly2D> CGbXmlReader::ShellFootprint(const TiXmlElement& space) {
  std::vector<XPoly2D> out(1);
  const TiXmlElement* shellGeom = space.FirstChildElement("ShellGeometry");
  const TiXmlElement* shell = shellGeom ? shellGeom->FirstChildElement("ClosedShell") : nullptr;
  if (!shell)
    return out;
  bool found = false;
  for (const XPoly2D& loop : ReadLoops(*shell, true)) {
    if (!IsHorizontal(loop.ToPointList()))
      continue;
    // The lowest horizontal loop; the first one found at that level.
    if (!found || loop.Nth(0).z < out[0].Nth(0).z - _distSnap) {
      out[0] = loop;
      found = true;
    }
  }
  return out;
}

bool CGbXmlReader::ReadGbXmlSpace(const TiXmlElement& building, std::string& error) {
  bool renumber = false;
  for (const TiXmlElement* e = building.FirstChildElement("Space"); e; e = e->NextSiblingElement("Space")) {
    // 1. Footprints.
    std::vector<XPoly2D> footprints;
    if (const TiXmlElement* g = e->FirstChildElement("PlanarGeometry"))
      footprints = ReadLoops(*g, false);
    else
      footprints = ShellFootprint(*e);
    // 2. Storey.
    SEStorey* storey = nullptr;
    const std::string storeyRef = Attr(*e, "buildingStoreyIdRef");
    if (!storeyRef.empty()) {
      const auto it = m_storeys.find(storeyRef);
      storey = it == m_storeys.end() ? nullptr : it->second;
    }
    // 3. Area (m²) and height (mm).
    const double area = ChildNumber(*e, "Area").value_or(0.0);
    const double volume = ChildNumber(*e, "Volume").value_or(0.0);
    double height = 0.0;
    if (area > 1e-9)
      height = SpaceHeight(area, volume);
    else if (storey)
      // Without an area the height cannot be derived: the storey's height stands in for it.
      height = storey->GetHeight();
    if (!std::isfinite(height) || height < 0.0 || height > kGbXmlMaxCoord) {
      NoteSkipped(*e, "Volume and Area give no usable height");
      height = storey ? storey->GetHeight() : 0.0;
    }
    // 4. Record.
    auto record = std::make_unique<GbXmlSpaceRecord>();
    record->id = Attr(*e, "id");
    // 5. Name: "code-description" at the first dash after at least one character.
    const std::string name = ChildText(*e, "Name");
    std::string code = name;
    std::string desc = name;
    const size_t dash = name.find('-');
    if (dash != std::string::npos && dash > 0) {
      code = name.substr(0, dash);
      desc = name.substr(dash + 1);
    }
    // 6. Usage: the zone's description when it names a room type of the working set.
    std::string usage;
    const auto zone = m_zones.find(Attr(*e, "zoneIdRef"));
    if (zone != m_zones.end() && m_pWorkSet) {
      const CRoomTypeList* types = CWorkSetRoomTypes::Of(m_pWorkSet);
      if (types && types->GetRoomType(zone->second.c_str()))
        usage = zone->second;
    }
    // 7. One space per footprint.
    for (const XPoly2D& fp : footprints) {
      SESpace* sp = NewSpace(m_pBuilding);
      sp->SetFeature(SESpace::kHeated | SESpace::kCooled, true);
      sp->SetBoundary(fp);
      // Several footprints share the element's area out by their own polygons (mm² to m²).
      const double a = footprints.size() == 1 ? SpaceAreaM2(area) : fp.Area() * 1.0e-6;
      sp->SetAxisAreaM2(a);
      sp->SetUseAreaM2(a);
      XPoint inside;
      if (!fp.GetInsidePoint(inside))
        inside = fp.IsEmpty() ? XPoint() : fp.Center();
      inside.z = fp.GetElevation();
      sp->SetLocation(inside);
      sp->SetCode(code);
      sp->SetDesc(desc);
      sp->SetUsage(usage);
      sp->SetHeight(height);
      SEStorey* target = storey;
      if (!target) {
        target = StoreyForSpace(inside.z, height);
        renumber = true;
        if (!target) {
          delete sp;
          error = StrFormat("line %d: the spaces need more than %d storeys", e->Row(), kGbXmlMaxStoreys);
          return false;
        }
      }
      sp->SetStorey(target);
      target->AddSpace(sp);
      record->spaces.push_back(sp);
    }
    m_records.push_back(std::move(record));
  }
  if (renumber)
    NumberStoreys(*m_pBuilding);
  CompleteTopStorey();
  return true;
}
