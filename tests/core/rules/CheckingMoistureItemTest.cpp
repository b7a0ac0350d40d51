// CheckingMoistureItemTest.cpp - the interior condensation check: the permitted moisture increases
// of insulation materials, the figures of one construction against an independent computation by
// the condensation formula of GB 50176 (saturation pressures from the Goff-Gratch equations), the
// constructions that cannot be judged, the rule-file settings and the rows over a small building.
#include "ItemTestUtil.h"

#include "core/CoreTestContext.h"
#include "core/model/QuantityFixture.h"
#include "rules/items/CCheckingMoistureCondensation.h"
#include "rules/items/CCheckingMoistureItem.h"

#include "library/TItemGroup.h"
#include "library/TMatLayer.h"
#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "support/ScopedGlobals.h"

#include "CVaporPressCal.h"
#include "base/StrFormat.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

// ---- The independent oracle ----

// Saturation vapour pressure (Pa) by the Goff-Gratch equations (WMO form), over water at 0 °C and
// above and over ice below, as the saturation table of GB 50176 gives it.
double GoffGratch(double celsius) {
  const double t = celsius + 273.15;
  if (celsius >= 0.0) {
    const double ts = 373.16;
    const double log10e = -7.90298 * (ts / t - 1) + 5.02808 * std::log10(ts / t) -
                          1.3816e-7 * (std::pow(10.0, 11.344 * (1 - t / ts)) - 1) +
                          8.1328e-3 * (std::pow(10.0, -3.49149 * (ts / t - 1)) - 1) + std::log10(1013.246);
    return std::pow(10.0, log10e) * 100.0;
  }
  const double t0 = 273.16;
  const double log10e = -9.09718 * (t0 / t - 1) - 3.56654 * std::log10(t0 / t) + 0.876793 * (1 - t / t0) +
                        std::log10(6.1071);
  return std::pow(10.0, log10e) * 100.0;
}

// The saturation pressures of the check come from a table every 0.1 °C, linear between rows: its
// interpolation error is far below this share of the pressure.
constexpr double kPsShare = 0.001;

// The permitted moisture increase [Δω] (% by weight) of GB 50176-93 Table 6.2.1 for the materials
// of the oracle: aerated and foamed concrete of 500 to 700 kg/m³, mineral and glass wool, expanded
// polystyrene.
int PublishedDw(const std::string& name, double density) {
  auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
  const long rho = std::lround(density);
  if ((has("加气混凝土") || has("泡沫混凝土")) && rho >= 500 && rho <= 700)
    return 4;
  if (has("岩棉") || has("矿棉") || has("玻璃棉"))
    return 3;
  if (has("聚苯乙烯泡沫塑料"))
    return 15;
  return 0;
}

struct Oracle {
  bool judged = false;
  double ro = 0, roi = 0, hoe = 0, hoi = 0, thetaC = 0, pi = 0, pe = 0, psc = 0, need = 0;
  int dw = 0;
};

