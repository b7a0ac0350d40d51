// PaintingTest.cpp - the recording device context, its text metric, and painting on request.
#include "ui/CButton.h"
#include "ui/CDC.h"
#include "ui/CImageList.h"
#include "ui/CMenu.h"
#include "ui/CUiResources.h"

#include <gtest/gtest.h>

namespace {

TEST(Painting, text_is_measured_as_9_point_song_6_pixels_a_byte_12_a_line) {
  const struct {
    const char* text;
    int width;
  } cases[] = {{"", 0}, {"A", 6}, {"Walls 240", 54}, {"墙", 12}, {"外墙240mm", 54}, {"W/(m·K)", 48}};
  for (const auto& c : cases)
    EXPECT_EQ(TextExtent(c.text), CSize(c.width, 12)) << c.text;
  CDC dc;
  CRect r(10, 20, 0, 0);
  EXPECT_EQ(dc.DrawText("保温层", &r, DT_CALCRECT | DT_SINGLELINE), 12);
  EXPECT_EQ(r, CRect(10, 20, 46, 32));
  EXPECT_TRUE(dc.Recording().ops.empty()) << "measuring draws nothing";
}

TEST(Painting, every_operation_is_recorded_with_the_pen_colours_mode_and_font_in_force) {
  CDC dc;
  dc.MoveTo(1, 2);
  dc.LineTo(3, 4);
  CPen red(PS_SOLID, 2, RGB(255, 0, 0));
  CPen* old = dc.SelectObject(&red);
  dc.LineTo(5, 6);
  dc.Ellipse(0, 0, 10, 10);
  EXPECT_EQ(dc.SelectObject(old), &red);
  CFont font;
  font.CreatePointFont(90, "宋体");
  dc.SelectObject(&font);
  dc.SetTextColor(RGB(1, 2, 3));
  dc.SetBkMode(TRANSPARENT);
  dc.DrawText("北", CRect(0, 0, 20, 20), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc.FillSolidRect(CRect(1, 1, 5, 5), RGB(9, 9, 9));
  EXPECT_EQ(dc.GetBkColor(), RGB(9, 9, 9)) << "a fill sets the background colour, as it always did";
  dc.DrawFrameControl(CRect(0, 0, 8, 8), DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
  dc.DrawFocusRect(CRect(2, 2, 6, 6));

  const auto& ops = dc.Recording().ops;
  ASSERT_EQ(ops.size(), 7u);
  EXPECT_EQ(ops[0].from, CPoint(1, 2));
  EXPECT_EQ(ops[0].to, CPoint(3, 4));
  EXPECT_EQ(ops[0].color, RGB(0, 0, 0));
  EXPECT_EQ(ops[0].penWidth, 1) << "the context's own pen: black, one pixel";
  EXPECT_EQ(ops[1].from, CPoint(3, 4)) << "a line starts where the last ended";
  EXPECT_EQ(ops[1].color, RGB(255, 0, 0));
  EXPECT_EQ(ops[1].penWidth, 2);
  EXPECT_EQ(ops[2].kind, CDCOp::kEllipse);
  EXPECT_EQ(ops[3].kind, CDCOp::kText);
  EXPECT_EQ(ops[3].color, RGB(1, 2, 3));
  EXPECT_EQ(ops[3].bkMode, TRANSPARENT);
  EXPECT_EQ(ops[3].fontFace, "宋体");
  EXPECT_EQ(ops[3].format, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  EXPECT_EQ(ops[4].kind, CDCOp::kFill);
  EXPECT_EQ(ops[5].state, DFCS_BUTTONPUSH | DFCS_PUSHED);
  EXPECT_EQ(ops[6].kind, CDCOp::kFocusRect);
}

TEST(Painting, a_window_paints_when_marked_and_an_owner_draw_button_draws_its_item) {
  struct Drawn : CButton {
    std::vector<DRAWITEMSTRUCT> items;
    void DrawItem(DRAWITEMSTRUCT* item) override {
      items.push_back(*item);
      item->hDC->DrawText(GetText(), item->rcItem, DT_CENTER);
    }
  } b;
  b.ModifyStyle(0, BS_OWNERDRAW);
  b.CreateChild(nullptr, 31, CRect(0, 0, 80, 24), "确定");
  b.UpdateWindow();
  EXPECT_TRUE(b.items.empty()) << "nothing marked yet";
  b.RedrawWindow(nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  ASSERT_EQ(b.items.size(), 1u);
  EXPECT_EQ(b.items[0].CtlType, ODT_BUTTON);
  EXPECT_EQ(b.items[0].CtlID, 31u);
  EXPECT_EQ(b.items[0].rcItem, CRect(0, 0, 80, 24));
  EXPECT_EQ(b.items[0].itemState, 0u);
  ASSERT_NE(b.GetLastPaint(), nullptr);
  EXPECT_EQ(b.GetLastPaint()->Of(CDCOp::kText).at(0).text, "确定");
  b.UpdateWindow();
  EXPECT_EQ(b.items.size(), 1u) << "painted once per marking";

  b.SetFocus();
  b.SetState(true);
  b.EnableWindow(false);
  b.UpdateWindow();
  ASSERT_EQ(b.items.size(), 2u);
  EXPECT_EQ(b.items[1].itemState, ODS_SELECTED | ODS_FOCUS | ODS_DISABLED);
  const CRect part(5, 5, 10, 10);
  b.InvalidateRect(&part, false);
  EXPECT_EQ(b.GetLastInvalidRect(), part);
  EXPECT_FALSE(b.GetLastInvalidErase());
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));
}

TEST(Resources, menus_come_from_the_current_module_else_the_host_and_popups_answer_from_the_recorder) {
  CMenuTemplate host;
  host.id = 8100;
  host.items = {{0, "文件", {{8101, "打开", {}}, {0, "", {}}, {8102, "关闭", {}}}}};
  CUiResources::RegisterMenu("", host);
  CMenuTemplate own = host;
  own.items[0].popup[0].text = "载入";
  CUiResources::RegisterMenu("TestPlugin", own);

  CMenu fromHost;
  ASSERT_TRUE(fromHost.LoadMenu(8100));
  EXPECT_EQ(fromHost.GetSubMenu(0)->GetMenuString(0), "打开");
  {
    CUiResourceScope scope("TestPlugin");
    CMenu fromPlugin;
    ASSERT_TRUE(fromPlugin.LoadMenu(8100));
    EXPECT_EQ(fromPlugin.GetSubMenu(0)->GetMenuString(0), "载入");
  }
  CMenu none;
  EXPECT_FALSE(none.LoadMenu(8199));
  CMenu* sub = fromHost.GetSubMenu(0);
  EXPECT_EQ(fromHost.GetMenuItemID(0), 0xFFFFFFFFu) << "a submenu";
  EXPECT_EQ(sub->GetMenuItemID(1), 0u) << "a separator";
  EXPECT_EQ(fromHost.GetSubMenu(5), nullptr);

  CWnd owner;
  owner.CreateChild(nullptr, 1);
  std::vector<UINT> heard;
  owner.GetMessageMap().OnCommandRange(8101, 8102, [&](int id) { heard.push_back(static_cast<UINT>(id)); }, 0);
  CPopupMenuRecorder recorder({8102, 0, 9999, 8101});
  EXPECT_EQ(sub->TrackPopupMenu(TPM_LEFTALIGN, 40, 50, &owner), 1);
  EXPECT_EQ(sub->TrackPopupMenu(TPM_LEFTALIGN, 40, 50, &owner), 0) << "dismissed";
  EXPECT_EQ(sub->TrackPopupMenu(TPM_LEFTALIGN, 40, 50, &owner), 0) << "an id the menu lacks dismisses it";
  EXPECT_EQ(sub->TrackPopupMenu(TPM_RETURNCMD, 40, 50, &owner), 8101) << "returned, not sent";
  EXPECT_EQ(heard, std::vector<UINT>{8102});
  ASSERT_EQ(recorder.Calls().size(), 4u);
  EXPECT_EQ(recorder.Calls()[0].at, CPoint(40, 50));
  EXPECT_EQ(recorder.Calls()[0].texts, (std::vector<std::string>{"打开", "", "关闭"}));

  CUiResources::RegisterString("TestPlugin", 8103, "插件");
  CUiResources::RegisterBitmap("TestPlugin", CUiBitmap{8104, 2, 1, {RGB(1, 1, 1), RGB(2, 2, 2)}});
  CUiResources::Unregister("TestPlugin");
  CUiResourceScope scope("TestPlugin");
  EXPECT_EQ(CUiResources::LoadString(8103), "");
  EXPECT_EQ(CUiResources::FindBitmap(8104), nullptr);
  CMenu gone;
  ASSERT_TRUE(gone.LoadMenu(8100));
  EXPECT_EQ(gone.GetSubMenu(0)->GetMenuString(0), "打开") << "the host's again";
}

TEST(Resources, a_greyed_popup_item_is_shown_but_cannot_be_chosen) {
  CWnd owner;
  owner.CreateChild(nullptr, 1);
  std::vector<UINT> heard;
  owner.GetMessageMap().OnCommandRange(8201, 8202, [&](int id) { heard.push_back(static_cast<UINT>(id)); }, 0);
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING | MF_GRAYED, 8201, "删除");
  menu.AppendMenu(MF_STRING, 8202, "添加");
  EXPECT_TRUE(menu.IsItemGrayed(0));
  EXPECT_FALSE(menu.IsItemGrayed(1));
  CPopupMenuRecorder recorder({8201, 8202});
  EXPECT_EQ(menu.TrackPopupMenu(TPM_LEFTALIGN, 0, 0, &owner), 0) << "the greyed item dismisses the menu";
  EXPECT_EQ(menu.TrackPopupMenu(TPM_LEFTALIGN, 0, 0, &owner), 1);
  EXPECT_EQ(heard, std::vector<UINT>{8202});
  EXPECT_EQ(recorder.Calls()[0].grayed, (std::vector<bool>{true, false}));
  // A script naming the greyed item by its text gets nothing either.
  CPopupMenuRecorder::QueueScriptAnswer("删除");
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 0);
}

TEST(Resources, an_image_list_cuts_its_bitmap_into_equal_images_with_a_transparent_colour) {
  CUiBitmap b{8110, 6, 2, {}};
  for (int i = 0; i < 12; ++i)
    b.pixels.push_back(i % 3 == 0 ? RGB(255, 255, 255) : RGB(i, 0, 0));
  CImageList list;
  EXPECT_FALSE(list.Create(b, 0, 1, RGB(255, 255, 255)));
  ASSERT_TRUE(list.Create(b, 3, 1, RGB(255, 255, 255)));
  EXPECT_EQ(list.GetImageCount(), 2);
  EXPECT_EQ(list.GetImageSize(), CSize(3, 2));
  bool transparent = false;
  EXPECT_EQ(list.GetPixel(1, 1, 1, &transparent), RGB(10, 0, 0));
  EXPECT_FALSE(transparent);
  list.GetPixel(1, 0, 0, &transparent);
  EXPECT_TRUE(transparent);
  list.GetPixel(2, 0, 0, &transparent);
  EXPECT_TRUE(transparent) << "no such image";
  EXPECT_FALSE(list.Create(b, 3, 1, 0)) << "made already";
  CImageList missing;
  EXPECT_FALSE(missing.Create(8119u, 16, 1, 0));
}

} // namespace
