// CDlgToolBarTest.cpp - the dialog toolbar (buttons by command id, enabled by the owner's update
// handler, pressed by script, shown pressed alone or as one group, painted with their pictures) and
// the splitter between two panes.
#include "draftkernel/CDlgToolBar.h"
#include "draftkernel/CSplitCtrl.h"

#include "ui/CDC.h"
#include "ui/CDialog.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class ToolDialog : public CDialog {
public:
  ToolDialog() : CDialog(7700) {
    if (!CUiResources::Find(CUiResources::CurrentModule(), 7700)) {
      CDialogTemplate t;
      t.id = 7700;
      t.caption = "工具";
      t.rect = CRect(0, 0, 400, 300);
      t.Add("static", 10, "", CRect(0, 30, 100, 300));
      t.Add("static", 11, "", CRect(102, 30, 400, 300));
      CUiResources::Register(CUiResources::CurrentModule(), t);
    }
  }
  CDlgToolBar bar;
  CSplitCtrl split;
  std::vector<UINT> commands;
  bool saveEnabled = false;

protected:
  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    bar.Create(this, 20, CRect(0, 0, 200, 24), {37003, 0, 37004}, {"保存数据库", "", "新建材料"});
    split.Create(this, 21, CRect(100, 30, 102, 300), CSplitCtrl::kVertical);
    split.AddPane(1, GetDlgItem(10));
    split.AddPane(2, GetDlgItem(11));
    Update();
    return true;
  }
  bool ApplyAction(const CUiAction& action, std::string& error) override {
    Update();
    return CDialog::ApplyAction(action, error);
  }
  bool OnCommand(WPARAM w, LPARAM l) override {
    const UINT id = LOWORD(w);
    if (id == 37003 || id == 37004) {
      commands.push_back(id);
      saveEnabled = true; // a new material makes the library modified
      return true;
    }
    return CDialog::OnCommand(w, l);
  }

private:
  void Update() {
    bar.UpdateButtons([this](UINT id) { return id != 37003 || saveEnabled; });
  }
};

} // namespace

TEST(CDlgToolBar, buttons_follow_the_update_handler_and_send_their_commands_to_the_dialog) {
  ToolDialog dlg;
  CUiTextLines lines("press 37003\npress 37004\npress 37003\nset 21 30\nset 21 -500\nCancel\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  dlg.DoModal();
  // The first press found "保存数据库" disabled; after "新建材料" it was enabled.
  EXPECT_EQ(dlg.commands, (std::vector<UINT>{37004, 37003}));
  EXPECT_EQ(dlg.bar.GetCommands(), (std::vector<UINT>{37003, 0, 37004}));
  EXPECT_EQ(dlg.bar.GetToolTip(37004), "新建材料");
  EXPECT_EQ(dlg.bar.GetToolTip(99), "");
}

TEST(CDlgToolBar, pressed_buttons_alone_or_as_one_group) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateChild(nullptr, 1, CRect(0, 0, 300, 100)));
  CDlgToolBar bar;
  ASSERT_TRUE(bar.Create(&parent, 20, CRect(0, 0, 200, 24), {37003, 0, 37004, 37005}));
  // Without the group a press leaves nothing pressed and each button keeps its own state.
  bar.SendMessage(WM_COMMAND, 37004, 0);
  EXPECT_FALSE(bar.IsButtonChecked(37004));
  bar.CheckButton(37003, true);
  bar.CheckButton(37005, true);
  bar.CheckButton(99, true); // no such button
  EXPECT_TRUE(bar.IsButtonChecked(37003));
  EXPECT_TRUE(bar.IsButtonChecked(37005));
  EXPECT_FALSE(bar.IsButtonChecked(99));
  EXPECT_NE(bar.Describe().find("[37005  (pressed)]"), std::string::npos) << bar.Describe();
  bar.CheckButton(37005, false);
  EXPECT_FALSE(bar.IsButtonChecked(37005));
  // In the group one button at a time, by the program or by a press.
  bar.SetCheckGroup(true);
  bar.CheckButton(37005, true);
  EXPECT_FALSE(bar.IsButtonChecked(37003));
  EXPECT_TRUE(bar.IsButtonChecked(37005));
  bar.SendMessage(WM_COMMAND, 37004, 0);
  EXPECT_TRUE(bar.IsButtonChecked(37004));
  EXPECT_FALSE(bar.IsButtonChecked(37005));
  bar.DestroyWindow();
  parent.DestroyWindow();
}

