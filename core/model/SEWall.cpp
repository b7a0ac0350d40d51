// SEWall.cpp - kinds, base line, main geometry, copy, units and walk of a wall.
#include "model/SEWall.h"

#include "model/CBldgScanner.h"
#include "model/CPtrMap.h"
#include "model/FaceGeometry.h"
#include "model/SEBuilding.h"
#include "model/SEColumn.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWindow.h"
#include "model/WallPieceMeasures.h"

#include "settings/TWorkSet.h"

#include "cad/AcDbPolyline.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/CoordFrame.h"
#include "draftkernel/PolyClip.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace {
// A face vertex counts as a step above the floor of the face only when it lies this far above it.
constexpr double kFaceStep = 0.001;
// A clear height down to this much below zero still counts as a wall (rounding of the girders).
constexpr double kClearHeightTol = 0.0001;

// The order must follow GirderPart: the constructor hands entry i to part i as its construction
// group key, and a swap would give the parts each other's default constructions.
const char* const kGirderNames[SEWall::kGirderParts] = {"热桥梁", "热桥板", "热桥防火隔离带", "外墙防火隔离带"};

// The building is already converted to metres: snap distances (given in mm) are scaled.
bool InMetres(const SEBuilding* b) { return b && b->GetUnitMode() == SEBuilding::kUnitMeter; }

// The longest piece, the first of equal lengths.
const XCurveSegment& Longest(const std::vector<XCurveSegment>& pieces) {
  // The list must not be empty, as the first piece is taken without a check. The strict comparison
  // below keeps the earlier of two equal pieces.
  size_t best = 0;
  for (size_t i = 1; i < pieces.size(); ++i)
    if (PieceChordLength(pieces[i]) > PieceChordLength(pieces[best]))
      best = i;
  return pieces[best];
}
} // namespace

// Each girder part gets its group key and a pointer back to this wall. Every other constructor has
// to pass through here, or its parts would have neither.
SEWall::SEWall() : SEMainEnclosure(1) {
  for (int i = 0; i < kGirderParts; ++i) {
    m_girders[i].SetGroupKey(kGirderNames[i]);
    m_girders[i].SetOwner(this);
  }
}
SEWall::~SEWall() = default;

// Delegating to the default constructor first gives the new girder parts their keys and owner
// before the assignment copies values into them.
SEWall::SEWall(const SEWall& other) : SEWall() { *this = other; }

SEWall& SEWall::operator=(const SEWall& other) {
  if (this == &other)
    return *this;
  SEMainEnclosure::operator=(other);
  m_fixedKind = other.m_fixedKind;
  m_bKindFixed = other.m_bKindFixed;
  m_iCatalog = other.m_iCatalog;
  // Only the pointers are copied. The storey owns the columns, so both walls refer to the same
  // ones afterwards; CopyTo is the way to move a wall onto copied columns.
  m_pStartCol = other.m_pStartCol;
  m_pEndCol = other.m_pEndCol;
  m_midColumns = other.m_midColumns;
  m_sLTRoof = other.m_sLTRoof;
  m_sLTFloor = other.m_sLTFloor;
  m_sLTOuterFloor = other.m_sLTOuterFloor;
  for (int i = 0; i < kGirderParts; ++i) {
    m_girders[i].AssignValues(other.m_girders[i]);
    // The part is tied to this wall again after the values are taken over, so that it never refers
    // to the source wall.
    m_girders[i].SetOwner(this);
  }
  m_start = other.m_start;
  m_end = other.m_end;
  m_pLeft = other.m_pLeft;
  m_pRight = other.m_pRight;
  m_iBorder = other.m_iBorder;
  m_fGroundRatio = other.m_fGroundRatio;
  m_fExtSurfArea = other.m_fExtSurfArea;
  m_iAntiFireStructId = other.m_iAntiFireStructId;
  m_fAntiFireA = other.m_fAntiFireA; // the band outlines are made per model, not copied
  return *this;
}

