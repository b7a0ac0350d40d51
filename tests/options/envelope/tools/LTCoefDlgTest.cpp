// LTCoefDlgTest.cpp - the insulation type dialogs of the bridge correction coefficients on fixture
// coefficient files (the coefficients are test data), and the reflective coating switches by rule.
#include "tools/CDlgSetWallAvgKModi.h"
#include "tools/CLTCoefDlg.h"

#include "options/project/OptionsTestSupport.h"

#include "settings/CVesStdSetting.h"

#include "ui/CButton.h"
#include "ui/CUiResources.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"

#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Groups of outside and sandwich insulation only; the sandwich group's two items have two pairs.
const char* kTwoGroups = R"(<?xml version="1.0" encoding="GB2312"?>
<LinearThermalLib Code="3">
  <Group Type="外保温">
    <Item Index="普通窗"><Data Thick="0.45" Tran="1.1"/></Item>
    <Item Index="凸窗"><Data Thick="0.45" Tran="1.2"/></Item>
  </Group>
  <Group Type="夹心保温">
    <Item Index="普通窗"><Data Thick="0.6" Tran="1.3"/><Data Thick="0.8" Tran="1.4"/></Item>
    <Item Index="凸窗"><Data Thick="0.6" Tran="1.5"/><Data Thick="0.8" Tran="1.6"/></Item>
  </Group>
</LinearThermalLib>
)";

// The bay window item has one pair fewer than the ordinary one.
const char* kUnequal = R"(<?xml version="1.0" encoding="GB2312"?>
<LinearThermalLib Code="3">
  <Group Type="内保温">
    <Item Index="普通窗"><Data Thick="0.6" Tran="1.3"/><Data Thick="0.8" Tran="1.4"/></Item>
    <Item Index="凸窗"><Data Thick="0.6" Tran="1.5"/></Item>
  </Group>
</LinearThermalLib>
)";

class CCheckingResponder : public CUiScriptResponder {
public:
  CCheckingResponder(CUiLineSource& lines, std::function<void(CDialog&)> check)
      : CUiScriptResponder(lines), m_check(std::move(check)) {}
  void DialogShown(CDialog& dialog) override {
    if (m_check)
      m_check(dialog);
    CUiScriptResponder::DialogShown(dialog);
  }

private:
  std::function<void(CDialog&)> m_check;
};

// The table's rows as "limit|ordinary|bay".
std::vector<std::string> Rows(CSGrid& grid) {
  std::vector<std::string> rows;
  for (int r = 0; r < grid.GetRowCount(); ++r)
    rows.push_back(grid.GetCellText(r, 0) + "|" + grid.GetCellText(r, 1) + "|" + grid.GetCellText(r, 2));
  return rows;
}

class LTCoef : public ::testing::Test {
protected:
  // A standard naming `coefFile` (empty: none) with the table mode, the file written when given.
  void Standard(const char* coefFile, const char* xml, int tabMode = 1) {
    if (xml)
      m_root.WriteCp936(std::string("sys/std/") + coefFile, xml);
    m_root.WriteCp936("sys/std/lt.std", std::string("[热桥设置]\n线性热桥修正系数文件=") + coefFile +
                                            "\n线性热桥查表=" + std::to_string(tabMode) + "\n");
    ASSERT_TRUE(m_std.LoadFromFile(m_root.File("sys/std/lt.std")));
  }
  // Runs the dialog with the script; `check` sees it once its loop starts.
  template <class Dlg>
  int Run(Dlg& dlg, const std::string& script, const std::function<void(Dlg&)>& check = {}) {
    CUiTextLines lines(script);
    CCheckingResponder responder(lines, [&](CDialog& d) {
      if (check)
        check(dynamic_cast<Dlg&>(d));
    });
    CUiResponderScope scope(&responder);
    AdsOutCapture out;
    return dlg.DoModal();
  }

  void SetUp() override { SetAppRoot(m_root.Path()); }

  CUiResourceScope m_resources{"ProjectOptions"};
  ScopedValue<std::string> m_appRoot{g_sAppRoot};
  ScopedValue<CVesStdSetting> m_global{CVesStdSetting::g_stdSet};
  optionstest::TempFolder m_root;
  CVesStdSetting m_std;
};

TEST_F(LTCoef, combo_offers_the_files_insulation_types_and_the_table_follows_the_choice) {
  Standard("coef.xml", kTwoGroups);
  CLTCoefDlg dlg;
  dlg.m_pStd = &m_std;
  dlg.m_iHeatType = 2;
  std::vector<std::string> opened;
  EXPECT_EQ(Run<CLTCoefDlg>(dlg, "select 10139 外保温\nOK\n",
                            [&](CLTCoefDlg& d) {
                              ASSERT_EQ(d.HeatTypeCombo().GetCount(), 2);
                              EXPECT_EQ(d.HeatTypeCombo().GetLBText(0), "外保温");
                              EXPECT_EQ(d.HeatTypeCombo().GetLBText(1), "夹心保温");
                              EXPECT_EQ(d.HeatTypeCombo().GetCurSel(), 1);
                              opened = Rows(d.Grid());
                            }),
            IDOK);
  EXPECT_EQ(opened, (std::vector<std::string>{"0.60|1.3|1.5", "0.80|1.4|1.6"}));
  EXPECT_EQ(Rows(dlg.Grid()), (std::vector<std::string>{"0.45|1.1|1.2"}));
  EXPECT_EQ(dlg.m_iHeatType, 0);
}