TEST(CDlgToolBar, a_hidden_button_leaves_the_bar_and_sends_nothing) {
  struct Recorder : CWnd {
    std::vector<UINT> commands;
    bool OnCommand(WPARAM w, LPARAM) override {
      commands.push_back(LOWORD(w));
      return true;
    }
  } parent;
  ASSERT_TRUE(parent.CreateChild(nullptr, 2, CRect(0, 0, 300, 100)));
  CDlgToolBar bar;
  ASSERT_TRUE(bar.Create(&parent, 20, CRect(0, 0, 200, 24), {37003, 37004, 37005}, {"一", "二", "三"}));
  auto left = [&](UINT id) {
    CRect r;
    bar.GetDlgItem(static_cast<int>(id))->GetWindowRect(&r);
    CRect b;
    bar.GetWindowRect(&b);
    return r.left - b.left;
  };
  const int first = left(37003), second = left(37004), third = left(37005);
  EXPECT_LT(first, second);
  bar.HideButton(37004, true);
  EXPECT_TRUE(bar.IsButtonHidden(37004));
  EXPECT_EQ(left(37005), second); // the third closes up
  EXPECT_EQ(bar.Describe().find("37004"), std::string::npos) << bar.Describe();
  bar.SendMessage(WM_COMMAND, 37004, 0);
  bar.SendMessage(WM_COMMAND, 37005, 0);
  EXPECT_EQ(parent.commands, (std::vector<UINT>{37005}));
  bar.HideButton(37004, false);
  EXPECT_FALSE(bar.IsButtonHidden(37004));
  EXPECT_EQ(left(37004), second);
  EXPECT_EQ(left(37005), third);
  EXPECT_NE(bar.Describe().find("[37004 二]"), std::string::npos) << bar.Describe();
  bar.HideButton(99, true); // no such button
  EXPECT_FALSE(bar.IsButtonHidden(99));
  bar.DestroyWindow();
  parent.DestroyWindow();
}

TEST(CSplitCtrl, moving_the_bar_grows_one_pane_and_shrinks_the_other_within_limits) {
  CWnd parent;
  parent.CreateChild(nullptr, 1, CRect(0, 0, 400, 300));
  CWnd left, right;
  left.CreateChild(&parent, 10, CRect(0, 0, 100, 300));
  right.CreateChild(&parent, 11, CRect(102, 0, 400, 300));
  CSplitCtrl split;
  ASSERT_TRUE(split.Create(&parent, 21, CRect(100, 0, 102, 300), CSplitCtrl::kVertical));
  split.AddPane(1, &left);
  split.AddPane(2, &right);
  EXPECT_EQ(split.MoveBy(30), 30);
  CRect l, r, s;
  left.GetWindowRect(&l);
  right.GetWindowRect(&r);
  split.GetWindowRect(&s);
  EXPECT_EQ(l, CRect(0, 0, 130, 300));
  EXPECT_EQ(r, CRect(132, 0, 400, 300));
  EXPECT_EQ(s.left, 130);
  // The left pane keeps its minimum.
  EXPECT_EQ(split.MoveBy(-500), -(130 - CSplitCtrl::kMinPane));
  left.GetWindowRect(&l);
  EXPECT_EQ(l.Width(), CSplitCtrl::kMinPane);
}

namespace {

// A strip of two 4 x 3 cells: red and blue, each with one pixel of the transparent grey.
CUiBitmap TwoCellStrip(int height = 3) {
  CUiBitmap strip;
  strip.id = 7711;
  strip.width = 8;
  strip.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < 8; ++x)
      strip.pixels.push_back(x < 4 ? RGB(255, 0, 0) : RGB(0, 0, 255));
  strip.pixels[0] = CDlgToolBar::kImageTransparent;     // cell 0 at (0, 0)
  strip.pixels[8 + 5] = CDlgToolBar::kImageTransparent; // cell 1 at (1, 1)
  return strip;
}

// Paints the button of `command` and returns what it drew.
const CDCRecording* PaintButton(CDlgToolBar& bar, UINT command) {
  CWnd* button = bar.GetDlgItem(static_cast<int>(command));
  if (!button)
    return nullptr;
  button->InvalidateRect(nullptr);
  button->UpdateWindow();
  return button->GetLastPaint();
}

