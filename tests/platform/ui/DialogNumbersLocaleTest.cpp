// DialogNumbersLocaleTest.cpp - dialog numbers under a locale that writes a decimal comma: the data
// exchange writes and reads '.' as the decimal point, whatever the machine's locale.
#include "support/DecimalCommaLocale.h"
#include "ui/CDialog.h"
#include "ui/CUiResources.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/DialogDataExchange.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UINT kDlg = 4300;

struct RatioDialog : CDialog {
  double ratio = 0.1; // 0.1 has no exact binary form: written and read back it must stay 0.1
  float height = 2.75f;
  RatioDialog() : CDialog(kDlg) {}
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, 11, ratio);
    DDX_Text(pDX, 12, height);
  }
};

class DialogNumbersUnderDecimalComma : public DecimalCommaLocaleTest {
protected:
  void SetUp() override {
    DecimalCommaLocaleTest::SetUp();
    CDialogTemplate t;
    t.id = kDlg;
    t.caption = "比例";
    t.Add("edit", 11).Add("edit", 12).Add("default", IDOK, "确定").Add("button", IDCANCEL, "取消");
    CUiResources::Register("", t);
  }

  static int Run(RatioDialog& dlg, const std::string& script) {
    CUiTextLines lines(script);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    return dlg.DoModal();
  }
};

TEST_F(DialogNumbersUnderDecimalComma, typed_numbers_read_with_the_decimal_point) {
  RatioDialog dlg;
  MessageBoxRecorder boxes;
  EXPECT_EQ(Run(dlg, "type 11 0.5\ntype 12 1.25\nOK\n"), IDOK);
  EXPECT_EQ(dlg.ratio, 0.5) << "not 0 (stopped at '.') nor 5";
  EXPECT_EQ(dlg.height, 1.25f);
  EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(DialogNumbersUnderDecimalComma, loaded_numbers_come_back_unchanged) {
  // OK without typing: the members were written into the controls and are read back from them.
  RatioDialog dlg;
  MessageBoxRecorder boxes;
  EXPECT_EQ(Run(dlg, "OK\n"), IDOK);
  EXPECT_EQ(dlg.ratio, 0.1);
  EXPECT_EQ(dlg.height, 2.75f);
  EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(DialogNumbersUnderDecimalComma, a_decimal_comma_is_no_number) {
  RatioDialog dlg;
  MessageBoxRecorder boxes;
  EXPECT_EQ(Run(dlg, "type 11 0,5\nOK\n"), IDCANCEL) << "the script ran out after the failed OK";
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].helpId, kPromptParseRealId);
  EXPECT_EQ(dlg.ratio, 0.1);
}

} // namespace
