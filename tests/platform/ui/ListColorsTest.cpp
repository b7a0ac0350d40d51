// ListColorsTest.cpp - the colours of a list control: its own colours, and rows and cells the
// parent colours through custom draw.
#include "ui/CDC.h"
#include "ui/CListCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr COLORREF kListColorsRed = RGB(255, 0, 0), kListColorsBlue = RGB(0, 0, 255), kCyan = RGB(221, 255, 255),
                   kYellow = RGB(255, 255, 0);

// A parent that paints row 1 on yellow and, in row 2, the text of column 1 red; it logs the
// stages it is asked. `quiet` makes it answer nothing.
struct Painter : CWnd {
  bool quiet = false;
  std::vector<std::string> stages;
  Painter() { CreateChild(nullptr, 1); }
  bool OnNotify(WPARAM, LPARAM l, LRESULT* r) override {
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(l);
    if (cd->nmcd.hdr.code != NM_CUSTOMDRAW || quiet)
      return false;
    const int row = static_cast<int>(cd->nmcd.dwItemSpec);
    switch (cd->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      stages.push_back("paint");
      *r = CDRF_NOTIFYITEMDRAW;
      return true;
    case CDDS_ITEMPREPAINT:
      stages.push_back("row " + std::to_string(row));
      if (row == 1)
        cd->clrTextBk = kYellow;
      *r = row == 2 ? CDRF_NOTIFYSUBITEMDRAW : CDRF_NEWFONT;
      return true;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
      stages.push_back("cell " + std::to_string(row) + "," + std::to_string(cd->iSubItem));
      cd->clrText = cd->iSubItem == 1 ? kListColorsRed : CLR_DEFAULT;
      *r = CDRF_NEWFONT;
      return true;
    default: return false;
    }
  }
};

struct Colors {
  COLORREF text = 0, back = 0;
  bool operator==(const Colors&) const = default;
};

void PrintTo(const Colors& c, std::ostream* os) { *os << std::hex << c.text << "/" << c.back; }

Colors Paint(CListCtrl& list, int row, int col) {
  Colors c;
  EXPECT_TRUE(list.GetPaintColors(row, col, c.text, c.back)) << row << "," << col;
  return c;
}

void Fill(CListCtrl& list) {
  list.InsertColumn(0, "朝向");
  list.InsertColumn(1, "窗墙比");
  for (int i = 0; i < 3; ++i)
    list.InsertItem(i, std::to_string(i));
}

TEST(ListColors, the_list_colours_start_as_the_window_colours_and_are_kept) {
  CListCtrl list;
  EXPECT_EQ(list.GetBkColor(), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(list.GetTextBkColor(), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(list.GetTextColor(), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_TRUE(list.SetBkColor(kCyan));
  EXPECT_TRUE(list.SetTextBkColor(kCyan));
  EXPECT_TRUE(list.SetTextColor(kListColorsBlue));
  EXPECT_EQ(list.GetBkColor(), kCyan);
  EXPECT_EQ(list.GetTextBkColor(), kCyan);
  EXPECT_EQ(list.GetTextColor(), kListColorsBlue);
}

TEST(ListColors, rows_and_cells_take_what_the_parent_paints) {
  Painter parent;
  CListCtrl list;
  list.CreateChild(&parent, 20);
  Fill(list);
  list.SetTextBkColor(kCyan);
  const Colors plain{GetSysColor(COLOR_WINDOWTEXT), kCyan};
  const struct {
    int row, col;
    Colors expected;
  } cases[] = {
      {0, 0, plain},
      {0, 1, plain},
      {1, 0, {plain.text, kYellow}},
      {1, 1, {plain.text, kYellow}},
      {2, 0, plain}, // CLR_DEFAULT: the list's own colour
      {2, 1, {kListColorsRed, kCyan}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Paint(list, c.row, c.col), c.expected) << c.row << "," << c.col;
  // The stages of the last cell, in order.
  EXPECT_EQ(std::vector<std::string>(parent.stages.end() - 3, parent.stages.end()),
            (std::vector<std::string>{"paint", "row 2", "cell 2,1"}));

  parent.quiet = true;
  EXPECT_EQ(Paint(list, 1, 1), plain) << "a parent that does not answer leaves the list's colours";
  COLORREF text = kListColorsBlue, back = kListColorsBlue;
  EXPECT_FALSE(list.GetPaintColors(3, 0, text, back));
  EXPECT_FALSE(list.GetPaintColors(0, 2, text, back));
  EXPECT_EQ(text, kListColorsBlue);
}

} // namespace
