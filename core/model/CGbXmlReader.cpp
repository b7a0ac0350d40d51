// CGbXmlReader.cpp - units, values and loops of a gbXML file, the zones, storeys and spaces made
// from it, and the notes on what the import passed over or assumed.
#include "model/CGbXmlReader.h"
#include "model/GbXmlDocument.h"

#include "foundation/CAuditStatusBar.h"

#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/TWorkSet.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/PolyBoolean.h"
#include "draftkernel/XPushPrec.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <system_error>

namespace {

// Unit names of the schema's unit enumerations with their size in model millimetres (lengths), mm²
// (areas) and mm³ (volumes). The imperial units are exact by definition (1 ft = 304.8 mm).
struct SUnit {
  const char* name;
  double scale;
  bool imperial;
};
constexpr SUnit kLengthUnits[] = {{"Kilometers", 1.0e6, false}, {"Meters", 1000.0, false},
                                  {"Centimeters", 10.0, false}, {"Millimeters", 1.0, false},
                                  {"Miles", 1609344.0, true},   {"Yards", 914.4, true},
                                  {"Feet", 304.8, true},        {"Inches", 25.4, true}};
constexpr SUnit kAreaUnits[] = {{"SquareKilometers", 1.0e12, false},     {"SquareMeters", 1.0e6, false},
                                {"SquareCentimeters", 100.0, false},     {"SquareMillimeters", 1.0, false},
                                {"SquareMiles", 2589988110336.0, true},  {"SquareYards", 836127.36, true},
                                {"SquareFeet", 92903.04, true},          {"SquareInches", 645.16, true}};
constexpr SUnit kVolumeUnits[] = {{"CubicKilometers", 1.0e18, false},          {"CubicMeters", 1.0e9, false},
                                  {"CubicCentimeters", 1000.0, false},         {"CubicMillimeters", 1.0, false},
                                  {"CubicMiles", 4.168181825440579584e18, true}, {"CubicYards", 764554857.984, true},
                                  {"CubicFeet", 28316846.592, true},           {"CubicInches", 16387.064, true}};

template <size_t N> const SUnit* FindUnit(const SUnit (&table)[N], std::string_view unit) {
  for (const SUnit& u : table)
    if (EqualsNoCase(unit, u.name))
      return &u;
  return nullptr;
}

const char* Attr(const TiXmlElement& e, const char* name) {
  const char* v = e.Attribute(name);
  return v ? v : "";
}

bool IsHorizontal(const XPointList& pts) {
  XPoint n;
  return CGbXmlReader::LoopNormal(pts, n) && std::abs(n.x) <= kGbXmlHorizontalNormalXY &&
         std::abs(n.y) <= kGbXmlHorizontalNormalXY;
}

XPoly2D ToPolygon(const XPointList& pts) { return XPoly2D(pts, true); }

// How high the faces of a space (loops in mm) reach over its floor at `low`: `height` to their top;
// `prism` when every vertex lies at the floor or at that top (within 1 mm: exporters write levels to
// a tenth of a millimetre or so); `eave` to the lowest vertex of the faces that are not upright and
// not at the floor (the lowest edge of its top), 0 when none.
void FacesReach(const std::vector<XPointList>& loops, double low, double& height, bool& prism, double& eave) {
  double top = low, lowestTop = HUGE_VAL;
  for (const XPointList& pts : loops)
    for (size_t i = 0; i < pts.GetCount(); ++i)
      top = std::max(top, pts[i].z);
  prism = true;
  for (const XPointList& pts : loops) {
    double lowest = HUGE_VAL;
    for (size_t i = 0; i < pts.GetCount(); ++i) {
      lowest = std::min(lowest, pts[i].z);
      prism = prism && (std::abs(pts[i].z - low) < kGbXmlPrismTol || std::abs(pts[i].z - top) < kGbXmlPrismTol);
    }
    XPoint normal;
    if (lowest > low + kGbXmlLevelTol && CGbXmlReader::LoopNormal(pts, normal) &&
        std::abs(normal.z) > kGbXmlHorizontalNormalXY)
      lowestTop = std::min(lowestTop, lowest);
  }
  height = top - low;
  eave = std::isfinite(lowestTop) ? lowestTop - low : 0.0;
}


// The overlap (mm) of two ranges of elevation.
double Overlap(double lo1, double hi1, double lo2, double hi2) { return std::min(hi1, hi2) - std::max(lo1, lo2); }

} // namespace

std::string SGbXmlNote::Text() const {
  std::string s = StrFormat("%s id=\"%s\" 第%d行: %s", element.c_str(), id.c_str(), line, why.c_str());
  if (envelope)
    s += areaM2 > 0.0 ? StrFormat(" [围护结构 %.2f m²]", areaM2) : std::string(" [围护结构]");
  return s;
}

CGbXmlReader::CGbXmlReader() = default;
CGbXmlReader::~CGbXmlReader() = default;

void CGbXmlReader::SetBuilding(SEBuilding* b) {
  m_pBuilding = b;
  m_pWorkSet = b ? b->GetWorkSet() : nullptr;
}

