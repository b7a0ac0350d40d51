// CMatXZXSDlgTest.cpp - the correction coefficient list: columns and rows from the file, the
// coefficient shown trimmed, bad lines reported, and the chosen row on OK or a double click.
#include "browsers/CMatXZXSDlg.h"
#include "browsers/CModiRef2Dlg.h"

#include "../CatalogFixture.h"

#include "base/AdsOut.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include <gtest/gtest.h>

namespace {

class MatXZXSDlgTest : public CatalogRoot {
protected:
  int RunScript(CDialog& dlg, const std::string& script) {
    CUiTextLines lines(script);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    const int result = dlg.DoModal();
    EXPECT_EQ(responder.Errors(), 0) << script;
    return result;
  }
};

TEST_F(MatXZXSDlgTest, ListFromTheFileAndTheChosenRow) {
  WriteText(m_dir + "/sys/材料修正系数.txt", "序号,材料,修正系数,使用部位,原因\n"
                                              "40,160,60,120,120\n"
                                              "聚苯板,1.200,屋面,受压\n"
                                              "多余,1.1,a,b,c\n"
                                              "岩棉板,1.000,外墙,无\n"
                                              "坏值,一点二,a,b\n");
  AdsOutCapture out;
  CMatXZXSDlg dlg;
  ASSERT_EQ(RunScript(dlg, "select 1000 1\nOK\n"), IDOK);
  EXPECT_EQ(dlg.GetSelectedIndex(), 1);
  ASSERT_EQ(dlg.GetEntries().size(), 2u);
  EXPECT_EQ(dlg.GetEntries()[1].name, "岩棉板");
  EXPECT_EQ(dlg.m_list.GetColumnCount(), 5);
  EXPECT_EQ(dlg.m_list.GetColumnHeading(2), "修正系数");
  EXPECT_EQ(dlg.m_list.GetColumnWidth(1), 160);
  EXPECT_EQ(dlg.m_list.GetItemText(0, 0), "1");
  EXPECT_EQ(dlg.m_list.GetItemText(0, 2), "1.2");
  EXPECT_EQ(dlg.m_list.GetItemText(1, 2), "1");
  EXPECT_EQ(dlg.m_list.GetItemText(1, 4), "无");
  EXPECT_EQ(out.Text(), " 警告：文件 \"材料修正系数.txt\" 第 4 行有错误，忽略该行！\n"
                        " 警告：文件 \"材料修正系数.txt\" 第 6 行有错误，忽略该行！\n");

  CMatXZXSDlg twice;
  ASSERT_EQ(RunScript(twice, "dblclick 1000 0\n"), IDOK);
  EXPECT_EQ(twice.GetSelectedIndex(), 0);

  CMatXZXSDlg none;
  ASSERT_EQ(RunScript(none, "OK\n"), IDOK);
  EXPECT_EQ(none.GetSelectedIndex(), -1);
}

TEST_F(MatXZXSDlgTest, AMissingFileGivesAnEmptyList) {
  CMatXZXSDlg dlg;
  ASSERT_EQ(RunScript(dlg, "OK\n"), IDOK);
  EXPECT_EQ(dlg.m_list.GetColumnCount(), 0);
  EXPECT_EQ(dlg.m_list.GetItemCount(), 0);
  EXPECT_EQ(dlg.GetSelectedIndex(), -1);
}

TEST_F(MatXZXSDlgTest, TheReferencePageDialogShowsTheInstallationsPage) {
  CModiRef2Dlg dlg;
  EXPECT_EQ(RunScript(dlg, "Cancel\n"), IDCANCEL);
  EXPECT_EQ(dlg.m_browser.GetLocationURL(), m_dir + "/sys/template/html/表E06.htm");
  EXPECT_EQ(dlg.GetText(), "修正系数参考");
}

} // namespace
