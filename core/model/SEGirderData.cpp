// SEGirderData.cpp - values, holder and walk of a girder part.
#include "model/SEGirderData.h"

#include "model/CBldgScanner.h"
#include "model/SEEnclosure.h"

void SEGirderData::UnitConvert(double f) {
  m_fHeight = static_cast<float>(m_fHeight * f);
  m_fLength = static_cast<float>(m_fLength * f);
}

SEBuilding* SEGirderData::GetBuilding() const { return m_pOwner ? m_pOwner->GetBuilding() : nullptr; }

TWorkSet* SEGirderData::GetWorkSet() const { return m_pOwner ? m_pOwner->GetWorkSet() : nullptr; }

void SEGirderData::Reset() {
  SetStructId(-1);
  m_iFireStructId = -1;
  m_fHeight = 0.0f;
  m_fLength = 0.0f;
  m_iKind = kNone;
}

void SEGirderData::AssignValues(const SEGirderData& other) {
  SetStructId(other.GetStructureId());
  m_iFireStructId = other.m_iFireStructId;
  m_fHeight = other.m_fHeight;
  m_fLength = other.m_fLength;
  m_iKind = other.m_iKind;
}

CScanner::TNextAction SEGirderData::Scan(CBldgScanner& scanner) {
  return ScanWrapped([&] { return scanner.OnGirderDataBegin(*this); },
                     [&] { return SEStructElement::Scan(scanner); },
                     [&] { return scanner.OnGirderDataEnd(*this); });
}
