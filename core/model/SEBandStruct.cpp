// SEBandStruct.cpp - the band construction's working set and building come from the covered part.
#include "model/SEBandStruct.h"

#include "settings/SettingsContext.h"

TWorkSet* SEBandStruct::GetWorkSet() const { return m_pOwner ? m_pOwner->GetWorkSet() : GetCurWorkSetPtr(); }

SEBuilding* SEBandStruct::GetBuilding() const { return m_pOwner ? m_pOwner->GetBuilding() : nullptr; }
