// CDynPropSetTest.cpp - the registration with the host's palette: counts and order per class, the
// two commands, a manager that refuses one adapter, and the module loaded by the host.
#include "PaletteFixture.h"

#include "palette/CDynPropSet.h"
#include "palette/InspectorBridge.h"

#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbWall.h"

#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/EdCommandLine.h"

#include <algorithm>
#include <map>

namespace {

// The properties the host's manager of a class holds, in its order.
std::vector<IDynamicProperty*> HeldBy(AcRxClass* cls) {
  std::vector<IDynamicProperty*> out;
  OPMPropertyExtension* ext = OPMHostFactory()->GetOPMObjectProtocol(cls);
  if (!ext)
    return out;
  auto m = ComPtr<IPropertyManager>::Adopt(ext->GetPropertyManager());
  LONG n = 0;
  m->GetDynamicPropertyCount(&n);
  for (LONG i = 0; i < n; ++i) {
    IDynamicProperty* p = nullptr;
    m->GetDynamicProperty(i, &p);
    out.push_back(p);
    p->Release(); // the manager keeps its own reference
  }
  return out;
}

TEST(DynPropSet, registration_table_counts_per_class) {
  std::map<std::string, size_t> expect = {
      {"TDbWall", 43},         {"TDbCurtainWall", 34}, {"TDbOpening", 37},   {"TDbCornerWin", 31},
      {"TDbColumn", 7},        {"AcDbCircle", 4},      {"AcDbPolyline", 5},  {"QelLouver", 5},
      {"TDbStdRoof", 6},       {"TDbSlopeRoof", 6},    {"QelExtrudeRoof", 6}, {"TDbSlab", 35},
      {"AcDbPolyFaceMesh", 37}, {"TDbSpace", 19},      {"TDbDormer", 9},     {"TDbFloorFrame", 2},
      {"TDbBalcony", 8},
  };
  size_t total = 0;
  for (const auto& row : CDynPropSet::RegistrationTable()) {
    const std::string name = row.cls()->name();
    ASSERT_TRUE(expect.count(name)) << name;
    EXPECT_EQ(row.members.size(), expect[name]) << name;
    EXPECT_EQ(std::count(row.members.begin(), row.members.end(), 9), 0) << "member 9 is registered nowhere";
    total += row.members.size();
  }
  EXPECT_EQ(total, 294u);
  EXPECT_EQ(CDynPropSet::RegistrationTable().size(), expect.size());
}

class DynPropSetHost : public PaletteDrawing {
protected:
  void TearDown() override {
    OPMHostFactory()->SetAddFilter(nullptr);
    PaletteDrawing::TearDown();
  }
};

TEST_F(DynPropSetHost, register_twice_keeps_one_set_and_remove_empties) {
  CDynPropSet set;
  DynRegisterAll(set);
  EXPECT_EQ(set.Count(), 294u);
  const std::vector<IDynamicProperty*> wall = HeldBy(TDbWall::desc());
  ASSERT_EQ(wall.size(), 43u);
  EXPECT_EQ(HeldBy(TDbSpace::desc()).size(), 19u);
  // The order of adding: 3, 59, 18 first and 88, 89, 90 last.
  auto nameOf = [](IDynamicProperty* p) {
    BSTR b = nullptr;
    p->GetDisplayName(&b);
    return TakeBstr(b);
  };
  EXPECT_EQ(nameOf(wall[0]), "构造");
  EXPECT_EQ(nameOf(wall[1]), "墙构造");
  EXPECT_EQ(nameOf(wall[2]), "传热系数");
  EXPECT_EQ(nameOf(wall[40]), "屋顶热桥");
  EXPECT_EQ(nameOf(wall[41]), "梁板热桥");
  EXPECT_EQ(nameOf(wall[42]), "挑空楼板热桥");
  const auto& table = set.Table();
  ASSERT_TRUE(table.count(TDbWall::desc()));
  EXPECT_EQ(table.at(TDbWall::desc()).size(), 43u);

  DynRegisterAll(set);
  EXPECT_EQ(set.Count(), 294u) << "a second run replaces the first";
  EXPECT_EQ(HeldBy(TDbWall::desc()).size(), 43u);

  DynRemoveAll(set);
  EXPECT_EQ(set.Count(), 0u);
  EXPECT_TRUE(set.Table().empty());
  EXPECT_TRUE(HeldBy(TDbWall::desc()).empty());
  DynRemoveAll(set);
  EXPECT_EQ(set.Count(), 0u) << "a second removal does nothing";
}

TEST_F(DynPropSetHost, a_refused_adapter_leaves_only_that_pair_out) {
  CDynPropSet set;
  // The host refuses the first property it is offered for TDbSpace ("凹阳台", member 17).
  bool refused = false;
  OPMHostFactory()->SetAddFilter([&](const AcRxClass* cls, IDynamicProperty*) {
    if (cls == TDbSpace::desc() && !refused) {
      refused = true;
      return false;
    }
    return true;
  });
  DynRegisterAll(set);
  EXPECT_EQ(set.Count(), 293u);
  EXPECT_EQ(HeldBy(TDbSpace::desc()).size(), 18u);
  EXPECT_EQ(set.Table().at(TDbSpace::desc()).size(), 18u) << "not recorded";
  EXPECT_EQ(HeldBy(TDbWall::desc()).size(), 43u);
  DynRemoveAll(set);
  EXPECT_TRUE(HeldBy(TDbSpace::desc()).empty());
}

TEST_F(DynPropSetHost, module_commands_through_the_host) {
  // The module's own holder through its commands, as the host runs them.
  CmdJZSX();
  EXPECT_EQ(DynPropSet().Count(), 294u);
  CmdJZSX();
  EXPECT_EQ(DynPropSet().Count(), 294u);
  CmdXZSX();
  EXPECT_EQ(DynPropSet().Count(), 0u);
  CmdXZSX();
  EXPECT_EQ(DynPropSet().Count(), 0u);
}

TEST_F(DynPropSetHost, member_thirteen_takes_the_fire_barrier_group_when_built_under_it) {
  m_ws.SetUseAntiFireBar(true);
  CDynPropSet under;
  m_ws.SetUseAntiFireBar(false);
  CDynPropSet plain;
  EXPECT_NE(under.Member(13).values, nullptr);
  // The group shows in the default text of choice 0 once the group holds a construction.
  AddStruct("屋顶防火隔离带", "41", "隔离带A");
  AddStruct("周边屋顶", "42", "周边A");
  EXPECT_EQ(under.Member(13).values->GetValueName(0), "[默认]隔离带A");
  EXPECT_EQ(plain.Member(13).values->GetValueName(0), "[默认]周边A");
  EXPECT_FALSE(under.Member(13).property->IsEnabled(AcDbObjectId())) << "never enabled";
}

} // namespace
