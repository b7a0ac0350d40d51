// ConstructionTablesTest.cpp - section "Construction": layer tables of fixture constructions against
// the relations of GB 50176 worked out here (R = δ/(λα), D = R·S, R0 = Ri + ΣR + Re, K = 1/R0), the
// derived rows and their conditions, the writer chosen by the Chinese name, the truth tables of
// WantsSection and NeedsCheckRows, the list and average tables against shares and Σ K·share worked
// out here, the linear-bridge table and the thermal method put back after the girder collection.
#include "report/CEnergyReport.h"
#include "envelope/CConstructTableReport.h"
#include "envelope/CDoorConstructionReport.h"
#include "envelope/CMaterialReport.h"
#include "envelope/CStructSummaryReport.h"
#include "envelope/ConstructionLisp.h"

#include "core/model/QuantityFixture.h"
#include "core/rules/ItemTestUtil.h"
#include "report/writer/WriterTestSupport.h"
#include "support/ScopedGlobals.h"

#include "app/CurWorkSet.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/language/CRExpress.h"
#include "library/CLinearThermalType.h"
#include "library/TItemGroup.h"
#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "model/SCalMeanValue.h"
#include "model/SCalItem.h"
#include "model/SEDoor.h"
#include "model/SELinearThermal.h"
#include "model/SEWall.h"
#include "rules/means/CLinTherItems.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CStructDatEx.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "cad/AcApDocManager.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcutResbuf.h"
#include "cad/EdLisp.h"
#include "base/AdsOut.h"
#include "cad/AdsCodes.h"
#include "cad/EdObjectTokens.h"
#include "office/WordDocument.h"
#include "office/WordRange.h"
#include "office/WordTable.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using writertest::TempFolder;

namespace {

// One layer of a fixture construction: thickness mm, λ W/(m·K), S W/(m²·K), α, density kg/m³.
struct SLayer {
  const char* name;
  int mm;
  double lambda, s, alpha, density;
};

std::string F(double v, int decimals) { return StrFormat("%.*f", decimals, v); }

class ConstructionTablesTest : public writertest::WriterTest {
protected:
  void SetUp() override {
    WriterTest::SetUp();
    m_previous = GetCurWorkSet();
    SetCurWorkSet(&m_ws);
    m_ws.SetThermalMethod(0);
    m_qb.Building().SetWorkSet(&m_ws);
    m_report = std::make_unique<CEnergyReport>(&m_qb.Building(), &m_rule, 0);
    ASSERT_TRUE(m_report->m_writer.Open(writertest::MakeReportTemplate(m_dir)));
  }
  void TearDown() override {
    m_report.reset();
    SetCurWorkSet(m_previous);
    for (TMaterial* m : m_mats)
      delete m;
    WriterTest::TearDown();
  }
  office::Document& Doc() { return *m_report->m_writer.GetDocument(); }
  void NewSection() {
    m_report->m_writer.GoToEnd();
    m_report->m_writer.TypeText("\r\n");
  }
  std::vector<std::string> Table(int index) {
    std::vector<std::string> rows;
    const office::Table t = Doc().TableItem(index);
    for (int r = 1; r <= t.RowCount(); ++r) {
      std::string line;
      for (int c = 1; c <= t.CellCount(r); ++c) {
        std::string cell;
        try {
          cell = t.CellText(r, c);
        } catch (const std::exception&) {
          continue; // covered by a merged cell
        }
        line += (line.empty() && c == 1 ? "" : "|") + cell;
      }
      rows.push_back(line);
    }
    return rows;
  }
  std::vector<std::string> LastTable() { return Doc().TableCount() ? Table(Doc().TableCount()) : std::vector<std::string>{}; }

  // A construction of the group `group` (also its category) with the layers; K and D stored as the
  // layers give them unless `k` is given (entered K and D).
  TMatStruct* AddStruct(const char* group, int id, const std::vector<SLayer>& layers, double k = -1, double d = -1) {
    TItemGroup* grp = m_ws.m_structLib.GetStructGroup(group);
    if (!grp) {
      grp = new TItemGroup(group);
      grp->SetParent(&m_ws.m_structLib);
      m_ws.m_structLib.AddTail(grp);
    }
    auto* st = new TMatStruct(StrFormat("构造%d", id));
    st->SetIdText(std::to_string(id));
    st->SetParent(grp);
    st->SetUsageName(group);
    grp->AddTail(st);
    for (const SLayer& l : layers) {
      auto* m = new TMaterial(l.name);
      m->SetId(std::to_string(100 + m_mats.size()));
      m->SetConductivity(l.lambda);
      m->SetHeatStoreCoef(l.s);
      m->SetDensity(l.density);
      m_mats.push_back(m);
      TMatLayer layer;
      layer.SetMatId(m->GetId());
      layer.SetThick(l.mm);
      layer.SetAdjust(l.alpha);
      layer.SetMaterial(m, false);
      st->GetLayers().AddTail(layer);
    }
    if (k < 0) {
      st->SetUValue(st->CalcK());
      st->SetDValue(std::round(st->GetLayers().CalInertiaIndex() * 1000) / 1000);
    } else {
      st->SetUValue(k);
      st->SetDValue(d);
    }
    return st;
  }

  // The first item of a rule text, evaluated.
  CReportItem& Item(const std::string& text) {
    m_rules.push_back(std::make_unique<CReportRule>());
    CReportRule& rule = *m_rules.back();
    (void)rule;
    LoadItems(text + "\n");
    rule.m_items[0].EvaluateSelfAttribFromRules();
    return rule.m_items[0];
  }

  TempFolder m_dir;
  CReportRule m_rule;
  std::vector<std::unique_ptr<CReportRule>> m_rules;
  TWorkSet m_ws;
  TWorkSet* m_previous = nullptr;
  QuantityBuilding m_qb;
  std::unique_ptr<CEnergyReport> m_report;
  std::vector<TMaterial*> m_mats;
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
};

// Mortar, extruded polystyrene (α 1.10), reinforced concrete and a film thinner than 1 mm.
const std::vector<SLayer> kWallLayers = {
    {"水泥砂浆", 20, 0.93, 11.37, 1.0, 1800},
    {"挤塑聚苯板", 60, 0.030, 0.54, 1.10, 30},
    {"钢筋混凝土", 200, 1.74, 17.20, 1.0, 2500},
    {"隔汽膜", 0, 0.17, 3.0, 1.0, 1000},
};

} // namespace

TEST_F(ConstructionTablesTest, layer_table_of_a_wall_against_gb50176_relations) {
  TMatStruct* st = AddStruct("外墙", 101, kWallLayers);
  CReportItem& item = Item("ITEM Construction \"外墙构造\" { TITLE = \"外墙\"; ListProps = 7; LIST = 1; CHECK = 1; "
                           "VALIDATE { REQ = 2; REF = \"条文\"; DESC = \"K≤[LK]\"; VALUE = \"[LK]\"; } }");
  CConstructTableReport writer(m_report.get());
  writer.TakeItemPrecisions(item);
  writer.SetStructCount(1);
  NewSection();
  writer.AddLayerTable(*st, item, nullptr, true);
  const std::vector<std::string> t = LastTable();

  std::vector<std::string> want;
  double sumR = 0, sumD = 0;
  int thick = 0;
  for (const SLayer& l : kWallLayers) {
    const double r = l.mm * 0.001 / (l.lambda * l.alpha);
    const double d = r * l.s * l.alpha;
    sumR += r;
    sumD += d;
    thick += l.mm;
    if (l.mm < 1)
      want.push_back(StrFormat("%s|－|－|－|－|%s|%s", l.name, F(r, 3), F(d, 3)));
    else
      want.push_back(StrFormat("%s|%d|%s|%s|%s|%s|%s", l.name, l.mm, F(l.lambda, 3), F(l.s, 3), F(l.alpha, 2),
                               F(r, 3), F(d, 3)));
  }
  const double r0 = 0.11 + sumR + 0.04; // Ri + ΣR + Re of an external wall
  want.push_back(StrFormat("各层之和∑|%d|－|－|－|%s|%s", thick, F(sumR, 3), F(sumD, 2)));
  want.push_back("传热阻R=0.15+∑R|" + F(r0, 3));
  want.push_back("传热系数K=1/(0.15+∑R)|" + F(1 / r0, 2));
  want.push_back("标准依据|条文");
  ASSERT_GE(t.size(), 2u + want.size() + 2);
  EXPECT_NE(t[0].find("由外到内"), std::string::npos) << t[0];
  EXPECT_NE(t[0].find("热惰性指标"), std::string::npos) << t[0];
  EXPECT_NE(t[1].find("D=R*S"), std::string::npos) << t[1];
  for (size_t i = 0; i < want.size(); ++i)
    EXPECT_EQ(t[i + 2], want[i]) << i;
  EXPECT_EQ(t.back(), "结论|未知结论");
  EXPECT_EQ(t.size(), 2 + want.size() + 2);
  EXPECT_EQ(writer.GetMergedStatus(), -2);
}

