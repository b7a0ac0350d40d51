// SESpace.cpp - copy, pointer mapping and walk of a space.
#include "model/SESpace.h"

#include "model/CBldgScanner.h"
#include "model/CPtrMap.h"
#include "model/SEFloor.h"
#include "model/ModelModes.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"

#include "records/StairSpace.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"

namespace {
template <class T> void CopyRefs(const DStack<T>& src, DStack<T>& dst) {
  dst.Reset();
  for (int i = 0; i < src.Length(); ++i)
    dst.Append(const_cast<DStack<T>&>(src)[i]);
}
template <class T> void MapRefs(DStack<T>& list, const CPtrMap& map) {
  for (int i = 0; i < list.Length(); ++i)
    list.Replace(map.MapPtr(list[i]), i);
}
} // namespace

SESpace::SESpace() = default;
SESpace::~SESpace() = default;
SESpace::SESpace(const SESpace& other) : SEObject(other) { *this = other; }

SESpace& SESpace::operator=(const SESpace& other) {
  if (this == &other)
    return *this;
  SEObject::operator=(other);
  m_sCode = other.m_sCode;
  m_sUsage = other.m_sUsage;
  m_sUsageNF = other.m_sUsageNF;
  m_pStorey = other.m_pStorey;
  CopyRefs(other.m_walls, m_walls);
  CopyRefs(other.m_floors, m_floors);
  CopyRefs(other.m_ceilings, m_ceilings);
  m_iFeatures = other.m_iFeatures;
  m_iIfOpeningRoom = other.m_iIfOpeningRoom;
  return *this;
}

void SESpace::CopyTo(SESpace& dst, const CPtrMap& map) const {
  dst = *this;
  dst.m_pStorey = map.MapPtr(m_pStorey);
}

void SESpace::MapEnclosurePtrs(const CPtrMap& map) {
  MapRefs(m_ceilings, map);
  MapRefs(m_floors, map);
  MapRefs(m_walls, map);
}

CScanner::TNextAction SESpace::Scan(CBldgScanner& scanner) {
  return ScanWrapped([&] { return scanner.OnSpaceBegin(*this); }, [&] { return SEObject::Scan(scanner); },
                     [&] { return scanner.OnSpaceEnd(*this); });
}

namespace {
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
} // namespace

bool SESpace::IsNullSpace() const { return m_sUsage == "空房间"; }

bool SESpace::IsStairSpace() const {
  if (IsStairSpaceType(m_sUsage))
    return true;
  if (!Contains(m_sUsage, "空房间"))
    return false;
  const CCurEnvSetting* env = GetCurEnvSettingPtr();
  if (!env || env->GetProjectType() != CCurEnvSetting::PT_RESIDENTIAL)
    return false;
  // Lying in an apartment is asked of the storey's apartments; without any it lies in none.
  return !m_pStorey || !m_pStorey->HasApartment();
}

bool SESpace::IsAirControl() const {
  switch (CVesStdSetting::g_stdSet.GetAutoEnType()) {
  case 10: case 11: case 13: case 16: case 17: case 18: case 19: case 20:
    return HasFeature(kHeated);
  default:
    return HasFeature(kCooled);
  }
}

bool SESpace::IsClosedBalcNoCareHeat() const { return Contains(m_sUsage, "封闭阳台"); }

bool SESpace::IsClosedBalc() const { return !m_bInBalcOrient && !HasFeature(kHeated) && IsClosedBalcNoCareHeat(); }

bool SESpace::HasExtWall(int o) const {
  for (int i = 0; i < m_walls.Length(); ++i) {
    SEWall* w = const_cast<DStack<SEWall>&>(m_walls)[i];
    if (!w)
      continue;
    const int t = w->GetEnclosureType();
    if ((t == SEEnclosure::kExtWall || t == SEEnclosure::kGableWall) && (o == -1 || w->CalOrientType1() == o))
      return true;
  }
  return false;
}

bool SpcIfCalcWinRatio(const SESpace& space) {
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  if (std.HasWinRatioFlag(4) && g_nClosedBalcMode == 0 && space.IsClosedBalc())
    return false;
  if (std.HasWinRatioFlag(2) && space.IsNullSpace())
    return false;
  if (std.FilterOut(space.GetUsage()))
    return false;
  return true;
}