// The condensation check of GB 50176 (section 7.1 of the 2016 edition, 6.2 of the 1993 one):
// θc = ti − (ti − te)(Ri + Ro.i)/Ro; Ho.i,need = (Pi − Ps.c) / (10 ρ0 δi [Δω] / (24 Z) + (Ps.c − Pe)/Ho.e),
// the interface at the outer face of the outermost insulation layer with some vapour resistance
// outside it. Layer values from the materials: R = d/(λ·a) with the layer's correction factor a of
// λ (GB 50176-2016 Table B.2; 1 for an uncorrected layer), H = d/μ (μ in g/(m·h·Pa)).
Oracle Compute(const TMatStruct& st, double ti, double te, double phiI, double phiE, double z) {
  Oracle o;
  double ri = 0, re = 0;
  st.CalcAirR(ri, re);
  double rLayers = 0;
  bool found = false;
  const TMatLayer* ins = nullptr;
  const TMultiMat& layers = st.GetLayers();
  for (const TMatLayer* l = layers.GetFirst(); l; l = layers.GetNext(l)) {
    const TMaterial* m = l->GetMaterial();
    if (!m)
      continue;
    const double d = l->GetThick() / 1000.0;
    const double r = d / (m->GetConductivity() * l->GetAdjust());
    const double mu = m->GetInfiltrate() / 1000.0; // g/(m·h·Pa)
    const double h = mu > 0 ? d / mu : 0.0;
    rLayers += r;
    if (!found && PublishedDw(m->GetName(), m->GetDensity()) > 0 && o.hoe > 0) {
      found = true;
      ins = l;
    }
    if (found) {
      o.hoi += h;
      o.roi += r;
    } else {
      o.hoe += h;
    }
  }
  o.ro = rLayers + ri + re;
  if (!found)
    return o;
  o.judged = true;
  o.pi = GoffGratch(ti) * phiI / 100;
  o.pe = GoffGratch(te) * phiE / 100;
  o.thetaC = ti - (ti - te) * (ri + o.roi) / o.ro;
  o.psc = GoffGratch(o.thetaC);
  o.dw = PublishedDw(ins->GetMaterial()->GetName(), ins->GetMaterial()->GetDensity());
  const double rho0 = ins->GetMaterial()->GetDensity();
  const double deltaI = ins->GetThick() / 1000.0;
  o.need = (o.pi - o.psc) / (10 * rho0 * deltaI * o.dw / (24 * z) + (o.psc - o.pe) / o.hoe);
  return o;
}

// ---- Fixtures ----

// A material with the values of GB 50176-93 Appendix 4 Table 4.1 (density kg/m³, λ W/(m·K),
// S W/(m²·K), μ g/(m·h·Pa)); the library keeps μ per kPa.
std::unique_ptr<TMaterial> Material(const char* name, double density, double lambda, double s, double mu) {
  auto m = std::make_unique<TMaterial>(name);
  m->SetDensity(density);
  m->SetConductivity(lambda);
  m->SetHeatStoreCoef(s);
  m->SetInfiltrate(mu * 1000.0);
  return m;
}

// A construction of the given layers (outer first), material and thickness in mm, under `group`.
class Constructions {
public:
  Constructions() {
    mats.push_back(Material("水泥砂浆", 1800, 0.93, 11.37, 0.000021));
    mats.push_back(Material("聚苯乙烯泡沫塑料", 30, 0.042, 0.36, 0.0000162));
    mats.push_back(Material("钢筋混凝土", 2500, 1.74, 17.20, 0.0000158));
    mats.push_back(Material("石灰水泥砂浆", 1700, 0.87, 10.75, 0.0000975));
  }
  TMaterial* Mortar() { return mats[0].get(); }
  TMaterial* Eps() { return mats[1].get(); }
  TMaterial* Concrete() { return mats[2].get(); }
  TMaterial* Plaster() { return mats[3].get(); }

  TMatStruct* Make(TItemGroup& group, long id, std::initializer_list<std::pair<TMaterial*, int>> layers) {
    auto* st = new TMatStruct("构造" + std::to_string(id));
    st->SetId(id);
    st->SetUsageName(group.GetName());
    for (const auto& [mat, mm] : layers) {
      TMatLayer layer;
      layer.SetMaterial(mat, false);
      layer.SetThick(mm);
      st->GetLayers().AddTail(layer);
    }
    st->SetParent(&group);
    group.AddTail(st);
    return st;
  }

private:
  std::vector<std::unique_ptr<TMaterial>> mats;
};

// The shipped saturation table in the global converter the check uses.
void UseShippedSaturationTable() {
  ASSERT_TRUE(g_VPCal.Initialize(std::string(VESK_SOURCE_DIR) + "/data/sys/VaporPress.dbf"));
}

