// CGetRoomTypesTest.cpp - the room type names offered for a project, the editable copies of fixed
// types made for them, and the fresh air of the residential fixed types.
#include "core/records/RoomTypeTestUtil.h"

#include "core/CoreTestContext.h"

#include "base/AdsOut.h"
#include "draftkernel/XStringList.h"
#include "records/CGetRoomTypes.h"
#include "records/CWorkSetRoomTypes.h"

#include <optional>
#include <memory>
#include <vector>

namespace {

CPrRoomType* Make(const std::string& name, int custom, int copy, const char* bldg = "办公建筑") {
  auto* rt = new CPrRoomType();
  rt->IsCustom = custom;
  rt->IsCopyFixed = copy;
  rt->Name = name;
  rt->BldgType = bldg;
  return rt;
}

std::vector<std::string> Texts(const XStringList& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.Length(); ++i)
    texts.push_back(list[i]);
  return texts;
}

std::vector<std::string> Names(const CRoomTypeList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.Length(); ++i)
    names.push_back(list.At(i)->Name);
  return names;
}

// The usage map of the installation: 卧室 and 楼梯 are residential usages of the standard room and
// the staircase, 办公 a public one.
void CGetRoomTypesUsageMap(RoomTypeInstall& install) {
  InstallUsageMap(install.Root(),
                  {
                      {{"rk_type", "卧室"}, {"type_name", "标准房间"}, {"bd_type", "居住建筑"}, {"show_name", ""}},
                      {{"rk_type", "办公"}, {"type_name", "会议室"}, {"bd_type", "公共建筑"}, {"show_name", ""}},
                      {{"rk_type", "楼梯"}, {"type_name", "楼梯间"}, {"bd_type", "居住建筑"}, {"show_name", ""}},
                  });
}

TEST(CGetRoomTypes, APublicProjectOffersItsNonResidentialTypesWithTheMarkerTakenOffOnce) {
  RoomTypeInstall install;
  TWorkSet& ws = install.WorkSet(2);
  CRoomTypeList* list = CWorkSetRoomTypes::Of(&ws);
  ASSERT_NE(list, nullptr);
  struct Row {
    const char* name;
    int custom, copy;
    const char* bldg;
    const char* offered; // null: not offered
  };
  // Trimming every trailing letter that occurs in "CopyOfFixed" would give "Offic" and "" here.
  const Row rows[] = {
      {"Office", 0, 0, "办公建筑", "Office"},
      {"OfficeCopyOfFixed", 0, 1, "办公建筑", "Office"},
      {"CoffeeCopyOfFixed", 0, 1, "办公建筑", "Coffee"},
      {"会议室CopyOfFixedCopyOfFixed", 0, 1, "办公建筑", "会议室CopyOfFixed"},
      {"CopyOfFixed", 0, 1, "办公建筑", ""},
      {"我的CopyOfFixed", 1, 0, "办公建筑", "我的CopyOfFixed"}, // not a copy: the name as it is
      {"卧室CopyOfFixed", 0, 1, "居住建筑", nullptr},
      {"卧室", 0, 0, "居住建筑", nullptr},
  };
  std::vector<std::string> expected;
  for (const Row& r : rows) {
    list->Append(Make(r.name, r.custom, r.copy, r.bldg));
    if (r.offered)
      expected.emplace_back(r.offered);
  }
  XStringList names;
  names.Append("已有");
  EXPECT_EQ(g_GetRoomTypes.GetRoomTypes(names, 1), static_cast<int>(std::size(rows)));
  expected.insert(expected.begin(), "已有"); // appended behind what the list held
  EXPECT_EQ(Texts(names), expected);
  // The stored names keep the marker.
  EXPECT_EQ(list->At(1)->Name, "OfficeCopyOfFixed");
}

TEST(CGetRoomTypes, KindZeroOffersTheDefaultEntryThenTheResidentialUsages) {
  RoomTypeInstall install;
  CGetRoomTypesUsageMap(install);
  TWorkSet& ws = install.WorkSet(1);
  CWorkSetRoomTypes::Of(&ws)->Append(Make("会议室", 0, 0));
  XStringList names;
  EXPECT_EQ(g_GetRoomTypes.GetRoomTypes(names, 0), 1);
  EXPECT_EQ(Texts(names), (std::vector<std::string>{"[默认]起居室", "卧室", "楼梯"}));
  // A public project's palette default.
  ws.m_curEnvSetting.SetProjectType(2);
  XStringList publicNames;
  g_GetRoomTypes.GetRoomTypes(publicNames, 0);
  EXPECT_EQ(publicNames[0], "[默认]办公-普通办公室");
}

