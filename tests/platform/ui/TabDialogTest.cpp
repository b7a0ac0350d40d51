// TabDialogTest.cpp - the host's tabbed dialog: pages keep the user until their data pass; OK and
// Cancel reach every page.
#include "ui/CAcUiTabChildDialog.h"
#include "ui/CAcUiTabMainDialog.h"
#include "ui/CUiResources.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/DialogDataExchange.h"

#include <gtest/gtest.h>

namespace {

struct CountPage : CAcUiTabChildDialog {
  int count = 1;
  std::string ended;
  explicit CountPage(UINT id) : CAcUiTabChildDialog(id) {}
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, 11, count);
    DDV_MinMaxInt(pDX, count, 1, 9);
  }
  void OnMainDialogOK() override { ended = "ok"; }
  void OnMainDialogCancel() override { ended = "cancel"; }
};

struct Settings : CAcUiTabMainDialog {
  CAcUiTab tab;
  CountPage first{5001}, second{5002};
  Settings() : CAcUiTabMainDialog(5000) {}
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 1087, tab); }
  bool OnInitDialog() override {
    CAcUiTabMainDialog::OnInitDialog();
    SetAcadTabPointer(&tab);
    tab.AddTab(0, "工程信息", 5001, &first);
    tab.AddTab(1, "其他设置", 5002, &second);
    return true;
  }
};

TEST(TabDialog, a_page_keeps_the_user_until_its_data_pass_and_ok_reaches_every_page) {
  for (UINT id : {5000u, 5001u, 5002u}) {
    CDialogTemplate t;
    t.id = id;
    t.caption = "工程设置";
    if (id == 5000)
      t.Add("tab", 1087).Add("default", IDOK, "确定").Add("button", IDCANCEL, "取消");
    else
      t.Add("edit", 11);
    CUiResources::Register("TabModule", t);
  }
  CUiResourceScope resources("TabModule");
  CUiTextLines lines("type 11 12\npage 1\nbox ok\ntype 11 4\npage 1\ntype 11 7\nOK\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  Settings dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(lines.Remaining(), 0u);
  EXPECT_EQ(responder.Errors(), 0);
  EXPECT_EQ(dlg.first.count, 4);
  EXPECT_EQ(dlg.second.count, 7) << "the second page's edit got the last type";
  EXPECT_EQ(dlg.first.ended, "ok");
  EXPECT_EQ(dlg.second.ended, "ok");
}

} // namespace
