// SEEnclosureKD.cpp - which enclosures join the K and D means, and the single body item an
// enclosure adds to the mean of its kind.
#include "model/SEEnclosure.h"

#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SESpace.h"

#include "settings/CVesStdSetting.h"

#include "draftkernel/Entity.h"

namespace {
// Overhanging floors narrower than this (m) are edge strips, not floors.
constexpr double kKDStripWidth = 0.08;
// Body areas (m²) at or below this add no item.
constexpr double kMinKDItemArea = 0.001;
// Other-ext-flag-2 bit: partitions between two unheated spaces count.
constexpr int kUnheatedPartitionsCount = 0x100;

bool Heated(const SESpace* s) { return s && s->HasFeature(SESpace::kHeated); }
} // namespace

bool SEEnclosure::PassesKDFilter() const {
  if (IsEmpty() || IsInsulate() || IsVirtual())
    return false;
  const bool bayPart = HasFeature(kBayWindowPart);
  if (g_iBaySlabMode == 2 && !bayPart)
    return false;
  return !(g_iBaySlabMode == 1 && bayPart);
}

bool SEEnclosure::DepartWallRulePasses(const SESpace* left, const SESpace* right) {
  if (!left || !right)
    return false;
  const int stairs = (left->IsStairSpace() ? 1 : 0) + (right->IsStairSpace() ? 1 : 0);
  const int heated = (Heated(left) ? 1 : 0) + (Heated(right) ? 1 : 0);
  switch (g_nDepartWallMode) {
  case 1: return stairs == 1;
  case 2: return stairs == 0;
  case 3: return stairs == 1 && heated == 1;
  default: return false;
  }
}

bool SEEnclosure::AddEnclosureK_IfAdd(Vesk::OrientType o, EnclosureType t, bool boundary) const {
  auto* self = const_cast<SEEnclosure*>(this); // the kind and orientation are cached on first use
  if (IsEmpty() || self->GetEnclosureType2() != t)
    return false;
  if (o != -1 && o != self->CalOrientType1())
    return false;
  const SESpace* l = GetLeftSpace();
  const SESpace* r = GetRightSpace();
  if (!l && !r)
    return false;
  const bool bayPart = HasFeature(kBayWindowPart);
  if ((g_iBayWinMode == 2 && !bayPart) || (g_iBayWinMode == 1 && bayPart))
    return false;
  if (!JudgeBalcExtWallMode(Entity::FromHandle(GetHandle())))
    return false;
  if (t == kOverhangFloor && IsStrip(kKDStripWidth))
    return false;

  if (g_nDepartWallMode > 0 && t == kPartyWall)
    return DepartWallRulePasses(l, r);
  if (boundary) {
    if (Heated(l) == Heated(r))
      return false;
    const int mode = g_nCalUnHeatSpcTopFlrMode;
    if (t != kFloorSlab || mode == 0)
      return true;
    const SESpace* unheated = !Heated(l) ? l : r;
    if (!unheated)
      return false;
    if (mode == 1)
      return unheated->GetIfOpeningRoom() != 0;
    if (mode == 2)
      return unheated->GetIfOpeningRoom() == 0;
    return false;
  }
  if ((t == kFloorSlab || t == kPartyWall) && l && r)
    return (Heated(l) && Heated(r)) ||
           (!Heated(l) && !Heated(r) && CVesStdSetting::g_stdSet.HasOtherExtFlag2(kUnheatedPartitionsCount));
  return true;
}

void SEEnclosure::AddEnclosureK(SCalMeanValue& mean, Vesk::OrientType o, EnclosureType t, bool boundary) const {
  if (!AddEnclosureK_IfAdd(o, t, boundary))
    return;
  const double area = GetBodyArea();
  if (area <= kMinKDItemArea)
    return;
  auto* self = const_cast<SEEnclosure*>(this);
  mean.Append(NewKDItem(SCalItem::kElement, area, GetUValue(), GetDValue(), GetApplyStructId(),
                        self->CalOrientType1()));
}

SCalItem* SEEnclosure::NewKDItem(int kind, double area, double k, double d, int structId, int o) const {
  auto* item = new SCalItem;
  item->m_iType = kind;
  item->m_pElement = const_cast<SEEnclosure*>(this);
  item->m_pStorey = GetStorey();
  item->m_sName = GetHandle();
  item->m_dWeight = area;
  item->m_dK = k;
  item->m_dValue2 = d;
  item->m_iStructId = structId;
  if (o >= 0)
    item->m_orients.SetOrient(o);
  return item;
}
