// CDlgSelectAbsorbCoTest.cpp - the absorption coefficient picker through scripted dialogs: the
// region filter, the rows taken, tab changes, the remembered tab, the floating link and
// description button, and the refused links and document names.
#include "foundation/CDlgSelectAbsorbCo.h"

#include "app/RouData.h"
#include "library/MapCodeFile.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "support/ScopedGlobals.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

const char* kTable = "// 典型表面\n"
                     "涂料,粗糙,白色,0.5\n"
                     "水泥粉刷,光滑,浅灰,0.56\n"
                     "// 厂商涂料\n"
                     "甲涂料,说明甲,白,0.25,甲厂,www.jia.cn,甲.htm\n"
                     "乙涂料,说明乙,白,0.3,乙厂,https://yi.cn,../../etc/passwd,广东;广西\n"
                     "丙涂料,说明丙,白,0.35,丙厂,file:///etc/passwd,丙.txt,北京\n"
                     "丁涂料,说明丁,白,0.4,丁厂,javascript:alert(1),,全国\n";

class AbsorbPicker : public ::testing::Test {
protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vesk-rou-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    m_dir = tmpl + "/";
    m_root.emplace(m_dir);
    std::filesystem::create_directories(m_dir + "newSTRUCTLIB/反射隔热涂料");
    std::filesystem::create_directories(m_dir + "sys");
    WriteTable(kTable);
  }
  void TearDown() override {
    m_root.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  void WriteTable(const std::string& utf8) {
    std::string table, cp;
    GetRouDataPath(table);
    ASSERT_TRUE(Cp936FromUtf8(utf8, cp));
    ASSERT_TRUE(WriteFileAtomic(m_dir + "plain.txt", cp));
    ASSERT_EQ(MapCodeFile(m_dir + "plain.txt", table + ".target", 1), 1);
  }
  // Runs the picker on `rou` with a script; the picker's answer.
  bool Run(std::string& rou, std::string& desc, const std::string& script) {
    CUiTextLines lines(script);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    AdsOutCapture quiet;
    const bool ok = SelectAbsorbCo(rou, desc);
    EXPECT_EQ(responder.Errors(), 0) << script;
    return ok;
  }

  std::string m_dir;
  std::optional<ScopedAppRoot> m_root;
  ScopedValue<int> m_tab{CDlgSelectAbsorbCo::s_lastTab, 0};
  ScopedValue<std::vector<CRouRow>> m_rows{g_RouRows};
};

TEST_F(AbsorbPicker, the_typical_row_gives_its_coefficient_and_description) {
  std::string rou = "0.70", desc = "旧";
  ASSERT_TRUE(Run(rou, desc, "select 310 0\nOK\n"));
  EXPECT_EQ(rou, "0.50");
  EXPECT_EQ(desc, "涂料-粗糙-白色");

  rou = "0.70", desc = "旧";
  EXPECT_FALSE(Run(rou, desc, "select 310 1\nCancel\n"));
  EXPECT_EQ(rou, "0.70") << "unchanged on cancel";
  EXPECT_EQ(desc, "旧");

  EXPECT_FALSE(Run(rou, desc, "OK\n")) << "no row chosen";
  EXPECT_TRUE(Run(rou, desc, "dblclick 310 1\n")) << "a double click takes the row and closes";
  EXPECT_EQ(rou, "0.56");
}

TEST_F(AbsorbPicker, coatings_are_filtered_by_region_and_the_tab_is_remembered) {
  struct Case {
    std::string rou, afterCancel;
    std::vector<std::string> makers;
  } cases[] = {
      {"0.70", "0.70", {"甲涂料", "乙涂料", "丙涂料", "丁涂料"}},           // no filter: every coating
      {"0.70,广东-广州", "0.70", {"甲涂料", "乙涂料", "丁涂料"}},         // empty, 全国, or holding 广东
      {"0.70,北京", "0.70", {"甲涂料", "丙涂料", "丁涂料"}},
      {"0.70,a,b", "0.70,a,b", {"甲涂料", "乙涂料", "丙涂料", "丁涂料"}},   // three parts: no filter, text kept
  };
  for (const Case& c : cases) {
    std::string rou = c.rou, desc;
    std::vector<std::string> makers;
    CUiTextLines lines("select 308 1\nCancel\n");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    CDlgSelectAbsorbCo* seen = nullptr;
    (void)seen;
    AdsOutCapture quiet;
    EXPECT_FALSE(SelectAbsorbCo(rou, desc));
    EXPECT_EQ(rou, c.afterCancel);
    EXPECT_EQ(CDlgSelectAbsorbCo::s_lastTab, 1) << "the tab used last";
    // The list as shown on reopening (the coating tab comes first now).
    std::string region = c.rou.find(',') != std::string::npos && c.rou != "0.70,a,b" ? c.rou.substr(5, 6) : "";
    CDlgSelectAbsorbCo dlg(region);
    ASSERT_TRUE(dlg.Create(CDlgSelectAbsorbCo::IDD));
    EXPECT_TRUE(dlg.GetPage(1).IsWindowVisible());
    EXPECT_FALSE(dlg.GetPage(0).IsWindowVisible());
    CListCtrl& list = dlg.GetPage(1).GetList();
    for (int i = 0; i < list.GetItemCount(); ++i)
      makers.push_back(list.GetItemText(i, 0));
    EXPECT_EQ(makers, c.makers) << c.rou;
    EXPECT_EQ(list.GetItemText(0, 3), "0.25");
    dlg.DestroyWindow();
    CDlgSelectAbsorbCo::s_lastTab = 0;
  }
}

