// ClosedBalcCheckDlgTest.cpp - the item check dialog: the balcony tree in both show modes, the
// findings of other items nested by their paths under the item's own result, the fold levels, and
// the dialog's controls under the check dialog's two modes.
#include "report/CClosedBalcCheckDlg.h"
#include "report/CEnergyCheckDlg.h"

#include "rules/framework/CReportItem.h"
#include "rules/items/CBalcPerformItm.h"
#include "rules/items/CBalcPrFrmData.h"
#include "rules/language/CRItemCheck.h"

#include "draftkernel/CSGridTreeRow.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Brace lists in the nesting test fill this by position: title, result, status. A backslash in the
// title separates the steps of the finding's path.
struct Finding {
  std::string title;
  std::string result;
  Vesk::CheckStatus status;
};

// An item whose validation hands back fixed findings and notes the check-list mode it ran under.
class FixedItem : public CReportItem {
public:
  using CReportItem::Validate;
  // The returned verdict is the first finding's status, so a test must put the item's own result
  // first. With no findings it returns kCheckNotNeeded.
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* /*building*/) override {
    seenMode = g_iDlgRptChkList;
    for (const Finding& f : findings) {
      auto* c = new CRItemCheck;
      c->m_sTitle = f.title;
      c->m_sValue = "v";
      c->m_sResult = f.result;
      c->m_status = f.status;
      rows.Append(c);
    }
    return findings.empty() ? Vesk::kCheckNotNeeded : findings.front().status;
  }
  std::vector<Finding> findings;
  // Stays -1 until a validation has run, so a skipped validation can't pass for a mode.
  int seenMode = -1;
};

// The parent window is declared before the grid, so the grid, its child, is destroyed first.
struct GridFixture {
  CWnd parent;
  CBalcChkGrid grid;
  explicit GridFixture(bool tradeOff) {
    parent.CreateChild(nullptr, 1, CRect(0, 0, 800, 400));
    grid.CreateChild(&parent, CClosedBalcCheckDlg::IDC_GRID, CRect(0, 0, 530, 300));
    grid.SetupColumns(530, tradeOff);
  }
  // Renders the rows now shown, one string each, with two spaces per tree level, so a wall at
  // level 2 starts with four. A row without a tree row gets no indent, and rows folded away are
  // absent, so the fold level decides the result.
  std::vector<std::string> Shown(int col = 0) const {
    std::vector<std::string> out;
    for (int i = 0; i < grid.GetRowCount(); ++i) {
      CSGridTreeRow* t = grid.GetTreeRow(i);
      out.push_back(std::string(t ? static_cast<std::size_t>(t->GetLevel()) * 2 : 0, ' ') + grid.GetCellText(i, col));
    }
    return out;
  }
};

// Two storeys: a room whose east balcony wall passes, and one whose south wall fails.
std::unique_ptr<CBalcPrFrmBldData> MakeBalconies(bool failing) {
  auto data = std::make_unique<CBalcPrFrmBldData>();
  for (int s = 1; s <= 2; ++s) {
    auto storey = std::make_unique<CCBalcPrFrmStoreyData>();
    storey->m_sName = "第" + std::to_string(s) + "层";
    auto room = std::make_unique<CBalcPrFrmSpcData>();
    // No orientation is set here and the room gets no name; the tree test expects the labels 东 and
    // 房间 for them in both storeys.
    auto wall = std::make_unique<CBalcPrFrmOriData>();
    wall->m_sBalcName = "B" + std::to_string(s);
    // Storey 1 passes in either case; the flag affects storey 2 alone.
    const bool ok = !(failing && s == 2);
    wall->m_iResult = ok ? 1 : 0;
    // Set on passing walls too, so the tests can show that the conclusion's trade-off cell stays
    // empty when nothing fails.
    wall->m_bCanTradeoff = true;
    CBalcPrFrmOriDataItm row;
    row.m_sChsName = "隔墙传热系数";
    row.m_sValue = ok ? "0.000" : "1.20";
    row.m_sLimit = "≤1.00";
    row.m_bOk = ok;
    wall->m_rows.push_back(row);
    // Each child is filled before it is moved into its parent, because the local pointer is null
    // afterwards.
    room->m_walls.push_back(std::move(wall));
    storey->m_spaces.push_back(std::move(room));
    data->m_storeys.push_back(std::move(storey));
  }
  return data;
}

} // namespace

