// CStructPageTest.cpp - the construction page and the outer envelope grid: a layer whose material
// the project lacks shown and kept through an edit, the thickness adjustments to a stored K and to K
// and D (values computed here from the layers), the absorptance defaults by group and the extra
// resistance by kind.
#include "project/EnvelopeStructPages.h"

#include "project/SheetMessages.h"
#include "project/TWorkMatGrid.h"

#include "catalog/CatalogFixture.h"

#include "app/CurWorkSet.h"
#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"
#include "settings/CStructDatEx.h"
#include "settings/TWorkSet.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "ui/Beep.h"
#include "ui/CComboBox.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

struct SMat {
  const char* id;
  const char* name;
  double density, cond, store;
};
const SMat kMats[] = {{"5", "粘土砖", 1800, 0.81, 10.63}, {"9", "聚苯板", 30, 0.042, 0.36}, {"11", "石灰砂浆", 1600, 0.81, 10.07}};

class StructPage : public CatalogRoot {
protected:
  void SetUp() override {
    CatalogRoot::SetUp();
    m_ws.m_matLib.Clear();
    auto* mats = new TItemGroup("墙体材料");
    for (const SMat& s : kMats) {
      auto* m = new TMaterial(s.name);
      m->SetId(s.id);
      m->SetDensity(s.density);
      m->SetConductivity(s.cond);
      m->SetSpecificHeat(1050);
      m->SetHeatStoreCoef(s.store);
      m->SetParent(mats);
      mats->AddTail(m);
    }
    mats->SetParent(&m_ws.m_matLib);
    m_ws.m_matLib.AddTail(mats);
    m_ws.m_structLib.Clear();
    Add("外墙", "1", "保温墙", "11*20*1.00,9*50*1.00,5*240*1.00");
    Add("屋顶", "2", "平屋顶", "9*80*1.00,5*120*1.00");
    Add("挑空楼板", "3", "挑空板", "5*120*1.00");
    Add("凸窗顶板", "4", "顶板", "5*120*1.00");
    m_ws.m_curEnvSetting._SetWallAbsorbCo(0.7);
    m_ws.m_curEnvSetting._SetRoofAbsorbCo(0.8);
    m_previous = GetCurWorkSet();
    SetCurWorkSet(&m_ws);
  }
  void TearDown() override {
    SetCurWorkSet(m_previous);
    CatalogRoot::TearDown();
  }
  void Add(const char* group, const char* id, const char* name, const char* layers) {
    TItemGroup* g = m_ws.m_structLib.GetStructGroup(group);
    if (!g) {
      g = new TItemGroup(group);
      g->SetParent(&m_ws.m_structLib);
      m_ws.m_structLib.AddTail(g);
    }
    auto* st = new TMatStruct(name);
    st->Init({id, name, "1.000", "1.000", "0.000", layers, "", ""});
    st->SetParent(g);
    g->AddTail(st);
  }
  static int RowOf(const CSGrid& grid, const std::string& name) {
    for (int r = 0; r < grid.GetRowCount(); ++r)
      if (grid.GetCellText(r, 0) == name)
        return r;
    return -1;
  }
  // K = 1 / (Ri + Σ d/λ + Re) of a wall's layers, with the surface resistances of an external wall.
  static double WallK(const std::string& layers) {
    TMatStruct probe;
    probe.SetUsageName("外墙");
    double ri = 0, re = 0;
    probe.CalcAirR(ri, re);
    TMultiMat parsed;
    parsed.Init(layers);
    double r = 0;
    for (long i = 0; i < parsed.GetLength(); ++i)
      for (const SMat& s : kMats)
        if (parsed.GetAt(i).GetMatId() == s.id)
          r += parsed.GetAt(i).GetThick() / 1000.0 / s.cond / parsed.GetAt(i).GetAdjust();
    return 1 / (ri + r + re);
  }

  TWorkSet m_ws;
  TWorkSet* m_previous = nullptr;
};

} // namespace

TEST_F(StructPage, a_layer_without_project_material_is_shown_and_survives_an_edit) {
  TMatStruct* wall = m_ws.m_structLib.GetStruct(1L, nullptr);
  wall->GetLayers().Init("11*20*1.00,77*30*1.00,5*240*1.00");
  CExtStructPage page(&m_ws);
  TWorkMatGrid mats(&m_ws);
  mats.ReloadFromGroup(m_ws.m_matLib, 0, {});
  page.SetMatGrid(&mats);
  CExtStructGrid& grid = page.GetGrid();
  const int row = RowOf(grid, "保温墙");
  grid.SelectRow(row);
  page.ShowLayers();
  TMultiMatGrid& layers = page.LayerGrid();
  ASSERT_EQ(layers.GetRowCount(), 3);
  EXPECT_EQ(layers.GetCellText(1, TMultiMatGrid::kName), "未定义材料");
  EXPECT_EQ(layers.GetCellText(1, TMultiMatGrid::kId), "77");
  // Another layer edited: the construction keeps the unknown one.
  layers.SetCellText(0, TMultiMatGrid::kThick, "30");
  page.SendMessage(WM_LAYERS_CHANGED, 0, 0);
  EXPECT_EQ(grid.GetCellText(row, grid.GetLayersCol()), "11*30*1.00,77*30*1.00,5*240*1.00");
}