double CGbXmlReader::LengthScaleOf(std::string_view unit) {
  const SUnit* u = FindUnit(kLengthUnits, unit);
  return u ? u->scale : 1000.0;
}
std::optional<double> CGbXmlReader::AreaScaleOf(std::string_view unit) {
  const SUnit* u = FindUnit(kAreaUnits, unit);
  return u ? std::optional<double>(u->scale) : std::nullopt;
}
std::optional<double> CGbXmlReader::VolumeScaleOf(std::string_view unit) {
  const SUnit* u = FindUnit(kVolumeUnits, unit);
  return u ? std::optional<double>(u->scale) : std::nullopt;
}

void CGbXmlReader::SetUnits(std::string_view lengthUnit, std::string_view areaUnit, std::string_view volumeUnit,
                            const TiXmlElement* root) {
  const SUnit* length = FindUnit(kLengthUnits, lengthUnit);
  const SUnit* area = FindUnit(kAreaUnits, areaUnit);
  const SUnit* volume = FindUnit(kVolumeUnits, volumeUnit);
  if (!lengthUnit.empty())
    m_dLengthScale = length ? length->scale : 1000.0;
  m_areaScale = area ? std::optional<double>(area->scale) : std::nullopt;
  m_volumeScale = volume ? std::optional<double>(volume->scale) : std::nullopt;
  if (!root)
    return;
  const std::string l(lengthUnit), a(areaUnit), v(volumeUnit);
  if (!lengthUnit.empty() && !length)
    NoteGuessed(*root, StrFormat("lengthUnit \"%s\" 不是架构中的单位: 按米读", l.c_str()));
  if (!areaUnit.empty() && !area)
    NoteGuessed(*root, StrFormat("areaUnit \"%s\" 不是架构中的单位: Area按平方米读", a.c_str()));
  if (!volumeUnit.empty() && !volume)
    NoteGuessed(*root, StrFormat("volumeUnit \"%s\" 不是架构中的单位: Volume按lengthUnit的立方读",
                                 v.c_str()));
  // Files that state lengths in one system and areas or volumes in the other are usually mislabelled
  // by their exporter; the stated units are used, and the user told.
  const bool imperial = length && length->imperial;
  if (length && ((area && area->imperial != imperial) || (volume && volume->imperial != imperial)))
    NoteGuessed(*root, StrFormat("lengthUnit \"%s\"与areaUnit \"%s\"、volumeUnit \"%s\": 两种单位制, "
                                 "Area与Volume按所注单位读",
                                 l.c_str(), a.c_str(), v.c_str()));
}

std::string CGbXmlReader::ChildText(const TiXmlElement& e, const char* name) {
  // A rectangle the parse holds as one text (ParseGbXmlText).
  bool compact = false;
  if (const std::optional<std::string_view> v = GbXmlCompactRectValue(e, name, compact); compact)
    return std::string(v.value_or(std::string_view()));
  const TiXmlElement* c = e.FirstChildElement(name);
  if (!c)
    return {};
  const TiXmlNode* t = c->FirstChild();
  return t && t->Value() ? std::string(t->Value()) : std::string();
}

std::optional<double> CGbXmlReader::ChildNumber(const TiXmlElement& e, const char* name) {
  return ChildValue(e, name).value;
}

std::string CGbXmlReader::Quoted(std::string_view text) {
  // The most bytes quoted: enough for any number a file writes.
  constexpr size_t kQuotedBytes = 40;
  size_t cut = text.size();
  if (cut > kQuotedBytes) {
    // At a character's start, not inside a UTF-8 sequence.
    cut = kQuotedBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
      --cut;
  }
  std::string s = "\"";
  for (const char c : text.substr(0, cut))
    s += c == '\n' || c == '\r' || c == '\t' ? ' ' : c;
  return s + (cut < text.size() ? "...\"" : "\"");
}

std::string CGbXmlReader::NumberFault(const TiXmlElement& e, std::string_view text) {
  return StrFormat("%s %s (第%d行) 不是有限的数", e.Value() ? e.Value() : "", Quoted(text).c_str(), e.Row());
}

CGbXmlReader::SValue CGbXmlReader::ChildValue(const TiXmlElement& e, const char* name) {
  SValue v;
  // A rectangle the parse holds as one text: its values were read whole when it was cut.
  bool compact = false;
  if (const std::optional<std::string_view> text = GbXmlCompactRectValue(e, name, compact); compact) {
    v.given = text.has_value();
    if (text)
      v.value = ParseFiniteDouble(*text);
    return v;
  }
  const TiXmlElement* c = e.FirstChildElement(name);
  if (!c)
    return v;
  v.given = true;
  const std::string text = ChildText(e, name);
  v.value = ParseFiniteDouble(text);
  if (!v.value)
    v.fault = NumberFault(*c, text);
  return v;
}

