// CDlgExRouEditTest.cpp - the absorptance dialog: its place beside the cell on the 1920 x 1080
// screen, the default switch greying the value, the round trip through a construction's extra data,
// and the system-timer message confirming it.
#include "grids/CDlgExRouEdit.h"

#include "library/TMatStruct.h"
#include "settings/CStructDatEx.h"

#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Answers from the script; when it has run out, posts WM_SYSTIMER to the dialog once.
class TimerResponder : public CUiScriptResponder {
public:
  explicit TimerResponder(CUiTextLines& lines) : CUiScriptResponder(lines) {}
  bool NextAction(CDialog& dialog, CUiAction& action) override {
    if (CUiScriptResponder::NextAction(dialog, action))
      return true;
    if (posted)
      return false;
    posted = true;
    dialog.PostMessage(WM_SYSTIMER);
    return ParseAction("wait 0", action);
  }
  bool posted = false;
};

} // namespace

TEST(CDlgExRouEdit, the_dialog_goes_beside_the_cell_away_from_the_screen_middle) {
  const CRect wnd(0, 0, 300, 150);
  struct Case {
    const char* where;
    CRect cell;
    CRect expected;
  } cases[] = {
      {"upper left", CRect(100, 100, 180, 120), CRect(116, 148, 416, 298)},
      {"lower right", CRect(1500, 900, 1580, 920), CRect(1296, 786, 1596, 936)},
      {"upper right", CRect(1500, 100, 1580, 120), CRect(1296, 148, 1596, 298)},
      {"no cell", CRect(), wnd},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CDlgExRouEdit::PlaceBeside(c.cell, wnd, 1920, 1080), c.expected) << c.where;
}

TEST(CDlgExRouEdit, the_default_switch_greys_the_value_and_ok_stores_into_the_construction) {
  TMatStruct st("外墙1", new CStructDatEx(1, 0));
  st.GetExData()->SetRou("0.70(浅色)");
  CDlgExRouEdit dlg;
  dlg.LoadFromStruct(st);
  EXPECT_EQ(dlg.m_bUseDefault, 0);
  EXPECT_DOUBLE_EQ(dlg.m_dRou, 0.70);
  EXPECT_EQ(dlg.m_sDesc, "浅色");
  dlg.m_cellRect = CRect(1500, 900, 1580, 920);
  // Ticking the box greys value, description and "..."; the value cannot be typed then.
  CUiTextLines lines("check 12020 1\ntype 12021 0.5\ncheck 12020 0\ntype 12021 0.45\ntype 12029 深灰\nOK\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(lines.Remaining(), 0u);
  EXPECT_DOUBLE_EQ(dlg.m_dRou, 0.45);
  dlg.StoreToStruct(st);
  EXPECT_FALSE(st.GetExData()->IsDefRou());
  EXPECT_DOUBLE_EQ(st.GetExData()->GetRouValue(), 0.45);
  EXPECT_EQ(st.GetExData()->GetRouDesc(), "深灰");
  // The default again, with a description kept.
  dlg.m_bUseDefault = 1;
  dlg.StoreToStruct(st);
  EXPECT_TRUE(st.GetExData()->IsDefRou());
  EXPECT_EQ(st.GetExData()->GetRouDesc(), "深灰");
  // A construction without extra data is left alone.
  TMatStruct plain("外墙2");
  dlg.StoreToStruct(plain);
  EXPECT_EQ(plain.GetExData(), nullptr);
}

TEST(CDlgExRouEdit, a_system_timer_message_to_the_dialog_confirms_it) {
  CDlgExRouEdit dlg;
  dlg.m_bUseDefault = 0;
  CUiTextLines lines("type 12021 0.6\n");
  TimerResponder responder(lines);
  CUiResponderScope scope(&responder);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(responder.posted);
  EXPECT_DOUBLE_EQ(dlg.m_dRou, 0.6);
}
