// GetStructDatByKeyTest.cpp - construction group keys: the girder-and-column predicate, the
// constructions of a group that a building uses, the filter of items by group and the switch of the
// working set's thermal method.
#include "rules/items/GetStructDatByKey.h"

#include "core/model/MeanFixture.h"

#include "model/CTempThermalMethod.h"
#include "settings/CVesStdSetting.h"

#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GetStructDatByKey, GirderAndColumnKeysAreExact) {
  const struct {
    const char* key;
    bool expected;
  } cases[] = {{"梁柱", true}, {"梁", true}, {"柱", true}, {"柱子", true}, {"长柱子", true},
               {"梁柱 ", false}, {" 梁", false}, {"外墙", false}, {"", false}, {"板", false}};
  for (const auto& c : cases)
    EXPECT_EQ(IsGirderColKey(c.key), c.expected) << "[" << c.key << "]";
}

std::string Names(DStack<TMatStruct>& used) {
  std::string out;
  for (int i = 0; i < used.Length(); ++i)
    out += used[i]->GetIdText() + " ";
  return out;
}

// The fixture library with a ground group "周边地面" (ids 7, 8) that no element uses.
void AddGroundGroup(TWorkSet& ws) {
  auto* grp = new TItemGroup("周边地面");
  grp->SetParent(&ws.m_structLib);
  for (const char* id : {"7", "8"}) {
    auto* st = new TMatStruct(std::string("地面") + id);
    st->SetIdText(id);
    st->SetParent(grp);
    grp->AddTail(st);
  }
  ws.m_structLib.AddTail(grp);
}

TEST(GetUsedStruct, ConstructionsTheBuildingApplies) {
  MeanBuilding b({1});
  AddGroundGroup(b.WorkSet());
  TestSettings().workSet = &b.WorkSet();
  b.AddWall(0, Vesk::kSouth, 2);
  b.AddRoof(0, 3);
  const struct {
    const char* key;
    int result;
    const char* used;
  } cases[] = {
      {"外墙", 1, "2 "},     // id 1 is not applied
      {"屋顶", 1, "3 "},
      {"外窗", 0, ""},       // no window in the building
      {"周边地面", 1, "7 "}, // a ground group gives its first construction, used or not
      {"无此组", 0, ""},
  };
  for (const auto& c : cases) {
    DStack<TMatStruct> used;
    EXPECT_EQ(GetUsedStruct(c.key, used, &b.Building()), c.result) << c.key;
    EXPECT_EQ(Names(used), c.used) << c.key;
  }
  DStack<TMatStruct> used;
  EXPECT_EQ(GetUsedStruct("周边地面", used, nullptr), 0);
  EXPECT_EQ(used.Length(), 0);
  // Entries already in the list count for the result.
  used.Append(b.WorkSet().m_structLib.GetStruct(1, nullptr));
  EXPECT_EQ(GetUsedStruct("外窗", used, &b.Building()), 1);
  TestSettings().workSet = nullptr;
}

TEST(LeaveItemsByStructKey, KeepsTheItemsOfTheGroupInOrder) {
  MeanBuilding b({1});
  TestSettings().workSet = &b.WorkSet();
  SCalMeanValue list;
  for (int id : {1, 3, 2, 5, 9}) {
    SCalItem* item = NewItem(nullptr, 1.0, 0.5, id);
    item->m_sName = std::to_string(id);
    list.Append(item);
  }
  LeaveItemsByStructKey("外墙", list);
  ASSERT_EQ(list.Length(), 2);
  EXPECT_EQ(list[0]->m_sName, "1");
  EXPECT_EQ(list[1]->m_sName, "2");
  TestSettings().workSet = nullptr; // without a working set no item belongs to a group
  LeaveItemsByStructKey("外墙", list);
  EXPECT_EQ(list.Length(), 0);
}

// The method is switched only for the bridge-by-bridge methods, without the project's correction,
// under a standard with heat-bridge flag 1; it is back after the scope either way.
TEST(CTempThermalMethod, SwitchesOnlyBridgeMethodsAndRestores) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
  const struct {
    int method;
    bool correction, flag;
    bool active;
  } cases[] = {
      {2, false, true, true},  {5, false, true, true},  {0, false, true, false}, {4, false, true, false},
      {2, true, true, false},  {2, false, false, false},
  };
  for (const auto& c : cases) {
    TWorkSet ws;
    ws.SetThermalMethod(c.method);
    ws.m_curEnvSetting.SetConsiderRQ(c.correction ? 1 : 0);
    CVesStdSetting::g_stdSet.SetHeatBridgeFlag(1, c.flag ? 1 : 0);
    {
      CTempThermalMethod guard(&ws, 0);
      EXPECT_EQ(guard.IsActive(), c.active) << c.method << c.correction << c.flag;
      EXPECT_EQ(ws.GetThermalMethod(), c.active ? 0 : c.method);
    }
    EXPECT_EQ(ws.GetThermalMethod(), c.method);
  }
  CTempThermalMethod none(nullptr, 0);
  EXPECT_FALSE(none.IsActive());
}

} // namespace

