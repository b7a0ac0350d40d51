// CInnerStructGridTest.cpp - the construction grid of the project sheet: groups loaded from and
// stored into the working set unchanged, names and ids of new and copied rows, the guards on a
// group's last construction, the auto-calculation flag and the K and D checks, the import from the
// construction library with its material merge, the thermal bridge link, tips with their own tool
// ids and the calculated-values text.
#include "project/CInnerStructGrid.h"

#include "project/SheetMessages.h"
#include "project/TWorkMatGrid.h"
#include "module/LayerCatalogModule.h"

#include "catalog/StructLibFixture.h"
#include "grids/TStructGrid.h"

#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"
#include "settings/CStructDatEx.h"
#include "settings/TWorkSet.h"

#include "draftkernel/SGlobalSetting.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The page the grid talks to: records the messages; answers WM_NEW_STRUCT_ID with the next id of
// its own, as the sheet does.
class RecordingPage : public CWnd {
public:
  std::vector<UINT> messages;
  int nextId = 0; // 0: the id request is not answered
  CStructGridEx* grid = nullptr;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_LAYERS_CHANGED && message <= WM_MATERIAL_PICKED) {
      messages.push_back(message);
      if (message == WM_NEW_STRUCT_ID && nextId && grid) {
        grid->SetRowId(static_cast<int>(wParam), nextId++);
        return 1;
      }
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TMaterial* AddMaterial(TItemGroup& group, const std::string& id, const std::string& name, double density, double cond,
                       double store) {
  auto* m = new TMaterial(name);
  m->SetId(id);
  m->SetDensity(density);
  m->SetConductivity(cond);
  m->SetSpecificHeat(1050);
  m->SetHeatStoreCoef(store);
  m->SetParent(&group);
  group.AddTail(m);
  return m;
}

class InnerGrid : public StructLibRoot {
protected:
  void SetUp() override {
    StructLibRoot::SetUp();
    m_naming = CStructGridEx::IsNamingOn();
    m_ws.m_matLib.Clear();
    auto* mats = new TItemGroup("墙体材料");
    AddMaterial(*mats, "5", "粘土砖", 1800, 0.81, 10.63);
    AddMaterial(*mats, "9", "聚苯板", 30, 0.042, 0.36);
    AddMaterial(*mats, "11", "石灰砂浆", 1600, 0.81, 10.07);
    mats->SetParent(&m_ws.m_matLib);
    m_ws.m_matLib.AddTail(mats);
    m_ws.m_structLib.Clear();
    AddGroup(m_ws.m_structLib, "外墙", {{"1", "外墙构造一", "11*20*1.00,9*50*1.00,5*240*1.00"},
                                        {"3", "外墙构造三", "5*240*1.00"}});
    AddGroup(m_ws.m_structLib, "梁柱", {{"4", "柱", "11*20*1.00,9*20*1.00,11*20*1.00"}, {"6", "梁", "11*20*1.00"}});
    AddGroup(m_ws.m_structLib, "热桥梁", {{"7", "圈梁", "9*20*1.00"}});
    AddGroup(m_ws.m_structLib, "分户墙", {{"8", "隔墙", "5*240*1.00"}});
    AddGroup(m_ws.m_structLib, "外窗", {{"10", "窗", "2*0*1.00"}});
    // Stored K and D as the layers give them in their groups, the first wall's with its flag.
    for (long id : {1L, 3L, 4L, 6L, 7L, 8L}) {
      TMatStruct* st = m_ws.m_structLib.GetStruct(id, nullptr);
      st->SetUsageName(st->GetParent()->GetName());
      st->GetLayers().FindMatPtrIn(m_ws.m_matLib, false);
      st->SetUValue(st->CalcK());
      st->CalInertiaIndex();
    }
    m_ws.m_structLib.GetStruct(1L, nullptr)->SetExData(new CStructDatEx(1, 1));
    m_page.CreateChild(nullptr, 1);
  }
  void TearDown() override {
    CStructGridEx::SetNamingOn(m_naming);
    // Choosing from the library makes the module's list of used materials; the module is not loaded
    // here, so no unload deletes it.
    delete g_pJudgeUsedMatLib;
    g_pJudgeUsedMatLib = nullptr;
    StructLibRoot::TearDown();
  }
  // A grid on the page with the groups of `keys` and the project's material grid.
  std::unique_ptr<CInnerStructGrid> MakeGrid(const std::vector<std::string>& keys) {
    auto grid = std::make_unique<CInnerStructGrid>(&m_ws);
    grid->SetupColumns();
    EXPECT_TRUE(grid->Create(&m_page, 1059, WS_CHILD | WS_VISIBLE));
    grid->MoveWindow(CRect(0, 0, 1200, 600));
    m_mats.ReloadFromGroup(m_ws.m_matLib, 0, {});
    grid->SetMatGrid(&m_mats);
    grid->LoadGroups(m_ws, keys);
    m_page.grid = grid.get();
    return grid;
  }
  static int RowOf(const CSGrid& grid, const std::string& name) {
    for (int r = 0; r < grid.GetRowCount(); ++r)
      if (grid.GetCellText(r, 0) == name)
        return r;
    return -1;
  }

  TWorkSet m_ws;
  RecordingPage m_page;
  TWorkMatGrid m_mats{&m_ws};
  bool m_naming = true;
};

} // namespace