void SEWall::CopyTo(SEWall& dst, CPtrMap& map) const {
  SEMainEnclosure::CopyTo(dst, map);
  dst.m_fixedKind = m_fixedKind;
  dst.m_bKindFixed = m_bKindFixed;
  dst.m_iCatalog = m_iCatalog;
  // Columns are translated to their copies through the map, so they must be entered in it before
  // the walls are copied.
  dst.m_pStartCol = map.MapPtr(m_pStartCol);
  dst.m_pEndCol = map.MapPtr(m_pEndCol);
  dst.m_midColumns.clear();
  // A middle column without a counterpart in the map is dropped rather than kept as a null entry.
  for (SEColumn* c : m_midColumns)
    if (SEColumn* m = map.MapPtr(c))
      dst.m_midColumns.push_back(m);
  // No owner is set here: the parts of dst were bound to dst when it was constructed.
  for (int i = 0; i < kGirderParts; ++i)
    dst.m_girders[i].AssignValues(m_girders[i]);
  dst.m_start = m_start;
  dst.m_end = m_end;
  // The side spaces are re-pointed by the storey once its spaces are copied.
  dst.m_pLeft = m_pLeft;
  dst.m_pRight = m_pRight;
  dst.m_sLTRoof = m_sLTRoof;
  dst.m_sLTFloor = m_sLTFloor;
  dst.m_sLTOuterFloor = m_sLTOuterFloor;
  dst.m_iBorder = m_iBorder;
  dst.m_fGroundRatio = m_fGroundRatio;
  dst.m_fExtSurfArea = m_fExtSurfArea;
  dst.m_iAntiFireStructId = m_iAntiFireStructId;
  dst.m_fAntiFireA = m_fAntiFireA;
}

// The catalog and the kVirtual feature must agree, so changing the catalog goes through this
// setter, which also clears the feature when the wall stops being virtual.
void SEWall::SetCatalog(int c) {
  m_iCatalog = c;
  SetFeature(kVirtual, c == kCatalogVirtual);
}

void SEWall::SetBorder(int b) {
  m_iBorder = b;
  SetFeature(kAdiabatic, b == kBorderAdiabatic);
}

void SEWall::UnitConvert(double f) {
  SEMainEnclosure::UnitConvert(f);
  // The columns are not scaled here, since they belong to the storey and a shared column would be
  // scaled once for each wall that refers to it.
  for (auto& g : m_girders)
    g.UnitConvert(f);
  m_start *= f;
  m_end *= f;
  XList<SEOpening>& openings = GetOpenings();
  for (int i = 0; i < openings.Length(); ++i)
    openings[i].UnitConvert(f);
  // Areas take the factor twice: going from mm to m with f = 0.001, 12,000,000 mm² becomes 12 m².
  // The ground ratio is a pure share and stays as it is.
  m_fExtSurfArea = static_cast<float>(m_fExtSurfArea * f * f);
  m_fAntiFireA = static_cast<float>(m_fAntiFireA * f * f);
}

void SEWall::TransformBy(const AcGeMatrix3d& m) {
  SEMainEnclosure::TransformBy(m);
  m_start.TransformBy(m);
  m_end.TransformBy(m);
  XList<SEOpening>& openings = GetOpenings();
  for (int i = 0; i < openings.Length(); ++i)
    openings[i].TransformBy(m);
}

// A fixed kind wins over everything else. Next an exterior catalog is decided by the border alone,
// and only the remaining catalogs look at the spaces on both sides.
SEEnclosure::EnclosureType SEWall::GetEnclosureType() {
  if (m_bKindFixed)
    return m_fixedKind;
  if (m_iCatalog == kCatalogExterior) {
    switch (m_iBorder) {
    case kBorderAuto: {
      const SEStorey* s = GetStorey();
      // With the automatic border the storey decides: an index below 0 makes the wall underground,
      // while a wall without a storey counts as an ordinary exterior wall.
      return s && s->GetStoreyIndex() < 0 ? kUndergroundWall : kExtWall;
    }
    case kBorderSettlementJoint:
    case kBorderExpansionJoint:
      return kExpansionJointWall;
    case kBorderSeismicJoint:
      return kSeismicJointWall;
    case kBorderUnderground:
      return kUndergroundWall;
    case kBorderUnheatedBalcony:
      return kBalconyAdjWall;
    case kBorderGable:
      return kGableWall;
    default:
      return kExtWall;
    }
  }
  const TWorkSet* ws = WorkSetOrCurrent();
  // The finer interior kinds exist only for residential projects and need a space on both sides;
  // anything else is a plain inner wall.
  if (!m_pLeft || !m_pRight || !ws || ws->m_curEnvSetting.GetProjectType() != CCurEnvSetting::PT_RESIDENTIAL)
    return kInnerWall;
  // The balcony test comes before the staircase tests, so a wall between a closed balcony and a
  // staircase is a balcony wall, not a party wall.
  if (m_pLeft->IsClosedBalc() != m_pRight->IsClosedBalc())
    return kBalconyAdjWall;
  const bool stairL = m_pLeft->IsStairSpace(), stairR = m_pRight->IsStairSpace();
  if (stairL != stairR)
    return kPartyWall;
  // Both sides agree about being a staircase by now. A wall drawn as party wall keeps that kind
  // between two ordinary spaces, but between two staircases it falls through to inner wall.
  if (m_iCatalog == kCatalogParty && !(stairL && stairR))
    return kPartyWall;
  return kInnerWall;
}

