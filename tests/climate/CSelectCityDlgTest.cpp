// CSelectCityDlgTest.cpp - the city picker through scripted dialogs on a small weather table:
// the city it opens on, the province and city order, hidden cities, the summary, the user's
// changes, Cancel, and empty or damaged libraries.
#include "CSelectCityDlg.h"

#include "CQxcs.h"
#include "ClimateTestUtil.h"
#include "DbfColumn.h"
#include "WeaTableLayout.h"

#include "base/AdsOut.h"
#include "draftkernel/CodeBase.h"
#include "draftkernel/XDbfTable.h"
#include "ui/CUiResources.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Row {
  const char* province;
  const char* city;
  const char* latitude;  // "v3", °N
  const char* longitude; // "v4", °E
  int show;              // "Bshow"
};

// Table order differs from both the code-page-936 order and the UTF-8 order of the provinces.
const Row kRows[] = {
    {"上海", "上海", "31.1667", "121.4333", 1},
    {"北京", "北京", "39.8", "116.4667", 1},
    {"重庆", "重庆", "29.5833", "106.4667", 1},
    {"广东", "广州", "23.1667", "113.3333", 1},
    {"广东", "隐城", "23.0", "113.0", 0},     // hidden
    {"广东", "深圳", "22.55", "114.1", 1},
    {"广东", "负显", "22.0", "113.5", -1},    // hidden: only values above 0 are listed
    {"广东", "多显", "21.5", "110.0", 2},     // listed
    {"河北", "新城", "39.3333", "115.8333", 1}, // a bare "新城" finds this one
    {"广东", "新城", "22.1", "112.1", 1},
    {"广东", "新城", "22.2", "112.2", 1},       // same full name again: the library indexes this one
    {"湖南", "长沙", "28.2167", "112.9167", 1},
    {"黑龙江", "哈尔滨", "45.75", "126.7667", 1},
    {"安徽", "合肥", "31.8667", "117.2333", 1},
    {"西藏", "隐甲", "29.6667", "91.1333", 0}, // a province that lists no city
    {"西藏", "隐乙", "29.0", "92.0", 0},
};

// What the dialog showed: when it opened and when it closed.
struct Shown {
  std::vector<std::string> provinces, cities;
  std::string province, city, name, latitude, longitude;
};

Shown Snapshot(CSelectCityDlg& dlg) {
  Shown s;
  CListBox& p = dlg.GetProvinceList();
  CListBox& c = dlg.GetCityList();
  for (int i = 0; i < p.GetCount(); ++i)
    s.provinces.push_back(p.GetText(i));
  for (int i = 0; i < c.GetCount(); ++i)
    s.cities.push_back(c.GetText(i));
  s.province = p.GetText(p.GetCurSel());
  s.city = c.GetText(c.GetCurSel());
  s.name = dlg.GetDlgItemText(CSelectCityDlg::IDC_CITY_NAME);
  s.latitude = dlg.GetDlgItemText(CSelectCityDlg::IDC_LATITUDE);
  s.longitude = dlg.GetDlgItemText(CSelectCityDlg::IDC_LONGITUDE);
  return s;
}

class RecordingResponder : public CUiScriptResponder {
public:
  using CUiScriptResponder::CUiScriptResponder;
  void DialogShown(CDialog& dialog) override {
    opened = Snapshot(dynamic_cast<CSelectCityDlg&>(dialog));
    CUiScriptResponder::DialogShown(dialog);
  }
  void DialogClosed(CDialog& dialog, int result) override {
    closed = Snapshot(dynamic_cast<CSelectCityDlg&>(dialog));
    CUiScriptResponder::DialogClosed(dialog, result);
  }
  Shown opened, closed;
};