TEST_F(InnerGrid, groups_stored_back_without_an_edit_equal_the_working_set_they_came_from) {
  auto grid = MakeGrid({"外墙", "不存在", "梁柱", "热桥梁", "分户墙"});
  ASSERT_EQ(grid->GetRootCount(), 4) << "a group the library lacks gives no row";
  EXPECT_EQ(grid->GetCellText(0, 0), "外墙");
  EXPECT_EQ(grid->GetCellText(1, 0), "外墙构造一");
  EXPECT_EQ(grid->GetCellText(1, grid->GetAutoCol()), "1");
  EXPECT_EQ(grid->GetCellText(2, grid->GetAutoCol()), "1") << "stored K and D equal the layers'";
  TWorkSet stored;
  stored.m_structLib.Clear();
  grid->StoreGroups(stored);
  for (const char* group : {"外墙", "梁柱", "热桥梁", "分户墙"}) {
    TItemGroup* a = m_ws.m_structLib.GetStructGroup(group);
    TItemGroup* b = stored.m_structLib.GetStructGroup(group);
    ASSERT_NE(b, nullptr) << group;
    ASSERT_EQ(a->GetLength(), b->GetLength()) << group;
    for (long i = 0; i < a->GetLength(); ++i) {
      const auto* x = dynamic_cast<TMatStruct*>(a->GetAt(i));
      const auto* y = dynamic_cast<TMatStruct*>(b->GetAt(i));
      ASSERT_NE(y, nullptr);
      EXPECT_EQ(y->GetIdText(), x->GetIdText());
      EXPECT_EQ(y->GetName(), x->GetName());
      EXPECT_EQ(y->GetLayers().Format(), x->GetLayers().Format());
      EXPECT_EQ(StrFormat("%.3f", y->OnlyGetUValue()), StrFormat("%.3f", x->OnlyGetUValue()));
      EXPECT_EQ(StrFormat("%.3f", y->GetDValue()), StrFormat("%.3f", x->GetDValue()));
      EXPECT_EQ(y->GetUsageName(), group);
      ASSERT_NE(y->GetExData(), nullptr);
      EXPECT_TRUE(y->GetExData()->IsAutoCal()) << y->GetName();
    }
  }
  EXPECT_EQ(stored.m_structLib.GetStructGroup("外窗"), nullptr) << "a group of another page is not stored here";
}

