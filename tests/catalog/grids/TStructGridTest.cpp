// TStructGridTest.cpp - the construction grid: defaults of new constructions, the checks of K, D and
// the shading coefficient, automatic K against the closed form, window categories, the picture list,
// the choice by double click, and opening, saving and a library that cannot be opened.
#include "grids/TStructGrid.h"

#include "catalog/StructLibFixture.h"

#include "app/XXCellEditEx.h"
#include "grids/XXCellEdit.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "ui/CComboBox.h"
#include "ui/CWnd.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// A parent that counts the choice command.
class ChoiceOwner : public CWnd {
public:
  int chosen = 0;

protected:
  bool OnCommand(WPARAM wParam, LPARAM) override {
    if (LOWORD(wParam) == TStructGrid::kChooseCommand)
      ++chosen;
    return true;
  }
};

class StructGrid : public StructLibRoot {
protected:
  void SetUp() override {
    StructLibRoot::SetUp();
    ASSERT_TRUE(OpenWorkStructLib(m_ws, m_folder, nullptr, true));
    m_owner.CreateChild(nullptr, 1);
    m_grid = std::make_unique<TStructGrid>(&m_ws);
    m_grid->Create(&m_owner, 1059);
    m_grid->ReloadFromGroup(m_ws.m_structLib, 0, {});
    m_grid->SetLibPath(m_folder + "STRUCTURE.DBF");
    m_grid->SetModified(0);
    m_grid->UnFoldAll();
  }
  void TearDown() override {
    m_grid->DestroyWindow();
    m_grid.reset();
    StructLibRoot::TearDown();
  }
  // The shown index of the row named `name`.
  int RowOf(const std::string& name) const {
    for (int r = 0; r < m_grid->GetRowCount(); ++r)
      if (m_grid->GetCellText(r, 0) == name)
        return r;
    return -1;
  }

  TWorkSet m_ws;
  ChoiceOwner m_owner;
  std::unique_ptr<TStructGrid> m_grid;
};

} // namespace

TEST_F(StructGrid, new_constructions_take_the_defaults_of_their_category) {
  TStructGrid& g = *m_grid;
  g.SelectRow(RowOf("中空玻璃窗"));
  CSGridRow* window = g.InsertRowAfter(g.GetRowPtr(RowOf("中空玻璃窗")));
  g.SelectRow(RowOf("砖墙"));
  CSGridRow* wall = g.InsertRowAfter(g.GetRowPtr(RowOf("砖墙")));
  ASSERT_TRUE(window && wall);
  EXPECT_EQ(window->GetText(TStructGrid::kSC), "1.000");
  EXPECT_EQ(wall->GetText(TStructGrid::kSC), "0.000");
  for (CSGridRow* row : {window, wall}) {
    EXPECT_EQ(row->GetText(TStructGrid::kK), "4.000");
    EXPECT_EQ(row->GetText(TStructGrid::kD), "1.000");
    EXPECT_EQ(row->GetText(TStructGrid::kName), "新构造" + row->GetText(TStructGrid::kId));
  }
  EXPECT_NE(window->GetText(TStructGrid::kId), wall->GetText(TStructGrid::kId));
  EXPECT_TRUE(g.IsModified());
}

TEST_F(StructGrid, k_d_and_shading_coefficient_are_checked) {
  CSGridCell& sc = *m_grid->GetCell(RowOf("砖墙"), TStructGrid::kSC);
  CSGridCell& k = *m_grid->GetCell(RowOf("砖墙"), TStructGrid::kK);
  CSGridCell& d = *m_grid->GetCell(RowOf("砖墙"), TStructGrid::kD);
  struct SCase {
    CSGridCell* cell;
    const char* text;
    const char* refusal; // null: taken
  };
  // 1.0005 lies within the 0.001 that the three decimals of the cell can tell from 1.
  const SCase cases[] = {{&sc, "1.0005", nullptr},
                         {&sc, "1.002", "遮阳系数必须介于0到1之间！"},
                         {&sc, "0", "遮阳系数必须介于0到1之间！"},
                         {&sc, "0.5", nullptr},
                         {&k, "0", "传热系数必须大于0！"},
                         {&k, "-2", "传热系数必须大于0！"},
                         {&k, "0.45", nullptr},
                         {&d, "0.0005", "热惰性指标必须大于0！"},
                         {&d, "2.5", nullptr}};
  for (const SCase& c : cases) {
    MessageBoxRecorder boxes;
    EXPECT_EQ(m_grid->OnModified(*c.cell, std::string(c.text)), c.refusal == nullptr) << c.text;
    if (c.refusal) {
      ASSERT_EQ(boxes.Calls().size(), 1u) << c.text;
      EXPECT_EQ(boxes.Calls()[0].text, c.refusal);
    } else {
      EXPECT_TRUE(boxes.Calls().empty()) << c.text;
    }
  }
}

