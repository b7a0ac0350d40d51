// ControlInputTest.cpp - keystrokes, selections and geometry of edit boxes, combo boxes, date
// pickers and trees.
#include "ui/CComboBox.h"
#include "ui/CDateTimeCtrl.h"
#include "ui/CEdit.h"
#include "ui/CImageList.h"
#include "ui/CTreeCtrl.h"
#include "ui/CUiScriptResponder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Parent : CWnd {
  std::vector<std::string> log;
  LRESULT answer = 0;
  Parent() { CreateChild(nullptr, 1, CRect(0, 0, 400, 400)); }
  bool OnCommand(WPARAM w, LPARAM) override {
    log.push_back("cmd " + std::to_string(HIWORD(w)));
    return true;
  }
  bool OnNotify(WPARAM, LPARAM l, LRESULT* r) override {
    log.push_back("ntf " + std::to_string(static_cast<int>(reinterpret_cast<const NMHDR*>(l)->code)));
    *r = answer;
    return true;
  }
};

void Type(CEdit& e, const std::vector<unsigned>& keys) {
  for (unsigned k : keys)
    e.SendMessage(WM_CHAR, k, 1);
}

TEST(ControlInput, characters_replace_the_selection_within_the_limit_and_back_erases) {
  Parent p;
  CEdit e;
  e.CreateChild(&p, 10, CRect(0, 0, 100, 20));
  Type(e, {'2', '4', 0x5398 /* 厘 */});
  EXPECT_EQ(e.GetText(), "24厘");
  e.SetSel(0, 2);
  Type(e, {'3'});
  EXPECT_EQ(e.GetText(), "3厘");
  Type(e, {VK_BACK, VK_BACK});
  EXPECT_EQ(e.GetText(), "厘") << "the second back-space has nothing before the caret";
  e.LimitText(2);
  Type(e, {'a', 'b'});
  EXPECT_EQ(e.GetText(), "a厘") << "the caret was at 0; the limit stops the second";
  Type(e, {VK_RETURN});
  EXPECT_EQ(e.GetText(), "a厘") << "a one-line edit takes no line break";
  EXPECT_EQ(p.log.size(), 6u) << "EN_CHANGE for each change";
  e.SetReadOnly(true);
  EXPECT_TRUE(e.GetStyle() & ES_READONLY);
  Type(e, {'z', VK_BACK});
  EXPECT_EQ(e.GetText(), "a厘");
  EXPECT_EQ(p.log.size(), 6u);
}

TEST(ControlInput, a_multi_line_edit_scrolls_the_caret_into_view) {
  CEdit e(true);
  e.CreateChild(nullptr, 10, CRect(0, 0, 100, 36)); // three lines of 12 pixels
  std::string text;
  for (int i = 0; i < 10; ++i)
    text += "line\r\n";
  e.SetWindowText(text);
  EXPECT_EQ(e.GetFirstVisibleLine(), 0);
  e.SetSel(-1, -1);
  EXPECT_EQ(e.GetFirstVisibleLine(), 10 - 3 + 1) << "the caret's line 10 is the last shown";
  e.SetSel(8, 8); // line 1
  EXPECT_EQ(e.GetFirstVisibleLine(), 1);
  e.SetSel(9, 9, true);
  EXPECT_EQ(e.GetFirstVisibleLine(), 1) << "no scrolling asked";
  e.LineScroll(-5);
  EXPECT_EQ(e.GetFirstVisibleLine(), 0);
  Type(e, {VK_RETURN});
  EXPECT_EQ(e.GetLineCount(), 12);
}

TEST(ControlInput, a_combo_list_is_at_least_as_wide_as_the_box_and_its_edit_keeps_a_selection) {
  Parent p;
  CComboBox c(true);
  c.CreateChild(&p, 20, CRect(0, 0, 120, 200));
  EXPECT_EQ(c.GetDroppedWidth(), 120);
  EXPECT_EQ(c.SetDroppedWidth(80), 120);
  EXPECT_EQ(c.SetDroppedWidth(150), 150);
  c.AddString("砖墙");
  c.SetWindowText("混凝土");
  EXPECT_EQ(c.GetEditSel(), 0u);
  c.SetEditSel(1, -1);
  EXPECT_EQ(c.GetEditSel(), (3u << 16) | 1u);
  c.UserType("砖");
  EXPECT_EQ(c.GetEditSel() >> 16, 1u) << "typing leaves the caret at the end";
  c.SetCurSel(0);
  EXPECT_EQ(c.GetEditSel(), 2u << 16) << "a chosen item's text is selected whole";
  EXPECT_EQ(c.SetItemHeight(-1, 16), 0);
  EXPECT_EQ(c.GetItemHeight(-1), 16);
  p.log.clear();
  c.SetFocus();
  p.SetFocus();
  EXPECT_EQ(p.log, (std::vector<std::string>{"cmd 3", "cmd 4"})) << "CBN_SETFOCUS, then CBN_KILLFOCUS";
  CComboBox list;
  EXPECT_EQ(list.GetEditSel(), static_cast<std::uint32_t>(CB_ERR)) << "a list-only box has no edit";
}

