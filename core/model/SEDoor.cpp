// SEDoor.cpp - kinds, areas, scaling, copies and walk of a door.
#include "model/SEDoor.h"

#include "model/CBldgScanner.h"
#include "model/SEMainEnclosure.h"
#include "model/SESpace.h"

#include "library/TStructLib.h"
#include "records/CPrDoor.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

namespace {

// Window-ratio flag of the standard: exterior and balcony doors count as window area.
constexpr int kWinRatioDoorsAsWindows = 8;

bool IsCountedDoorKind(int k) {
  return k == SEEnclosure::kExtDoor || k == SEEnclosure::kBalconyExtDoor || k == SEEnclosure::kClosedBalconyDoor;
}

bool DoorsAsWindows() { return CVesStdSetting::g_stdSet.HasWinRatioFlag(kWinRatioDoorsAsWindows); }

} // namespace

SEEnclosure::EnclosureType SEDoor::GetEnclosureType() {
  if (m_bKindFixed)
    return m_fixedKind;
  const SEMainEnclosure* host = GetHost();
  const int wall = host ? const_cast<SEMainEnclosure*>(host)->GetEnclosureType() : kNoEnclosureType;
  switch (m_iDoorType) {
  case kByWall:
    if (wall == kExtWall || wall == kGableWall) {
      const SESpace* s = GetLeftSpace() ? GetLeftSpace() : GetRightSpace();
      if (!s || s->IsStairSpace())
        return kExtDoor;
      const CCurEnvSetting* env = GetCurEnvSettingPtr();
      return env && env->GetProjectType() == CCurEnvSetting::PT_RESIDENTIAL ? kBalconyExtDoor : kExtDoor;
    }
    if (wall == kPartyWall)
      return kEntranceDoor;
    if (wall == kBalconyAdjWall)
      return kClosedBalconyDoor;
    return kInnerDoor;
  case kExterior: return kExtDoor;
  case kEntrance: return kEntranceDoor;
  case kBalcony: return wall == kBalconyAdjWall ? kClosedBalconyDoor : kBalconyExtDoor;
  default: return kInnerDoor;
  }
}

int SEDoor::InitFrom(SEWall& wall, const TDbOpening& op, const AcDbObjectId& id) {
  const int result = SEOpening::InitFrom(wall, op, id);
  if (result)
    WithEntity(id, [&](const AcDbEntity* e) {
      m_iDoorType = CPrDoor::GetDoorType(e);
      return 1;
    });
  return result;
}

double SEDoor::CalWinArea(int o) {
  return DoorsAsWindows() && IsCountedDoorKind(GetEnclosureType()) ? AreaFacing(o) : 0.0;
}

double SEDoor::CalDoorArea(int o) { return IsCountedDoorKind(GetEnclosureType()) ? AreaFacing(o) : 0.0; }

void SEDoor::ScaleWinSize(int o, double f) {
  if (DoorsAsWindows() && IsCountedDoorKind(GetEnclosureType()) && CalOrientType1() == o)
    ScaleAbout(f, GetLocation());
}

void SEDoor::TreatWithDoorLnkWin() {
  const int id = GetStructureId();
  TWorkSet* ws = GetWorkSet();
  if (id <= 0 || !ws)
    return;
  if (!ws->m_structLib.GetStruct(id, GetGroupKey().c_str()))
    SetStructId(GetDefaultStructId());
}

CScanner::TNextAction SEDoor::Scan(CBldgScanner& scanner) {
  return ScanWrapped([&] { return scanner.OnDoorBegin(*this); }, [&] { return SEOpening::Scan(scanner); },
                     [&] { return scanner.OnDoorEnd(*this); });
}

void SEDoor::CopyTo(SEOpening& dst, CPtrMap& map) const {
  SEOpening::CopyTo(dst, map);
  if (auto* d = dynamic_cast<SEDoor*>(&dst)) {
    d->m_iDoorType = m_iDoorType;
    d->m_fixedKind = m_fixedKind;
    d->m_bKindFixed = m_bKindFixed;
  }
}
