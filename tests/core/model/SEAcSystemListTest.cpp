// SEAcSystemListTest.cpp - the project's air-conditioning system list: the default system, labels and
// editing rights, moving and purging spaces, collection from the building (trimmed labels, mirror
// systems, initialisation), the merge of residential systems, the per-storey default systems,
// window ratios, the central plant, and the XML form with damaged input.
#include "core/model/AcSystemFixture.h"
#include "core/settings/SettingsTestUtil.h"

#include "model/SEAcSystemList.h"
#include "settings/CEGlobalSetting.h"

#include "draftkernel/CMarkup.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using L = SEAcSystemList;
using S = SEAcSystem;

S* Add(L& list, const char* label, int type = 0) {
  auto* s = new S;
  s->Label = label;
  s->SysType = type;
  EXPECT_TRUE(list.Append(s)) << label;
  return s;
}

std::vector<std::string> Labels(const L& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Length(); ++i)
    out.push_back(list[i].Label);
  return out;
}

std::vector<std::string> Codes(const S& s) {
  std::vector<std::string> out;
  for (int i = 0; i < s.GetSpaceCount(); ++i)
    out.push_back(s.GetSpaces()[i].GetCode());
  return out;
}

} // namespace

TEST(SEAcSystemList, a_new_list_holds_the_default_system) {
  L list;
  ASSERT_EQ(list.Length(), 1);
  ASSERT_NE(list.GetDefaultAcSystem(), nullptr);
  EXPECT_EQ(list.GetDefaultAcSystem()->Label, "");
  EXPECT_EQ(list.PurgeEmptySystem(), 0);
  EXPECT_EQ(list.PurgeEmptyMirrorSys(), 0);
  EXPECT_EQ(list.Length(), 1);
  EXPECT_EQ(list.IsNeedCentralHeat(), 1); // type 0
  EXPECT_EQ(list.IsNeedCentralCold(), 1);
  EXPECT_TRUE(list.IsAllSys2OrSys3()); // no system serves a space
  EXPECT_EQ(list.IsHasVacationSys(), 0);
  Add(list, "A");
  list.Init();
  EXPECT_EQ(Labels(list), std::vector<std::string>{""});
}

TEST(SEAcSystemList, labels_and_editing_rights) {
  L list;
  EXPECT_EQ(list.getUniqueSysLabel(""), "Sys");
  Add(list, "Sys");
  Add(list, "Sys0");
  EXPECT_EQ(list.getUniqueSysLabel(""), "Sys1");
  EXPECT_EQ(list.getUniqueSysLabel("户甲"), "户甲");
  Add(list, "户甲");
  EXPECT_EQ(list.getUniqueSysLabel("户甲"), "户甲0");
  {
    auto second = std::make_unique<S>();
    const bool taken = list.Append(second.get());
    EXPECT_FALSE(taken) << "a second default system is refused";
    if (taken)
      second.release(); // the list owns what it takes
  }

  EXPECT_FALSE(list.CanModify(nullptr));
  EXPECT_FALSE(list.CanModify(list.GetDefaultAcSystem()));
  EXPECT_TRUE(list.CanModify(list.GetAcSystem("Sys")));
  S* mirror = Add(list, "A@3");
  EXPECT_TRUE(list.CanModify(mirror)); // no base A
  Add(list, "A");
  EXPECT_FALSE(list.CanModify(mirror));
  EXPECT_TRUE(list.CanModify(Add(list, "@3"))); // the at sign first names no base

  DStack<S> found;
  list.GetAcSystems("Sys*", found);
  ASSERT_EQ(found.Length(), 2);
  EXPECT_EQ(found[0]->Label, "Sys");
  EXPECT_EQ(found[1]->Label, "Sys0");
  EXPECT_EQ(list.GetAcSystem("sys"), nullptr); // byte for byte
}

