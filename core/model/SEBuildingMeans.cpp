// SEBuildingMeans.cpp - the building's collectors of weighted-mean items and the mean K, D, R,
// solar absorptance and window K and SC of its envelope.
#include "model/SEBuilding.h"

#include "model/CSetEnclosureKScanner.h"
#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SEStorey.h"

#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include <cmath>

namespace {

// Below this wall area (m²) the linear bridges are not spread over it; below this K, R is 0.
constexpr double kNoWallArea = 0.001;
constexpr double kNoK = 0.001;
// CalMeanWinKSC compares its weighted denominator with this before dividing.
constexpr double kNoWeight = 1e-6;
// The coefficient method's variants for linear thermal bridges.
constexpr int kMethodScaled = 4;
constexpr int kMethodBJ = 6;
constexpr int kMethodTol = 7;

// The accepted range starts at -1, the value CalMeanWinKSC treats as no single orientation. kUp is
// tested separately, after this check has failed.
bool IsWallOrient(int o) { return o >= -1 && o <= Vesk::kNorth; }

} // namespace

// The collectors add to whatever acc already holds and do not clear it, so a caller can gather
// several orientations or types into one mean but must start from a fresh collector for a new one.
void SEBuilding::GetEnclosureK(SCalMeanValue& acc, Vesk::OrientType o, int type, bool flag) const {
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].AddEnclosureK(acc, o, type, flag);
}

void SEBuilding::GetExtWallK(SCalMeanValue& acc, Vesk::OrientType o) const {
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].AddExtWallKD(o, acc);
}

void SEBuilding::GetExtWinK(SCalMeanValue& acc, Vesk::OrientType o, int kind, bool b1, bool b2) const {
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].AddExtWinK(acc, o, kind, b1, b2);
}

void SEBuilding::GetBalcExtWinK(SCalMeanValue& acc, Vesk::OrientType o, int kind, bool b1, bool b2) const {
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].AddBalcExtWinK(acc, o, kind, b1, b2);
}

void SEBuilding::GetWinKSC(SCalMeanValue& acc, int kind, Vesk::OrientType o, int season) const {
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].AddCalWinKSC(kind, o, acc, season);
}

void SEBuilding::GetDormerFacingWinKSC(SCalMeanValue& acc, Vesk::OrientType o) const {
  for (int i = 0; i < m_storeys.Length(); ++i) {
    const XList<SEDormer>& dormers = m_storeys[i].GetDormers();
    for (int k = 0; k < dormers.Length(); ++k)
      dormers[k].AddFacingWinKSC(o, acc);
  }
}

// Reaches the windows through their walls: only balcony adjoining walls are opened, and only their
// closed balcony windows are added.
void SEBuilding::AddCalBalcExtWinKSC(SCalMeanValue& acc, int kind, Vesk::OrientType o, int season) const {
  for (int i = 0; i < m_storeys.Length(); ++i) {
    XList<SEWall>& walls = m_storeys[i].GetWalls();
    for (int j = 0; j < walls.Length(); ++j) {
      SEWall& w = walls[j];
      if (w.GetEnclosureType2() != SEEnclosure::kBalconyAdjWall)
        continue;
      XList<SEOpening>& ops = w.GetOpenings();
      for (int k = 0; k < ops.Length(); ++k) {
        // The openings list is not limited to windows; the cast gives null for other openings and
        // they are passed over.
        auto* win = dynamic_cast<SEWindow*>(&ops[k]);
        if (win && win->GetEnclosureType2() == SEEnclosure::kClosedBalconyWindow)
          win->AddCalBalcExtWinKSC(kind, o, acc, season);
      }
    }
  }
}

// Collects the storeys' wall items once, then `which` picks the mean taken from them. Only cases 0
// and 10 hand area to the collector; for the others it stays at the 0 set here.
double SEBuilding::CalMeanExtWallKD(double& area, int which, Vesk::OrientType o) const {
  area = 0.0;
  SCalMeanValue acc;
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].AddExtWallKD(o, acc);
  // Without a work set the method is 0, which matches no variant, so case 0 takes the plain mean.
  const int method = m_pWorkSet ? m_pWorkSet->GetThermalMethod() : 0;
  // When this setting is on, all three coefficient variants are switched off, whatever the thermal
  // method says.
  const bool bridges = m_pWorkSet && m_pWorkSet->m_curEnvSetting.GetConsiderRQ();
  const bool scaled = method == kMethodScaled && !bridges;
  const bool bj = method == kMethodBJ && !bridges;
  const bool tol = method == kMethodTol && !bridges;
  const bool wall = IsWallOrient(o);
  switch (which) {
  case 0: {
    // The scaled and Tol variants apply to wall orientations only. BJ has one formula for walls
    // and another for kUp, and falls back to the plain mean elsewhere.
    double k = 0.0;
    if (scaled && wall)
      k = acc.CalMeanValueScaleLTK(area);
    else if (tol && wall)
      k = acc.CalMeanValueTolScaleLTK(area);
    else if (!bj)
      k = acc.CalMeanValue(area);
    else if (wall)
      k = acc.CalMeanValueBJScaleLTK(area);
    else if (o == Vesk::kUp)
      k = acc.CalMeanValueBJScaleLTKRoof(area);
    else
      k = acc.CalMeanValue(area);
    // Spreads the linear bridge heat over the area: a mean K of 0.5 with 20 of linear heat on 100
    // m² gives 0.5 + 0.2 = 0.7. BJ results are left as they are, and a near-zero area would make
    // the division blow up.
    if (!bj && std::fabs(area) > kNoWallArea)
      k += acc.GetLinearThermalHeat() / area;
    return k;
  }
  case 1:
    return acc.CalMeanValueEx();
  case 2:
    return acc.CalMeanValueR();
  case 3:
    return acc.CalMeanValueMass();
  case 4:
    return acc.CalMeanValue(SCalItem::kValRou);
  // Case 10 is the plain mean K, without the linear bridge share or the variants of case 0.
  case 10:
    return acc.CalMeanValue(area);
  default:
    return 0.0;
  }
}