TEST_F(InnerGrid, new_rows_take_the_first_free_numeral_or_the_plain_name_and_a_fresh_id) {
  auto grid = MakeGrid({"外墙"});
  CStructGridEx::SetNamingOn(true);
  grid->SelectRow(RowOf(*grid, "外墙构造一"));
  grid->SendMessage(WM_COMMAND, 1, 0);
  int made = RowOf(*grid, "外墙构造二");
  ASSERT_EQ(made, 2) << "after the selected one";
  EXPECT_EQ(grid->GetCellText(made, 1), "4") << "unique within the grid without a sheet";
  EXPECT_EQ(grid->GetCellText(made, grid->GetAutoCol()), "1") << "no K or D yet";

  CStructGridEx::SetNamingOn(false);
  m_page.nextId = 57;
  m_page.messages.clear();
  grid->SelectRow(RowOf(*grid, "外墙构造一"));
  grid->SendMessage(WM_COMMAND, 1, 0);
  made = RowOf(*grid, "新构造57");
  ASSERT_GE(made, 0);
  EXPECT_EQ(grid->GetCellText(made, 1), "57");
  EXPECT_NE(std::find(m_page.messages.begin(), m_page.messages.end(), WM_NEW_STRUCT_ID), m_page.messages.end());
  // A copy: a new id and a new name, the layers kept.
  grid->SelectRow(RowOf(*grid, "外墙构造一"));
  grid->SendMessage(WM_COMMAND, 13, 0);
  made = RowOf(*grid, "新构造58");
  ASSERT_GE(made, 0);
  EXPECT_EQ(grid->GetCellText(made, grid->GetLayersCol()), "11*20*1.00,9*50*1.00,5*240*1.00");

  // The switch from the settings file: 1 on, another whole number off, missing keeps it, and so does
  // a value that is no whole number ("1x" was on, "abc" off).
  struct Case {
    const char* file;
    bool before, after;
  };
  for (const Case& c : {Case{"[构造库材料库设置]\n构造命名=1\n", false, true}, Case{"[构造库材料库设置]\n构造命名=2\n", true, false},
                        Case{"[其他]\n构造命名=0\n", true, true}, Case{"[构造库材料库设置]\n构造命名=1x\n", false, false},
                        Case{"[构造库材料库设置]\n构造命名=abc\n", true, true}}) {
    WriteText(m_dir + "/sys/vesk.ini", c.file);
    CStructGridEx::SetNamingOn(c.before);
    CStructGridEx::ReadNamingSwitch();
    EXPECT_EQ(CStructGridEx::IsNamingOn(), c.after) << c.file;
  }
}

TEST_F(InnerGrid, a_group_keeps_its_last_construction) {
  auto grid = MakeGrid({"外墙", "热桥梁"});
  MessageBoxRecorder boxes({IDYES, IDYES});
  const int last = RowOf(*grid, "圈梁");
  grid->SelectRow(last);
  EXPECT_EQ(grid->DoDelete(), 0);
  EXPECT_FALSE(grid->MoveSelectedRows(RowOf(*grid, "外墙构造一")));
  EXPECT_EQ(RowOf(*grid, "圈梁"), last);
  grid->SelectRow(RowOf(*grid, "外墙构造三"));
  EXPECT_FALSE(grid->MoveSelectedRows(0)) << "only onto constructions";
  EXPECT_EQ(grid->DoDelete(), 1) << "one of two may go";
  EXPECT_EQ(m_page.messages.empty(), false);
}