TEST(SEAcSystemList, moving_and_purging_spaces) {
  AcModel m;
  L list;
  S* a = Add(list, "A");
  S* b = Add(list, "B");
  Add(list, "C@2");
  SESpace* r1 = m.Room(m.storey1, "101", 3, 4, 3);
  SESpace* r2 = m.Room(m.storey1, "102", 3, 4, 3);
  SESpace* r3 = m.Room(m.storey1, "103", 3, 4, 3);
  list.AddSpaceTo(a, r1);
  list.AddSpaceTo(a, r2);
  list.AddSpaceTo(b, r2); // leaves A
  EXPECT_EQ(Codes(*a), std::vector<std::string>{"101"});
  EXPECT_EQ(Codes(*b), std::vector<std::string>{"102"});

  // A takes 102 and 103 and gives 101 to the default system.
  DStack<SESpace> wanted;
  wanted.Append(r2);
  wanted.Append(r3);
  list.SetSysSpaces(a, wanted);
  EXPECT_EQ(Codes(*a), (std::vector<std::string>{"102", "103"}));
  EXPECT_EQ(b->GetSpaceCount(), 0);
  EXPECT_EQ(Codes(*list.GetDefaultAcSystem()), std::vector<std::string>{"101"});

  list.RemoveSpace(r3);
  EXPECT_EQ(Codes(*a), std::vector<std::string>{"102"});
  EXPECT_EQ(list.PurgeEmptyMirrorSys(), 1);
  EXPECT_EQ(Labels(list), (std::vector<std::string>{"", "A", "B"}));
  EXPECT_EQ(list.PurgeEmptySystem(), 1);
  EXPECT_EQ(Labels(list), (std::vector<std::string>{"", "A"}));
  list.ClearSpaces();
  EXPECT_EQ(list.PurgeEmptySystem(), 1);
  EXPECT_EQ(Labels(list), std::vector<std::string>{""}) << "the default system is never purged";

  // Without a default system the spaces a system leaves stay with it.
  L bare;
  bare.Reset();
  S* c = Add(bare, "C");
  bare.AddSpaceTo(c, r1);
  bare.SetSysSpaces(c, wanted);
  EXPECT_EQ(Codes(*c), (std::vector<std::string>{"101", "102", "103"}));
  bare.ModifyAllSysTo(S::kRadiator);
  EXPECT_EQ(c->SysType, S::kRadiator);
}

// Labels that differ only by blanks at the ends meet in one system; excluded spaces are left out;
// systems made or emptied are initialised from the project settings, the default system first.
TEST(SEAcSystemList, collecting_the_spaces_of_the_building) {
  AcModel m;
  m.ws.m_curEnvSetting.SetProjectType(1);
  L& list = m.Systems();
  S* kept = Add(list, "B");
  kept->SysType = S::kAirHandlingUnit;
  kept->HeatSource = S::kHotWater;
  kept->Note = "kept";
  Add(list, "gone");
  m.Room(m.storey1, "101", 3, 4, 3, kAcRoom, "B");
  m.Room(m.storey1, "102", 3, 4, 3, kAcRoom, " B ");
  m.Room(m.storey1, "103", 3, 4, 3, kAcRoom, "");
  m.Room(m.storey2, "201", 3, 4, 3, kAcRoom, "\tA");
  m.Room(m.storey2, "202", 3, 4, 3, kAcRoom, "X@2");
  m.Room(m.storey2, "203", 3, 4, 3, kAcRoom, "C")->SetFeature(SESpace::kExcluded, true);
  m.ws.CollectAcSystem(m.Building());
  EXPECT_EQ(Labels(list), (std::vector<std::string>{"", "A", "B", "X@2", "gone"}));
  EXPECT_EQ(Codes(*list.GetAcSystem("B")), (std::vector<std::string>{"101", "102"}));
  EXPECT_EQ(Codes(*list.GetAcSystem("")), std::vector<std::string>{"103"});
  EXPECT_EQ(list.GetAcSystem("gone")->GetSpaceCount(), 0);
  // Re-initialised from the residential project: unitary room units on heat pumps; other fields kept.
  const S& b = *list.GetAcSystem("B");
  EXPECT_EQ(b.SysType, S::kUnitaryRoomAc);
  EXPECT_EQ(b.HeatSource, S::kHeatPump);
  EXPECT_EQ(b.Note, "kept");
  EXPECT_EQ(list.GetAcSystem("A")->SysType, S::kUnitaryRoomAc);

  // Collected again without the mirror room: its empty mirror system is purged.
  m.storey2->GetSpaces()[1].SetSysLabel("A");
  m.ws.CollectAcSystem(m.Building());
  EXPECT_EQ(Labels(list), (std::vector<std::string>{"", "A", "B", "gone"}));
  EXPECT_EQ(Codes(*list.GetAcSystem("A")), (std::vector<std::string>{"201", "202"}));
}

