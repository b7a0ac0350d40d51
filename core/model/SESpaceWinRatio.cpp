// SESpaceWinRatio.cpp - a space's window and envelope areas, window ratios, window means,
// shading checks, openable ratios and closed-balcony areas.
#include "model/SESpace.h"

#include "model/ModelModes.h"
#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEFloor.h"
#include "model/SEOpening.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "records/CPrRoom.h"
#include "settings/CVesStdSetting.h"
#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"

#include "cad/AcDbEntity.h"
#include "draftkernel/Entity.h"

#include <cmath>

namespace {
// Envelope and floor areas (m²) below this give a ratio of 0.
constexpr double kMinArea = 1e-6;
// Entered facade areas (m²) at or below this count as not entered.
constexpr double kMinEnteredArea = 1e-5;
// Balcony wall areas (m²) below this give a balcony window ratio of 0.
constexpr double kMinBalcWallArea = 1e-5;

bool IsFacade(int o) { return o >= Vesk::kEast && o <= Vesk::kNorth; }

bool IsWindowKind(int t) {
  return t == SEEnclosure::kExtWindow || t == SEEnclosure::kInnerWindow || t == SEEnclosure::kClosedBalconyWindow;
}

// A side panel of a bay window (a bay part that is not its main window).
bool IsBaySidePanel(const SEEnclosure& e) {
  return e.HasFeature(SEEnclosure::kBayWindowPart) && !e.HasFeature(SEEnclosure::kBayMainWindow);
}

template <class T, class F> void ForEachOf(const DStack<T>& list, F f) {
  for (int i = 0; i < list.Length(); ++i)
    if (T* e = const_cast<DStack<T>&>(list)[i])
      f(*e);
}

// Outer floors and roof ceilings facing o (-1: any of the four facades): their windows count with
// the walls' in the means and the shading checks.
bool SlabFacing(SEFloor& f, int o) {
  const int fo = f.CalOrientType1();
  return o == -1 ? IsFacade(fo) : fo == o;
}

// The first 0 ends a check with 0; else 1 when an element answered other than -1, else -1.
struct CheckAggregate {
  bool answered = false;
  bool failed = false;
  // False once the check has failed.
  bool Add(int answer) {
    if (answer == 0)
      failed = true;
    else if (answer != -1)
      answered = true;
    return !failed;
  }
  int Result() const { return failed ? 0 : answered ? 1 : -1; }
};

// The space's drawing entity is read for its entered facade areas.
bool EnteredAreas(const SESpace& s, double& sn, double& ew) {
  sn = ew = 0.0;
  const int kind = CVesStdSetting::g_stdSet.GetBldgType();
  if (g_iSpcAreaMode != 1 || kind < 5 || kind > 7)
    return false;
  return SEObject::WithEntity(Entity::FromHandle(s.GetHandle()).GetId(), [&](const AcDbEntity* e) {
           sn = CPrRoom::GetSNSpcArea(e);
           ew = CPrRoom::GetEWSpcArea(e);
           return 1;
         }) != 0;
}
} // namespace

double SESpace::CalWinArea(int o) const {
  double area = 0.0;
  ForEachOf(m_walls, [&](SEWall& w) { area += w.CalWinArea(o); });
  ForEachOf(m_floors, [&](SEFloor& f) { area += f.IsEmpty() ? 0.0 : f.CalWinArea(o); });
  ForEachOf(m_ceilings, [&](SEFloor& f) { area += f.IsEmpty() ? 0.0 : f.CalWinArea(o); });
  return area;
}

namespace {
// The entered facade area for o, or -1 when the elements' areas are to be summed.
double EnteredEnvelopArea(const SESpace& s, int o) {
  double sn = 0.0, ew = 0.0;
  if (!EnteredAreas(s, sn, ew))
    return -1.0;
  if ((o == Vesk::kSouth || o == Vesk::kNorth) && sn > kMinEnteredArea)
    return sn;
  if ((o == Vesk::kEast || o == Vesk::kWest) && ew > kMinEnteredArea)
    return ew;
  if (o == -1 && sn > kMinEnteredArea && ew > kMinEnteredArea) {
    double sum = 0.0;
    for (int f : {Vesk::kSouth, Vesk::kNorth})
      if (s.HasExtWall(f))
        sum += sn;
    for (int f : {Vesk::kEast, Vesk::kWest})
      if (s.HasExtWall(f))
        sum += ew;
    return sum;
  }
  return -1.0;
}
} // namespace

