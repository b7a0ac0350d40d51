// GuizhouDialogsTest.cpp - the dialogs of the Guizhou rule set through scripted answers: the city
// weather dialog on a copy of the weather table (add, modify, delete, the radiation button, QXCS
// unloading the library), the solar radiation viewer on a fixture table and the about box's links.
#include "CGZBBXXDlg.h"
#include "CGZSolarDlg.h"
#include "CWeathParmDialog.h"

#include "ProvincialTestUtil.h"
#include "support/ScopedGlobals.h"

#include "CQxcs.h"
#include "CQxcsItem.h"

#include "ui/CUiResources.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The shipped weather table leaves the transparency grade empty: the grade edit's own check (1 to
// 6) refuses it until one is typed, so the scripts type one first.
constexpr const char* kGrade = "type 1111 4\n";

int RunScript(CDialog& dlg, const std::string& script) {
  CUiTextLines lines(script);
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  CUiResourceScope resources("HighlandRulesTests");
  return dlg.DoModal();
}

class WeatherDialog : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::copy_file((std::string(VESK_SOURCE_DIR) + "/data/sys/WeaData.dbf"), m_inst.Sys("WeaData.dbf"));
    ASSERT_GT(m_lib.Load(m_inst.Sys("WeaData.dbf")), 0);
    m_dlg.m_pQxcs = &m_lib;
  }
  // The first city of a province in table order.
  CQxcsItem* FirstCity(const std::string& province) const {
    for (int i = 0; i < m_lib.GetItemCount(); ++i)
      if (CQxcsItem* item = m_lib.GetItem(i); item && item->m_sProvince == province)
        return item;
    return nullptr;
  }

  provtest::ScratchInstall m_inst;
  CQxcs m_lib;
  CWeathParmDialog m_dlg;
};

TEST_F(WeatherDialog, AddingAnExistingCityIsRefused) {
  MessageBoxRecorder boxes;
  const int count = m_lib.GetItemCount();
  m_dlg.m_sSelectCity = "贵州-贵阳";
  EXPECT_EQ(RunScript(m_dlg, kGrade + std::string("press 1049\nOK\n")), IDOK);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "城市'贵州-贵阳'已经存在!");
  EXPECT_EQ(m_lib.GetItemCount(), count);
}

TEST_F(WeatherDialog, ANewCityCarriesTheFirstCityOrientationValuesAndIsTheUsers) {
  MessageBoxRecorder boxes;
  m_dlg.m_sSelectCity = "贵州-贵阳";
  EXPECT_EQ(RunScript(m_dlg, kGrade + std::string("type 1064 新城\ntype 1055 26.1\npress 1049\nOK\n")), IDOK);
  EXPECT_TRUE(boxes.Calls().empty());
  CQxcsItem* added = m_lib.GetItem(std::string("贵州-新城"));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->m_sRecordStyle, "User");
  EXPECT_DOUBLE_EQ(added->GetValue("v3"), 26.1);
  const CQxcsItem* first = FirstCity("贵州");
  ASSERT_NE(first, nullptr);
  for (int v : {CQxcsItem::VE, CQxcsItem::VN, CQxcsItem::VNE, CQxcsItem::VNW, CQxcsItem::VS, CQxcsItem::VSE,
                CQxcsItem::VSW, CQxcsItem::VW})
    EXPECT_EQ(added->m_dValue[v], first->m_dValue[v]) << v;
  EXPECT_NE(m_dlg.FindCityNode("贵州-新城"), nullptr);
  // The table itself holds it: a fresh library reads it back.
  CQxcs again;
  ASSERT_GT(again.Load(m_inst.Sys("WeaData.dbf")), 0);
  EXPECT_GE(again.ExistsCity("贵州", "新城"), 1);
}

