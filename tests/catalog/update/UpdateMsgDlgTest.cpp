// UpdateMsgDlgTest.cpp - the update question: its answers, the change log read-only, and the edit
// and buttons following a resize.
#include "update/UpdateMsgDlg.h"

#include "ui/CEdit.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include <gtest/gtest.h>

namespace {

// Each case runs the update question modally while a script supplies the answers, then compares
// the result, the error count and the dialog's state. The controls are measured inside
// OnInitDialog, while the dialog is up, and copied to public members for reading after DoModal
// returns.
class ResizedUpdateMsg : public CDlgUpdateMsg {
public:
  CRect edit0, edit1, ok0, ok1, cancel1;
  std::string shown;
  bool readOnly = false;

protected:
  bool OnInitDialog() override {
    CDlgUpdateMsg::OnInitDialog();
    GetDlgItem(IDC_MSG)->GetWindowRect(&edit0);
    GetDlgItem(IDOK)->GetWindowRect(&ok0);
    shown = GetDlgItem(IDC_MSG)->GetText();
    readOnly = dynamic_cast<CEdit*>(GetDlgItem(IDC_MSG))->IsReadOnly();
    // The top left corner stays put while the window grows by 40 and 30, so any change between the
    // paired rectangles comes from the new size alone.
    CRect r;
    GetWindowRect(&r);
    MoveWindow(r.left, r.top, r.Width() + 40, r.Height() + 30);
    GetDlgItem(IDC_MSG)->GetWindowRect(&edit1);
    GetDlgItem(IDOK)->GetWindowRect(&ok1);
    return true;
  }
};

int RunScript(CDlgUpdateMsg& dlg, const std::string& script, int& errors) {
  CUiTextLines lines(script);
  CUiScriptResponder responder(lines);
  // Declared last, so it is destroyed first, before the responder it points to.
  CUiResponderScope scope(&responder);
  const int result = dlg.DoModal();
  errors = responder.Errors();
  return result;
}

TEST(CDlgUpdateMsg, AnswersAndAReadOnlyLogThatFollowsTheSize) {
  int errors = 0;
  CDlgUpdateMsg yes;
  yes.m_strMsg = "r3 新增外墙构造\r\nr2 修正";
  EXPECT_EQ(RunScript(yes, "OK\n", errors), IDOK);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(yes.GetText(), "构造库更新");

  CDlgUpdateMsg no;
  EXPECT_EQ(RunScript(no, "Cancel\n", errors), IDCANCEL);

  ResizedUpdateMsg dlg;
  dlg.m_strMsg = "r3 新增外墙构造";
  // Typing into the log is refused; the dialog still answers.
  EXPECT_EQ(RunScript(dlg, "type 12039 改\nOK\n", errors), IDOK);
  // The refused typing counts as the one error, and the script still goes on to OK.
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(dlg.m_strMsg, "r3 新增外墙构造");
  EXPECT_EQ(dlg.shown, "r3 新增外墙构造");
  EXPECT_TRUE(dlg.readOnly);
  EXPECT_EQ(dlg.edit1.left, dlg.edit0.left);
  EXPECT_EQ(dlg.edit1.top, dlg.edit0.top);
  EXPECT_GT(dlg.edit1.Width(), dlg.edit0.Width());
  // If the edit widens by 40, OK has to shift right by 40, which keeps the gap between them.
  EXPECT_EQ(dlg.edit1.Width() - dlg.edit0.Width(), dlg.ok1.left - dlg.ok0.left);
  EXPECT_EQ(dlg.edit1.Height() - dlg.edit0.Height(), dlg.ok1.top - dlg.ok0.top);
  EXPECT_EQ(dlg.ok1.Width(), dlg.ok0.Width());
}

} // namespace