bool CGbXmlReader::ReadLoopPoints(const TiXmlElement& loop, XPointList& pts, std::string* fault) {
  // A loop the parse holds as one text (ParseGbXmlText): its numbers, three a point, each read whole
  // when it was cut.
  if (const char* coords = GbXmlCompactLoop(loop)) {
    double xyz[3] = {0.0, 0.0, 0.0};
    int i = 0;
    for (std::string_view rest(coords); !rest.empty();) {
      const size_t blank = rest.find(' ');
      xyz[i++] = ParseFiniteDouble(rest.substr(0, blank)).value_or(0.0);
      rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
      if (i < 3)
        continue;
      if (pts.GetCount() >= kGbXmlMaxLoopPoints) {
        if (fault)
          *fault = StrFormat("点多于%d个", static_cast<int>(kGbXmlMaxLoopPoints));
        return false;
      }
      pts.Append(XPoint(xyz[0], xyz[1], xyz[2]));
      i = 0;
    }
    return true;
  }
  for (const TiXmlElement* cp = loop.FirstChildElement("CartesianPoint"); cp;
       cp = cp->NextSiblingElement("CartesianPoint")) {
    if (pts.GetCount() >= kGbXmlMaxLoopPoints) {
      if (fault)
        *fault = StrFormat("点多于%d个", static_cast<int>(kGbXmlMaxLoopPoints));
      return false;
    }
    double xyz[3] = {0.0, 0.0, 0.0};
    int i = 0;
    for (const TiXmlElement* c = cp->FirstChildElement("Coordinate"); c && i < 3;
         c = c->NextSiblingElement("Coordinate"), ++i) {
      const TiXmlNode* t = c->FirstChild();
      const std::string text = t && t->Value() ? t->Value() : "";
      const std::optional<double> v = ParseFiniteDouble(text);
      if (!v) {
        if (fault)
          *fault = NumberFault(*c, text);
        return false;
      }
      xyz[i] = *v;
    }
    pts.Append(XPoint(xyz[0], xyz[1], xyz[2]));
  }
  return true;
}

bool CGbXmlReader::LoopNormal(const XPointList& pts, XPoint& normal) {
  return LoopNormal(std::vector<XPoint>(pts.begin(), pts.end()), normal);
}

bool CGbXmlReader::LoopNormal(const std::vector<XPoint>& loop, XPoint& normal) {
  if (loop.size() < 3)
    return false;
  const XPoint area = CGbXmlShell::VectorArea(loop);
  double perimeter = 0.0;
  for (size_t i = 0; i < loop.size(); ++i)
    perimeter += loop[i].Distance(loop[(i + 1) % loop.size()]);
  // The mean width, twice the area over the perimeter: the width of a strip, whatever its length.
  if (!(perimeter > 0.0) || !(2.0 * area.Length() / perimeter >= kGbXmlMinFaceWidth))
    return false;
  normal = area.Normalized();
  return true;
}

bool CGbXmlReader::IsUsableLoop(const XPointList& pts) {
  XPoint normal;
  return LoopNormal(pts, normal);
}

std::vector<XPoly2D> CGbXmlReader::ReadLoops(const TiXmlElement& parent, std::string* why) {
  std::vector<XPoly2D> loops;
  std::vector<std::pair<const TiXmlElement*, std::string>> refused;
  for (const TiXmlElement* loop = parent.FirstChildElement("PolyLoop"); loop;
       loop = loop->NextSiblingElement("PolyLoop")) {
    XPointList pts;
    std::string fault;
    bool ok = ReadLoopPoints(*loop, pts, &fault);
    XPointList scaled;
    for (size_t i = 0; ok && i < pts.GetCount(); ++i) {
      const XPoint p(pts[i].x * m_dLengthScale, pts[i].y * m_dLengthScale, pts[i].z * m_dLengthScale);
      ok = std::abs(p.x) <= kGbXmlMaxCoord && std::abs(p.y) <= kGbXmlMaxCoord && std::abs(p.z) <= kGbXmlMaxCoord;
      if (!ok)
        fault = StrFormat("第%d个点离原点超过%.0f km", static_cast<int>(i) + 1, kGbXmlMaxCoord * 1.0e-6);
      scaled.Append(p);
    }
    if (!ok)
      refused.emplace_back(loop, fault);
    else if (!IsUsableLoop(scaled))
      refused.emplace_back(loop, "不足三个张成平面的点");
    else
      loops.push_back(ToPolygon(scaled));
  }
  if (loops.empty() && why) {
    *why = refused.empty() ? "没有PolyLoop" : refused.front().second;
    return loops;
  }
  for (const auto& [loop, reason] : refused)
    NoteSkipped(*loop, reason);
  return loops;
}

std::vector<XPoly2D> CGbXmlReader::OutlinesByIntent(std::vector<XPoly2D> loops) {
  std::vector<bool> hole(loops.size(), false);
  for (size_t i = 0; i < loops.size(); ++i) {
    XPoint in;
    if (!loops[i].GetInsidePoint(in))
      continue;
    for (size_t k = 0; k < loops.size() && !hole[i]; ++k)
      hole[i] = k != i && loops[k].Area() > loops[i].Area() && loops[k].Winding(in) != 0;
  }
  for (size_t i = 0; i < loops.size(); ++i)
    if ((loops[i].PathArea() < 0.0) != hole[i])
      loops[i].Reverse();
  return loops;
}

// ---- notes ----

