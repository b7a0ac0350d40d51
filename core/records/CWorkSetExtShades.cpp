// CWorkSetExtShades.cpp - the working set's shading library and the renaming of the movable
// starting record in libraries written before it had its name.
#include "records/CWorkSetExtShades.h"

#include "settings/TWorkSet.h"

namespace {
constexpr int kStartingCount = 4;
constexpr const char* kOldMovableName = "自定义遮阳0";
constexpr const char* kMovableName = "活动遮阳0";
} // namespace

std::unique_ptr<IWorkSetExtShades> CWorkSetExtShades::Clone() const { return std::make_unique<CWorkSetExtShades>(*this); }

void CWorkSetExtShades::LoadFrom(CMarkup& xml) {
  m_list.LoadFrom(xml);
  if (m_list.Length() != kStartingCount)
    return;
  CPrExtShadeData* fourth = m_list.At(kStartingCount - 1);
  // Renamed only while no other record holds the new name: the library refuses equal names.
  if (fourth->Name == kOldMovableName && m_list.GetExtShadeData(kMovableName) == nullptr)
    fourth->Name = kMovableName;
}

CPrExtShadeDataList* CWorkSetExtShades::Of(TWorkSet* workSet) {
  auto* holder = workSet ? dynamic_cast<CWorkSetExtShades*>(workSet->GetExtShades()) : nullptr;
  return holder ? &holder->m_list : nullptr;
}
