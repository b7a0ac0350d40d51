// ConstructionKeyTest.cpp - the construction ("构造_") and layer-material ("保温材料-", "承重材料-")
// keywords, the opening sizes and bridges, and the wall and window keywords by orientation
// ("砌墙面积1", "东向外窗类型") over a small building: two east walls of an insulated construction
// and a south wall of a self-insulating block, with every figure worked out by hand from the layers.
#include "forms/CAuditDoc.h"
#include "forms/CKeyValueCache.h"
#include "forms/CRptEnergyData.h"
#include "forms/KeyFamilies.h"

#include "core/model/QuantityFixture.h"
#include "core/model/WallFixture.h"
#include "core/rules/TradeOffItemFixture.h"

#include "app/CurWorkSet.h"
#include "library/TItemGroup.h"
#include "library/CLinearThermalType.h"
#include "library/TMatLayer.h"
#include "rules/means/CLinTherItems.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"
#include "model/SEColumn.h"
#include "model/SEWindow.h"
#include "records/SEExtShading.h"
#include "rules/framework/CReportRule.h"
#include "settings/CVesStdSetting.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct SLayer {
  const char* name; // empty: a layer without material
  int mm;
  double lambda;
  double density;
  double s; // heat-storage coefficient: a material without one counts as ignored
};

class ConstructionKeyTest : public TradeOffItemFixture {
protected:
  void SetUp() override {
    TradeOffItemFixture::SetUp();
    LoadStd(1, 7);
    SEBuilding& b = m_qb.Building();
    b.SetWorkSet(&m_project.WorkSet());
    m_oldCur = GetCurWorkSet();
    SetCurWorkSet(&m_project.WorkSet());
    m_project.WorkSet().m_structLib.Clear();
    // R: mortar 0.02/0.93 = 0.022, XPS 0.05/0.030 = 1.667, block 0.2/0.20 = 1.0;
    // weight per area: 36, 1.5, 140 kg/m².
    AddStruct(1, 0.5, {{"水泥砂浆", 20, 0.93, 1800, 11.37}, {"挤塑聚苯板", 50, 0.030, 30, 0.32},
               {"加气混凝土砌块", 200, 0.20, 700, 3.59}});
    // One layer: the largest R and the largest weight are the same layer.
    AddStruct(2, 0.75, {{"自保温砌块", 240, 0.18, 600, 3.0}});
    // EPS 0.005/0.041 = 0.122 (below the 0.15 of the standard's default), concrete 0.2/1.74 = 0.115.
    AddStruct(3, 2.0, {{"", 10, 0, 0, 0}, {"聚苯板", 5, 0.041, 20, 0.36}, {"钢筋砼", 200, 1.74, 2500, 17.2}});
    SEStorey* s1 = m_qb.AddStorey(1);
    SEStorey* s12 = m_qb.AddStorey(12, 1, 33.0);
    SESpace* room1 = m_qb.AddSpace(s1, "办公", true, 60.0);
    SESpace* room12 = m_qb.AddSpace(s12, "办公", true, 60.0);
    // East: 2 × 6 m × 3 m less windows 3.0 and 1.8 m² = 31.2 m²; south: 10 m × 3 m less 1.5 = 28.5 m².
    east = m_qb.AddWall(s1, room1, 10, 0, 10, 6, 0.0, Vesk::kEast);
    south = m_qb.AddWall(s1, room1, 0, 0, 10, 0, -1.5707963267948966, Vesk::kSouth);
    east12 = m_qb.AddWall(s12, room12, 10, 0, 10, 6, 0.0, Vesk::kEast);
    eastWin = m_qb.AddWindow(east, 2.0, 1.5);
    southWin = m_qb.AddWindow(south, 1.0, 1.5);
    east12Win = m_qb.AddWindow(east12, 1.2, 1.5);
    east->SetStructId(1);
    east12->SetStructId(1);
    south->SetStructId(2);
    ClearKeyFamilyCaches();
  }
  void TearDown() override {
    ClearKeyFamilyCaches();
    SetCurWorkSet(m_oldCur);
    m_qb.Building().SetWorkSet(nullptr);
    TradeOffItemFixture::TearDown();
  }
  TMatStruct* AddStruct(int id, double k, const std::vector<SLayer>& layers) {
    TStructLib& lib = m_project.WorkSet().m_structLib;
    TItemGroup* grp = lib.GetStructGroup("外墙");
    if (!grp) {
      grp = new TItemGroup("外墙");
      grp->SetParent(&lib);
      lib.AddTail(grp);
    }
    auto* st = new TMatStruct(std::string("构造") + std::to_string(id));
    st->SetIdText(std::to_string(id));
    st->SetUValue(k);
    st->SetParent(grp);
    grp->AddTail(st);
    for (const SLayer& l : layers) {
      TMatLayer layer;
      layer.SetThick(l.mm);
      layer.SetAdjust(1.0);
      if (*l.name) {
        auto& m = m_mats.emplace_back(std::make_unique<TMaterial>(l.name));
        m->SetConductivity(l.lambda);
        m->SetDensity(l.density);
        m->SetHeatStoreCoef(l.s);
        layer.SetMaterial(m.get(), false);
      }
      st->GetLayers().AddTail(layer);
    }
    return st;
  }
  // The text of the keyword through the resolver; "<none>" when nothing answered.
  std::string Key(CRptEnergyData& data, const std::string& keyword) {
    std::string value = "stale";
    if (!data.GetKeyValue(keyword, value))
      return "<none>";
    return value;
  }
  std::string Struct(const std::string& keyword) {
    std::string value = "stale";
    if (!GetStructKeyValue(&m_qb.Building(), keyword, value))
      return value.empty() ? "<false>" : "<false, text left>";
    return value;
  }