TEST_F(StructPage, thicknesses_adjusted_to_the_stored_k_and_d_or_a_beep) {
  CExtStructPage page(&m_ws);
  TWorkMatGrid mats(&m_ws);
  mats.ReloadFromGroup(m_ws.m_matLib, 0, {});
  page.SetMatGrid(&mats);
  CExtStructGrid& grid = page.GetGrid();
  const int row = RowOf(grid, "保温墙");
  grid.SetCellText(row, grid.GetAutoCol(), "0");
  auto adjust = [&](const char* k, const char* d, UINT message) {
    grid.SetCellText(row, grid.GetKCol(), k);
    grid.SetCellText(row, grid.GetDCol(), d);
    grid.SelectRow(row);
    grid.SetCurrentCell(row, 0);
    page.SendMessage(message, 0, 0);
    return grid.GetCellText(row, grid.GetLayersCol());
  };
  // By K: the layers reach 0.5 within what a millimetre of polystyrene changes.
  const std::string byK = adjust("0.500", "3.000", WM_STRUCT_ADJUST_K);
  TMultiMat layers;
  layers.Init(byK);
  ASSERT_EQ(layers.GetLength(), 3);
  const int ins = layers.GetAt(1).GetThick();
  const double step = std::fabs(WallK(StrFormat("11*20*1.00,9*%d*1.00,5*240*1.00", ins + 1)) -
                                WallK(StrFormat("11*20*1.00,9*%d*1.00,5*240*1.00", ins)));
  EXPECT_NE(ins, 50) << byK;
  EXPECT_LE(std::fabs(WallK(byK) - 0.5), step + 1e-9) << byK;
  // Unreachable: a beep and nothing changes.
  {
    BeepRecorder beeps;
    const std::string before = grid.GetCellText(row, grid.GetLayersCol());
    EXPECT_EQ(adjust("50.000", "3.000", WM_STRUCT_ADJUST_K), before);
    EXPECT_EQ(beeps.Tones(), (std::vector<SBeepTone>{{200, 50}}));
    EXPECT_EQ(adjust("50.000", "3.000", WM_STRUCT_ADJUST_KD), before);
    EXPECT_EQ(beeps.Tones().size(), 2u);
  }
  // By K and D, targets of a wall with 70 mm of polystyrene and 300 mm of brick.
  TMatStruct target;
  target.SetUsageName("外墙");
  target.GetLayers().Init("11*20*1.00,9*70*1.00,5*300*1.00");
  target.GetLayers().FindMatPtrIn(m_ws.m_matLib, false);
  const double wantK = WallK("11*20*1.00,9*70*1.00,5*300*1.00");
  // D = Σ (d/λ)·S.
  const double wantD = 0.020 / 0.81 * 10.07 + 0.070 / 0.042 * 0.36 + 0.300 / 0.81 * 10.63;
  EXPECT_NEAR(target.GetLayers().CalInertiaIndex(), wantD, 0.001);
  BeepRecorder none;
  const std::string byKD = adjust(StrFormat("%.3f", wantK).c_str(), StrFormat("%.3f", wantD).c_str(), WM_STRUCT_ADJUST_KD);
  EXPECT_TRUE(none.Tones().empty()) << byKD;
  TMultiMat got;
  got.Init(byKD);
  ASSERT_EQ(got.GetLength(), 3);
  const int i2 = got.GetAt(1).GetThick(), b2 = got.GetAt(2).GetThick();
  const double kStep = std::fabs(WallK(StrFormat("11*20*1.00,9*%d*1.00,5*%d*1.00", i2 + 1, b2)) - WallK(byKD)) +
                       std::fabs(WallK(StrFormat("11*20*1.00,9*%d*1.00,5*%d*1.00", i2, b2 + 1)) - WallK(byKD));
  EXPECT_LE(std::fabs(WallK(byKD) - wantK), kStep + 0.0005) << byKD;
  const double gotD = 0.020 / 0.81 * 10.07 + i2 / 1000.0 / 0.042 * 0.36 + b2 / 1000.0 / 0.81 * 10.63;
  const double dStep = 0.001 / 0.042 * 0.36 + 0.001 / 0.81 * 10.63;
  EXPECT_LE(std::fabs(gotD - wantD), dStep + 0.0005) << byKD;
}