// K, D and the shading coefficient are read whole: a text that is no number is refused naming the
// column and the text, never its leading digits or 0, and the cell keeps its value; a good text is
// still taken.
TEST_F(StructGrid, a_k_d_or_shading_text_that_is_no_number_is_refused_naming_the_column) {
  const int row = RowOf("砖墙");
  const struct {
    int col;
    const char* text;
    const char* refusal; // null: taken
  } cases[] = {
      {TStructGrid::kK, "abc", "传热系数(W/m2.K)“abc”不是数值"},
      {TStructGrid::kK, "1,5", "传热系数(W/m2.K)“1,5”数值后有多余字符"},
      {TStructGrid::kK, "", "传热系数(W/m2.K)“”不是数值"},
      {TStructGrid::kD, "nan", "热惰性指标“nan”不是有限数值"},
      {TStructGrid::kD, "1e400", "热惰性指标“1e400”不是有限数值"},
      {TStructGrid::kSC, "0.5度", "遮阳系数“0.5度”数值后有多余字符"},
      {TStructGrid::kK, "30度", "传热系数(W/m2.K)“30度”数值后有多余字符"},
      {TStructGrid::kK, " 1.25 ", nullptr},
      {TStructGrid::kD, "3.5", nullptr},
  };
  for (const auto& c : cases) {
    const std::string before = m_grid->GetCellText(row, c.col);
    MessageBoxRecorder boxes;
    // The editors take digits only; a text that reaches the grid otherwise (a paste, a script) is
    // read whole.
    EXPECT_EQ(m_grid->OnModified(*m_grid->GetCell(row, c.col), std::string(c.text)), c.refusal == nullptr) << c.text;
    if (c.refusal) {
      ASSERT_EQ(boxes.Calls().size(), 1u) << c.text;
      EXPECT_EQ(boxes.Calls()[0].text, std::string(c.refusal) + "，保留原值“" + before + "”。");
      EXPECT_EQ(m_grid->GetCellText(row, c.col), before) << c.text;
    } else {
      EXPECT_TRUE(boxes.Calls().empty()) << c.text;
    }
  }
}

TEST_F(StructGrid, automatic_k_is_one_over_the_surface_and_layer_resistances) {
  const CVesStdSetting& standard = CVesStdSetting::g_stdSet;
  const double ri = standard.GetSurfaceR(CVesStdSetting::R_VER_IN);
  const double re = standard.GetSurfaceR(CVesStdSetting::R_VER_OUT);
  // 保温砖墙: 20 mm mortar (λ 0.93), 50 mm polystyrene (λ 0.042, corrected by 1.2), 240 mm brick.
  const double r = 0.020 / 0.93 + 0.050 / (0.042 * 1.2) + 0.240 / 0.81;
  const double want = 1 / (ri + r + re);
  const int row = RowOf("保温砖墙");
  ASSERT_TRUE(m_grid->PressCellButton(row, TStructGrid::kK));
  EXPECT_NEAR(AtofC(m_grid->GetCellText(row, TStructGrid::kK)), want, 0.0005);
  EXPECT_EQ(m_grid->GetCellText(row, TStructGrid::kK), StrFormat("%.3f", want));
  m_grid->SelectRow(row);
  m_grid->UpdateComputedK(-1);
  EXPECT_EQ(m_grid->GetCellText(row, TStructGrid::kKCalc), StrFormat("%.3f", want));
  // D: Σ R·S of the layers, S corrected like λ.
  const double wantD = 0.020 / 0.93 * 11.37 + 0.050 / (0.042 * 1.2) * 0.36 * 1.2 + 0.240 / 0.81 * 10.63;
  ASSERT_TRUE(m_grid->PressCellButton(row, TStructGrid::kD));
  EXPECT_NEAR(AtofC(m_grid->GetCellText(row, TStructGrid::kD)), wantD, 0.0015);
}

TEST_F(StructGrid, window_k_and_d_are_typed_without_a_button) {
  const int window = RowOf("中空玻璃窗");
  const int wall = RowOf("砖墙");
  for (int col : {TStructGrid::kK, TStructGrid::kD, TStructGrid::kSC}) {
    std::unique_ptr<CSCellCtrl> editor(m_grid->OnGetEditCtrl(*m_grid->GetCell(window, col)));
    EXPECT_NE(dynamic_cast<XXCellEdit*>(editor.get()), nullptr) << col;
  }
  std::unique_ptr<CSCellCtrl> wallK(m_grid->OnGetEditCtrl(*m_grid->GetCell(wall, TStructGrid::kK)));
  EXPECT_NE(dynamic_cast<XXCellEditEx*>(wallK.get()), nullptr);
  EXPECT_FALSE(m_grid->PressCellButton(window, TStructGrid::kK));
  EXPECT_EQ(m_grid->GetCellText(window, TStructGrid::kK), "1.000");
  std::string tip;
  EXPECT_TRUE(m_grid->OnCellButtonTip(*m_grid->GetCell(wall, TStructGrid::kK), tip));
  EXPECT_EQ(tip, "自动计算");
  // Typed: taken as it stands.
  EXPECT_TRUE(m_grid->EditCell(window, TStructGrid::kK, "2.8"));
  EXPECT_EQ(m_grid->GetCellText(window, TStructGrid::kK), "2.8");
}