TEST_F(InnerGrid, the_flag_follows_the_stored_values_and_guards_k_and_d) {
  TMatStruct* wall = m_ws.m_structLib.GetStruct(3L, nullptr);
  const double k = wall->CalcK();
  struct Case {
    double stored;
    bool on;
  };
  for (const Case& c : {Case{k + 0.0004, true}, Case{k + 0.001, false}}) {
    wall->SetUValue(c.stored);
    auto grid = MakeGrid({"外墙"});
    const int row = RowOf(*grid, "外墙构造三");
    EXPECT_EQ(grid->IsAutoCalc(row), c.on) << c.stored;
    EXPECT_EQ(grid->GetCellTextColor(row, grid->GetKCol()) == RGB(0, 0, 255), !c.on) << c.stored;
    EXPECT_NE(grid->GetCellTextColor(row, grid->GetDCol()), RGB(0, 0, 255));
  }
  // Off: K is typed and checked; the old text stays when refused.
  auto grid = MakeGrid({"外墙"});
  const int row = RowOf(*grid, "外墙构造三");
  ASSERT_FALSE(grid->IsAutoCalc(row));
  const std::string old = grid->GetCellText(row, grid->GetKCol());
  for (const char* bad : {"0", "-1", "0.0009"}) {
    MessageBoxRecorder boxes;
    grid->EditCell(row, grid->GetKCol(), bad);
    ASSERT_EQ(boxes.Calls().size(), 1u) << bad;
    EXPECT_EQ(boxes.Calls()[0].text, "传热系数必须大于0");
    EXPECT_EQ(boxes.Calls()[0].caption, "提示");
    EXPECT_EQ(grid->GetCellText(row, grid->GetKCol()), old);
  }
  {
    MessageBoxRecorder boxes;
    grid->EditCell(row, grid->GetDCol(), "-2");
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "热惰性指标必须大于0");
  }
  // A text that is no number is refused naming the column and the text ("0.5abc" was 0.5), the cell
  // keeping its value.
  const std::pair<const char*, const char*> hostile[] = {
      {"0.5abc", "数值后有多余字符"}, {"abc", "不是数值"},  {"1,5", "数值后有多余字符"},
      {"nan", "不是有限数值"},        {"1e400", "不是有限数值"}, {"30度", "数值后有多余字符"}};
  for (const auto& [text, why] : hostile)
    for (const auto& [col, field] : {std::pair<int, const char*>{grid->GetKCol(), "传热系数(W/m2.K)"},
                                     std::pair<int, const char*>{grid->GetDCol(), "热惰性指标"}}) {
      // The editor takes digits only; a text that reaches the grid otherwise is read whole.
      const std::string before = grid->GetCellText(row, col);
      MessageBoxRecorder boxes;
      EXPECT_FALSE(grid->OnModified(*grid->GetCell(row, col), text)) << text;
      ASSERT_EQ(boxes.Calls().size(), 1u) << text;
      EXPECT_EQ(boxes.Calls()[0].text, std::string(field) + "“" + text + "”" + why + "，保留原值“" + before + "”。");
      EXPECT_EQ(grid->GetCellText(row, col), before) << text;
    }
  EXPECT_TRUE(grid->EditCell(row, grid->GetKCol(), "0.001"));
  EXPECT_EQ(grid->GetCellText(row, grid->GetKCol()), "0.001");
  // A click on the flag switches it on (the page is told to recalculate) and K is no more typed.
  m_page.messages.clear();
  EXPECT_FALSE(grid->BeginEdit(row, grid->GetAutoCol()));
  EXPECT_TRUE(grid->IsAutoCalc(row));
  EXPECT_EQ(m_page.RemovePostedMessages(WM_RECALC_STRUCT, WM_RECALC_STRUCT), 1);
  EXPECT_FALSE(grid->EditCell(row, grid->GetKCol(), "2.5"));
  EXPECT_FALSE(grid->BeginEdit(row, grid->GetAutoCol()));
  EXPECT_FALSE(grid->IsAutoCalc(row));
  EXPECT_EQ(m_page.RemovePostedMessages(WM_RECALC_STRUCT, WM_RECALC_STRUCT), 0) << "switching off recalculates nothing";
}