// The climate of the checks below: ti 18 °C, te −8.5 °C, φi 60 %, φe 66 %, Z days.
CCheckingMoistureCondensation& LoadItem(CReportRule& rule, double z, const std::string& extra = {}) {
  LoadItems("ITEM CheckingMoistureCondensation \"内部冷凝\" { DECLARE \"采暖期天数\" Z; Z = " + StrFormat("%g", z) +
            "; " + extra + " VALIDATE { REQ = 2; TradeOff = 0; DESC = \"冷凝验算\"; VALUE = 1; } }\n");
  auto& item = dynamic_cast<CCheckingMoistureCondensation&>(rule.m_items[0]);
  item.EvaluateSelfAttribFromRules();
  return item;
}

void ExpectMatchesOracle(const CCheckingMoistureItem& got, const Oracle& o) {
  EXPECT_NEAR(got.m_dRo, o.ro, 1e-9);
  EXPECT_NEAR(got.m_dRoi, o.roi, 1e-9);
  EXPECT_NEAR(got.m_dHoe, o.hoe, 1e-6 * o.hoe);
  EXPECT_NEAR(got.m_dHoi, o.hoi, 1e-6 * o.hoi);
  EXPECT_NEAR(got.m_dThetaC, o.thetaC, 1e-9);
  EXPECT_EQ(got.m_iDw, o.dw);
  EXPECT_NEAR(got.m_dPi, o.pi, kPsShare * o.pi);
  EXPECT_NEAR(got.m_dPe, o.pe, kPsShare * o.pe);
  EXPECT_NEAR(got.m_dPsc, o.psc, kPsShare * o.psc);
  // The requirement divides a pressure difference; the table's error grows through it, but stays
  // well within one per cent of the requirement for these constructions.
  EXPECT_NEAR(got.m_dHoiNeed, o.need, 0.01 * std::fabs(o.need));
}

// ---- Tests ----

