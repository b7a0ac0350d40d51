// TMultiMatGridTest.cpp - the layer grid: rows of layers and back, the make-up text, the
// coefficient a material's remark asks for and the coefficient check, the messages an owner gets
// for each action, adding from the material browser, the context menu, the Delete beep and the
// colours of layer roles.
#include "grids/TMultiMatGrid.h"

#include "module/LayerCatalogModule.h"

#include "catalog/CatalogFixture.h"

#include "library/TMatLayer.h"
#include "library/TMaterial.h"
#include "library/TMultiMat.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "ui/Beep.h"
#include "ui/CMenu.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/CWnd.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A parent window that records the layer grid's messages, in order.
class RecordingOwner : public CWnd {
public:
  std::vector<std::pair<UINT, WPARAM>> messages;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_LAYERS_CHANGED && message <= WM_ADD_LIBRARY_MATERIAL) {
      messages.emplace_back(message, wParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TMaterial* MakeMaterial(const std::string& id, const std::string& name, double density, double cond,
                        const std::string& remark = {}) {
  auto* m = new TMaterial(name);
  m->SetId(id);
  m->SetDensity(density);
  m->SetConductivity(cond);
  m->SetSpecificHeat(1050);
  m->SetHeatStoreCoef(10.5);
  m->SetRemark(remark);
  return m;
}

class LayerGrid : public CatalogRoot {
protected:
  void SetUp() override {
    CatalogRoot::SetUp();
    m_settings.emplace(m_dir + "/user.reg");
    m_saved = g_MatLib;
    // Brick 12 and mortar 7 as the working set's materials.
    m_ws.m_matLib.Clear();
    for (TMaterial* m : {MakeMaterial("12", "粘土砖", 1800, 0.81), MakeMaterial("7", "水泥砂浆", 1800, 0.93)}) {
      m->SetParent(&m_ws.m_matLib);
      m_ws.m_matLib.AddTail(m);
    }
    m_owner.CreateChild(nullptr, 1);
  }
  void TearDown() override {
    g_MatLib = m_saved;
    m_settings.reset();
    CatalogRoot::TearDown();
  }

  // The layers "12*240*1.00,7*20*1.00" linked to the working set's materials.
  TMultiMat TwoLayers() {
    TMultiMat layers;
    layers.Init("12*240*1.00,7*20*1.00");
    layers.FindMatPtrIn(m_ws.m_matLib, false);
    return layers;
  }

  TWorkSet m_ws;
  RecordingOwner m_owner;

private:
  TMatLib m_saved;
  std::optional<ScopedUserSettingsFile> m_settings;
};

} // namespace

TEST_F(LayerGrid, layers_fill_rows_and_come_back_with_their_make_up_text) {
  TMultiMatGrid grid(&m_ws, 0);
  EXPECT_EQ(grid.GetMakeupText(), "");
  grid.FillLayers(TwoLayers());
  ASSERT_EQ(grid.GetRowCount(), 2);
  EXPECT_EQ(grid.GetCellText(0, 0), "粘土砖");
  EXPECT_EQ(grid.GetCellText(0, 3), "0.810");
  EXPECT_EQ(grid.GetCellText(0, 6), "1800.0");
  EXPECT_EQ(grid.GetMakeupText(), "12*240*1.00,7*20*1.00");
  TMultiMat back;
  grid.ReadLayers(back);
  EXPECT_EQ(back.Format(), "12*240*1.00,7*20*1.00");
  EXPECT_EQ(grid.GetLayerId(1), "7");
  EXPECT_EQ(grid.GetLayerId(5), "");

  // A layer whose material no library holds.
  TMultiMat unknown;
  unknown.Init("99*50*1.00");
  grid.FillLayers(unknown);
  EXPECT_EQ(grid.GetCellText(0, 0), "未定义材料");
  for (int c : {3, 4, 6, 7, 8})
    EXPECT_EQ(grid.GetCellText(0, c), "") << c;
}

TEST_F(LayerGrid, the_remark_gives_the_coefficient_of_a_new_layer) {
  const std::pair<const char*, const char*> cases[] = {
      {"修正系数=0.8", "0.80"}, {"修正系数=5", "1.00"}, {"", "1.00"}, {"灰缝修正系数=1.25,其它", "1.25"}, {"修正系数=nan", "1.00"}};
  for (const auto& [remark, coef] : cases)
    EXPECT_EQ(TMultiMatGrid::GetMaterialCoef(remark), coef) << remark;
}

TEST_F(LayerGrid, coefficients_outside_zero_to_two_are_refused_with_the_old_text_kept) {
  TMultiMatGrid grid(&m_ws, 0);
  grid.FillLayers(TwoLayers());
  CSGridCell& cell = *grid.GetCell(0, TMultiMatGrid::kAdjust);
  const std::pair<const char*, bool> cases[] = {{"2", false},    {"2.5", false}, {"0", false},  {"-1", false},
                                                {"1.995", false}, {"0.01", true}, {"1.99", true}, {"0.5", true}};
  for (const auto& [text, taken] : cases) {
    MessageBoxRecorder boxes;
    EXPECT_EQ(grid.OnModified(cell, std::string(text)), taken) << text;
    ASSERT_EQ(boxes.Calls().size(), taken ? 0u : 1u) << text;
    if (!taken) {
      EXPECT_EQ(boxes.Calls()[0].text, "修正系数必须介于0到2之间！");
    }
  }
  // Typed into the cell: the refused value leaves the old text.
  MessageBoxRecorder boxes;
  grid.EditCell(0, TMultiMatGrid::kAdjust, "2");
  EXPECT_EQ(grid.GetCellText(0, TMultiMatGrid::kAdjust), "1.00");
  grid.EditCell(0, TMultiMatGrid::kAdjust, "1.5");
  EXPECT_EQ(grid.GetCellText(0, TMultiMatGrid::kAdjust), "1.5");
}

// The thickness (whole millimetres) and the coefficient are read whole: "240mm" was 240 and "abc"
// a layer of 0 mm. Refused naming the column and the text, the cell keeping its value.
TEST_F(LayerGrid, a_thickness_or_coefficient_that_is_no_number_is_refused_naming_the_column) {
  TMultiMatGrid grid(&m_ws, 0);
  grid.FillLayers(TwoLayers());
  const struct {
    int col;
    const char* text;
    const char* refusal; // null: taken
  } cases[] = {
      {TMultiMatGrid::kThick, "abc", "厚度(mm)“abc”不是数值"},
      {TMultiMatGrid::kThick, "240mm", "厚度(mm)“240mm”数值后有多余字符"},
      {TMultiMatGrid::kThick, "24.5", "厚度(mm)“24.5”不是整数"},
      {TMultiMatGrid::kThick, "", "厚度(mm)“”不是数值"},
      {TMultiMatGrid::kThick, "1e400", "厚度(mm)“1e400”不是有限数值"},
      {TMultiMatGrid::kAdjust, "1,5", "修正系数“1,5”数值后有多余字符"},
      {TMultiMatGrid::kAdjust, "nan", "修正系数“nan”不是有限数值"},
      {TMultiMatGrid::kAdjust, "30度", "修正系数“30度”数值后有多余字符"},
      {TMultiMatGrid::kThick, "200", nullptr},
      {TMultiMatGrid::kAdjust, "1.2", nullptr},
  };
  for (const auto& c : cases) {
    const std::string before = grid.GetCellText(0, c.col);
    MessageBoxRecorder boxes;
    // The editors take digits only; a text that reaches the grid otherwise is read whole.
    const bool taken = grid.OnModified(*grid.GetCell(0, c.col), std::string(c.text));
    EXPECT_EQ(taken, c.refusal == nullptr) << c.text;
    if (taken)
      grid.SetCellText(0, c.col, c.text);
    if (c.refusal) {
      ASSERT_EQ(boxes.Calls().size(), 1u) << c.text;
      EXPECT_EQ(boxes.Calls()[0].text, std::string(c.refusal) + "，保留原值“" + before + "”。");
      EXPECT_EQ(grid.GetCellText(0, c.col), before) << c.text;
    } else {
      EXPECT_TRUE(boxes.Calls().empty()) << c.text;
      EXPECT_EQ(grid.GetCellText(0, c.col), c.text);
    }
  }
  TMultiMat layers;
  grid.ReadLayers(layers);
  EXPECT_EQ(layers.GetAt(0).GetThick(), 200);
}

TEST_F(LayerGrid, the_owner_hears_of_each_action_in_order) {
  using Calls = std::vector<std::pair<UINT, WPARAM>>;
  {
    TMultiMatGrid grid(&m_ws, 1);
    grid.Create(&m_owner, 1006);
    grid.FillLayers(TwoLayers());
    m_owner.messages.clear();
    grid.EditCell(0, TMultiMatGrid::kThick, "200");
    EXPECT_EQ(m_owner.messages, (Calls{{WM_LAYERS_CHANGED, 0}})) << "a typed thickness";
    const std::pair<UINT, Calls> commands[] = {
        {1, {{WM_PICK_PROJECT_MATERIAL, 0}}},
        {12, {{WM_PICK_PROJECT_MATERIAL, 1}}},
        {170, {{WM_ADD_LIBRARY_MATERIAL, 0}}},
        {1000, {{WM_LAYER_ADJUST_KD, 0}}},
    };
    for (const auto& [id, want] : commands) {
      m_owner.messages.clear();
      grid.SendMessage(WM_COMMAND, id, 0);
      EXPECT_EQ(m_owner.messages, want) << id;
    }
    // The button of the name asks the owner to replace the material.
    m_owner.messages.clear();
    grid.PressCellButton(1, TMultiMatGrid::kName);
    EXPECT_EQ(m_owner.messages, (Calls{{WM_PICK_PROJECT_MATERIAL, 1}}));
    m_owner.messages.clear();
    grid.SelectRow(0);
    grid.SendMessage(WM_COMMAND, 4, 0);
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(m_owner.messages, (Calls{{WM_LAYERS_CHANGED, 0}})) << "a delete, told once the row is gone";
    grid.DestroyWindow();
  }
  {
    // Inserting and replacing from a material the owner picked.
    TMultiMatGrid grid(&m_ws, 1);
    grid.Create(&m_owner, 1006);
    grid.FillLayers(TwoLayers());
    m_owner.messages.clear();
    TMaterial insulation("聚苯板");
    insulation.SetId("30");
    insulation.SetConductivity(0.042);
    insulation.SetRemark("修正系数=1.2");
    grid.InsertLayerMaterial(insulation);
    ASSERT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.GetCellText(2, 0), "聚苯板") << "nothing selected: at the end";
    EXPECT_EQ(grid.GetCellText(2, 2), "20");
    EXPECT_EQ(grid.GetCellText(2, 5), "1.20");
    EXPECT_EQ(grid.GetSelectedItem(), 2);
    EXPECT_EQ(grid.GetSelCount(), 1);
    grid.SelectRow(0);
    grid.InsertLayerMaterial(insulation);
    EXPECT_EQ(grid.GetCellText(1, 0), "聚苯板") << "after the selected row";
    grid.SelectRow(0);
    grid.ReplaceLayerMaterial(insulation);
    EXPECT_EQ(grid.GetCellText(0, 1), "30");
    EXPECT_EQ(grid.GetCellText(0, 2), "240") << "the thickness stays";
    EXPECT_EQ(m_owner.messages, (Calls{{WM_LAYERS_CHANGED, 0}, {WM_LAYERS_CHANGED, 0}, {WM_LAYERS_CHANGED, 0}}));
    grid.DestroyWindow();
  }
  // A grid whose parent ignores the messages works all the same.
  CWnd plain;
  plain.CreateChild(nullptr, 2);
  TMultiMatGrid lone(&m_ws, 1);
  lone.Create(&plain, 1006);
  lone.FillLayers(TwoLayers());
  lone.SendMessage(WM_COMMAND, 1, 0);
  lone.EditCell(0, TMultiMatGrid::kThick, "100");
  EXPECT_EQ(lone.GetMakeupText(), "12*100*1.00,7*20*1.00");
  lone.DestroyWindow();
}