TEST_F(InnerGrid, an_imported_construction_merges_its_materials_and_keeps_the_row_id) {
  g_sStructLibDir = m_folder;
  // The library's rows as the choosing dialog lists them.
  TWorkSet shown;
  ASSERT_TRUE(OpenWorkStructLib(shown, m_folder, nullptr, false));
  TStructGrid order(&shown);
  order.ReloadFromGroup(shown.m_structLib, 0, {});
  order.UnFoldAll();
  auto grid = MakeGrid({"外墙", "外窗"});
  auto import = [&](const std::string& target, const std::string& picked) {
    const int row = RowOf(*grid, target);
    CUiTextLines lines("cell 1059 " + std::to_string(RowOf(order, picked)) + " 0\npress 33020\n");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    std::string text;
    EXPECT_TRUE(grid->OnCellButtonDown(*grid->GetCell(row, 0), text)) << picked;
    return row;
  };
  // 保温砖墙: mortar (not among the project's materials), polystyrene and brick (equal to the
  // project's 9 and 5).
  CStructGridEx::SetNamingOn(true);
  const int row = import("外墙构造三", "保温砖墙");
  EXPECT_EQ(grid->GetCellText(row, 1), "3") << "the row keeps its id";
  EXPECT_EQ(grid->GetCellText(row, 0), "外墙构造三") << "and, with the naming switch on, its name";
  EXPECT_EQ(grid->GetCellText(row, grid->GetLayersCol()), "12*20*1.00,9*50*1.20,5*240*1.00");
  ASSERT_NE(m_ws.m_matLib.FindMatByID("12"), nullptr) << "the next free id";
  EXPECT_EQ(m_ws.m_matLib.FindMatByID("12")->GetName(), "水泥砂浆");
  EXPECT_EQ(m_ws.m_matLib.FindMatByID("13"), nullptr);
  EXPECT_EQ(RowOf(m_mats, "水泥砂浆") >= 0, true) << "the material grid shows the new ones";
  // A window group leaves the materials alone.
  long before = 0;
  m_ws.m_matLib.ForEachMat([&](TMaterial*) { ++before; return false; });
  import("窗", "保温砖墙");
  long after = 0;
  m_ws.m_matLib.ForEachMat([&](TMaterial*) { ++after; return false; });
  EXPECT_EQ(after, before);
}

