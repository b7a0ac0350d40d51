// TemplateChoiceDlgTest.cpp - the template choice of the review forms over a standard's "报审表"
// items: the list and its hints, OK and double click, and the three refusals.
#include "forms/CTemplateChoiceDlg.h"

#include "settings/CVesStdSetting.h"
#include "support/ScopedGlobals.h"

#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "platform/office/OfficeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A script responder that notes the hint before every action and at the end.
class HintWatcher : public CUiScriptResponder {
public:
  using CUiScriptResponder::CUiScriptResponder;
  // Reading the hint before the base class hands out the action makes hints[0] the state just
  // after OnInitDialog, and hints[i] the effect of the i-th script line.
  bool NextAction(CDialog& dialog, CUiAction& action) override {
    hints.push_back(dialog.GetDlgItemText(CTemplateChoiceDlg::IDC_HINT));
    return CUiScriptResponder::NextAction(dialog, action);
  }
  std::vector<std::string> hints;
};

class TemplateChoiceDlgTest : public ::testing::Test {
protected:
  // The UTF-8 items are converted to code page 936 and go through a real file into the global
  // standard. A failed ASSERT here ends only this helper, not the test that called it.
  void LoadItems(const std::string& items) {
    const std::string text = "[报审表]\n" + items;
    std::string bytes;
    ASSERT_TRUE(Cp936FromUtf8(text, bytes));
    const std::string path = m_dir.File("t.std");
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(path));
  }
  struct Outcome {
    int result;
    std::string chosen;
    std::vector<std::string> hints;
    std::vector<std::string> boxes;
  };
  // Everything is copied into the Outcome because the dialog, responder and recorder end with this
  // call. Each box shown is also checked for the stop icon, so every test using Run covers that.
  Outcome Run(const char* script) {
    CUiTextLines lines(script);
    HintWatcher responder(lines);
    CUiResponderScope scope(&responder);
    MessageBoxRecorder boxes;
    CTemplateChoiceDlg dlg;
    Outcome o;
    o.result = dlg.DoModal();
    o.chosen = dlg.GetChosenTemplate();
    o.hints = responder.hints;
    for (const MessageBoxCall& call : boxes.Calls()) {
      o.boxes.push_back(call.text);
      EXPECT_EQ(call.type & MB_ICONMASK, MB_ICONSTOP) << call.text;
    }
    return o;
  }

  officetest::TempFolder m_dir;
  // Each test starts from a default-constructed standard; the refusals test relies on this for its
  // empty list.
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet, CVesStdSetting()};
};

// Three ways to write an item: quoted with a hint, bare without a hint, bare with a hint. They are
// entries 0, 1 and 2 of the list.
constexpr const char* kThree = "居住建筑报审表=\"居住报审表.dot\",\"先算能耗\"\n"
                               "公共建筑报审表=公共报审表.xls\n"
                               "节能计算表=计算表.dwg,图纸中填写\n";

} // namespace

TEST_F(TemplateChoiceDlgTest, three_items_first_selected_with_its_hint_and_ok_gives_its_template) {
  LoadItems(kThree);
  const Outcome o = Run("select 1014 1\nselect 1014 2\nselect 1014 0\nOK\n");
  EXPECT_EQ(o.result, IDOK);
  EXPECT_EQ(o.chosen, "居住报审表.dot");
  // Four script lines give at least four notes; the ASSERT guards the indexing below.
  ASSERT_GE(o.hints.size(), 4u);
  EXPECT_EQ(o.hints[0], "提示：先算能耗");
  EXPECT_EQ(o.hints[1], "提示："); // an item without a hint
  EXPECT_EQ(o.hints[2], "提示：图纸中填写");
  EXPECT_EQ(o.hints[3], "提示：先算能耗");
  EXPECT_TRUE(o.boxes.empty());
}

TEST_F(TemplateChoiceDlgTest, double_click_ends_with_that_items_template_and_cancel_chooses_nothing) {
  LoadItems(kThree);
  // The script has no OK line, so IDOK can come only from the double click.
  Outcome o = Run("dblclick 1014 2\n");
  EXPECT_EQ(o.result, IDOK);
  EXPECT_EQ(o.chosen, "计算表.dwg");
  // An entry is selected before Cancel, to show that selecting alone chooses no template.
  o = Run("select 1014 1\nCancel\n");
  EXPECT_EQ(o.result, IDCANCEL);
  EXPECT_EQ(o.chosen, "");
}

TEST_F(TemplateChoiceDlgTest, refusals_keep_the_dialog_open) {
  // No items: the list is empty.
  Outcome o = Run("OK\nCancel\n");
  EXPECT_EQ(o.result, IDCANCEL);
  EXPECT_EQ(o.boxes, std::vector<std::string>{"没有模板可被选择!"});
  EXPECT_EQ(o.hints.front(), "提示：");

  // No selection (cleared by the test's own hand on the list, as a list without a selection).
  LoadItems(kThree);
  // Run builds a plain CTemplateChoiceDlg, so the derived dialogs here need their own responder
  // and recorder.
  CUiTextLines lines("OK\nCancel\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  MessageBoxRecorder boxes;
  struct NoSelection : CTemplateChoiceDlg {
    bool OnInitDialog() override {
      // The base call must come first: it sets up the list whose selection is then cleared.
      CTemplateChoiceDlg::OnInitDialog();
      m_list.SetCurSel(-1);
      return true;
    }
  } dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "没有模板被选择!");

  // A list holding more entries than the standard has items.
  MessageBoxRecorder boxes2;
  // The items are 0 to 2, so entry 3 exists in the list but has no item behind it.
  CUiTextLines lines2("select 1014 3\nOK\nCancel\n");
  CUiScriptResponder responder2(lines2);
  CUiResponderScope scope2(&responder2);
  struct ExtraEntry : CTemplateChoiceDlg {
    bool OnInitDialog() override {
      CTemplateChoiceDlg::OnInitDialog();
      m_list.AddString("多余");
      return true;
    }
  } extra;
  EXPECT_EQ(extra.DoModal(), IDCANCEL);
  ASSERT_EQ(boxes2.Calls().size(), 1u);
  EXPECT_EQ(boxes2.Calls()[0].text, "模板选择不合适!");
  EXPECT_EQ(extra.GetChosenTemplate(), "");
}
