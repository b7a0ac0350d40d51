// DoorGroundPagesTest.cpp - the door and ground pages of the project sheet: the door absorptance
// under the Guangdong standard and its project-default flag, new doors pre-filled from their
// group, the K edit asking the page to adjust, the ground groups by the standard's perimeter width,
// the inner variant, and the ground resistance from the layers.
#include "project/DoorWinGndPages.h"

#include "project/SheetMessages.h"

#include "catalog/StructLibFixture.h"
#include "support/ScopedGlobals.h"

#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"
#include "model/StdPredicates.h"
#include "settings/CStructDatEx.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Stands for the page: records the sheet messages the grid sends it.
class RecordingParent : public CWnd {
public:
  std::vector<UINT> messages;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The two ids bound the sheet messages as a range, so a message is kept when its number lies
    // between them, both ends included. A test that counts a message relies on its id being
    // inside.
    if (message >= WM_RECALC_STRUCT && message <= WM_MATERIAL_PICKED)
      messages.push_back(message);
    // Recorded or not, the message still goes on to CWnd, so the recording leaves its handling as
    // it was.
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Fixture with a small project: three materials, three doors in two groups and one construction in
// each of three ground groups. The tests build a page over m_ws after choosing the standard, and
// look rows up by construction name.
class DoorGround : public StructLibRoot {
protected:
  void SetUp() override {
    StructLibRoot::SetUp();
    // Both libraries are emptied first, so the group and row counts in the tests depend on nothing
    // but what is added here.
    m_ws.m_matLib.Clear();
    auto* mats = new TItemGroup("材料");
    Material(*mats, "1", "钢筋混凝土", 2500, 1.74);
    Material(*mats, "2", "挤塑聚苯板", 30, 0.030);
    Material(*mats, "3", "木材", 500, 0.14);
    mats->SetParent(&m_ws.m_matLib);
    m_ws.m_matLib.AddTail(mats);
    m_ws.m_structLib.Clear();
    AddGroup(m_ws.m_structLib, "外门", {{"21", "保温门", ""}, {"22", "钢门", ""}});
    AddGroup(m_ws.m_structLib, "户门", {{"23", "防盗门", ""}});
    // A layer reads as material id * thickness in mm * a factor, which is 1.00 throughout:
    // "1*200*1.00" is 200 mm of material 1, the concrete with λ 1.74.
    AddGroup(m_ws.m_structLib, "周边地面", {{"31", "周边地面一", "1*200*1.00,2*50*1.00"}});
    AddGroup(m_ws.m_structLib, "非周边地面", {{"32", "地面一", "1*200*1.00"}});
    AddGroup(m_ws.m_structLib, "地下墙", {{"33", "地下墙一", "2*50*1.00,1*300*1.00"}});
    // The doors are given no layers, so their K has to be set by hand. 2.5 and 5.2 come back below
    // as "2.500" and "5.200".
    m_ws.m_structLib.GetStruct(21L, nullptr)->SetUValue(2.5);
    m_ws.m_structLib.GetStruct(22L, nullptr)->SetUValue(5.2);
    m_ws.m_structLib.GetStruct(23L, nullptr)->SetUValue(2.0);
    // The layers name their materials by id. This ties them to the materials added above, so it
    // has to follow the filling of m_matLib; the ground resistances need the λ found through it.
    for (long id : {31L, 32L, 33L})
      m_ws.m_structLib.GetStruct(id, nullptr)->GetLayers().FindMatPtrIn(m_ws.m_matLib, false);
    m_ws.m_curEnvSetting._SetDoorAbsorbCo(0.70);
    m_parent.CreateChild(nullptr, 1);
  }
  static void Material(TItemGroup& group, const char* id, const char* name, double density, double cond) {
    auto* m = new TMaterial(name);
    m->SetId(id);
    m->SetDensity(density);
    m->SetConductivity(cond);
    m->SetSpecificHeat(1050);
    m->SetHeatStoreCoef(10.0);
    m->SetParent(&group);
    group.AddTail(m);
  }
  // The standard read from a settings file of `text` over the defaults.
  void LoadStd(const std::string& text) {
    WriteText(m_dir + "/sys/STD/t.std", text);
    // Starting from a default standard keeps settings of an earlier load from mixing with those of
    // `text`.
    CVesStdSetting::g_stdSet = CVesStdSetting();
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_dir + "/sys/STD/t.std"));
  }
  // Gives the first row whose column 0 equals `name`, or -1. Callers check for -1 before using it
  // as a row, since a missing group or construction ends up there.
  static int RowOf(const CSGrid& grid, const std::string& name) {
    for (int r = 0; r < grid.GetRowCount(); ++r)
      if (grid.GetCellText(r, 0) == name)
        return r;
    return -1;
  }
  // Creates the grid as a child window of m_parent, which is how the messages it sends to its
  // parent reach the recorder. Tests that only read cells do without it.
  void Show(CStructGridEx& grid) {
    ASSERT_TRUE(grid.Create(&m_parent, 1059, WS_CHILD | WS_VISIBLE));
    grid.MoveWindow(CRect(0, 0, 1000, 500));
  }

  // Declared ahead of the other members, so it is built before them and destroyed after them. The
  // tests assign to g_stdSet while it is alive.
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  TWorkSet m_ws;
  RecordingParent m_parent;
};

} // namespace