TEST_F(LayerGrid, a_layer_added_from_the_library_goes_after_the_selection_or_to_the_top) {
  ScopedValue<bool> edit(g_bEditLib, false);
  g_MatLib.Clear();
  TMaterial* board = MakeMaterial("40", "挤塑板", 35, 0.03, "修正系数=1.1");
  board->SetParent(&g_MatLib);
  g_MatLib.AddTail(board);
  TMultiMatGrid grid(&m_ws, 0);
  grid.Create(&m_owner, 1006);
  grid.FillLayers(TwoLayers());
  auto pick = [&](const std::string& script) {
    CUiTextLines lines(script);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    grid.SendMessage(WM_COMMAND, 1, 0);
    EXPECT_EQ(lines.Remaining(), 0u);
  };
  m_owner.messages.clear();
  pick("cell 1059 0 0\npress 37000\n");
  ASSERT_EQ(grid.GetRowCount(), 3);
  EXPECT_EQ(grid.GetCellText(0, 0), "挤塑板") << "nothing selected: at the top";
  EXPECT_EQ(grid.GetCellText(0, 2), "20");
  EXPECT_EQ(grid.GetCellText(0, 3), "0.030");
  EXPECT_EQ(grid.GetCellText(0, 5), "1.10");
  EXPECT_EQ(grid.GetCellText(1, 0), "粘土砖");
  EXPECT_EQ(grid.GetMakeupText(), "40*20*1.10,12*240*1.00,7*20*1.00");
  EXPECT_EQ(m_owner.messages, (std::vector<std::pair<UINT, WPARAM>>{{WM_LAYERS_CHANGED, 0}}));
  grid.SelectRow(1);
  pick("cell 1059 0 0\npress 37000\n");
  EXPECT_EQ(grid.GetMakeupText(), "40*20*1.10,12*240*1.00,40*20*1.10,7*20*1.00");
  // Cancelled: nothing changes.
  pick("close\n");
  EXPECT_EQ(grid.GetRowCount(), 4);
  grid.DestroyWindow();
}