// The picture a button copied onto its face, and where.
struct SPainted {
  CRect rect;
  std::vector<COLORREF> pixels;
  UINT frameState = 0;
  COLORREF At(int x, int y) const { return pixels.at(static_cast<std::size_t>(y * rect.Width() + x)); }
};

std::optional<SPainted> Painted(CDlgToolBar& bar, UINT command) {
  const CDCRecording* r = PaintButton(bar, command);
  if (!r || r->Of(CDCOp::kCopy).size() != 1 || r->Of(CDCOp::kFrameControl).size() != 1)
    return std::nullopt;
  const CDCOp copy = r->Of(CDCOp::kCopy)[0];
  return SPainted{copy.rect, copy.pixels, r->Of(CDCOp::kFrameControl)[0].state};
}

} // namespace

TEST(CDlgToolBar, buttons_paint_their_cell_of_the_strip_and_let_the_face_show_through_the_grey) {
  CWnd parent;
  parent.CreateChild(nullptr, 1, CRect(0, 0, 300, 40));
  CDlgToolBar bar;
  ASSERT_TRUE(bar.Create(&parent, 20, CRect(0, 0, 300, 24), {100, 0, 101, 102}, {"甲", "", "乙", "丙"}, CSize(4, 3)));
  CRect r;
  bar.GetDlgItem(101)->GetWindowRect(&r);
  EXPECT_EQ(CSize(r.Width(), r.Height()), CSize(11, 9)) << "the picture with 7 and 6 pixels of border";
  ASSERT_TRUE(bar.SetImages(TwoCellStrip()));
  EXPECT_EQ(bar.GetImageIndex(100), 0);
  EXPECT_EQ(bar.GetImageIndex(101), 1) << "the separator takes no cell";
  EXPECT_EQ(bar.GetImageIndex(102), -1) << "past the strip's cells";
  EXPECT_EQ(bar.GetImageIndex(0), -1);

  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  ASSERT_NE(face, CDlgToolBar::kImageTransparent);
  const auto first = Painted(bar, 100);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->rect, CRect(3, 3, 7, 6)) << "centred on the 11 x 9 face";
  EXPECT_EQ(first->frameState, DFCS_BUTTONPUSH);
  EXPECT_EQ(first->At(0, 0), face) << "the transparent grey is not painted";
  EXPECT_EQ(first->At(1, 0), RGB(255, 0, 0));
  EXPECT_EQ(first->At(3, 2), RGB(255, 0, 0));
  const auto second = Painted(bar, 101);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->At(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(second->At(1, 1), face);
  // A button without a cell is a plain button: no picture, its tool tip still there.
  const CDCRecording* plain = PaintButton(bar, 102);
  EXPECT_TRUE(!plain || plain->Of(CDCOp::kCopy).empty());
  EXPECT_EQ(bar.GetToolTip(102), "丙");

  // Pressed: the face pushed in and the picture one pixel down and right.
  bar.CheckButton(101, true);
  const auto pressed = Painted(bar, 101);
  ASSERT_TRUE(pressed);
  EXPECT_EQ(pressed->frameState, DFCS_BUTTONPUSH | DFCS_PUSHED);
  EXPECT_EQ(pressed->rect, CRect(4, 4, 8, 7));
  // Disabled: the picture's shapes in grey, the face still showing through.
  bar.UpdateButtons([](UINT command) { return command != 100; });
  const auto disabled = Painted(bar, 100);
  ASSERT_TRUE(disabled);
  EXPECT_EQ(disabled->frameState, DFCS_BUTTONPUSH | DFCS_INACTIVE);
  const COLORREF grey = disabled->At(1, 0);
  EXPECT_TRUE(GetRValue(grey) == GetGValue(grey) && GetGValue(grey) == GetBValue(grey) && grey != face) << grey;
  EXPECT_EQ(disabled->At(0, 0), face);
}