TEST_F(DoorGround, door_absorptance_shows_the_project_default_and_keeps_its_flag_within_a_thousandth) {
  // This setting is what makes IsGuangDongStd answer 1 here. The absorptance then takes column 4
  // and moves the source column to 5, six columns in all against five without it.
  LoadStd("[节能报告]\n报告书模板=1\n");
  ASSERT_EQ(IsGuangDongStd(), 1);
  CDoorStructPage page(&m_ws);
  CDoorStructGrid& grid = page.GetGrid();
  ASSERT_EQ(grid.GetRouCol(), 4);
  EXPECT_EQ(grid.GetSourceCol(), 5);
  EXPECT_EQ(grid.GetColumnCount(), 6);
  const int row = RowOf(grid, "保温门");
  ASSERT_GE(row, 0);
  EXPECT_EQ(grid.GetCellText(row, grid.GetRouCol()), "0.70[默认]");
  EXPECT_EQ(grid.GetCellText(row, grid.GetKCol()), "2.500");
  struct Case {
    const char* typed;
    bool projectDefault;
  };
  // The project default is 0.70. 0.702 and 0.698 are 0.002 away and count as the door's own value;
  // 0.7005 and 0.6995 are 0.0005 away and count as the default.
  for (const Case& c : {Case{"0.702", false}, Case{"0.698", false}, Case{"0.7005", true}, Case{"0.6995", true}}) {
    ASSERT_TRUE(grid.SetCellText(row, grid.GetRouCol(), c.typed)) << c.typed;
    TMatStruct st;
    grid.ReadRowToStruct(st, *grid.GetRowPtr(row));
    ASSERT_NE(st.GetExData(), nullptr) << c.typed;
    EXPECT_EQ(st.GetExData()->IsDefRou(), c.projectDefault) << c.typed;
    // The flag does not round the value: 0.7005 is flagged as the default and is still read back
    // as 0.7005, not as 0.70.
    EXPECT_NEAR(AtofC(c.typed), st.GetExData()->GetRouValue(), 1e-9) << c.typed;
  }
  // Stored and loaded again: a door's own value stays its own.
  ASSERT_TRUE(grid.SetCellText(row, grid.GetRouCol(), "0.55"));
  // The copy keeps the rest of the project but loses its constructions, so a door found in it
  // afterwards can only have come from StorePage.
  TWorkSet stored(m_ws);
  stored.m_structLib.Clear();
  page.StorePage(stored);
  {
    const TMatStruct* door = stored.m_structLib.GetStruct(21L, nullptr);
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->GetExData(), nullptr);
    EXPECT_FALSE(door->GetExData()->IsDefRou());
    EXPECT_DOUBLE_EQ(door->GetExData()->GetRouValue(), 0.55);
  }
  // A page built over the stored project must show the plain "0.55", without the "[默认]" mark that
  // a door on the default carries.
  CDoorStructPage again(&stored);
  EXPECT_EQ(again.GetGrid().GetCellText(RowOf(again.GetGrid(), "保温门"), 4), "0.55");
}