// A layer table going over a page takes its last two layers with it to the page of its sums, its K
// and its check: the page it goes on to never holds its header over those rows alone. Rows: the two
// header rows, four layers (3-6), the sums (7), the resistance (8), K (9) and the check (10-12).
TEST_F(ConstructionTablesTest, a_layer_tables_sums_go_over_a_page_with_its_last_layers) {
  TMatStruct* st = AddStruct("外墙", 101, kWallLayers);
  CReportItem& item = Item("ITEM Construction \"外墙构造\" { TITLE = \"外墙\"; ListProps = 7; LIST = 1; CHECK = 1; "
                           "VALIDATE { REQ = 2; REF = \"条文\"; DESC = \"K≤[LK]\"; VALUE = \"[LK]\"; } }");
  CConstructTableReport writer(m_report.get());
  writer.TakeItemPrecisions(item);
  writer.SetStructCount(1);
  NewSection();
  writer.AddLayerTable(*st, item, nullptr, true);
  const office::Table t = Doc().TableItem(Doc().TableCount());
  ASSERT_EQ(t.RowCount(), 12);
  std::vector<int> kept;
  for (int r = 1; r <= t.RowCount(); ++r) // its last cell: the header's first continues a merge
    if (t.CellRange(r, t.CellCount(r)).KeepWithNext())
      kept.push_back(r);
  EXPECT_EQ(kept, (std::vector<int>{1, 2, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_FALSE(t.AllowRowBreak());
}

TEST_F(ConstructionTablesTest, derived_rows_follow_their_conditions) {
  const std::vector<SLayer> one = {{"钢筋混凝土", 200, 1.74, 17.20, 1.0, 2500}};
  const std::vector<SLayer> insulated = {{"水泥砂浆", 20, 0.93, 11.37, 1.0, 1800},
                                         {"挤塑聚苯板", 40, 0.030, 0.54, 1.2, 30},
                                         {"垫层甲", 50, 1.159, 11.0, 1.0, 2000},
                                         {"垫层乙", 50, 1.16, 11.0, 1.0, 2000},
                                         {"钢筋混凝土", 100, 1.74, 17.20, 1.0, 2500}};
  // The mortar's λα 0.93 counts in the insulation sum, the concrete's 1.74 does not; by full value,
  // 1.159 lies below 1.16 and counts though it reads 1.16 at two decimals, 1.16 itself does not.
  const double insR = 0.02 / 0.93 + 0.04 / (0.03 * 1.2) + 0.05 / 1.159;
  struct Case {
    const char* what;
    const char* group;
    std::vector<SLayer> layers;
    double k, d; // entered K and D (-1: as the layers give them)
    std::string item;
    std::vector<std::string> rows; // the rows after the layers' sum (label|value)
  };
  const Case cases[] = {
      {"entered K and D: the 修正后 pair and an empty reason", "楼板", one, 0.45, 3.0,
       "ITEM Construction \"楼板构造\" { ListProps = 5; LIST = 1; }",
       {"传热系数K=1/(0.22+∑R)|" + F(1 / (0.22 + 0.2 / 1.74), 2), "修正后K, D|K = 0.45, D = 3.00", "修正原因|"}},
      {"entered with R listed", "楼板", one, 0.45, 3.0, "ITEM Construction \"楼板构造\" { ListProps = 7; LIST = 1; }",
       {}},
      {"a K never entered reads －", "楼板", one, 0.0, 3.0,
       "ITEM Construction \"楼板构造\" { ListProps = 4; LIST = 1; }", {"修正后K, D|K = －, D = 3.00", "修正原因|"}},
      {"non-perimeter ground: insulation sum, its own K label", "非周边地面", insulated, -1, -1,
       "ITEM Construction \"非周边地面构造\" { ListProps = 1; LIST = 1; }", {}},
      {"perimeter ground: its own K label", "周边地面", insulated, -1, -1,
       "ITEM Construction \"周边地面构造\" { ListProps = 1; LIST = 1; }", {}},
      {"200 kg/m² is heavy", "楼板", {{"混凝土", 100, 1.74, 17.2, 1.0, 2000}}, -1, -1,
       "ITEM Construction \"楼板构造\" { ListProps = 4; LIST = 1; OTHERFLAG = 8; }", {"面密度|200.00(重质结构)"}},
      {"199.99999 kg/m² is light", "楼板", {{"混凝土", 100, 1.74, 17.2, 1.0, 1999.9999}}, -1, -1,
       "ITEM Construction \"楼板构造\" { ListProps = 4; LIST = 1; OTHERFLAG = 8; }", {"面密度|200.00(轻质结构)"}},
  };
  int id = 200;
  for (const Case& c : cases) {
    TMatStruct* st = AddStruct(c.group, ++id, c.layers, c.k, c.d);
    CReportItem& item = Item(c.item);
    CConstructTableReport writer(m_report.get());
    writer.TakeItemPrecisions(item);
    writer.SetStructCount(2);
    NewSection();
    writer.AddLayerTable(*st, item, nullptr, false);
    const std::vector<std::string> t = LastTable();
    size_t sum = 0;
    while (sum < t.size() && t[sum].rfind("各层之和∑", 0) != 0)
      ++sum;
    ASSERT_LT(sum, t.size()) << c.what;
    const std::vector<std::string> rows(t.begin() + sum + 1, t.end());
    const std::string what = c.what;
    if (what.find("R listed") != std::string::npos) {
      const double r = 0.2 / 1.74;
      ASSERT_EQ(rows.size(), 4u) << what;
      EXPECT_EQ(rows[2], "修正后R, K, D|R= " + F(1 / 0.45, 3) + ",  K = 0.45, D = 3.00") << what;
      EXPECT_EQ(rows[0], "传热阻R=0.22+∑R|" + F(r + 0.22, 3)) << what;
    } else if (what.find("ground") != std::string::npos) {
      ASSERT_EQ(rows.size(), 2u) << what;
      EXPECT_EQ(rows[0], "保温层∑R\rR为λ*α<1.16的材料热阻|" + F(insR, 3)) << what;
      const bool perimeter = std::string(c.group) == "周边地面";
      EXPECT_EQ(rows[1].substr(0, rows[1].find('|')),
                perimeter ? "传热系数K=1/(1/0.52+∑R)" : "传热系数K=1/(1/0.30+∑R)")
          << what;
    } else {
      EXPECT_EQ(rows, c.rows) << what;
    }
  }
}

namespace {

// A bridge of ψ (W/(m·K)) over `length` m, counted once.
SELinearThermal* Bridge(double psi, double length) {
  auto* b = new SELinearThermal;
  b->SetType(CLinearThermalType::Wall2Roof);
  b->SetTran(psi);
  b->SetLine(XLine(XPoint(0, 0), XPoint(length, 0)));
  return b;
}

// An item of the construction `id`: area (m²), K, its bridges as (ψ, length) pairs.
SCalItem* BridgedItem(int id, double area, double k, std::initializer_list<std::pair<double, double>> bridges) {
  auto* item = new SCalItem;
  item->m_iStructId = id;
  item->m_dWeight = area;
  item->m_dK = k;
  item->m_dValue2 = 3.0;
  for (const auto& [psi, length] : bridges)
    item->m_linearThermals.Append(Bridge(psi, length));
  return item;
}

// The value of the first row whose label is `label`; empty when none.
std::string RowValue(const std::vector<std::string>& rows, const std::string& label) {
  for (const std::string& r : rows)
    if (r.rfind(label + "|", 0) == 0)
      return r.substr(label.size() + 1);
  return {};
}

} // namespace

// The row "考虑线性热桥后的K": the mean K plus the bridges' heat Σ ψ·l over the area, in the layer
// table of a single construction and in the average table of several.
TEST_F(ConstructionTablesTest, linear_bridge_row_adds_the_bridges_heat_over_the_area) {
  const std::vector<SLayer> concrete = {{"钢筋混凝土", 200, 1.74, 17.2, 1.0, 2500}};
  TMatStruct* a = AddStruct("外墙", 611, concrete, 0.8, 3.0);
  AddStruct("外墙", 612, concrete, 1.0, 3.0);
  CReportItem& item = Item("ITEM Construction \"外墙构造\" { ListProps = 1; LIST = 1; }");
  {
    // 30 m² of K 0.8 with 0.5 × 4 + 0.25 × 6 = 3.5 W/K: 0.8 + 3.5 / 30 = 0.917.
    SCalMeanValue mean;
    mean.Append(BridgedItem(611, 30.0, 0.8, {{0.5, 4.0}, {0.25, 6.0}}));
    CConstructTableReport writer(m_report.get());
    writer.TakeItemPrecisions(item);
    writer.SetStructCount(1);
    writer.SetLinearBridges(true);
    NewSection();
    writer.AddLayerTable(*a, item, &mean, false);
    EXPECT_EQ(RowValue(LastTable(), "考虑线性热桥后的K"), "0.80 + 3.50/30.00 = 0.92");
  }
  {
    // With 20 m² of K 1.0 and 0.5 × 2 = 1 W/K more: mean K (24 + 20) / 50 = 0.88, 0.88 + 4.5 / 50.
    SCalMeanValue mean;
    mean.Append(BridgedItem(611, 30.0, 0.8, {{0.5, 4.0}, {0.25, 6.0}}));
    mean.Append(BridgedItem(612, 20.0, 1.0, {{0.5, 2.0}}));
    CConstructTableReport writer(m_report.get());
    writer.TakeItemPrecisions(item);
    writer.SetStructCount(2);
    writer.SetLinearBridges(true);
    NewSection();
    writer.WriteAverageTable(mean, item, 2, -1, true);
    EXPECT_EQ(RowValue(LastTable(), "考虑线性热桥后的K"), "0.88 + 4.50/50.00 = 0.97");
  }
}

TEST_F(ConstructionTablesTest, added_resistance_row_only_above_0_001) {
  for (const double exR : {0.001, 0.15}) {
    TMatStruct* st = AddStruct("屋顶", exR > 0.01 ? 301 : 302, {{"钢筋混凝土", 120, 1.74, 17.2, 1.0, 2500}});
    auto* ex = new CStructDatEx(st->GetId(), 1);
    ex->SetExR(StrFormat("%.3f(空气层)", exR));
    st->SetExData(ex);
    CReportItem& item = Item("ITEM Construction \"屋顶构造\" { ListProps = 1; LIST = 1; }");
    CConstructTableReport writer(m_report.get());
    writer.TakeItemPrecisions(item);
    NewSection();
    writer.AddLayerTable(*st, item, nullptr, false);
    const std::vector<std::string> t = LastTable();
    bool found = false;
    for (const std::string& row : t)
      if (row.rfind("附加热阻", 0) == 0) {
        found = true;
        EXPECT_EQ(row.substr(row.rfind('|') + 1), F(st->GetExR(), 2)) << row;
      }
    EXPECT_EQ(found, st->GetExR() > 0.001) << exR;
  }
}

// The summer rows of a construction the sun heats, against GB 50176's periodic heat transfer for a
// single layer thick enough (D ≥ 1) to be its own surfaces: Y = S on both sides, so
// ν0 = 0.9·e^(D/√2)·(S + αi)/(2S)·(S + αe)/αe and
// ξ0 = [40.5·D − arctan(αi/(αi + S·√2)) + arctan(S/(S + αe·√2))]/15 (degrees to hours), and
// β = 8.7·ρ/(K·ν0). The rows stand only under the standard's flag 2048 and only for walls and roofs;
// the data-source row follows whenever the construction carries that text.
TEST_F(ConstructionTablesTest, periodic_rows_under_the_standards_flag_and_the_data_source_row) {
  const double lambda = 1.74, s = 17.2, mm = 200, rho = 0.7;
  const double r = mm * 0.001 / lambda, d = r * s;
  ASSERT_GE(d, 1.0);
  const double ai = 8.7, ae = 19.0, deg = 180.0 / std::numbers::pi;
  const double v0 = 0.9 * std::exp(d / std::numbers::sqrt2) * (s + ai) / (2 * s) * (s + ae) / ae;
  const double xi0 = (40.5 * d - deg * std::atan(ai / (ai + s * std::numbers::sqrt2)) +
                      deg * std::atan(s / (s + ae * std::numbers::sqrt2))) /
                     15;
  const double wallK = 1 / (0.11 + r + 0.04);
  const std::vector<std::string> periodic = {"衰减度ν|" + F(v0, 2), "延迟时间ξ|" + F(xi0, 2) + " h",
                                             "衰减倍数β|" + F(8.7 * rho / (wallK * v0), 2)};
  struct Case {
    const char* what;
    const char* group;
    bool flag;
    const char* source;
    bool rows;
    bool noK; // K never entered (stored as 0)
  };
  const Case cases[] = {
      {"wall under the flag, with its data source", "外墙", true, "《墙体材料手册》", true, false},
      {"wall under the flag, no data source", "外墙", true, "", true, false},
      {"balcony partition under the flag", "阳台隔墙", true, "", true, false},
      {"roof without the flag", "屋顶", false, "实测", false, false},
      {"floor under the flag: not heated by the sun", "楼板", true, "", false, false},
      {"wall whose K was never entered: no decrement ratio", "外墙", true, "", true, true},
  };
  int id = 400;
  for (const Case& c : cases) {
    CVesStdSetting::g_stdSet.SetOtherFlag(2048, c.flag ? 1 : 0);
    TMatStruct* st = c.noK ? AddStruct(c.group, ++id, {{"钢筋混凝土", 200, lambda, s, 1.0, 2500}}, 0.0, d)
                         : AddStruct(c.group, ++id, {{"钢筋混凝土", 200, lambda, s, 1.0, 2500}});
    st->SetRou(rho);
    st->SetRemark(c.source);
    CReportItem& item = Item("ITEM Construction \"构造\" { ListProps = 1; LIST = 1; }");
    CConstructTableReport writer(m_report.get());
    writer.TakeItemPrecisions(item);
    writer.SetStructCount(2);
    NewSection();
    writer.AddLayerTable(*st, item, nullptr, false);
    const std::vector<std::string> t = LastTable();
    size_t k = 0;
    while (k < t.size() && t[k].rfind("传热系数K", 0) != 0)
      ++k;
    ASSERT_LT(k, t.size()) << c.what;
    std::vector<std::string> want;
    if (c.rows) {
      // The rows are for the wall's own K: the same construction under another group name has
      // other surface resistances, so only walls are checked against wallK.
      if (c.noK)
        want = {periodic[0], periodic[1], "衰减倍数β|－"};
      else if (std::string(c.group) == "外墙")
        want = periodic;
      else
        want = {"衰减度ν|" + F(v0, 2), "延迟时间ξ|" + F(xi0, 2) + " h"};
    }
    if (*c.source)
      want.push_back(std::string("数据来源|") + c.source);
    // The entered-K rows of a construction whose K was typed in are not under test here.
    std::vector<std::string> got;
    for (size_t r = k + 1; r < t.size(); ++r)
      if (t[r].rfind("修正", 0) != 0)
        got.push_back(t[r]);
    if (c.rows && std::string(c.group) != "外墙") {
      ASSERT_EQ(got.size(), 3u + (*c.source ? 1 : 0)) << c.what;
      EXPECT_EQ(got[2].rfind("衰减倍数β|", 0), 0u) << c.what;
      got.erase(got.begin() + 2);
    }
    EXPECT_EQ(got, want) << c.what;
  }
}

TEST_F(ConstructionTablesTest, wants_section_and_check_rows_truth_tables) {
  struct Case {
    int list, check, structs, req;
    bool kind1, kind2, rows1, rows2;
  };
  const Case cases[] = {
      // LIST 1 CHECK 0: several constructions give both parts and the trailer under the average.
      {1, 0, 2, 2, true, true, false, true},
      {1, 0, 1, 2, true, false, true, false},
      {1, 1, 2, 2, true, false, true, false},
      {1, 3, 2, 2, true, true, true, false},
      {0, 0, 1, 2, false, true, false, true},
      {0, 1, 3, 2, false, true, true, false},
      {1, 0, 2, 0, true, true, false, false}, // no requirement, no trailer
  };
  for (const Case& c : cases) {
    CReportItem& item = Item(StrFormat("ITEM Construction \"挑空楼板构造\" { LIST = %d; CHECK = %d; "
                                       "VALIDATE { REQ = %d; REF = \"条文\"; DESC = \"d\"; VALUE = \"[LK]\"; } }",
                                       c.list, c.check, c.req));
    CConstructTableReport writer(m_report.get());
    writer.SetStructCount(c.structs);
    const std::string what = StrFormat("LIST %d CHECK %d n %d REQ %d", c.list, c.check, c.structs, c.req);
    EXPECT_EQ(writer.WantsSection(item, 1), c.kind1) << what;
    EXPECT_EQ(writer.WantsSection(item, 2), c.kind2) << what;
    EXPECT_EQ(writer.NeedsCheckRows(item, 1, -1), c.rows1) << what;
    EXPECT_EQ(writer.NeedsCheckRows(item, 2, -1), c.rows2) << what;
    // The wall writer: with linear bridges and one construction the average and its trailer are
    // wanted when LIST is 1 and CHECK 0, and no trailer under the layer table.
    CWallConstructTableReport wall(m_report.get());
    wall.SetStructCount(1);
    wall.SetLinearBridges(true);
    if (c.list == 1 && c.check == 0) {
      EXPECT_TRUE(wall.WantsSection(item, 2)) << what;
      EXPECT_EQ(wall.NeedsCheckRows(item, 2, -1), c.req != 0) << what;
      EXPECT_FALSE(wall.NeedsCheckRows(item, 1, -1)) << what;
    }
  }
}

namespace {

// A storey of two rooms behind four walls, 3 m high: south 10 m and north 10 m of construction 501,
// east 6 m of 502, west 6 m of 502.
void AddWalls(QuantityBuilding& qb) {
  SEStorey* s = qb.AddStorey(1);
  SESpace* room = qb.AddSpace(s, "卧室", true, 60.0);
  const double pi = std::numbers::pi;
  qb.AddWall(s, room, 0, 0, 10, 0, -pi / 2, Vesk::kSouth)->SetStructId(501);
  qb.AddWall(s, room, 10, 6, 0, 6, pi / 2, Vesk::kNorth)->SetStructId(501);
  qb.AddWall(s, room, 10, 0, 10, 6, 0, Vesk::kEast)->SetStructId(502);
  qb.AddWall(s, room, 0, 6, 0, 0, pi, Vesk::kWest)->SetStructId(502);
}

} // namespace

TEST_F(ConstructionTablesTest, base_writer_average_table_shares_and_weighted_k) {
  // Two wall constructions averaged by area: the shares and Σ K·share worked out here.
  TMatStruct* a = AddStruct("外墙", 501, {{"钢筋混凝土", 200, 1.74, 17.2, 1.0, 2500}, {"挤塑聚苯板", 50, 0.03, 0.54, 1.1, 30}});
  TMatStruct* b = AddStruct("外墙", 502, {{"钢筋混凝土", 200, 1.74, 17.2, 1.0, 2500}, {"挤塑聚苯板", 30, 0.03, 0.54, 1.1, 30}});
  AddWalls(m_qb);
  CReportItem& item = Item("ITEM Construction \"外墙\" { ListProps = 1; LIST = 1; CHECK = 0; "
                           "VALIDATE { REQ = 2; REF = \"条文\"; DESC = \"K≤[LK]\"; VALUE = \"[LK]\"; } }");
  CConclusionRowList rows;
  NewSection();
  const int before = Doc().TableCount();
  WriteConstructionSection(*m_report, item, rows, 2);
  ASSERT_EQ(Doc().TableCount(), before + 3) << "two layer tables and the average table";
  const std::vector<std::string> t = LastTable();
  const double areaA = 2 * 10 * 3.0, areaB = 2 * 6 * 3.0, total = areaA + areaB;
  const double kA = a->GetUValue(0), kB = b->GetUValue(0);
  const double mean = kA * areaA / total + kB * areaB / total;
  ASSERT_EQ(t.size(), 1u + 2 + 1 + 3) << t.size();
  EXPECT_EQ(t[0], "构造名称|面积(m2)|面积所占比例|传热系数K\rW / (㎡K)");
  EXPECT_EQ(t[1], StrFormat("构造501|%s|%s|%s", F(areaA, 2), F(areaA / total, 3), F(kA, 2)));
  EXPECT_EQ(t[2], StrFormat("构造502|%s|%s|%s", F(areaB, 2), F(areaB / total, 3), F(kB, 2)));
  EXPECT_EQ(t[3], StrFormat("合计|%s|1.000|%s", F(total, 2), F(mean, 2)));
  EXPECT_EQ(t[6], "结论|未知结论");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->m_status, -2);
  EXPECT_EQ(rows[0]->m_sName, "外墙");
}

// The list of a plain stack of constructions (no weighted items): its total is Σ K·share over the
// shares of the group's area (south and north 60 m² of 501, east and west 36 m² of 502: 0.625 and
// 0.375); a construction whose K was never entered makes that total no figure rather than counting
// its K as 0.
TEST_F(ConstructionTablesTest, plain_stack_total_is_no_figure_when_a_construction_has_no_k) {
  const std::vector<SLayer> layers = {{"钢筋混凝土", 200, 1.74, 17.2, 1.0, 2500}};
  TMatStruct* a = AddStruct("外墙", 501, layers, 0.5, 3.0);
  TMatStruct* b = AddStruct("外墙", 502, layers, 0.4, 3.0);
  AddWalls(m_qb);
  CReportItem& item = Item("ITEM Construction \"外墙构造\" { ListProps = 1; LIST = 1; }");
  for (const double kB : {0.4, 0.0}) {
    SCOPED_TRACE(kB);
    b->SetUValue(kB);
    CConstructTableReport writer(m_report.get());
    writer.TakeItemPrecisions(item);
    DStack<TMatStruct> used;
    used.Append(a);
    used.Append(b);
    NewSection();
    writer.WriteListTable(used, item);
    const std::vector<std::string> t = LastTable();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[2].substr(t[2].rfind('|') + 1), kB > 0 ? "0.40" : "－");
    const double total = 0.625 * 0.5 + 0.375 * kB;
    EXPECT_EQ(t[3], kB > 0 ? "合计|96.00|1.00|" + F(total, 2) : std::string("合计|96.00|1.00|－"));
  }
}

// Thermal method 7 reads the standard's coefficient table at the standard's external-wall K limit
// (0.6 from its rule file; table mode 0), not at the scaled mean: walls of K 0.4 under a table of
// 1.1 at K 0.4 to 1.3 at K 0.8 take 1.1 + 0.2·(0.6 − 0.4)/0.4 = 1.2 (read at the scaled mean,
// 1.2 × 0.4 = 0.48, it would be 1.14).
TEST_F(ConstructionTablesTest, method_7_reads_the_coefficient_at_the_standards_wall_limit) {
  writertest::TempFolder install;
  auto write = [&](const std::string& rel, const std::string& utf8) {
    std::string cp936;
    ASSERT_TRUE(Cp936FromUtf8(utf8, cp936));
    std::filesystem::create_directories(std::filesystem::path(install.File(rel)).parent_path());
    ASSERT_TRUE(WriteFileAtomic(install.File(rel), cp936));
  };
  write("SYS/STD/test.rul", "RK-VESK-STD VERSION 1\n"
                            "ITEM WallLimit \"外墙限值\" { DECLARE \"限值-外墙K\" KL PREC 2; KL = 0.6; }\n");
  write("SYS/STD/coef.xml", "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<LinearThermalLib Code=\"3\">\n"
                            "  <Group Type=\"外保温\">\n"
                            "    <Item Index=\"普通窗\"><Data Thick=\"0.4\" Tran=\"1.1\"/><Data Thick=\"0.8\" Tran=\"1.3\"/></Item>\n"
                            "    <Item Index=\"凸窗\"><Data Thick=\"0.4\" Tran=\"1.2\"/><Data Thick=\"0.8\" Tran=\"1.4\"/></Item>\n"
                            "  </Group>\n</LinearThermalLib>\n");
  write("SYS/STD/t.std", "[节能评估]\n规定指标=test.rul\n[热桥设置]\n线性热桥修正系数文件=coef.xml\n"
                         "线性热桥查表=0\n线性热桥凸窗比=0.3\n");
  ScopedAppRoot root(install.Path());
  ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(install.File("SYS/STD/t.std")));
  const std::vector<SLayer> layers = {{"钢筋混凝土", 200, 1.74, 17.2, 1.0, 2500}};
  AddStruct("外墙", 501, layers, 0.4, 3.0);
  AddStruct("外墙", 502, layers, 0.4, 3.0);
  AddWalls(m_qb);
  m_ws.SetThermalMethod(7);
  // The bridges by coefficient, not entered one by one.
  m_ws.m_curEnvSetting.SetConsiderRQ(CCurEnvSetting::YN_NO);
  ASSERT_EQ(GetCurEnvSetting().GetConsiderRQ(), CCurEnvSetting::YN_NO);
  CReportItem& item = Item("ITEM Construction \"外墙\" { ListProps = 1; LIST = 1; CHECK = 0; "
                           "VALIDATE { REQ = 2; REF = \"条文\"; DESC = \"K≤[LK]\"; VALUE = \"[LK]\"; } }");
  CConclusionRowList rows;
  NewSection();
  WriteConstructionSection(*m_report, item, rows, 2);
  const std::vector<std::string> t = LastTable();
  const auto row = std::find_if(t.begin(), t.end(), [](const std::string& r) { return r.rfind("考虑线性热桥后的K", 0) == 0; });
  ASSERT_NE(row, t.end()) << ::testing::PrintToString(t);
  EXPECT_EQ(*row, "考虑线性热桥后的K|0.40 * 1.20 = 0.48");
}