TEST(CheckingMoisture, PermittedMoistureIncreaseOfInsulationMaterials) {
  // The rows of the permitted-increase table of GB 50176-93 (Table 6.2.1 "采暖期间保温材料重量湿度
  // 的允许增量"; GB 50176-2016 Table 7.1.2 is its successor), with their density ranges and the
  // edges of those ranges after rounding. Not confirmed here against a copy of the published
  // table; 陶粒混凝土 in particular stays as the check's own table has it.
  const struct Case {
    const char* name;
    double density;
    int dw;
  } cases[] = {
      {"加气混凝土、泡沫混凝土(ρ=500)", 500, 4},
      {"加气混凝土、泡沫混凝土(ρ=700)", 700.4, 4},  // rounded to 700: inside the range
      {"加气混凝土", 800, 0},                        // outside its range, no later row names it
      {"多孔混凝土", 499.6, 4},                      // rounds to 500
      {"水泥膨胀珍珠岩", 400, 6},
      {"水泥膨胀蛭石", 600, 0},
      {"沥青膨胀珍珠岩", 350, 7},
      {"沥青膨胀蛭石", 450, 0},
      {"水泥纤维板", 1000, 5},
      {"矿棉、岩棉、玻璃棉板(ρ=80~200)", 0, 3},
      {"聚苯乙烯泡沫塑料", 30, 15},
      {"挤塑聚苯板", 35, 15},
      {"炉渣", 1000, 2},
      {"陶粒混凝土", 1100, 4},
      {"泡沫混凝土炉渣", 900, 2},  // out of the first row's range: a later row matches
      {"钢筋混凝土", 2500, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMaterial m(c.name);
    m.SetDensity(c.density);
    EXPECT_EQ(CCheckingMoistureCondensation::GetMatHumidityToAllowIncremental(m), c.dw);
  }
}

// Judged by full value (GB/T 8170-2008 4.3.1), not at the two decimals the figures print with.
TEST(CheckingMoisture, IsOkByFullValue) {
  const struct Case {
    double hoi, need;
    bool ok;
  } cases[] = {
      {1500.004, 1500.0, true},
      {1500.0, 1500.0, true},
      {1499.996, 1500.0, false},  // below the requirement, though it prints as 1500.00
      {1499.994, 1500.0, false},
      {1500.0, -20.0, true},      // no condensation to fear
      {NAN, 1000.0, false},
      {1500.0, NAN, false},
  };
  for (const Case& c : cases) {
    CCheckingMoistureItem item;
    item.m_dHoi = c.hoi;
    item.m_dHoiNeed = c.need;
    EXPECT_EQ(item.IsOK(), c.ok) << c.hoi << " vs " << c.need;
  }
  EXPECT_EQ(CCheckingMoistureCondensation::Get_iH_O_i_Pre(), 2);
}

// The wall of outer cement plaster, expanded polystyrene board and inner concrete: the polystyrene
// is the insulation layer; Ho.e is the plaster's vapour resistance, Ho.i covers the board and the
// concrete.
TEST(CheckingMoisture, PlasterPolystyreneConcreteWall) {
  UseShippedSaturationTable();
  Constructions c;
  TItemGroup walls("外墙");
  TMatStruct* st = c.Make(walls, 1, {{c.Mortar(), 20}, {c.Eps(), 50}, {c.Concrete(), 200}, {c.Plaster(), 20}});
  CReportRule rule;
  CCheckingMoistureCondensation& item = LoadItem(rule, 120);
  TableBuilding b;
  item.EvaluateAttrib(b);
  std::unique_ptr<CCheckingMoistureItem> got(item.Checking(*st));
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->m_pStruct, st);
  ASSERT_NE(got->m_pInsLayer, nullptr);
  EXPECT_EQ(got->m_pInsLayer->GetMaterial(), c.Eps());
  EXPECT_EQ(got->m_iDw, 15);
  // Permeabilities are kept in single precision.
  EXPECT_NEAR(got->m_dHoe, 0.020 / 0.000021, 1e-6 * got->m_dHoe);
  EXPECT_NEAR(got->m_dHoi, 0.050 / 0.0000162 + 0.200 / 0.0000158 + 0.020 / 0.0000975, 1e-6 * got->m_dHoi);
  EXPECT_NEAR(got->m_dRho0, 30.0, 1e-9);
  EXPECT_NEAR(got->m_dDeltaI, 0.050, 1e-12);
  EXPECT_NEAR(got->m_dRi, 0.11, 1e-12);
  ExpectMatchesOracle(*got, Compute(*st, 18.0, -8.5, 60.0, 66.0, 120));
}

// The insulated walls and roofs of the shipped starter library, each against the oracle.
TEST(CheckingMoisture, ShippedConstructionsAgainstTheFormula) {
  UseShippedSaturationTable();
  TMatLib mats{"材料库"};
  TStructLib structs{"构造库"};
  ASSERT_TRUE(mats.OpenMatLib(std::string(VESK_SOURCE_DIR) + "/data/StrucLib/MATERIAL.DBF"));
  ASSERT_TRUE(structs.OpenStructLib(std::string(VESK_SOURCE_DIR) + "/data/StrucLib/STRUCTURE.DBF", mats));
  structs.FindMatPtrIn(mats, false);
  CReportRule rule;
  CCheckingMoistureCondensation& item = LoadItem(rule, 98);
  TableBuilding b;
  item.EvaluateAttrib(b);
  int judged = 0, left = 0;
  for (const char* group : {"外墙", "屋顶"}) {
    TItemGroup* g = structs.GetStructGroup(group);
    ASSERT_NE(g, nullptr) << group;
    g->VisitLeaves([&](TTreeItem* leaf, TItemGroup*) {
      auto* st = dynamic_cast<TMatStruct*>(leaf);
      if (!st)
        return;
      SCOPED_TRACE(st->GetName());
      const Oracle o = Compute(*st, 18.0, -8.5, 60.0, 66.0, 98);
      std::unique_ptr<CCheckingMoistureItem> got(item.Checking(*st));
      EXPECT_EQ(got != nullptr, o.judged);
      if (!got || !o.judged) {
        ++left;
        return;
      }
      ++judged;
      ExpectMatchesOracle(*got, o);
    });
  }
  // Walls 1 to 4 (rock wool), 6 to 8 (expanded or extruded polystyrene), roofs 11 (rock wool), 12
  // (aerated concrete of 500 kg/m³), 13 (extruded polystyrene) and 14 (its polyurethane foam has no
  // permitted increase in the table, so the aerated concrete of the slope layer beneath is taken) can
  // be judged; wall 5 insulates with a mortar the table does not name.
  EXPECT_EQ(judged, 11);
  EXPECT_EQ(left, 1);
}

