// Doe2ColdParaTest.cpp - the cooling plant dialog driven by dialog scripts on a working set of its
// own: the part-load capacities from the chillers, the refusals of the grids with their messages,
// the rows for new entries, the cooling-water pumps of air-cooled chillers, OK and Cancel.
#include "simlink/CColdParaSetDlg.h"

#include "support/ScopedGlobals.h"

#include "app/CurWorkSet.h"
#include "settings/CDornColdPara.h"
#include "settings/TWorkSet.h"

#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include "base/AdsOut.h"
#include "base/Text.h"

#include <gtest/gtest.h>

namespace {

using D = CColdParaSetDlg;

// Notes, before each action, whether the cooling-water pump grid shows and its check box is enabled.
class CoolPumpWatcher : public CUiScriptResponder {
public:
  using CUiScriptResponder::CUiScriptResponder;
  bool NextAction(CDialog& dialog, CUiAction& action) override {
    const CWnd* grid = dialog.GetDlgItem(D::IDC_COOL_PUMP_GRID);
    const CWnd* check = dialog.GetDlgItem(D::IDC_COOL_PUMP);
    states.push_back({grid && grid->IsWindowVisible(), check && check->IsWindowEnabled()});
    return CUiScriptResponder::NextAction(dialog, action);
  }
  struct State {
    bool gridShown, checkEnabled;
    bool operator==(const State&) const = default;
  };
  std::vector<State> states;
};

class ColdPara : public ::testing::Test {
protected:
  ColdPara() : m_previous(GetCurWorkSet()) { SetCurWorkSet(&ws); }
  ~ColdPara() override { SetCurWorkSet(m_previous); }
  // Runs LYJF with the dialog lines; the message boxes shown.
  std::vector<std::string> Run(const std::string& script) {
    CUiTextLines lines(script);
    CoolPumpWatcher watcher(lines);
    CUiResponderScope scope(&watcher);
    CmdLyjf();
    states = watcher.states;
    std::vector<std::string> boxes;
    for (const std::string& line : watcher.Transcript())
      if (line.rfind("box ", 0) == 0)
        boxes.push_back(line);
    return boxes;
  }
  CDornColdPara& Cold() { return ws.m_dornOptions.ColdPara; }
  TWorkSet ws;
  TWorkSet* m_previous;
  std::vector<CoolPumpWatcher::State> states;
  AdsOutCapture out;
};

TEST_F(ColdPara, chillers_give_the_part_load_capacities_when_the_table_has_four_rows) {
  ASSERT_EQ(Cold().ChillUnits.Length(), 1);
  ASSERT_EQ(Cold().LoadParas.Length(), 4);
  // 500 kW × 2, and a new row of 300 kW × 1.
  EXPECT_TRUE(Run("edit 1010 0 3 2\nedit 1010 1 1 300\nOK\n").empty());
  ASSERT_EQ(Cold().ChillUnits.Length(), 2);
  EXPECT_DOUBLE_EQ(Cold().ChillUnits[0]->CoolCapacity, 500);
  EXPECT_EQ(Cold().ChillUnits[0]->Num, 2);
  EXPECT_DOUBLE_EQ(Cold().ChillUnits[1]->CoolCapacity, 300);
  EXPECT_EQ(Cold().ChillUnits[1]->Num, 1);
  EXPECT_EQ(Cold().ChillUnits[1]->GetTypeStr(), CDornChillUnit().GetTypeStr()) << "a new chiller's type";
  const double expected[4] = {325, 650, 975, 1300};
  for (int i = 0; i < 4; ++i)
    EXPECT_DOUBLE_EQ(Cold().LoadParas[i]->ColdCapacity, expected[i]) << i;

  // Three part-load rows: never recomputed.
  Cold().LoadParas.Remove(3);
  ASSERT_EQ(Cold().LoadParas.Length(), 3);
  EXPECT_TRUE(Run("edit 1010 0 1 900\nOK\n").empty());
  EXPECT_DOUBLE_EQ(Cold().ChillUnits[0]->CoolCapacity, 900);
  for (int i = 0; i < 3; ++i)
    EXPECT_DOUBLE_EQ(Cold().LoadParas[i]->ColdCapacity, expected[i]) << i;
}

TEST_F(ColdPara, grid_refusals_name_their_rule_and_keep_the_text) {
  const struct {
    const char* edit;  // the edit line
    bool refused;
    const char* message;
  } cases[] = {
      {"edit 1010 0 1 -0.002", true, "数据必须大于等于0"},
      {"edit 1010 0 1 -0.0005", false, ""},
      {"edit 1010 0 3 0", true, "台数必须大于等于1"},
      {"edit 1012 0 4 101", true, "数据必需在0～100之间"},
      {"edit 1012 0 4 100", false, ""},
      {"edit 1012 0 4 99.9", false, ""},
      {"edit 1012 0 1 0.0005", true, "数据必须大于0"},
      {"edit 1012 0 2 abc", true, "扬程(米)第1行“abc”不是数值"},
      {"edit 1012 0 5 0", true, "台数必须大于等于1"},
      {"edit 1013 1 2 -1", true, "数据必须大于等于0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    const CDornColdPara before = Cold();
    const std::vector<std::string> boxes = Run(std::string(c.edit) + (c.refused ? "\nbox ok" : "") + "\nOK\n");
    if (c.refused) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].find(c.message), std::string::npos) << boxes[0];
      EXPECT_DOUBLE_EQ(Cold().ChillUnits[0]->CoolCapacity, before.ChillUnits[0].CoolCapacity);
      EXPECT_EQ(Cold().ChillUnits[0]->Num, before.ChillUnits[0].Num);
      EXPECT_DOUBLE_EQ(Cold().FreezePumps[0]->Coef, before.FreezePumps[0].Coef);
      EXPECT_DOUBLE_EQ(Cold().LoadParas[1]->ChillUnitE, before.LoadParas[1].ChillUnitE);
    } else {
      EXPECT_TRUE(boxes.empty());
    }
  }
  EXPECT_DOUBLE_EQ(Cold().ChillUnits[0]->CoolCapacity, -0.0005);
  EXPECT_DOUBLE_EQ(Cold().FreezePumps[0]->Coef, 99.9) << "checked as 99, stored as typed";
}