TEST_F(LTCoef, unequal_pair_counts_leave_the_table_empty) {
  Standard("coef.xml", kUnequal);
  CLTCoefDlg dlg;
  dlg.m_pStd = &m_std;
  dlg.m_iHeatType = 1;
  EXPECT_EQ(Run<CLTCoefDlg>(dlg, "OK\n",
                            [&](CLTCoefDlg& d) {
                              EXPECT_EQ(d.HeatTypeCombo().GetCurSel(), 0);
                              EXPECT_EQ(d.Grid().GetRowCount(), 0);
                            }),
            IDOK);
  EXPECT_EQ(dlg.m_iHeatType, 1);
}

// Without a coefficient file nothing can be chosen: OK keeps the type the project had, for both
// dialogs, and a type the file lacks is not selected.
TEST_F(LTCoef, ok_without_a_choice_keeps_the_given_type) {
  for (const bool missingFile : {true, false}) {
    SCOPED_TRACE(missingFile);
    Standard(missingFile ? "none.xml" : "coef.xml", missingFile ? nullptr : kUnequal);
    CLTCoefDlg one;
    one.m_pStd = &m_std;
    one.m_iHeatType = 2;
    EXPECT_EQ(Run<CLTCoefDlg>(one, "OK\n",
                              [&](CLTCoefDlg& d) {
                                EXPECT_EQ(d.HeatTypeCombo().GetCount(), missingFile ? 0 : 1);
                                EXPECT_EQ(d.HeatTypeCombo().GetCurSel(), -1);
                                EXPECT_EQ(d.Grid().GetRowCount(), 0);
                              }),
              IDOK);
    EXPECT_EQ(one.m_iHeatType, 2);
    CLTCoef2Dlg two;
    two.m_pStd = &m_std;
    two.m_iHeatType = 2;
    EXPECT_EQ(Run<CLTCoef2Dlg>(two, "OK\n"), IDOK);
    EXPECT_EQ(two.m_iHeatType, 2);
  }
}

TEST_F(LTCoef, choice_only_dialog_returns_the_type_on_ok_and_nothing_on_cancel) {
  Standard("coef.xml", kTwoGroups, 2);
  for (const bool ok : {true, false}) {
    CLTCoef2Dlg dlg;
    dlg.m_pStd = &m_std;
    dlg.m_iHeatType = 0;
    EXPECT_EQ(Run<CLTCoef2Dlg>(dlg, std::string("select 10139 夹心保温\n") + (ok ? "OK\n" : "Cancel\n")),
              ok ? IDOK : IDCANCEL);
    EXPECT_EQ(dlg.m_iHeatType, ok ? 2 : 0);
  }
}

TEST_F(LTCoef, coating_rules_decide_the_text_and_the_roof_switch) {
  struct Case {
    int rule;
    bool roof;
    const char* text;
  };
  const Case cases[] = {
      {0, false, ""},
      {1, false, "渝建发[2008]161号文件的第六条规定"},
      {2, false, "《居住建筑节能设计标准》(DG/TJ08-205-2008 )第A.0.1条"},
      {3, false, "《浙江省居住建筑节能设计标准》(DB33/1015-2010)第4.2.11条"},
      {4, false, "《居住建筑节能设计标准》(DGJ08-205-2011)附录A"},
      {5, true, "《广西建筑反射隔热涂料应用技术规程》第4.2.4条"},
      {6, true, "广西《建筑用反射隔热涂料应用技术规程》第4.2.5条"},
      {7, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    m_std.SetHeatReflectModiMode(c.rule);
    CDlgSetWallAvgKModi dlg(nullptr, &m_std);
    dlg.m_iWall = 0;
    dlg.m_iRoof = 1;
    bool roofEnabled = false;
    std::string shown;
    EXPECT_EQ(Run<CDlgSetWallAvgKModi>(dlg, "check 10102 1\nOK\n",
                                       [&](CDlgSetWallAvgKModi& d) {
                                         roofEnabled = d.GetDlgItem(10103)->IsWindowEnabled();
                                         shown = d.GetDlgItemText(10114);
                                       }),
              IDOK);
    EXPECT_EQ(shown, c.text);
    EXPECT_EQ(roofEnabled, c.roof);
    EXPECT_EQ(dlg.m_iWall, 1);
    EXPECT_EQ(dlg.m_iRoof, c.roof ? 1 : 0);
  }
  // Without a standard given the applied one counts; Cancel hands nothing back.
  CVesStdSetting::g_stdSet.SetHeatReflectModiMode(5);
  CDlgSetWallAvgKModi dlg;
  dlg.m_iWall = 1;
  dlg.m_iRoof = 1;
  EXPECT_EQ(Run<CDlgSetWallAvgKModi>(dlg, "check 10102 0\ncheck 10103 0\nCancel\n"), IDCANCEL);
  EXPECT_EQ(dlg.m_iWall, 1);
  EXPECT_EQ(dlg.m_iRoof, 1);
  EXPECT_EQ(dlg.m_sRule, "《广西建筑反射隔热涂料应用技术规程》第4.2.4条");
}

} // namespace