TEST(CGetRoomTypes, WithoutAWorkingSetNothingIsOfferedOrCopied) {
  RoomTypeInstall install;
  CRoomTypeList list(1);
  list.Append(Make("会议室", 0, 0));
  XStringList names;
  EXPECT_EQ(g_GetRoomTypes.GetRoomTypes(names, 1), 0);
  EXPECT_EQ(g_GetRoomTypes.GetRoomTypes(names, 0), 0);
  EXPECT_TRUE(names.IsEmpty());
  EXPECT_EQ(g_GetRoomTypes.GetFixedRoomTypeByUseName("会议室"), nullptr);
  EXPECT_EQ(list.CopyFixedRoomType("会议室"), nullptr);
  g_GetRoomTypes.AutoCopyFixedRoomType();
  EXPECT_EQ(list.Length(), 1);
  // A working set without a room type list (a program without the records layer) offers nothing.
  TestSettings().noRoomTypeList = true;
  TWorkSet bare;
  TestSettings().workSet = &bare;
  EXPECT_EQ(g_GetRoomTypes.GetRoomTypes(names, 1), 0);
  EXPECT_EQ(g_GetRoomTypes.GetFixedRoomTypeByUseName("会议室"), nullptr);
}

TEST(CGetRoomTypes, AResidentialProjectCopiesTheFixedTypeItsUseNameMapsTo) {
  RoomTypeInstall install;
  CGetRoomTypesUsageMap(install);
  TWorkSet& ws = install.WorkSet(1);
  CRoomTypeList* list = CWorkSetRoomTypes::Of(&ws);
  const std::string room = ws.AddPrefixSpaceType("标准房间");
  const std::string stair = ws.AddPrefixSpaceType("楼梯间");
  list->Append(Make(room, 0, 0, "居住建筑"));
  list->Append(Make(stair, 0, 0, "居住建筑"));
  list->GetFixedRoomType(stair.c_str())->SummerT = 31;

  EXPECT_EQ(g_GetRoomTypes.GetFixedRoomTypeByUseName(nullptr), nullptr);
  EXPECT_EQ(g_GetRoomTypes.GetFixedRoomTypeByUseName("[默认]楼梯")->Name, stair);
  // A use name the usage map does not know goes to the default standard room.
  EXPECT_EQ(g_GetRoomTypes.GetFixedRoomTypeByUseName("书房")->Name, room);

  CPrRoomType* copy = list->CopyFixedRoomType("[默认]楼梯");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name, "楼梯CopyOfFixed");
  EXPECT_EQ(copy->IsCopyFixed, 1);
  EXPECT_EQ(copy->CopySourceName, stair);
  EXPECT_EQ(copy->SummerT, 31);
  EXPECT_EQ(list->GetCopyOfFixedRoomType("楼梯"), copy);
  // The same copy again is refused: nothing is added.
  EXPECT_EQ(list->CopyFixedRoomType("楼梯"), nullptr);
  EXPECT_EQ(list->Length(), 3);
  // A residential project does not look fixed types up by their own names only.
  ws.m_curEnvSetting.SetProjectType(2);
  EXPECT_EQ(list->CopyFixedRoomType("楼梯"), nullptr);
  EXPECT_EQ(list->CopyFixedRoomType(stair.c_str())->Name, stair + "CopyOfFixed");
}

TEST(CGetRoomTypes, AutoCopyMakesOneCopyPerOfferedNameFindableUnderTheDefaultEntry) {
  RoomTypeInstall install;
  CGetRoomTypesUsageMap(install);
  TWorkSet& ws = install.WorkSet(1);
  CRoomTypeList* list = CWorkSetRoomTypes::Of(&ws);
  const std::string room = ws.AddPrefixSpaceType("标准房间");
  const std::string stair = ws.AddPrefixSpaceType("楼梯间");
  list->Append(Make(room, 0, 0, "居住建筑"));
  list->Append(Make(stair, 0, 0, "居住建筑"));

  g_GetRoomTypes.AutoCopyFixedRoomType();
  EXPECT_EQ(Names(*list), (std::vector<std::string>{room, stair, "起居室CopyOfFixed", "卧室CopyOfFixed",
                                                     "楼梯CopyOfFixed"}));
  const CPrRoomType* living = list->GetCopyOfFixedRoomType("起居室");
  ASSERT_NE(living, nullptr);
  EXPECT_EQ(list->GetCopyOfFixedRoomType("[默认]起居室"), living);
  EXPECT_EQ(living->CopySourceName, room);
  EXPECT_EQ(list->GetCopyOfFixedRoomType("楼梯")->CopySourceName, stair);
  // Every offered name has its copy now: a second run adds nothing.
  g_GetRoomTypes.AutoCopyFixedRoomType();
  EXPECT_EQ(list->Length(), 5);
}

TEST(CGetRoomTypes, AutoCopyOfAPublicProjectCopiesItsFixedTypesByName) {
  RoomTypeInstall install;
  TWorkSet& ws = install.WorkSet(2);
  CRoomTypeList* list = CWorkSetRoomTypes::Of(&ws);
  list->Append(Make("会议室", 0, 0));
  list->Append(Make("我的房间", 1, 0)); // custom: no fixed type to copy
  list->Append(Make("卧室", 0, 0, "居住建筑"));
  g_GetRoomTypes.AutoCopyFixedRoomType();
  EXPECT_EQ(Names(*list), (std::vector<std::string>{"会议室", "我的房间", "卧室", "会议室CopyOfFixed"}));
  g_GetRoomTypes.AutoCopyFixedRoomType();
  EXPECT_EQ(list->Length(), 4);
}