double SESpace::CalEnvelopArea(int o) const {
  const double entered = EnteredEnvelopArea(*this, o);
  if (entered >= 0.0)
    return entered;
  double area = 0.0;
  ForEachOf(m_walls, [&](SEWall& w) { area += w.CalEnvelopArea(o); });
  ForEachOf(m_floors, [&](SEFloor& f) { area += f.CalEnvelopArea(o); });
  ForEachOf(m_ceilings, [&](SEFloor& f) { area += f.CalEnvelopArea(o); });
  return area;
}

double SESpace::CalEnvelopArea2(int o) const {
  const double entered = EnteredEnvelopArea(*this, o);
  if (entered >= 0.0)
    return entered;
  double area = 0.0;
  ForEachOf(m_walls, [&](SEWall& w) { area += w.CalEnvelopArea2(o, this); });
  ForEachOf(m_floors, [&](SEFloor& f) { area += f.CalEnvelopArea2(o); });
  ForEachOf(m_ceilings, [&](SEFloor& f) { area += f.CalEnvelopArea2(o); });
  return area;
}

double SESpace::CalWinRatio(int o) const {
  const double win = CalWinArea(o);
  CModelModeGuard mode(g_iSpcAreaMode, 1);
  const double env = CalEnvelopArea(o);
  return env < kMinArea ? 0.0 : win / env;
}

double SESpace::CalWinRatio2(int o) const {
  const double win = CalWinArea(o);
  CModelModeGuard mode(g_iSpcAreaMode, 1);
  const double env = CalEnvelopArea2(o);
  return env < kMinArea ? 0.0 : win / env;
}

bool SESpace::CalWinRatio2Ground(double& win, double& floor, double& ratio, int areaSwitch) {
  floor = areaSwitch ? m_dAxisArea : m_dUseArea;
  win = 0.0;
  XList<SESpace> chain(0);
  GetSpc_NoFloorSameCode(chain);
  for (int i = 0; i < chain.Length(); ++i)
    ForEachOf(chain[i].m_walls, [&](SEWall& w) {
      if (w.IsExterior() && !IsBaySidePanel(w))
        win += w.GetWinArea();
    });
  if (floor < kMinArea) {
    ratio = 0.0;
    return false;
  }
  ratio = win / floor;
  return true;
}

void SESpace::AddCalWinKSC(int itemKind, int o, SCalMeanValue& mean, int season) const {
  const auto ot = static_cast<Vesk::OrientType>(o);
  ForEachOf(m_walls, [&](SEWall& w) { w.AddCalWinKSC(itemKind, ot, mean, season); });
  ForEachOf(m_floors, [&](SEFloor& f) {
    if (f.IsOuterFloorEncls() && SlabFacing(f, o))
      f.AddCalWinKSC(itemKind, ot, mean, season);
  });
  ForEachOf(m_ceilings, [&](SEFloor& f) {
    if (f.IsRoofEnclosure() && SlabFacing(f, o))
      f.AddCalWinKSC(itemKind, ot, mean, season);
  });
}

double SESpace::CalMeanWinKSC(int type, int o, int season) const {
  if (type == 0 || type == 2) {
    SCalMeanValue mean;
    AddCalWinKSC(0, o, mean, season);
    return mean.CalMeanValue(type == 0 ? SCalItem::kValK : SCalItem::kValR);
  }
  const auto kind = static_cast<SCalItem::TValueType>(type == 1 ? SCalItem::kValD2 : type);
  if (o != -1) {
    SCalMeanValue mean;
    AddCalWinKSC(1, o, mean, season);
    return mean.CalMeanValue(kind);
  }
  // Over all facades the facades' means count by their window area times the standard's weight.
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  const std::pair<int, int> facades[] = {{Vesk::kEast, CVesStdSetting::W_EAST},
                                         {Vesk::kWest, CVesStdSetting::W_WEST},
                                         {Vesk::kSouth, CVesStdSetting::W_SOUTH},
                                         {Vesk::kNorth, CVesStdSetting::W_NORTH}};
  double num = 0.0, den = 0.0;
  for (const auto& [facade, weight] : facades) {
    SCalMeanValue mean;
    AddCalWinKSC(1, facade, mean, season);
    double area = 0.0;
    const double v = mean.CalMeanValue(kind, area);
    const double w = std.GetScWeight(weight);
    num += w * area * v;
    den += w * area;
  }
  return std::fabs(den) < kMinArea ? 1.0 : num / den;
}