TEST_F(ConstructionTablesTest, writer_chosen_by_chinese_name_and_wall_orientations) {
  AddStruct("外墙", 501, {{"钢筋混凝土", 200, 1.74, 17.2, 1.0, 2500}, {"挤塑聚苯板", 50, 0.03, 0.54, 1.1, 30}});
  AddStruct("外墙", 502, {{"钢筋混凝土", 200, 1.74, 17.2, 1.0, 2500}, {"挤塑聚苯板", 30, 0.03, 0.54, 1.1, 30}});
  AddWalls(m_qb);
  // The wall writer by the name "外墙构造" whatever the title: the orientation lines 南向, 北向,
  // 东向, 西向 and 总体, the component-type column.
  CReportItem& item = Item("ITEM Construction \"外墙构造\" { TITLE = \"外墙显示名\"; GROUP = \"外墙\"; ListProps = 1; LIST = 1; CHECK = 0; "
                           "VALIDATE { REQ = 2; REF = \"条文\"; DESC = \"K≤[LK]\"; VALUE = \"[LK]\"; } }");
  CConclusionRowList rows;
  NewSection();
  WriteConstructionSection(*m_report, item, rows, 2);
  const std::string text = Doc().Text();
  size_t at = 0;
  for (const char* word : {"南向", "北向", "东向", "西向", "总体"}) {
    const size_t p = text.find(word, at);
    ASSERT_NE(p, std::string::npos) << word << "\n" << text;
    at = p;
  }
  const std::vector<std::string> overall = LastTable();
  ASSERT_FALSE(overall.empty());
  EXPECT_EQ(overall[0].substr(0, overall[0].find('|', overall[0].find('|') + 1)), "构造名称|构件类型");
  EXPECT_EQ(overall[1].substr(0, overall[1].find('|', overall[1].find('|') + 1)), "构造501|主墙体");
  EXPECT_EQ(overall.back(), "结论|未知结论");
  // A name with another title is written by the base writer: no orientation lines.
  CReportItem& plain = Item("ITEM Construction \"外墙\" { TITLE = \"外墙构造\"; GROUP = \"外墙\"; ListProps = 1; LIST = 1; }");
  const size_t length = Doc().Text().size();
  NewSection();
  WriteConstructionSection(*m_report, plain, rows, 2);
  EXPECT_EQ(Doc().Text().find("南向", length), std::string::npos);
}