// In the energy-efficiency calculation the parameters stay as the user gave them, and a mirror
// system takes those of the system of its label before the collection, else of its base.
TEST(SEAcSystemList, mirror_systems_take_their_parameters) {
  GlobalSettingsGuard guard;
  veskSet.SetTARN(1);
  AcModel m;
  m.ws.m_dornOptions.CalcOpt.SetEnKind(4); // an energy-efficiency kind in label mode
  ASSERT_TRUE(m.ws.IsEnergyEfficeincyEnType());
  L& list = m.Systems();
  Add(list, "A", S::kMultiSplit)->CoolingEER = 3.3;
  Add(list, "B@2", S::kRadiator)->CoolingEER = 4.4;
  m.Room(m.storey1, "101", 3, 4, 3, kAcRoom, "A");
  m.Room(m.storey2, "201", 3, 4, 3, kAcRoom, "A@2");
  m.Room(m.storey2, "202", 3, 4, 3, kAcRoom, "B@2");
  m.ws.CollectAcSystem(m.Building());
  EXPECT_EQ(Labels(list), (std::vector<std::string>{"", "A", "A@2", "B@2"}));
  // A@2 is new: it takes its base A's parameters; B@2 has no base but was in the list before.
  EXPECT_EQ(list.GetAcSystem("A@2")->SysType, S::kMultiSplit);
  EXPECT_DOUBLE_EQ(list.GetAcSystem("A@2")->CoolingEER, 3.3);
  EXPECT_EQ(list.GetAcSystem("B@2")->SysType, S::kRadiator);
  EXPECT_DOUBLE_EQ(list.GetAcSystem("B@2")->CoolingEER, 4.4);
  EXPECT_EQ(list.GetAcSystem("A")->SysType, S::kMultiSplit) << "not re-initialised";

  L reference;
  Add(reference, "A@2", S::kAirHandlingUnit);
  list.GetAcSystem("A")->SysType = S::kFourPipeFanCoil;
  list.ChkStdFloorAc(reference);
  EXPECT_EQ(list.GetAcSystem("A@2")->SysType, S::kAirHandlingUnit);
  EXPECT_EQ(list.GetAcSystem("B@2")->SysType, S::kRadiator); // no base B: kept
  reference.Init();
  list.ChkStdFloorAc(reference);
  EXPECT_EQ(list.GetAcSystem("A@2")->SysType, S::kFourPipeFanCoil);
}

namespace {

std::string Stored(const L& list) {
  CMarkup xml;
  list.SaveTo(xml);
  return xml.GetDoc();
}

} // namespace