TEST(CheckingMoisture, ConstructionsThatCannotBeJudged) {
  UseShippedSaturationTable();
  Constructions c;
  TItemGroup walls("外墙");
  // The board outermost: no vapour resistance outside it, and no later insulation.
  TMatStruct* outermost = c.Make(walls, 1, {{c.Eps(), 50}, {c.Concrete(), 200}});
  // No insulation material at all.
  TMatStruct* plain = c.Make(walls, 2, {{c.Mortar(), 20}, {c.Concrete(), 200}});
  // No layers: only the surface resistances, and no insulation.
  TMatStruct* empty = c.Make(walls, 3, {});
  TMatStruct* good = c.Make(walls, 4, {{c.Mortar(), 20}, {c.Eps(), 50}, {c.Concrete(), 200}});
  CReportRule rule;
  CCheckingMoistureCondensation& item = LoadItem(rule, 120);
  TableBuilding b;
  item.EvaluateAttrib(b);
  for (TMatStruct* st : {outermost, plain, empty})
    EXPECT_EQ(std::unique_ptr<CCheckingMoistureItem>(item.Checking(*st)), nullptr) << st->GetName();
  EXPECT_NE(std::unique_ptr<CCheckingMoistureItem>(item.Checking(*good)), nullptr);

  // Without heating days nothing can be judged.
  CReportRule rule0;
  CCheckingMoistureCondensation& noDays = LoadItem(rule0, 0);
  noDays.EvaluateAttrib(b);
  EXPECT_EQ(std::unique_ptr<CCheckingMoistureItem>(noDays.Checking(*good)), nullptr);
}

TEST(CheckingMoisture, ClimateFiguresAndFilterFromTheRuleFile) {
  CReportRule rule;
  LoadItems("ITEM CheckingMoistureCondensation \"内部冷凝\" { FILTER = \"外墙，屋顶\";\n"
            "  DECLARE \"室内计算温度\" TI; DECLARE \"采暖期室外平均温度\" TE; DECLARE \"室内计算相对湿度\" FI;\n"
            "  DECLARE \"采暖期室外平均湿度\" FE; DECLARE \"采暖期天数\" Z;\n"
            "  TI = 20; TE = -5.2; FI = 55; FE = 70; Z = 150; }\n"
            "ITEM CheckingMoistureCondensation \"默认\" { }\n"
            "ITEM CheckingMoistureCondensation \"错误\" { FILTER = 3; }\n");
  auto& item = dynamic_cast<CCheckingMoistureCondensation&>(rule.m_items[0]);
  EXPECT_EQ(item.GetGroupList(), "外墙，屋顶");
  item.EvaluateSelfAttribFromRules();
  TableBuilding b;
  EXPECT_TRUE(item.EvaluateAttrib(b));
  EXPECT_EQ(item.GetTi(), 20.0);
  EXPECT_DOUBLE_EQ(item.GetTe(), -5.2);
  EXPECT_EQ(item.GetPhiI(), 55.0);
  EXPECT_EQ(item.GetPhiE(), 70.0);
  EXPECT_EQ(item.GetHeatingDays(), 150.0);

  auto& plain = dynamic_cast<CCheckingMoistureCondensation&>(rule.m_items[1]);
  EXPECT_EQ(plain.GetGroupList(), "外墙,阳台隔墙,屋顶");
  EXPECT_TRUE(plain.EvaluateAttrib(b));
  EXPECT_EQ(plain.GetTi(), 18.0);
  EXPECT_EQ(plain.GetTe(), -8.5);
  EXPECT_EQ(plain.GetPhiI(), 60.0);
  EXPECT_EQ(plain.GetPhiE(), 66.0);
  EXPECT_EQ(plain.GetHeatingDays(), 0.0) << "no project city: no heating days";

  auto& bad = dynamic_cast<CCheckingMoistureCondensation&>(rule.m_items[2]);
  EXPECT_FALSE(bad.InitAttribsFromStatement()) << "a FILTER that is no text";
  EXPECT_EQ(bad.GetGroupList(), "外墙,阳台隔墙,屋顶");
}