// The door's K and absorptance are read whole ("abc" was a K of 0, "0.6度" an absorptance of 0.6):
// refused naming the column and the text, the cell keeping its value and the stored door its own;
// a good K and an absorptance in the row's own form ("0.65[默认]") are still taken.
TEST_F(DoorGround, a_door_k_or_absorptance_that_is_no_number_is_refused_naming_the_column) {
  // The absorptance column exists under this standard only, and half the point of the cases is
  // that column.
  LoadStd("[节能报告]\n报告书模板=1\n");
  CDoorStructPage page(&m_ws);
  CDoorStructGrid& grid = page.GetGrid();
  Show(grid);
  const int row = RowOf(grid, "保温门");
  ASSERT_GE(row, 0);
  const int k = grid.GetKCol();
  const int rou = grid.GetRouCol();
  const struct {
    int col;
    const char* text;
    const char* refusal; // null: taken
  } cases[] = {
      {k, "abc", "传热系数(W/m2.K)“abc”不是数值"},
      {k, "1,5", "传热系数(W/m2.K)“1,5”数值后有多余字符"},
      {k, "", "传热系数(W/m2.K)“”不是数值"},
      {k, "nan", "传热系数(W/m2.K)“nan”不是有限数值"},
      {k, "1e400", "传热系数(W/m2.K)“1e400”不是有限数值"},
      {k, "30度", "传热系数(W/m2.K)“30度”数值后有多余字符"},
      {k, "0", "传热系数必须大于0"},
      {rou, "abc", "太阳辐射吸收系数“abc”不是数值"},
      {rou, "0.6度", "太阳辐射吸收系数“0.6度”数值后有多余字符"},
      {rou, "[默认]", "太阳辐射吸收系数“”不是数值"},
      {k, "3.1", nullptr},
      {rou, "0.65[默认]", nullptr},
  };
  // All cases work on one row in order, the refused ones first. Up to the two taken at the end the
  // cells therefore still hold the starting values, and a refused "abc" must quote "2.500" as the
  // K that was kept.
  for (const auto& c : cases) {
    const std::string before = grid.GetCellText(row, c.col);
    MessageBoxRecorder boxes;
    // The editors take digits only; a text that reaches the grid otherwise is read whole.
    const bool taken = grid.OnModified(*grid.GetCell(row, c.col), std::string(c.text));
    EXPECT_EQ(taken, c.refusal == nullptr) << c.text;
    if (taken)
      grid.SetCellText(row, c.col, c.text);
    if (c.refusal) {
      ASSERT_EQ(boxes.Calls().size(), 1u) << c.text;
      const std::string shown = boxes.Calls()[0].text;
      // "0" is a proper number and fails on the range instead, so its message is complete without
      // the part quoting the old value. For "[默认]" the mark is taken off before reading, which
      // leaves an empty text between the quotes.
      EXPECT_EQ(shown, std::string(c.refusal) + (c.col == k && std::string(c.text) == "0"
                                                     ? std::string()
                                                     : "，保留原值“" + before + "”。"));
      EXPECT_EQ(grid.GetCellText(row, c.col), before) << c.text;
    } else {
      EXPECT_EQ(grid.GetCellText(row, c.col), c.text);
    }
  }
  TMatStruct st;
  grid.ReadRowToStruct(st, *grid.GetRowPtr(row));
  // The row read as a construction gives the last accepted K, 3.1, with nothing left of the seven
  // refused ones.
  EXPECT_DOUBLE_EQ(st.GetUValue(0), 3.1);
}

