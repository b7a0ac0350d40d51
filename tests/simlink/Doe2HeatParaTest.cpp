// Doe2HeatParaTest.cpp - the heating plant dialog driven by dialog scripts on a working set of its
// own: the boiler part-load heat, the typed rows kept per kind of heat source, no central heat
// source, the refusals, the deletion rule, OK and Cancel.
#include "simlink/CHeatParaSetDlg.h"

#include "app/CurWorkSet.h"
#include "settings/TWorkSet.h"

#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

namespace {

using Doe2HeatParaD = CHeatParaSetDlg;

// Notes, before each action, which grids show and the rows of the heat-source grid.
class HeatWatcher : public CUiScriptResponder {
public:
  using CUiScriptResponder::CUiScriptResponder;
  // The base class is called only after the snapshot is stored, so states[0] is the dialog as
  // opened and states[n] is the dialog after n script actions. The cast is unchecked: the scripted
  // dialog must be a CHeatParaSetDlg.
  bool NextAction(CDialog& dialog, CUiAction& action) override {
    auto& dlg = static_cast<CHeatParaSetDlg&>(dialog);
    std::string s;
    // One digit per grid, in the order of this list, so "11001" means that the heat, pump and
    // pump-load grids show, and "10110" the heat, unit-pump and heat-load grids. Changing the
    // order breaks the expected strings below.
    for (int id : {Doe2HeatParaD::IDC_HEAT_GRID, Doe2HeatParaD::IDC_PUMP_GRID, Doe2HeatParaD::IDC_UNIT_PUMP_GRID, Doe2HeatParaD::IDC_HEAT_LOAD_GRID, Doe2HeatParaD::IDC_PUMP_LOAD_GRID})
      s += dialog.GetDlgItem(id)->IsWindowVisible() ? "1" : "0";
    s += dialog.GetDlgItem(Doe2HeatParaD::IDC_FUEL)->IsWindowEnabled() ? " fuel" : " -";
    // Each row adds " |" and then its cells, each after a blank, as in " | a b c". A search text
    // that ends in " |" therefore also demands a following row.
    for (int r = 0; r < dlg.m_heatGrid.GetRowCount(); ++r) {
      s += " |";
      for (int c = 0; c < dlg.m_heatGrid.GetColumnCount(); ++c)
        s += " " + dlg.m_heatGrid.GetCellText(r, c);
    }
    states.push_back(s);
    return CUiScriptResponder::NextAction(dialog, action);
  }
  std::vector<std::string> states;
};

class HeatPara : public ::testing::Test {
protected:
  // m_previous is set before the body swaps in ws, so the destructor can put back the set that was
  // current. CmdRyjf takes no argument and works on whatever set is current.
  HeatPara() : m_previous(GetCurWorkSet()) { SetCurWorkSet(&ws); }
  ~HeatPara() override { SetCurWorkSet(m_previous); }
  // Runs the dialog once on a script with one action per line and returns only the transcript
  // lines of message boxes. states and errors are overwritten by each run, while ws carries over
  // to the next one. The scope is declared last so that it ends before the watcher it points to.
  std::vector<std::string> Run(const std::string& script) {
    CUiTextLines lines(script);
    HeatWatcher watcher(lines);
    CUiResponderScope scope(&watcher);
    CmdRyjf();
    states = watcher.states;
    std::vector<std::string> boxes;
    for (const std::string& line : watcher.Transcript())
      if (line.rfind("box ", 0) == 0)
        boxes.push_back(line);
    errors = watcher.Errors();
    return boxes;
  }
  CDornHeatPara& Heat() { return ws.m_dornOptions.HeatPara; }
  CDornHeatProvider& Provider() { return Heat().HeatProvider; }
  TWorkSet ws;
  TWorkSet* m_previous;
  std::vector<std::string> states;
  int errors = 0;
  AdsOutCapture out;
};

TEST_F(HeatPara, boilers_give_the_part_load_heat_in_kilowatts) {
  // Two boiler rows: 2.8 MW × 2 and 1.4 MW × 1.
  Provider().HeatTypeVal = CDornHeatProvider::Boilers;
  // The list is rebuilt so that grid rows 0 and 1 are known to exist, whatever a new working set
  // holds.
  Provider().BoilerList.Reset();
  Provider().BoilerList.Append(new CDornBoiler);
  Provider().BoilerList.Append(new CDornBoiler);
  ASSERT_EQ(Heat().WaterPumpLoadParas.Length(), 4);
  EXPECT_TRUE(Run("edit 1020 0 1 2.8\nedit 1020 0 3 2\nedit 1020 1 1 1.4\nOK\n").empty());
  EXPECT_EQ(errors, 0);
  // 2.8 × 2 + 1.4 × 1 = 7 MW, which is 7000 kW, shared out as 25, 50, 75 and 100 percent. The
  // count of the second row is not typed, so the result also rests on a new boiler counting 1.
  const double expected[4] = {1750, 3500, 5250, 7000};
  for (int i = 0; i < 4; ++i)
    EXPECT_DOUBLE_EQ(Heat().WaterPumpLoadParas[i]->HeatCapacity, expected[i]) << i;
  ASSERT_EQ(Provider().BoilerList.Length(), 2);
  EXPECT_DOUBLE_EQ(Provider().BoilerList[0]->Capacity, 2.8);
  EXPECT_EQ(Provider().BoilerList[0]->Count, 2);
}

TEST_F(HeatPara, switching_kinds_keeps_the_rows_typed_for_each) {
  Provider().HeatTypeVal = CDornHeatProvider::Boilers;
  // Boilers typed, then heat pumps typed, then back to boilers: the boiler rows as typed.
  Run("edit 1020 0 1 3.5\npress 1009\nedit 1020 0 2 3.2\npress 1007\nCancel\n");
  ASSERT_GE(states.size(), 4u);
  // The indexes follow the script: 1 is after the capacity 3.5, 2 after the press of 1009, 3 after
  // the COP 3.2 and 4 after the press of 1007. An action inserted in the script shifts them all.
  EXPECT_NE(states[1].find("| 烟煤II 3.5 78 1"), std::string::npos) << states[1];
  EXPECT_EQ(states[2].substr(0, 5), "10110") << "heat-pump grids: " << states[2];
  EXPECT_NE(states[3].find("| 风冷-螺杆式 500 3.2 1 |"), std::string::npos) << "the unit with the typed COP: " << states[3];
  EXPECT_NE(states[4].find("| 烟煤II 3.5 78 1"), std::string::npos) << states[4];
  EXPECT_EQ(states[4].substr(0, 5), "11001") << "boiler grids: " << states[4];
  EXPECT_DOUBLE_EQ(Provider().BoilerList[0]->Capacity, CDornBoiler().Capacity) << "Cancel: the working set as it was";
}

TEST_F(HeatPara, no_central_heat_hides_the_grids_and_keeps_the_other_values) {
  Provider().HeatTypeVal = CDornHeatProvider::Boilers;
  // A value set here beforehand, so that the check after OK can tell a kept value from a reset
  // one.
  Provider().Municipal.EER = 0.005;
  const double capacity = Provider().BoilerList[0]->Capacity;
  const int units = Provider().PumpUnits.Length();
  Run("press 1010\nOK\n");
  ASSERT_GE(states.size(), 2u);
  // The comparison is of the whole string, so it also proves that the heat-source grid has no
  // rows: a single one would add " |".
  EXPECT_EQ(states[1], "00000 -") << "nothing shown, the fuel disabled";
  EXPECT_EQ(Provider().HeatTypeVal, CDornHeatProvider::NoCentralHeat);
  EXPECT_DOUBLE_EQ(Provider().BoilerList[0]->Capacity, capacity);
  EXPECT_DOUBLE_EQ(Provider().Municipal.EER, 0.005);
  EXPECT_EQ(Provider().PumpUnits.Length(), units);
}

TEST_F(HeatPara, refusals_and_the_deletion_rule) {
  Provider().HeatTypeVal = CDornHeatProvider::Boilers;
  const struct {
    const char* lines;
    const char* message; // empty: accepted
  } cases[] = {
      {"edit 1020 0 2 100.01", "数据必须在[0,100]范围内"},
      {"edit 1020 0 2 100", ""},
      {"edit 1020 0 3 0", "台数必须大于等于1"},
      {"edit 1021 0 4 101", "数据必须在[0,100]范围内"},
      {"edit 1021 0 5 0", "台数必须大于等于1"},
      {"edit 1024 0 2 -1", "开启台数必须>=0"},
  };
  // The cases share one working set, so what an accepted case stores is still there for the later
  // cases and for the checks after the loop.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    const bool refused = *c.message != 0;
    const std::vector<std::string> boxes = Run(std::string(c.lines) + (refused ? "\nbox ok" : "") + "\nOK\n");
    if (refused) {
      // Exactly one box: the refused edit raises it, and the OK that follows must not raise
      // another.
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].find(c.message), std::string::npos) << boxes[0];
    } else {
      EXPECT_TRUE(boxes.empty());
    }
  }
  // The 100 comes from the accepted second case; the counts of 1 show that the refused zeros were
  // not stored.
  EXPECT_DOUBLE_EQ(Provider().BoilerList[0]->Efficiency, 100);
  EXPECT_EQ(Provider().BoilerList[0]->Count, 1);
  EXPECT_EQ(Heat().WaterPumps[0]->Num, 1);
  // An efficiency of 100 posts no recomputation: the part-load heat stays.
  const double heat = Heat().WaterPumpLoadParas[0]->HeatCapacity;
  Run("edit 1020 0 2 90\nOK\n");
  EXPECT_DOUBLE_EQ(Heat().WaterPumpLoadParas[0]->HeatCapacity, heat);
  // Two boiler rows: none can be deleted; three: the first goes, the last never.
  Provider().BoilerList.Append(new CDornBoiler);
  ASSERT_EQ(Provider().BoilerList.Length(), 2);
  Run("cell 1020 0 0\nkey 1020 delete\nOK\n");
  EXPECT_EQ(Provider().BoilerList.Length(), 2);
  Provider().BoilerList.Append(new CDornBoiler);
  // The 9 marks the first row. Had the last row been deleted, the second deletion would meet only
  // two rows and be refused, leaving a length of 2 as well; only the capacity in front tells the
  // two outcomes apart.
  Provider().BoilerList[0]->Capacity = 9;
  Run("cell 1020 2 0\nkey 1020 delete\ncell 1020 0 0\nkey 1020 delete\nOK\n");
  ASSERT_EQ(Provider().BoilerList.Length(), 2);
  EXPECT_DOUBLE_EQ(Provider().BoilerList[0]->Capacity, CDornBoiler().Capacity);
}

