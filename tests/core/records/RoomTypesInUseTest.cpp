// RoomTypesInUseTest.cpp - the room types a building's spaces use, and the cancelled room types
// that spaces still use, loaded back from the space library.
#include "core/records/RoomTypeTestUtil.h"

#include "core/CoreTestContext.h"

#include "base/AdsOut.h"
#include "draftkernel/XStringList.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "records/CWorkSetRoomTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace {

CPrRoomType* RoomTypesInUseMake(const std::string& name, int custom, int copy, const char* bldg = "办公建筑") {
  auto* rt = new CPrRoomType();
  rt->IsCustom = custom;
  rt->IsCopyFixed = copy;
  rt->Name = name;
  rt->BldgType = bldg;
  return rt;
}

std::vector<std::string> RoomTypesInUseNames(const CRoomTypeList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.Length(); ++i)
    names.push_back(list.At(i)->Name);
  return names;
}

std::vector<std::string> RoomTypesInUseTexts(const XStringList& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.Length(); ++i)
    texts.push_back(list[i]);
  return texts;
}

// One storey per entry, with a space of each usage given.
void AddStoreys(SEBuilding& building, const std::vector<std::vector<std::string>>& storeys) {
  for (const auto& usages : storeys) {
    SEStorey* storey = NewStorey(&building);
    building.GetStoreys().Append(storey);
    for (const std::string& usage : usages) {
      SESpace* space = NewSpace(&building);
      space->SetStorey(storey);
      space->SetUsage(usage);
      storey->AddSpace(space);
    }
  }
}

TEST(RoomTypesInUse, SpaceUsagesOnceEachInWalkOrderBehindThoseHeld) {
  SEBuilding building;
  AddStoreys(building, {{"卧室", "楼梯", ""}, {"卧室", "书房", ""}});
  XStringList usages;
  usages.Append("书房");
  building.GetSpaceUsages(usages);
  EXPECT_EQ(RoomTypesInUseTexts(usages), (std::vector<std::string>{"书房", "卧室", "楼梯", ""}));
}

TEST(RoomTypesInUse, UsedRoomTypesOfAPublicProject) {
  RoomTypeInstall install;
  TWorkSet& ws = install.WorkSet(2);
  CRoomTypeList* list = CWorkSetRoomTypes::Of(&ws);
  for (CPrRoomType* rt : {RoomTypesInUseMake("会议室", 0, 0), RoomTypesInUseMake("走廊", 0, 0), RoomTypesInUseMake("我的", 1, 0), RoomTypesInUseMake("走廊CopyOfFixed", 0, 1)})
    list->Append(rt);
  SEBuilding building;
  building.SetWorkSet(&ws);
  AddStoreys(building, {{"走廊", "会议室"}, {"我的", "没有", "会议室"}});

  {
    AdsOutCapture out;
    CRoomTypeList used(0);
    list->GetUsedRoomTypes(&building, used);
    EXPECT_EQ(RoomTypesInUseNames(used), (std::vector<std::string>{"走廊CopyOfFixed", "会议室", "我的"}));
    EXPECT_EQ(out.Text(), "\n没有找到房间类型：没有");
  }
  struct Case {
    const char* why;
    bool owning;
    bool workSet;
    std::vector<std::string> held; // room types of the list put in the out list first
    std::vector<std::string> expected;
  } cases[] = {
      {"a copy is left out when its use name is held", false, true, {"走廊"}, {"走廊", "会议室", "我的"}},
      {"an owning out list is left alone", true, true, {}, {}},
      {"a building without a working set gives nothing", false, false, {}, {}},
  };
  for (const Case& c : cases) {
    AdsOutCapture quiet;
    building.SetWorkSet(c.workSet ? &ws : nullptr);
    CRoomTypeList used(c.owning ? 1 : 0);
    for (const std::string& name : c.held)
      used.Append(list->GetFixedRoomType(name.c_str()));
    list->GetUsedRoomTypes(&building, used);
    EXPECT_EQ(RoomTypesInUseNames(used), c.expected) << c.why;
  }
  // A building without spaces has no usage.
  SEBuilding empty;
  empty.SetWorkSet(&ws);
  CRoomTypeList used(0);
  list->GetUsedRoomTypes(&empty, used);
  EXPECT_EQ(used.Length(), 0);
}

