// SEOpening.cpp - host, lintel, copy and walk of an opening.
#include "model/SEOpening.h"

#include "model/CBldgScanner.h"
#include "model/CPtrMap.h"
#include "model/SEGirderData.h"
#include "model/SEMainEnclosure.h"

SEOpening::SEOpening() = default;
SEOpening::~SEOpening() = default;

SEOpening::SEOpening(const SEOpening& other) : SEEnclosure(other) { *this = other; }

SEOpening& SEOpening::operator=(const SEOpening& other) {
  if (this == &other)
    return *this;
  SEEnclosure::operator=(other);
  m_pHost = other.m_pHost;
  m_pLintel.reset(other.m_pLintel ? new SEGirderData(*other.m_pLintel) : nullptr);
  return *this;
}

void SEOpening::CopyTo(SEOpening& dst, CPtrMap& map) const {
  SEEnclosure::CopyTo(dst, map);
  dst.m_pHost = map.MapPtr(m_pHost);
  dst.m_pLintel.reset(m_pLintel ? new SEGirderData(*m_pLintel) : nullptr);
}

void SEOpening::SetLintel(SEGirderData* lintel) { m_pLintel.reset(lintel); }

SESpace* SEOpening::GetLeftSpace() const { return m_pHost ? m_pHost->GetLeftSpace() : nullptr; }
SESpace* SEOpening::GetRightSpace() const { return m_pHost ? m_pHost->GetRightSpace() : nullptr; }

bool SEOpening::ExteriorOfHost() { return m_pHost && m_pHost->IsExterior(); }

void SEOpening::UnitConvert(double f) {
  SEEnclosure::UnitConvert(f);
  if (m_pLintel)
    m_pLintel->UnitConvert(f);
}

void SEOpening::TransformBy(const AcGeMatrix3d& m) { SEEnclosure::TransformBy(m); }

CScanner::TNextAction SEOpening::Scan(CBldgScanner& scanner) {
  if (scanner.OnOpeningBegin(*this) == CScanner::kAbort || SEEnclosure::Scan(scanner) == CScanner::kAbort)
    return CScanner::kAbort;
  if (m_pLintel && (scanner.OnLintelBegin(*m_pLintel) == CScanner::kAbort ||
                    m_pLintel->Scan(scanner) == CScanner::kAbort || scanner.OnLintelEnd(*m_pLintel) == CScanner::kAbort))
    return CScanner::kAbort;
  return scanner.OnOpeningEnd(*this) == CScanner::kAbort ? CScanner::kAbort : CScanner::kContinue;
}
