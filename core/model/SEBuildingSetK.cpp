// SEBuildingSetK.cpp - the reference-building edits of SEBuilding: constructions of target K, R,
// D and shading for every element of a kind.
#include "model/SEBuilding.h"

#include "model/CSetBayWinScanner.h"
#include "model/CSetEnclosureKScanner.h"

#include "VeskOrient.h"

namespace {
using Kind = SEEnclosure::EnclosureType;
constexpr Vesk::OrientType kPlanOrients[] = {Vesk::kEast, Vesk::kSouth, Vesk::kWest, Vesk::kNorth};

void RunKD(SEBuilding& b, Kind kind, int orient, double k, double d) {
  CSetEnclosureKScanner s(kind);
  s.m_iOrient = orient;
  s.m_first.k = k;
  s.m_first.d = d;
  b.Scan(s);
  b.DropCachedList();
}

void RunR(SEBuilding& b, Kind kind, double r) {
  CSetEnclosureKScanner s(kind);
  s.m_first.r = r;
  b.Scan(s);
  b.DropCachedList();
}

void RunWinSC(SEBuilding& b, Kind kind, int orient, double k, double sc) {
  CSetEnclosureKScanner s(kind);
  s.m_iOrient = orient;
  s.m_first.k = k;
  s.m_first.sc = sc;
  b.Scan(s);
  b.DropCachedList();
}
} // namespace

void SEBuilding::SetEnclosureK(int type, double k) { SetEnclosureK(type, k, false); }

void SEBuilding::SetEnclosureK(int type, double k, bool heatedBoundaryOnly) {
  SetEnclosureK(type, k, 0.0, heatedBoundaryOnly, CSetEnclosureKScanner::kNoStoreyLimit,
                CSetEnclosureKScanner::kNoStoreyLimit);
}

void SEBuilding::SetEnclosureK(int type, double k, double d, bool heatedBoundaryOnly, int topStorey,
                               int bottomStorey) {
  CSetEnclosureKScanner s(static_cast<Kind>(type));
  s.m_first.k = k;
  s.m_first.d = d;
  s.m_bHeatedBoundaryOnly = heatedBoundaryOnly;
  s.m_iTopStorey = topStorey;
  s.m_iBottomStorey = bottomStorey;
  Scan(s);
  DropCachedList();
}

void SEBuilding::SetExtWallKD(double k, double d) {
  RunKD(*this, SEEnclosure::kExtWall, -1, k, d);
  for (Vesk::OrientType o : kPlanOrients)
    RunKD(*this, SEEnclosure::kRoof, o, k, d);
}

void SEBuilding::SetExtWallKD(int orient, double k, double d) {
  RunKD(*this, SEEnclosure::kExtWall, orient, k, d);
  RunKD(*this, SEEnclosure::kRoof, orient, k, d);
}

void SEBuilding::SetRoofKD(double k, double d) { RunKD(*this, SEEnclosure::kRoof, -1, k, d); }

void SEBuilding::SetGroundR(double r) { RunR(*this, SEEnclosure::kGroundFloor, r); }

void SEBuilding::SetSideGroundR(double r) { RunR(*this, SEEnclosure::kPerimeterGround, r); }

void SEBuilding::SetGroundWallR(double r) { RunR(*this, SEEnclosure::kUndergroundWall, r); }

void SEBuilding::SetExtWin(int orient, double k, double sc) {
  if (orient != -1) {
    RunWinSC(*this, SEEnclosure::kExtWindow, orient, k, sc);
    RunWinSC(*this, SEEnclosure::kClosedBalconyWindow, orient, k, sc);
    return;
  }
  for (Vesk::OrientType o : kPlanOrients) {
    RunWinSC(*this, SEEnclosure::kExtWindow, o, k, sc);
    RunWinSC(*this, SEEnclosure::kClosedBalconyWindow, o, k, sc);
  }
}

void SEBuilding::SetExtWin(int orient, double k, double summer, double winter) {
  CSetEnclosureKScanner s(SEEnclosure::kExtWindow);
  s.m_iOrient = orient;
  s.m_first.k = k;
  s.m_first.summer = summer;
  s.m_first.winter = winter;
  s.m_first.sc = -1.0;
  Scan(s);
  DropCachedList();
}

void SEBuilding::SetExtWin(int orient, double k, double summer, double winter, const std::string& usages, double k2,
                           double summer2, double winter2) {
  CSetEnclosureKScanner s(SEEnclosure::kExtWindow, usages);
  s.m_iOrient = orient;
  s.m_first.k = k;
  s.m_first.summer = summer;
  s.m_first.winter = winter;
  s.m_first.sc = -1.0;
  s.m_second.k = k2;
  s.m_second.summer = summer2;
  s.m_second.winter = winter2;
  Scan(s);
  DropCachedList();
}

void SEBuilding::SetBayWin(int orient, double k, double sc) {
  CSetBayWinScanner s;
  s.m_iOrient = orient;
  s.m_dK = k;
  s.m_dSC = sc;
  Scan(s);
  DropCachedList();
}

void SEBuilding::SetBayWin(int orient, double k, double summer, double winter) {
  CSetBayWinScanner s;
  s.m_iOrient = orient;
  s.m_dK = k;
  s.m_dSummer = summer;
  s.m_dWinter = winter;
  s.m_dSC = -1.0;
  Scan(s);
  DropCachedList();
}
