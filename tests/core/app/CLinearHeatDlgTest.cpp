// CLinearHeatDlgTest.cpp - the wall linear heat-transfer table: what it shows for a wall's two
// accumulators, against the mean K of JGJ 26-2010 4.2.2 computed here (Km = K + Σψ·l·n / A), its red
// marks as painted, and the window's remembered size and layout.
#include "app/CLinearHeatDlg.h"

#include "app/CModelessDlgHolder.h"
#include "support/ScopedGlobals.h"

#include "library/CLinearThermalType.h"

#include "ui/CDC.h"

#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SBridge {
  int type;
  const char* name;
  double psi;   // W/(m·K)
  double len;   // m
  unsigned count;
};

SCalItem* Item(int structId, double k, double area, const std::vector<SBridge>& bridges) {
  auto* item = new SCalItem;
  item->m_iStructId = structId;
  item->m_dK = k;
  item->m_dWeight = area;
  for (const SBridge& b : bridges) {
    auto* lt = new SELinearThermal;
    lt->SetType(b.type);
    lt->SetIndexName(b.name);
    lt->SetTran(b.psi);
    lt->SetLine(XLine(XPoint(0, 0), XPoint(b.len, 0)));
    lt->SetCount(b.count);
    item->m_linearThermals.Append(lt);
  }
  return item;
}

// Km = K + Σψ·l·n / A (the plain K when A is 0.001 m² or less), and Σψ·l·n, from the test's data.
double Heat(const std::vector<SBridge>& bridges) {
  double h = 0.0;
  for (const SBridge& b : bridges)
    h += b.psi * b.len * b.count;
  return h;
}

std::string Label(const SBridge& b) { return CLinearThermalType(b.type).GetTypeChsStr() + "(" + b.name + ")"; }

class LinearHeatTable : public ::testing::Test {
protected:
  void SetUp() override { holder = std::make_unique<CModelessDlgHolder>(&dlg, CLinearHeatDlg::IDD); }
  void TearDown() override {
    holder->Destroy();
    holder.reset();
  }

  // The texts of the shown rows, "a | b | c" each.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (int r = 0; r < dlg.m_grid.GetRowCount(); ++r)
      out.push_back(dlg.m_grid.GetCellText(r, 0) + " | " + dlg.m_grid.GetCellText(r, 1) + " | " +
                    dlg.m_grid.GetCellText(r, 2));
    return out;
  }
  // The colours the texts were last painted in, by text (the last one painted wins).
  std::vector<std::pair<std::string, COLORREF>> Painted() {
    dlg.m_grid.Invalidate();
    dlg.m_grid.UpdateWindow();
    std::vector<std::pair<std::string, COLORREF>> out;
    if (const CDCRecording* rec = dlg.m_grid.GetLastPaint())
      for (const CDCOp& op : rec->Of(CDCOp::kText))
        out.emplace_back(op.text, op.color);
    return out;
  }
  CSGridTreeRow* BridgeRow() const { return dlg.m_grid.GetRootRow(4)->AsTreeRow(); }

  ScopedValue<int> autoExpand{g_bAutoExpand};
  ScopedValue<int> recordSize{g_bRecordSize};
  ScopedValue<CRect> rect{g_rcLinearHeatDlg};
  CLinearHeatDlg dlg{nullptr, nullptr};
  std::unique_ptr<CModelessDlgHolder> holder;
};

TEST_F(LinearHeatTable, empty_table_shows_the_seven_labels_and_the_formula_in_both_columns) {
  const std::vector<std::string> want = {
      "构造ID |  | ",         "构造名称 |  | ",       "主断面传热系数K |  | ",
      "传热面积A |  | ",       "线传热部分∑ФL |  | ", "平均传热系数公式 | Km = K + (∑ФL)/A | Km = K + (∑ФL)/A",
      "平均传热系数Km |  | ",
  };
  EXPECT_EQ(Rows(), want);
  EXPECT_EQ(dlg.GetText(), "线性传热系数：") << "no building: the plain caption";
}