// A hostile text typed into a number cell or the EHR box: refused naming the field and the text
// (never its leading digits taken, never 0), the working set unchanged; a good number is read.
TEST_F(HeatPara, a_hostile_number_is_refused_named_and_nothing_stored) {
  Provider().HeatTypeVal = CDornHeatProvider::Boilers;
  const struct {
    const char* cell; // grid, row, column
    const char* field;
  } cells[] = {{"1020 0 1", "容量(MW)第1行"},
               {"1020 0 2", "热效率(%)第1行"},
               {"1020 0 3", "台数第1行"},
               {"1021 0 1", "轴功率(KW)第1行"},
               {"1024 0 3", "供暖水泵耗电量(KW))第1行"}};
  // Each text is paired with the reason the message must give. 1e400 is well formed but beyond the
  // largest double, about 1.8e308, so it counts as not finite.
  const std::pair<const char*, const char*> hostile[] = {
      {"abc", "不是数值"},     {"1,5", "数值后有多余字符"}, {"", "不是数值"},
      {"nan", "不是有限数值"}, {"1e400", "不是有限数值"},   {"30度", "数值后有多余字符"}};
  // The argument must be a copy taken before the run. Indexing the const copy gives the element
  // itself, while the live lists give a pointer, hence "." on one side and "->" on the other.
  auto expectUnchanged = [&](const CDornHeatPara& before) {
    EXPECT_DOUBLE_EQ(Provider().BoilerList[0]->Capacity, before.HeatProvider.BoilerList[0].Capacity);
    EXPECT_DOUBLE_EQ(Provider().BoilerList[0]->Efficiency, before.HeatProvider.BoilerList[0].Efficiency);
    EXPECT_EQ(Provider().BoilerList[0]->Count, before.HeatProvider.BoilerList[0].Count);
    EXPECT_DOUBLE_EQ(Heat().WaterPumps[0]->ShaftPower, before.WaterPumps[0].ShaftPower);
    EXPECT_DOUBLE_EQ(Heat().WaterPumpLoadParas[0]->WaterPumpE, before.WaterPumpLoadParas[0].WaterPumpE);
    EXPECT_DOUBLE_EQ(Heat().RefBudEHR, before.RefBudEHR);
  };
  for (const auto& c : cells) {
    for (const auto& [text, why] : hostile) {
      SCOPED_TRACE(std::string(c.cell) + " " + text);
      const CDornHeatPara before = Heat();
      // The quotes let the empty text reach the cell as an argument of its own.
      const std::vector<std::string> boxes = Run(std::string("edit ") + c.cell + " \"" + text + "\"\nbox ok\nOK\n");
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].find(std::string(c.field) + "“" + text + "”" + why), std::string::npos) << boxes[0];
      expectUnchanged(before);
    }
  }
  // The EHR box: OK refuses, names it and keeps the dialog open; Cancel leaves the working set.
  for (const auto& [text, why] : hostile) {
    SCOPED_TRACE(text);
    const CDornHeatPara before = Heat();
    // A valid capacity of 5 is typed first, so the check also shows that a refused OK stores none
    // of the good edits. The closing Cancel needs the dialog to be still open.
    const std::vector<std::string> boxes =
        Run(std::string("edit 1020 0 1 5\ntype 1004 \"") + text + "\"\nOK\nbox ok\nCancel\n");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(std::string("比对建筑耗电输热比“") + text + "”" + why), std::string::npos) << boxes[0];
    expectUnchanged(before);
  }
  // Blanks around the number are accepted, unlike other characters after it.
  EXPECT_TRUE(Run("type 1004 \" 0.007 \"\nedit 1020 0 1 1.5\nOK\n").empty());
  EXPECT_DOUBLE_EQ(Heat().RefBudEHR, 0.007);
  EXPECT_DOUBLE_EQ(Provider().BoilerList[0]->Capacity, 1.5);
}

TEST_F(HeatPara, heat_pump_units_and_their_pumps_are_stored_on_ok) {
  Provider().HeatTypeVal = CDornHeatProvider::HeatPumpUnits;
  Run("edit 1020 0 1 300\nedit 1022 0 1 6\nselect 1002 燃气\ntype 1004 0.006\nOK\n");
  EXPECT_EQ(errors, 0);
  ASSERT_GE(Provider().PumpUnits.Length(), 1);
  EXPECT_DOUBLE_EQ(Provider().PumpUnits[0]->RatedCapacity, 300);
  // Grid 1022 fills the same WaterPumps list that the edits of grid 1021 address for boilers.
  EXPECT_DOUBLE_EQ(Heat().WaterPumps[0]->ShaftPower, 6) << "the heat-pump pump grid for heat-pump units";
  EXPECT_EQ(Provider().FuelVal, CDornBoiler::Gas);
  EXPECT_DOUBLE_EQ(Heat().RefBudEHR, 0.006);
  // The unit part-load capacities follow: 300 kW × the units, by quarters.
  const double total = 300.0 * Provider().PumpUnits[0]->Count;
  EXPECT_DOUBLE_EQ(Heat().LoadParas[0]->HeatCapacity, total * 0.25);
}

} // namespace