TEST(RoomTypesInUse, CancelledRoomTypesStillUsedComeBackFromTheSpaceLibrary) {
  RoomTypeInstall install;
  InstallUsageMap(install.Root(),
                  {
                      {{"rk_type", "储藏"}, {"type_name", "储藏间"}, {"bd_type", "公共建筑"}, {"show_name", "x"}},
                      {{"rk_type", "旧会议"}, {"type_name", "会议室"}, {"bd_type", "公共建筑"}, {"show_name", "x"}},
                      {{"rk_type", "旧库"}, {"type_name", "库房"}, {"bd_type", "公共建筑"}, {"show_name", "x"}},
                      {{"rk_type", "办公"}, {"type_name", "办公室"}, {"bd_type", "公共建筑"}, {"show_name", ""}},
                  });
  install.AddToLibrary({{"储藏间", SpaceFile("办公建筑", 5)}, {"办公室", SpaceFile("办公建筑", 6)}});
  TWorkSet& ws = install.WorkSet(2);
  CRoomTypeList* list = CWorkSetRoomTypes::Of(&ws);
  list->Append(RoomTypesInUseMake("会议室", 0, 0)); // 旧会议 still has its room type
  SEBuilding building;
  building.SetWorkSet(&ws);
  // 办公 is not cancelled; the empty usage is skipped.
  AddStoreys(building, {{"储藏", "旧会议", "", "办公"}, {"旧库", "储藏"}});

  AdsOutCapture out;
  EXPECT_EQ(list->AutoLoadCalceledTypes(&building), 1);
  EXPECT_EQ(RoomTypesInUseNames(*list), (std::vector<std::string>{"会议室", "储藏间"}));
  EXPECT_EQ(list->At(1)->IsCustom, 0);
  EXPECT_EQ(list->At(1)->SummerT, 5);
  EXPECT_EQ(out.Text(), "\n没有找到房间类型：库房");
  // Loaded once: the second run finds it in the list.
  EXPECT_EQ(list->AutoLoadCalceledTypes(&building), 0);
  EXPECT_EQ(list->Length(), 2);
  SEBuilding empty;
  EXPECT_EQ(list->AutoLoadCalceledTypes(&empty), 0);
}

TEST(RoomTypesInUse, SpacesWithoutFloorGetNoGainVariantsOfTheirRoomTypes) {
  RoomTypeInstall install;
  TWorkSet& ws = install.WorkSet(2);
  CRoomTypeList* list = CWorkSetRoomTypes::Of(&ws);
  CPrRoomType* meeting = RoomTypesInUseMake("会议室", 0, 0);
  meeting->People = 0.3;
  meeting->PersonUnit = CPrRoomType::UT_PER_AREA;
  meeting->Equip = 15;
  meeting->Light = 11;
  meeting->FAFUnit = CPrRoomType::UT_PER_PERSON;
  meeting->FreshAirFlow = 30;
  meeting->eFurnType = 2;
  meeting->SummerT = 26;
  CPrRoomType* corridor = RoomTypesInUseMake("走廊", 0, 0);
  corridor->FAFUnit = CPrRoomType::UT_AIR_CHANGE; // fresh air not per person: kept
  corridor->FreshAirFlow = 1;
  for (CPrRoomType* rt : {meeting, corridor, RoomTypesInUseMake("办公-普通办公室", 0, 0), RoomTypesInUseMake("无内扰会议室大", 1, 0)})
    list->Append(rt);

  SEBuilding building;
  building.SetWorkSet(&ws);
  // Spaces: 会议室 (no floor), 会议室 (no floor), 走廊 (no floor), 会议室 (with floor), 没有 (no
  // floor, no room type), an empty usage (no floor: the working set's default space type).
  AddStoreys(building, {{"会议室", "会议室", "走廊", "会议室", "没有", ""}});
  XList<SESpace>& spaces = building.GetStoreys()[0].GetSpaces();
  for (int k : {0, 1, 2, 4, 5})
    spaces[k].SetFeature(SESpace::kNoFloor, true);

  list->AutoAddRoomTypeForNoFloorRoom(&building);
  // "无内扰会议室" would be shown like "无内扰会议室大": the variant takes the next free name.
  EXPECT_EQ(RoomTypesInUseNames(*list), (std::vector<std::string>{"会议室", "走廊", "办公-普通办公室", "无内扰会议室大",
                                                     "无内扰1会议室", "无内扰走廊", "无内扰办公-普通办公室"}));
  const CPrRoomType* variant = list->At(4);
  EXPECT_EQ(variant->IsCustom, 0);
  EXPECT_EQ(variant->People, 0);
  EXPECT_EQ(variant->PersonUnit, CPrRoomType::UT_TOTAL);
  EXPECT_EQ(variant->Equip, 0);
  EXPECT_EQ(variant->Light, 0);
  EXPECT_EQ(variant->FreshAirFlow, 0);
  EXPECT_EQ(variant->dFurnFraction, 0);
  EXPECT_EQ(variant->eFurnType, 1);
  EXPECT_EQ(variant->dFurnWeight, 0);
  EXPECT_EQ(variant->SummerT, 26); // the rest is the room type's
  EXPECT_EQ(list->At(5)->FreshAirFlow, 1);
  // The first space of each usage computes with its variant; the others keep their usage.
  const std::vector<std::string> usagesNF = {"1会议室", "会议室", "走廊", "会议室", "没有", "办公-普通办公室"};
  for (int k = 0; k < spaces.Length(); ++k)
    EXPECT_EQ(spaces[k].GetUsageNF(), usagesNF[static_cast<size_t>(k)]) << k;
  const SESpace copy(spaces[0]); // a copy of the model keeps it
  EXPECT_EQ(copy.GetUsageNF(), "1会议室");
  // Every variant exists now: a second run adds nothing.
  list->AutoAddRoomTypeForNoFloorRoom(&building);
  EXPECT_EQ(list->Length(), 7);
  list->AutoAddRoomTypeForNoFloorRoom(nullptr);
  EXPECT_EQ(list->Length(), 7);
}

} // namespace
