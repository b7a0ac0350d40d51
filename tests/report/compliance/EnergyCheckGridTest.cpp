// EnergyCheckGridTest.cpp - the check grid of "JNJC": rows nested by their name paths, the folding
// rule, the columns of the two modes, the trade-off texts, the tips and the detail button.
#include "report/CEnergyCheckDlg.h"
#include "forms/CKeyValueCache.h"

#include "rules/framework/CReportItem.h"
#include "rules/framework/CReportRule.h"
#include "rules/framework/CSRptGridRowData.h"
#include "rules/language/CRItemCheck.h"

#include "model/SESpace.h"
#include "foundation/SVeskUtil.h"

#include "CSunRadDataCityName.h"
#include "report/writer/WriterTestSupport.h"

#include "office/RunningPrograms.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include "draftkernel/CSGridCol.h"
#include "draftkernel/CSGridTreeRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct EnergyCheckRow {
  std::string title;
  std::string result = "满足";
  Vesk::CheckStatus status = Vesk::kCheckSatisfied;
};

struct Fixture {
  CWnd parent;
  CEnergyCheckGrid grid;
  CRItemCheckList list;
  Fixture() {
    parent.CreateChild(nullptr, 1, CRect(0, 0, 800, 400));
    grid.CreateChild(&parent, CEnergyCheckDlg::IDC_GRID, CRect(0, 0, 700, 300));
  }
  CRItemCheck& Add(const EnergyCheckRow& r) {
    auto* c = new CRItemCheck;
    c->m_sTitle = r.title;
    c->m_sValue = "v:" + r.title;
    c->m_sRequire = "req";
    c->m_sResult = r.result;
    c->m_status = r.status;
    list.Append(c);
    return *c;
  }
  void Load(const std::vector<EnergyCheckRow>& rows) {
    for (const EnergyCheckRow& r : rows)
      Add(r);
    grid.AddTopRows(list);
  }
  // The shown rows' first cells, each indented by its tree level.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (int i = 0; i < grid.GetRowCount(); ++i) {
      CSGridTreeRow* t = grid.GetTreeRow(i);
      out.push_back(std::string(t ? static_cast<std::size_t>(t->GetLevel()) * 2 : 0, ' ') + grid.GetCellText(i, 0));
    }
    return out;
  }
};

std::vector<EnergyCheckRow> Children(const std::string& parent, int n) {
  std::vector<EnergyCheckRow> rows;
  for (int i = 0; i < n; ++i)
    rows.push_back({parent + "\\c" + std::to_string(i)});
  return rows;
}

} // namespace

TEST(EnergyCheckGrid, name_paths_nest_and_a_longer_name_is_no_child) {
  Fixture f;
  // Failing rows show their children (few of them), so the whole tree is visible.
  f.Load({{"A", "不满足", Vesk::kCheckFailed},
          {"a\\B", "不满足", Vesk::kCheckFailed}, // the prefix compares without regard to ASCII case
          {"A\\B\\C"},
          {"AB"},
          {"D"},
          {"外墙"},
          {"外墙体"}, // shares the bytes of "外墙" but not its "\" separator
          {"外墙体\\东"}});
  ASSERT_EQ(f.grid.GetRootCount(), 5);
  // Each child shows its own path part: the parent's name and the "\" are cut off.
  EXPECT_EQ(f.Shown(), (std::vector<std::string>{"A", "  B", "    C", "AB", "D", "外墙", "外墙体"}));
  EXPECT_EQ(f.grid.GetCellText(1, CEnergyCheckGrid::kColValue), "v:a\\B");
  CSGridTreeRow* last = f.grid.GetRootRow(4)->AsTreeRow();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetChildNum(), 1);
  EXPECT_TRUE(last->IsFold()); // passing parents stay folded
  EXPECT_EQ(last->GetChildRow(0)->GetText(0), "东");
}

TEST(EnergyCheckGrid, a_failing_row_unfolds_only_below_seven_children) {
  struct Case {
    int children;
    const char* result;
    bool folded;
  };
  const Case cases[] = {{6, "不满足", false}, {7, "不满足", true}, {1, "满足", true}, {1, "未知结论", true}};
  for (const Case& c : cases) {
    Fixture f;
    std::vector<EnergyCheckRow> rows{{"P", c.result, Vesk::kCheckFailed}};
    for (const EnergyCheckRow& r : Children("P", c.children))
      rows.push_back(r);
    f.Load(rows);
    CSGridTreeRow* p = f.grid.GetRootRow(0)->AsTreeRow();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetChildNum(), c.children);
    EXPECT_EQ(p->IsFold(), c.folded) << c.children << " " << c.result;
    EXPECT_EQ(f.grid.GetRowCount(), c.folded ? 1 : 1 + c.children);
  }
}