// Two columns that agree: Km from the closed form, a count-1 bridge without its count and a count-3
// bridge with it, nothing red.
TEST_F(LinearHeatTable, agreeing_columns_give_km_of_the_closed_form_and_no_red) {
  const std::vector<SBridge> bridges = {{CLinearThermalType::Wall2Roof, "WR-1", 0.52, 6.0, 1},
                                        {CLinearThermalType::Wall2Floor, "WF-2", 0.31, 4.5, 3}};
  const double k = 0.45, a = 28.35;
  SCalMeanPair pair;
  pair.m_report.Append(Item(7, k, a, bridges));
  pair.m_energy.Append(Item(7, k, a, bridges));
  g_bAutoExpand = 1;
  dlg.FillTable(pair);

  const double h = Heat(bridges); // 0.52·6 + 0.31·4.5·3 = 7.305 W/K
  const double km = k + h / a;
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 9u) << "seven rows and the two bridges unfolded";
  EXPECT_EQ(rows[0], "构造ID | 7 | 7");
  EXPECT_EQ(rows[2], "主断面传热系数K | 0.450 | 0.450");
  EXPECT_EQ(rows[3], "传热面积A | 28.350 | 28.350");
  EXPECT_EQ(rows[4], "线传热部分∑ФL | 7.305 | 7.305");
  EXPECT_EQ(rows[5], Label(bridges[0]) + " | 0.520 * 6.00m = 3.120 | 0.520 * 6.00m = 3.120");
  EXPECT_EQ(rows[6], Label(bridges[1]) + " | 0.310 * 4.50m * 3 = 4.185 | 0.310 * 4.50m * 3 = 4.185");
  const std::string kmText = StrFormatC("%.3f = %.3f + %.3f/%.3f", km, k, h, a);
  EXPECT_EQ(rows[8], "平均传热系数Km | " + kmText + " | " + kmText);
  EXPECT_NEAR(std::stod(dlg.m_grid.GetCellText(8, 1)), 0.45 + 7.305 / 28.35, 5e-4);
  for (const auto& [text, colour] : Painted())
    EXPECT_NE(colour, RGB(255, 0, 0)) << text;
}

// The energy side has one bridge more and a different area: its extra child row reads "|label" with
// an empty report value, and the differing cells are painted red, the agreeing ones not.
TEST_F(LinearHeatTable, an_extra_energy_bridge_and_a_different_area_are_marked_red) {
  const std::vector<SBridge> report = {{CLinearThermalType::Wall2Roof, "WR-1", 0.52, 6.0, 1}};
  std::vector<SBridge> energy = report;
  energy.push_back({CLinearThermalType::WallConer90, "C-1", 0.20, 3.0, 1});
  SCalMeanPair pair;
  pair.m_report.Append(Item(7, 0.45, 28.35, report));
  pair.m_energy.Append(Item(7, 0.45, 30.0, energy));
  g_bAutoExpand = 1;
  dlg.FillTable(pair);
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[6], "|" + Label(energy[1]) + " |  | 0.200 * 3.00m = 0.600");
  const std::vector<std::pair<std::string, COLORREF>> painted = Painted();
  auto colourOf = [&](const std::string& text) {
    for (const auto& [t, c] : painted)
      if (t == text)
        return c;
    ADD_FAILURE() << "not painted: " << text;
    return COLORREF(0);
  };
  EXPECT_EQ(colourOf("28.350"), RGB(255, 0, 0));
  EXPECT_EQ(colourOf("30.000"), RGB(255, 0, 0));
  EXPECT_EQ(colourOf("0.200 * 3.00m = 0.600"), RGB(255, 0, 0));
  EXPECT_NE(colourOf("0.450"), RGB(255, 0, 0)) << "K agrees";
  EXPECT_NE(colourOf("0.520 * 6.00m = 3.120"), RGB(255, 0, 0)) << "the shared bridge agrees";

  // The next pick clears the marks first; the table keeps its texts until filled again.
  dlg.m_grid.ClearMarks();
  for (const auto& [text, colour] : Painted())
    EXPECT_NE(colour, RGB(255, 0, 0)) << text;
}

TEST_F(LinearHeatTable, an_area_of_at_most_a_thousandth_gives_km_equal_to_k) {
  for (double a : {0.001, 0.0, -0.0005}) {
    SCalMeanPair pair;
    pair.m_report.Append(Item(3, 0.6, a, {{CLinearThermalType::Wall2Roof, "R", 0.5, 2.0, 1}}));
    dlg.FillTable(pair);
    // The mean of a list whose weight is below 1e-6 is 0 (SCalMeanValue); Km stays that K.
    const double k = pair.m_report.CalMeanValue();
    EXPECT_EQ(dlg.m_grid.GetCellText(6, 1), StrFormatC("%.3f = %.3f + %.3f/%.3f", k, k, 1.0, a)) << a;
  }
}

