// TWorkMatGridTest.cpp - the project's material grid and page: deletes guarded by the use counts
// (single, several, a category), values changed since the library marked with the original as tip,
// the heat storage check and its tolerance from the settings file, one tool id per cell, and the
// page refusing to be left while a material is being chosen.
#include "project/CMatPage.h"
#include "project/TWorkMatGrid.h"

#include "catalog/CatalogFixture.h"

#include "library/TMatLib.h"
#include "library/TMaterial.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "ui/CWnd.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Fixture with one category, 墙体材料, holding three materials with equal values. A difference between
// two rows in a test therefore comes from what that test changed.
class WorkMatGrid : public CatalogRoot {
protected:
  void SetUp() override {
    CatalogRoot::SetUp();
    // The tolerance is read once and kept across grids. Dropping it here makes the first use in a
    // test read the settings again instead of reusing a value from an earlier test.
    TWorkMatGrid::ForgetHeatStoreTolerance();
    m_ws.m_matLib.Clear();
    auto* walls = new TItemGroup("墙体材料");
    for (auto [id, name] : {std::pair{"12", "粘土砖"}, std::pair{"7", "水泥砂浆"}, std::pair{"30", "聚苯板"}}) {
      auto* m = new TMaterial(name);
      m->SetId(id);
      m->SetDensity(1800);
      m->SetConductivity(0.81);
      m->SetSpecificHeat(1050);
      m->SetHeatStoreCoef(10.63);
      m->SetParent(walls);
      walls->AddTail(m);
    }
    walls->SetParent(&m_ws.m_matLib);
    m_ws.m_matLib.AddTail(walls);
    m_parent.CreateChild(nullptr, 1);
  }
  void TearDown() override {
    // One test leaves 0.05 behind; without this, later code in the same process would go on using
    // it.
    TWorkMatGrid::ForgetHeatStoreTolerance();
    CatalogRoot::TearDown();
  }
  // Row of the material named `name` (the category is unfolded first).
  static int RowOf(TWorkMatGrid& grid, const std::string& name) {
    // Unfolding makes the materials under the category count as rows. The index returned holds
    // until rows are added, deleted or folded, so the tests ask again after changes.
    grid.UnFoldAll();
    for (int r = 0; r < grid.GetRowCount(); ++r)
      if (grid.GetCellText(r, 0) == name)
        return r;
    return -1;
  }
  // Lists column 0 from top to bottom, category row included, so the full fixture gives four
  // names. Comparing two such lists shows a deletion and a changed order alike.
  static std::vector<std::string> Names(TWorkMatGrid& grid) {
    grid.UnFoldAll();
    std::vector<std::string> out;
    for (int r = 0; r < grid.GetRowCount(); ++r)
      out.push_back(grid.GetCellText(r, 0));
    return out;
  }

  TWorkSet m_ws;
  CWnd m_parent;
};

} // namespace

