// SEnSimulatorsTest.cpp - the engine registry: registration, lookups, the result types each energy
// kind requires and the automatic choice of an engine.
#include "model/SEnSimulators.h"

#include "core/GlobalSettingsGuard.h"
#include "core/model/EngineDouble.h"
#include "model/CWorkSetAcSystems.h"
#include "model/SESpace.h"

#include "settings/CEGlobalSetting.h"

#include "base/AdsOut.h"
#include "draftkernel/XStringList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr const char* kNoEngine = "\n 没有加载合适的能耗分析引擎.";

std::vector<int> ReqOf(int kind) {
  SSimResTypeSet req;
  SEnSimulators::GetEnSimReqRes(kind, req);
  std::vector<int> out;
  for (SSimRes::Type t : req)
    out.push_back(static_cast<int>(t));
  return out;
}

std::vector<std::string> SEnSimulatorsTexts(const XStringList& list) {
  std::vector<std::string> out;
  for (const auto& s : list)
    out.emplace_back(s.c_str());
  return out;
}

class RegistryTest : public ::testing::Test {
protected:
  void TearDown() override {
    for (auto& e : m_engines)
      e.Unregister();
    EXPECT_EQ(g_EnSimulators.size(), 0u);
  }
  CEngineDouble m_engines[3] = {CEngineDouble("A", "甲"), CEngineDouble("QHeat", "采暖耗热量计算器"),
                                CEngineDouble("DOE2.1E")};
};

} // namespace

TEST_F(RegistryTest, InsertAndRemoveByAddress) {
  CEngineDouble& a = m_engines[0];
  a.Register();
  a.Register();
  g_EnSimulators.Insert(nullptr);
  EXPECT_EQ(g_EnSimulators.size(), 1u);
  EXPECT_EQ(g_EnSimulators.GetEnSim("A"), &a);
  EXPECT_EQ(g_EnSimulators.GetEnSim("a"), nullptr); // keys are case-sensitive
  EXPECT_EQ(g_EnSimulators.GetEnSimByDesc("甲"), &a);
  g_EnSimulators.Remove(&m_engines[1]); // absent: ignored
  EXPECT_EQ(g_EnSimulators.size(), 1u);
  a.Unregister();
  EXPECT_EQ(g_EnSimulators.size(), 0u);
  EXPECT_EQ(g_EnSimulators.GetEnSim("A"), nullptr);
}

// An engine plug-in unloaded without removing its engine would leave a dangling address: the
// double removes itself when it goes.
TEST_F(RegistryTest, AnEngineLeavesTheRegistryWithItsModule) {
  {
    CEngineDouble temporary("T");
    temporary.Register();
    EXPECT_EQ(g_EnSimulators.size(), 1u);
  }
  EXPECT_EQ(g_EnSimulators.size(), 0u);
}

// Two engines under one key, registered in both orders: the first registered is found, whatever
// their addresses (the engines lie at ascending addresses in the fixture's array, so the second
// order would pick the other engine if lookups went by address).
TEST_F(RegistryTest, TheFirstRegisteredWinsWhateverTheAddresses) {
  CEngineDouble low("Same", "甲"), high("Same", "乙");
  CEngineDouble* pair[2] = {&low, &high};
  if (&high < &low)
    std::swap(pair[0], pair[1]);
  for (int first = 0; first < 2; ++first) {
    CEngineDouble& a = *pair[first];
    CEngineDouble& b = *pair[1 - first];
    a.DeliverEnergyKind(13);
    b.DeliverEnergyKind(13);
    a.Register();
    b.Register();
    EXPECT_EQ(g_EnSimulators.GetEnSim("Same"), &a) << "first registered: " << first;
    EXPECT_EQ(g_EnSimulators.AutoGetEnSim(13, nullptr, false), &a);
    EXPECT_EQ(g_EnSimulators.AutoGetEnSim(13, "Same", false), &a);
    XStringList descs;
    g_EnSimulators.GetEnSimDescs(descs);
    EXPECT_EQ(SEnSimulatorsTexts(descs), (std::vector<std::string>{a.GetDesc(), b.GetDesc()}));
    // Taking the first out leaves the second; registering the first again puts it last.
    a.Unregister();
    EXPECT_EQ(g_EnSimulators.GetEnSim("Same"), &b);
    a.Register();
    EXPECT_EQ(g_EnSimulators.GetEnSim("Same"), &b);
    a.Unregister();
    b.Unregister();
  }
  // Registration order among engines of different keys also decides the automatic choice.
  m_engines[2].DeliverEnergyKind(13);
  m_engines[0].DeliverEnergyKind(13);
  m_engines[2].Register();
  m_engines[0].Register();
  EXPECT_EQ(g_EnSimulators.AutoGetEnSim(13, nullptr, false), &m_engines[2]);
  EXPECT_EQ(g_EnSimulators.AutoGetEnSim(13, "A", false), &m_engines[0]);
}