TEST(BalcChkGrid, columns_follow_the_grid_width_and_the_trade_off_column_is_optional) {
  GridFixture with(true), without(false);
  ASSERT_EQ(with.grid.GetColumnCount(), 5);
  ASSERT_EQ(without.grid.GetColumnCount(), 4);
  // u = (530 - 30) / 10 = 50 pixels.
  const int widths[] = {125, 115, 160, 50, 50};
  // The widths are 2.5, 2.3, 3.2, 1 and 1 times u, together 500 pixels, the grid's 530 less the 30
  // held back.
  for (int c = 0; c < 5; ++c)
    EXPECT_EQ(with.grid.GetCol(c)->GetWidth(), widths[c]) << c;
  EXPECT_EQ(with.grid.GetCol(4)->GetName(), "可否权衡");
}

TEST(BalcChkGrid, balcony_tree_in_both_show_modes) {
  {
    GridFixture f(true);
    auto data = MakeBalconies(true);
    f.grid.FillBalconies(*data, false);
    // Level -1 opens the whole tree, so Shown sees eight tree rows and the conclusion.
    f.grid.FoldToLevel(-1);
    EXPECT_EQ(f.Shown(), (std::vector<std::string>{"第1层", "  房间", "    东(阳台B1)", "      隔墙传热系数", "第2层",
                                                  "  房间", "    东(阳台B2)", "      隔墙传热系数", "结论"}));
    EXPECT_EQ(f.grid.GetCellText(3, 1), "无"); // a value reading zero: no such element
    EXPECT_EQ(f.grid.GetCellText(6, 3), "不满足");
    EXPECT_EQ(f.grid.GetCellText(6, 4), "可");
    EXPECT_EQ(f.grid.GetCellText(8, 3), "不满足");
    EXPECT_EQ(f.grid.GetCellText(8, 4), "可");
    // Show mode 1 keeps only the failing storey.
    f.grid.DeleteAll();
    f.grid.FillBalconies(*data, true);
    f.grid.FoldToLevel(-1);
    EXPECT_EQ(f.Shown().front(), "第2层");
    // Storey, room, wall and check row of storey 2, then the conclusion.
    EXPECT_EQ(f.grid.GetRowCount(), 5);
  }
  GridFixture f(true);
  auto data = MakeBalconies(false);
  f.grid.FillBalconies(*data, true);
  // With failures only and none present, the tree is empty but the conclusion row is still
  // written.
  EXPECT_EQ(f.Shown(), (std::vector<std::string>{"结论"}));
  EXPECT_EQ(f.grid.GetCellText(0, 3), "满足");
  EXPECT_EQ(f.grid.GetCellText(0, 4), "");
}

TEST(BalcChkGrid, fold_levels) {
  GridFixture f(false);
  auto data = MakeBalconies(true);
  f.grid.FillBalconies(*data, false);
  // Each count includes the conclusion, which no level folds away: 2 storeys + 1 = 3, then two
  // more rows per level.
  const int shown[] = {3, 5, 7, 9}; // storeys, + rooms, + walls, + check rows
  for (int level = 0; level <= 3; ++level) {
    f.grid.FoldToLevel(level);
    EXPECT_EQ(f.grid.GetRowCount(), shown[level]) << level;
  }
}