SEEnclosure::EnclosureType SEWall::GetEnclosureType2() {
  // kNoEnclosureType marks an empty cache. Once filled, later changes to border, catalog or spaces
  // do not show in this answer until the cached kind is reset, unlike in GetEnclosureType, which
  // works it out anew.
  if (GetCachedType2() == kNoEnclosureType) {
    EnclosureType t = GetEnclosureType();
    const SESpace* s = GetSpace();
    if (m_iCatalog == kCatalogExterior && s && s->IsClosedBalc())
      t = kBalconyExtWall;
    SetCachedType2(t);
  }
  return GetCachedType2();
}

TWorkSet* SEWall::WorkSetOrCurrent() const { return GetWorkSet(); }

int SEWall::InitProfile(double angle, double height) {
  // The angle is in radians and gives a horizontal normal. The base line must be set before this
  // call, because the face is built on m_start and m_end.
  const XPoint normal(std::cos(angle), std::sin(angle), 0.0);
  AcDbPolyline face;
  MakeVerticalFacePoly(m_start, m_end, height, normal, face);
  SetPolygon(face);
  // Values cached from the previous face would no longer match the new one.
  ClearGeoCache();
  return 1;
}

int SEWall::GetMainGeom(XPoint& p1, XPoint& p2, double& h) const {
  // Held in an optional at function scope, the scaled snap distance lasts through all the clipping
  // below and is dropped on every return path.
  std::optional<XPushPrec> snap;
  if (InMetres(GetBuilding()))
    snap.emplace(_distSnap * kMetresPerMm, -1.0);
  if (HasFeature(kInOneColumn)) {
    // A wall lying wholly in one column has no clear length, so both points fall on its midpoint.
    // The height is still worked out below.
    p1 = p2 = (m_start + m_end) * 0.5;
  } else {
    XPoint s = m_start, e = m_end;
    std::vector<XCurveSegment> in, out, on;
    if (m_pStartCol) {
      // The start column splits the base line, and the longest piece outside it is kept. A line
      // wholly inside shrinks to its end point. When no piece is found inside or outside, the call
      // fails and leaves p1, p2 and h unwritten.
      PolyClip(XLine(s, e), m_pStartCol->GetOutline(), in, out, on);
      if (!out.empty()) {
        s = Longest(out).StartPoint();
        e = Longest(out).EndPoint();
      } else if (!in.empty()) {
        s = e;
      } else {
        return 0;
      }
    }
    if (m_pEndCol) {
      // The end column clips what the start column has left, not the full base line, so the order
      // of the two blocks matters.
      PolyClip(XLine(s, e), m_pEndCol->GetOutline(), in, out, on);
      if (!out.empty()) {
        const XCurveSegment& l = Longest(out);
        s = l.StartPoint();
        e = l.EndPoint();
      } else if (!in.empty() || !on.empty()) {
        e = s;
      } else {
        return 0;
      }
    }
    p1 = XPoint(s.x, s.y, m_start.z);
    p2 = XPoint(e.x, e.y, m_start.z);
  }
  XPoly2D face;
  GetFacePoly(face);
  // The clear height runs from the lowest vertex to the lowest one clearly above it. For a gable
  // face with heights 0, 0, 3, 4.5, 3 the floor is 0 and the step 3, so h is 3, not 4.5; girders
  // of 0.4 and 0.1 then leave 2.5.
  double floor = std::numeric_limits<double>::max(), top = -std::numeric_limits<double>::max();
  for (size_t i = 0; i < face.GetCount(); ++i) {
    floor = std::min(floor, face[i].y);
    top = std::max(top, face[i].y);
  }
  double step = top;
  bool found = false;
  for (size_t i = 0; i < face.GetCount(); ++i)
    if (face[i].y > floor + kFaceStep && (!found || face[i].y < step)) {
      step = face[i].y;
      found = true;
    }
  // An empty face would leave the extreme start values in place, so its height is set to 0
  // instead.
  h = face.IsEmpty() ? 0.0 : step - floor;
  for (const auto& g : m_girders)
    if (g.IsPresent())
      h -= g.GetHeight();
  // A result such as -0.00005 still succeeds, and h is handed back slightly negative, so callers
  // that need a height of at least 0 must clamp it. On failure here p1, p2 and h have already been
  // written.
  return h >= -kClearHeightTol ? 1 : 0;
}