// Systems that took what the project settings prescribe are what a model build leaves: collected
// from the building, the list's stored form stays byte for byte. A list as a new project holds it
// (the default system of the class defaults) is not. In a kind that keeps the user's parameters
// nothing is taken.
TEST(SEAcSystemList, systems_initialised_from_the_settings_are_what_a_build_leaves) {
  struct Case {
    const char* what;
    int projectType;
    int labelKind; // the energy kind in label mode; 0: label mode off
    int sysType, heatSource;
    bool supplyLimit; // of the labelled system, given type 7 with hot water and no limits
  };
  const Case cases[] = {
      {"residential", 1, 0, S::kUnitaryRoomAc, S::kHeatPump, false},
      {"public", 2, 0, S::kTwoPipeFanCoil, S::kHotWater, true},
      {"energy-efficiency kind", 1, 4, S::kAirHandlingUnit, S::kHotWater, false},
  };
  for (const Case& c : cases) {
    GlobalSettingsGuard guard;
    AcModel m;
    m.ws.m_curEnvSetting.SetProjectType(c.projectType);
    if (c.labelKind != 0) {
      veskSet.SetTARN(1);
      m.ws.m_dornOptions.CalcOpt.SetEnKind(c.labelKind);
    }
    L& list = m.Systems();
    Add(list, "A", S::kAirHandlingUnit)->HeatSource = S::kHotWater;
    m.Room(m.storey1, "101", 3, 4, 3, kAcRoom, "");
    m.Room(m.storey1, "102", 3, 4, 3, kAcRoom, "A");
    if (c.labelKind == 0) {
      L fresh(list);
      const std::string stored = Stored(fresh);
      fresh.CollectAcSystem(m.Building());
      EXPECT_NE(Stored(fresh), stored) << c.what << ": the class defaults are not the settings'";
    }
    m.ws.InitAcSystemsFromSettings();
    const S& a = *list.GetAcSystem("A");
    EXPECT_EQ(a.SysType, c.sysType) << c.what;
    EXPECT_EQ(a.HeatSource, c.heatSource) << c.what;
    EXPECT_EQ(a.SupplyTLimit, c.supplyLimit) << c.what;
    const std::string stored = Stored(list);
    m.ws.CollectAcSystem(m.Building());
    EXPECT_EQ(list.GetAcSystem("A")->GetSpaceCount(), 1) << c.what;
    EXPECT_EQ(Stored(list), stored) << c.what;
  }
}

namespace {

// A residential label-mode project whose list holds the default system and `count` systems of
// type 1 with equal parameters, each serving 100 rooms.
struct MergeCase {
  explicit MergeCase(int count) {
    veskSet.SetTARN(1);
    m.ws.m_curEnvSetting.SetProjectType(1);
    L& list = m.Systems();
    for (int k = 0; k < count; ++k) {
      S* s = Add(list, ("R" + std::to_string(100 + k)).c_str(), S::kUnitaryRoomAc);
      for (int r = 0; r < 100; ++r)
        s->AddSpace(m.Room(m.storey1, ("x" + std::to_string(k * 100 + r)).c_str(), 1, 1, 3, kAcRoom,
                           s->Label.c_str()));
    }
  }
  GlobalSettingsGuard guard;
  AcModel m;
};

} // namespace

// 16 systems of 100 rooms and the default system: the first target takes nine more (1000 rooms;
// another 100 would pass 1024), the second target the remaining five (600).
TEST(SEAcSystemList, residential_systems_merge_up_to_1024_spaces) {
  MergeCase c(16);
  L& list = c.m.Systems();
  list.AutoMergeRESYS();
  EXPECT_EQ(Labels(list), (std::vector<std::string>{"", "R100", "R110"}));
  EXPECT_EQ(list.GetAcSystem("R100")->GetSpaceCount(), 1000);
  EXPECT_EQ(list.GetAcSystem("R110")->GetSpaceCount(), 600);
  // The model's rooms carry their target's label; the drawing is not touched.
  const S& second = *list.GetAcSystem("R110");
  for (int i = 0; i < second.GetSpaceCount(); ++i)
    ASSERT_EQ(second.GetSpaces()[i].GetSysLabel(), "R110");
}

TEST(SEAcSystemList, merging_needs_more_systems_than_the_maximum_and_equal_parameters) {
  {
    MergeCase c(14); // 15 with the default system
    c.m.Systems().AutoMergeRESYS();
    EXPECT_EQ(c.m.Systems().Length(), 15);
  }
  {
    MergeCase c(16);
    veskSet.SetTARN(0);
    c.m.Systems().AutoMergeRESYS();
    EXPECT_EQ(c.m.Systems().Length(), 17);
  }
  {
    MergeCase c(16);
    c.m.ws.m_curEnvSetting.SetProjectType(2);
    c.m.Systems().AutoMergeRESYS();
    EXPECT_EQ(c.m.Systems().Length(), 17);
  }
  {
    // Two parameter groups, a mirror and a system of another type: the groups merge apart, the
    // mirror and the other type stay.
    MergeCase c(16);
    L& list = c.m.Systems();
    for (int k = 8; k < 16; ++k)
      list.GetAcSystem("R" + std::to_string(100 + k))->CoolingEER = 3.0;
    Add(list, "R100@2", S::kUnitaryRoomAc);
    Add(list, "Z", S::kMultiSplit);
    list.AutoMergeRESYS();
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"", "R100", "R108", "R100@2", "Z"}));
    EXPECT_EQ(list.GetAcSystem("R100")->GetSpaceCount(), 800);
    EXPECT_EQ(list.GetAcSystem("R108")->GetSpaceCount(), 800);
  }
}