TEST_F(LayerGrid, the_context_menu_is_greyed_while_the_construction_may_not_be_edited) {
  TMultiMatGrid grid(&m_ws, 1);
  grid.Create(&m_owner, 1006);
  grid.FillLayers(TwoLayers());
  {
    CPopupMenuRecorder menus({4});
    grid.ShowContextMenu(0, 0);
    ASSERT_EQ(menus.Calls().size(), 1u);
    const PopupMenuCall& call = menus.Calls()[0];
    EXPECT_EQ(call.ids, (std::vector<UINT>{170, 1, 13, 12, 4}));
    EXPECT_EQ(call.grayed, (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(grid.GetRowCount(), 2) << "a greyed delete does nothing";
  }
  grid.SetEditable(1);
  {
    CPopupMenuRecorder menus({4});
    grid.ShowContextMenu(0, 0);
    EXPECT_EQ(menus.Calls()[0].grayed, (std::vector<bool>{false, false, true, true, true})) << "no row selected";
  }
  grid.SelectRow(1);
  CPopupMenuRecorder menus({4});
  grid.OnRClickRow(1, 0, CPoint(5, 5));
  EXPECT_EQ(menus.Calls()[0].grayed, (std::vector<bool>{false, false, false, false, false}));
  EXPECT_EQ(grid.GetRowCount(), 1);
  TMultiMatGrid plain(&m_ws, 0);
  CPopupMenuRecorder plainMenus;
  plain.ShowContextMenu(0, 0);
  EXPECT_EQ(plainMenus.Calls()[0].ids, (std::vector<UINT>{1, 13, 12, 4})) << "without owner no library item";
  grid.DestroyWindow();
}

TEST_F(LayerGrid, delete_while_the_name_is_edited_only_beeps) {
  TMultiMatGrid grid(&m_ws, 0);
  grid.Create(&m_owner, 1006);
  grid.FillLayers(TwoLayers());
  grid.SelectRow(0);
  BeepRecorder beeps;
  ASSERT_TRUE(grid.BeginEdit(0, TMultiMatGrid::kName));
  EXPECT_TRUE(grid.OnKeyDelete());
  EXPECT_EQ(beeps.Tones(), (std::vector<SBeepTone>{{400, 100}}));
  EXPECT_EQ(grid.GetRowCount(), 2);
  grid.EndEdit(false);
  EXPECT_FALSE(grid.OnKeyDelete()) << "otherwise the grid's own delete";
  grid.DestroyWindow();
}

TEST_F(LayerGrid, names_are_coloured_by_the_role_the_standard_gives_the_layer) {
  ScopedValue<CVesStdSetting> standard(CVesStdSetting::g_stdSet, CVesStdSetting());
  const CHeatConJudge& judge = CVesStdSetting::g_stdSet.GetHeatConJudge();
  ASSERT_DOUBLE_EQ(judge.m_dMinHeatInsR, 0.15);
  ASSERT_DOUBLE_EQ(judge.m_dMinConsWeight, 200);
  ASSERT_EQ(judge.m_iMinConsThick, 120);
  m_ws.m_matLib.Clear();
  // R = d / λ against 0.15 m²K/W; weight = ρ·d against 200 kg/m² with d at least 120 mm.
  for (TMaterial* m : {MakeMaterial("1", "挤塑板", 35, 0.03), MakeMaterial("2", "钢筋混凝土", 2500, 1.74),
                       MakeMaterial("3", "加气混凝土", 1000, 0.2), MakeMaterial("4", "水泥砂浆", 1800, 0.93)}) {
    m->SetParent(&m_ws.m_matLib);
    m_ws.m_matLib.AddTail(m);
  }
  TMultiMatGrid grid(&m_ws, 0);
  TMultiMat layers;
  layers.Init("1*50*1.00,2*200*1.00,3*250*1.00,4*20*1.00,9*20*1.00");
  grid.FillLayers(layers);
  EXPECT_EQ(grid.GetLayerRoleColor(0), judge.m_clrHeatIns) << "insulating: R 1.67, 1.75 kg/m²";
  EXPECT_EQ(grid.GetLayerRoleColor(1), judge.m_clrCons) << "load-bearing: R 0.115, 500 kg/m²";
  EXPECT_EQ(grid.GetLayerRoleColor(2), judge.m_clrHeatInsCons) << "both: R 1.25, 250 kg/m²";
  EXPECT_EQ(grid.GetLayerRoleColor(3), RGB(0, 0, 0)) << "neither";
  EXPECT_EQ(grid.GetLayerRoleColor(4), RGB(0, 0, 0)) << "a material no library holds";
}
