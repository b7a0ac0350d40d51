// CSGridExTest.cpp - tips, tool hit tests, colours and combo widths of the extended grid.
#include "foundation/CSGridEx.h"
#include "foundation/ComboDroppedWidth.h"

#include "ui/CComboBox.h"
#include "ui/CDC.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Columns 50, 60 and 70 pixels wide; three rows under the 22-pixel header, 20 pixels each.
template <class Grid> struct Sheet {
  CWnd parent;
  Grid grid;
  Sheet() {
    parent.CreateChild(nullptr, 1, CRect(0, 0, 400, 300));
    grid.CreateChild(&parent, 500, CRect(0, 0, 300, 200));
    grid.AppendColumn("名称", 50);
    grid.AppendColumn("厚度", 60);
    grid.AppendColumn("导热系数", 70);
    for (int r = 0; r < 3; ++r)
      grid.AppendRow();
  }
};

// Tips on two cells only.
struct TipGrid : CSGridEx {
  std::map<std::pair<int, int>, std::string> tips = {{{1, 2}, "W/(m·K)"}, {{2, 0}, "材料名"}};
  int OnCellTip(CSGridCell& cell, std::string& tip) override {
    auto it = tips.find({cell.GetRowIndex(), cell.GetColIndex()});
    if (it == tips.end())
      return 0;
    tip = it->second;
    return 1;
  }
};

TEST(CSGridEx, the_tool_under_a_point_is_the_cells_tip_with_its_identifier_and_rectangle) {
  Sheet<TipGrid> s;
  const struct {
    CPoint at;
    std::intptr_t id; // -1: no tool
    CRect rect;
    const char* tip;
  } cases[] = {
      {{120, 45}, 5, {110, 42, 180, 62}, "W/(m·K)"}, // row 1, column 2: (1 + 1) x 2 + 1
      {{10, 70}, 1, {0, 62, 50, 82}, "材料名"},      // row 2, column 0: every row of column 0 is 1
      {{60, 30}, -1, {}, nullptr},                  // a cell without a tip
      {{60, 10}, -1, {}, nullptr},                  // the header
      {{60, 90}, -1, {}, nullptr},                  // below the rows
      {{190, 30}, -1, {}, nullptr},                 // right of the columns
  };
  for (const auto& c : cases) {
    TOOLINFO info;
    info.uFlags = 0x1;
    EXPECT_EQ(s.grid.OnToolHitTest(c.at, &info), c.id) << c.at.x << "," << c.at.y;
    if (c.id < 0)
      continue;
    EXPECT_EQ(info.uId, c.id);
    EXPECT_EQ(info.hwnd, &s.grid);
    EXPECT_EQ(info.uFlags, 0xC0000001u) << "the two tool flags are added to what was there";
    EXPECT_EQ(info.rect, c.rect);
    EXPECT_EQ(info.text, c.tip) << "the tip is held by value: nothing to free";
  }
  EXPECT_EQ(s.grid.OnToolHitTest({120, 45}, nullptr), -1) << "no tool information";
}

TEST(CSGridEx, the_auxiliary_window_moves_the_tool_rectangle_by_its_size) {
  Sheet<TipGrid> s;
  CWnd corner;
  corner.CreateChild(&s.grid, 9, CRect(0, 0, 30, 22));
  s.grid.SetAuxWnd(&corner);
  TOOLINFO info;
  ASSERT_EQ(s.grid.OnToolHitTest({120, 45}, &info), 5);
  EXPECT_EQ(info.rect, CRect(140, 64, 210, 84));
}

// Red text on yellow where a thickness is above 100.
struct ColourGrid : CSGridEx {
  COLORREF GetTextColor(const CSGridCell& cell) const override {
    return Thick(cell) ? RGB(255, 0, 0) : CSGridEx::GetTextColor(cell);
  }
  COLORREF GetBackColor(const CSGridCell& cell) const override {
    return Thick(cell) ? RGB(255, 255, 0) : CSGridEx::GetBackColor(cell);
  }
  static bool Thick(const CSGridCell& cell) { return cell.GetColIndex() == 1 && cell.GetText() == "240"; }
};

TEST(CSGridEx, without_overrides_cells_are_black_on_white_without_tips_and_a_grid_can_colour_them) {
  Sheet<CSGridEx> plain;
  EXPECT_STREQ(plain.grid.GetRuntimeClass()->m_lpszClassName, "CSGridEx");
  EXPECT_TRUE(plain.grid.IsKindOf(RUNTIME_CLASS(CSGrid)));
  std::string tip;
  EXPECT_FALSE(plain.grid.OnCellTip(1, 1, tip));
  TOOLINFO info;
  EXPECT_EQ(plain.grid.OnToolHitTest({60, 30}, &info), -1);
  plain.grid.Invalidate();
  plain.grid.UpdateWindow();
  ASSERT_NE(plain.grid.GetLastPaint(), nullptr);
  const auto fills = plain.grid.GetLastPaint()->Of(CDCOp::kFill);
  const auto texts = plain.grid.GetLastPaint()->Of(CDCOp::kText);
  ASSERT_EQ(fills.size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(fills[i].color, RGB(255, 255, 255));
    EXPECT_EQ(texts[i].color, RGB(0, 0, 0));
  }

  Sheet<ColourGrid> coloured;
  coloured.grid.SetCellText(1, 1, "240");
  coloured.grid.SetCellText(2, 1, "120");
  coloured.grid.Invalidate();
  coloured.grid.UpdateWindow();
  const auto cfills = coloured.grid.GetLastPaint()->Of(CDCOp::kFill);
  const auto ctexts = coloured.grid.GetLastPaint()->Of(CDCOp::kText);
  ASSERT_EQ(cfills.size(), 9u);
  // Row by row, column by column: row 1 column 1 is the fifth cell painted.
  for (std::size_t i = 0; i < 9; ++i) {
    const bool thick = i == 4;
    EXPECT_EQ(cfills[i].color, thick ? RGB(255, 255, 0) : RGB(255, 255, 255)) << i;
    EXPECT_EQ(ctexts[i].color, thick ? RGB(255, 0, 0) : RGB(0, 0, 0)) << i;
  }
  EXPECT_EQ(cfills[4].rect, CRect(50, 42, 110, 62));
  EXPECT_EQ(ctexts[4].text, "240");
}

TEST(SetMaxDroppedWidth, the_list_grows_to_its_widest_string_in_the_fixed_text_metric) {
  // An 100-pixel box; text extents are 6 pixels per code-page-936 byte.
  const struct {
    const char* what;
    std::vector<std::string> items;
    int width;
  } cases[] = {
      {"empty list", {}, 100},
      {"narrower strings", {"砖", "abcdefghijklmnop"}, 100}, // 12 and 96 pixels
      {"one wider string", {"钢筋混凝土", "钢筋混凝土框架结构墙体保温", "EPS"}, 156}, // 13 characters, 26 bytes
      {"exactly the width", {"abcdefghijklmnopq", std::string(100 / 6, 'x')}, 102}, // 17 letters: 102
  };
  for (const auto& c : cases) {
    CWnd parent;
    parent.CreateChild(nullptr, 1, CRect(0, 0, 300, 300));
    CComboBox box;
    box.CreateChild(&parent, 2, CRect(10, 10, 110, 30));
    for (const std::string& s : c.items)
      box.AddString(s);
    SetMaxDroppedWidth(&box);
    EXPECT_EQ(box.GetDroppedWidth(), c.width) << c.what;
  }
  SetMaxDroppedWidth(nullptr);
}

} // namespace