// A hostile text typed into a number cell of any grid: refused naming the column, the row and the
// text (never its leading digits taken, never 0), the working set unchanged; a count takes a whole
// number only.
TEST_F(ColdPara, a_hostile_number_in_a_cell_is_refused_named_and_nothing_stored) {
  const struct {
    const char* cell; // grid, row, column
    const char* field;
  } cells[] = {{"1010 0 1", "额定制冷量(kW)第1行"},
               {"1010 0 2", "额定性能系数(COP)第1行"},
               {"1010 0 3", "台数第1行"},
               {"1012 0 2", "扬程(米)第1行"},
               {"1012 0 4", "设计工作点效率(%)第1行"},
               {"1013 1 2", "机组耗电量（kW）第2行"},
               {"1013 1 4", "冷冻水泵开启台数第2行"}};
  const std::pair<const char*, const char*> hostile[] = {
      {"abc", "不是数值"},     {"1,5", "数值后有多余字符"}, {"", "不是数值"},
      {"nan", "不是有限数值"}, {"1e400", "不是有限数值"},   {"30度", "数值后有多余字符"}};
  for (const auto& c : cells) {
    for (const auto& [text, why] : hostile) {
      SCOPED_TRACE(std::string(c.cell) + " " + text);
      const CDornColdPara before = Cold();
      const std::vector<std::string> boxes =
          Run(std::string("edit ") + c.cell + " \"" + text + "\"\nbox ok\nOK\n");
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].find(std::string(c.field) + "“" + text + "”" + why), std::string::npos) << boxes[0];
      EXPECT_DOUBLE_EQ(Cold().ChillUnits[0]->CoolCapacity, before.ChillUnits[0].CoolCapacity);
      EXPECT_DOUBLE_EQ(Cold().ChillUnits[0]->COP, before.ChillUnits[0].COP);
      EXPECT_EQ(Cold().ChillUnits[0]->Num, before.ChillUnits[0].Num);
      EXPECT_DOUBLE_EQ(Cold().FreezePumps[0]->PressHead, before.FreezePumps[0].PressHead);
      EXPECT_DOUBLE_EQ(Cold().LoadParas[1]->ChillUnitE, before.LoadParas[1].ChillUnitE);
      EXPECT_EQ(Cold().LoadParas[1]->OpenCount, before.LoadParas[1].OpenCount);
    }
  }
  // A count is a whole number; a good number with blanks around it is read.
  std::vector<std::string> boxes = Run("edit 1010 0 3 1.5\nbox ok\nOK\n");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("台数第1行“1.5”不是整数"), std::string::npos) << boxes[0];
  EXPECT_TRUE(Run("edit 1010 0 1 \" 250 \"\nedit 1010 0 2 \"1.5\"\nOK\n").empty());
  EXPECT_DOUBLE_EQ(Cold().ChillUnits[0]->CoolCapacity, 250);
  EXPECT_DOUBLE_EQ(Cold().ChillUnits[0]->COP, 1.5);
}