void CGbXmlReader::Note(const TiXmlElement& e, bool guessed, std::string_view why, bool envelope, double areaM2) {
  SGbXmlNote n;
  n.guessed = guessed;
  n.element = e.Value() ? e.Value() : "";
  // A loop has no id of its own: name the nearest element above it that has one.
  const TiXmlElement* owner = &e;
  while (owner && !owner->Attribute("id")) {
    const TiXmlNode* p = owner->Parent();
    owner = p ? p->ToElement() : nullptr;
  }
  n.id = owner ? Attr(*owner, "id") : "";
  n.line = e.Row();
  n.why = std::string(why);
  n.envelope = envelope;
  n.areaM2 = std::isfinite(areaM2) && areaM2 > 0.0 ? areaM2 : 0.0;
  m_notes.push_back(std::move(n));
}

void CGbXmlReader::NoteSkipped(const TiXmlElement& e, std::string_view why, bool envelope, double areaM2) {
  Note(e, false, why, envelope, areaM2);
}

void CGbXmlReader::NoteGuessed(const TiXmlElement& e, std::string_view why, bool envelope, double areaM2) {
  Note(e, true, why, envelope, areaM2);
}

int CGbXmlReader::GetSkippedCount() const {
  return static_cast<int>(std::count_if(m_notes.begin(), m_notes.end(), [](const SGbXmlNote& n) { return !n.guessed; }));
}

int CGbXmlReader::GetGuessedCount() const { return static_cast<int>(m_notes.size()) - GetSkippedCount(); }

bool CGbXmlReader::IsIncomplete() const {
  return std::any_of(m_notes.begin(), m_notes.end(), [](const SGbXmlNote& n) { return !n.guessed && n.envelope; });
}

std::string CGbXmlReader::SummaryText(const std::string& path) const {
  if (m_notes.empty())
    return {};
  std::string s = StrFormat("\n GbXml文件 %s: 跳过%d个元素, 推测%d处:", path.c_str(), GetSkippedCount(), GetGuessedCount());
  const size_t shown = std::min(m_notes.size(), static_cast<size_t>(kGbXmlMaxSkipLines));
  for (size_t i = 0; i < shown; ++i)
    s += std::string("\n  ") + (m_notes[i].guessed ? "推测: " : "跳过: ") + m_notes[i].Text();
  if (m_notes.size() > shown)
    s += StrFormat("\n  ... 另有%d项未列出", static_cast<int>(m_notes.size() - shown));
  const std::string volume = VolumeText();
  if (!volume.empty())
    s += "\n GbXml模型" + volume;
  if (IsIncomplete())
    s += "\n " + IncompleteText();
  return s;
}

std::string CGbXmlReader::IncompleteText() const {
  if (!IsIncomplete())
    return {};
  double area = 0.0;
  for (const SGbXmlNote& n : m_notes)
    if (!n.guessed && n.envelope)
      area += n.areaM2;
  return area > 0.0 ? StrFormat("GbXml模型不完整: 跳过的元素带有围护结构面积 (至少%.2f m²), "
                                "面积、体积、体形系数和窗墙比均不完整!",
                                area)
                    : std::string("GbXml模型不完整: 跳过的元素带有围护结构面积, 面积、体积、体形系数和窗墙比均不完整!");
}

namespace {
// The files whose summary was shown, by path, size and time of change.
std::set<std::string>& ShownSummaries() {
  static std::set<std::string> shown;
  return shown;
}
} // namespace

bool CGbXmlReader::FirstSummaryOf(const std::string& path, std::string_view summary) {
  std::error_code sizeError, timeError;
  const auto size = std::filesystem::file_size(path, sizeError);
  const auto time = std::filesystem::last_write_time(path, timeError);
  const std::string key =
      StrFormat("%s|%lld|%lld|", path.c_str(), sizeError ? -1LL : static_cast<long long>(size),
                timeError ? -1LL : static_cast<long long>(time.time_since_epoch().count())) +
      std::string(summary);
  return ShownSummaries().insert(key).second;
}

void CGbXmlReader::ForgetShownSummaries() { ShownSummaries().clear(); }

// ---- surfaces and openings: angles and labels ----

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

double CGbXmlReader::TiltOfNormal(const XPoint& normal) {
  constexpr double kDeg = 180.0 / 3.14159265358979323846;
  return std::acos(std::clamp(normal.z, -1.0, 1.0)) * kDeg;
}

bool CGbXmlReader::InWallTiltBand(double tilt) {
  constexpr double kFlattestWall = 30.0; // degrees out of horizontal
  return tilt >= kFlattestWall && tilt <= 180.0 - kFlattestWall;
}

std::string CGbXmlReader::OpeningLabel(std::string_view prefix, double widthMm, double heightMm) {
  // Millimetres over 100 rather than times 0.01: 1450 mm is exactly 14.5 dm and rounds up.
  const int w = static_cast<int>(std::round(widthMm / 100.0));
  const int h = static_cast<int>(std::round(heightMm / 100.0));
  return StrFormat("%s%02d%02d", std::string(prefix).c_str(), w, h);
}

// ---- constructions ----