TEST_F(ConstructionTablesTest, girder_items_collected_under_method_0_and_the_method_put_back) {
  AddWalls(m_qb);
  AddStruct("外墙", 501, {{"钢筋混凝土", 200, 1.74, 17.2, 1.0, 2500}});
  AddStruct("外墙", 502, {{"钢筋混凝土", 200, 1.74, 17.2, 1.0, 2500}});
  for (const int method : {2, 5, 4}) {
    m_ws.SetThermalMethod(method);
    CReportItem& item = Item("ITEM Construction \"梁柱\" { LIST = 1; NoneInfo = \"无梁柱\"; }");
    CConclusionRowList rows;
    NewSection();
    WriteConstructionSection(*m_report, item, rows, 2);
    EXPECT_EQ(m_ws.GetThermalMethod(), method);
  }
}

TEST_F(ConstructionTablesTest, linear_bridge_table_corner_divided_zero_filter_and_total) {
  CLinTherItems items;
  // A wall corner, a divided type and a plain type; ψ 0.0004 prints 0.000 and is left out unless
  // the setting keeps it; ψ -0.002 stays.
  const int corner = CLinearThermalType::WallConer90, plain = CLinearThermalType::Wall2Roof;
  const int divided = CLinearThermalType::Wall2Floor;
  items.AddItem(plain, Vesk::kSouth, "A1", 0.5, 10.0);
  items.AddItem(plain, Vesk::kSouth, "A2", 0.0004, 4.0);
  items.AddItem(plain, Vesk::kNorth, "A3", -0.002, 5.0);
  items.AddItem(corner, Vesk::kSouth, "C1", 0.3, 6.0);
  if (divided >= 0)
    items.AddItem(divided, Vesk::kEast, "D1", 0.2, 8.0);
  CReportItem& item = Item("ITEM Construction \"外墙构造\" { }");
  for (const bool keepZero : {false, true}) {
    const int saved = veskSet.IsLTTabExpt0Itm();
    veskSet.SetLTTabExpt0Itm(keepZero ? 1 : 0);
    CConstructTableReport writer(m_report.get());
    NewSection();
    writer.WriteLinearBridgeTable(items, item);
    veskSet.SetLTTabExpt0Itm(saved);
    const std::vector<std::string> t = LastTable();
    const size_t rows = 2 + (divided >= 0 ? 4 : 3) + (keepZero ? 1 : 0);
    ASSERT_EQ(t.size(), rows) << keepZero;
    double sum = 0.5 * 10 + 0.3 * 6 - 0.002 * 5 + (divided >= 0 ? 0.2 * 8 : 0.0) + (keepZero ? 0.0004 * 4 : 0.0);
    EXPECT_EQ(t.back(), "合计|－|－|－|－|" + F(sum, 2));
    bool sawCorner = false, sawDivided = false, sawNegative = false;
    for (const std::string& r : t) {
      if (r.find("C1") != std::string::npos) {
        sawCorner = true;
        EXPECT_NE(r.find("0.600/2=0.300|6.00|1.80"), std::string::npos) << r;
      }
      if (r.find("D1") != std::string::npos) {
        sawDivided = true;
        EXPECT_NE(r.find("|0.400|4.00|1.60"), std::string::npos) << r;
      }
      if (r.find("A3") != std::string::npos) {
        sawNegative = true;
        EXPECT_NE(r.find("|-0.002|5.00|-0.01"), std::string::npos) << r;
      }
      EXPECT_EQ(r.find("A2") != std::string::npos, keepZero && r.find("A2") != std::string::npos);
    }
    EXPECT_TRUE(sawCorner);
    EXPECT_TRUE(sawNegative);
    EXPECT_EQ(sawDivided, divided >= 0);
  }
}

