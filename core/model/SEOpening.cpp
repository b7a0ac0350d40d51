// SEOpening.cpp - host, label, lintel, copies, walk, facade rules and opening-type values of an
// opening.
#include "model/SEOpening.h"

#include "model/CBldgScanner.h"
#include "model/CPtrMap.h"
#include "model/SEGirderData.h"
#include "model/SEMainEnclosure.h"
#include "model/SESpace.h"
#include "model/SEWall.h"

#include "records/CPrThermoObject.h"
#include "settings/COpeningType.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/Text.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbHandle.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/AcGePoint2d.h"
#include "cad/AcGePoint3d.h"
#include "draftkernel/XPoly2D.h"

#include <algorithm>

namespace {

// Bits of the standard's other-flag word that give a window SC 1.0.
constexpr int kScEq1SouthAnyRoom = 0x400; // south windows whatever the room
constexpr int kScEq1South = 0x10;
constexpr int kScEq1East = 0x40;
constexpr int kScEq1West = 0x80;

// Share of the base area that opens when no opening type says otherwise.
constexpr double kDefaultOpenRatio = 0.3;
// A found door ratio below this is taken as "not entered": the door opens whole.
constexpr double kNoDoorRatio = 0.001;
// Solar heat-gain coefficient per unit shading coefficient (3 mm clear glass reference).
constexpr double kShgcPerSc = 0.87;

// Narrowest opening a polygon set-up accepts (drawing mm).
constexpr double kMinPolyWidth = 1e-6;

bool IsCountedDoorKind(int k) { return k == SEEnclosure::kExtDoor || k == SEEnclosure::kBalconyExtDoor; }

} // namespace

SEOpening::SEOpening() = default;
SEOpening::~SEOpening() = default;

SEOpening::SEOpening(const SEOpening& other) : SEEnclosure(other) { *this = other; }

SEOpening& SEOpening::operator=(const SEOpening& other) {
  if (this == &other)
    return *this;
  SEEnclosure::operator=(other);
  m_pHost = other.m_pHost;
  m_sLabel = other.m_sLabel;
  m_location = other.m_location;
  m_pLintel.reset(other.m_pLintel ? new SEGirderData(*other.m_pLintel) : nullptr);
  m_sLTSide = other.m_sLTSide;
  m_sLTUp = other.m_sLTUp;
  m_sLTDown = other.m_sLTDown;
  return *this;
}

void SEOpening::CopyTo(SEOpening& dst, CPtrMap& map) const {
  SEEnclosure::CopyTo(dst, map);
  dst.m_pHost = map.MapPtr(m_pHost);
  dst.m_sLabel = m_sLabel;
  dst.m_location = m_location;
  dst.m_pLintel.reset(m_pLintel ? new SEGirderData(*m_pLintel) : nullptr);
  dst.m_sLTSide = m_sLTSide;
  dst.m_sLTUp = m_sLTUp;
  dst.m_sLTDown = m_sLTDown;
}

void SEOpening::SetLintel(SEGirderData* lintel) { m_pLintel.reset(lintel); }

SESpace* SEOpening::GetLeftSpace() const { return m_pHost ? m_pHost->GetLeftSpace() : nullptr; }
SESpace* SEOpening::GetRightSpace() const { return m_pHost ? m_pHost->GetRightSpace() : nullptr; }

bool SEOpening::ExteriorOfHost() { return m_pHost && m_pHost->IsExterior(); }

void SEOpening::UnitConvert(double f) {
  SEEnclosure::UnitConvert(f);
  m_location = XPoint(m_location.x * f, m_location.y * f, m_location.z * f);
  if (m_pLintel)
    m_pLintel->UnitConvert(f);
}

void SEOpening::TransformBy(const AcGeMatrix3d& m) {
  SEEnclosure::TransformBy(m);
  AcGePoint3d p(m_location.x, m_location.y, m_location.z);
  p.transformBy(m);
  m_location = XPoint(p.x, p.y, p.z);
}