void CGbXmlReader::ReadConstructions(const TiXmlElement& root) {
  m_constructionThickness.clear();
  std::map<std::string, double> materials; // mm
  for (const TiXmlElement* m = root.FirstChildElement("Material"); m; m = m->NextSiblingElement("Material")) {
    const TiXmlElement* t = m->FirstChildElement("Thickness");
    const char* unit = t ? t->Attribute("unit") : nullptr;
    const SUnit* u = unit ? FindUnit(kLengthUnits, unit) : nullptr;
    const std::optional<double> v = ChildNumber(*m, "Thickness");
    if (u && v && *v > 0.0 && *v * u->scale <= kGbXmlMaxCoord)
      materials[Attr(*m, "id")] = *v * u->scale;
  }
  // The thickness of an element made of the parts it names (mm): none when it names none or one
  // whose thickness is not told.
  const auto sumOfParts = [](const TiXmlElement& e, const char* child, const char* ref,
                             const std::map<std::string, double>& parts) -> std::optional<double> {
    if (!e.FirstChildElement(child))
      return std::nullopt;
    double sum = 0.0;
    for (const TiXmlElement* p = e.FirstChildElement(child); p; p = p->NextSiblingElement(child)) {
      const auto it = parts.find(Attr(*p, ref));
      if (it == parts.end())
        return std::nullopt;
      sum += it->second;
    }
    return sum;
  };
  std::map<std::string, double> layers; // mm; a layer with a material that does not tell has none
  for (const TiXmlElement* l = root.FirstChildElement("Layer"); l; l = l->NextSiblingElement("Layer"))
    if (const std::optional<double> t = sumOfParts(*l, "MaterialId", "materialIdRef", materials))
      layers[Attr(*l, "id")] = *t;
  for (const TiXmlElement* c = root.FirstChildElement("Construction"); c; c = c->NextSiblingElement("Construction"))
    if (const std::optional<double> t = sumOfParts(*c, "LayerId", "layerIdRef", layers); t && *t > 0.0)
      m_constructionThickness[Attr(*c, "id")] = *t;
}

std::optional<double> CGbXmlReader::WallThickness(const SEWall* wall) const {
  const auto it = m_wallThickness.find(wall);
  if (it == m_wallThickness.end())
    return std::nullopt;
  return it->second;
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
      error = StrFormat("第%d行: BuildingStorey多于%d个", e->Row(), kGbXmlMaxStoreys);
      return false;
    }
  for (const TiXmlElement* e = building.FirstChildElement("BuildingStorey"); e;
       e = e->NextSiblingElement("BuildingStorey")) {
    // A storey stands at its Level: without one that is a number, there is no storey (the spaces that
    // name it are placed by their own elevation).
    const SValue level = ChildValue(*e, "Level");
    const double elevation = level.value ? *level.value * m_dLengthScale : NAN;
    if (!level.given || !std::isfinite(elevation) || std::abs(elevation) > kGbXmlMaxCoord) {
      NoteSkipped(*e, !level.given   ? std::string("没有Level: 未建楼层")
                      : level.value ? StrFormat("Level %s 离原点超过%.0f km: 未建楼层",
                                                Quoted(ChildText(*e, "Level")).c_str(), kGbXmlMaxCoord * 1.0e-6)
                                    : level.fault + ": 未建楼层");
      continue;
    }
    SEStorey* s = MakeStorey(elevation, 0.0);
    if (const TiXmlElement* g = e->FirstChildElement("PlanarGeometry")) {
      std::string why;
      const std::vector<XPoly2D> loops = ReadLoops(*g, &why);
      if (loops.empty())
        NoteGuessed(*e, "PlanarGeometry中没有可用的PolyLoop (" + why + "): 轮廓取自其空间");
      for (XPoly2D& loop : OutlinesByIntent(loops))
        s->AddOutline(new XPoly2D(std::move(loop)));
    }
    m_storeys.emplace(Attr(*e, "id"), s);
  }
  NumberStoreys(*m_pBuilding, m_dGrade);
  return true;
}

void CGbXmlReader::ReadGrade(const TiXmlElement& campus) {
  m_bGradeFromSlabs = false;
  m_dGrade = 0.0;
  for (const TiXmlElement* surf = campus.FirstChildElement("Surface"); surf;
       surf = surf->NextSiblingElement("Surface")) {
    if (!EqualsNoCase(Attr(*surf, "surfaceType"), "SlabOnGrade"))
      continue;
    const TiXmlElement* g = surf->FirstChildElement("PlanarGeometry");
    const TiXmlElement* loop = g ? g->FirstChildElement("PolyLoop") : nullptr;
    XPointList pts;
    // A loop that cannot be read tells nothing here; the surface pass names it.
    if (!loop || !ReadLoopPoints(*loop, pts) || pts.GetCount() < 3)
      continue;
    double low = HUGE_VAL;
    for (size_t i = 0; i < pts.GetCount(); ++i)
      low = std::min(low, pts[i].z * m_dLengthScale);
    if (!std::isfinite(low) || std::abs(low) > kGbXmlMaxCoord)
      continue;
    if (!m_bGradeFromSlabs || low < m_dGrade)
      m_dGrade = low;
    m_bGradeFromSlabs = true;
  }
}

