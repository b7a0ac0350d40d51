// SESpace.cpp - copy, pointer mapping and walk of a space.
#include "model/SESpace.h"

#include "model/CBldgScanner.h"
#include "model/CPtrMap.h"
#include "model/SEFloor.h"
#include "model/SEWall.h"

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
  m_pStorey = other.m_pStorey;
  CopyRefs(other.m_walls, m_walls);
  CopyRefs(other.m_floors, m_floors);
  CopyRefs(other.m_ceilings, m_ceilings);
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