int SESpace::ChkAllCoverInputExtShading(int o, int withBalcony, int mode) const {
  CheckAggregate agg;
  for (int i = 0; i < m_walls.Length(); ++i) {
    SEWall* w = const_cast<DStack<SEWall>&>(m_walls)[i];
    if (!w || w->GetEnclosureType2() == SEEnclosure::kBalconyAdjWall)
      continue;
    if (!withBalcony && IsBalcExtWallOf(*w))
      continue;
    if (!agg.Add(w->ChkAllCoverInputExtShading(o, mode)))
      return 0;
  }
  for (const DStack<SEFloor>* slabs : {&m_floors, &m_ceilings})
    for (int i = 0; i < slabs->Length(); ++i) {
      SEFloor* f = const_cast<DStack<SEFloor>&>(*slabs)[i];
      const bool counts = slabs == &m_floors ? f && f->IsOuterFloorEncls() : f && f->IsRoofEnclosure();
      if (counts && SlabFacing(*f, o) && !agg.Add(f->ChkAllCoverInputExtShading(o, mode)))
        return 0;
    }
  return agg.Result();
}

int SESpace::IfHasActiveShadingRange(double lo, double hi, int o, int withBalcony) const {
  CheckAggregate agg;
  for (int i = 0; i < m_walls.Length(); ++i) {
    SEWall* w = const_cast<DStack<SEWall>&>(m_walls)[i];
    if (!w || w->GetEnclosureType2() == SEEnclosure::kBalconyAdjWall)
      continue;
    if (!withBalcony && IsBalcExtWallOf(*w))
      continue;
    if (!agg.Add(w->IfHasActiveShadingRange(lo, hi, o)))
      return 0;
  }
  for (const DStack<SEFloor>* slabs : {&m_floors, &m_ceilings})
    for (int i = 0; i < slabs->Length(); ++i) {
      SEFloor* f = const_cast<DStack<SEFloor>&>(*slabs)[i];
      const bool counts = slabs == &m_floors ? f && f->IsOuterFloorEncls() : f && f->IsRoofEnclosure();
      if (counts && SlabFacing(*f, o) && !agg.Add(f->IfHasActiveShadingRange(lo, hi, o)))
        return 0;
    }
  return agg.Result();
}

double SESpace::MaxInputExtShadingPermeateRat(int o, int withBalcony) const {
  double result = -1.0;
  ForEachOf(m_walls, [&](SEWall& w) {
    if (!withBalcony && IsBalcExtWallOf(w))
      return;
    double max = 0.0;
    if (w.MaxInputExtShadingPermeateRat(o, max) == 1 && max > result)
      result = max;
  });
  return result;
}

double SESpace::GetVisTransmit(int o, std::string& label) const {
  // A later window takes the place of the current one unless it lets through clearly more.
  constexpr double kTransTie = 1e-6;
  SCalMeanValue mean;
  AddCalWinKSC(1, o, mean, 0);
  TWorkSet* ws = GetWorkSet();
  double result = 1.0;
  bool first = true;
  for (int i = 0; i < mean.Length(); ++i) {
    const SCalItem* item = mean[i];
    if (!item)
      continue;
    const CWinStructTrans* rec = ws ? ws->GetWinStructTrans(item->m_iStructId) : nullptr;
    const double t = rec ? rec->m_dTrans : 1.0;
    if (first || t < result + kTransTie) {
      result = t;
      label = item->m_sName;
      first = false;
    }
  }
  return result;
}

bool SESpace::CalOpenRatio2Ground(double& open, double& floor, double& ratio, int areaSwitch) {
  open = 0.0;
  floor = areaSwitch ? m_dAxisArea : m_dUseArea;
  ratio = 0.0;
  if (!GetWorkSet())
    return false;
  XList<SESpace> chain(0);
  GetSpc_NoFloorSameCode(chain);
  for (int i = 0; i < chain.Length(); ++i)
    ForEachOf(chain[i].m_walls, [&](SEWall& w) {
      if (w.IsExterior())
        open += w.GetOpenableArea(true);
    });
  ratio = floor <= kMinArea ? 0.0 : open / floor;
  return true;
}

