// WorkSetRoomTypesTest.cpp - the room type list a working set owns: custom types and overrides of
// fixed types through the ".ws" file and copies, overrides of fixed types not loaded yet kept until
// they are, the ".wsx" file leaving the list alone, usage names checked against the list, and the
// space type of a usage.
#include "core/records/RoomTypeTestUtil.h"

#include "base/AdsOut.h"
#include "base/CMemFile.h"
#include "records/CRoomXrecData.h"
#include "records/CWorkSetRoomTypes.h"

#include <memory>
#include <vector>

namespace {

CPrRoomType* WorkSetRoomTypesMake(const char* name, int custom, const char* bldg = "办公建筑") {
  auto* rt = new CPrRoomType();
  rt->IsCustom = custom;
  rt->Name = name;
  rt->BldgType = bldg;
  return rt;
}

std::vector<std::string> WorkSetRoomTypesNames(const CRoomTypeList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.Length(); ++i)
    names.push_back(list.At(i)->Name);
  return names;
}

std::string WorkSetRoomTypesWsBytes(const TWorkSet& ws) {
  CMemFile mem;
  EXPECT_TRUE(ws.SaveWsFile(mem, 0));
  return mem.Data();
}

bool WorkSetRoomTypesReadWs(TWorkSet& ws, std::string bytes) {
  CMemFile mem(std::move(bytes));
  return ws.OpenWsFile(mem, 0);
}

// A working set whose list holds the fixed type 办公室 with a design and a schedule override and
// the custom type 会议室 with a summer temperature of its own.
void FillRoomTypes(CRoomTypeList& list) {
  CPrRoomType* office = WorkSetRoomTypesMake("办公室", 0);
  office->SetSummerTempDesign(27);
  office->SetACSch("24*1");
  list.Append(office);
  CPrRoomType* meeting = WorkSetRoomTypesMake("会议室", 1);
  meeting->SetSummerTempDesign(22);
  list.Append(meeting);
}

TEST(WorkSetRoomTypes, CustomTypesAndOverridesGoThroughTheWsFileAndCopies) {
  RoomTypeInstall install;
  AdsOutCapture quiet;
  TWorkSet& ws = install.WorkSet(2);
  CRoomTypeList* list = CWorkSetRoomTypes::Of(&ws);
  ASSERT_NE(list, nullptr);
  FillRoomTypes(*list);

  // The file holds the custom type and the overrides; the fixed type itself comes from the
  // installation, so a read without fixed types keeps its overrides waiting.
  TWorkSet read;
  ASSERT_TRUE(WorkSetRoomTypesReadWs(read, WorkSetRoomTypesWsBytes(ws)));
  CWorkSetRoomTypes* held = CWorkSetRoomTypes::HolderOf(&read);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(WorkSetRoomTypesNames(held->List()), (std::vector<std::string>{"会议室"}));
  EXPECT_EQ(held->List().At(0)->GetSummerTemp2(true), 22);
  ASSERT_EQ(held->PendingRefs().Length(), 1);
  EXPECT_EQ(held->PendingRefs()[0].Name, "办公室");
  EXPECT_EQ(held->PendingSchs().Length(), 1);
  for (const char* tag : {"RmTypes", "RTRefs", "RTSchs"})
    EXPECT_EQ(read.m_keptXml.count(tag), 0u) << tag; // the list holds them, not the kept markup

  // Written again and read again: the waiting overrides are not lost, and reach the fixed type once
  // it is held.
  TWorkSet again;
  ASSERT_TRUE(WorkSetRoomTypesReadWs(again, WorkSetRoomTypesWsBytes(read)));
  CWorkSetRoomTypes* againHeld = CWorkSetRoomTypes::HolderOf(&again);
  againHeld->List().Append(WorkSetRoomTypesMake("办公室", 0));
  againHeld->AfterRead();
  const CPrRoomType* office = againHeld->List().GetFixedRoomType("办公室");
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(office->GetSummerTemp2(true), 27);
  EXPECT_EQ(office->GetACSch(0), "24*1");
  EXPECT_EQ(againHeld->PendingRefs().Length(), 0);
  EXPECT_EQ(againHeld->PendingSchs().Length(), 0);

  // Copies hold the whole list, fixed types included, as objects of their own.
  TWorkSet assigned;
  assigned = ws;
  TWorkSet constructed(ws);
  for (TWorkSet* c : {&assigned, &constructed}) {
    CRoomTypeList* copy = CWorkSetRoomTypes::Of(c);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(WorkSetRoomTypesNames(*copy), WorkSetRoomTypesNames(*list));
    EXPECT_NE(copy->At(0), list->At(0));
    EXPECT_EQ(copy->GetFixedRoomType("办公室")->GetSummerTemp2(true), 27);
    EXPECT_EQ(copy->GetCustomRoomType("会议室")->GetSummerTemp2(true), 22);
  }
}