double SEBuilding::CalMeanExtWallKD(int which, Vesk::OrientType o) const {
  double area = 0.0;
  return CalMeanExtWallKD(area, which, o);
}

double SEBuilding::CalExtWallArea(Vesk::OrientType o, int mainOnly, int wallSet) const {
  SCalMeanValue acc;
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].CalExtWallArea(o, acc, mainOnly, wallSet);
  return acc.CalTotalWeight();
}

// Inverts the mean K with the linear bridges included, so it differs from case 2 of
// CalMeanExtWallKD, which asks the collector for R. A K of 0.7 gives about 1.43.
double SEBuilding::CalMeanExtWallR(Vesk::OrientType o) const {
  SCalMeanValue acc;
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].AddExtWallKD(o, acc);
  double area = 0.0;
  double k = acc.CalMeanValue(area);
  if (std::fabs(area) > kNoWallArea)
    k += acc.GetLinearThermalHeat() / area;
  return k >= kNoK ? 1.0 / k : 0.0;
}

double SEBuilding::CalMeanWinKSC(int kind, Vesk::OrientType o, int season) const {
  // kind: 0 (and below) K, 1 SC, 2 R, 3 SCz, 4 SCw, 11 SC of the glass; the windows are collected
  // as K items (0) or SC items (1). The SC kinds are the item value types of the same number.
  if (kind < 1)
    kind = 0;
  const int added = kind == 0 || kind == 2 ? 0 : 1;
  // A kind not named here, 3 included, ends at SCz.
  const SCalItem::TValueType type = kind == 0   ? SCalItem::kValK
                                    : kind == 1 ? SCalItem::kValD2
                                    : kind == 2 ? SCalItem::kValR
                                    : kind == 4 ? SCalItem::kValSCw
                                    : kind == 11 ? SCalItem::kValGlassSC
                                                 : SCalItem::kValSCz;
  // K and R, and the SC kinds for one orientation, are a single mean. Only SC kinds with o at -1
  // go on to the weighting by orientation.
  if (added == 0 || o != -1) {
    SCalMeanValue acc;
    GetWinKSC(acc, added, o, season);
    return acc.CalMeanValue(type);
  }
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  static const struct {
    Vesk::OrientType o;
    int weight;
  } kOrients[] = {{Vesk::kEast, CVesStdSetting::W_EAST},
                  {Vesk::kWest, CVesStdSetting::W_WEST},
                  {Vesk::kSouth, CVesStdSetting::W_SOUTH},
                  {Vesk::kNorth, CVesStdSetting::W_NORTH}};
  // Each orientation adds weight * mean * area. With means 0.4 and 0.6, areas 10 and 20 and
  // weights 1.0 and 0.5, num is 4 + 6 = 10; den is 20 with GetUseScaleArea, giving 0.5, and 30
  // without it, giving 0.33.
  double num = 0.0, den = 0.0;
  for (const auto& e : kOrients) {
    SCalMeanValue acc;
    GetWinKSC(acc, 1, e.o, season);
    const double v = acc.CalMeanValue(type);
    // The area is the sum of the item weights; an orientation without windows has 0 and so adds to
    // neither sum.
    double a = 0.0;
    for (int i = 0; i < acc.Length(); ++i)
      a += acc[i]->m_dWeight;
    const double w = std.GetScWeight(e.weight);
    num += w * v * a;
    den += std.GetUseScaleArea() ? w * a : a;
  }
  // With no window area to weigh, the result is 1.0 and not 0.
  return std::fabs(den) >= kNoWeight ? num / den : 1.0;
}

// The guard is a named local so that it lives until the mean is taken; as a temporary it would end
// before the call.
double SEBuilding::GetMeanExWallAbsorbCo(Vesk::OrientType o) {
  CModelModeGuard slabs(g_iBaySlabMode, CVesStdSetting::g_stdSet.IsBayBoards() ? 1 : 0);
  return CalMeanExtWallKD(4, o);
}

double SEBuilding::GetMeanExWallAbsorbCoNoModi(Vesk::OrientType o) const {
  CModelModeGuard slabs(g_iBaySlabMode, CVesStdSetting::g_stdSet.IsBayBoards() ? 1 : 0);
  CCalItemRouCorrGuard noCorrection(false);
  return CalMeanExtWallKD(4, o);
}

double SEBuilding::GetMeanRoofAbsorbCo() { return GetMeanExWallAbsorbCo(Vesk::kUp); }

double SEBuilding::GetMeanRoofAbsorbCoNoModi() { return GetMeanExWallAbsorbCoNoModi(Vesk::kUp); }

// For each orientation the means are read before Scan hands them to the scanner, since they are
// computed from the same walls.
void SEBuilding::ConvertHeatBridge2FourOriExWall() {
  static constexpr Vesk::OrientType kOrder[] = {Vesk::kSouth, Vesk::kNorth, Vesk::kEast, Vesk::kWest};
  for (Vesk::OrientType o : kOrder) {
    CSetEnclosureKScanner scanner(SEEnclosure::kExtWall);
    scanner.m_first.k = CalMeanExtWallKD(0, o);
    scanner.m_first.d = CalMeanExtWallKD(1, o);
    // Without this setting the scanner's rou keeps its initial value.
    if (veskSet.GetDOE2MultRou())
      scanner.m_first.rou = CalMeanExtWallKD(4, o);
    scanner.m_iOrient = o;
    Scan(scanner);
  }
  DropCachedList();
}
