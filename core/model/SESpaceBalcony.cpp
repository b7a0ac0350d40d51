// SESpaceBalcony.cpp - K values of a closed balcony: the walls' means and the outer slabs.
#include "model/SESpace.h"

#include "model/SCalMeanValue.h"
#include "model/SEFloor.h"
#include "model/SEWall.h"

#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/TWorkSet.h"

#include <limits>

double SESpace::BalcBaseFunc(int kind, int o, bool flag) const {
  SCalMeanValue mean;
  for (int i = 0; i < m_walls.Length(); ++i)
    if (const SEWall* w = const_cast<DStack<SEWall>&>(m_walls)[i])
      w->AddEnclosureK(mean, static_cast<Vesk::OrientType>(o), static_cast<SEEnclosure::EnclosureType>(kind), flag);
  return mean.Length() > 0 ? mean.CalMeanValue() : 0.0;
}

namespace {
// Some slab of the list lacks a space on one side: it meets the outside.
bool HasOpenSide(const DStack<SEFloor>& slabs) {
  for (int i = 0; i < slabs.Length(); ++i) {
    const SEFloor* f = const_cast<DStack<SEFloor>&>(slabs)[i];
    if (f && (!f->GetLeftSpace() || !f->GetRightSpace()))
      return true;
  }
  return false;
}

// The U value of the applied construction; NaN when there is none to read it from.
double AppliedU(TWorkSet* ws, int id, const char* group) {
  TMatStruct* m = ws ? ws->m_structLib.GetAppliedStruct(id, group) : nullptr;
  const double u = m ? m->GetUValue(0) : 0.0;
  return u > 0.0 ? u : std::numeric_limits<double>::quiet_NaN();
}
} // namespace

double SESpace::BalcTopSlabK() const {
  if (!IsClosedBalc() || !HasOpenSide(m_ceilings))
    return 0.0;
  return AppliedU(GetWorkSet(), m_iTopTopRoofStructId, "接触室外顶板");
}

double SESpace::BalcBottomSlabK() const {
  if (!IsClosedBalc() || !HasOpenSide(m_floors))
    return 0.0;
  return AppliedU(GetWorkSet(), m_iOneFloorBottomStructId, "接触室外底板");
}
