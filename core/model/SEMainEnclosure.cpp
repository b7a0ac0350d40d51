// SEMainEnclosure.cpp - openings, areas, copies and walk of a main enclosure.
#include "model/SEMainEnclosure.h"

#include "model/CBldgScanner.h"
#include "model/CPtrMap.h"
#include "model/SEOpening.h"

SEMainEnclosure::~SEMainEnclosure() = default;

SEMainEnclosure::SEMainEnclosure(const SEMainEnclosure& other) : SEEnclosure(other), m_openings(other.m_openings.GetDelFlag()) {
  *this = other;
}

SEMainEnclosure& SEMainEnclosure::operator=(const SEMainEnclosure& other) {
  if (this == &other)
    return *this;
  SEEnclosure::operator=(other);
  m_openings.Reset();
  m_openings.SetDelFlag(other.m_openings.GetDelFlag());
  if (other.m_openings.GetDelFlag())
    for (int i = 0; i < other.m_openings.Length(); ++i) {
      auto* c = static_cast<SEOpening*>(other.m_openings[i].Clone());
      c->SetHost(this);
      m_openings.Append(c);
    }
  return *this;
}

void SEMainEnclosure::CopyTo(SEMainEnclosure& dst, CPtrMap& map) const {
  SEEnclosure::CopyTo(dst, map);
  dst.m_openings.Reset();
  dst.m_openings.SetDelFlag(m_openings.GetDelFlag());
  for (int i = 0; i < m_openings.Length(); ++i) {
    SEOpening* o = &m_openings[i];
    if (m_openings.GetDelFlag()) {
      auto* c = static_cast<SEOpening*>(o->Clone());
      map.Set(o, c);
      o->CopyTo(*c, map);
      dst.m_openings.Append(c);
    } else {
      dst.m_openings.Append(map.MapPtr(o));
    }
  }
}

void SEMainEnclosure::AddOpening(SEOpening* o) { m_openings.Append(o); }

double SEMainEnclosure::CalHoleArea() const {
  double sum = 0.0;
  for (int i = 0; i < m_openings.Length(); ++i)
    sum += m_openings[i].GetBaseArea();
  return sum;
}

SESpace* SEMainEnclosure::GetNeighbour(const SESpace* s) const {
  if (s && s == GetRightSpace())
    return GetLeftSpace();
  if (s && s == GetLeftSpace())
    return GetRightSpace();
  return nullptr;
}

double SEMainEnclosure::GetRSide(bool summer) {
  switch (GetEnclosureType()) {
  case 1: case 3: case 5: case 7: case 12: case 14: case 21: return summer ? 0.05 : 0.04;
  case 2: case 4: case 6: case 9: case 10: case 11: return 0.11;
  case 8: case 13: return 0.0;
  default: return 0.04;
  }
}

CScanner::TNextAction SEMainEnclosure::Scan(CBldgScanner& scanner) {
  if (scanner.OnMainEnclosureBegin(*this) == CScanner::kAbort || SEEnclosure::Scan(scanner) == CScanner::kAbort ||
      ScanList(m_openings, scanner) == CScanner::kAbort || scanner.OnMainEnclosureEnd(*this) == CScanner::kAbort)
    return CScanner::kAbort;
  return CScanner::kContinue;
}