TEST_F(InnerGrid, a_project_material_replaced_from_the_library_keeps_its_id_and_its_users) {
  g_sMatLibDir = m_folder;
  auto grid = MakeGrid({"外墙"});
  m_mats.UnFoldAll();
  const int row = RowOf(m_mats, "石灰砂浆");
  ASSERT_GE(row, 0);
  m_mats.SetCellText(row, TWorkMatGrid::kUseCount, "1,4,");
  // The library's mortar (the second material of its table) in place of the plaster.
  CUiTextLines lines("cell 1059 2 0\npress 37000\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  std::string text;
  ASSERT_TRUE(m_mats.OnCellButtonDown(*m_mats.GetCell(row, 0), text));
  EXPECT_EQ(lines.Remaining(), 0u);
  EXPECT_EQ(m_mats.GetCellText(row, TMatGrid::kName), "水泥砂浆");
  EXPECT_EQ(text, "水泥砂浆");
  EXPECT_EQ(m_mats.GetCellText(row, TMatGrid::kId), "11") << "the layers that name it keep working";
  EXPECT_EQ(m_mats.GetCellText(row, TMatGrid::kCond), "0.930");
  EXPECT_EQ(m_mats.GetCellText(row, TWorkMatGrid::kUseCount), "1,4,");
  EXPECT_TRUE(m_mats.IsModified());
}

TEST_F(InnerGrid, the_wall_insulation_reaches_only_the_first_bridge_group) {
  auto grid = MakeGrid({"外墙", "梁柱", "热桥梁"});
  EXPECT_TRUE(grid->LinkBridges(RowOf(*grid, "外墙构造一")));
  // 梁柱: the column's 20 mm polystyrene (R 0.48, an insulating layer) becomes the wall's 50 mm; the
  // beam has none and stays; 热桥梁 is not the first bridge group.
  EXPECT_EQ(grid->GetCellText(RowOf(*grid, "柱"), grid->GetLayersCol()), "11*20*1.00,9*50*1.00,11*20*1.00");
  EXPECT_EQ(grid->GetCellText(RowOf(*grid, "梁"), grid->GetLayersCol()), "11*20*1.00");
  EXPECT_EQ(grid->GetCellText(RowOf(*grid, "圈梁"), grid->GetLayersCol()), "9*20*1.00");
  // A wall without an insulating layer changes nothing (240 mm brick: R 0.30, insulating too, so a
  // plastered wall of 20 mm stands for it).
  auto plain = MakeGrid({"外墙", "梁柱"});
  plain->SetCellText(RowOf(*plain, "外墙构造三"), plain->GetLayersCol(), "11*20*1.00");
  EXPECT_TRUE(plain->LinkBridges(RowOf(*plain, "外墙构造三")));
  EXPECT_EQ(plain->GetCellText(RowOf(*plain, "柱"), plain->GetLayersCol()), "11*20*1.00,9*20*1.00,11*20*1.00");
}

TEST_F(InnerGrid, partition_groups_are_blue_with_a_tip_each_a_tool_of_its_own) {
  auto grid = MakeGrid({"外墙", "分户墙"});
  const int group = RowOf(*grid, "分户墙");
  EXPECT_EQ(grid->GetCellTextColor(group, 0), RGB(0, 0, 255));
  EXPECT_NE(grid->GetCellTextColor(RowOf(*grid, "外墙"), 0), RGB(0, 0, 255));
  std::string tip;
  ASSERT_TRUE(grid->OnCellTip(group, 0, tip));
  EXPECT_EQ(tip, "户与户的分隔墙");
  EXPECT_FALSE(grid->OnCellTip(group, 2, tip));
  grid->Refresh();
  std::set<std::intptr_t> ids;
  for (int r = 0; r < grid->GetRowCount(); ++r)
    for (int c = 0; c < grid->GetColumnCount(); ++c) {
      const CRect rect = grid->GetCell(r, c)->GetRect();
      if (rect.Width() <= 0 || rect.Height() <= 0)
        continue;
      TOOLINFO info;
      const std::intptr_t id = grid->OnToolHitTest(CenterOf(rect), &info);
      if (id != -1) {
        EXPECT_EQ(id, r * grid->GetColumnCount() + c + 1);
        ids.insert(id);
      }
    }
  EXPECT_EQ(ids.size(), 1u) << "the one group with a tip";
}

TEST_F(InnerGrid, the_calculated_values_text_in_both_modes) {
  auto grid = MakeGrid({"外墙"});
  const int row = RowOf(*grid, "外墙构造一");
  grid->SelectRow(row);
  grid->SetCurrentCell(row, 0);
  // 20 mm plaster (λ 0.81), 50 mm polystyrene (0.042), 240 mm brick (0.81).
  const double layersR = 0.020 / 0.81 + 0.050 / 0.042 + 0.240 / 0.81;
  std::string text;
  grid->FormatCalcText(text);
  EXPECT_EQ(text.rfind("总厚度:310mm  计算值: 导热阻R=" + StrFormat("%.3f", layersR), 0), 0u) << text;
  EXPECT_NE(text.find("面密度="), std::string::npos) << text;
  EXPECT_EQ(text.back(), '\n');
  const int kind = archSet.m_nProductKind;
  archSet.m_nProductKind = 4;
  std::string other;
  grid->FormatCalcText(other);
  archSet.m_nProductKind = kind;
  EXPECT_NE(other.find("夏K="), std::string::npos) << other;
  EXPECT_EQ(other.find("面密度"), std::string::npos) << other;
  // No construction current: no text.
  grid->SelectRow(0);
  grid->SetCurrentCell(0, 0);
  std::string none;
  grid->FormatCalcText(none);
  EXPECT_TRUE(none.empty());
}