TEST(CheckingMoisture, HeatingDaysOfTheProjectCity) {
  TWorkSet ws;
  ScopedValue<CCurEnvSetting*> env(TestSettings().env, &ws.m_curEnvSetting);
  CQxcsItem& city = ws.m_curEnvSetting.GetQXCS();
  ASSERT_TRUE(city.SetFieldText("v33_1", "132"));
  city.StrToDbl();
  CCheckingMoistureCondensation item;
  EXPECT_EQ(item.GetHeatingDays(), 132.0);
}

// ---- Rows over a small building ----

// One storey with a south wall (construction 1: plaster, polystyrene, concrete), a north wall
// (construction 2: the board outermost, no row) and an east wall (construction 3 of the 屋顶 group,
// standing in for a roof: the group only decides where the check looks). Construction 4 of the
// wall group is in the library but not used.
class CondensationBuilding : public ::testing::Test {
protected:
  void SetUp() override {
    UseShippedSaturationTable();
    ws.m_structLib.Clear();
    TItemGroup* walls = Group("外墙");
    TItemGroup* roofs = Group("屋顶");
    c.Make(*walls, 1, {{c.Mortar(), 20}, {c.Eps(), 50}, {c.Concrete(), 200}});
    c.Make(*walls, 2, {{c.Eps(), 50}, {c.Concrete(), 200}});
    c.Make(*roofs, 3, {{c.Mortar(), 20}, {c.Eps(), 30}, {c.Concrete(), 120}});
    c.Make(*walls, 4, {{c.Mortar(), 20}, {c.Eps(), 50}, {c.Plaster(), 20}});
    b().SetWorkSet(&ws);
    TestSettings().workSet = &ws;
    s = qb.AddStorey(1);
    room = qb.AddSpace(s);
    const double pi = std::numbers::pi;
    qb.AddWall(s, room, 0, 0, 10, 0, -pi / 2, Vesk::kSouth)->SetStructId(1);
    qb.AddWall(s, room, 0, 5, 8, 5, pi / 2, Vesk::kNorth)->SetStructId(2);
    qb.AddWall(s, room, 10, 0, 10, 5, 0, Vesk::kEast)->SetStructId(3);
  }
  // A west wall of construction 4.
  void UseLightWall() { qb.AddWall(s, room, 0, 0, 0, 5, std::numbers::pi, Vesk::kWest)->SetStructId(4); }
  void TearDown() override { TestSettings().workSet = nullptr; }

  SEBuilding& b() { return qb.Building(); }
  TItemGroup* Group(const char* name) {
    auto* g = new TItemGroup(name);
    g->SetParent(&ws.m_structLib);
    ws.m_structLib.AddTail(g);
    return g;
  }

  TWorkSet ws;
  QuantityBuilding qb;
  Constructions c;
  SEStorey* s = nullptr;
  SESpace* room = nullptr;
};