TEST_F(DoorGround, door_grid_has_no_absorptance_outside_the_guangdong_standard_and_round_trips) {
  CVesStdSetting::g_stdSet = CVesStdSetting();
  CDoorStructPage page(&m_ws);
  CDoorStructGrid& grid = page.GetGrid();
  EXPECT_FALSE(grid.HasRouColumn());
  EXPECT_EQ(grid.GetColumnCount(), 5);
  // The layers column is present with width 0: the user does not see it, yet the layers still have
  // to survive the store checked below.
  EXPECT_EQ(grid.GetCol(grid.GetLayersCol())->GetWidth(), 0);
  ASSERT_EQ(grid.GetRootCount(), 2) << "groups the library lacks give no rows";
  TWorkSet stored(m_ws);
  stored.m_structLib.Clear();
  page.StorePage(stored);
  for (long id : {21L, 22L, 23L}) {
    const TMatStruct* a = m_ws.m_structLib.GetStruct(id, nullptr);
    const TMatStruct* b = stored.m_structLib.GetStruct(id, nullptr);
    ASSERT_NE(b, nullptr) << id;
    EXPECT_EQ(b->GetName(), a->GetName());
    // K passes through the grid as text with three decimals, so both sides are compared in that
    // form and not as raw doubles.
    EXPECT_EQ(StrFormat("%.3f", b->OnlyGetUValue()), StrFormat("%.3f", a->OnlyGetUValue()));
    EXPECT_EQ(b->GetLayers().Format(), a->GetLayers().Format());
    EXPECT_EQ(b->GetParent()->GetName(), a->GetParent()->GetName());
  }
}

TEST_F(DoorGround, a_new_door_is_named_plainly_and_prefilled_from_its_group_and_a_k_edit_asks_to_adjust) {
  CVesStdSetting::g_stdSet = CVesStdSetting();
  // The group's current construction is the second door; "户门" has none.
  TItemGroup* doors = m_ws.m_structLib.GetStructGroup("外门");
  // The first call lands on 保温门 and the second on 钢门, whose K of 5.2 is the value the new door
  // must take over.
  doors->MoveToFirst();
  doors->MoveToNext();
  const TMatStruct* cur = doors->GetCurStruct();
  ASSERT_NE(cur, nullptr);
  CDoorStructPage page(&m_ws);
  CDoorStructGrid& grid = page.GetGrid();
  Show(grid);
  ASSERT_NE(grid.FindDefaultStruct("外门"), nullptr);
  EXPECT_EQ(grid.FindDefaultStruct("户门"), nullptr);
  const int curRow = RowOf(grid, cur->GetName());
  grid.SelectRow(RowOf(grid, "钢门"));
  // Command 1 adds a construction beside the selected row; the test finds it by its 新构造 name.
  grid.SendMessage(WM_COMMAND, 1, 0);
  int made = -1;
  for (int r = 0; r < grid.GetRowCount(); ++r)
    if (grid.GetCellText(r, 0).rfind("新构造", 0) == 0)
      made = r;
  ASSERT_GE(made, 0);
  // The plain name is 新构造 followed by the text of the row's own column 1.
  EXPECT_EQ(grid.GetCellText(made, 0), "新构造" + grid.GetCellText(made, 1));
  EXPECT_EQ(grid.GetCellText(curRow, grid.GetKCol()), "5.200");
  EXPECT_EQ(grid.GetCellText(made, grid.GetKCol()), "5.200");
  // Without a default in its group a new door gets K 4.
  grid.SelectRow(RowOf(grid, "防盗门"));
  grid.SendMessage(WM_COMMAND, 1, 0);
  // The new door comes directly below the selected one, hence the row after 防盗门.
  const int plain = RowOf(grid, "防盗门") + 1;
  ASSERT_EQ(grid.GetCellText(plain, 0).rfind("新构造", 0), 0u);
  EXPECT_EQ(grid.GetCellText(plain, grid.GetKCol()), "4.000");
  // Any construction row counts as calculating itself; the page adjusts after a K edit.
  EXPECT_TRUE(grid.IsAutoCalc(-5));
  // Adding doors may have sent messages already. Clearing here leaves the count below to the K
  // edit alone, which must ask exactly once.
  m_parent.messages.clear();
  ASSERT_TRUE(grid.EditCell(made, grid.GetKCol(), "3.100"));
  EXPECT_EQ(grid.GetCellText(made, grid.GetKCol()), "3.100");
  EXPECT_EQ(std::count(m_parent.messages.begin(), m_parent.messages.end(), WM_STRUCT_ADJUST_K), 1);
}