TEST(SEAcSystemList, the_default_systems_of_the_storeys) {
  GlobalSettingsGuard guard;
  AcModel m;
  m.ws.m_curEnvSetting.SetProjectType(2);
  L& list = m.Systems();
  S& fallback = *list.GetDefaultAcSystem();
  fallback.SysType = S::kAirHandlingUnit;
  fallback.CoolingEER = 3.1;
  fallback.AddSpace(m.Room(m.storey1, "101", 3, 4, 3, kAcRoom));
  fallback.AddSpace(m.Room(m.storey2, "201", 3, 4, 3, kPlainRoom));
  fallback.AddSpace(m.Room(m.storey1, "102", 3, 4, 3, kAcRoom));
  m.ws.SetEnType(35); // the parameters stay the default system's
  EXPECT_EQ(list.ReAssignAcSystem(0), 1);
  EXPECT_EQ(Labels(list), (std::vector<std::string>{"", "DefaultSys1", "DefaultSys2"}));
  EXPECT_EQ(fallback.GetSpaceCount(), 0);
  const S& one = *list.GetAcSystem("DefaultSys1");
  EXPECT_EQ(Codes(one), (std::vector<std::string>{"101", "102"}));
  EXPECT_TRUE(one.IsEqualOfAcParamer(fallback));
  EXPECT_EQ(Codes(*list.GetAcSystem("DefaultSys2")), std::vector<std::string>{"201"});

  // Otherwise a new storey system is initialised from the project settings (public: type 0).
  list.Init();
  list.GetDefaultAcSystem()->AddSpace(&m.storey1->GetSpaces()[0]);
  m.ws.SetEnType(0);
  EXPECT_EQ(list.ReAssignAcSystem(0), 1);
  EXPECT_EQ(list.GetAcSystem("DefaultSys1")->SysType, S::kTwoPipeFanCoil);
  EXPECT_TRUE(list.GetAcSystem("DefaultSys1")->SupplyTLimit);

  // In label mode a system of only unconditioned rooms stops the calculation with a message box.
  veskSet.SetTARN(1);
  list.Init();
  list.GetDefaultAcSystem()->AddSpace(&m.storey2->GetSpaces()[0]);
  {
    MessageBoxRecorder boxes;
    EXPECT_EQ(list.ReAssignAcSystem(1), 0);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "空调系统DefaultSys2下没有控温房间，不能进行计算!");
  }
  // Outside label mode its smallest room loses its usage instead.
  veskSet.SetTARN(0);
  EXPECT_EQ(list.ReAssignAcSystem(1), 1);
  EXPECT_EQ(m.storey2->GetSpaces()[0].GetUsage(), "");
}