TEST_F(StructPage, absorptance_defaults_by_group_and_extra_resistance_by_kind) {
  CExtStructPage page(&m_ws);
  CExtStructGrid& grid = page.GetGrid();
  struct Case {
    const char* name;
    const char* rou;
  };
  for (const Case& c : {Case{"保温墙", "0.70[默认]"}, Case{"平屋顶", "0.80[默认]"}, Case{"顶板", "0.80[默认]"},
                        Case{"挑空板", "0.70[默认]"}})
    EXPECT_EQ(grid.GetCellText(RowOf(grid, c.name), grid.GetRouCol()), c.rou) << c.name;
  // The default is not typed over; the extra resistance of a floor over the outside is not edited.
  EXPECT_FALSE(grid.BeginEdit(RowOf(grid, "挑空板"), grid.GetExRCol()));
  struct Kind {
    const char* key;
    int kind;
  };
  for (const Kind& k : {Kind{"外墙", 0}, Kind{"凸窗侧板", 0}, Kind{"屋顶", 1}, Kind{"凸窗顶板", 1}, Kind{"挑空楼板", 2},
                        Kind{"凸窗底板", 2}, Kind{"周边地面", 2}})
    EXPECT_EQ(CExtStructGrid::ExRKindOf(k.key), k.kind) << k.key;
  // A roof offers the entries of kind 1.
  CComboBox combo;
  grid.OnCellComboString(*grid.GetCell(RowOf(grid, "平屋顶"), grid.GetExRCol()), combo);
  std::vector<std::string> want;
  CStructDatEx::GetValidExR(want, 1);
  ASSERT_EQ(combo.GetCount(), static_cast<int>(want.size()));
  for (int i = 0; i < combo.GetCount(); ++i)
    EXPECT_EQ(combo.GetLBText(i), want[static_cast<size_t>(i)]);
  // Stored back, a default stays the default.
  TWorkSet stored;
  stored.m_structLib.Clear();
  grid.StoreGroups(stored);
  const TMatStruct* wall = stored.m_structLib.GetStruct(1L, nullptr);
  ASSERT_NE(wall, nullptr);
  ASSERT_NE(wall->GetExData(), nullptr);
  EXPECT_TRUE(wall->GetExData()->IsDefRou());
}

// The outer absorptance is typed as text, its description after it: its number is read whole ("0.6度"
// was 0.6, "abc" 0), refused naming the column and the text with the cell kept; a number with its
// description is taken and stored, an emptied cell takes the project default.
TEST_F(StructPage, an_absorptance_that_is_no_number_is_refused_naming_the_column) {
  CExtStructPage page(&m_ws);
  CExtStructGrid& grid = page.GetGrid();
  const int row = RowOf(grid, "保温墙");
  CSGridCell& cell = *grid.GetCell(row, grid.GetRouCol());
  const std::pair<const char*, const char*> refused[] = {
      {"abc", "太阳辐射吸收系数“abc”不是数值"},     {"1,5", "太阳辐射吸收系数“1,5”数值后有多余字符"},
      {"nan", "太阳辐射吸收系数“nan”不是有限数值"}, {"1e400", "太阳辐射吸收系数“1e400”不是有限数值"},
      {"0.6度", "太阳辐射吸收系数“0.6度”数值后有多余字符"}, {"(浅色)", "太阳辐射吸收系数“”不是数值"}};
  for (const auto& [text, refusal] : refused) {
    MessageBoxRecorder boxes;
    EXPECT_FALSE(grid.OnModified(cell, std::string(text))) << text;
    ASSERT_EQ(boxes.Calls().size(), 1u) << text;
    EXPECT_EQ(boxes.Calls()[0].text, std::string(refusal) + "，保留原值“0.70[默认]”。");
    EXPECT_EQ(cell.GetText(), "0.70[默认]");
  }
  MessageBoxRecorder boxes;
  EXPECT_TRUE(grid.OnModified(cell, std::string("")));
  ASSERT_TRUE(grid.OnModified(cell, std::string("0.45(浅色涂料)")));
  EXPECT_TRUE(boxes.Calls().empty());
  cell.SetText("0.45(浅色涂料)");
  TMatStruct st;
  grid.ReadRowToStruct(st, *grid.GetRowPtr(row));
  ASSERT_NE(st.GetExData(), nullptr);
  EXPECT_FALSE(st.GetExData()->IsDefRou());
  EXPECT_DOUBLE_EQ(st.GetExData()->GetRouValue(), 0.45);
  EXPECT_EQ(st.GetExData()->GetRouDesc(), "浅色涂料");
}