CScanner::TNextAction SEOpening::Scan(CBldgScanner& scanner) {
  if (scanner.OnOpeningBegin(*this) == CScanner::kAbort || SEEnclosure::Scan(scanner) == CScanner::kAbort)
    return CScanner::kAbort;
  if (m_pLintel && (scanner.OnLintelBegin(*m_pLintel) == CScanner::kAbort ||
                    m_pLintel->Scan(scanner) == CScanner::kAbort || scanner.OnLintelEnd(*m_pLintel) == CScanner::kAbort))
    return CScanner::kAbort;
  return scanner.OnOpeningEnd(*this) == CScanner::kAbort ? CScanner::kAbort : CScanner::kContinue;
}

Vesk::OrientType SEOpening::CalOrientType1() {
  if (m_pHost && m_pHost->GetEnclosureType2() == kBalconyAdjWall)
    return m_pHost->CalOrientType1();
  return SEEnclosure::CalOrientType1();
}

int SEOpening::InitFrom(const XPoly2D& poly, const AcDbObjectId& id) {
  SEEnclosure::InitFrom(id);
  const size_t n = poly.GetCount();
  if (n == 0)
    return 0;
  double cx = 0.0, cy = 0.0, cz = 0.0;
  double xmin = poly[0].x, xmax = poly[0].x;
  for (size_t i = 0; i < n; ++i) {
    cx += poly[i].x;
    cy += poly[i].y;
    cz += poly[i].z;
    xmin = std::min(xmin, poly[i].x);
    xmax = std::max(xmax, poly[i].x);
  }
  m_location = XPoint(cx / n, cy / n, cz / n);
  const double width = xmax - xmin;
  SetWidth(width);
  if (width < kMinPolyWidth)
    return 0;
  AcDbPolyline pline;
  for (size_t i = 0; i < n; ++i)
    pline.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(poly[i].x, poly[i].y));
  pline.setClosed(true);
  pline.setElevation(m_location.z);
  return SetPolygon(pline) ? 1 : 0;
}

double SEOpening::GetSelfSHGC() const { return kShgcPerSc * SEStructElement::GetSelfSC(); }

bool SEOpening::ScEq1() const {
  const SESpace* space = GetRightSpace() ? GetRightSpace() : GetLeftSpace();
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  const bool usage = !space || std.IsScEq1RoomUsing(space->GetUsage());
  const int o = const_cast<SEOpening*>(this)->CalOrientType1();
  const bool room = (o == Vesk::kSouth && std.HasOtherFlag(kScEq1SouthAnyRoom)) || usage;
  const bool facade = (std.HasOtherFlag(kScEq1South) && o == Vesk::kSouth) ||
                      (std.HasOtherFlag(kScEq1East) && o == Vesk::kEast) ||
                      (std.HasOtherFlag(kScEq1West) && o == Vesk::kWest);
  return room && facade;
}

double SEOpening::GetSelfSC() const { return ScEq1() ? 1.0 : SEStructElement::GetSelfSC(); }
double SEOpening::GetGlassSC() const { return ScEq1() ? 1.0 : SEStructElement::GetGlassSC(); }

double SEOpening::AreaFacing(int o) {
  const int mine = CalOrientType1();
  if (mine == o || (o == Vesk::kOrientUndetermined && mine >= Vesk::kEast && mine <= Vesk::kNorth))
    return GetBaseArea();
  return 0.0;
}

std::string SEOpening::TypeLabel(const std::string& label) {
  if (label.find("透光门") != std::string::npos || label.empty() || label.back() != ']')
    return label;
  const size_t open = label.rfind('[');
  // "[wwhh]": the bracket stands six characters before the end, never at the start.
  if (open == std::string::npos || open < 1 || label.size() - open != 6)
    return label;
  return label.substr(0, open);
}

const COpeningType* SEOpening::FindOpeningType() const {
  const TWorkSet* ws = GetWorkSet();
  if (!ws)
    return nullptr;
  const int glaz = GetSEDoorWinGlazType(*this);
  if (glaz < 0)
    return nullptr;
  return ws->FindOpeningType(TypeLabel(m_sLabel), static_cast<unsigned char>(glaz));
}

