// CGetRoomTypes.cpp - the room type names offered for a project and the copies of fixed types made
// for them.
#include "records/CGetRoomTypes.h"

#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"

#include "base/Text.h"
#include "draftkernel/XStringList.h"
#include "library/RoomUsageMap.h"
#include "settings/CCurEnvSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

CGetRoomTypes g_GetRoomTypes;

namespace {
// The building type of the residential room types.
constexpr const char* kResidentialBldgType = "居住建筑";
} // namespace

int CGetRoomTypes::GetRoomTypes(XStringList& names, int kind) const {
  TWorkSet* workSet = GetCurWorkSetPtr();
  CRoomTypeList* list = CWorkSetRoomTypes::Of(workSet);
  if (!workSet || !list)
    return 0;
  if (kind != 0) {
    for (int i = 0; i < list->Length(); ++i) {
      const CPrRoomType* rt = list->At(i);
      // A copy is offered under its display name: the use name it was made for. Only the exact
      // marker is taken off, once: trimming every trailing letter that occurs in the marker would
      // turn "Office" into "Offic" and "Coffee" into nothing.
      if (rt->GetBldgType() != kResidentialBldgType)
        names.Append(rt->GetName());
    }
  } else {
    names.Append(std::string(CPrRoomType::kDefaultMark) + workSet->GetDefaultSpaceTypeForOpm());
    LoadUsageMap();
    XStringList dwelling;
    GetDwellingRoomTypes(dwelling);
    for (const std::string& name : dwelling)
      names.Append(name);
  }
  return list->Length();
}

CPrRoomType* CGetRoomTypes::GetFixedRoomTypeByUseName(const char* name) const {
  TWorkSet* workSet = GetCurWorkSetPtr();
  CRoomTypeList* list = CWorkSetRoomTypes::Of(workSet);
  if (!name || !workSet || !list)
    return nullptr;
  const std::string spaceType = workSet->GetSpaceType(Replaced(name, CPrRoomType::kDefaultMark, "").c_str());
  return list->GetFixedRoomType(spaceType.c_str());
}

void CGetRoomTypes::AutoCopyFixedRoomType() const {
  TWorkSet* workSet = GetCurWorkSetPtr();
  CRoomTypeList* list = CWorkSetRoomTypes::Of(workSet);
  if (!workSet || !list)
    return;
  const bool isPublic = workSet->m_curEnvSetting.GetProjectType() == CCurEnvSetting::PT_PUBLIC;
  XStringList names;
  GetRoomTypes(names, isPublic ? 1 : 0);
  for (const std::string& name : names)
    if (!list->GetCopyOfFixedRoomType(name.c_str()))
      list->CopyFixedRoomType(name.c_str());
}
