// RefBuildingItemTest.cpp - the reference building derived from a hand-built design building: the
// reference values by key and their bits, the window-to-wall and shape-coefficient limits that
// scale windows and envelope, the limits of the child items (wall R, grounds), the efficiencies
// read from the rule file, LIMIT texts naming variables, the reference that keeps the design
// envelope, and the design building left as it was.
#include "ItemTestUtil.h"
#include "RoomWinBench.h"

#include "rules/items/CRRefBuildingItem.h"
#include "rules/items/CRTradeOffItem.h"

#include "records/SEExtShading.h"

#include "foundation/List.h"
#include "settings/CDornOptions.h"
#include "settings/CEGlobalSetting.h"

#include "core/CoreTestContext.h"
#include "core/GlobalSettingsGuard.h"
#include "settings/SettingsContext.h"

#include <cmath>
#include <map>
#include <vector>

namespace {

constexpr double kTol = 1e-6;

// Storey 1: B1 with a south wall 10 m × 3 m and the window C1 6 × 2.5 m (ratio 0.5) over a
// perimeter ground; K1 with a north wall 10 m and the window C2 2 × 1.5 m (ratio 0.1) over an
// other ground; C1 has a slab shading. The project's stored figures are those the building-data
// command stores for a shape coefficient of 0.5 and an exterior surface of 1000 m².
struct RefBench : RoomWinBench {
  RefBench() {
    SEStorey* s = AddStorey(1);
    SESpace* b1 = Room(s, "B1", "卧室");
    SESpace* k1 = Room(s, "K1", "客厅");
    Win(Wall(s, b1, Vesk::kSouth, 0, 10), "C1", 6, 2.5, kWin25)->SetShading(new SEExtShading(SEExtShading::kSlab));
    Win(Wall(s, k1, Vesk::kNorth, 20, 10), "C2", 2, 1.5, kWin25);
    Ground(s, b1, true);
    Ground(s, k1, false);
    // The group upkeep every working set gets when it is read (a copy runs it on its source too).
    WorkSet().UpdWorkset();
    StoreFigures(0.5);
  }
  // The figures stored together by the building-data command: the exterior surface of 1000 m² over
  // the volume that gives the coefficient S, and the building area of one storey 3 m high.
  void StoreFigures(double shape) {
    CCurEnvSetting& env = WorkSet().m_curEnvSetting;
    env.SetBuildingExtSurfArea(1000.0);
    env.SetBuildingVolumn(1000.0 / shape);
    env.SetBuildingArea(1000.0 / shape / 3.0);
    env.SetBuildingShapeCoe(shape);
  }
};

// The elements of a building by name: walls by their orientation ("south wall"), windows by label,
// grounds "perimeter ground" and "ground".
SEEnclosure* Find(SEBuilding& b, const std::string& name) {
  SEStorey& s = b.GetStoreys()[0];
  for (int i = 0; i < s.GetWalls().Length(); ++i) {
    SEWall& w = s.GetWalls()[i];
    if (name == (w.GetOrientType() == Vesk::kSouth ? "south wall" : "north wall"))
      return &w;
    for (int k = 0; k < w.GetOpenings().Length(); ++k)
      if (w.GetOpenings()[k].GetLabel() == name)
        return &w.GetOpenings()[k];
  }
  for (int i = 0; i < s.GetFloors().Length(); ++i) {
    SEFloor& f = s.GetFloors()[i];
    if (name == (f.HasFeature(SEEnclosure::kSideBand) ? "perimeter ground" : "ground"))
      return &f;
  }
  ADD_FAILURE() << "no element " << name;
  return nullptr;
}

// The number of constructions in the library.
long StructCount(TStructLib& lib) {
  List<std::string> ids;
  lib.GetAllStructId(ids);
  return ids.GetLength();
}

// What the derivation must not change in the design building: every element's area, construction,
// K and shading, the project's figures and the library's size.
std::vector<double> Snapshot(RefBench& b) {
  std::vector<double> out;
  for (const char* n : {"south wall", "north wall", "C1", "C2", "perimeter ground", "ground"}) {
    SEEnclosure* e = Find(b.Building(), n);
    out.push_back(e->GetBaseArea());
    out.push_back(e->GetStructureId());
    out.push_back(e->GetUValue());
    out.push_back(e->GetWidth());
  }
  out.push_back(dynamic_cast<SEWindow*>(Find(b.Building(), "C1"))->GetShading() != nullptr);
  out.push_back(b.WorkSet().m_curEnvSetting.GetBuildingShapeCoe());
  out.push_back(b.WorkSet().m_curEnvSetting.GetBuildingExtSurfArea());
  out.push_back(static_cast<double>(StructCount(b.WorkSet().m_structLib)));
  out.push_back(b.WorkSet().GetUseEnvShading());
  return out;
}

// A trade-off item holding the reference-building item of that body (the rule file's items are
// parsed; the trade-off item adopts the reference item).
class TradeOffRig {
public:
  explicit TradeOffRig(const std::string& body) {
    m_out = LoadItems("ITEM TradeOff \"权衡\" { ITEM RefBuilding \"参照建筑\" {\n" + body + "\n} }\n");
    XList<CReportItem>& kids = m_rule.m_items[0].GetChildren();
    ref = &dynamic_cast<CRRefBuildingItem&>(kids[0]);
    kids.SetDelFlag(0);
    kids.Remove(0);
    kids.SetDelFlag(1);
    item.GetChildren().Append(ref);
  }
  // Derives the reference building of the design; the design must stay as it was.
  bool Derive(RefBench& design) {
    const std::vector<double> before = Snapshot(design);
    const bool ok = item.InstallRefBud(design.Building(), refBuilding, refWorkSet);
    EXPECT_EQ(Snapshot(design), before) << "the design building changed";
    return ok;
  }
  double K(const char* name) { return Find(refBuilding, name)->GetUValue(); }
  double SC(const char* name) { return Find(refBuilding, name)->GetSelfSC(); }