class CityPicker : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(WriteTable(kRows)); }

  template <std::size_t N> bool WriteTable(const Row (&rows)[N]) { return WriteRows(rows, N); }
  bool WriteRows(const Row* rows, std::size_t n) {
    CodeBase db;
    XDbfTable* t = db.Create(m_install.SysPath("WeaData.dbf"), WeaDataFields());
    if (!t)
      return false;
    for (std::size_t i = 0; i < n; ++i) {
      t->AppendBegin();
      DbfSetText(*t, "v1", rows[i].province);
      DbfSetText(*t, "v2", rows[i].city);
      DbfSetText(*t, "v3", rows[i].latitude);
      DbfSetText(*t, "v4", rows[i].longitude);
      DbfSetInt(*t, "Bshow", rows[i].show);
      t->AppendEnd();
    }
    return t->Close();
  }

  // Runs SelectCity on the name with a script; the record it answers. The command line output of
  // the run is kept in m_output.
  CQxcsItem* Run(const std::string& name, const std::string& script) {
    CUiTextLines lines(script);
    m_responder.emplace(lines);
    CUiResponderScope scope(&*m_responder);
    AdsOutCapture out;
    CQxcsItem* item = SelectCity(name);
    m_output = out.Text();
    EXPECT_EQ(m_responder->Errors(), 0) << script;
    return item;
  }
  CQxcsItem* Record(const char* fullName) { return GetWeaLib().GetItem(std::string(fullName)); }

  TempInstallation m_install;
  std::optional<RecordingResponder> m_responder;
  std::string m_output;
};

TEST_F(CityPicker, opens_on_the_named_city_and_ok_returns_it) {
  struct Case {
    std::string name;
    const char* province;
    const char* city;
    const char* latitude;
    const char* longitude;
    const char* answer; // the full name of the record OK returns
  } cases[] = {
      {"北京-北京", "北京", "北京", "39.80", "116.47", "北京-北京"},
      {"北京", "北京", "北京", "39.80", "116.47", "北京-北京"},       // bare name
      {"新城", "河北", "新城", "39.33", "115.83", "河北-新城"},       // bare name: first in table order
      {"广东-深圳", "广东", "深圳", "22.55", "114.10", "广东-深圳"},
      {"火星", "上海", "上海", "31.17", "121.43", "上海-上海"},       // unknown: the first record
      {"", "上海", "上海", "31.17", "121.43", "上海-上海"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQxcsItem* item = Run(c.name, "OK\n");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item, Record(c.answer));
    const Shown& s = m_responder->opened;
    EXPECT_EQ(s.province, c.province);
    EXPECT_EQ(s.city, c.city);
    EXPECT_EQ(s.name, c.city);
    EXPECT_EQ(s.latitude, c.latitude);
    EXPECT_EQ(s.longitude, c.longitude);
  }
}

TEST_F(CityPicker, provinces_in_code_page_936_byte_order_and_listed_cities_in_table_order) {
  EXPECT_EQ(Run("广东-广州", "Cancel\n"), nullptr);
  const Shown& s = m_responder->opened;
  // GBK bytes: 安徽 B0B2, 北京 B1B1, 广东 B9E3, 河北 BAD3, 黑龙江 BADA, 湖南 BAFE, 上海 C9CF,
  // 西藏 CEF7, 重庆 D6D8 (in UTF-8 order 上海 would come first and 西藏 after 重庆).
  const std::vector<std::string> provinces = {"安徽", "北京", "广东", "河北", "黑龙江", "湖南", "上海", "西藏", "重庆"};
  EXPECT_EQ(s.provinces, provinces);
  // Bshow 0 and -1 are not listed, 1 and 2 are; two rows of one name both stay.
  const std::vector<std::string> cities = {"广州", "深圳", "多显", "新城", "新城"};
  EXPECT_EQ(s.cities, cities);
}

TEST_F(CityPicker, changes_move_the_chosen_city_and_cancel_answers_null) {
  EXPECT_EQ(Run("北京-北京", "select 1122 广东\nselect 1123 1\nOK\n"), Record("广东-深圳"));
  EXPECT_EQ(m_responder->closed.name, "深圳");
  EXPECT_EQ(m_responder->closed.latitude, "22.55");

  // A province change alone takes its first listed city.
  EXPECT_EQ(Run("北京-北京", "select 1122 黑龙江\nOK\n"), Record("黑龙江-哈尔滨"));
  EXPECT_EQ(m_responder->closed.longitude, "126.77");

  // Rows count listed cities only: row 2 of 广东 is 多显, past the hidden 隐城 and 负显.
  EXPECT_EQ(Run("广东-广州", "select 1123 2\nOK\n"), Record("广东-多显"));

  EXPECT_EQ(Run("北京-北京", "select 1122 广东\nselect 1123 1\nCancel\n"), nullptr);
  EXPECT_EQ(Run("北京-北京", "close\n"), nullptr);
  EXPECT_EQ(Run("北京-北京", ""), nullptr) << "a script that ends cancels";
}