void CGbXmlReader::NumberStoreys(SEBuilding& b, double grade) {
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
                                   [&](const SEStorey* s) { return s->GetElevation() > grade - kGbXmlLevelTol; });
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
  // Up to the highest top of its spaces, from their floors: a space whose floor lies off the storey's
  // level (a storey's Level above the floor its spaces stand on) ends where its faces end.
  double h = 0.0;
  for (int i = 0; i < top.GetSpaces().Length(); ++i) {
    const SESpace& sp = top.GetSpaces()[i];
    h = std::max(h, sp.GetLocation().z + sp.GetHeight() - top.GetElevation());
  }
  if (!(h > kGbXmlLevelTol))
    return;
  top.SetHeight(h);
  SEStorey* roof = MakeStorey(top.GetElevation() + h, h);
  roof->SetStoreyIndex(top.GetUpStoreyIndex());
}

void CGbXmlReader::OutlinesFromSpaces() {
  XList<SEStorey>& list = m_pBuilding->GetStoreys();
  // Where each storey's rooms end: the lowest top among its spaces. A storey stands over a lower one
  // only from there up; a storey whose level lies below it is a split level beside that storey's
  // rooms (a wing on a terrace, a half-level), which its rooms do not reach through.
  std::vector<double> roomsEnd(static_cast<size_t>(list.Length()), std::numeric_limits<double>::infinity());
  for (int k = 0; k < list.Length(); ++k) {
    XList<SESpace>& spaces = list[k].GetSpaces();
    for (int j = 0; j < spaces.Length(); ++j)
      roomsEnd[k] = std::min(roomsEnd[k], spaces[j].GetLocation().z + spaces[j].GetHeight());
  }
  for (int i = 0; i < list.Length(); ++i) {
    SEStorey& s = list[i];
    if (s.GetOutlines().Length() > 0)
      continue;
    const double bottom = s.GetElevation(), top = bottom + s.GetHeight();
    std::vector<XPoly2D> footprints;
    for (int k = 0; k < list.Length(); ++k) {
      XList<SESpace>& spaces = list[k].GetSpaces();
      for (int j = 0; j < spaces.Length(); ++j) {
        const SESpace& sp = spaces[j];
        const double e = sp.GetLocation().z;
        // A space of this storey; or a taller one of a storey below (an atrium, a double-height hall)
        // that rises through at least half of this storey's height, where this storey stands over the
        // rooms of that storey. The storeys are in elevation order.
        const bool own = k == i;
        const bool through = k < i && e < bottom - kGbXmlLevelTol && s.GetHeight() > kGbXmlLevelTol &&
                             bottom >= roomsEnd[k] - kGbXmlLevelTol &&
                             Overlap(e, e + sp.GetHeight(), bottom, top) >= s.GetHeight() / 2;
        if (!own && !through)
          continue;
        XPoly2D fp = sp.GetBoundary();
        if (fp.GetCount() < 3)
          continue;
        // Every footprint counter-clockwise, so that the non-zero fill unites them.
        if (fp.PathArea() > 0.0)
          fp.Reverse();
        fp.SetElevation(bottom);
        footprints.push_back(std::move(fp));
      }
    }
    if (footprints.empty())
      continue;
    std::vector<XPoly2D> united;
    if (PolyBoolean(XPolyBoolEngine::kUnion, footprints, {}, united) != 5100)
      continue;
    // The union gives outers counter-clockwise and holes clockwise: storey outlines run the other way.
    for (XPoly2D& p : united) {
      p.Reverse();
      p.SetElevation(bottom);
      s.AddOutline(new XPoly2D(std::move(p)));
    }
  }
}

