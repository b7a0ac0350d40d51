// CDataExchangeEditTest.cpp - the range check of a double inside a dialog's data exchange.
#include "CDataExchangeEdit.h"
#include "DValidateValue.h"

#include "ui/CDialog.h"
#include "ui/CUiResources.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/DialogDataExchange.h"

#include <gtest/gtest.h>

namespace {

struct RatioDialog : CDialog {
  double ratio = 0.5;
  int after = 1;
  RatioDialog() : CDialog(6000) {}
  void DoDataExchange(CDataExchange* pDX) override {
    DDV_RangeDouble(pDX, 11, ratio, "窗墙比 (0, 0.7]");
    DDX_Text(pDX, 12, after);
  }
};

TEST(CDataExchangeEdit, a_double_out_of_its_range_keeps_the_dialog_open_at_its_control) {
  CDialogTemplate t;
  t.id = 6000;
  t.Add("edit", 11).Add("edit", 12);
  CUiResources::Register("", t);
  // Each run: the ratio typed, whether OK closed the dialog, the prompt's help id (0: none).
  const struct {
    const char* typed;
    bool closes;
    unsigned helpId;
  } cases[] = {{"0.7", true, 0}, {"0.71", false, 0}, {"0", false, 0}, {"abc", false, kPromptEnterNumberId}};
  for (const auto& c : cases) {
    RatioDialog dlg;
    CUiTextLines lines(std::string("type 11 ") + c.typed + "\ntype 12 9\nOK\nbox ok\n");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    MessageBoxRecorder boxes;
    EXPECT_EQ(dlg.DoModal() == IDOK, c.closes) << c.typed;
    EXPECT_EQ(boxes.Calls().size(), c.closes ? 0u : 1u) << c.typed;
    if (!c.closes) {
      EXPECT_EQ(boxes.Calls()[0].helpId, c.helpId) << c.typed;
      EXPECT_EQ(dlg.after, 1) << c.typed << ": the routines after the failed check did not run";
    } else {
      EXPECT_EQ(dlg.ratio, 0.7);
      EXPECT_EQ(dlg.after, 9);
    }
  }
}

} // namespace