TEST(EnergyCheckGrid, mode_switch_changes_the_columns_and_widths) {
  Fixture f;
  auto widths = [&f] {
    std::vector<int> w;
    for (int c = 0; c < f.grid.GetColumnCount(); ++c)
      w.push_back(f.grid.GetCol(c)->GetWidth());
    return w;
  };
  ASSERT_EQ(f.grid.GetColumnCount(), 5);
  EXPECT_EQ(f.grid.GetCol(4)->GetName(), "可否性能权衡");
  f.grid.SetMode(1);
  ASSERT_EQ(f.grid.GetColumnCount(), 4);
  EXPECT_EQ(widths(), (std::vector<int>{120, 150, 330, 50}));
  f.grid.SetMode(1); // a second switch to the same mode changes nothing
  EXPECT_EQ(f.grid.GetColumnCount(), 4);
  f.grid.SetMode(0);
  ASSERT_EQ(f.grid.GetColumnCount(), 5);
  EXPECT_EQ(f.grid.GetCol(4)->GetName(), "可否性能权衡");
  EXPECT_EQ(widths()[1], 100);
  EXPECT_EQ(widths()[4], 80);
  EXPECT_TRUE(f.grid.IsAutoFillRight());
}

TEST(EnergyCheckGrid, trade_off_column_only_in_prescriptive_mode) {
  for (int mode : {0, 1}) {
    Fixture f;
    f.grid.SetMode(mode);
    f.Load({{"屋顶", "不满足", Vesk::kCheckFailed}, {"外墙", "不满足", Vesk::kCheckFailedTradeOff}, {"窗"}});
    if (mode == 0) {
      EXPECT_EQ(f.grid.GetCellText(0, CEnergyCheckGrid::kColTradeOff), "不可");
      EXPECT_EQ(f.grid.GetCellText(1, CEnergyCheckGrid::kColTradeOff), "可");
      EXPECT_EQ(f.grid.GetCellText(2, CEnergyCheckGrid::kColTradeOff), "");
    } else {
      EXPECT_EQ(f.grid.GetColumnCount(), 4);
    }
    EXPECT_EQ(f.grid.GetCellText(1, CEnergyCheckGrid::kColResult), "不满足");
  }
}

TEST(EnergyCheckGrid, fill_ends_with_the_overall_conclusion_row) {
  CReportRuleScope scope;
  for (int mode : {0, 1}) {
    Fixture f;
    const Vesk::CheckStatus status = f.grid.Fill(*scope.Get(), mode);
    ASSERT_EQ(f.grid.GetRowCount(), 1);
    EXPECT_EQ(f.grid.GetCellText(0, 0), "结论");
    EXPECT_EQ(f.grid.GetCellText(0, CEnergyCheckGrid::kColResult), SVeskUtil::GetCheckStatus(status));
    EXPECT_EQ(f.grid.GetColumnCount(), mode == 0 ? 5 : 4);
  }
}