TEST_F(DoorGround, ground_groups_follow_the_perimeter_width_and_option_4_shows_the_inner_variant) {
  // The page is built anew for each width, after the standard is set. Width 0 leaves two groups,
  // without 周边地面; width 2 gives all three.
  for (const double width : {0.0, 2.0}) {
    CVesStdSetting::g_stdSet = CVesStdSetting();
    CVesStdSetting::g_stdSet.SetPerimeterDist(width);
    CUnderGndStructPage page(&m_ws);
    EXPECT_FALSE(page.ShowsInnerVariant());
    CStructGridEx* grid = page.GetStructGrid();
    EXPECT_NE(dynamic_cast<CUnderGndStructGrid*>(grid), nullptr);
    EXPECT_EQ(grid->GetRootCount(), width > 0 ? 3 : 2) << width;
    EXPECT_EQ(RowOf(*grid, "周边地面") >= 0, width > 0) << width;
  }
  CVesStdSetting::g_stdSet = CVesStdSetting();
  // Option 4 changes the class of the grid the page makes, so it too is set before the page is
  // constructed.
  CVesStdSetting::g_stdSet.SetOtherFlag(4, 1);
  CUnderGndStructPage page(&m_ws);
  EXPECT_TRUE(page.ShowsInnerVariant());
  EXPECT_NE(dynamic_cast<CUnderGrd2StructGrid*>(page.GetStructGrid()), nullptr);
  EXPECT_EQ(page.GetStructGrid()->GetColumnCount(), 8) << "the inner construction columns";
  EXPECT_GE(RowOf(*page.GetStructGrid(), "地面一"), 0);
}

TEST_F(DoorGround, ground_resistance_is_the_layers_and_k_follows_them_when_stored) {
  CVesStdSetting::g_stdSet = CVesStdSetting();
  CUnderGndStructPage page(&m_ws);
  auto* grid = dynamic_cast<CUnderGndStructGrid*>(page.GetStructGrid());
  ASSERT_NE(grid, nullptr);
  // Layer resistances alone, no surface films: d / λ summed.
  struct Case {
    const char* name;
    double r;
  };
  // Worked through: 0.200/1.74 + 0.050/0.030 = 0.115 + 1.667, shown as "1.782"; 0.200/1.74 alone
  // is "0.115"; the wall, 0.050/0.030 + 0.300/1.74, is "1.839". A surface film added to any of
  // them would break the match.
  for (const Case& c : {Case{"周边地面一", 0.200 / 1.74 + 0.050 / 0.030}, Case{"地面一", 0.200 / 1.74},
                        Case{"地下墙一", 0.050 / 0.030 + 0.300 / 1.74}}) {
    const int row = RowOf(*grid, c.name);
    ASSERT_GE(row, 0) << c.name;
    EXPECT_EQ(grid->GetCellText(row, grid->GetRCol()), StrFormat("%.3f", c.r)) << c.name;
    // The resistance is derived from the layers, so the column must not take typed values.
    EXPECT_TRUE(grid->GetCol(grid->GetRCol())->IsReadOnly());
  }
  TWorkSet stored(m_ws);
  stored.m_structLib.Clear();
  page.StorePage(stored);
  TMatStruct* wall = stored.m_structLib.GetStruct(33L, nullptr);
  ASSERT_NE(wall, nullptr);
  // SetUp sets a K for the doors but none for this wall, so the stored K has to agree with what
  // CalcK makes of its layers.
  EXPECT_NEAR(wall->OnlyGetUValue(), wall->CalcK(), 1e-9) << "K from the layers";
  EXPECT_GT(wall->OnlyGetUValue(), 0.0);
}