double SEOpening::GetOpenRatio(bool admitDoors) {
  const bool door = IsCountedDoorKind(GetEnclosureType());
  if (door && !admitDoors)
    return 0.0;
  const COpeningType* t = FindOpeningType();
  if (!t)
    return door ? 1.0 : kDefaultOpenRatio;
  const double r = t->GetOpenRatio();
  return door && r < kNoDoorRatio ? 1.0 : r;
}

double SEOpening::GetOpenArea(bool admitDoors) { return GetBaseArea() * GetOpenRatio(admitDoors); }

double SEOpening::GetOpenLen() {
  const COpeningType* t = FindOpeningType();
  return t ? t->GetOpenLen() : 0.0;
}

double SEOpening::GetOpenWidth() {
  const COpeningType* t = FindOpeningType();
  return t ? t->GetOpenWidth() : 0.0;
}

double SEOpening::GetFrmEffect() {
  const COpeningType* t = FindOpeningType();
  return t ? t->FrameEffect2Scale() : 1.0;
}

bool SEOpening::IsBayMainWin() const { return m_pHost && m_pHost->HasFeature(kBayMainWindow); }

bool SEOpening::IfHasSideWin_BayWin() const {
  SESpace* space = GetLeftSpace() ? GetLeftSpace() : GetRightSpace();
  if (!space)
    return false;
  DStack<SEWall>& walls = space->GetWalls();
  for (int i = 0; i < walls.Length(); ++i) {
    SEWall& w = *walls[i];
    if (!w.IsExterior() || !w.HasFeature(kBayWindowPart) || w.HasFeature(kBayMainWindow))
      continue;
    const XList<SEOpening>& list = w.GetOpenings();
    for (int j = 0; j < list.Length(); ++j)
      if (list[j].GetHandle() == GetHandle())
        return true;
  }
  return false;
}

bool SEOpening::IfHasSideWinBayWin() const { return IsBayMainWin() && IfHasSideWin_BayWin(); }
bool SEOpening::IfNoSideWinBayWin() const { return IsBayMainWin() && !IfHasSideWin_BayWin(); }

unsigned char DoorWinStr2GlazType(const std::string& kindName) {
  struct Row {
    const char* name;
    unsigned char type;
  };
  static const Row rows[] = {
      {"普通外窗", COpeningType::GT_WINDOW},        {"外窗", COpeningType::GT_WINDOW},
      {"阳台隔窗", COpeningType::GT_BALC_INNER_WIN}, {"幕墙", COpeningType::GT_CURTAIN_WALL},
      {"天窗", COpeningType::GT_SKYLIGHT},          {"阳台外窗", COpeningType::GT_BALC_OUTER_WIN},
      {"外门", COpeningType::GT_EXT_DOOR},          {"开敞阳台外门", COpeningType::GT_OPEN_BALC_DOOR},
      {"封闭阳台隔门", COpeningType::GT_CLOSED_BALC_DOOR}, {"户门", COpeningType::GT_UNIT_DOOR},
  };
  for (const Row& r : rows)
    if (EqualsNoCase(kindName, r.name))
      return r.type;
  return COpeningType::GT_OTHER;
}

int GetSEDoorWinGlazType(const SEOpening& opening) {
  AcDbDatabase* db = acdbWorkingDatabase();
  AcDbObjectId id;
  if (!db || opening.IsEmptyHandle() ||
      db->getAcDbObjectId(id, false, AcDbHandle(opening.GetHandle().c_str())) != Acad::eOk)
    return -1;
  std::string name;
  SEObject::WithEntity(id, [&](const AcDbEntity* e) {
    const char* key = CPrThermoObject::GetGroupKey(e);
    name = key ? key : "";
    return 1;
  });
  if (name.empty() || name == "内窗")
    return -1;
  return DoorWinStr2GlazType(name);
}