TEST(EnergyCheckGrid, tips_and_the_detail_button) {
  Fixture f;
  SESpace space;
  CReportItem detailed, plain, antiHot;
  detailed.SetEnKey("ClosedBalc");
  detailed.SetOtherFlag(4, 1);
  plain.SetEnKey("Roof");
  antiHot.SetEnKey("antihot"); // the key compares without regard to case
  f.Add({"对象"}).m_object.SetObject(&space);
  f.Add({"阳台"}).m_pItem = &detailed;
  f.Add({"屋顶"}).m_pItem = &plain;
  f.Add({"隔热"}).m_pItem = &antiHot;
  CRItemCheck& notNeeded = f.Add({"不需要", "不需要", Vesk::kCheckNotNeeded});
  notNeeded.m_pItem = &detailed; // a row that needs no check carries no row data
  f.grid.AddTopRows(f.list);

  CSunRadDataCityName* const saved = g_pSunRadCity;
  g_pSunRadCity = nullptr;
  std::string tip;
  EXPECT_TRUE(f.grid.OnCellTip(0, 0, tip));
  EXPECT_EQ(tip, "双击可查看对应图形位置");
  EXPECT_TRUE(f.grid.OnCellTip(1, 0, tip));
  EXPECT_EQ(tip, "单击右侧按钮查看详细检查信息");
  EXPECT_TRUE(f.grid.HasDetailButton(f.grid.GetRow(1)));
  EXPECT_FALSE(f.grid.HasDetailButton(f.grid.GetRow(2)));
  EXPECT_TRUE(f.grid.OnCellTip(3, 0, tip));
  EXPECT_EQ(tip, "太阳辐射数据采用：（可以在【隔热计算】命令中修改）");
  g_pSunRadCity = saved;
  EXPECT_EQ(f.grid.GetRow(4)->GetRowData(), nullptr);
  EXPECT_FALSE(f.grid.HasDetailButton(f.grid.GetRow(4)));
  // Other columns keep the base grid's tips only.
  tip.clear();
  EXPECT_FALSE(f.grid.OnCellTip(1, 1, tip));
  EXPECT_TRUE(tip.empty());
  CSGridCell* cell = f.grid.GetCell(1, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(f.grid.OnCellButtonTip(*cell, tip));
  EXPECT_EQ(tip, "单击查看详细检查信息");
  // A row without the detail button does nothing when its first cell's button is pressed.
  EXPECT_FALSE(f.grid.PressCellButton(2, 0));
  EXPECT_EQ(f.grid.GetCellText(2, 0), "屋顶");
}

// The review forms' use: the dialog in automatic output mode puts the check table on the clipboard,
// quits the word processor it started without leaving a document, and closes itself.
class EnergyCheckAutoOutputTest : public writertest::WriterTest {};

TEST_F(EnergyCheckAutoOutputTest, table_goes_to_the_clipboard_and_the_dialog_closes) {
  office::OfficeClipboardCopy(office::WordFragment{});
  CAcModuleResourceOverride resources("ComplianceBook");
  CEnergyCheckDlg dlg(nullptr);
  dlg.m_bAutoOutput = 1;
  CRItemCheckList list;
  auto* c = new CRItemCheck;
  c->m_sTitle = "窗墙面积比";
  c->m_sResult = "不满足";
  c->m_status = Vesk::kCheckFailed;
  list.Append(c);
  dlg.Grid().AddTopRows(list);
  // A script line would be taken by the dialog: the output must come before it.
  CUiTextLines lines("press 207\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(office::RunningProgramCount(), 0); // the word processor quit without saving
  auto fragment = office::OfficeClipboardFragment();
  ASSERT_NE(fragment, nullptr);
  office::WordApp app;
  auto doc = app.AddDocument();
  doc->GetSelection().Paste();
  ASSERT_EQ(doc->TableCount(), 1);
  const office::Table t = doc->TableItem(1);
  EXPECT_EQ(t.RowCount(), 2);
  EXPECT_EQ(t.CellText(1, 1), "检查项");
  EXPECT_NE(t.CellText(2, 1).find("窗墙面积比"), std::string::npos);
  EXPECT_EQ(t.CellText(2, 5), "不可");
  office::OfficeClipboardCopy(office::WordFragment{});
}

// While the review forms collect their values quietly, the automatic output leaves the check table
// in the keyword-value cache as the table "节能检查" (header row first) and the clipboard alone.
TEST_F(EnergyCheckAutoOutputTest, quiet_forms_get_the_table_in_the_keyword_cache) {
  office::OfficeClipboardCopy(office::WordFragment{});
  CKeyValueCache& cache = GetKeyValueCache();
  cache.Reset();
  cache.SetQuiet(true);
  CAcModuleResourceOverride resources("ComplianceBook");
  CEnergyCheckDlg dlg(nullptr);
  dlg.m_bAutoOutput = 1;
  CRItemCheckList list;
  auto* c = new CRItemCheck;
  c->m_sTitle = "窗墙面积比";
  c->m_sResult = "不满足";
  c->m_status = Vesk::kCheckFailed;
  list.Append(c);
  dlg.Grid().AddTopRows(list);
  CUiTextLines lines("press 207\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(office::RunningProgramCount(), 0);
  EXPECT_EQ(office::OfficeClipboardFragment(), nullptr);
  ASSERT_EQ(cache.Tables().size(), 1u);
  const CTabBookmark& table = cache.Tables()[0];
  EXPECT_EQ(table.GetName(), "节能检查");
  EXPECT_EQ(table.GetRows(), 2);
  EXPECT_EQ(table.GetCols(), dlg.Grid().GetColumnCount());
  EXPECT_EQ(table.Cell(0, 0).GetText(), "检查项");
  EXPECT_NE(table.Cell(1, 0).GetText().find("窗墙面积比"), std::string::npos);
  EXPECT_EQ(table.Cell(1, 4).GetText(), "不可");
  cache.Reset();
}