TEST_F(CondensationBuilding, RowsWithTheirFigures) {
  CReportRule rule;
  CCheckingMoistureCondensation& item = LoadItem(rule, 120, "FILTER = \"外墙，屋顶\";");
  ASSERT_TRUE(item.EvaluateAttrib(b()));
  CRItemCheckList rows;
  const Vesk::CheckStatus status = item.Validate(rows, &b());
  ASSERT_EQ(rows.Length(), 3) << "constructions 1 and 3; 2 cannot be judged, 4 is not used";
  EXPECT_EQ(rows[0].m_sTitle, "内部冷凝");
  EXPECT_EQ(rows[0].m_sRequire, "冷凝验算( ti=18.0, te=-8.5, φi=60.0%, φe=66.0%, Z=120.0 )");
  EXPECT_EQ(rows[0].m_status, status);
  const char* names[] = {"构造1", "构造3"};
  const long ids[] = {1, 3};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(names[i]);
    const CRItemCheck& row = rows[i + 1];
    EXPECT_EQ(row.m_sTitle, std::string("内部冷凝\\") + names[i]);
    TMatStruct* st = ws.m_structLib.GetStruct(ids[i], nullptr);
    std::unique_ptr<CCheckingMoistureItem> it(item.Checking(*st));
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(row.m_sValue, StrFormat("Ho.i=%.2f", it->m_dHoi));
    EXPECT_EQ(row.m_sRequire,
              StrFormat("Ho.i≥%.2f, θc=%.1f, Ho.e=%.2f, Ro.i=%.2f, Pi=%.0f, [Δω]=15%%, Ro=%.2f, Ps.c=%.2f, ρ0=30.000, δi=%.0fmm",
                        it->m_dHoiNeed, it->m_dThetaC, it->m_dHoe, it->m_dRoi, it->m_dPi, it->m_dRo, it->m_dPsc,
                        it->m_dDeltaI * 1000));
    const Vesk::CheckStatus expected = it->IsOK() ? Vesk::kCheckSatisfied : Vesk::kCheckFailed;
    EXPECT_EQ(row.m_status, expected);
    EXPECT_EQ(row.m_sResult, expected == Vesk::kCheckSatisfied ? "满足" : "不满足");
  }
}

TEST_F(CondensationBuilding, FailureWithTradeOffAndTheGroupsChecked) {
  // Little vapour resistance inside the board of construction 4: the wall fails; with a trade-off
  // allowed the failure may be offset. The rows list construction 1 (passes) and 4.
  UseLightWall();
  for (const char* tradeOff : {"0", "1"}) {
    SCOPED_TRACE(tradeOff);
    CReportRule rule;
    LoadItems(std::string("ITEM CheckingMoistureCondensation \"内部冷凝\" { FILTER = \"外墙\";"
                          " DECLARE \"采暖期天数\" Z; Z = 150; DECLARE \"室内计算相对湿度\" FI; FI = 80;"
                          " VALIDATE { REQ = 2; TradeOff = ") +
              tradeOff + "; DESC = \"冷凝\"; VALUE = 1; } }\n");
    auto& item = dynamic_cast<CCheckingMoistureCondensation&>(rule.m_items[0]);
    item.EvaluateSelfAttribFromRules();
    ASSERT_TRUE(item.EvaluateAttrib(b()));
    std::unique_ptr<CCheckingMoistureItem> it(item.Checking(*ws.m_structLib.GetStruct(4, nullptr)));
    ASSERT_NE(it, nullptr);
    ASSERT_FALSE(it->IsOK()) << "Ho.i " << it->m_dHoi << " need " << it->m_dHoiNeed;
    CRItemCheckList rows;
    const Vesk::CheckStatus want = std::string(tradeOff) == "1" ? Vesk::kCheckFailedTradeOff : Vesk::kCheckFailed;
    EXPECT_EQ(item.Validate(rows, &b()), want);
    ASSERT_EQ(rows.Length(), 3) << "only the wall group";
    EXPECT_EQ(rows[1].m_sTitle, "内部冷凝\\构造1");
    EXPECT_EQ(rows[1].m_status, Vesk::kCheckSatisfied);
    EXPECT_EQ(rows[2].m_sTitle, "内部冷凝\\构造4");
    EXPECT_EQ(rows[2].m_status, want);
  }
}

