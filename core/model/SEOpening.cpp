// SEOpening.cpp - host, label, lintel, copies, walk, facade rules and opening-type values of an
// opening.
#include "model/SEOpening.h"

#include "model/CBldgScanner.h"
#include "model/CPtrMap.h"
#include "model/FaceGeometry.h"
#include "model/SEGirderData.h"
#include "model/SEMainEnclosure.h"
#include "model/SESpace.h"
#include "model/SEWall.h"

#include "records/CPrEnclose.h"
#include "records/CPrOpening.h"
#include "records/CPrThermoObject.h"
#include "settings/CCurEnvSetting.h"
#include "settings/COpeningType.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbHandle.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/AcGeTol.h"
#include "cad/AcGePoint2d.h"
#include "cad/AcGePoint3d.h"
#include "cad/AcGeVector3d.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"
#include "draftkernel/XPoly2D.h"
#include "foundation/EnclosureDftStruct.h"
#include "foundation/TrueAzimuth.h"

#include <algorithm>
#include <cmath>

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

// Narrowest opening a polygon set-up accepts (drawing mm).
constexpr double kMinPolyWidth = 1e-6;
// Opening flag word: the lintel is drawn.
constexpr int kLintelDrawn = 0x40000;
// Name (and construction group) of an opening's lintel.
constexpr const char* kLintelName = "热桥梁";

// The wall's base line ends (plan, mm); false when the wall entity cannot be read.
bool WallBaseLine(const AcDbObjectId& wallId, XPoint& start, XPoint& end) {
  bool ok = false;
  SEObject::WithEntity(wallId, [&](const AcDbEntity* e) {
    if (const TDbWall* w = TDbWall::cast(e)) {
      start = w->GetStartPoint();
      end = w->GetEndPoint();
      ok = true;
    }
    return 1;
  });
  return ok;
}

AcGePoint3d ToGe(const XPoint& p) { return AcGePoint3d(p.x, p.y, p.z); }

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
  SetLintel(other.m_pLintel ? new SEGirderData(*other.m_pLintel) : nullptr);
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
  dst.SetLintel(m_pLintel ? new SEGirderData(*m_pLintel) : nullptr);
  dst.m_sLTSide = m_sLTSide;
  dst.m_sLTUp = m_sLTUp;
  dst.m_sLTDown = m_sLTDown;
}

// The lintel reads its construction through its owner's storey, building and working set.
void SEOpening::SetLintel(SEGirderData* lintel) {
  m_pLintel.reset(lintel);
  if (lintel)
    lintel->SetOwner(this);
}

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

