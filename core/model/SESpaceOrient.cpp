// SESpaceOrient.cpp - a space's main and balcony orientation and the wall tests of main and
// balcony spaces.
#include "model/SESpace.h"

#include "model/SEWall.h"

#include "records/StructGroupKeys.h"

#include "draftkernel/Entity.h"

bool SESpace::IsBalcExtWallOf(const SEWall& w) {
  const AcDbObjectId id = Entity::FromHandle(w.GetHandle()).GetId();
  return !id.isNull() && (IsClosedBalcExtWall(id) != 0 || HasClosedBalcExtWallFlagExtWall(id) != 0);
}

bool SESpace::HasFlatWin(int o) const {
  for (int i = 0; i < m_walls.Length(); ++i) {
    SEWall* w = const_cast<DStack<SEWall>&>(m_walls)[i];
    if (w && (o == -1 || w->CalOrientType1() == o) && w->HasFlatWin())
      return true;
  }
  return false;
}

int SESpace::IsMainSpace2(int) const {
  if (!IsMainSpace())
    return 0;
  for (int i = 0; i < m_walls.Length(); ++i) {
    const SEWall* w = const_cast<DStack<SEWall>&>(m_walls)[i];
    if (w && w->IsExterior2() && !IsBalcExtWallOf(*w))
      return 1;
  }
  return 0;
}

int SESpace::IsBalcSpace() const {
  bool any = false;
  for (int i = 0; i < m_walls.Length(); ++i) {
    const SEWall* w = const_cast<DStack<SEWall>&>(m_walls)[i];
    if (!w || !w->IsExterior2())
      continue;
    if (!IsBalcExtWallOf(*w))
      return 0;
    any = true;
  }
  return any ? 1 : 0;
}

Vesk::OrientType SESpace::CalMainOrient() const {
  // Window areas closer than this (m²) are a tie, decided by the smaller envelope area.
  constexpr double kTie = 0.01;
  constexpr Vesk::OrientType kOrder[] = {Vesk::kNorth, Vesk::kEast, Vesk::kWest,
                                         Vesk::kSouth};
  Vesk::OrientType result = Vesk::kEast;
  double best = -1.0;
  for (Vesk::OrientType c : kOrder) {
    const double a = CalWinArea(c);
    if (best < a - kTie) {
      result = c;
      best = a;
    } else if (best > a - kTie && best < a + kTie && CalEnvelopArea2(c) + kTie < CalEnvelopArea2(result)) {
      result = c;
      best = a;
    }
  }
  return result;
}

int SESpace::GetBalcOrient() {
  if (!IsClosedBalc())
    return -1;
  // IsClosedBalc answers false meanwhile, so the balcony's walls count as a room's.
  struct Restore {
    bool& flag;
    bool old;
    ~Restore() { flag = old; }
  } restore{m_bInBalcOrient, m_bInBalcOrient};
  m_bInBalcOrient = true;
  return CalMainOrient();
}