TEST_F(CondensationBuilding, HeaderOnlyWhenNothingCanBeJudged) {
  const struct Case {
    const char* what;
    double z;
    const char* filter;
  } cases[] = {
      {"no heating days", 0, "外墙,屋顶"},
      {"negative heating days", -5, "外墙,屋顶"},
      {"no used construction in the groups", 120, "阳台隔墙, 楼板"},
      {"an empty list", 120, " ，"},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.what);
    CReportRule rule;
    CCheckingMoistureCondensation& item = LoadItem(rule, cs.z, StrFormat("FILTER = \"%s\";", cs.filter));
    ASSERT_TRUE(item.EvaluateAttrib(b()));
    CRItemCheckList rows;
    EXPECT_EQ(item.Validate(rows, &b()), Vesk::kCheckNotNeeded);
    ASSERT_EQ(rows.Length(), 1);
    EXPECT_EQ(rows[0].m_status, Vesk::kCheckNotNeeded);
    EXPECT_EQ(rows[0].m_sResult, "不需要");
  }
}

// Without a saturation table the pressures are no numbers: the rows give no verdict rather than
// one that could pass for a result.
TEST_F(CondensationBuilding, NoSaturationTableNoVerdict) {
  ScopedAppRoot nowhere("/nonexistent-installation");
  ScopedValue<CVaporPressCal> table(g_VPCal, CVaporPressCal());
  AdsOutCapture out;
  CReportRule rule;
  CCheckingMoistureCondensation& item = LoadItem(rule, 120);
  ASSERT_TRUE(item.EvaluateAttrib(b()));
  CRItemCheckList rows;
  EXPECT_EQ(item.Validate(rows, &b()), Vesk::kCheckUnknown);
  ASSERT_EQ(rows.Length(), 3);
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(rows[i].m_status, Vesk::kCheckUnknown);
    EXPECT_EQ(rows[i].m_sResult, SVeskUtil::GetCheckStatus(Vesk::kCheckUnknown));
  }
  EXPECT_NE(out.Text().find("VaporPress.dbf"), std::string::npos) << out.Text();
}

TEST_F(CondensationBuilding, RequirementZeroGivesNothing) {
  CReportRule rule;
  LoadItems("ITEM CheckingMoistureCondensation \"内部冷凝\" { DECLARE \"采暖期天数\" Z; Z = 120;"
            " VALIDATE { REQ = 0; TradeOff = 0; VALUE = 1; } }\n");
  auto& item = dynamic_cast<CCheckingMoistureCondensation&>(rule.m_items[0]);
  ASSERT_TRUE(item.EvaluateAttrib(b()));
  CRItemCheckList rows;
  EXPECT_EQ(item.Validate(rows, &b()), Vesk::kCheckNotNeeded);
  EXPECT_EQ(rows.Length(), 0);
}

TEST_F(CondensationBuilding, NoWorkingSetNoRows) {
  CReportRule rule;
  CCheckingMoistureCondensation& item = LoadItem(rule, 120);
  b().SetWorkSet(nullptr);
  XList<CCheckingMoistureItem> items(1);
  item.Checking(items, b());
  EXPECT_EQ(items.Length(), 0);
}

TEST(CheckingMoisture, FactoryKey) {
  CReportRule rule;
  LoadItems("ITEM checkingmoisturecondensation \"内部冷凝\" { }\n");
  EXPECT_NE(dynamic_cast<CCheckingMoistureCondensation*>(&rule.m_items[0]), nullptr);
}

} // namespace