TEST_F(CityPicker, the_row_of_the_named_record_itself_is_chosen_among_equal_names) {
  // "广东-新城" names the later of two rows; opening on it and pressing OK keeps that one.
  CQxcsItem* later = Record("广东-新城");
  ASSERT_NE(later, nullptr);
  EXPECT_DOUBLE_EQ(*later->GetRefValue(0), 22.2);
  EXPECT_EQ(Run("广东-新城", "OK\n"), later);
  EXPECT_EQ(m_responder->opened.latitude, "22.20");
}

TEST_F(CityPicker, hidden_cities) {
  // Opened on a hidden city: its province, and the first listed city of it.
  EXPECT_EQ(Run("广东-隐城", "OK\n"), Record("广东-广州"));
  EXPECT_EQ(m_responder->opened.city, "广州");
  EXPECT_EQ(m_responder->opened.name, "广州");

  // A province that lists none keeps the hidden city, with an empty city list.
  EXPECT_EQ(Run("西藏-隐乙", "OK\n"), Record("西藏-隐乙"));
  EXPECT_TRUE(m_responder->opened.cities.empty());
  EXPECT_EQ(m_responder->opened.name, "隐乙");

  // Choosing such a province takes its first city.
  EXPECT_EQ(Run("北京-北京", "select 1122 西藏\nOK\n"), Record("西藏-隐甲"));
  EXPECT_TRUE(m_responder->closed.cities.empty());
  EXPECT_EQ(m_responder->closed.name, "隐甲");
}

TEST_F(CityPicker, the_summary_is_read_only_and_the_template_is_the_modules) {
  CUiTextLines lines("type 1142 别处\nOK\n");
  RecordingResponder responder(lines);
  CUiResponderScope scope(&responder);
  AdsOutCapture quiet;
  EXPECT_EQ(SelectCity("北京"), Record("北京-北京"));
  EXPECT_EQ(responder.Errors(), 1) << "the name field refuses typing";
  EXPECT_EQ(responder.closed.name, "北京");

  const CDialogTemplate* t = CUiResources::Find("ClimateTables", CSelectCityDlg::IDD);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->caption, "地区");
  EXPECT_EQ(t->rect, CRect(0, 0, 306, 378)) << "204 x 252 dialog units";
  EXPECT_EQ(CUiResources::Find("", CSelectCityDlg::IDD), nullptr) << "not a template of the host";
}

TEST_F(CityPicker, an_emptied_first_slot_opens_on_the_first_remaining_city) {
  CQxcs& lib = GetWeaLib();
  ASSERT_EQ(lib.DeleteItem(0), 1); // 上海 leaves the table and its slot empties
  ASSERT_EQ(lib.GetItem(0), nullptr);
  EXPECT_EQ(Run("火星", "OK\n"), Record("北京-北京"));
  EXPECT_EQ(m_responder->opened.province, "北京");
  EXPECT_EQ(m_responder->opened.name, "北京");
}

TEST_F(CityPicker, an_empty_or_missing_library_gives_empty_lists_and_ok_answers_null) {
  g_qel_weather.Unload();
  ASSERT_TRUE(std::remove(m_install.SysPath("WeaData.dbf").c_str()) == 0);
  EXPECT_EQ(Run("北京-北京", "OK\n"), nullptr);
  EXPECT_NE(m_output.find("WeaData.dbf"), std::string::npos) << "the library reports the missing table";
  EXPECT_TRUE(m_responder->opened.provinces.empty());
  EXPECT_TRUE(m_responder->opened.cities.empty());
  EXPECT_EQ(m_responder->opened.name, "");

  g_qel_weather.Unload();
  const Row none[] = {{"x", "x", "0", "0", 1}};
  ASSERT_TRUE(WriteRows(none, 0));
  EXPECT_EQ(Run("北京-北京", "OK\n"), nullptr);
  EXPECT_TRUE(m_responder->opened.provinces.empty());
}

} // namespace