TEST_F(WorkMatGrid, materials_in_use_are_not_deleted_alone_together_or_with_their_category) {
  TWorkMatGrid grid(&m_ws);
  grid.ReloadFromGroup(m_ws.m_matLib, 0, {});
  const std::vector<std::string> all = Names(grid);
  ASSERT_EQ(all.size(), 4u);
  // This text in the use count column is what marks the brick as used for the whole test. The
  // other two materials are left as loaded.
  grid.SetCellText(RowOf(grid, "粘土砖"), TWorkMatGrid::kUseCount, "12,15,");

  // Three selected, one in use: the warning names its id and nothing goes.
  {
    MessageBoxRecorder boxes;
    grid.SelectRow(RowOf(grid, "粘土砖"));
    // The second argument adds the row to the selection; without it, as in the line before, the
    // selection starts over.
    grid.SelectRow(RowOf(grid, "水泥砂浆"), true);
    grid.SelectRow(RowOf(grid, "聚苯板"), true);
    // True even though nothing is deleted: the key counts as handled once the refusal has been
    // shown.
    EXPECT_TRUE(grid.OnKeyDelete());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "以下材料正被某些构造使用，无法删除！\n材料编号：12");
    EXPECT_EQ(boxes.Calls()[0].caption, "警告：");
    EXPECT_EQ(Names(grid), all);
    EXPECT_EQ(grid.GetNoDelConfirm(), 0) << "the switch is put back";
  }
  // Alone, and its category with it: refused.
  for (const char* name : {"粘土砖", "墙体材料"}) {
    // The recorder is primed with Yes, so if a confirmation is asked, declining it cannot be what
    // saved the material. Selecting the category must give the same refusal, because the brick is
    // inside it.
    MessageBoxRecorder boxes({IDYES});
    grid.SelectRow(RowOf(grid, name));
    EXPECT_TRUE(grid.OnKeyDelete());
    ASSERT_GE(boxes.Calls().size(), 1u) << name;
    EXPECT_EQ(boxes.Calls()[0].text, "无法删除——此材料正被某些构造使用！");
    EXPECT_EQ(boxes.Calls()[0].caption, "失败");
    EXPECT_EQ(Names(grid), all) << name;
  }
  // Two unused ones: No keeps both, Yes deletes both without a question each.
  for (int answer : {IDNO, IDYES}) {
    // No comes first because it leaves the rows in place for the second round; after Yes they are
    // gone. One box in total shows that the single question covers both materials.
    MessageBoxRecorder boxes({answer});
    grid.SelectRow(RowOf(grid, "水泥砂浆"));
    grid.SelectRow(RowOf(grid, "聚苯板"), true);
    grid.OnKeyDelete();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "真的要删除所有选中的材料吗？");
    if (answer == IDNO)
      EXPECT_EQ(Names(grid), all);
    else
      EXPECT_EQ(Names(grid), (std::vector<std::string>{"墙体材料", "粘土砖"}));
  }
}

TEST_F(WorkMatGrid, values_changed_since_the_library_are_blue_with_the_original_as_tip) {
  // The library's brick, then its density, conductivity and remark changed in the project.
  TMaterial* brick = m_ws.m_matLib.FindMatByID("12");
  ASSERT_NE(brick, nullptr);
  // The brick is recorded as its own original before the edits. Done after them, the record would
  // hold the new values and nothing would count as changed.
  brick->SetDataSourceFrom(*brick);
  brick->SetDensity(1700);
  brick->SetConductivity(0.8104); // the same at three decimals
  brick->SetRemark("现场实测");
  TWorkMatGrid grid(&m_ws);
  grid.ReloadFromGroup(m_ws.m_matLib, 0, {});
  const int row = RowOf(grid, "粘土砖");
  const int plain = RowOf(grid, "水泥砂浆");
  struct Case {
    int col;
    bool blue;
    std::string tip;
  };
  const std::vector<Case> cases = {
      {TWorkMatGrid::kName, false, ""},
      {TWorkMatGrid::kDensity, true, "已修改,原值:1800.0"},
      {TWorkMatGrid::kCond, false, ""},
      {TWorkMatGrid::kSpecHeat, false, ""},
      {TWorkMatGrid::kRemark, true, "已修改,原值:*空*"},
  };
  // Colour and tip must agree: a changed value is blue and has a tip, an unchanged one has neither
  // and leaves `tip` empty. The background goes by row instead, so name and conductivity are
  // tinted too, while the same columns of 水泥砂浆, which has no recorded original, stay white.
  for (const Case& c : cases) {
    std::string tip;
    EXPECT_EQ(grid.GetCellTextColor(row, c.col) == RGB(0, 0, 255), c.blue) << c.col;
    EXPECT_EQ(grid.OnCellTip(row, c.col, tip), c.blue) << c.col;
    EXPECT_EQ(tip, c.tip) << c.col;
    EXPECT_EQ(grid.GetCellBackColor(row, c.col), RGB(255, 255, 220)) << c.col;
    EXPECT_EQ(grid.GetCellBackColor(plain, c.col), RGB(255, 255, 255)) << c.col;
  }
  EXPECT_EQ(grid.GetCellBackColor(row, TWorkMatGrid::kId), RGB(255, 255, 255));
  // The record of origin survives a store into the library.
  grid.StoreToGroup(m_ws.m_matLib);
  ASSERT_NE(m_ws.m_matLib.FindMatByID("12"), nullptr);
  EXPECT_NE(m_ws.m_matLib.FindMatByID("12")->GetDataSource(), nullptr);
}