namespace {

// Two entrance doors of 1 m × 2.1 m on the south wall of the fixture's storey.
void AddDoors(QuantityBuilding& qb, int id1, int id2) {
  SEStorey* s = qb.AddStorey(1);
  SESpace* room = qb.AddSpace(s, "卧室", true, 60.0);
  SEWall* wall = qb.AddWall(s, room, 0, 0, 10, 0, -std::numbers::pi / 2, Vesk::kSouth);
  wall->SetStructId(501);
  for (const int id : {id1, id2}) {
    SEDoor* d = NewDoor(&qb.Building());
    SetFace(*d, Upright(PlanRect(0, 0, 1.0, 2.1)));
    d->SetStorey(s);
    d->SetHost(wall);
    d->SetEnclosureType(SEEnclosure::kEntranceDoor);
    d->SetOrientType(Vesk::kSouth);
    d->SetStructureId(id);
    wall->AddOpening(d);
  }
}

} // namespace

TEST_F(ConstructionTablesTest, door_table_a_k_never_entered_reads_a_dash_in_its_cells_and_the_mean) {
  const std::vector<SLayer> none;
  AddStruct("门", 601, none, 2.0, 0.0);
  TMatStruct* second = AddStruct("门", 602, none, 0.0, 0.0); // K left to the product's test report
  AddDoors(m_qb, 601, 602);
  const std::string rule = "ITEM DoorConstruction \"户门\" { LIST = 1; %s VALIDATE { REQ = 2; REF = \"条文\"; "
                           "DESC = \"K≤[LK]\"; VALUE = \"[LK]\"; } }";
  CReportItem& item = Item(StrFormat(rule.c_str(), ""));
  CConclusionRowList rows;
  NewSection();
  WriteDoorConstructionSection(*m_report, item, rows, 2);
  std::vector<std::string> t = LastTable();
  ASSERT_EQ(t.size(), 1u + 2 + 1 + 3);
  EXPECT_EQ(t[0], "构造名称|面积(㎡)|面积所占比例|传热系数K [W/(㎡.K)]");
  EXPECT_EQ(t[1], "构造601|2.10|0.500|2.00");
  EXPECT_EQ(t[2], "构造602|2.10|0.500|－");
  EXPECT_EQ(t[3], "综合平均|4.20|1.000|－");
  EXPECT_EQ(t[6], "结论|未知结论");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->m_status, -2);

  // Entered: the mean by area, and the summaries of the text form.
  second->SetUValue(3.0);
  CDoorConstructionReport door(m_report.get());
  EXPECT_EQ(door.KSummary(item), "平均K＝2.50");
  CReportItem& each = Item(StrFormat(rule.c_str(), "CHECK = 1;"));
  EXPECT_EQ(door.KSummary(each), "最大K＝3.00");
  NewSection();
  WriteDoorConstructionSection(*m_report, item, rows, 2);
  EXPECT_EQ(LastTable()[3], "综合平均|4.20|1.000|2.50");

  // K and R both listed: the one column is headed 传热系数 and holds K.
  CReportItem& both = Item(StrFormat(rule.c_str(), "ListProps = 3;"));
  NewSection();
  WriteDoorConstructionSection(*m_report, both, rows, 2);
  t = LastTable();
  EXPECT_EQ(t[0], "构造名称|面积(㎡)|面积所占比例|传热系数K [W/(㎡.K)]");
  EXPECT_EQ(t[1], "构造601|2.10|0.500|2.00");
}