TEST(SEAcSystemList, the_second_largest_window_ratio) {
  AcModel m;
  L& list = m.Systems();
  S* a = Add(list, "A");
  SESpace* ra = m.Room(m.storey1, "101", 5, 4, 3);
  m.WallWithWindow(ra, 5, Vesk::kSouth, 3, 1.5); // 4.5 / 15 = 0.30
  a->AddSpace(ra);
  S* system = a;
  double ratio = 9, win = 9, env = 9;
  EXPECT_FALSE(list.CalSecondaryWinRatio(Vesk::kSouth, system, ratio, win, env)) << "a single system";
  EXPECT_EQ(system, nullptr);
  EXPECT_EQ(ratio, 0.0);

  S* b = Add(list, "B");
  SESpace* rb = m.Room(m.storey1, "102", 5, 4, 3);
  m.WallWithWindow(rb, 5, Vesk::kSouth, 2, 1.5); // 0.20
  b->AddSpace(rb);
  S* c = Add(list, "C");
  SESpace* rc = m.Room(m.storey1, "103", 5, 4, 3);
  m.WallWithWindow(rc, 5, Vesk::kSouth, 1, 1.5); // 0.10
  c->AddSpace(rc);
  Add(list, "D"); // no envelope
  ASSERT_TRUE(list.CalSecondaryWinRatio(Vesk::kSouth, system, ratio, win, env));
  EXPECT_EQ(system, b);
  EXPECT_NEAR(ratio, 0.2, 1e-12);
  EXPECT_NEAR(win, 3.0, 1e-12);
  EXPECT_NEAR(env, 15.0, 1e-12);
  // Equal largest ratios: the first keeps the lead, the second equal one is the second largest.
  m.WallWithWindow(rc, 5, Vesk::kSouth, 5, 1.5); // C: 9 / 30 = 0.30
  ASSERT_TRUE(list.CalSecondaryWinRatio(Vesk::kSouth, system, ratio, win, env));
  EXPECT_EQ(system, c);
  EXPECT_NEAR(ratio, 0.3, 1e-12);
  EXPECT_FALSE(list.CalSecondaryWinRatio(Vesk::kNorth, system, ratio, win, env));
}

TEST(SEAcSystemList, central_plant_and_vacations) {
  struct Case {
    int type, ac;
    int heat, cold;
  };
  const Case cases[] = {
      {1, 2, 0, 0}, {3, 2, 0, 0}, {1, 0, 1, 0}, {3, 1, 0, 1}, {5, 2, 1, 0},
      {6, 2, 1, 1}, {0, 2, 1, 1}, {7, 1, 1, 1}, {2, 0, 1, 1}, {4, 2, 1, 1},
  };
  for (const Case& c : cases) {
    L list;
    list.GetDefaultAcSystem()->SysType = c.type;
    list.GetDefaultAcSystem()->AcType = c.ac;
    EXPECT_EQ(list.IsNeedCentralHeat(), c.heat) << c.type << "/" << c.ac;
    EXPECT_EQ(list.IsNeedCentralCold(), c.cold) << c.type << "/" << c.ac;
  }
  // The working set's plant follows: no central cooling, no central heat source.
  TWorkSet ws;
  SEAcSystemList& list = *CWorkSetAcSystems::Of(&ws);
  list.GetDefaultAcSystem()->SysType = S::kUnitaryRoomAc;
  list.GetDefaultAcSystem()->AcType = S::kCoolingAndHeating;
  ws.m_dornOptions.HeatPara.HeatProvider.HeatTypeVal = CDornHeatProvider::Boilers;
  ws.SetCentralHeatCold();
  EXPECT_EQ(ws.m_dornOptions.ColdPara.NoCentCool, 1);
  EXPECT_EQ(ws.m_dornOptions.HeatPara.HeatProvider.HeatTypeVal, CDornHeatProvider::NoCentralHeat);
  Add(list, "FC", S::kTwoPipeFanCoil);
  ws.m_dornOptions.HeatPara.HeatProvider.HeatTypeVal = CDornHeatProvider::MunicipalHeat;
  ws.SetCentralHeatCold();
  EXPECT_EQ(ws.m_dornOptions.ColdPara.NoCentCool, 0);
  EXPECT_EQ(ws.m_dornOptions.HeatPara.HeatProvider.HeatTypeVal, CDornHeatProvider::MunicipalHeat);

  AcModel m;
  m.ws.m_curEnvSetting.SetProjectType(2);
  L& systems = m.Systems();
  S* r = Add(systems, "R", S::kRadiator);
  r->AddSpace(m.Room(m.storey1, "101", 3, 4, 3));
  EXPECT_TRUE(systems.IsAllSys2OrSys3()); // the default system serves nothing
  systems.GetDefaultAcSystem()->AddSpace(m.Room(m.storey1, "102", 3, 4, 3));
  EXPECT_FALSE(systems.IsAllSys2OrSys3());
  systems.GetDefaultAcSystem()->SysType = S::kRadiatorAndRoomAc;
  EXPECT_TRUE(systems.IsAllSys2OrSys3());
  EXPECT_EQ(systems.IsHasVacationSys(), 0);
  r->SetIncSummerWinterHoliday(true);
  EXPECT_EQ(systems.IsHasVacationSys(), 1);
  m.ws.m_curEnvSetting.SetProjectType(1);
  EXPECT_EQ(systems.IsHasVacationSys(), 0);
}