  std::vector<std::unique_ptr<TMaterial>> m_mats; // outlive the constructions that refer to them
  QuantityBuilding m_qb;
  TWorkSet* m_oldCur = nullptr;
  SEWall* south = nullptr;
  SEWall* east = nullptr;
  SEWall* east12 = nullptr;
  SEWindow* eastWin = nullptr;
  SEWindow* southWin = nullptr;
  SEWindow* east12Win = nullptr;
};

} // namespace

TEST_F(ConstructionKeyTest, constructions_by_orientation_rank_and_attribute) {
  const struct {
    const char* keyword;
    const char* value;
  } cases[] = {
      // Rank 0 is the construction of the largest area: 31.2 m² of the east walls.
      {"构造_外墙_名称", "构造1"},
      {"构造_外墙_平均_名称", "构造1"},
      {"构造_外墙_0_名称", "构造1"},
      {"构造_外墙_1_名称", "构造2"},
      {"构造_外墙_2_名称", ""}, // no third construction
      {"构造_外墙_南向_名称", "构造2"},
      {"构造_外墙_东向_1_名称", ""},
      {"构造_外墙_北向_名称", ""}, // nothing to the north
      {"构造_外墙_面积", "31.20"}, // as the insulation rows print the same area
      {"构造_外墙_K", "0.5"},
      {"构造_外墙_南向_传热系数", "0.75"},
      {"构造_外墙_厚度", "270"},
      {"构造_外墙_材料组成", "水泥砂浆（20mm）＋挤塑聚苯板（50mm）＋加气混凝土砌块（200mm）"},
      {"构造_外墙_多行材料组成", "水泥砂浆（20mm）\r\n挤塑聚苯板（50mm）\r\n加气混凝土砌块（200mm）"},
      // Insulation: the largest R (XPS, 1.667) is not the heaviest layer (block) and not below 0.15.
      {"构造_外墙_保温材料_名称", "挤塑聚苯板"},
      {"构造_外墙_保温材料_厚度名称", "50mm挤塑聚苯板"},
      {"构造_外墙_保温材料_热阻", "1.667"},
      {"构造_外墙_保温材料0_导热系数", "0.030"},
      {"构造_外墙_承重材料_名称", "加气混凝土砌块"},
      {"构造_外墙_承重材料_密度", "700.0"},
      {"构造_外墙_承重材料_修正系数", "1.00"},
      {"构造_外墙_自保温材料_名称", "<false>"}, // not self-insulating
      // The self-insulating block: one layer is both the largest R and the heaviest.
      {"构造_外墙_南向_保温材料_名称", "自保温砌块"},
      {"构造_外墙_南向_自保温材料_厚度", "240"},
      {"构造_外墙_南向_保温材料0_名称", "<false>"}, // no candidate
      // Layers by index after the rank.
      {"构造_外墙_0_1_名称", "挤塑聚苯板"},
      {"构造_外墙_0_2_导热系数", "0.200"},
      {"构造_外墙_0_0_热阻", "0.022"}, // 0.02 / 0.93
      {"构造_外墙_0_5_名称", ""},        // no such layer
      {"构造_外墙_0_1_无此属性", "<false>"}, // the layer has nothing to say
      {"构造_外墙_0_1名称", "<false>"},     // a layer digit without "_"
      {"构造_外墙_无此属性", ""},
      // Malformed or not ours.
      {"构造_外墙", "<false>"},
      {"构造__名称", "<false>"},
      {"构造_外墙_3名称", "<false>"},
      {"尺寸_外墙_名称", "<false>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Struct(c.keyword), c.value) << c.keyword;
}

TEST_F(ConstructionKeyTest, thin_insulation_below_the_standard_minimum) {
  south->SetStructId(3);
  // Construction 3: EPS 0.122 m²·K/W is the candidate but below 0.15 at 2 decimals.
  EXPECT_EQ(Struct("构造_外墙_南向_保温材料0_名称"), ""); // answered, nothing written
  EXPECT_EQ(Struct("构造_外墙_南向_保温材料_名称"), "<false>");
  // The layer without material is skipped by the composition, and by the layer rows that need one.
  EXPECT_EQ(Struct("构造_外墙_南向_材料组成"), "聚苯板（5mm）＋钢筋砼（200mm）");
  EXPECT_EQ(Struct("构造_外墙_南向_0_0_名称"), "<false>");
  EXPECT_EQ(Struct("构造_外墙_南向_0_0_厚度"), "10");
  EXPECT_EQ(Struct("构造_外墙_南向_0_0_厚度名称"), "<false>");
  EXPECT_TRUE(IsConcreteText("钢筋砼"));
  EXPECT_FALSE(IsConcreteText("砼砌块"));
  EXPECT_FALSE(IsConcreteText("砼砖"));
  EXPECT_FALSE(IsConcreteText("加气混凝土"));
}

TEST_F(ConstructionKeyTest, layer_materials_and_the_resolver_order) {
  AdsOutCapture quiet;
  CRptEnergyData data(&m_qb.Building(), CReportRule::g_pCurRule);
  const struct {
    const char* keyword;
    const char* value;
  } cases[] = {
      {"构造_外墙_名称", "构造1"}, // through the first step of the resolver
      {"构造_外墙_自保温材料_名称", "<none>"},
      {"保温材料-外墙-种类", "挤塑聚苯板"}, // smallest λ of the largest wall
      {"保温材料-外墙-导热系数-东向", "0.030"},
      {"保温材料-外墙-种类-南向", "自保温砌块"},
      {"保温材料-外墙-面积－南向", "28.50"},
      {"保温材料-外墙-面积", "31.20"},
      {"承重材料-外墙-厚度", "200"}, // the thickest layer
      {"承重材料-外墙-种类-东向", "加气混凝土砌块"},
      {"保温材料-外墙-种类东向", "<none>"},
      {"保温材料-外墙-颜色", "<none>"},
      {"保温材料-屋顶-种类", "<none>"}, // no roof
      {"保温材料-地面-种类", "<none>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Key(data, c.keyword), c.value) << c.keyword;
}

TEST_F(ConstructionKeyTest, window_and_wall_sizes_by_row_and_as_a_list) {
  // Three more 2 m × 1.5 m windows on each east wall: 7 of that size on 2 storeys.
  for (int i = 0; i < 3; ++i) {
    m_qb.AddWindow(east, 2.0, 1.5);
    m_qb.AddWindow(east12, 2.0, 1.5);
  }
  const struct {
    const char* keyword;
    const char* value;
  } cases[] = {
      // Sizes in the order first met, largest item first: 2 × 1.5, 1.2 × 1.5, 1 × 1.5.
      {"尺寸_外窗_0_窗面积", "24.3"}, // 7 × 3 + 1.8 + 1.5
      {"尺寸_外窗_1_高度", "1.5"},
      {"尺寸_外窗_1_宽度", "=2"},
      {"尺寸_外窗_1_每层数量", "3.5"},
      {"尺寸_外窗_1_层数", "2"},
      {"尺寸_外窗_1_窗面积", "21"},
      {"尺寸_外窗_2_宽度", "=1.2"},
      {"尺寸_外窗_3_每层数量", "1"},
      {"尺寸_外窗_4_宽度", ""}, // no fourth size
      {"尺寸_外窗_南向_1_宽度", "=1"},
      {"尺寸_外窗_北向_1_宽度", ""},
      {"尺寸_外窗_1_颜色", "<false>"},
      {"尺寸_外窗_1颜色", "<false>"},
      // Walls: the two east walls are one size, 6 m long and 3 m high.
      {"尺寸_外墙_东向_1_长度", "6"},
      {"尺寸_外墙_东向_1_宽度", "=3*2"},
      {"尺寸_外墙_东向_1_层数", "1"},
      {"尺寸_外墙_东向_0_窗面积", "22.8"}, // 4 × 3 + 1.8 + 3 × 3
      {"尺寸_外墙_东向_2_长度", ""},
  };
  for (const auto& c : cases) {
    std::string value = "stale";
    const bool ok = GetSizeKeyValue(&m_qb.Building(), c.keyword, value);
    EXPECT_EQ(ok ? value : std::string("<false>"), c.value) << c.keyword;
  }
  {
    MessageBoxRecorder boxes;
    std::string value;
    EXPECT_FALSE(GetSizeKeyValue(&m_qb.Building(), "尺寸_外窗_0_长度", value));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "无法识别的关键字：尺寸_外窗_0_长度");
  }
  std::vector<std::string> values{"stale"};
  int sheet = 0, row = 0, column = 0;
  ASSERT_TRUE(GetSizeKeyList(&m_qb.Building(), "多尺寸_外窗_1_3_2_5_宽度", values, sheet, row, column));
  EXPECT_EQ(values, (std::vector<std::string>{"=2", "=1.2", "=1"}));
  EXPECT_EQ(sheet, 1);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(column, 2);
  ASSERT_TRUE(GetSizeKeyList(&m_qb.Building(), "多尺寸_外窗_东向_1_3_2_1_每层数量", values, sheet, row, column));
  EXPECT_EQ(values, (std::vector<std::string>{"3.5"}));
  EXPECT_FALSE(GetSizeKeyList(&m_qb.Building(), "多尺寸_外窗_1_3_2_宽度", values, sheet, row, column));
  EXPECT_TRUE(values.empty());
  EXPECT_FALSE(GetSizeKeyList(&m_qb.Building(), "多尺寸_外窗_1_3_2_5_6_宽度", values, sheet, row, column));
  // Sheet, row, column and count are whole numbers: "1a" was the sheet 1, "x" the row 0.
  for (const char* key : {"多尺寸_外窗_1a_3_2_5_宽度", "多尺寸_外窗_1_x_2_5_宽度", "多尺寸_外窗_1_3__5_宽度",
                          "多尺寸_外窗_1_3_2_5.5_宽度"})
    EXPECT_FALSE(GetSizeKeyList(&m_qb.Building(), key, values, sheet, row, column)) << key;
  // The groups are kept until the cache is emptied; the resolver asks the family first.
  m_qb.AddWindow(south, 0.6, 1.5);
  AdsOutCapture quiet;
  CRptEnergyData data(&m_qb.Building(), CReportRule::g_pCurRule);
  EXPECT_EQ(Key(data, "尺寸_外窗_4_宽度"), "");
  ClearKeyFamilyCaches();
  EXPECT_EQ(Key(data, "尺寸_外窗_4_宽度"), "=0.6");
}

TEST_F(ConstructionKeyTest, bridge_types_and_keywords) {
  bool halve = true;
  EXPECT_EQ(NormaliseBridgeType("窗上口", 0, halve), "外墙－窗上口");
  EXPECT_FALSE(halve);
  EXPECT_EQ(NormaliseBridgeType("外墙－窗上口", 5, halve), "门窗上口");
  EXPECT_EQ(NormaliseBridgeType("窗左口", 0, halve), "外墙－窗左右口");
  EXPECT_TRUE(halve);
  EXPECT_EQ(NormaliseBridgeType("外墙－窗右口", 5, halve), "门窗左右口");
  EXPECT_TRUE(halve);
  EXPECT_EQ(NormaliseBridgeType("窗下口", 5, halve), "窗下口");
  EXPECT_FALSE(halve);
  EXPECT_EQ(NormaliseBridgeType("窗下口", 0, halve), "外墙－窗下口");
  auto typeOf = [](const char* name) {
    for (int t = 0; t < CLinearThermalType::TypeCount; ++t)
      if (CLinearThermalType(t).GetTypeChsStr() == name)
        return t;
    return -1;
  };
  const int side = typeOf("外墙－窗左右口"), head = typeOf("外墙－窗上口");
  ASSERT_GE(side, 0);
  ASSERT_GE(head, 0);
  // The model's walls carry no bridges here: the south bridges are put in the cache by hand.
  auto south = std::make_shared<CLinTherItems>();
  south->AddItem(side, Vesk::kSouth, "窗侧口A", 0.35, 12.0);
  south->AddItem(head, Vesk::kSouth, "窗上口A", 0.42, 8.0);
  south->AddItem(head, Vesk::kSouth, "窗上口B", 0.55, 3.0);
  g_lstBridgeItems.push_back(CBridgeCache{Vesk::kSouth, south});
  const struct {
    const char* keyword;
    const char* value;
  } cases[] = {
      {"线性热桥_窗左口_南向_长度", "6"}, // half of the 12 m of both sides
      {"线性热桥_外墙－窗左右口_南向_长度", "12"},
      {"线性热桥_窗左口_南向_热桥形式", "窗侧口A"},
      {"线性热桥_外墙－窗上口_南向_2_线传热系数", "0.55"},
      {"线性热桥_窗上口_南向_0_线传热系数", "0.42"},
      {"线性热桥_窗上口_南向_1_长度", "8"},
      {"线性热桥_窗上口_南向_3_长度", ""}, // no third one
      {"线性热桥_窗上口_南向_3_热桥形式", "－"},
      {"线性热桥_窗上口_南向_颜色", "<false>"},
      {"线性热桥_窗上口_南向_2线传热系数", "<false>"},
      {"线性热桥_窗上口", "<false>"},
      // The east walls give items but no bridges; the north gives nothing and is not cached.
      {"线性热桥_窗上口_东向_热桥形式", "－"},
      {"线性热桥_窗上口_东向_长度", ""},
      {"线性热桥_窗上口_北向_热桥形式", "－"},
      {"线性热桥_窗上口_北向_线传热系数", ""},
  };
  for (const auto& c : cases) {
    std::string value = "stale";
    const bool ok = GetBridgeKeyValue(&m_qb.Building(), c.keyword, value);
    EXPECT_EQ(ok ? value : std::string("<false>"), c.value) << c.keyword;
  }
  EXPECT_NE(FindBridgeCache(g_lstBridgeItems, Vesk::kEast), nullptr);
  EXPECT_EQ(FindBridgeCache(g_lstBridgeItems, Vesk::kNorth), nullptr);
  std::vector<std::string> values;
  int sheet = 0, row = 0, column = 0;
  ASSERT_TRUE(GetBridgeKeyList(&m_qb.Building(), "多线性_窗上口_南向_2_4_6_5_线传热系数", values, sheet, row, column));
  EXPECT_EQ(values, (std::vector<std::string>{"0.42", "0.55"}));
  EXPECT_EQ(sheet, 2);
  EXPECT_EQ(row, 4);
  EXPECT_EQ(column, 6);
  ASSERT_TRUE(GetBridgeKeyList(&m_qb.Building(), "多线性_窗右口_南向_1_1_1_5_长度", values, sheet, row, column));
  EXPECT_EQ(values, (std::vector<std::string>{"6"}));
  EXPECT_FALSE(GetBridgeKeyList(&m_qb.Building(), "多线性_窗上口_南向_1_1_1_长度", values, sheet, row, column));
  EXPECT_FALSE(GetBridgeKeyList(&m_qb.Building(), "多线性_窗上口_南向_1_1_1_5_热桥形式", values, sheet, row, column));
}

TEST_F(ConstructionKeyTest, the_last_window_row_stands_for_the_remaining_sizes) {
  SEStorey* s1 = &m_qb.Building().GetStoreys()[0];
  SESpace* room = &s1->GetSpaces()[0];
  SEWall* west = m_qb.AddWall(s1, room, 0, 20, 0, 0, 3.141592653589793, Vesk::kWest);
  SEWall* north = m_qb.AddWall(s1, room, 0, 6, 20, 6, 1.5707963267948966, Vesk::kNorth);
  // Ten sizes to the west, 1.4 m down to 0.5 m wide, nine to the north (1.4 to 0.6), all 1.5 m high;
  // the widest comes first.
  for (int i = 0; i < 10; ++i) {
    m_qb.AddWindow(west, 0.5 + 0.1 * i, 1.5);
    if (i > 0)
      m_qb.AddWindow(north, 0.5 + 0.1 * i, 1.5);
  }
  const struct {
    const char* keyword;
    const char* value;
  } cases[] = {
      {"尺寸_外窗_西向_1_宽度", "=1.4"},
      {"尺寸_外窗_西向_8_宽度", "=0.7"},
      {"尺寸_外窗_西向_9_长度", "1.65"}, // 1.5 × 0.6 + 1.5 × 0.5
      {"尺寸_外窗_西向_9_高度", "1.65"},
      {"尺寸_外窗_西向_9_窗面积", "1.65"},
      {"尺寸_外窗_西向_9_宽度", "1"},
      {"尺寸_外窗_西向_9_层数", "1"},
      {"尺寸_外窗_西向_9_颜色", "<false>"},
      {"尺寸_外窗_北向_9_宽度", "=0.6"}, // exactly nine: the ninth size itself
      {"尺寸_外窗_北向_9_高度", "1.5"},
  };
  for (const auto& c : cases) {
    std::string value = "stale";
    const bool ok = GetSizeKeyValue(&m_qb.Building(), c.keyword, value);
    EXPECT_EQ(ok ? value : std::string("<false>"), c.value) << c.keyword;
  }
  // A wall key has single rows 1 to 6 and the rest in row 7; rows 8 and 9 are empty.
  std::string value = "stale";
  EXPECT_TRUE(GetSizeKeyValue(&m_qb.Building(), "尺寸_外墙_8_长度", value));
  EXPECT_EQ(value, "");
}

TEST_F(ConstructionKeyTest, walls_and_windows_by_orientation_and_rank) {
  // Windows: 2 × 1.5 = 3.0 m² east (construction 4, with a slab shading), 1.2 × 1.5 = 1.8 m² east on
  // storey 12 (construction 5), 1.0 × 1.5 = 1.5 m² south (construction 6).
  AddStruct(4, 2.5, {})->SetSC(0.6);
  AddStruct(5, 2.8, {})->SetSC(0.55);
  AddStruct(6, 3.0, {})->SetSC(0.45);
  eastWin->SetStructureId(4);
  east12Win->SetStructureId(5);
  southWin->SetStructureId(6);
  SESlabShading slab; // metres, as in a converted model
  slab.Ah = 0.6;
  slab.Eh = 0.2;
  slab.Av = 0.3;
  slab.Ev = 0.1;
  eastWin->SetShading(SEExtShading(slab));
  auto ask = [this](const std::string& keyword) {
    std::string value = "stale";
    if (!GetWallWinKeyValue(&m_qb.Building(), keyword, value))
      return std::string("<false>");
    return value;
  };
  const struct {
    const char* keyword;
    const char* value;
  } cases[] = {
      // Masonry: the east walls of construction 1 (31.2 m², thickest layer the 200 mm block), then
      // the south wall of construction 2 (28.5 m²); no wall is concrete.
      {"砌墙面积", "31.2"},
      {"砌墙面积1", "28.5"},
      {"东向砌墙面积", "31.2"},
      {"东向砌墙面积1", ""},
      {"北向砌墙面积", ""},
      {"墙材品种", "加气混凝土砌块"},
      {"墙材厚度", "200"},
      {"墙材密度", "700.0"},
      {"墙材导热系数", "0.200"},
      {"墙材品种1", "自保温砌块"},
      {"南向墙材厚度", "240"},
      {"墙材密度1", "600.0"},
      {"墙材导热系数1", "0.180"},
      {"砼墙面积", ""},
      {"砼墙厚度", ""},
      {"砼梁面积", ""},
      // The plaster: the first layer of the largest wall's construction.
      {"抹灰材料", "水泥砂浆"},
      {"抹灰材料厚度", "20"},
      {"南向抹灰材料", "自保温砌块"},
      {"北向抹灰材料", ""},
      // Windows by area: 3.0 east, 1.8 east, 1.5 south.
      {"外窗类型", "构造4"},
      {"外窗类型1", "构造5"},
      {"外窗类型2", "构造6"},
      {"南向外窗类型", "构造6"},
      {"南向外窗类型1", ""},
      {"东向外窗面积1", "1.8"},
      {"外窗面积2", "1.5"},
      {"外窗遮阳系数", "0.600"},
      {"西向外窗遮阳系数2", ""},
      {"外窗遮阳系数2", "0.450"},
      // The slab's four lengths in mm.
      {"水平外挑A", "600"},
      {"水平垂直距离B", "200"},
      {"垂直水平A", "300"},
      {"垂直水平距离B", "100"},
      {"东向垂直水平距离B", "100"},
      {"水平外挑A1", ""}, // no shading
      {"水平遮阳系数1", ""},
      {"垂直遮阳系数2", ""},
      // Not names of the tables.
      {"外窗类型3", "<false>"},
      {"砌墙面积2", "<false>"},
      {"砼墙面积1", "<false>"},
      {"平均外窗类型", "<false>"},
      {"东向", "<false>"},
      {"外窗类型_", "<false>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ask(c.keyword), c.value) << c.keyword;
  // The coefficients of the overhang and the fins are those of the window's own device.
  const double az = eastWin->GetAzimuth();
  EXPECT_NE(ask("水平遮阳系数"), "");
  EXPECT_NE(ask("垂直遮阳系数"), "");
  EXPECT_EQ(ask("水平遮阳系数"), StrFormat("%.3f", eastWin->GetShading()->GetHSc(2.0, 1.5, az)));
  EXPECT_EQ(ask("垂直遮阳系数"), StrFormat("%.3f", eastWin->GetShading()->GetVSc(2.0, 1.5, az)));
  const std::string scw = ask("外窗夏季外遮阳系数");
  EXPECT_TRUE(scw.size() == 5 && scw[1] == '.') << scw; // "%.3f" of a coefficient in (0, 1]

  // Construction 3 on the south wall: its thickest layer is reinforced concrete.
  south->SetStructId(3);
  const struct {
    const char* keyword;
    const char* value;
  } concrete[] = {
      {"砼墙面积", "28.50"},
      {"南向砼墙面积", "28.50"},
      {"东向砼墙面积", ""},
      {"砼墙厚度", "200"},
      {"砌墙面积1", ""}, // only the east walls are masonry now
      // The first layer has no material, the EPS is not ignored.
      {"南向抹灰材料", "聚苯板"},
      {"南向抹灰材料厚度", "5"},
  };
  for (const auto& c : concrete)
    EXPECT_EQ(ask(c.keyword), c.value) << c.keyword;

  // Through the resolver: the bare window area is the envelope's total, the rest comes here.
  AdsOutCapture quiet;
  CRptEnergyData data(&m_qb.Building(), CReportRule::g_pCurRule);
  EXPECT_EQ(Key(data, "外窗面积"), "6.30");
  EXPECT_EQ(Key(data, "外窗面积1"), "1.8");
  EXPECT_EQ(Key(data, "东向砌墙面积"), "31.2");
  EXPECT_EQ(Key(data, "东向外窗类型3"), "<none>");
}

TEST_F(ConstructionKeyTest, concrete_columns_and_beams_of_a_wall) {
  // A column of the self-insulating block at the south wall's start, 0.6 m along it, and a 0.5 m
  // beam of reinforced concrete over the whole 10 m: beam 10 × 0.5 = 5.0 m², column 0.6 × 2.5 =
  // 1.5 m² under the beam, the wall's body 30 - 1.5 (window) - 1.5 - 5.0 = 22.0 m².
  auto* col = new SEColumn;
  col->SetOutline(ColumnSquare(0.3, 0, 0.3));
  col->SetHeight(3.0);
  col->SetStorey(south->GetStorey());
  col->SetStructId(2);
  south->GetStorey()->AddColumn(col);
  south->SetStartColumn(col);
  SEGirderData* g = south->GetGirder(SEWall::kGirder1);
  g->SetKind(SEGirderData::kWallPart);
  g->SetHeight(0.5);
  g->SetStructId(3);
  auto ask = [this](const std::string& keyword) {
    std::string value = "stale";
    if (!GetWallWinKeyValue(&m_qb.Building(), keyword, value))
      return std::string("<false>");
    return value;
  };
  const struct {
    const char* keyword;
    const char* value;
  } cases[] = {
      // A column counts as concrete whatever its material; a beam never does, though of concrete.
      {"南向砼墙面积", "1.50"},
      {"砼墙面积", "1.50"},
      {"南向砼墙厚度", "240"},
      {"南向砼梁面积", "5.00"},
      {"南向砼梁厚度", "200"},
      {"东向砼梁面积", ""},
      {"南向砌墙面积", "22.0"},
      {"南向砌墙面积1", ""},
      {"砌墙面积", "31.2"},
      {"砌墙面积1", "22.0"},
      {"南向墙材品种", "自保温砌块"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ask(c.keyword), c.value) << c.keyword;
}

namespace {

// Takes the value rows the filler writes.
class CTableRecordingDoc : public CAuditDoc {
public:
  void GetFieldNames(std::vector<std::string>& names) override { names = {"宽度表", "宽度表#2"}; }
  int SetFieldValue(const std::string& field, const std::string&, bool) override {
    plain.push_back(field);
    return 1;
  }
  int SetFieldTable(const std::vector<std::string>& values, int sheet, int row, int col, int direction) override {
    rows.push_back(values);
    where.push_back({sheet, row, col, direction});
    return 1;
  }
  std::vector<std::vector<std::string>> rows;
  std::vector<std::vector<int>> where;
  std::vector<std::string> plain;
};

} // namespace

// A list field of a form: the values go along the row that the keyword names, nothing as a plain value;
// quiet, the list is also kept in the cache under the keyword.
TEST_F(ConstructionKeyTest, list_fields_of_a_form_fill_a_row) {
  ClearKeyFamilyCaches();
  AdsOutCapture out;
  MessageBoxRecorder boxes; // the malformed keyword is named in a box
  CRptEnergyData data(&m_qb.Building(), CReportRule::g_pCurRule);
  data.AliasMap() = {{"宽度表", "多尺寸_外窗_1_3_2_5_宽度"}, {"宽度表#2", "多尺寸_外窗_坏"}};
  auto* doc = new CTableRecordingDoc;
  data.SetDoc(doc);
  GetKeyValueCache().Reset();
  GetKeyValueCache().SetQuiet(true);
  data.FillForm();
  GetKeyValueCache().SetQuiet(false);
  ASSERT_EQ(doc->rows.size(), 1u);
  EXPECT_EQ(doc->rows[0], (std::vector<std::string>{"=2", "=1.2", "=1"}));
  EXPECT_EQ(doc->where[0], (std::vector<int>{1, 3, 2, 1}));
  EXPECT_TRUE(doc->plain.empty());
  ASSERT_EQ(GetKeyValueCache().Arrays().size(), 1u);
  EXPECT_EQ(GetKeyValueCache().Arrays()[0]->m_strName, "多尺寸_外窗_1_3_2_5_宽度");
  EXPECT_EQ(GetKeyValueCache().Arrays()[0]->m_nMode, 1);
  GetKeyValueCache().Reset();
  ClearKeyFamilyCaches();
}