// Doors just above their limit (2.004 against K≤2.00 reads 2.00 at two decimals): each door's K and
// their mean read apart from the limit beside the failure, in the table of each door's check and in
// the table of the mean; a balcony door's orientation row likewise.
TEST_F(ConstructionTablesTest, a_door_k_just_above_its_limit_reads_apart_from_it) {
  const std::vector<SLayer> none;
  AddStruct("门", 601, none, 2.004, 0.0);
  AddStruct("门", 602, none, 2.004, 0.0);
  AddDoors(m_qb, 601, 602);
  const std::string rule = "ITEM DoorConstruction \"户门\" { LIST = 1; %s DECLARE \"户门K\" AS K PREC 2; "
                           "DECLARE \"限值-户门K\" LK PREC 2; LK = 2.00; VALIDATE { REQ = 2; REF = \"条文\"; "
                           "DESC = \"@K\"; VALUE = K <= LK; } }";
  const struct {
    const char* what;
    const char* settings;
    std::vector<std::string> rows; // the two doors' rows and the mean's row
  } cases[] = {
      {"the mean judged", "", {"构造601|2.10|0.500|2.004", "构造602|2.10|0.500|2.004", "综合平均|4.20|1.000|2.004"}},
      {"each door judged", "CHECK = 1;", {"构造601|2.10|0.500|2.004|不满足", "构造602|2.10|0.500|2.004|不满足"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CReportItem& item = Item(StrFormat(rule.c_str(), c.settings));
    item.EvaluateAttrib(m_qb.Building());
    CConclusionRowList rows;
    NewSection();
    WriteDoorConstructionSection(*m_report, item, rows, 2);
    const std::vector<std::string> t = LastTable();
    ASSERT_GE(t.size(), 1 + c.rows.size() + 3);
    for (size_t r = 0; r < c.rows.size(); ++r)
      EXPECT_EQ(t[r + 1], c.rows[r]);
    EXPECT_EQ(t.back(), "结论|不满足");
  }
  CReportItem& balcony = Item("ITEM OriDoorConstruction \"阳台门\" { DECLARE \"阳台门K-南向\" AS KS PREC 2; "
                              "VALIDATE { REQ = 2; REF = \"条文\"; DESC = \"d\"; VALUE = 1; } }");
  CRItemAttrib* south = balcony.FindAttribByKey("阳台门K-南向");
  ASSERT_NE(south, nullptr);
  south->m_state = CRItemAttrib::kComputed;
  south->m_dValue = 2.504;
  south->m_dLimit = 2.5;
  south->m_compare = CRExpress::kLessEqual;
  CConclusionRowList rows;
  NewSection();
  WriteOriDoorConstructionSection(*m_report, balcony, rows, 2);
  EXPECT_EQ(LastTable()[1], "南向|2.504|2.50|不满足");
}

TEST_F(ConstructionTablesTest, balcony_door_orientations_zero_reads_none_and_no_req_no_row) {
  const char* body = "ITEM OriDoorConstruction \"阳台门\" { DECLARE \"阳台门K-南向\" AS KS PREC 2; "
                     "DECLARE \"阳台门K-北向\" AS KN PREC 2; NoneInfo = \"无阳台门\"; VALIDATE { REQ = %d; REF = \"条文\"; DESC = \"d\"; VALUE = 1; } }";
  for (const int req : {2, 0}) {
    CReportItem& item = Item(StrFormat(body, req));
    // The building's figures with the limits the rule declares (≤ 2.5).
    for (const auto& [key, value] : {std::pair{"阳台门K-南向", 0.0}, std::pair{"阳台门K-北向", 2.0}}) {
      CRItemAttrib* a = item.FindAttribByKey(key);
      ASSERT_NE(a, nullptr) << key;
      a->m_state = CRItemAttrib::kComputed;
      a->m_dValue = value;
      a->m_dLimit = 2.5;
      a->m_compare = CRExpress::kLessEqual;
    }
    CConclusionRowList rows;
    NewSection();
    WriteOriDoorConstructionSection(*m_report, item, rows, 2);
    const std::vector<std::string> t = LastTable();
    if (req) {
      ASSERT_EQ(t.size(), 1u + 2 + 3);
      EXPECT_EQ(t[0], "朝向|K值|限值|结论");
      EXPECT_EQ(t[1], "南向|0.00|2.50|无");
      EXPECT_EQ(t[2], "北向|2.00|2.50|满足");
      EXPECT_EQ(rows.size(), 1u);
    } else {
      ASSERT_EQ(t.size(), 3u);
      EXPECT_EQ(t[0], "朝向|K值");
      EXPECT_TRUE(rows.empty());
    }
  }
  EXPECT_NE(Doc().Text().find("无阳台门"), std::string::npos);
}

TEST_F(ConstructionTablesTest, a_check_no_table_carried_keeps_the_items_verdict) {
  // The walls name constructions the library lacks: no layer table, no trailer, and still the
  // item's undetermined verdict in the conclusion table, never "不需要".
  SEStorey* s = m_qb.AddStorey(1);
  SESpace* room = m_qb.AddSpace(s, "卧室", true, 60.0);
  m_qb.AddWall(s, room, 0, 0, 10, 0, -std::numbers::pi / 2, Vesk::kSouth)->SetStructId(501);
  CReportItem& item = Item("ITEM Construction \"外墙\" { ListProps = 1; LIST = 1; CHECK = 0; "
                           "VALIDATE { REQ = 2; REF = \"条文\"; DESC = \"K≤[LK]\"; VALUE = \"[LK]\"; } }");
  CConclusionRowList rows;
  NewSection();
  const int tables = Doc().TableCount();
  WriteConstructionSection(*m_report, item, rows, 2);
  EXPECT_EQ(Doc().TableCount(), tables);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->m_status, -2);
  EXPECT_EQ(rows[0]->m_sResult, "未知结论");
}

TEST_F(ConstructionTablesTest, materials_table_precisions_ignored_material_and_hidden_columns) {
  // Three materials in the working set's library, two of them used by the walls' construction.
  struct M {
    const char* id;
    const char* name;
    double lambda, s, density, cp, mu;
  };
  const M mats[] = {{"1", "水泥砂浆", 0.93, 11.37, 1800, 1050, 0.021},
                    {"2", "空气层", 0.0, 0.0, 1.2, 1005, 0.0}, // λ 0: ignored in thermal sums
                    {"3", "未用材料", 0.5, 5.0, 900, 1000, 0.1}};
  for (const M& m : mats) {
    auto* mat = new TMaterial(m.name);
    mat->SetId(m.id);
    mat->SetConductivity(m.lambda);
    mat->SetHeatStoreCoef(m.s);
    mat->SetDensity(m.density);
    mat->SetSpecificHeat(m.cp);
    mat->SetInfiltrate(m.mu);
    mat->SetRemark(StrFormat("备注%s", m.id));
    mat->SetParent(&m_ws.m_matLib);
    m_ws.m_matLib.AddTail(mat);
  }
  TMatStruct* st = AddStruct("外墙", 501, {});
  for (const char* id : {"1", "2"}) {
    TMatLayer layer;
    layer.Init(std::string(id) + "*20*1.00");
    st->GetLayers().AddTail(layer);
  }
  AddWalls(m_qb);
  struct Case {
    const char* rule;
    std::vector<std::string> rows; // the material rows
    size_t columns;
  };
  const Case cases[] = {
      {"ITEM Material \"材料\" { }",
       {"水泥砂浆|1|0.930|11.370|1800.0|1050.0|0.0210|备注1", "空气层|2|－|－|－|－|－|备注2"}, 8},
      {"ITEM Material \"材料\" { DECLARE \"密度ρ\" AS RHO PREC 0; DECLARE \"列隐藏标记\" AS HM PREC 0; HM = 3; }",
       {"0.930|11.370|1800|1050.0|0.0210|备注1", "－|－|－|－|－|备注2"}, 6},
      {"ITEM Material \"材料\" { DECLARE \"列隐藏标记\" AS HM PREC 0; HM = 128; }",
       {"水泥砂浆|1|0.930|11.370|1800.0|1050.0|0.0210", "空气层|2|－|－|－|－|－"}, 7},
  };
  for (const Case& c : cases) {
    CReportItem& item = Item(c.rule);
    for (int i = 0; i < item.GetAttribs().Length(); ++i) // the rule's value as the evaluation leaves it
      if (item.GetAttribs()[i].m_sKey == "列隐藏标记")
        const_cast<CRItemAttrib&>(item.GetAttribs()[i]).m_dValue = std::string(c.rule).find("128") != std::string::npos ? 128 : 3;
    CMaterialReport writer(m_report.get());
    NewSection();
    writer.Write(item);
    const std::vector<std::string> t = LastTable();
    ASSERT_EQ(t.size(), 4u) << c.rule;
    EXPECT_EQ(std::vector<std::string>(t.begin() + 2, t.end()), c.rows) << c.rule;
    EXPECT_EQ(Doc().TableItem(Doc().TableCount()).CellCount(3), c.columns) << c.rule;
  }
}

TEST_F(ConstructionTablesTest, summaries_list_per_item_combined_role_colour_and_doors_only_in_the_list) {
  // 250 mm aerated concrete: the layer of greatest R (1.316 m²·K/W ≥ 0.15) and the heaviest
  // (150 kg/m² ≥ 100, 250 mm ≥ 120): insulating and load-bearing at once.
  AddStruct("外墙", 501, {{"加气混凝土", 250, 0.19, 3.59, 1.0, 600}});
  AddStruct("户门", 601, {}, 2.0, 0.0);
  SEStorey* s = m_qb.AddStorey(2);
  SESpace* room = m_qb.AddSpace(s, "卧室", true, 60.0);
  m_qb.AddWall(s, room, 0, 6, 10, 6, std::numbers::pi / 2, Vesk::kNorth)->SetStructId(501);
  AddDoors(m_qb, 601, 601);
  CReportRule rule;
  LoadItems("ITEM Construction \"外墙构造\" { TITLE = \"外墙\"; }\n"
            "ITEM Construction \"外墙乙\" { GROUP = \"外墙\"; }\n"
            "ITEM DoorConstruction \"户门\" { }\n"
            "ITEM SturctSimple \"构造简表\" { MinConWeightPerArea = 100; }\n"
            "ITEM StructHeatIns \"保温承重\" { MinConWeightPerArea = 100; }\n");
  for (int i = 0; i < rule.m_items.Length(); ++i)
    rule.m_items[i].EvaluateSelfAttribFromRules();
  m_report->m_pRule = &rule;
  CConclusionRowList rows;
  NewSection();
  WriteStructSimpleSection(*m_report, rule.m_items[3], rows, 2);
  const std::string list = Doc().Text();
  // The construction listed under each item that uses it; the door with its K.
  EXPECT_NE(list.find("1. 外墙：构造501（由外到内）"), std::string::npos) << list;
  EXPECT_NE(list.find("2. 外墙乙：构造501（由外到内）"), std::string::npos) << list;
  EXPECT_NE(list.find("加气混凝土 250mm"), std::string::npos) << list;
  EXPECT_NE(list.find("3. 户门：构造601"), std::string::npos) << list;
  EXPECT_NE(list.find("传热系数2.000W/m^2.K"), std::string::npos) << list;

  NewSection();
  WriteStructHeatInsSection(*m_report, rule.m_items[4], rows, 2);
  const std::vector<std::string> t = LastTable();
  ASSERT_EQ(t.size(), 3u) << "one row per item; the door is left out";
  EXPECT_EQ(t[1], "外墙（1）|加气混凝土|250|0.190|1.00|600.0|");
  EXPECT_EQ(t[2], "外墙乙（1）|加气混凝土|250|0.190|1.00|600.0|");
  const office::Table table = Doc().TableItem(Doc().TableCount());
  EXPECT_EQ(table.CellRange(2, 2).Color(), CVesStdSetting::g_stdSet.GetHeatConJudge().m_clrHeatInsCons);
  EXPECT_TRUE(rows.empty());
  m_report->m_pRule = &m_rule;
}

TEST_F(ConstructionTablesTest, lisp_table_functions_take_typed_tokens_only) {
  AddStruct("外墙", 501, kWallLayers);
  AddStruct("外墙", 502, {{"钢筋混凝土", 200, 1.74, 17.2, 1.0, 2500}});
  AddWalls(m_qb);
  CReportRule rule; // a current rule without construction items: the functions make their own
  CWordWriter& writer = m_report->m_writer;
  const long building = EdTokenOfKind(&m_qb.Building(), kBuildingKind);
  const long doc = EdTokenOfKind(&writer, kWriterKind);
  auto call = [&](long b, long w, int flags, const char* key) {
    resbuf* args = acutBuildList(RTLONG, b, RTLONG, w, RTSHORT, flags, RTSTR, key, 0);
    const int tables = Doc().TableCount();
    const int result = ExportUsedStructToWord(args);
    acutRelRb(args);
    return std::pair{result, Doc().TableCount() - tables};
  };
  using R = std::pair<int, int>;
  EXPECT_EQ(call(building, doc, 0, "外墙"), R(0, 0)) << "flags 0";
  EXPECT_EQ(call(building, doc, 2, ""), R(0, 0)) << "an empty key";
  EXPECT_EQ(call(building, doc, 1, "外墙"), R(0, 0)) << "main walls, columns and beams all dropped";
  EXPECT_EQ(call(987654, doc, 2, "外墙"), R(0, 0)) << "a forged token";
  EXPECT_EQ(call(reinterpret_cast<long>(&m_qb.Building()), doc, 2, "外墙"), R(0, 0)) << "an address";
  EXPECT_EQ(call(doc, building, 2, "外墙"), R(0, 0)) << "the tokens swapped: wrong kinds";
  EXPECT_EQ(call(building, doc, 2, "外墙"), R(1, 2)) << "one layer table per construction";
  // The layer table carries no trailer.
  EXPECT_EQ(LastTable().back().rfind("传热系数K", 0), 0u) << LastTable().back();
  EXPECT_NE(Doc().Text().find("外墙构造"), std::string::npos);

  resbuf* args = acutBuildList(RTLONG, building, RTLONG, doc, 0);
  EXPECT_EQ(ExptUsedMatToWord(args), 1);
  EXPECT_NE(Doc().Text().find("工程材料"), std::string::npos);
  EXPECT_TRUE(EdReleaseToken(building));
  const int tables = Doc().TableCount();
  EXPECT_EQ(ExptUsedMatToWord(args), 0) << "a released token";
  EXPECT_EQ(Doc().TableCount(), tables);
  acutRelRb(args);
  EXPECT_TRUE(EdReleaseToken(doc));
}

TEST_F(ConstructionTablesTest, lisp_call_through_the_host_writes_into_the_callers_document) {
  AddStruct("外墙", 501, kWallLayers);
  AddStruct("外墙", 502, {{"钢筋混凝土", 200, 1.74, 17.2, 1.0, 2500}});
  AddWalls(m_qb);
  CReportRule rule;
  AcApDocument* previous = acDocManager->curDocument();
  AcApDocument* drawing = acDocManager->newDocument();
  ASSERT_NE(drawing, nullptr);
  acDocManager->setCurDocument(drawing);
  {
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(COMPLIANCE_BOOK_PLUGIN, false));
  }
  // The caller hands its building and its writer over as tokens of their kinds.
  const long building = EdTokenOfKind(&m_qb.Building(), kBuildingKind);
  const long doc = EdTokenOfKind(&m_report->m_writer, kWriterKind);
  auto invoke = [&](const char* f, long b, long w) {
    resbuf* args = acutBuildList(RTSTR, f, RTLONG, b, RTLONG, w, RTSHORT, 2, RTSTR, "外墙", 0);
    resbuf* result = nullptr;
    const int tables = Doc().TableCount();
    EXPECT_EQ(acedInvoke(args, &result), RTNORM) << f;
    EXPECT_EQ(result, nullptr) << "no value goes back to LISP";
    acutRelRb(args);
    acutRelRb(result);
    return Doc().TableCount() - tables;
  };
  EXPECT_EQ(invoke("ExportUsedStructToWord", doc, building), 0) << "wrong kinds write nothing";
  EXPECT_EQ(invoke("ExportUsedStructToWord", building, doc), 2);
  EXPECT_EQ(invoke("ExptUsedMatToWord", building, doc), 1);
  EXPECT_TRUE(EdReleaseToken(building));
  EXPECT_EQ(invoke("ExportUsedStructToWord", building, doc), 0) << "a released token";
  EXPECT_TRUE(EdReleaseToken(doc));
  EXPECT_TRUE(acrxDynamicLinker->unloadModule(COMPLIANCE_BOOK_PLUGIN));
  acDocManager->closeDocument(drawing);
  if (previous)
    acDocManager->setCurDocument(previous);
}