TEST(SEAcSystemList, deep_copies_and_xml) {
  AcModel m;
  L list;
  S* a = Add(list, "户101", S::kMultiSplit);
  a->CoolingEER = 3.35;
  a->AddSpace(m.Room(m.storey1, "101", 3, 4, 3));
  Add(list, "B@2", S::kRadiator);
  const L copy(list);
  EXPECT_EQ(Labels(copy), Labels(list));
  EXPECT_NE(copy.GetAcSystem("户101"), a);
  EXPECT_EQ(copy.GetAcSystem("户101")->GetSpaceCount(), 1);
  L assigned;
  assigned = list;
  EXPECT_EQ(Labels(assigned), Labels(list));

  CMarkup xml;
  list.SaveTo(xml);
  CMarkup check(xml.GetDoc());
  ASSERT_TRUE(check.FindElem("AcSyss"));
  EXPECT_EQ(check.GetAttrib("Length"), "3");
  L read;
  Add(read, "old");
  CMarkup in(xml.GetDoc());
  EXPECT_TRUE(read.LoadFrom(in));
  EXPECT_EQ(Labels(read), Labels(list));
  EXPECT_TRUE(read.GetAcSystem("户101")->IsEqualOfAcParamer(*a));
  EXPECT_EQ(read.GetAcSystem("户101")->GetSpaceCount(), 0) << "spaces are not persisted";
}

// "AcSyss" missing or damaged: the lone default system and false; a repeated label is read once;
// unknown elements are left out.
TEST(SEAcSystemList, damaged_lists_read_as_the_default_system) {
  struct Case {
    const char* xml;
    bool ok;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"<Root><Other/></Root>", false, {""}},
      {"<Root><AcSyss Length=\"4\"/></Root>", false, {""}},
      {"<Root><AcSyss><Junk><Label>J</Label></Junk></AcSyss></Root>", false, {""}},
      {"<Root><AcSyss Length=\"x\"><AcSys><Label>A</Label><SysType>3</SysType></AcSys>"
       "<AcSys><Label>A</Label><SysType>5</SysType></AcSys><Bad/><AcSys/></AcSyss></Root>",
       true,
       {"A", ""}},
      {"<Root><AcSyss><AcSys><Label>B</Label><CoolingEER>abc</CoolingEER><Mystery>1</Mystery></AcSys>"
       "</AcSyss></Root>",
       true,
       {"B"}},
  };
  for (const Case& c : cases) {
    L list;
    Add(list, "before");
    CMarkup xml(c.xml);
    ASSERT_TRUE(xml.FindElem("Root")) << c.xml;
    xml.IntoElem();
    EXPECT_EQ(list.LoadFrom(xml), c.ok) << c.xml;
    EXPECT_EQ(Labels(list), c.labels) << c.xml;
  }
  L list;
  CMarkup xml("<Root><AcSyss><AcSys><Label>A</Label><SysType>3</SysType></AcSys>"
              "<AcSys><Label>A</Label><SysType>5</SysType></AcSys></AcSyss></Root>");
  xml.FindElem("Root");
  xml.IntoElem();
  list.LoadFrom(xml);
  EXPECT_EQ(list.GetAcSystem("A")->SysType, 3) << "the first of equal labels is kept";
  CMarkup junk("<Root><AcSyss><AcSys><Label>B</Label><CoolingEER>abc</CoolingEER></AcSys></AcSyss></Root>");
  junk.FindElem("Root");
  junk.IntoElem();
  list.LoadFrom(junk);
  // A text that is no number is named and leaves the new system's value, never 0.
  EXPECT_DOUBLE_EQ(list.GetAcSystem("B")->CoolingEER, SEAcSystem().CoolingEER);
}
