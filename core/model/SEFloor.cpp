// SEFloor.cpp - kinds, copy and walk of a floor.
#include "model/SEFloor.h"

#include "model/CBldgScanner.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "settings/CCurEnvSetting.h"
#include "settings/TWorkSet.h"

SEFloor& SEFloor::operator=(const SEFloor& other) {
  if (this == &other)
    return *this;
  SEMainEnclosure::operator=(other);
  m_pUp = other.m_pUp;
  m_pDown = other.m_pDown;
  m_iSideStructId = other.m_iSideStructId;
  return *this;
}

void SEFloor::CopyTo(SEFloor& dst, CPtrMap& map) const {
  SEMainEnclosure::CopyTo(dst, map);
  dst.m_pUp = m_pUp;
  dst.m_pDown = m_pDown;
  dst.m_iSideStructId = m_iSideStructId;
}

SEEnclosure::EnclosureType SEFloor::GetEnclosureType() {
  // A face whose normal is more than 135° from +Z looks down.
  constexpr double kLooksDown = 2.356194490192345;
  if (m_pUp && m_pDown)
    return kFloorSlab;
  if (m_pDown)
    return GetTilt() > kLooksDown ? kOverhangFloor : kRoof;
  if (HasFeature(kOverhangFace))
    return kOverhangFloor;
  if (HasFeature(kOnGround))
    return HasFeature(kSideBand) ? kPerimeterGround : kGroundFloor;
  const SEStorey* storey = GetStorey();
  const int n = storey ? storey->GetStoreyIndex() : 0;
  if (n < 0)
    return HasFeature(kSideBand) ? kPerimeterGround : kGroundFloor;
  if (n != 1 || HasFeature(kBayWindowPart))
    return kOverhangFloor;
  // A first-storey closed balcony that the project treats as overhanging stands on outside air.
  if (m_pUp && m_pUp->IsClosedBalcNoCareHeat()) {
    const TWorkSet* ws = GetWorkSet();
    if (ws && ws->m_curEnvSetting.GetBitInf(CCurEnvSetting::BI_BALC_OVERHANG))
      return kOverhangFloor;
  }
  return HasFeature(kSideBand) ? kPerimeterGround : kGroundFloor;
}

SEEnclosure::EnclosureType SEFloor::GetEnclosureType2() {
  if (GetCachedType2() != kNoEnclosureType)
    return GetCachedType2();
  EnclosureType t = GetEnclosureType();
  if (t == kRoof && HasFeature(kSideBand))
    t = kPerimeterRoof;
  if (t == kRoof || t == kOverhangFloor || t == kPerimeterRoof) {
    // Slabs of a closed balcony count as the balcony's own top and bottom.
    const SESpace* s = m_pDown ? m_pDown : m_pUp;
    if (s && s->IsClosedBalc())
      t = t == kOverhangFloor ? kBalconyBottomSlab : kBalconyTopSlab;
  }
  SetCachedType2(t);
  return t;
}

CScanner::TNextAction SEFloor::Scan(CBldgScanner& scanner) {
  return ScanWrapped([&] { return scanner.OnFloorBegin(*this); }, [&] { return SEMainEnclosure::Scan(scanner); },
                     [&] { return scanner.OnFloorEnd(*this); });
}