namespace {

// A calculation-book template: "前文", the position bookmark of the external walls over "[外墙]",
// "后文", and the door table (header, one row, closing row; six columns) at "外门阳台门构造表".
std::string MakeBookTemplate(const TempFolder& dir) {
  office::WordApp app;
  auto doc = app.AddDocument();
  office::Selection& sel = doc->GetSelection();
  sel.TypeText("前文\n");
  const size_t at = sel.Start();
  sel.TypeText("[外墙]");
  doc->AddBookmark("外墙构造表位置", doc->MakeRange(at, sel.Start()));
  sel.TypeText("\n后文\n");
  office::Table table = doc->AddTable(sel.GetRange(), 3, 6);
  table.CellRange(1, 1).SetText("序号");
  table.CellRange(3, 1).SetText("备注行");
  doc->AddBookmark("外门阳台门构造表", table.WholeRange());
  doc->SaveAs(dir.File("计算书.dotx"), 1);
  return dir.File("计算书.dotx");
}

std::vector<std::string> BookmarkNames(office::Document& doc) {
  std::vector<std::string> names;
  for (int i = 1; i <= doc.BookmarkCount(); ++i)
    names.push_back(doc.BookmarkName(i));
  return names;
}

} // namespace

// The book's form: the layer tables and the average table one after the other at the position
// bookmark, headings as numbered lines, no numbered bookmark left, the verdict in the name map; a
// template without the position gets nothing and the check is not calculated.
TEST_F(ConstructionTablesTest, template_mode_tables_follow_one_another_at_the_position) {
  AddStruct("外墙", 501, {{"钢筋混凝土", 200, 1.74, 17.2, 1.0, 2500}, {"挤塑聚苯板", 50, 0.03, 0.54, 1.1, 30}});
  AddStruct("外墙", 502, {{"钢筋混凝土", 200, 1.74, 17.2, 1.0, 2500}, {"挤塑聚苯板", 30, 0.03, 0.54, 1.1, 30}});
  AddWalls(m_qb);
  ASSERT_TRUE(m_report->m_writer.Open(MakeBookTemplate(m_dir)));
  CReportItem& item = Item("ITEM Construction \"外墙\" { ListProps = 1; LIST = 1; CHECK = 0; "
                           "VALIDATE { REQ = 2; REF = \"条文\"; DESC = \"K≤[LK]\"; VALUE = \"[LK]\"; } }");
  CConclusionRowList rows;
  AdsOutCapture out;
  CConstructTableReport(m_report.get()).WriteToTemplate(item, rows);
  ASSERT_EQ(Doc().TableCount(), 1 + 3) << "two layer tables and the average table before the door table";
  const std::string text = Doc().Text();
  size_t at = text.find("前文");
  for (const char* expected : {"[外墙]", "（一）外墙相关构造", "（1）构造501", "钢筋混凝土", "（2）构造502", "钢筋混凝土",
                            "（二）外墙平均热工特性", "面积所占比例", "合计", "结论", "后文", "序号"}) {
    const size_t p = text.find(expected, at);
    ASSERT_NE(p, std::string::npos) << expected << " in order\n" << text;
    at = p + 1;
  }
  // The average table is the third at the position: the door table stays last.
  EXPECT_EQ(Table(3).back(), "结论|未知结论");
  EXPECT_EQ(Table(4).front(), "序号|||||");
  std::vector<std::string> names = BookmarkNames(Doc());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"外墙构造表位置", "外门阳台门构造表"})) << "no numbered bookmark left";
  EXPECT_GE(m_report->m_nConstructMark, 3); // one numbered bookmark per table at least
  EXPECT_EQ(m_report->m_conclusions["外墙"], "未知结论");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->m_status, -2);
  // The counter runs on over the book's items.
  const int marks = m_report->m_nConstructMark;
  CReportItem& again = Item("ITEM Construction \"外墙\" { ListProps = 1; LIST = 1; }");
  CConstructTableReport(m_report.get()).WriteToTemplate(again, rows);
  EXPECT_GT(m_report->m_nConstructMark, marks);
  EXPECT_EQ(BookmarkNames(Doc()).size(), 2u);

  // No position bookmark for the roofs: nothing written, the check not calculated.
  CReportItem& roof = Item("ITEM Construction \"屋顶构造\" { ListProps = 1; LIST = 1; "
                           "VALIDATE { REQ = 2; REF = \"条文\"; DESC = \"K≤[LK]\"; VALUE = \"[LK]\"; } }");
  const int tables = Doc().TableCount();
  const size_t before = rows.size();
  CRoofConstructTableReport(m_report.get()).WriteToTemplate(roof, rows);
  EXPECT_NE(out.Text().find(" 找不到屋顶构造表位置"), std::string::npos) << out.Text();
  EXPECT_EQ(Doc().TableCount(), tables);
  EXPECT_EQ(rows.size(), before);
  EXPECT_EQ(m_report->m_conclusions["屋顶"], "未计算");
}