TEST_F(WorkMatGrid, the_heat_storage_check_uses_the_tolerance_of_the_settings_file) {
  TMaterial* brick = m_ws.m_matLib.FindMatByID("12");
  ASSERT_NE(brick, nullptr);
  const double calculated = brick->CalcHeatStoreCoef();
  TWorkMatGrid grid(&m_ws);
  struct Case {
    double offset;
    bool check;
    bool red;
  };
  // With the tolerance at 0.01, a deviation of 0.04 is red in either direction and 0.005 is not.
  // The last case repeats -0.04 with the check switched off, which must leave it unmarked.
  for (const Case& c : {Case{-0.04, true, true}, Case{0.04, true, true}, Case{-0.005, true, false}, Case{-0.04, false, false}}) {
    brick->SetHeatStoreCoef(calculated + c.offset);
    // The new coefficient is set on the material, so the grid has to be loaded again before its
    // cell can show it.
    grid.ReloadFromGroup(m_ws.m_matLib, 0, {});
    grid.SetParamCheck(c.check);
    EXPECT_EQ(grid.GetCellTextColor(RowOf(grid, "粘土砖"), TWorkMatGrid::kHeatStore) == RGB(255, 0, 0), c.red)
        << c.offset << " " << c.check;
  }
  EXPECT_DOUBLE_EQ(TWorkMatGrid::GetHeatStoreTolerance(), 0.01);
  // Read once: a tolerance written later counts only for the next run.
  WriteText(m_dir + "/sys/vesk.ini", "[其他设置]\n蓄热系数允许误差=0.05\n");
  // The file now says 0.05, but the value read earlier still holds until ForgetHeatStoreTolerance
  // drops it.
  EXPECT_DOUBLE_EQ(TWorkMatGrid::GetHeatStoreTolerance(), 0.01);
  TWorkMatGrid::ForgetHeatStoreTolerance();
  EXPECT_DOUBLE_EQ(TWorkMatGrid::GetHeatStoreTolerance(), 0.05);
  // A setting that is no number is named and the tolerance is the one without a setting ("abc" was
  // 0, marking every material; "nan" marked none).
  for (const char* bad : {"abc", "0.05%", "nan", "1e400", ""}) {
    // The text must be a finite number as a whole: "0.05%" is not cut down to 0.05 but falls back
    // to 0.01, as do the empty text and "1e400". The message quotes the text as written.
    WriteText(m_dir + "/sys/vesk.ini", std::string("[其他设置]\n蓄热系数允许误差=") + bad + "\n");
    TWorkMatGrid::ForgetHeatStoreTolerance();
    AdsOutCapture out;
    EXPECT_DOUBLE_EQ(TWorkMatGrid::GetHeatStoreTolerance(), 0.01) << bad;
    EXPECT_NE(out.Text().find(std::string("蓄热系数允许误差“") + bad + "”"), std::string::npos) << out.Text();
    EXPECT_NE(out.Text().find("，按0.01计"), std::string::npos) << out.Text();
  }
  WriteText(m_dir + "/sys/vesk.ini", "[其他设置]\n蓄热系数允许误差=0.05\n");
  TWorkMatGrid::ForgetHeatStoreTolerance();
  // The same -0.04 that was red under 0.01 lies within 0.05 and must no longer be marked.
  brick->SetHeatStoreCoef(calculated - 0.04);
  grid.ReloadFromGroup(m_ws.m_matLib, 0, {});
  grid.SetParamCheck(true);
  EXPECT_NE(grid.GetCellTextColor(RowOf(grid, "粘土砖"), TWorkMatGrid::kHeatStore), RGB(255, 0, 0));
}

