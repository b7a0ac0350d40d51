// CRoomTypeListUsed.cpp - the room types that a building's spaces use, the cancelled room types
// that spaces still use (loaded back from the space library), and the no-internal-gain variants for
// spaces without floor.
//
// The building belongs to the model layer above the records: its space usages, its spaces without
// floor and its working set are asked through the records' context.
#include "records/CRoomTypeList.h"
#include "records/FixedRoomTypes.h"

#include "records/RecordsContext.h"

#include "base/AdsOut.h"
#include "draftkernel/XStringList.h"
#include "library/RoomUsageMap.h"

#include <memory>

namespace {
// A room type file that was found and refused, followed by the file and what is wrong.
constexpr const char* kDamaged = "\n房间类型文件有误，未读入：";
} // namespace

void CRoomTypeList::GetUsedRoomTypes(SEBuilding* building, CRoomTypeList& out) {
  IRecordsContext* context = g_RecordsContext.Get("the space usages of a building");
  if (!building || !context)
    return;
  XStringList usages;
  context->BuildingSpaceUsages(*building, usages);
  if (usages.IsEmpty() || out.GetDelFlag() || !context->BuildingWorkSet(*building))
    return;
  for (const std::string& usage : usages) {
    CPrRoomType* rt = GetRoomType(usage.c_str());
    if (!rt) {
      SayNotFound(usage);
      continue;
    }
    // A copy stands for its use name: one entry of that name is enough.
    if (rt->IsCopyFixed != 0 && out.IsExistRoomType(rt->GetName().c_str()))
      continue;
    out.Append(rt);
  }
}

int CRoomTypeList::AutoLoadCalceledTypes(SEBuilding* building) {
  IRecordsContext* context = g_RecordsContext.Get("the space usages of a building");
  if (!building || !context)
    return 0;
  XStringList cancelled, usages;
  GetCalceledRoomTypes(cancelled);
  context->BuildingSpaceUsages(*building, usages);
  int count = 0;
  for (const std::string& usage : usages) {
    if (usage.empty())
      continue;
    const std::string spaceType = GetSpaceType(usage);
    if (cancelled.Index(spaceType, 1) < 0 || GetRoomType(spaceType.c_str()))
      continue;
    auto rt = std::make_unique<CPrRoomType>();
    std::string error;
    if (!rt->LoadFromSpLib(spaceType.c_str(), &error)) {
      if (error.empty())
        SayNotFound(spaceType);
      else
        adsout << kDamaged << error;
      continue;
    }
    rt->IsCustom = 0;
    if (Append(rt.get())) {
      rt.release();
      ++count;
    }
  }
  return count;
}

void CRoomTypeList::AutoAddRoomTypeForNoFloorRoom(SEBuilding* building) {
  IRecordsContext* context = g_RecordsContext.Get("the spaces without floor of a building");
  if (!building || !context)
    return;
  for (const auto& [usage, space] : context->NoFloorUsages(*building)) {
    const CPrRoomType* rt = GetRoomType(usage.c_str());
    if (!rt)
      continue;
    const std::string base = GetUniqueRTNameForNF(rt->GetName());
    const std::string variant = GetRTNameForNF(base);
    if (IsExistRoomType(variant.c_str()))
      continue;
    // A space without floor gains no heat from people, lights, equipment or furniture.
    auto copy = std::make_unique<CPrRoomType>(*rt);
    copy->Name = variant;
    copy->People = 0;
    copy->PersonUnit = CPrRoomType::UT_TOTAL;
    copy->Equip = 0;
    copy->Light = 0;
    if (copy->FAFUnit == CPrRoomType::UT_PER_PERSON)
      copy->FreshAirFlow = 0;
    copy->dFurnFraction = 0;
    copy->eFurnType = 1;
    copy->dFurnWeight = 0;
    if (Append(copy.get())) {
      copy.release();
      context->SetSpaceUsageNF(*space, base);
    }
  }
}