TEST_F(StructGrid, the_picture_list_holds_the_jpg_files_of_the_library_folder_only) {
  for (const char* name : {"b.jpg", "a.jpg", "c.png", "d.jpeg", "e.JPG"})
    std::ofstream(Lib("用户库/") + name) << "x";
  std::filesystem::create_directories(Lib("用户库/图"));
  std::ofstream(Lib("用户库/图/f.jpg")) << "x";
  MakeFolder("其它");
  std::ofstream(Lib("其它/g.jpg")) << "x";
  CComboBox combo;
  m_grid->OnCellComboString(*m_grid->GetCell(RowOf("砖墙"), TStructGrid::kPicture), combo);
  std::vector<std::string> items;
  for (int i = 0; i < combo.GetCount(); ++i)
    items.push_back(combo.GetLBText(i));
  EXPECT_EQ(items, (std::vector<std::string>{"a.jpg", "b.jpg", "e.JPG"}));
  CComboBox other;
  m_grid->OnCellComboString(*m_grid->GetCell(RowOf("砖墙"), TStructGrid::kRemark), other);
  EXPECT_EQ(other.GetCount(), 0);
}

TEST_F(StructGrid, a_double_click_chooses_a_construction_whose_materials_are_all_there) {
  m_grid->OnDblClick(m_grid->GetCell(RowOf("外墙"), 0));
  EXPECT_EQ(m_owner.chosen, 0) << "a category is not chosen";
  m_grid->OnDblClick(m_grid->GetCell(RowOf("砖墙"), 0));
  EXPECT_EQ(m_owner.chosen, 1);
  // A layer of material 44 and then 45, which no library holds: the first is named.
  m_grid->SetCellText(RowOf("薄砖墙"), TStructGrid::kMakeup, "12*120*1.00,44*20*1.00,45*20*1.00");
  MessageBoxRecorder boxes;
  m_grid->OnDblClick(m_grid->GetCell(RowOf("薄砖墙"), 0));
  EXPECT_EQ(m_owner.chosen, 1);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "数据库中缺少编号为:44 的材料");
  // A window has no materials to look at.
  m_grid->OnDblClick(m_grid->GetCell(RowOf("中空玻璃窗"), 0));
  EXPECT_EQ(m_owner.chosen, 2);
}

TEST_F(StructGrid, a_saved_library_reads_back_and_a_damaged_one_changes_nothing) {
  g_sStructLibDir = m_folder;
  m_grid->EditCell(RowOf("砖墙"), TStructGrid::kRemark, "改过");
  ASSERT_TRUE(m_grid->IsModified());
  m_grid->SaveLib();
  EXPECT_FALSE(m_grid->IsModified());
  {
    TWorkSet back;
    ASSERT_TRUE(OpenWorkStructLib(back, m_folder, nullptr, true));
    TMatStruct* st = nullptr;
    back.m_structLib.VisitLeaves([&](TTreeItem* item, TItemGroup*) {
      if (auto* s = dynamic_cast<TMatStruct*>(item); s && s->GetName() == "砖墙")
        st = s;
    });
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->GetRemark(), "改过");
    EXPECT_EQ(st->GetLayers().Format(), "7*20*1.00,12*240*1.00,7*20*1.00");
  }
  // Another library whose table is damaged.
  MakeLib("坏库", false, false);
  std::ofstream(Lib("坏库/STRUCTURE.DBF")) << "not a table";
  m_owner.SetWindowText("构造库(old)");
  const int rows = m_grid->GetRowCount();
  MessageBoxRecorder boxes;
  m_grid->OpenLib(GetLibRoot() + "坏库\\STRUCTURE.DBF");
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text.rfind("不能打开构造库:" + GetLibRoot() + "坏库\\STRUCTURE.DBF!", 0), 0u)
      << boxes.Calls()[0].text;
  EXPECT_EQ(m_grid->GetRowCount(), rows);
  EXPECT_EQ(g_sStructLibDir, m_folder);
  EXPECT_EQ(m_owner.GetText(), "构造库(old)");
}