TEST_F(RegistryTest, TheKeyFilterDoesNotFallBackToAnotherEngine) {
  SSimResTypeSet req;
  SEnSimulators::GetEnSimReqRes(16, req);
  m_engines[0].DeliverEnergyKind(16);
  m_engines[1].DeliverEnergyKind(13); // lacks 23 and 123
  for (auto& e : m_engines)
    e.Register();
  EXPECT_EQ(g_EnSimulators.GetEnSim(req, "QHeat"), nullptr);
  EXPECT_EQ(g_EnSimulators.GetEnSim(req, nullptr), &m_engines[0]);
  EXPECT_EQ(g_EnSimulators.GetEnSim(SSimResTypeSet(), "DOE2.1E"), &m_engines[2]); // nothing required
}

TEST_F(RegistryTest, RequiredTypesByEnergyKind) {
  struct Case {
    int kind;
    std::vector<int> types;
  };
  const Case cases[] = {
      {1, {7, 8, 9}},
      {4, {10, 11, 12, 128, 129}},
      {7, {4, 5, 6}},
      {10, {16, 17, 18, 19}},
      {13, {25, 26}},
      {16, {23, 25, 26, 123}},
      {17, {21, 22, 23, 24, 25, 26}},
      {18, {}},
      {19, {}},
      {23, {127, 128, 129}},
      {28, {129, 132, 135, 137, 138, 139, 140, 141, 142, 143, 152, 154, 157}},
      {32, {}},
      {33, {128, 147, 148, 149, 150, 151, 153, 155, 158}},
      {35, {131, 135, 136, 137, 138, 140, 142, 144, 145, 146, 157, 158}},
      {0, {}},
      {36, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReqOf(c.kind), c.types) << "kind " << c.kind;
  // Kind 27: 128-130, 134-146 and 152-158.
  EXPECT_EQ(ReqOf(27).size(), 3u + 13u + 7u);
  SSimResTypeSet req;
  req.insert(SSimRes::Area);
  EXPECT_FALSE(SEnSimulators::GetEnSimReqRes(18, req));
  EXPECT_EQ(req.size(), 0u);
}

TEST_F(RegistryTest, CoalIndexKindWarnsEveryTime) {
  AdsOutCapture out;
  EXPECT_EQ(ReqOf(11), (std::vector<int>{16, 17}));
  ReqOf(11);
  EXPECT_EQ(out.Text(), "\n 还不支持耗煤量计算!\n 还不支持耗煤量计算!");
  m_engines[1].DeliverEnergyKind(10);
  m_engines[1].Register();
  out.Clear();
  EXPECT_EQ(g_EnSimulators.AutoGetEnSim(11, nullptr, false), &m_engines[1]);
  EXPECT_EQ(out.Text(), "\n 还不支持耗煤量计算!");
}

TEST_F(RegistryTest, AutoChoiceWithoutEngineOrRequirement) {
  AdsOutCapture out;
  EXPECT_EQ(g_EnSimulators.AutoGetEnSim(13, nullptr, true), nullptr);
  EXPECT_EQ(out.Text(), kNoEngine);
  out.Clear();
  m_engines[0].Register();
  EXPECT_EQ(g_EnSimulators.AutoGetEnSim(18, nullptr, true), nullptr); // nothing to compute
  EXPECT_EQ(out.Text(), "");
}

// The chosen engine's results become exactly the required types and the area, all 0.
TEST_F(RegistryTest, AutoChoiceResetsTheResults) {
  CEngineDouble& e = m_engines[0];
  e.DeliverEnergyKind(13);
  e.Register();
  e.m_Results.SetValue(SSimRes::EnC, 5.0);
  e.m_Results.SetValue(SSimRes::qH, 5.0);
  ASSERT_EQ(g_EnSimulators.AutoGetEnSim(13, nullptr, false), &e);
  EXPECT_EQ(e.m_Results.size(), 2u); // untouched without bReset
  ASSERT_EQ(g_EnSimulators.AutoGetEnSim(13, nullptr, true), &e);
  std::vector<SSimRes::Type> types;
  std::vector<double> values;
  e.m_Results.GetAllRes(types, values);
  EXPECT_EQ(types, (std::vector<SSimRes::Type>{SSimRes::Area, SSimRes::qH, SSimRes::qR}));
  EXPECT_EQ(values, (std::vector<double>{0, 0, 0}));
}

TEST_F(RegistryTest, NameListsSkipEmptyKeysAndFilterByTypes) {
  CEngineDouble unnamed("");
  unnamed.Register();
  m_engines[0].DeliverEnergyKind(13);
  for (auto& e : m_engines)
    e.Register();
  XStringList list;
  list.Append("old");
  g_EnSimulators.GetEnSimNames(list);
  EXPECT_EQ(SEnSimulatorsTexts(list), (std::vector<std::string>{"A", "QHeat", "DOE2.1E"}));
  g_EnSimulators.GetEnSimDescs(list);
  EXPECT_EQ(SEnSimulatorsTexts(list), (std::vector<std::string>{"甲", "采暖耗热量计算器", "DOE2.1E"}));
  g_EnSimulators.GetEnSimNames(13, list);
  EXPECT_EQ(SEnSimulatorsTexts(list), (std::vector<std::string>{"A"}));
  g_EnSimulators.GetEnSimDescs(13, list);
  EXPECT_EQ(SEnSimulatorsTexts(list), (std::vector<std::string>{"甲"}));
  list.Append("kept");
  g_EnSimulators.GetEnSimNames(18, list); // requires nothing: the list stays
  EXPECT_EQ(SEnSimulatorsTexts(list), (std::vector<std::string>{"甲", "kept"}));
  unnamed.Unregister();
}

namespace {

// Label mode with a current project whose heating plant and calculation goal the case sets.
class LabelRegistryTest : public RegistryTest {
protected:
  void SetUp() override {
    veskSet.SetTARN(1);
    m_project.WorkSet().m_dornOptions.CalcOpt.SetEnKind(33);
  }
  void SetPlant(int heatType, int goal) {
    m_project.WorkSet().m_dornOptions.HeatPara.HeatProvider.HeatTypeVal = heatType;
    m_project.WorkSet().m_dornOptions.CalcOpt.CalGoal = static_cast<CDornCalcOpt::GoalType>(goal);
  }
  GlobalSettingsGuard m_settings;
  CEngineTestProject m_project;
};

} // namespace

// For the envelope goal the heating calculator is taken whatever the heat source, even when
// another engine delivering the types lies lower; without it the first engine delivering them.
TEST_F(LabelRegistryTest, DwellingHeatingTakesTheHeatingCalculator) {
  m_engines[0].DeliverEnergyKind(33);
  m_engines[1].DeliverEnergyKind(33);
  for (auto& e : m_engines)
    e.Register();
  for (int heat : {0, 1, 2, 3, 7}) {
    SetPlant(heat, CDornCalcOpt::EnvelopeSavingGoal);
    EXPECT_EQ(g_EnSimulators.AutoGetEnSim(33, nullptr, false), &m_engines[1]) << heat;
  }
  m_engines[1].Unregister();
  EXPECT_EQ(g_EnSimulators.AutoGetEnSim(33, nullptr, false), &m_engines[0]);
  AdsOutCapture out;
  EXPECT_EQ(g_EnSimulators.AutoGetEnSim(33, "QHeat", false), nullptr);
  EXPECT_EQ(out.Text(), kNoEngine);
}

TEST_F(LabelRegistryTest, HeatPumpsTakeTheDoe2Engine) {
  m_engines[0].DeliverEnergyKind(33);
  m_engines[2].DeliverEnergyKind(33);
  for (auto& e : m_engines)
    e.Register();
  SetPlant(CDornHeatProvider::HeatPumpUnits, CDornCalcOpt::LabelGoal);
  EXPECT_EQ(g_EnSimulators.GetDORNEnSim(33), &m_engines[2]);
  EXPECT_EQ(g_EnSimulators.GetDORNEnSim(13), nullptr);
  EXPECT_EQ(g_EnSimulators.AutoGetEnSim(33, nullptr, false), &m_engines[2]);

  XStringList list;
  list.Append("kept");
  g_EnSimulators.GetEnSimNames(33, list);
  EXPECT_EQ(SEnSimulatorsTexts(list), (std::vector<std::string>{"kept", "DOE2.1E"}));
  // A heat source that names no engine: the engines delivering the kind's types.
  SetPlant(9, CDornCalcOpt::LabelGoal);
  g_EnSimulators.GetEnSimNames(33, list);
  EXPECT_EQ(SEnSimulatorsTexts(list), (std::vector<std::string>{"A", "DOE2.1E"}));
}

// Boilers or municipal heat: the heating calculator when every system serving rooms heats by
// radiators (types 5 and 6), the DOE-2 engine otherwise; systems without rooms do not count. The
// list forms name the key (and the calculator's description) whether the engine is loaded or not.
TEST_F(LabelRegistryTest, BoilersAndMunicipalHeatChooseByTheAirConditioningSystems) {
  m_engines[1].Register(); // QHeat
  m_engines[2].Register(); // DOE2.1E
  SEAcSystemList& systems = *CWorkSetAcSystems::Of(&m_project.WorkSet());
  SESpace room1, room2;
  systems.GetDefaultAcSystem()->AddSpace(&room1);
  auto* other = new SEAcSystem;
  other->Label = "户1";
  other->SysType = SEAcSystem::kAirHandlingUnit; // serves no room
  ASSERT_TRUE(systems.Append(other));
  struct Case {
    int heat, defaultType;
    const char* key;
    const char* desc;
  };
  const Case cases[] = {
      {0, SEAcSystem::kTwoPipeFanCoil, "DOE2.1E", "DOE2.1E"},
      {1, SEAcSystem::kUnitaryRoomAc, "DOE2.1E", "DOE2.1E"},
      {0, SEAcSystem::kRadiatorAndRoomAc, "QHeat", "采暖耗热量计算器"},
      {1, SEAcSystem::kRadiator, "QHeat", "采暖耗热量计算器"},
  };
  for (const Case& c : cases) {
    SetPlant(c.heat, CDornCalcOpt::LabelGoal);
    systems.GetDefaultAcSystem()->SysType = c.defaultType;
    SEnergySimulator* expected = std::string(c.key) == "QHeat" ? &m_engines[1] : &m_engines[2];
    EXPECT_EQ(g_EnSimulators.GetDORNEnSim(33), expected) << c.heat << "/" << c.defaultType;
    XStringList names, descs;
    EXPECT_EQ(g_EnSimulators.GetDornSimNames(33, names), 1);
    EXPECT_EQ(g_EnSimulators.GetDornSimDescs(33, descs), 1);
    EXPECT_EQ(SEnSimulatorsTexts(names), std::vector<std::string>{c.key});
    EXPECT_EQ(SEnSimulatorsTexts(descs), std::vector<std::string>{c.desc});
  }
  // A room of another type with the radiators: the DOE-2 engine again.
  other->AddSpace(&room2);
  EXPECT_EQ(g_EnSimulators.GetDORNEnSim(33), &m_engines[2]);
  // The heating calculator chosen but not loaded: none.
  other->SysType = SEAcSystem::kRadiator;
  m_engines[1].Unregister();
  EXPECT_EQ(g_EnSimulators.GetDORNEnSim(33), nullptr);
  XStringList names;
  EXPECT_EQ(g_EnSimulators.GetDornSimNames(33, names), 1);
  EXPECT_EQ(SEnSimulatorsTexts(names), std::vector<std::string>{"QHeat"});
  systems.ClearSpaces(); // the rooms go before the list
}