// A side whose items did not merge into one leaves its column empty (and gives no bridge rows); the
// other side's texts are then red. An empty report side resets the table.
TEST_F(LinearHeatTable, unmerged_or_empty_sides) {
  SCalMeanPair pair;
  pair.m_report.Append(Item(7, 0.45, 10.0, {{CLinearThermalType::Wall2Roof, "R", 0.5, 2.0, 1}}));
  pair.m_energy.Append(Item(7, 0.45, 10.0, {}));
  pair.m_energy.Append(Item(8, 0.50, 5.0, {}));
  g_bAutoExpand = 0;
  dlg.FillTable(pair);
  EXPECT_EQ(dlg.m_grid.GetRowCount(), 7) << "bridge row folded";
  EXPECT_TRUE(BridgeRow()->IsFold());
  EXPECT_EQ(BridgeRow()->GetChildNum(), 1);
  for (int r = 0; r < 7; ++r) {
    EXPECT_EQ(dlg.m_grid.GetCellText(r, 2), "") << r;
    EXPECT_EQ(dlg.m_grid.GetMark(dlg.m_grid.GetCell(r, 1)), dlg.m_grid.GetCellText(r, 1).empty() ? 0 : 1) << r;
  }
  SCalMeanPair none;
  dlg.FillTable(none);
  EXPECT_EQ(dlg.m_grid.GetCellText(0, 1), "");
  EXPECT_EQ(dlg.m_grid.GetCellText(5, 1), "Km = K + (∑ФL)/A");
}

// Resizing: the grid grows by the whole change both ways, the check boxes move down by the whole
// change of height and keep their size. A recorded size comes back at the window's own position.
TEST_F(LinearHeatTable, resizing_and_the_remembered_size) {
  CRect win, grid0, box0, grid1, box1;
  dlg.GetWindowRect(&win);
  dlg.GetDlgItem(CLinearHeatDlg::IDC_GRID)->GetWindowRect(&grid0);
  dlg.GetDlgItem(CLinearHeatDlg::IDC_RECORD_SIZE)->GetWindowRect(&box0);
  dlg.MoveWindow(win.left, win.top, win.Width() + 120, win.Height() + 80, true);
  dlg.GetDlgItem(CLinearHeatDlg::IDC_GRID)->GetWindowRect(&grid1);
  dlg.GetDlgItem(CLinearHeatDlg::IDC_RECORD_SIZE)->GetWindowRect(&box1);
  EXPECT_EQ(grid1, CRect(grid0.left, grid0.top, grid0.right + 120, grid0.bottom + 80));
  EXPECT_EQ(box1, CRect(box0.left, box0.top + 80, box0.right, box0.bottom + 80));
  EXPECT_EQ(dlg.m_resize.GetMinimumTrackingSize(), CSize(win.Width() / 2, win.Height() / 2));

  // Closing records the rectangle; the next window with "记录对话框大小" takes its size only.
  dlg.MoveWindow(win.left + 300, win.top + 200, win.Width() + 120, win.Height() + 80, true);
  dlg.SendMessage(WM_CLOSE);
  EXPECT_FALSE(dlg.IsWindow());
  EXPECT_EQ(g_rcLinearHeatDlg.Width(), win.Width() + 120);
  EXPECT_EQ(g_rcLinearHeatDlg.Height(), win.Height() + 80);
  for (int record : {0, 1}) {
    g_bRecordSize = record;
    CLinearHeatDlg next(nullptr, nullptr);
    CModelessDlgHolder h(&next, CLinearHeatDlg::IDD);
    CRect r;
    next.GetWindowRect(&r);
    EXPECT_EQ(r.left, win.left) << "its own position";
    EXPECT_EQ(r.top, win.top);
    EXPECT_EQ(r.Width(), win.Width() + (record ? 120 : 0)) << record;
    EXPECT_EQ(r.Height(), win.Height() + (record ? 80 : 0)) << record;
    h.Destroy();
  }
}

} // namespace