void CGbXmlReader::StepMeter() {
  if (m_pMeter)
    m_pMeter->StepTo(++m_nMeterPos);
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
  for (const XPoly2D& loop : ReadLoops(*shell)) {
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

std::vector<XPoly2D> CGbXmlReader::FloorFootprint(const TiXmlElement& space, double& height, bool& prism,
                                                   double& eave) {
  height = 0.0;
  prism = false;
  eave = 0.0;
  if (!m_bSurfacesIndexed) {
    m_bSurfacesIndexed = true;
    const TiXmlNode* parent = m_pBuildingElement ? m_pBuildingElement->Parent() : nullptr;
    const TiXmlElement* campus = parent ? parent->ToElement() : nullptr;
    for (const TiXmlElement* surf = campus ? campus->FirstChildElement("Surface") : nullptr; surf;
         surf = surf->NextSiblingElement("Surface"))
      for (const TiXmlElement* adj = surf->FirstChildElement("AdjacentSpaceId"); adj;
           adj = adj->NextSiblingElement("AdjacentSpaceId"))
        if (const char* ref = adj->Attribute("spaceIdRef"))
          m_surfacesBySpace[ref].push_back(surf);
  }
  const auto it = m_surfacesBySpace.find(Attr(space, "id"));
  if (it == m_surfacesBySpace.end())
    return {};
  // The horizontal faces by level (mm), and the top of all faces. The loops are read without notes:
  // the surface pass reads them again and names what it cannot use.
  std::vector<std::pair<double, XPoly2D>> flats;
  std::vector<XPointList> faces;
  for (const TiXmlElement* surf : it->second) {
    const TiXmlElement* g = surf->FirstChildElement("PlanarGeometry");
    const TiXmlElement* loop = g ? g->FirstChildElement("PolyLoop") : nullptr;
    XPointList pts;
    if (!loop || !ReadLoopPoints(*loop, pts) || pts.GetCount() < 3)
      continue;
    XPointList scaled;
    bool ok = true;
    for (size_t i = 0; i < pts.GetCount() && ok; ++i) {
      const XPoint p = pts[i] * m_dLengthScale;
      ok = std::abs(p.x) <= kGbXmlMaxCoord && std::abs(p.y) <= kGbXmlMaxCoord && std::abs(p.z) <= kGbXmlMaxCoord;
      scaled.Append(p);
    }
    if (!ok)
      continue;
    faces.push_back(scaled);
    if (IsUsableLoop(scaled) && IsHorizontal(scaled))
      flats.emplace_back(scaled[0].z, ToPolygon(scaled));
  }
  if (flats.empty())
    return {};
  double low = flats[0].first;
  for (const auto& f : flats)
    low = std::min(low, f.first);
  std::vector<XPoly2D> pieces;
  for (auto& [z, poly] : flats)
    if (z < low + kGbXmlLevelTol + _distSnap) {
      // Every piece counter-clockwise, so that the union takes them all.
      if (poly.PathArea() > 0.0)
        poly.Reverse();
      poly.SetElevation(low);
      pieces.push_back(std::move(poly));
    }
  std::vector<XPoly2D> united;
  if (PolyBoolean(XPolyBoolEngine::kUnion, pieces, {}, united) != 5100 || united.empty())
    return {};
  // The union gives outers counter-clockwise (a negative path area) and holes clockwise; a space is
  // made per outer.
  std::vector<XPoly2D> outers;
  for (XPoly2D& p : united)
    if (p.PathArea() < 0.0) {
      p.SetElevation(low);
      outers.push_back(std::move(p));
    }
  FacesReach(faces, low, height, prism, eave);
  return outers;
}

bool CGbXmlReader::ReadGbXmlSpace(TiXmlElement& building, std::string& error) {
  bool renumber = false;
  m_pBuildingElement = &building;
  std::set<std::string> ids;
  for (const TiXmlElement* e = building.FirstChildElement("Space"); e; e = e->NextSiblingElement("Space")) {
    StepMeter();
    // A second Space of one id: the surfaces that name it find the first.
    if (!ids.insert(Attr(*e, "id")).second) {
      NoteSkipped(*e, "与前面的Space同id: 未建空间");
      continue;
    }
    // 1. Footprints: the plan, else the floor of the shell, else the floors that name the space.
    std::vector<XPoly2D> footprints;
    std::string why;
    const TiXmlElement* plan = e->FirstChildElement("PlanarGeometry");
    double faceHeight = 0.0, faceEave = 0.0;
    bool fromFaces = false, facesPrism = false;
    if (plan) {
      footprints = ReadLoops(*plan, &why);
      // A plan of its own tells no height: the faces that bound the space tell it, as for a space
      // without geometry, when their floor lies at the plan's level (a declared Volume over the Area
      // is the volume under the ceiling, below the roof the walls reach).
      double reach = 0.0, eave = 0.0;
      bool prism = false;
      const std::vector<XPoly2D> floors = footprints.empty() ? std::vector<XPoly2D>() : FloorFootprint(*e, reach, prism, eave);
      if (!floors.empty() && std::abs(floors[0].Nth(0).z - footprints[0].Nth(0).z) < kGbXmlLevelTol + _distSnap) {
        faceHeight = reach;
        faceEave = eave;
        facesPrism = prism;
        fromFaces = true;
      }
    } else {
      footprints = ShellFootprint(*e);
    }
    double footprintMm2 = 0.0;
    for (const XPoly2D& fp : footprints)
      footprintMm2 += fp.Area();
    // A space whose shell gives its plan reaches as high as the shell's faces do.
    if (!plan && footprintMm2 > 0.0) {
      const TiXmlElement* shellGeom = e->FirstChildElement("ShellGeometry");
      const TiXmlElement* shell = shellGeom ? shellGeom->FirstChildElement("ClosedShell") : nullptr;
      std::vector<XPointList> faces;
      for (const XPoly2D& loop : shell ? ReadLoops(*shell) : std::vector<XPoly2D>())
        faces.push_back(loop.ToPointList());
      if (!faces.empty()) {
        FacesReach(faces, footprints[0].Nth(0).z, faceHeight, facesPrism, faceEave);
        fromFaces = true;
      }
    }
    if (!plan && !(footprintMm2 > 0.0)) {
      std::vector<XPoly2D> floors = FloorFootprint(*e, faceHeight, facesPrism, faceEave);
      if (!floors.empty()) {
        footprints = std::move(floors);
        footprintMm2 = 0.0;
        for (const XPoly2D& fp : footprints)
          footprintMm2 += fp.Area();
        fromFaces = true;
        ++m_nFloorPlans;
      }
    }
    // Without a plan the space adds nothing to its storey's outline (building area and volume); with
    // no footprint at all no space is made and its surfaces bound nothing.
    if (footprints.empty())
      NoteSkipped(*e, "PlanarGeometry中没有可用的平面 (" + why + "): 未建空间, 其表面不围合空间",
                  true);
    else if (!(footprintMm2 > 0.0))
      NoteSkipped(*e, "PlanarGeometry与ShellGeometry中都没有可用的平面: 不计入楼层轮廓、"
                  "建筑面积与体积",
                  true);
    // 2. Storey: a reference naming no storey places the space by its elevation.
    SEStorey* storey = nullptr;
    const std::string storeyRef = Attr(*e, "buildingStoreyIdRef");
    if (!storeyRef.empty()) {
      const auto it = m_storeys.find(storeyRef);
      storey = it == m_storeys.end() ? nullptr : it->second;
      if (!storey && !footprints.empty())
        NoteGuessed(*e, StrFormat("buildingStoreyIdRef \"%s\" 不是可用的BuildingStorey: 按标高归层",
                                  storeyRef.c_str()));
    }
    // 3. Area (m²) and height (mm). A value that is no finite number is refused and named; an area the
    // file does not give comes from the footprint.
    const SValue area = ChildValue(*e, "Area");
    const SValue volume = ChildValue(*e, "Volume");
    if (!area.fault.empty())
      NoteGuessed(*e, area.fault + ": 不取, 取平面的面积");
    const bool fileArea = area.value && *area.value > 1e-9;
    double height = 0.0;
    if (fromFaces && facesPrism && faceHeight > kGbXmlLevelTol)
      // A space known only by its surfaces, standing between a flat floor and a flat top, is as high
      // as they are apart: a Volume the file declares is often net of the floor and ceiling build-up
      // (below the faces' height by a tenth or more) and would put the storey's top under its walls'.
      height = faceHeight;
    else if (fromFaces && faceEave > kGbXmlLevelTol)
      // Under a sloped top, up to its lowest edge (the eave): the storey ends where its walls meet
      // the roof, and the space above it under the slabs (the gables, the face at a high end) is the
      // roof's, as a drawing counts it. A declared Volume over the Area (net, and an average over
      // the slope) would put the storey's top somewhere between the eave and the ridge.
      height = faceEave;
    else if (fileArea && volume.value)
      height = SpaceHeight(*area.value, *volume.value);
    else if (volume.value && footprintMm2 > 1.0)
      height = *volume.value * m_volumeScale.value_or(m_dLengthScale * m_dLengthScale * m_dLengthScale) / footprintMm2;
    else if (fromFaces && faceHeight > kGbXmlLevelTol)
      // A space known only by its surfaces reaches as high as they do.
      height = faceHeight;
    else if (storey)
      // Without an area or a volume the height cannot be derived: the storey's height stands in for it.
      height = storey->GetHeight();
    // A Volume refused: the height comes from the faces, or from the storey, and the space declares
    // no volume.
    if (!volume.fault.empty())
      NoteGuessed(*e, volume.fault + (fromFaces && faceHeight > kGbXmlLevelTol ? ": 不取, 高度取自其表面"
                                                                              : ": 不取, 取楼层层高"));
    if (!std::isfinite(height) || height < 0.0 || height > kGbXmlMaxCoord) {
      NoteGuessed(*e, "Volume与Area得不出可用的高度: 取楼层层高");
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
    // The Volume the Space declares (mm³), shared by its footprints as their areas.
    std::optional<double> declared;
    if (volume.value && *volume.value > 0.0)
      declared = *volume.value * m_volumeScale.value_or(m_dLengthScale * m_dLengthScale * m_dLengthScale);
    // 7. One space per footprint.
    for (const XPoly2D& fp : footprints) {
      SESpace* sp = NewSpace(m_pBuilding);
      sp->SetFeature(SESpace::kHeated | SESpace::kCooled, true);
      sp->SetBoundary(fp);
      // Several footprints share the element's area out by their own polygons (mm² to m²), as does a
      // Space whose file gives no area.
      const double a = footprints.size() == 1 && fileArea ? SpaceAreaM2(*area.value) : fp.Area() * 1.0e-6;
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
          error = StrFormat("第%d行: 空间所需楼层多于%d个", e->Row(), kGbXmlMaxStoreys);
          return false;
        }
      }
      sp->SetStorey(target);
      target->AddSpace(sp);
      sp->SetSourceId(ChildText(*e, "CADObjectId"));
      ApplySpaceRecord(*e, *sp);
      std::optional<double> share = declared;
      if (share && footprints.size() > 1)
        share = footprintMm2 > 0.0 ? *share * fp.Area() / footprintMm2 : 0.0;
      m_declaredVolume[sp] = share;
      record->spaces.push_back(sp);
      m_spaceIds[sp] = record->id;
    }
    m_recordById.emplace(record->id, record.get());
    m_records.push_back(std::move(record));
  }
  // A storey of another program's file may hold several floors: a storey each (the suite's own
  // file lists its storeys as they are).
  if (!m_ext.IsPresent() && SplitStoreysByFloors())
    renumber = true;
  if (renumber)
    NumberStoreys(*m_pBuilding, m_dGrade);
  // The suite's own file lists its storeys, the roof storeys among them; another file gets a roof
  // storey over its top one.
  if (m_ext.IsPresent())
    ApplyStoreyRecords();
  else
    CompleteTopStorey();
  for (TiXmlElement* e = building.FirstChildElement("Space"); e; e = e->NextSiblingElement("Space"))
    for (const char* name : {"PlanarGeometry", "ShellGeometry"})
      while (TiXmlElement* g = e->FirstChildElement(name))
        e->RemoveChild(g);
  return true;
}