// A standard with a performance rule file and the given building type.
void UsePerfStandard(RoomTypeInstall& install, const char* bldgType) {
  ASSERT_TRUE(install.Root().Write("sys/STD/perf.std", std::string("[标准概况]\n建筑类型=") + bldgType +
                                                           "\n[节能评估]\n性能指标=perf.rul\n"));
  ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(install.Root().Dir() + "/sys/STD/perf.std"));
  ASSERT_EQ(CVesStdSetting::g_stdSet.GetPerfRuleFile(), "perf.rul");
}

// g_FixedTypes: a residential type and a public one, with fresh air per person.
void FillFixedTypes() {
  ResetFixedTypes();
  for (auto [name, bldg] : {std::pair{"寒冷标准房间", "居住建筑"}, std::pair{"会议室", "办公建筑"}}) {
    CPrRoomType* rt = Make(name, 0, 0, bldg);
    rt->FAFUnit = CPrRoomType::UT_PER_PERSON;
    rt->FreshAirFlow = 30;
    g_FixedTypes.Append(rt);
  }
}

TEST(FixedRoomTypeFreshAir, ResidentialTypesTakeTheReferenceBuildingsAirChange) {
  RoomTypeInstall install;
  AdsOutCapture quiet;
  UsePerfStandard(install, "居住建筑");
  install.WorkSet(1);
  struct Row {
    std::optional<double> refAirChange;
    double expected; // 1/h
  };
  const Row rows[] = {{0.5, 0.5}, {std::nullopt, 1.0}};
  for (const Row& r : rows) {
    FillFixedTypes();
    TestSettings().refAirChange = r.refAirChange;
    EXPECT_EQ(SetFixedRoomTypeFreshAir(), 1);
    const CPrRoomType* room = g_FixedTypes.GetFixedRoomType("寒冷标准房间");
    EXPECT_EQ(room->FAFUnit, CPrRoomType::UT_AIR_CHANGE);
    EXPECT_DOUBLE_EQ(room->FreshAirFlow, r.expected);
    const CPrRoomType* hall = g_FixedTypes.GetFixedRoomType("会议室");
    EXPECT_EQ(hall->FAFUnit, CPrRoomType::UT_PER_PERSON);
    EXPECT_EQ(hall->FreshAirFlow, 30);
  }
}

TEST(FixedRoomTypeFreshAir, EachStopConditionLeavesTheTypesAsTheyWere) {
  RoomTypeInstall install;
  AdsOutCapture quiet;
  struct Row {
    const char* why;
    bool workSet;
    const char* standardBldg; // null: a standard without a performance rule file
    bool ruleCurrent;
  };
  const Row rows[] = {
      {"no working set", false, "居住建筑", false},
      {"no performance rule file", true, nullptr, false},
      {"a public-building standard", true, "公共建筑", false},
      {"a rule is current", true, "居住建筑", true},
  };
  for (const Row& r : rows) {
    CVesStdSetting::g_stdSet = CVesStdSetting();
    if (r.standardBldg)
      UsePerfStandard(install, r.standardBldg);
    TestSettings().workSet = nullptr;
    if (r.workSet)
      install.WorkSet(1);
    TestSettings().ruleCurrent = r.ruleCurrent;
    TestSettings().refAirChange = 0.5;
    FillFixedTypes();
    EXPECT_EQ(SetFixedRoomTypeFreshAir(), 0) << r.why;
    EXPECT_EQ(g_FixedTypes.GetFixedRoomType("寒冷标准房间")->FAFUnit, CPrRoomType::UT_PER_PERSON) << r.why;
    EXPECT_EQ(g_FixedTypes.GetFixedRoomType("寒冷标准房间")->FreshAirFlow, 30) << r.why;
  }
}

TEST(FixedRoomTypeFreshAir, AListLoadingTheFixedTypesCopiesThemWithTheirFreshAir) {
  RoomTypeInstall install;
  AdsOutCapture quiet;
  UsePerfStandard(install, "居住建筑");
  TWorkSet& ws = install.WorkSet(1);
  FillFixedTypes();
  TestSettings().refAirChange = 0.7;
  CRoomTypeList list(1);
  EXPECT_EQ(list.LoadFixedTypes(&ws), 2);
  EXPECT_EQ(list.GetFixedRoomType("寒冷标准房间")->FAFUnit, CPrRoomType::UT_AIR_CHANGE);
  EXPECT_DOUBLE_EQ(list.GetFixedRoomType("寒冷标准房间")->FreshAirFlow, 0.7);
}

} // namespace