TEST_F(WorkMatGrid, every_cell_with_a_tip_is_a_tool_of_its_own) {
  // Recording the original first and then changing name and remark gives two tips per material.
  // Returning false lets the walk go on to the next one.
  m_ws.m_matLib.ForEachMat([](TMaterial* m) {
    m->SetDataSourceFrom(*m);
    m->SetName(m->GetName() + "改");
    m->SetRemark("改");
    return false;
  });
  TWorkMatGrid grid(&m_ws);
  // The hit test works on cell rectangles, so this grid needs a real window with a size, unlike
  // those in the tests above.
  ASSERT_TRUE(grid.Create(&m_parent, 1059, WS_CHILD | WS_VISIBLE));
  grid.MoveWindow(CRect(0, 0, 2000, 400));
  grid.ReloadFromGroup(m_ws.m_matLib, 0, {});
  grid.UnFoldAll();
  grid.Refresh();
  std::set<std::intptr_t> ids;
  int tools = 0;
  for (int r = 0; r < grid.GetRowCount(); ++r)
    for (int c = 0; c < grid.GetColumnCount(); ++c) {
      const CRect rect = grid.GetCell(r, c)->GetRect();
      // A cell without area has no centre to point at, so it is left out of the count.
      if (rect.Width() <= 0 || rect.Height() <= 0)
        continue;
      TOOLINFO info;
      // -1 means no tool at that point. It must come back exactly for the cells where OnCellTip
      // has nothing to say.
      const std::intptr_t id = grid.OnToolHitTest(CenterOf(rect), &info);
      std::string tip;
      EXPECT_EQ(id != -1, grid.OnCellTip(r, c, tip)) << r << "," << c;
      if (id == -1)
        continue;
      ++tools;
      // Cells are numbered row by row starting at 1: with N columns, row 2, column 3 gives 2N + 4.
      // As a column index stays below N, no two cells meet on one number.
      EXPECT_EQ(id, r * grid.GetColumnCount() + c + 1);
      EXPECT_EQ(info.text, tip);
      ids.insert(id);
    }
  EXPECT_EQ(tools, 6) << "name and remark of three materials";
  EXPECT_EQ(static_cast<int>(ids.size()), tools) << "no two cells share an id";
}

TEST_F(WorkMatGrid, the_page_is_not_left_while_a_material_is_chosen) {
  CMatPage page(&m_ws);
  EXPECT_EQ(page.Grid().GetRowCount(), 4) << "loaded at construction: the category and its materials";
  struct Case {
    bool add, replace;
    const char* text;
  };
  for (const Case& c : {Case{true, false, "请选择要添加的材料，或者点击<返回>按钮取消这次添加操作！"},
                        Case{false, true, "要更换为那种材料？请选择，或者点击<返回>按钮取消这次更换操作！"}}) {
    MessageBoxRecorder boxes;
    // Both switches are set in each round, so the add mode of the first case is off again when the
    // replace mode is tried and its own text is expected.
    page.Grid().SetAddMode(c.add);
    page.Grid().SetReplaceMode(c.replace);
    EXPECT_FALSE(page.OnKillActive());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, c.text);
    EXPECT_EQ(boxes.Calls()[0].caption, "提示");
  }
  // With neither mode on, the page lets itself be left without showing a box.
  page.Grid().SetAddMode(false);
  page.Grid().SetReplaceMode(false);
  MessageBoxRecorder boxes;
  EXPECT_TRUE(page.OnKillActive());
  EXPECT_TRUE(boxes.Calls().empty());
}