TEST(CDlgToolBar, a_missing_or_misfitting_strip_leaves_plain_buttons_that_still_work) {
  CWnd parent;
  parent.CreateChild(nullptr, 1, CRect(0, 0, 300, 40));
  CUiResourceScope scope("ToolBarPictures");
  CDlgToolBar bar;
  ASSERT_TRUE(bar.Create(&parent, 20, CRect(0, 0, 300, 24), {100, 101}, {}, CSize(4, 3)));
  EXPECT_FALSE(bar.LoadImages(7711)) << "no module has the bitmap";
  EXPECT_FALSE(bar.SetImages(TwoCellStrip(4))) << "cells of another height";
  CUiBitmap narrow = TwoCellStrip();
  narrow.width = 3;
  narrow.pixels.resize(9);
  EXPECT_FALSE(bar.SetImages(narrow)) << "narrower than one cell";
  for (UINT command : {100u, 101u}) {
    EXPECT_EQ(bar.GetImageIndex(command), -1);
    const CDCRecording* plain = PaintButton(bar, command);
    EXPECT_TRUE(!plain || plain->Of(CDCOp::kCopy).empty());
  }
  // The current module's bitmap of that id.
  CUiResources::RegisterBitmap("ToolBarPictures", TwoCellStrip());
  EXPECT_TRUE(bar.LoadImages(7711));
  EXPECT_EQ(bar.GetImageIndex(101), 1);
  CUiResources::Unregister("ToolBarPictures");
}

TEST(CDlgToolBar, the_bar_size_holds_every_button_and_separator_side_by_side) {
  const struct {
    std::vector<UINT> commands;
    CSize image;
    CSize bar;
  } cases[] = {
      {{}, CSize(4, 3), CSize(0, 9)},
      {{100}, CSize(4, 3), CSize(11, 9)},
      {{100, 0, 101}, CSize(4, 3), CSize(11 + 8 + 11, 9)},
      {{0, 100, 0}, CSize(4, 3), CSize(8 + 11 + 8, 9)},
      {{100, 101, 102, 0, 103, 104, 105, 106}, CSize(48, 16), CSize(7 * 55 + 8, 22)},
      {{100, 101, 102, 103, 104, 105, 106, 0, 107, 108, 109, 110, 111, 112, 0, 113, 114, 115, 116}, CSize(16, 16),
       CSize(17 * 23 + 2 * 8, 22)},
  };
  for (const auto& c : cases) {
    const CSize size = CDlgToolBar::CalcBarSize(c.commands, c.image);
    EXPECT_EQ(size, c.bar) << c.commands.size() << " ids";
    // Every button of a bar made that size lies inside it, the last one at its right edge.
    CWnd parent;
    parent.CreateChild(nullptr, 1, CRect(0, 0, 1000, 100));
    CDlgToolBar bar;
    ASSERT_TRUE(bar.Create(&parent, 20, CRect(0, 0, size.cx, size.cy), c.commands, {}, c.image));
    int right = 0;
    for (UINT command : c.commands) {
      if (command == 0)
        continue;
      CWnd* button = bar.GetDlgItem(static_cast<int>(command));
      ASSERT_NE(button, nullptr) << command;
      CRect r;
      button->GetWindowRect(&r);
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= size.cx && r.bottom <= size.cy) << command;
      right = r.right;
    }
    if (!c.commands.empty() && c.commands.back() != 0) {
      EXPECT_EQ(right, size.cx);
    }
  }
}

TEST(CDlgToolBar, init_makes_the_bar_with_the_current_modules_pictures_or_plain_buttons_without_them) {
  CWnd parent;
  parent.CreateChild(nullptr, 1, CRect(0, 0, 300, 40));
  CUiResourceScope scope("ToolBarInit");
  CDlgToolBar plain;
  ASSERT_TRUE(plain.InitToolBar(&parent, 20, CRect(0, 0, 30, 9), {100, 0, 101}, 7711, CSize(4, 3), {"甲", "", "乙"}))
      << "made even without its bitmap";
  EXPECT_EQ(plain.GetImageIndex(100), -1);
  EXPECT_EQ(plain.GetToolTip(101), "乙");
  CRect r;
  plain.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(0, 0, 30, 9));

  CUiResources::RegisterBitmap("ToolBarInit", TwoCellStrip());
  CDlgToolBar bar;
  ASSERT_TRUE(bar.InitToolBar(&parent, 21, CRect(0, 10, 30, 19), {100, 0, 101}, 7711, CSize(4, 3), {"甲", "", "乙"}));
  EXPECT_EQ(bar.GetImageIndex(100), 0);
  EXPECT_EQ(bar.GetImageIndex(101), 1);
  const auto second = Painted(bar, 101);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->At(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(bar.GetCommands(), (std::vector<UINT>{100, 0, 101}));
  CDlgToolBar bad;
  EXPECT_FALSE(bad.InitToolBar(&parent, 22, CRect(0, 20, 30, 29), {100}, 7711, CSize(0, 3))) << "no picture size";
  CUiResources::Unregister("ToolBarInit");
}