  const std::string& LoadText() const { return m_out; }

private:
  CReportRule m_rule;
  std::string m_out;

public:
  CRTradeOffItem item;
  CRRefBuildingItem* ref = nullptr;
  TWorkSet refWorkSet;
  SEBuilding refBuilding;
};

// An element of the reference building derived without any reference value or limit (the copied
// library may answer other K than the design's hand-made constructions).
struct Baseline {
  Baseline() {
    RefBench design;
    TradeOffRig rig("");
    EXPECT_TRUE(rig.Derive(design));
    for (const char* n : {"south wall", "north wall", "perimeter ground", "ground", "C1", "C2"}) {
      id[n] = Find(rig.refBuilding, n)->GetStructureId();
      k[n] = Find(rig.refBuilding, n)->GetUValue();
    }
  }
  std::map<std::string, int> id;
  std::map<std::string, double> k;
};

TEST(CRRefBuildingItem, a_rule_setting_only_the_south_window_K_leaves_the_SC) {
  const Baseline base;
  RefBench design;
  TradeOffRig rig("DECLARE \"外窗K-南向\" KS PREC 2; KS = 2.0;");
  ASSERT_TRUE(rig.Derive(design));
  EXPECT_EQ(rig.ref->GetOverBits(), CRRefBuildingItem::kExtWinSouth);
  EXPECT_NEAR(rig.K("C1"), 2.0, kTol);
  EXPECT_NEAR(rig.SC("C1"), 0.8, kTol) << "SC -1: the window keeps its own";
  EXPECT_NEAR(rig.K("C2"), 2.5, kTol) << "north window untouched";
  EXPECT_EQ(Find(rig.refBuilding, "south wall")->GetStructureId(), base.id.at("south wall"));
  EXPECT_EQ(rig.refBuilding.GetWorkSet(), &rig.refWorkSet);
  EXPECT_FALSE(rig.refWorkSet.GetUseEnvShading());
}

TEST(CRRefBuildingItem, lookup_gives_the_bit_and_the_value_of_a_key) {
  CRRefBuildingItem item;
  double* v = nullptr;
  EXPECT_EQ(item.Lookup("外窗SC-南向", v), CRRefBuildingItem::kExtWinSouth);
  ASSERT_NE(v, nullptr);
  EXPECT_DOUBLE_EQ(*v, -1.0);
  EXPECT_EQ(item.Lookup("凸窗K-北向", v), CRRefBuildingItem::kBayWinNorth);
  EXPECT_EQ(item.Lookup("地面R", v), CRRefBuildingItem::kGroundR);
  EXPECT_DOUBLE_EQ(*v, 0.0);
  double* keep = v;
  EXPECT_EQ(item.Lookup("外窗k-南向", v), CRRefBuildingItem::kNone) << "keys compare byte for byte";
  EXPECT_EQ(v, keep);
}

TEST(CRRefBuildingItem, a_south_ratio_above_its_limit_shrinks_the_south_windows_to_it) {
  const struct {
    const char* limit;
    double area; // of C1 afterwards, m²
  } cases[] = {{"0.4", 15.0 * 0.8}, {"0", 15.0}, {"1.0", 15.0}, {"0.5", 15.0}, {"0.6", 15.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    RefBench design;
    TradeOffRig rig(std::string("DECLARE \"窗墙比-南向\" AS R PREC 2; ATTRIB R { LIMIT = ") + c.limit + "; }");
    ASSERT_TRUE(rig.Derive(design));
    SEEnclosure* c1 = Find(rig.refBuilding, "C1");
    EXPECT_NEAR(c1->GetBaseArea(), c.area, kTol);
    EXPECT_NEAR(Find(rig.refBuilding, "C2")->GetBaseArea(), 3.0, kTol);
    double cached = 0.0;
    if (c.area < 15.0) {
      EXPECT_NEAR(c1->GetWidth(), 6.0 * std::sqrt(0.8), 1e-5) << "√0.8 across";
      EXPECT_NEAR(rig.refBuilding.CalWinRatio(Vesk::kSouth), 0.4, kTol);
      EXPECT_EQ(rig.refBuilding.CachedListFind("窗墙比-南向", cached), 1);
      EXPECT_DOUBLE_EQ(cached, 0.4);
    } else {
      EXPECT_NEAR(rig.refBuilding.CalWinRatio(Vesk::kSouth), 0.5, kTol);
      if (rig.refBuilding.CachedListFind("窗墙比-南向", cached) == 1) {
        EXPECT_NEAR(cached, 0.5, kTol) << "only the ratio the building computed";
      }
    }
  }
}

TEST(CRRefBuildingItem, a_shape_coefficient_above_its_limit_scales_the_envelope) {
  const struct {
    double shape;
    bool scaled;
  } cases[] = {{0.5, true}, {0.404, true} /* above 0.40 by full value, though equal at 2 decimals */, {0.3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    RefBench design;
    design.StoreFigures(c.shape);
    TradeOffRig rig("DECLARE \"体型系数\" AS S PREC 2; ATTRIB S { LIMIT = 0.40; }");
    ASSERT_TRUE(rig.Derive(design));
    const double f = c.scaled ? 0.4 / c.shape : 1.0;
    EXPECT_NEAR(Find(rig.refBuilding, "south wall")->GetBaseArea(), 30.0 * f, 1e-4) << "√(L/S) each way";
    const CCurEnvSetting& env = rig.refWorkSet.m_curEnvSetting;
    EXPECT_NEAR(env.GetBuildingExtSurfArea(), 1000.0 * f, kTol);
    EXPECT_NEAR(env.GetBuildingShapeCoe(), c.scaled ? 0.4 : c.shape, kTol);
  }
}

// A shape coefficient the building-data command could not give (figures never stored; stored
// without an external surface, as when the region boolean cannot measure a roof; stored without a
// volume, as when rooms do not close) cannot be brought to the limit: its 0 would leave the envelope
// as designed and the reference building the design's. No reference building is derived, and the
// command line says why. Without a limit (or a limit of 0) the coefficient is not needed.
TEST(CRRefBuildingItem, an_unknown_shape_coefficient_under_a_limit_derives_no_reference_building) {
  const struct {
    const char* what;
    double area, surface, volume, shape;
    const char* reason;
  } cases[] = {
      {"never stored", 0.0, 0.0, 0.0, 0.0, "体形系数未计算: 工程的建筑数据(建筑面积、外表面积、建筑体积)尚未提取保存，"
                                             "请先用[数据提取]命令计算并确定保存"},
      {"no surface", 500.0, 0.0, 1500.0, 0.0, "外表面积无法得出，体形系数未知，请先用[数据提取]命令计算体形系数，并确定保存。"},
      {"no volume", 500.0, 1000.0, 0.0, 0.0, "建筑体积无法得出，体形系数未知，请先用[数据提取]命令计算体形系数，并确定保存。"},
      // A coefficient below the limit beside a surface that is no figure is no figure either.
      {"stale coefficient", 500.0, 0.0, 1500.0, 0.3, "外表面积无法得出，体形系数未知"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* limit : {"0.40", "0"}) {
      SCOPED_TRACE(limit);
      RefBench design;
      CCurEnvSetting& env = design.WorkSet().m_curEnvSetting;
      env.SetBuildingArea(c.area);
      env.SetBuildingExtSurfArea(c.surface);
      env.SetBuildingVolumn(c.volume);
      env.SetBuildingShapeCoe(c.shape);
      TradeOffRig rig(std::string("DECLARE \"体型系数\" AS S PREC 2; ATTRIB S { LIMIT = ") + limit + "; }");
      AdsOutCapture out;
      const bool derived = rig.Derive(design);
      if (std::string(limit) == "0") {
        EXPECT_TRUE(derived) << "no limit, nothing to compare";
        EXPECT_EQ(out.Text().find("无法生成参照建筑"), std::string::npos) << out.Text();
        continue;
      }
      EXPECT_FALSE(derived);
      EXPECT_NE(out.Text().find("无法生成参照建筑(体形系数限值0.4)："), std::string::npos) << out.Text();
      EXPECT_NE(out.Text().find(c.reason), std::string::npos) << out.Text();
    }
  }
}

TEST(CRRefBuildingItem, wall_resistance_limits_below_one_ten_thousandth_give_no_K) {
  const Baseline base;
  for (const char* r : {"0.00005", "0.5"}) {
    SCOPED_TRACE(r);
    RefBench design;
    TradeOffRig rig(std::string("ITEM WallKD \"外墙\" { DECLARE \"限值-外墙R\" R PREC 5; R = ") + r + "; }");
    ASSERT_TRUE(rig.Derive(design));
    for (const char* wall : {"south wall", "north wall"}) {
      if (std::string(r) == "0.5") {
        EXPECT_NEAR(rig.K(wall), 2.0, kTol) << wall;
      } else {
        EXPECT_EQ(Find(rig.refBuilding, wall)->GetStructureId(), base.id.at(wall)) << wall;
      }
    }
  }
}

TEST(CRRefBuildingItem, ground_limits_reach_both_grounds_or_the_perimeter_only) {
  const Baseline base;
  const struct {
    const char* key;
    bool perimeter, other; // given a construction of their own
  } cases[] = {{"地面-控温K", true, true}, {"周边地面-控温K", true, false}, {"非周边地面-控温R", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    RefBench design;
    TradeOffRig rig(std::string("ITEM Ground \"地面\" { DECLARE \"") + c.key + "\" G PREC 2; G = 0.3; }");
    ASSERT_TRUE(rig.Derive(design));
    EXPECT_EQ(Find(rig.refBuilding, "perimeter ground")->GetStructureId() != base.id.at("perimeter ground"), c.perimeter);
    EXPECT_EQ(Find(rig.refBuilding, "ground")->GetStructureId() != base.id.at("ground"), c.other);
  }
}

TEST(CRRefBuildingItem, efficiencies_air_change_and_the_clearing_switches_from_the_rule_file) {
  TradeOffRig rig("EERH = 3; EERA = 2.5; AirChange = 0.5; ClearAllHeatBridge = 0; DeleteAllShading = 0;");
  EXPECT_DOUBLE_EQ(rig.ref->GetEERH(), 3.0);
  EXPECT_DOUBLE_EQ(rig.ref->GetEERA(), 2.5);
  EXPECT_DOUBLE_EQ(rig.ref->GetAirChange(), 0.5);
  EXPECT_EQ(rig.ref->GetClearAllHeatBridge(), 0);
  EXPECT_EQ(rig.ref->GetDeleteAllShading(), 0);
  RefBench design;
  ASSERT_TRUE(rig.Derive(design));
  EXPECT_NE(dynamic_cast<SEWindow*>(Find(rig.refBuilding, "C1"))->GetShading(), nullptr);

  // By default the standard's efficiencies and the shading devices go (unless the energy kind's
  // engine takes them as they are).
  TradeOffRig plain("");
  EXPECT_DOUBLE_EQ(plain.ref->GetEERH(), CVesStdSetting::g_stdSet.GetHeatEER());
  EXPECT_DOUBLE_EQ(plain.ref->GetEERA(), CVesStdSetting::g_stdSet.GetCoolEER());
  // Inside a trade-off item the air change is the trade-off item's (1.0 unless its rule file says).
  EXPECT_DOUBLE_EQ(plain.ref->GetAirChange(), 1.0);
  RefBench design2;
  ASSERT_TRUE(plain.Derive(design2));
  const int kind = plain.refWorkSet.GetAutoEnType();
  const bool keeps = kind == 10 || kind == 11 || kind == 20;
  EXPECT_EQ(dynamic_cast<SEWindow*>(Find(plain.refBuilding, "C1"))->GetShading() != nullptr, keeps) << kind;
}

TEST(CRRefBuildingItem, limit_texts_naming_uncomputed_variables_are_reported_and_kept) {
  TradeOffRig rig("DECLARE \"窗墙比-南向\" AS R PREC 2; DECLARE \"窗墙比-北向\" AS N PREC 2;\n"
                  "ATTRIB R { LIMIT = \"LX\"; } ATTRIB N { LIMIT = \"LY\"; }");
  CRVarableList vars;
  vars.Add("LX", CROperand(0.35, 2));
  vars.Add("LY", CROperand(0.3, 2));
  EXPECT_TRUE(rig.ref->AttrLimitVar2Value(vars));
  EXPECT_DOUBLE_EQ(rig.ref->FindAttribByKey("窗墙比-南向")->m_dLimit, 0.35);
  EXPECT_DOUBLE_EQ(rig.ref->FindAttribByKey("窗墙比-北向")->m_dLimit, 0.3);
  CRVarableList onlyY;
  onlyY.Add("LY", CROperand(0.25, 2));
  AdsOutCapture out;
  EXPECT_FALSE(rig.ref->AttrLimitVar2Value(onlyY));
  EXPECT_DOUBLE_EQ(rig.ref->FindAttribByKey("窗墙比-南向")->m_dLimit, 0.35) << "kept";
  EXPECT_DOUBLE_EQ(rig.ref->FindAttribByKey("窗墙比-北向")->m_dLimit, 0.25);
  // The failing limit and the one after it are reported.
  const std::string msg = "语法规则错误：发现限值是未计算的变量!";
  const std::string text = out.Text();
  EXPECT_NE(text.find(msg), std::string::npos);
  EXPECT_NE(text.find(msg, text.find(msg) + 1), std::string::npos);
}

// Label mode with a reference building that keeps the design envelope.
CDornOptions* g_options = nullptr;
bool LabelInfo(SCurWorkSetInfo& info) {
  info.iEnergyKind = g_options->CalcOpt.GetEnKind();
  info.pDornOptions = g_options;
  return true;
}

TEST(CRRefBuildingItem, a_reference_keeping_the_design_envelope_is_the_plain_copy_purged) {
  GlobalSettingsGuard guard;
  CDornOptions options;
  options.CalcOpt.SetEnKind(30);
  options.CalcOpt.RefBudOpt.Set(CDornBudOpt::FromDesign, CDornBudOpt::FromStandard, CDornBudOpt::FromStandard);
  g_options = &options;
  TestSettings().workSetInfo = &LabelInfo;
  veskSet.SetTARN(1);
  RefBench design;
  const long libBefore = StructCount(design.WorkSet().m_structLib);
  TradeOffRig rig("DECLARE \"外窗K-南向\" KS PREC 2; KS = 2.0; ATTRIB KS { }\n"
                  "DECLARE \"窗墙比-南向\" AS R PREC 2; ATTRIB R { LIMIT = 0.4; }");
  ASSERT_TRUE(rig.Derive(design));
  EXPECT_NEAR(rig.K("C1"), 2.5, kTol) << "the design's window";
  EXPECT_NEAR(Find(rig.refBuilding, "C1")->GetBaseArea(), 15.0, kTol) << "not shrunk";
  EXPECT_NE(dynamic_cast<SEWindow*>(Find(rig.refBuilding, "C1"))->GetShading(), nullptr);
  // Of the library only what the copy uses is left: one window, one wall and one ground each.
  EXPECT_LT(StructCount(rig.refWorkSet.m_structLib), libBefore);
  EXPECT_FALSE(rig.refBuilding.GetStructIdUsed(kWin32));
  EXPECT_EQ(StructCount(design.WorkSet().m_structLib), libBefore);
  veskSet.SetTARN(0);
  g_options = nullptr;
}

TEST(CRTradeOffItem, reference_values_and_the_reference_item) {
  CRTradeOffItem item;
  ASSERT_NE(item.Lookup("采暖期天数"), nullptr);
  EXPECT_DOUBLE_EQ(*item.Lookup("采暖期天数"), -1.0);
  EXPECT_DOUBLE_EQ(*item.Lookup("室内计算温度"), 16.0);
  EXPECT_DOUBLE_EQ(*item.Lookup("限值-空调年耗电量"), -1000.0);
  EXPECT_EQ(item.Lookup("未知"), nullptr);
  EXPECT_FALSE(item.GetRefBudPtr());
  RefBench design;
  EXPECT_FALSE(item.InstallRefBud(design.Building())) << "no reference item";
  EXPECT_DOUBLE_EQ(item.GetAirChange(), 1.0);
}

} // namespace

namespace {

// The reference building is copied into a building made while no working set is current; a floor
// without a space below must stay without one in the copy (not point at the design's working set).
TEST(CRRefBuildingItem, a_copy_into_a_building_without_working_set_keeps_missing_spaces_missing) {
  RefBench design;
  SEBuilding target;
  ASSERT_EQ(target.GetWorkSet(), nullptr);
  design.Building().CopyTo(target);
  auto* ground = dynamic_cast<SEFloor*>(Find(target, "ground"));
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->GetDownSpace(), nullptr);
  EXPECT_NE(ground->GetUpSpace(), nullptr);
  EXPECT_EQ(target.GetWorkSet(), &design.WorkSet());
}

} // namespace

namespace {

TEST(CRRefBuildingItem, absorptance_values_reach_the_library_and_the_project_settings) {
  RefBench design;
  TradeOffRig rig("DECLARE \"外墙ρ\" PW PREC 2; PW = 0.6; DECLARE \"屋顶ρ\" PR PREC 2; PR = 0.55;");
  ASSERT_TRUE(rig.Derive(design));
  EXPECT_EQ(rig.ref->GetOverBits(), CRRefBuildingItem::kExtWallRou | CRRefBuildingItem::kRoofRou);
  EXPECT_NEAR(rig.refWorkSet.m_curEnvSetting._GetWallAbsorbCo(false), 0.6, kTol);
  EXPECT_NEAR(rig.refWorkSet.m_curEnvSetting._GetRoofAbsorbCo(false), 0.55, kTol);
}

TEST(CRRefBuildingItem, preparing_a_reference_building_drops_shading_and_bridges_as_asked) {
  RefBench b;
  auto* c1 = dynamic_cast<SEWindow*>(Find(b.Building(), "C1"));
  ASSERT_TRUE(b.Building().Init2RefBuilding(1, 0));
  EXPECT_NE(c1->GetShading(), nullptr) << "shading kept when not asked";
  const int kind = b.WorkSet().GetAutoEnType();
  ASSERT_TRUE(b.Building().Init2RefBuilding(0, 1));
  EXPECT_EQ(c1->GetShading() != nullptr, kind == 10 || kind == 11 || kind == 20) << kind;
  c1->SetShading(new SEExtShading(SEExtShading::kSlab));
  b.Building().DeleteAllShading();
  EXPECT_EQ(c1->GetShading(), nullptr);
}

} // namespace