TEST_F(ColdPara, new_pump_rows_take_their_grids_head_and_power_and_the_last_row_stays) {
  EXPECT_TRUE(Run("edit 1011 1 5 2\nedit 1012 1 3 7\nOK\n").empty());
  ASSERT_EQ(Cold().CoolPumps.Length(), 2);
  EXPECT_DOUBLE_EQ(Cold().CoolPumps[1]->PressHead, CDornColdPara::kCoolPumpHead);
  EXPECT_DOUBLE_EQ(Cold().CoolPumps[1]->ShaftPower, CDornColdPara::kCoolPumpShaftPower);
  EXPECT_EQ(Cold().CoolPumps[1]->Num, 2);
  ASSERT_EQ(Cold().FreezePumps.Length(), 2);
  EXPECT_DOUBLE_EQ(Cold().FreezePumps[1]->PressHead, CDornColdPara::kFreezePumpHead);
  EXPECT_DOUBLE_EQ(Cold().FreezePumps[1]->ShaftPower, CDornColdPara::kFreezePumpShaftPower);
  EXPECT_DOUBLE_EQ(Cold().FreezePumps[1]->DeltaT, 7);
  // Delete on the first chiller row deletes it; on the empty last row nothing.
  EXPECT_TRUE(Run("edit 1010 0 1 300\nedit 1010 1 1 200\ncell 1010 0 0\nkey 1010 delete\ncell 1010 1 0\nkey 1010 delete\nOK\n").empty());
  ASSERT_EQ(Cold().ChillUnits.Length(), 1);
  EXPECT_DOUBLE_EQ(Cold().ChillUnits[0]->CoolCapacity, 200);
}

TEST_F(ColdPara, air_cooled_chillers_hide_the_cooling_water_pumps) {
  Run("Cancel\n");
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.front(), (CoolPumpWatcher::State{true, true})) << "a water-cooled chiller";
  Run("edit 1010 0 0 风冷-螺杆式冷水机组\nwait 1\nCancel\n");
  ASSERT_GE(states.size(), 2u);
  EXPECT_EQ(states.back(), (CoolPumpWatcher::State{false, false}));
  // Without a tick on "冷却水泵" the grid hides, the box stays enabled.
  Run("press 1006\nCancel\n");
  EXPECT_EQ(states.back(), (CoolPumpWatcher::State{false, true}));
  // Cancel left the working set as it was.
  EXPECT_EQ(Cold().ChillUnits[0]->GetTypeStr(), CDornChillUnit().GetTypeStr());
  EXPECT_EQ(Cold().NoCoolWaterPump, 0);
  Run("press 1001\nOK\n");
  EXPECT_EQ(Cold().NoCentCool, 1);
}

} // namespace

namespace {

// The dialog as it stands before its first scripted action.
class FirstLook : public CUiScriptResponder {
public:
  using CUiScriptResponder::CUiScriptResponder;
  bool NextAction(CDialog& dialog, CUiAction& action) override {
    if (!seen) {
      seen = true;
      auto& dlg = static_cast<CColdParaSetDlg&>(dialog);
      for (int id : {D::IDC_EHR, D::IDC_EHR_LABEL, D::IDC_COOL_PUMP, D::IDC_COOL_PUMP_GROUP, D::IDC_COOL_PUMP_GRID})
        shown.push_back(dialog.GetDlgItem(id)->IsWindowVisible());
      for (int c = 3; c <= 5; ++c)
        widths.push_back(dlg.m_loadGrid.GetCol(c)->GetWidth());
    }
    return CUiScriptResponder::NextAction(dialog, action);
  }
  bool seen = false;
  std::vector<bool> shown;
  std::vector<int> widths;
};

TEST_F(ColdPara, the_total_energy_index_shows_the_chilled_water_ratio_instead_of_the_cooling_pumps) {
  struct Case {
    int kind;
    bool noCentCool;
    std::vector<bool> shown; // EHR, its label, "冷却水泵", its group, its grid
    std::vector<int> widths; // part-load columns 3, 4, 5
  };
  const Case cases[] = {
      {0, false, {false, false, true, true, true}, {120, 0, 140}},
      {35, false, {true, true, false, false, false}, {0, 100, 1}},
      {35, true, {false, false, false, false, false}, {0, 100, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ws.SetEnType(c.kind);
    Cold().NoCentCool = c.noCentCool ? 1 : 0;
    Cold().CoWaterPumpEHR = 0.03;
    CUiTextLines lines("OK\n");
    FirstLook look(lines);
    CUiResponderScope scope(&look);
    CmdLyjf();
    EXPECT_EQ(look.shown, c.shown);
    EXPECT_EQ(look.widths, c.widths);
    EXPECT_DOUBLE_EQ(Cold().CoWaterPumpEHR, 0.03) << "shown \"%g\" and read back";
  }
}

} // namespace