TEST(WorkSetRoomTypes, TheWsFileOnDiskKeepsACustomType) {
  RoomTypeInstall install;
  AdsOutCapture quiet;
  TWorkSet& ws = install.WorkSet(2);
  FillRoomTypes(*CWorkSetRoomTypes::Of(&ws));
  const std::string path = install.Root().Dir() + "/qel_workset.ws";
  ASSERT_TRUE(ws.SaveWsFile(path, 0));
  TWorkSet read;
  ASSERT_TRUE(read.OpenWsFile(path, 0));
  const CPrRoomType* meeting = CWorkSetRoomTypes::Of(&read)->GetCustomRoomType("会议室");
  ASSERT_NE(meeting, nullptr);
  EXPECT_EQ(meeting->GetSummerTemp2(true), 22);
}

TEST(WorkSetRoomTypes, TheConstructionsExchangeFileLeavesTheRoomTypes) {
  RoomTypeInstall install;
  AdsOutCapture quiet;
  TWorkSet& ws = install.WorkSet(2);
  FillRoomTypes(*CWorkSetRoomTypes::Of(&ws));
  CMemFile mem;
  ASSERT_TRUE(ws.SaveWsxFile(mem));
  TWorkSet other;
  CWorkSetRoomTypes::Of(&other)->Append(WorkSetRoomTypesMake("自定义", 1));
  CMemFile in(mem.Data());
  ASSERT_TRUE(other.OpenWsxFile(in));
  EXPECT_EQ(WorkSetRoomTypesNames(*CWorkSetRoomTypes::Of(&other)), (std::vector<std::string>{"自定义"}));
}

TEST(WorkSetRoomTypes, WithoutAListTheMarkupIsKeptAndAListReadsIt) {
  RoomTypeInstall install;
  AdsOutCapture quiet;
  TWorkSet& ws = install.WorkSet(2);
  FillRoomTypes(*CWorkSetRoomTypes::Of(&ws));
  const std::string bytes = WorkSetRoomTypesWsBytes(ws);
  TestSettings().noRoomTypeList = true;
  TWorkSet bare;
  EXPECT_EQ(bare.GetRoomTypes(), nullptr);
  ASSERT_TRUE(WorkSetRoomTypesReadWs(bare, bytes));
  EXPECT_NE(bare.m_keptXml["RmTypes"].find("会议室"), std::string::npos);
  EXPECT_NE(bare.m_keptXml["RTRefs"].find("办公室"), std::string::npos);
  const std::string rewritten = WorkSetRoomTypesWsBytes(bare);
  TestSettings().noRoomTypeList = false;
  TWorkSet read;
  ASSERT_TRUE(WorkSetRoomTypesReadWs(read, rewritten));
  CWorkSetRoomTypes* held = CWorkSetRoomTypes::HolderOf(&read);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(WorkSetRoomTypesNames(held->List()), (std::vector<std::string>{"会议室"}));
  EXPECT_EQ(held->PendingRefs().Length(), 1);
}

TEST(WorkSetRoomTypes, APublicProjectsUsageMustBeAUsableRoomType) {
  RoomTypeInstall install;
  AdsOutCapture quiet;
  TWorkSet& ws = install.WorkSet(2);
  CRoomTypeList* list = CWorkSetRoomTypes::Of(&ws);
  list->Append(WorkSetRoomTypesMake("会议室", 0));
  list->Append(WorkSetRoomTypesMake("我的房间", 1));
  list->Append(WorkSetRoomTypesMake("卧室", 0, "居住建筑"));
  list->Append(WorkSetRoomTypesMake("会议室CopyOfFixed", 0));
  list->At(3)->IsCopyFixed = 1;
  struct Row {
    const char* stored;
    const char* shown;
  };
  const Row rows[] = {
      {"会议室", "会议室"},         {"我的房间", "我的房间"}, {"卧室", "办公-普通办公室"},
      {"没有的房间", "办公-普通办公室"}, {"", "办公-普通办公室"},
  };
  for (const Row& r : rows) {
    CRoomXrecData x;
    x.m_sUsing = r.stored;
    EXPECT_EQ(x.GetUsingName(), r.shown) << r.stored;
  }
  // A working set without a list cannot tell: the stored usage stays.
  TestSettings().noRoomTypeList = true;
  TWorkSet bare;
  bare.m_curEnvSetting.SetProjectType(2);
  TestSettings().workSet = &bare;
  CRoomXrecData x;
  x.m_sUsing = "没有的房间";
  EXPECT_EQ(x.GetUsingName(), "没有的房间");
}

TEST(WorkSetRoomTypes, TheSpaceTypeOfAUsageIsAFixedTypeTheListHolds) {
  RoomTypeInstall install;
  AdsOutCapture quiet;
  TWorkSet& ws = install.WorkSet(2);
  CRoomTypeList* list = CWorkSetRoomTypes::Of(&ws);
  EXPECT_EQ(ws.GetSpaceType("会议室"), "办公-普通办公室");
  list->Append(WorkSetRoomTypesMake("会议室", 0));
  EXPECT_EQ(ws.GetSpaceType("会议室"), "会议室");
  EXPECT_EQ(ws.GetSpaceType(""), "办公-普通办公室");
  list->Append(WorkSetRoomTypesMake("我的房间", 1)); // a custom type is no space type
  EXPECT_EQ(ws.GetSpaceType("我的房间"), "办公-普通办公室");
}

} // namespace