TEST(BalcChkGrid, findings_nest_under_the_items_own_result) {
  FixedItem item;
  item.SetEnKey("StairWinK");
  // The first finding is the item itself: it gets no row of its own, and its path step is dropped
  // from the others. So 楼梯间\二层\北窗 appears as 北窗, one level under 二层.
  item.findings = {{"楼梯间", "不满足", Vesk::kCheckFailedTradeOff},
                   {"楼梯间\\一层", "满足", Vesk::kCheckSatisfied},
                   {"楼梯间\\二层", "不满足", Vesk::kCheckFailedTradeOff},
                   {"楼梯间\\二层\\北窗", "不满足", Vesk::kCheckFailedTradeOff}};
  // Fill has to validate with the check-list mode at 1 and then restore the caller's value; both
  // are checked below.
  const int saved = g_iDlgRptChkList;
  for (bool failuresOnly : {false, true}) {
    GridFixture f(true);
    f.grid.Fill(item, failuresOnly);
    EXPECT_EQ(item.seenMode, 1);
    EXPECT_EQ(g_iDlgRptChkList, saved);
    const std::vector<std::string> all{"一层", "二层", "  北窗", "结论"};
    const std::vector<std::string> failing{"二层", "  北窗", "结论"};
    EXPECT_EQ(f.Shown(), failuresOnly ? failing : all);
    EXPECT_EQ(f.grid.GetCellText(f.grid.GetRowCount() - 1, 3), "不满足");
    EXPECT_EQ(f.grid.GetCellText(f.grid.GetRowCount() - 1, 4), "可");
  }
}

namespace {

// Reads the dialog's state once it is up; with no script line it is then cancelled.
class ProbeDlg : public CClosedBalcCheckDlg {
public:
  using CClosedBalcCheckDlg::CClosedBalcCheckDlg;
  // The base class runs first, since the controls, grid columns and title read here are set up by
  // then.
  bool OnInitDialog() override {
    const bool done = CClosedBalcCheckDlg::OnInitDialog();
    // The order of these ids must match Case::shown below. A control that doesn't exist counts as
    // hidden.
    for (int id : {IDC_LEVEL, IDC_LEVEL_LABEL, IDC_APPLY, IDC_SHOW_ALL})
      shown.push_back(GetDlgItem(id) && GetDlgItem(id)->IsWindowVisible());
    columns = Grid().GetColumnCount();
    title = GetText();
    return done;
  }
  std::vector<bool> shown;
  int columns = -1;
  std::string title;
};

} // namespace

// The item's key decides which controls are visible, while the owner's mode decides the columns:
// the balcony item has five under mode 0 and four under mode 1.
TEST(ClosedBalcCheckDlg, controls_by_item_and_trade_off_column_by_the_owners_mode) {
  struct Case {
    const char* key;
    bool balcony;
    int ownerMode;
    std::vector<bool> shown; // 展开至 combo and label, 223, 显示全部
    int columns;
  };
  const Case cases[] = {
      {"ClosedBalcPerform", true, 0, {true, true, true, true}, 5},
      {"ClosedBalcPerform", true, 1, {true, true, true, true}, 4},
      {"StairWinK", false, 0, {false, false, true, true}, 5},
      {"ApartmentWinRatio", false, 0, {false, false, false, false}, 5},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CReportItem> item;
    if (c.balcony)
      item = std::make_unique<CBalcPerformItm>();
    else
      item = std::make_unique<FixedItem>();
    item->SetEnKey(c.key);
    CEnergyCheckDlg owner(nullptr);
    // Set before DoModal, because the probe records the column count while the dialog initialises.
    owner.m_nMode = c.ownerMode;
    CAcModuleResourceOverride resources("ComplianceBook");
    // The item, owner and resource override are declared earlier, so they outlive the dialog that
    // uses them.
    ProbeDlg dlg(nullptr, item.get(), &owner);
    dlg.DoModal();
    EXPECT_EQ(dlg.shown, c.shown) << c.key;
    EXPECT_EQ(dlg.columns, c.columns) << c.key << " " << c.ownerMode;
    EXPECT_EQ(dlg.title, item->GetTitle());
    if (c.balcony) {
      // No balconies: the grid holds only the conclusion.
      ASSERT_EQ(dlg.Grid().GetRowCount(), 1);
      EXPECT_EQ(dlg.Grid().GetCellText(0, 0), "结论");
    }
  }
}
