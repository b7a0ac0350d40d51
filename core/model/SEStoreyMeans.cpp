// SEStoreyMeans.cpp - the storey's collectors of weighted-mean items: enclosures by kind, window K
// and SC items, external wall and roof K and D items, wall areas.
#include "model/SEStorey.h"

#include "model/SCalMeanValue.h"

namespace {

// An element's orientation class passes o: equal to it, or any of the four facades for o = -1.
bool OrientPasses(SEEnclosure& e, int o) {
  const int c = e.CalOrientType1();
  if (o == -1)
    return c == Vesk::kEast || c == Vesk::kSouth || c == Vesk::kWest || c == Vesk::kNorth;
  return c == o;
}

constexpr auto kAnyOrient = static_cast<Vesk::OrientType>(-1);

} // namespace

void SEStorey::AddEnclosureK(SCalMeanValue& acc, Vesk::OrientType o, int type, bool flag) const {
  // The composite kinds 303 to 305 (not recessed) and 306 to 308 (recessed) select the walls next
  // to closed balconies, their windows and their doors by the balcony's orientation.
  const bool composite = type >= 303 && type <= 308;
  int t = type;
  if (composite) {
    static constexpr int kElementKind[] = {SEEnclosure::kBalconyAdjWall, SEEnclosure::kClosedBalconyWindow,
                                           SEEnclosure::kClosedBalconyDoor};
    t = kElementKind[(type - 303) % 3];
  }
  for (int i = 0; i < m_walls.Length(); ++i) {
    SEWall& w = m_walls[i];
    if (!composite && type != SEEnclosure::kBalconyAdjWall) {
      w.AddEnclosureK(acc, o, static_cast<SEEnclosure::EnclosureType>(type), flag);
      continue;
    }
    if (w.GetEnclosureType2() != SEEnclosure::kBalconyAdjWall)
      continue;
    SESpace* left = w.GetLeftSpace();
    SESpace* balc = left && left->IsClosedBalc() ? left : w.GetRightSpace();
    if (!balc || !balc->IsClosedBalc())
      continue;
    if (composite) {
      const int recessed = type >= 306 ? 1 : 0;
      // The orientation is the balcony's, compared also for o = -1.
      if ((balc->GetAoBalc() == 1 ? 1 : 0) != recessed || balc->GetBalcOrient() != o)
        continue;
    } else if (o != -1 && balc->GetBalcOrient() != o) {
      continue;
    }
    w.AddEnclosureK(acc, kAnyOrient, static_cast<SEEnclosure::EnclosureType>(t), flag);
  }
  for (int i = 0; i < m_floors.Length(); ++i)
    m_floors[i].AddEnclosureK(acc, o, static_cast<SEEnclosure::EnclosureType>(t), flag);
  for (int i = 0; i < m_dormers.Length(); ++i)
    m_dormers[i].AddEnclosureK(acc, o, t, flag);
}

void SEStorey::AddExtWinK(SCalMeanValue& acc, Vesk::OrientType o, int kind, bool b1, bool b2) const {
  for (int i = 0; i < m_walls.Length(); ++i)
    m_walls[i].AddExtWinK(acc, o, kind, b1, b2);
  for (int i = 0; i < m_floors.Length(); ++i)
    if (!m_floors[i].IsEmpty())
      m_floors[i].AddExtWinK(acc, o, kind, b1, b2);
  for (int i = 0; i < m_dormers.Length(); ++i)
    m_dormers[i].AddExtWinK(acc, o, kind, b1, b2);
}

void SEStorey::AddBalcExtWinK(SCalMeanValue& acc, Vesk::OrientType o, int kind, bool b1, bool b2) const {
  for (int i = 0; i < m_walls.Length(); ++i)
    m_walls[i].AddBalcExtWinK(acc, o, kind, b1, b2);
  for (int i = 0; i < m_floors.Length(); ++i)
    if (!m_floors[i].IsEmpty())
      m_floors[i].AddBalcExtWinK(acc, o, kind, b1, b2);
}

void SEStorey::AddExtWallKD(Vesk::OrientType o, SCalMeanValue& acc) const {
  for (int i = 0; i < m_walls.Length(); ++i) {
    SEWall& w = m_walls[i];
    const int t = w.GetEnclosureType2();
    if (!w.IsEmpty() && (t == SEEnclosure::kExtWall || t == SEEnclosure::kBalconyAdjWall) && OrientPasses(w, o))
      w.AddCalKD(acc);
  }
  for (int i = 0; i < m_floors.Length(); ++i) {
    SEFloor& f = m_floors[i];
    const int t = f.GetEnclosureType2();
    if (!f.IsEmpty() &&
        (t == SEEnclosure::kRoof || t == SEEnclosure::kPerimeterRoof || t == SEEnclosure::kOverhangFloor) &&
        OrientPasses(f, o))
      f.AddCalKD(acc);
  }
  for (int i = 0; i < m_dormers.Length(); ++i)
    m_dormers[i].AddExtWallKD(o, acc);
}

void SEStorey::CalExtWallArea(Vesk::OrientType o, SCalMeanValue& acc, int mainOnly, int wallSet) const {
  for (int i = 0; i < m_walls.Length(); ++i) {
    SEWall& w = m_walls[i];
    if (w.IsEmpty() || !OrientPasses(w, o))
      continue;
    const int t = w.GetEnclosureType2();
    const bool ext = t == SEEnclosure::kExtWall;
    const bool balc = t == SEEnclosure::kBalconyAdjWall;
    const bool fits = wallSet == 0 ? (ext || balc) : wallSet == 1 ? ext : wallSet == 2 ? balc : true;
    if (fits)
      w.CalExtWallArea(acc, mainOnly);
  }
}

void SEStorey::AddCalWinKSC(int kind, Vesk::OrientType o, SCalMeanValue& acc, int season) const {
  for (int i = 0; i < m_walls.Length(); ++i)
    m_walls[i].AddCalWinKSC(kind, o, acc, season);
  for (int i = 0; i < m_floors.Length(); ++i) {
    SEFloor& f = m_floors[i];
    if (f.IsRoofEnclosure() && OrientPasses(f, o))
      f.AddCalWinKSC(kind, o, acc, season);
  }
  for (int i = 0; i < m_dormers.Length(); ++i)
    m_dormers[i].AddCalWinKSC(kind, o, acc, season);
}