TEST_F(WeatherDialog, RadiationButtonOnlyForGuizhouAndEditButtonsOnlyForUserCities) {
  CQxcsItem* hunan = FirstCity("湖南");
  ASSERT_NE(hunan, nullptr);
  struct Case {
    std::string select;
    bool radiation, editable;
  } cases[] = {{"贵州-贵阳", true, false}, {hunan->GetFullCityName(), false, false}};
  // The state of the buttons once the dialog has opened with the city selected.
  struct Probe : CWeathParmDialog {
    bool radiation = false, enabled = false, modify = true, remove = true;
    bool OnInitDialog() override {
      CWeathParmDialog::OnInitDialog();
      radiation = GetDlgItem(IDC_RADIATION)->IsWindowVisible();
      enabled = GetDlgItem(IDC_RADIATION)->IsWindowEnabled();
      modify = m_btnModify.IsWindowEnabled();
      remove = m_btnDelete.IsWindowEnabled();
      return true;
    }
  };
  for (const Case& c : cases) {
    Probe dlg;
    dlg.m_pQxcs = &m_lib;
    dlg.m_sSelectCity = c.select;
    RunScript(dlg, "Cancel\n");
    EXPECT_EQ(dlg.radiation, c.radiation) << c.select;
    EXPECT_EQ(dlg.enabled, c.radiation) << c.select;
    EXPECT_EQ(dlg.modify, c.editable) << c.select;
    EXPECT_EQ(dlg.remove, c.editable) << c.select;
  }
}

TEST_F(WeatherDialog, ModifyingAMissingCityIsRefusedAndDeletingSelectsTheSibling) {
  MessageBoxRecorder boxes;
  m_dlg.m_sSelectCity = "贵州-贵阳";
  // Two cities of the user's, then the first renamed in the edit box and modified, then deleted.
  const std::string g = kGrade;
  const std::string script = g + "type 1064 甲城\npress 1049\ntype 1064 乙城\npress 1049\n" +
                             "select 1024 贵州/甲城\n" + g + "type 1064 丙城\npress 1050\n" +
                             "select 1024 贵州/乙城\nselect 1024 贵州/甲城\n" + g + "type 1057 900\npress 1050\n" +
                             "select 1024 贵州/甲城\n" + g + "press 1062\nOK\n";
  EXPECT_EQ(RunScript(m_dlg, script),
            IDOK);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "城市'贵州-丙城'不存在!");
  EXPECT_EQ(m_lib.GetItem(std::string("贵州-丙城")), nullptr);
  EXPECT_EQ(m_lib.GetItem(std::string("贵州-甲城")), nullptr) << "deleted";
  EXPECT_EQ(m_lib.ExistsCity("贵州", "甲城"), 0);
  EXPECT_EQ(m_dlg.FindCityNode("贵州-甲城"), nullptr);
  ASSERT_NE(m_lib.GetItem(std::string("贵州-乙城")), nullptr);
  EXPECT_EQ(m_dlg.m_sCity, "乙城") << "the next sibling is selected and shown";
}

// The only city of a province deleted: the province stays, delete and modify are disabled.
TEST_F(WeatherDialog, DeletingTheOnlyCityOfAProvinceKeepsTheProvince) {
  auto* only = new CQxcsItem();
  only->m_sProvince = "测试省";
  only->m_sCity = "甲城";
  only->m_sRecordStyle = "User";
  only->m_iTransparent = 4;
  if (m_lib.InsertItem(only) < 0) {
    delete only;
    FAIL() << "the fixture city was not added";
  }
  struct Probe : CWeathParmDialog {
    bool deleteOn = true, modifyOn = true, provinceStays = false;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override {
      const bool done = CWeathParmDialog::OnCommand(wParam, lParam);
      if (LOWORD(wParam) == IDC_DELETE) {
        deleteOn = m_btnDelete.IsWindowEnabled();
        modifyOn = m_btnModify.IsWindowEnabled();
        HTREEITEM province = FindProvinceNode("测试省");
        provinceStays = province != nullptr && m_tree.GetItemText(province) == "测试省" &&
                        m_tree.GetChildItem(province) == nullptr;
      }
      return done;
    }
  } dlg;
  dlg.m_pQxcs = &m_lib;
  dlg.m_sSelectCity = "测试省-甲城";
  MessageBoxRecorder boxes;
  EXPECT_EQ(RunScript(dlg, "press 1062\nCancel\n"), IDCANCEL);
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(m_lib.ExistsCity("测试省", "甲城"), 0);
  EXPECT_TRUE(dlg.provinceStays);
  EXPECT_EQ(dlg.FindCityNode("测试省-甲城"), nullptr);
  EXPECT_FALSE(dlg.deleteOn);
  EXPECT_FALSE(dlg.modifyOn);
  EXPECT_EQ(dlg.m_sCity, "");
}

TEST_F(WeatherDialog, WithoutALibraryTheDialogSaysSo) {
  MessageBoxRecorder boxes;
  CWeathParmDialog dlg;
  EXPECT_EQ(RunScript(dlg, "Cancel\n"), IDCANCEL);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "未正确初始化");
}