bool SEWall::IsPtInWall(const XPoint& q) const {
  if (q.IsEqual(m_start) || q.IsEqual(m_end))
    return true;
  const double len = m_start.Distance2d(m_end);
  const XPoint mid = (m_start + m_end) * 0.5;
  // A circle about the midpoint rejects points past the ends, which the perpendicular distance
  // below would not notice because it measures to the endless line.
  if (q.Distance2d(mid) > len / 2 + _distSnap)
    return false;
  // The drawing wall's own thickness is not carried by the model; the snap distance stands for it.
  const double t = _distSnap;
  // A wall without length has no direction, and the division below would be by zero.
  if (len <= 0.0)
    return q.Distance2d(m_start) <= t + _distSnap;
  const XPoint dir = (m_end - m_start) / len;
  const XPoint d = q - m_start;
  // The dot product with the unit direction gives the distance along the wall. For a wall from
  // (0,0) to (4000,0) and a point (1000,5) it is 1000, the foot is (1000,0), and the point counts
  // when 5 is within twice the snap distance.
  const double along = d.x * dir.x + d.y * dir.y;
  const XPoint foot(m_start.x + dir.x * along, m_start.y + dir.y * along, q.z);
  return q.Distance2d(foot) <= t + _distSnap;
}

double SEWall::GetWinArea() const {
  double sum = 0.0;
  const XList<SEOpening>& openings = GetOpenings();
  for (int i = 0; i < openings.Length(); ++i) {
    // Asking an opening for its kind is a non-const call, hence the cast in this const method.
    auto& o = const_cast<SEOpening&>(openings[i]);
    const EnclosureType t = o.GetEnclosureType();
    if (t == kExtWindow || t == kInnerWindow || t == kClosedBalconyWindow)
      sum += o.GetBaseArea();
  }
  return sum;
}

bool SEWall::HasFlatWin() {
  if (HasFeature(kBayWindowPart))
    return false;
  XList<SEOpening>& openings = GetOpenings();
  for (int i = 0; i < openings.Length(); ++i) {
    auto* win = dynamic_cast<SEWindow*>(&openings[i]);
    // An opening of the exterior window kind that is not an SEWindow object cannot carry bay data
    // and therefore counts as flat.
    if (openings[i].GetEnclosureType2() == kExtWindow && !(win && win->GetBaywin()))
      return true;
  }
  return false;
}

double SEWall::CalMainArea() const {
  // With a base area of 12, openings of 3 and girders of 1.2 the main area is 7.8. Columns are
  // deducted only under the detailed gate, and parts that add up to more than the base area give
  // 0.
  double parts = CalHoleArea() + CalLintelArea();
  if (IsDetailedGate())
    parts += CalColuArea();
  for (int i = 0; i < kGirderParts; ++i)
    parts += CalGirderArea(GirderPart(i));
  return std::max(0.0, GetBaseArea() - parts);
}

double SEWall::CalcWeight() const {
  return SEMainEnclosure::CalcWeight() + CalColuWeight() + CalGirderWeight(kGirder1) + CalGirderWeight(kGirder2) +
         CalLintelWeight();
}

CScanner::TNextAction SEWall::Scan(CBldgScanner& scanner) {
  constexpr auto kAbort = CScanner::kAbort;
  // An abort ends the walk at once and the matching end callbacks are not called, so a scanner
  // must not count on them for clean-up.
  if (scanner.OnWallBegin(*this) == kAbort || SEMainEnclosure::Scan(scanner) == kAbort)
    return kAbort;
  // The column is only referred to, so a scanner walking several walls can meet the same column
  // more than once, also as start and end of one wall.
  if (m_pStartCol && (scanner.OnStartColumnBegin(*m_pStartCol) == kAbort || m_pStartCol->Scan(scanner) == kAbort ||
                      scanner.OnStartColumnEnd(*m_pStartCol) == kAbort))
    return kAbort;
  if (m_pEndCol && (scanner.OnEndColumnBegin(*m_pEndCol) == kAbort || m_pEndCol->Scan(scanner) == kAbort ||
                    scanner.OnEndColumnEnd(*m_pEndCol) == kAbort))
    return kAbort;
  using Cb = CScanner::TNextAction (CBldgScanner::*)(SEGirderData&);
  // Both tables are indexed by GirderPart, so a new part needs an entry at the same place in each
  // of them and in kGirderNames.
  static const Cb kBegin[kGirderParts] = {&CBldgScanner::OnGirder1Begin, &CBldgScanner::OnGirder2Begin,
                                          &CBldgScanner::OnGirderBarBegin, &CBldgScanner::OnGirderWallBegin};
  static const Cb kEnd[kGirderParts] = {&CBldgScanner::OnGirder1End, &CBldgScanner::OnGirder2End,
                                        &CBldgScanner::OnGirderBarEnd, &CBldgScanner::OnGirderWallEnd};
  for (int i = 0; i < kGirderParts; ++i) {
    SEGirderData& g = m_girders[i];
    if (g.IsPresent() &&
        ((scanner.*kBegin[i])(g) == kAbort || g.Scan(scanner) == kAbort || (scanner.*kEnd[i])(g) == kAbort))
      return kAbort;
  }
  return scanner.OnWallEnd(*this) == kAbort ? kAbort : CScanner::kContinue;
}