// The book's door table: resized to one row per construction, number, name, code, K ("－" when never
// entered), absorptance of the project, remark; "外门" in the name map. No door: nothing at all.
TEST_F(ConstructionTablesTest, template_door_table_fills_the_book_table) {
  const std::vector<SLayer> none;
  AddStruct("门", 601, none, 2.0, 0.0);
  AddStruct("门", 602, none, 0.0, 0.0);
  ASSERT_TRUE(m_report->m_writer.Open(MakeBookTemplate(m_dir)));
  const std::string rule = "ITEM DoorConstruction \"户门\" { LIST = 1; VALIDATE { REQ = 2; REF = \"条文\"; "
                           "DESC = \"K≤[LK]\"; VALUE = \"[LK]\"; } }";
  CReportItem& item = Item(rule);
  CConclusionRowList rows;
  AdsOutCapture out;
  CDoorConstructionReport(m_report.get()).WriteToTemplate(item, rows);
  EXPECT_EQ(LastTable(), (std::vector<std::string>{"序号|||||", "|||||", "备注行|||||"})) << "no door: untouched";
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(m_report->m_conclusions.count("外门"), 0u);

  AddDoors(m_qb, 601, 602);
  m_ws.m_curEnvSetting._SetDoorAbsorbCo(0.7);
  CDoorConstructionReport(m_report.get()).WriteToTemplate(item, rows);
  EXPECT_NE(out.Text().find(" 正在输出外门阳台门构造表，请稍候..."), std::string::npos) << out.Text();
  EXPECT_EQ(LastTable(), (std::vector<std::string>{"序号|||||", "1|构造601|601|2.00|0.70|", "2|构造602|602|－|0.70|"}));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->m_status, -2);
  EXPECT_EQ(m_report->m_conclusions["外门"], "未知结论");
}

// Thermal method 4: per orientation the walls grouped by what they carry, each main-section K scaled
// by the standard's coefficient of its group (from the coefficient function), and the overall table
// of the scaled orientation means with the weighted mean worked out here.
TEST_F(ConstructionTablesTest, method_4_scales_the_walls_by_their_group_coefficient) {
  TMatStruct* a = AddStruct("外墙", 501, {{"钢筋混凝土", 200, 1.74, 17.2, 1.0, 2500}, {"挤塑聚苯板", 50, 0.03, 0.54, 1.1, 30}});
  TMatStruct* b = AddStruct("外墙", 502, {{"钢筋混凝土", 200, 1.74, 17.2, 1.0, 2500}, {"挤塑聚苯板", 30, 0.03, 0.54, 1.1, 30}});
  AddStruct("门", 601, {}, 2.0, 0.0);
  // AddWalls with a door of 1.0 x 2.1 m in the south wall.
  SEStorey* s = m_qb.AddStorey(1);
  SESpace* room = m_qb.AddSpace(s, "卧室", true, 60.0);
  const double pi = std::numbers::pi;
  SEWall* south = m_qb.AddWall(s, room, 0, 0, 10, 0, -pi / 2, Vesk::kSouth);
  south->SetStructId(501);
  m_qb.AddWall(s, room, 10, 6, 0, 6, pi / 2, Vesk::kNorth)->SetStructId(501);
  m_qb.AddWall(s, room, 10, 0, 10, 6, 0, Vesk::kEast)->SetStructId(502);
  m_qb.AddWall(s, room, 0, 6, 0, 0, pi, Vesk::kWest)->SetStructId(502);
  SEDoor* d = NewDoor(&m_qb.Building());
  SetFace(*d, Upright(PlanRect(0, 0, 1.0, 2.1)));
  d->SetStorey(s);
  d->SetHost(south);
  d->SetEnclosureType(SEEnclosure::kEntranceDoor);
  d->SetOrientType(Vesk::kSouth);
  d->SetStructureId(601);
  south->AddOpening(d);
  m_ws.SetThermalMethod(4);
  m_ws.m_curEnvSetting.SetConsiderRQ(1); // the bridges by the coefficients, not one by one
  double cPlain = 1.0, cBay = 1.0;
  GetTMScaleLTMethodCoefVal(cPlain, cBay, &m_qb.Building());
  CReportItem& item = Item("ITEM Construction \"外墙构造\" { GROUP = \"外墙\"; ListProps = 1; LIST = 1; CHECK = 0; "
                           "VALIDATE { REQ = 2; REF = \"条文\"; DESC = \"K≤[LK]\"; VALUE = \"[LK]\"; } }");
  CConclusionRowList rows;
  NewSection();
  const int before = Doc().TableCount();
  AdsOutCapture quiet;
  WriteConstructionSection(*m_report, item, rows, 2);
  ASSERT_EQ(Doc().TableCount(), before + 2 + 4 + 1) << "two layer tables, four orientations, the overall table";
  const double kA = a->GetUValue(0), kB = b->GetUValue(0);
  const struct {
    const char* name;
    double area, k;
    std::string row;
  } oris[] = {
      {"南向", 10 * 3.0 - 2.1, kA * cPlain, StrFormat("有普通窗|构造501|27.90|1.000|%s|%.1f|%s", F(kA, 2), cPlain, F(kA * cPlain, 2))},
      {"北向", 30.0, kA, StrFormat("无窗|构造501|30.00|1.000|%s|1.0|%s", F(kA, 2), F(kA, 2))},
      {"东向", 18.0, kB, StrFormat("无窗|构造502|18.00|1.000|%s|1.0|%s", F(kB, 2), F(kB, 2))},
      {"西向", 18.0, kB, StrFormat("无窗|构造502|18.00|1.000|%s|1.0|%s", F(kB, 2), F(kB, 2))},
  };
  double total = 0.0;
  for (const auto& o : oris)
    total += o.area;
  double weighted = 0.0;
  for (int i = 0; i < 4; ++i) {
    const std::vector<std::string> t = Table(before + 3 + i);
    ASSERT_EQ(t.size(), 2u) << oris[i].name << ": header and one construction, no trailer";
    EXPECT_EQ(t[1], oris[i].row) << oris[i].name;
    weighted += oris[i].area / total * oris[i].k;
  }
  const std::vector<std::string> overall = LastTable();
  ASSERT_EQ(overall.size(), 1u + 4 + 1 + 3);
  EXPECT_EQ(overall[0], "朝向|面积|面积所占比例|平均传热系数K [W/(㎡.K)]");
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(overall[i + 1], StrFormat("%s|%s|%s|%s", oris[i].name, F(oris[i].area, 2), F(oris[i].area / total, 3),
                                        F(oris[i].k, 2)));
  EXPECT_EQ(overall[5], StrFormat("合计|%s|1.000|%s", F(total, 2), F(weighted, 2)));
  EXPECT_EQ(overall.back(), "结论|未知结论");
}