TEST_F(AbsorbPicker, a_tab_change_clears_the_choice_and_ok_then_answers_false) {
  std::string rou = "0.70", desc;
  EXPECT_FALSE(Run(rou, desc, "select 310 0\nselect 308 1\nOK\n"));
  EXPECT_EQ(rou, "0.70");
  EXPECT_TRUE(Run(rou, desc, "select 312 1\nOK\n")) << "reopened on the coating tab";
  EXPECT_EQ(rou, "0.30");
  EXPECT_EQ(desc, "乙涂料-说明乙-白");
}

TEST_F(AbsorbPicker, the_link_and_description_button_float_on_the_selected_coating) {
  CDlgSelectAbsorbCo::s_lastTab = 1;
  CDlgSelectAbsorbCo dlg;
  AdsOutCapture quiet;
  ASSERT_TRUE(dlg.Create(CDlgSelectAbsorbCo::IDD));
  EXPECT_FALSE(dlg.GetDescriptionButton().IsWindowVisible());
  EXPECT_FALSE(dlg.GetLink().IsWindowVisible());
  EXPECT_FALSE(dlg.GetDlgItem(CDlgSelectAbsorbCo::IDC_SOURCE_NOTE)->IsWindowVisible());

  CListCtrl& list = dlg.GetPage(1).GetList();
  ASSERT_TRUE(list.UserSelect(1));
  EXPECT_TRUE(dlg.GetLink().IsWindowVisible());
  EXPECT_EQ(dlg.GetLink().GetText(), "乙厂");
  EXPECT_EQ(dlg.GetLink().GetURL(), "https://yi.cn");
  ASSERT_TRUE(dlg.GetDescriptionButton().IsWindowVisible());
  CRect button, page, listRect, label;
  dlg.GetDescriptionButton().GetWindowRect(&button);
  dlg.GetPage(1).GetWindowRect(&page);
  list.GetWindowRect(&listRect);
  list.GetItemRect(1, &label, LVIR_LABEL);
  label.OffsetRect(page.left + listRect.left, page.top + listRect.top);
  // The button covers the right end of the first column: 1.2 rows wide, one row high.
  EXPECT_EQ(button, CRect(label.right - static_cast<int>(1.2 * CListCtrl::kRowHeight), label.top, label.right, label.bottom));

  list.SendMessage(WM_MOUSEWHEEL);
  EXPECT_FALSE(dlg.GetDescriptionButton().IsWindowVisible()) << "the wheel moves the rows under it";

  // Links: only http and https open; "www." gets its scheme; other schemes open nothing.
  struct Case {
    int row;
    const char* url;
  } links[] = {{0, "http://www.jia.cn"}, {1, "https://yi.cn"}, {2, ""}, {3, ""}};
  for (const Case& c : links) {
    ASSERT_TRUE(list.UserSelect(c.row));
    EXPECT_EQ(dlg.GetLink().GetURL(), c.url) << c.row;
  }
  dlg.DestroyWindow();
}

TEST_F(AbsorbPicker, description_documents_are_found_beside_the_table_or_in_sys_and_never_outside) {
  ASSERT_TRUE(WriteFileAtomic(m_dir + "newSTRUCTLIB/反射隔热涂料/甲.htm", "<p>甲</p>"));
  ASSERT_TRUE(WriteFileAtomic(m_dir + "sys/丙.txt", "丙"));
  WriteTable(std::string(kTable) + "戊涂料,说明,白,0.2,戊厂,http://w.cn, \\/丙.txt\n"
                                   "己涂料,说明,白,0.2,己厂,http://j.cn,sub/x.htm\n");
  CDlgSelectAbsorbCo::s_lastTab = 1;
  CDlgSelectAbsorbCo dlg;
  AdsOutCapture quiet;
  ASSERT_TRUE(dlg.Create(CDlgSelectAbsorbCo::IDD));
  CListCtrl& list = dlg.GetPage(1).GetList();
  struct Case {
    int row;
    std::string path;
  } cases[] = {
      {0, m_dir + "newSTRUCTLIB/反射隔热涂料/甲.htm"},
      {1, ""},                  // "../../etc/passwd"
      {2, m_dir + "sys/丙.txt"}, // not beside the table: the installation's sys folder
      {3, ""},                  // no document
      {4, m_dir + "sys/丙.txt"}, // leading blanks and separators are dropped
      {5, ""},                  // a sub-folder
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(list.UserSelect(c.row));
    EXPECT_EQ(dlg.DescriptionPath(), c.path) << c.row;
  }
  dlg.DestroyWindow();
}

TEST_F(AbsorbPicker, a_missing_table_gives_empty_lists_and_says_so) {
  std::string table;
  GetRouDataPath(table);
  std::filesystem::remove(table + ".target");
  std::string rou = "0.70", desc;
  CUiTextLines lines("select 308 1\nOK\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  AdsOutCapture out;
  EXPECT_FALSE(SelectAbsorbCo(rou, desc));
  EXPECT_NE(out.Text().find("没有太阳辐射吸收系数数据"), std::string::npos) << out.Text();
  EXPECT_EQ(rou, "0.70");
}

} // namespace