TEST(GuizhouSolarDialog, TheGridShowsTheTableAtTheLatitude) {
  provtest::ScratchInstall inst;
  // Latitudes 25 and 27: value 100 c + 10 o + h + (2 at 27), so 26.58 reads 1.58 more.
  std::string text;
  const char* cats[] = {"Tol", "WinZ", "WinS"};
  const char* keys[] = {"S", "SE", "E", "NE", "N", "H"};
  for (int c = 0; c < 3; ++c)
    for (int lat : {25, 27}) {
      text += StrFormatC("[%s-%d-4]\n", cats[c], lat);
      for (int k = 0; k < 6; ++k) {
        text += std::string(keys[k]) + "=";
        for (int h = 6; h <= 18; ++h)
          text += StrFormatC(h == 6 ? "%g" : ",%g", 100.0 * (c + 1) + 10 * k + h + (lat == 27 ? 2 : 0));
        text += "\n";
      }
    }
  inst.Write("SunRadGZ.ini", text);
  CGZSolarDlg dlg;
  EXPECT_EQ(RunScript(dlg, "press 5004\nOK\n"), IDOK);
  EXPECT_EQ(dlg.m_sLatitude, "26.58");
  EXPECT_DOUBLE_EQ(dlg.m_grid.GetLatitude(), 26.58);
  EXPECT_EQ(dlg.m_iRadio, 1);
  EXPECT_EQ(dlg.m_grid.m_iShowCat, 1);
  // South (row 0) at 12 h of the direct category: 200 + 12 + 1.58, shown "%.0f".
  EXPECT_NEAR(dlg.m_grid.m_fValues[1][0][6], 213.58, 1e-3);
  EXPECT_EQ(dlg.m_grid.GetCellText(0, 7), "214");
  EXPECT_EQ(dlg.m_grid.GetCellText(0, 0), "S ");
  EXPECT_EQ(dlg.m_grid.GetCellText(8, 0), "H ");
  EXPECT_EQ(dlg.m_grid.GetColumnCount(), 14);
  // Latitudes outside 0..90 are refused.
  for (double bad : {0.0, 90.0, -5.0, 120.0})
    EXPECT_FALSE(dlg.m_grid.SetLatitude(bad)) << bad;
  EXPECT_DOUBLE_EQ(dlg.m_grid.GetLatitude(), 26.58);
}

TEST(GuizhouAboutBox, MailLinksGetTheMailtoPrefixOnce) {
  for (int round = 0; round < 2; ++round) {
    CGZBBXXDlg dlg;
    EXPECT_EQ(RunScript(dlg, "OK\n"), IDOK);
    EXPECT_EQ(dlg.GetText(), "关于贵州居建");
    EXPECT_EQ(dlg.m_links[3].GetURL(), "mailto:support@vesk.example.org");
    EXPECT_EQ(dlg.m_links[4].GetURL(), "mailto:feedback@vesk.example.org");
    EXPECT_EQ(dlg.m_links[0].GetURL().rfind("https://", 0), 0u);
  }
}

// QXCS opens the dialog on the library and unloads the library afterwards, however it was closed.
TEST(GuizhouWeatherCommand, TheLibraryIsUnloadedAfterTheDialog) {
  provtest::ScratchInstall inst;
  std::filesystem::copy_file((std::string(VESK_SOURCE_DIR) + "/data/sys/WeaData.dbf"), inst.Sys("WeaData.dbf"));
  ASSERT_TRUE(ReloadWeaLib(inst.Sys("WeaData.dbf")));
  int cities = -1;
  struct Seen : CUiScriptResponder {
    using CUiScriptResponder::CUiScriptResponder;
    int* cities = nullptr;
    void DialogShown(CDialog& dialog) override {
      if (auto* dlg = dynamic_cast<CWeathParmDialog*>(&dialog); dlg && dlg->m_pQxcs)
        *cities = dlg->m_pQxcs->GetItemCount();
      CUiScriptResponder::DialogShown(dialog);
    }
  };
  CUiTextLines lines("Cancel\n");
  Seen responder(lines);
  responder.cities = &cities;
  {
    CUiResponderScope scope(&responder);
    RunWeatherParamCommand();
  }
  EXPECT_GT(cities, 0) << "the dialog had the library";
  EXPECT_FALSE(WeaLibHasLoaded());
}

} // namespace