int SEOpening::InitFrom(SEWall& wall, const TDbOpening& op, const AcDbObjectId& id) {
  SetStorey(wall.GetStorey());
  if (!SEEnclosure::InitFrom(id))
    return 0;
  if (!(op.GetOutlineArea() > 0.0)) {
    adsout << "\n 警告：门窗(句柄:" << GetHandle() << ")的面积为0，将忽略";
    return 0;
  }
  m_pHost = &wall;
  m_sLabel = op.GetLabelText();
  SetWidth(op.GetWidth());
  XPoly2D outline;
  if (!op.GetOutlinePoly(outline) || outline.GetCount() < 3)
    return 0;

  // The wall's plane at the opening: the normal the drawing opening gives its outline.
  XPoint start = op.GetInsertPoint(), end = op.GetInsertPoint();
  const bool haveLine = WallBaseLine(op.GetWallId(), start, end);
  XPoint n = outline.GetNormal();
  if (n.x * n.x + n.y * n.y + n.z * n.z < 1e-12)
    n = wall.GetNormal();
  const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(AcGeVector3d(n.x, n.y, n.z));
  const AcGeMatrix3d toPlane = toWorld.inverse();
  auto inPlane = [&](const XPoint& p) {
    AcGePoint3d q = ToGe(p);
    q.transformBy(toPlane);
    return q;
  };
  // The insertion point projected onto the base line (plan, z 0).
  XPoint loc = op.GetInsertPoint();
  if (haveLine) {
    const double dx = end.x - start.x, dy = end.y - start.y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0.0 ? ((loc.x - start.x) * dx + (loc.y - start.y) * dy) / l2 : 0.0;
    loc = XPoint(start.x + t * dx, start.y + t * dy, 0.0);
  }
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0, z = 0;
  for (size_t i = 0; i < outline.GetCount(); ++i) {
    const AcGePoint3d q = inPlane(outline[i]);
    if (i == 0) {
      xmin = xmax = q.x;
      ymin = ymax = q.y;
      z = q.z;
    }
    xmin = std::min(xmin, q.x);
    xmax = std::max(xmax, q.x);
    ymin = std::min(ymin, q.y);
    ymax = std::max(ymax, q.y);
  }
  AcGePoint3d locPlane = inPlane(loc);

  // An opening drawn across the wall's end keeps only the part on the wall; the outline is the
  // opening's rectangle, so the cut at the end's abscissa clamps its extent.
  if ((op.GetFlag() & TDbOpening::kCrossWallEnd) && haveLine) {
    const double xs = inPlane(start).x, xe = inPlane(end).x;
    const double lo = std::min(xs, xe), hi = std::max(xs, xe);
    const bool cutsStart = xs > xmin && xs < xmax;
    const bool cutsEnd = !cutsStart && xe > xmin && xe < xmax;
    if (cutsStart || cutsEnd) {
      xmin = std::max(xmin, lo);
      xmax = std::min(xmax, hi);
      const double w = xmax - xmin, h = ymax - ymin;
      SetWidth(w);
      if (!m_sLabel.empty())
        m_sLabel += StrFormat("[%02.0f%02.0f]", w * 0.01, h * 0.01);
      locPlane.x = (xmin + xmax) / 2;
    }
  }
  // The location stands at the sill: the foot of the outline in the wall's plane, whose y runs up.
  locPlane.y = ymin;
  AcGePoint3d locWorld = locPlane;
  locWorld.transformBy(toWorld);
  m_location = XPoint(locWorld.x, locWorld.y, locWorld.z);

  AcDbPolyline pline;
  pline.addVertexAt(0, AcGePoint2d(xmin, ymin));
  pline.addVertexAt(1, AcGePoint2d(xmax, ymin));
  pline.addVertexAt(2, AcGePoint2d(xmax, ymax));
  pline.addVertexAt(3, AcGePoint2d(xmin, ymax));
  pline.setClosed(true);
  pline.setNormal(AcGeVector3d(n.x, n.y, n.z));
  pline.setElevation(z);
  if (!SetPolygon(pline))
    return 0;

  return WithEntity(id, [&](const AcDbEntity* e) {
    CPrOpening rec;
    rec.GetDataFrom(e);
    m_pLintel.reset();
    auto lintel = [&](long structId, double height) {
      auto* g = new SEGirderData(kLintelName);
      g->SetStructId(static_cast<int>(structId));
      g->SetDim(height);
      SetLintel(g);
    };
    if (TDbOpening::cast(e)) {
      SetLTSide(rec.m_sLTSideType.c_str());
      SetLTUp(rec.m_sLTUpType.c_str());
      SetLTDown(rec.m_sLTDownType.c_str());
      if ((op.GetFlag() & kLintelDrawn) || op.HasLintel())
        lintel(rec.m_lLintelStructID >= 1 ? rec.m_lLintelStructID : GetEnclosureDftStructId(kLintelName),
               op.GetLintelHeight());
    } else if (TDbCornerWin::cast(e) && rec.m_lLintelStructID >= 1) {
      lintel(rec.m_lLintelStructID, rec.m_dLintelHeight);
    }
    return 1;
  });
}

int SEOpening::InitFrom(SEMainEnclosure& wall, bool, const AcDbObjectId& id) {
  m_pHost = &wall;
  SetStorey(wall.GetStorey());
  return SEEnclosure::InitFrom(id);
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
  TWorkSet* ws = GetWorkSet();
  if (!ws)
    return nullptr;
  const int glaz = GetSEDoorWinGlazType(*this);
  if (glaz < 0)
    return nullptr;
  return ws->FindOpeningType(TypeLabel(m_sLabel).c_str(), glaz);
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

// ---- lintel face and drawing-wall orientation ----

bool SEOpening::GetLintelPolygon(AcDbPolyline& out) const {
  constexpr int kBridgeSwitchOn = 1;
  const CCurEnvSetting* env = GetCurEnvSettingPtr();
  if (env && env->GetConsiderRQ() == kBridgeSwitchOn)
    return false;
  const TWorkSet* ws = GetWorkSet();
  if (!ws || ws->GetThermalMethod() != 0 || !m_pLintel || m_pLintel->GetKind() == SEGirderData::kNone)
    return false;
  const XPoint n = GetNormal();
  const XPoint along(-n.y, n.x, 0.0); // normal x Z
  const double len = std::hypot(along.x, along.y);
  if (len <= AcGeContext::gTol.equalVector())
    return false; // a flat opening has no head
  const double w = GetWidth();
  const double head = w > 0.0 ? GetBaseArea() / w : 0.0;
  const double half = m_pLintel->GetLength() / 2.0;
  const XPoint dir(along.x / len * half, along.y / len * half, 0.0);
  const XPoint base(m_location.x, m_location.y, m_location.z + head);
  return MakeVerticalFacePolyEx(XPoint(base.x - dir.x, base.y - dir.y, base.z), XPoint(base.x + dir.x, base.y + dir.y, base.z),
                                m_pLintel->GetHeight(), n, out);
}

Vesk::OrientType GetQelWallOri(const TDbWall& wall) {
  CPrEnclose rec;
  rec.GetDataFrom(&wall);
  if (rec.m_iOrient > -1)
    return static_cast<Vesk::OrientType>(rec.m_iOrient);
  const SWallBase& base = wall.GetBaseCurve();
  constexpr double kDegPerRad = 57.29577951308232;
  const double degrees = TrueAzimuth(base.ExtDirection(base.MidPoint())) * kDegPerRad;
  return CVesStdSetting::g_stdSet.CalAzimuthType(degrees, nullptr);
}