bool SESpace::CalOpenRatio2Hole(double& open, double& hole, double& ratio, bool withDoors, int o) {
  open = hole = ratio = 0.0;
  if (!GetWorkSet())
    return false;
  XList<SESpace> chain(0);
  GetSpc_NoFloorSameCode(chain);
  for (int i = 0; i < chain.Length(); ++i)
    ForEachOf(chain[i].m_walls, [&](SEWall& w) {
      if (!w.IsExterior() || (o != -1 && w.CalOrientType1() != o))
        return;
      XList<SEOpening>& ops = w.GetOpenings();
      for (int k = 0; k < ops.Length(); ++k) {
        SEOpening& op = ops[k];
        if (op.HasFeature(SEEnclosure::kCurtainWall))
          continue;
        const double base = op.GetBaseArea();
        open += base * op.GetOpenRatio(withDoors);
        if (withDoors || IsWindowKind(op.GetEnclosureType()))
          hole += base;
      }
    });
  ratio = hole <= kMinArea ? 0.0 : open / hole;
  return true;
}

bool SESpace::CalCurtainOpenRatio(double& open, double& area, double& ratio) {
  open = area = ratio = 0.0;
  if (!GetWorkSet())
    return false;
  XList<SESpace> chain(0);
  GetSpc_NoFloorSameCode(chain);
  for (int i = 0; i < chain.Length(); ++i)
    ForEachOf(chain[i].m_walls, [&](SEWall& w) {
      if (!w.IsExterior())
        return;
      XList<SEOpening>& ops = w.GetOpenings();
      for (int k = 0; k < ops.Length(); ++k) {
        SEOpening& op = ops[k];
        if (!op.HasFeature(SEEnclosure::kCurtainWall))
          continue;
        open += op.GetBaseArea() * op.GetOpenRatio(false);
        area += op.GetBaseArea();
      }
    });
  ratio = area <= kMinArea ? 0.0 : open / area;
  return true;
}

double SESpace::CalMainOriWinRatio(int& o) const {
  o = CalMainOrient();
  return CalWinRatio2(o);
}

void SESpace::GetWinAreaItem(int o, DStack<SEWindow>& list) const {
  ForEachOf(m_walls, [&](SEWall& w) {
    if (!w.IsEmpty())
      w.GetWinAreaItem(o, list);
  });
  ForEachOf(m_floors, [&](SEFloor& f) {
    if (!f.IsEmpty())
      f.GetWinAreaItem(o, list);
  });
  ForEachOf(m_ceilings, [&](SEFloor& f) {
    if (!f.IsEmpty())
      f.GetWinAreaItem(o, list);
  });
}

void SESpace::BalcExtWinWallArea(double& wallArea, double& winArea, int o) const {
  wallArea = winArea = 0.0;
  ForEachOf(m_walls, [&](SEWall& w) {
    if (w.IsEmpty() || w.HasFeature(SEEnclosure::kVirtual | SEEnclosure::kAdiabatic))
      return;
    if (w.GetEnclosureType2() != SEEnclosure::kBalconyExtWall || (o != -1 && w.CalOrientType1() != o))
      return;
    wallArea += w.GetBaseArea();
    XList<SEOpening>& ops = w.GetOpenings();
    for (int k = 0; k < ops.Length(); ++k)
      if (ops[k].GetEnclosureType2() == SEEnclosure::kBalconyExtWindow)
        winArea += ops[k].GetBaseArea();
  });
}

double SESpace::BalcExtWinArea() const {
  double wall = 0.0, win = 0.0;
  BalcExtWinWallArea(wall, win, -1);
  return win;
}

double SESpace::BalcExtWallArea() const {
  double wall = 0.0, win = 0.0;
  BalcExtWinWallArea(wall, win, -1);
  return wall;
}

double SESpace::BalcExtWinRatio(int) const {
  // The balcony counts whole, whatever facade is asked.
  double wall = 0.0, win = 0.0;
  BalcExtWinWallArea(wall, win, -1);
  return wall < kMinBalcWallArea ? 0.0 : win / wall;
}