TEST(ControlInput, a_date_picker_shows_its_format_keeps_its_range_and_steps_its_fields) {
  Parent p;
  CDateTimeCtrl d;
  d.CreateChild(&p, 30);
  d.SetFormat("yyyy'年'M'月'dd'日' HH:mm");
  ASSERT_TRUE(d.SetTime(SYSTEMTIME{2024, 3, 5, 8, 7, 0}));
  EXPECT_EQ(d.GetText(), "2024年3月05日 08:07");
  d.SetFormat("MM'-'dd");
  const SYSTEMTIME first{2000, 1, 1, 0, 0, 0}, last{2000, 12, 31, 23, 0, 0};
  ASSERT_TRUE(d.SetRange(&first, &last));
  SYSTEMTIME t;
  d.GetTime(t);
  EXPECT_EQ(t, last) << "a time after the range is moved into it";
  EXPECT_FALSE(d.SetRange(&last, &first));
  EXPECT_FALSE(d.SetTime(SYSTEMTIME{2001, 1, 1, 0, 0, 0}));
  EXPECT_TRUE(d.SetTime(SYSTEMTIME{2000, 2, 28, 0, 0, 0}));
  d.SendMessage(WM_KEYDOWN, VK_RIGHT);
  EXPECT_EQ(d.GetCurrentField(), 1);
  d.SendMessage(WM_KEYDOWN, VK_UP);
  d.SendMessage(WM_KEYDOWN, VK_UP);
  EXPECT_EQ(d.GetText(), "02-01") << "the day steps and wraps within February 2000";
  d.SendMessage(WM_KEYDOWN, VK_LEFT);
  d.SendMessage(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(d.GetText(), "01-01");
  d.SendMessage(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(d.GetText(), "12-01") << "the month wraps";
  d.SendMessage(WM_KEYDOWN, VK_F2);
  EXPECT_EQ(d.GetText(), "12-01");
  EXPECT_EQ(std::count(p.log.begin(), p.log.end(), "ntf -759"), 4) << "DTN_DATETIMECHANGE for each step";

  CUiAction a;
  ASSERT_TRUE(CUiScriptResponder::ParseAction("set 30 2001-05-01", a));
  std::string error;
  EXPECT_FALSE(d.DoUserAction(a, error));
  EXPECT_NE(error.find("range"), std::string::npos) << error;
}

TEST(ControlInput, tree_rows_hit_tests_and_a_click_on_a_check_box_toggle_it_unless_the_owner_keeps_the_click) {
  Parent p;
  CTreeCtrl tree;
  tree.CreateChild(&p, 40, CRect(0, 0, 200, 200));
  CUiBitmap states{9000, 4 * 13, 13, std::vector<COLORREF>(4 * 13 * 13, RGB(0, 0, 0))};
  CImageList stateImages;
  ASSERT_TRUE(stateImages.Create(states, 13, 1, RGB(255, 255, 255)));
  tree.SetImageList(&stateImages, TVSIL_STATE);
  HTREEITEM walls = tree.InsertItem("墙体");
  HTREEITEM outer = tree.InsertItem("外墙", walls);
  HTREEITEM roof = tree.InsertItem("屋面");
  tree.SetCheck(outer, false);
  EXPECT_EQ(tree.GetVisibleItems(), (std::vector<HTREEITEM>{walls, roof})) << "外墙 is folded away";
  tree.Expand(walls, TVE_EXPAND);
  // Rows of 16 pixels; 外墙 at depth 1: its check box 19..32, its label from 32, 4 + 24 pixels wide.
  const struct {
    CPoint at;
    HTREEITEM item;
    UINT where;
  } cases[] = {
      {{25, 20}, outer, TVHT_ONITEMSTATEICON}, {{10, 20}, outer, TVHT_ONITEMINDENT},
      {{40, 20}, outer, TVHT_ONITEMLABEL},     {{60, 20}, outer, TVHT_ONITEMRIGHT},
      {{5, 5}, walls, TVHT_ONITEMINDENT},      {{50, 60}, nullptr, TVHT_NOWHERE},
      {{5, -1}, nullptr, TVHT_ABOVE},
  };
  for (const auto& c : cases) {
    UINT where = 0;
    EXPECT_EQ(tree.HitTest(c.at, &where), c.item) << c.at.x << "," << c.at.y;
    EXPECT_EQ(where, c.where) << c.at.x << "," << c.at.y;
  }
  CRect label;
  ASSERT_TRUE(tree.GetItemRect(outer, &label, true));
  EXPECT_EQ(label, CRect(32, 16, 60, 32));

  tree.SendMouse(WM_LBUTTONDOWN, {25, 20}, MK_LBUTTON);
  EXPECT_TRUE(tree.GetCheck(outer)) << "the owner let the click through";
  EXPECT_EQ(tree.GetSelectedItem(), outer);
  p.answer = 1;
  tree.SendMouse(WM_LBUTTONDOWN, {25, 20}, MK_LBUTTON);
  EXPECT_TRUE(tree.GetCheck(outer)) << "the owner kept the click";
  p.answer = 0;
  tree.SendMessage(WM_KEYDOWN, VK_SPACE);
  EXPECT_FALSE(tree.GetCheck(outer));
  tree.SendMessage(WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(tree.GetSelectedItem(), roof);
  tree.SendMessage(WM_KEYDOWN, VK_UP);
  tree.SendMessage(WM_KEYDOWN, VK_UP);
  EXPECT_EQ(tree.GetSelectedItem(), walls);
}

} // namespace
