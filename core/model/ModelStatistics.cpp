// ModelStatistics.cpp - room and envelope counts of the model and the convexity of outlines.
#include "model/ModelStatistics.h"

#include "model/PlanOrientation.h"
#include "model/SEDoor.h"
#include "model/SEEnclosure.h"
#include "model/SEMainEnclosure.h"
#include "model/SEWindow.h"

#include "base/AdsOut.h"
#include "cad/AcGeVector3d.h"
#include "draftkernel/PolyConvert.h"
#include "draftkernel/XPoly2D.h"

#include <cmath>
#include <numbers>

namespace {

// Radians; a turn angle within this of pi counts as running straight on.
constexpr double kStraightTol = 1e-9;

AcGeVector3d Edge(const XPoint& from, const XPoint& to) { return AcGeVector3d(to.x - from.x, to.y - from.y, 0.0); }

} // namespace

bool TurnsRightEverywhere(const XPoly2D& poly) {
  const size_t n = poly.GetCount();
  if (n < 3)
    return true;
  AcGeVector3d in = Edge(poly[n - 1], poly[0]);
  for (size_t i = 0; i < n; ++i) {
    const AcGeVector3d out = Edge(poly[i], poly[(i + 1) % n]);
    const double a = in.angleTo(out, AcGeVector3d::kZAxis);
    if (a < std::numbers::pi + kStraightTol)
      return false; // not a strict right turn (a NaN angle passes on)
    in = out;
  }
  return true;
}

bool IsConvexOutline(XPoly2D poly) {
  poly.Compress1();
  if (IsCounterClockwiseInPlan(poly))
    poly.Reverse();
  return TurnsRightEverywhere(poly);
}

void CModelCountScanner::TestConvex(SEEnclosure& e) {
  m_bConvex = 1;
  XPoly2D outline;
  if (!PolyConvert(&e.GetPolygon(), outline))
    return;
  m_bConvex = IsConvexOutline(outline) ? 1 : 0;
}

CBldgScanner::R CModelCountScanner::OnSpaceBegin(SESpace&) {
  ++m_nRooms;
  return CScanner::kContinue;
}

CBldgScanner::R CModelCountScanner::OnMainEnclosureBegin(SEMainEnclosure& e) {
  TestConvex(e);
  const int nc = m_bConvex ? 0 : 1;
  const int type = e.GetEnclosureType();
  if (type == SEEnclosure::kGroundFloor || type == SEEnclosure::kPerimeterGround || type == SEEnclosure::kUndergroundWall) {
    ++m_nUnderground;
    m_nUndergroundNC += nc;
  } else if (!e.IsExterior()) {
    ++m_nInterior;
    m_nInteriorNC += nc;
  } else {
    ++m_nExterior;
    m_nExteriorNC += nc;
    if (type == SEEnclosure::kRoof) {
      ++m_nRoofs;
      m_nRoofsNC += nc;
    } else if (type == SEEnclosure::kOverhangFloor) {
      ++m_nOverhangFloors;
      m_nOverhangFloorsNC += nc;
    } else {
      ++m_nExtWalls;
      m_nExtWallsNC += nc;
    }
  }
  return CScanner::kContinue;
}

CBldgScanner::R CModelCountScanner::OnDoorBegin(SEDoor& d) {
  TestConvex(d);
  ++m_nDoors;
  m_nDoorsNC += m_bConvex ? 0 : 1;
  return CScanner::kContinue;
}

CBldgScanner::R CModelCountScanner::OnWindowBegin(SEWindow& w) {
  TestConvex(w);
  ++m_nWindows;
  m_nWindowsNC += m_bConvex ? 0 : 1;
  return CScanner::kContinue;
}

void PrintModelStatistics(const CModelCountScanner& c) {
  adsout << "\n 统计结果:";
  adsout << "\n   房间:" << c.m_nRooms;
  adsout << "\n     外围护结构(非凸):" << c.m_nExterior << "(" << c.m_nExteriorNC << ")";
  adsout << "\n       其中：";
  adsout << "\n         外墙(非凸):" << c.m_nExtWalls << "(" << c.m_nExtWallsNC << ")";
  adsout << "\n         屋顶(非凸):" << c.m_nRoofs << "(" << c.m_nRoofsNC << ")";
  adsout << "\n         挑空楼板(非凸):" << c.m_nOverhangFloors << "(" << c.m_nOverhangFloorsNC << ")";
  adsout << "\n     内墙(非凸):" << c.m_nInterior << "(" << c.m_nInteriorNC << ")";
  adsout << "\n     地下围护(非凸):" << c.m_nUnderground << "(" << c.m_nUndergroundNC << ")";
  adsout << "\n     门(非凸):" << c.m_nDoors << "(" << c.m_nDoorsNC << ")";
  adsout << "\n     窗(非凸):" << c.m_nWindows << "(" << c.m_nWindowsNC << ")";
}
