// BasicInfoReportTest.cpp - the basic information written into a fixture template that holds the
// bookmarks by name: each value against its source, the wildcard names, the calculation basis and
// names this writer does not know left as the template has them.
#include "report/CBasicInfoReport.h"
#include "report/CEnergyReport.h"

#include "core/model/QuantityFixture.h"
#include "core/rules/ItemTestUtil.h"
#include "report/writer/WriterTestSupport.h"

#include "report/ReportSupport.h"

#include "app/CurWorkSet.h"
#include "rules/items/CRShapeCoefItem.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/COutWeaData.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "support/ScopedGlobals.h"

#include "base/StrFormat.h"

#include "draftkernel/SGlobalSetting.h"
#include "office/DatePicture.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/WordSelection.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "settings/CQxcsItemEx.h"

#include "CQxcs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

using writertest::TempFolder;

namespace {

const char* const kNames[] = {"项目名称", "工程名称", "工程地点", "设计编号", "建设单位", "设计单位", "北向角度",
                              "地上建筑面积", "地下建筑面积", "建筑面积", "地区", "计算依据", "软件中文名称2",
                              "软件英文名称", "设计建筑别名1", "无此名", "鉴定情况", "英文产品名称", "外墙面积"};

// A template with one paragraph "name：[name]" per bookmark, the bookmark over "[name]".
std::string MakeTemplate(const TempFolder& dir) {
  office::WordApp app;
  auto doc = app.AddDocument();
  office::Selection& sel = doc->GetSelection();
  for (const char* name : kNames) {
    sel.TypeText(std::string(name) + "：");
    const size_t at = sel.Start();
    sel.TypeText(std::string("[") + name + "]");
    doc->AddBookmark(name, doc->MakeRange(at, sel.Start()));
    sel.TypeText("\n");
  }
  doc->SaveAs(dir.File("基本信息.dotx"), 1);
  return dir.File("基本信息.dotx");
}

class BasicInfoReportTest : public writertest::WriterTest {
protected:
  void SetUp() override {
    WriterTest::SetUp();
    CCurEnvSetting& env = GetCurEnvSetting();
    m_saved = {env.GetPrjName(0), env.GetAddress(), env.GetOwner(), env.GetDesigner(), env.GetCity()};
    m_angle = env.GetAngle();
    env.SetPrjName("测试项目");
    env.SetAddress("编号-7");
    env.SetOwner("甲方");
    env.SetDesigner("设计院");
    env.SetCityText("北京-北京");
    env.SetAngle(0.5);
  }
  void TearDown() override {
    CCurEnvSetting& env = GetCurEnvSetting();
    env.SetPrjName(m_saved[0].c_str());
    env.SetAddress(m_saved[1].c_str());
    env.SetOwner(m_saved[2].c_str());
    env.SetDesigner(m_saved[3].c_str());
    env.SetCityText(m_saved[4]);
    env.SetAngle(m_angle);
    WriterTest::TearDown();
  }
  std::string Mark(office::Document& doc, const char* name) { return doc.BookmarkRange(name).Text(); }

  TempFolder m_dir;
  std::vector<std::string> m_saved;
  double m_angle = 0.0;
};

} // namespace

TEST_F(BasicInfoReportTest, bookmarks_take_their_values_by_name) {
  CReportRule rule;
  LoadItems("REFDOC1 = \"《甲标准》\"; REFDOC2 = \"《乙标准》\";\nITEM Plain \"甲\" { }\n");
  QuantityBuilding qb;
  CEnergyReport report(&qb.Building(), &rule, 0);
  ASSERT_TRUE(report.m_writer.Open(MakeTemplate(m_dir)));
  CBasicInfoReport(report).FillBookmarks();
  office::Document& doc = *report.m_writer.GetDocument();
  EXPECT_EQ(Mark(doc, "项目名称"), "测试项目");
  EXPECT_EQ(Mark(doc, "工程名称"), "测试项目");
  EXPECT_EQ(Mark(doc, "工程地点"), "北京-北京");
  EXPECT_EQ(Mark(doc, "设计编号"), "编号-7");
  EXPECT_EQ(Mark(doc, "建设单位"), "甲方");
  EXPECT_EQ(Mark(doc, "设计单位"), "设计院");
  EXPECT_EQ(Mark(doc, "北向角度"), "29"); // 0.5 rad = 28.65°
  // Areas as the model gives them with the standard's area flags cleared, to the hundredth of a m²
  // the building-data command prints.
  double above = 0.0, under = 0.0;
  qb.Building().CalBudArea(above, under);
  EXPECT_EQ(Mark(doc, "地上建筑面积"), StrFormat("%.2f", above));
  EXPECT_EQ(Mark(doc, "建筑面积"), StrFormat("%.2f", above + under));
  EXPECT_EQ(Mark(doc, "地区").rfind(CVesStdSetting::g_stdSet.IsPublicBldg() ? "公共建筑" : "居住建筑", 0), 0u);
  EXPECT_EQ(Mark(doc, "软件中文名称2"), archSet.m_sNameCn);
  EXPECT_EQ(Mark(doc, "软件英文名称"), archSet.m_sNameEn); // "*" matches nothing too
  EXPECT_EQ(Mark(doc, "设计建筑别名1"), "[设计建筑别名1]"); // outside label mode not an alias
  EXPECT_EQ(Mark(doc, "无此名"), "[无此名]");
  // Review-form keywords answered by the keyword resolver.
  EXPECT_EQ(Mark(doc, "英文产品名称"), archSet.m_sNameEn);
  EXPECT_EQ(Mark(doc, "外墙面积"), StrFormat("%.2f", qb.Building().CalEnvelopArea(-1)));
  if (CVesStdSetting::g_stdSet.GetAppraisal().empty()) {
    EXPECT_EQ(Mark(doc, "鉴定情况"), "[鉴定情况]");
  }
  const std::string text = doc.Text();
  EXPECT_NE(text.find("1. 《甲标准》\r2. 《乙标准》"), std::string::npos) << text;
}

namespace {

// The project's climate city and city text for a test, restored after.
class ClimateCityScope {
public:
  ClimateCityScope(const char* province, const char* city, const char* cityText) {
    CCurEnvSetting& env = GetCurEnvSetting();
    m_province = env.GetQXCS().m_sProvince;
    m_city = env.GetQXCS().m_sCity;
    m_text = env.GetCity();
    env.GetQXCS().m_sProvince = province;
    env.GetQXCS().m_sCity = city;
    env.SetCityText(cityText);
  }
  ~ClimateCityScope() {
    CCurEnvSetting& env = GetCurEnvSetting();
    env.GetQXCS().m_sProvince = m_province;
    env.GetQXCS().m_sCity = m_city;
    env.SetCityText(m_text);
  }

private:
  std::string m_province, m_city, m_text;
};

std::string Group(const std::string& province, const std::vector<std::string>& cities, const std::string& coefs) {
  std::string x = "<ModCoefGroup><CityList Province=\"" + province + "\">";
  for (const std::string& c : cities)
    x += "<City>" + c + "</City>";
  return x + "</CityList>" + coefs + "</ModCoefGroup>";
}

std::string Coef(const char* name, const char* value) {
  return std::string("<ModCoef Name=\"") + name + "\" Value=\"" + value + "\"/>";
}

} // namespace

TEST(SolarRadiationCoefs, groups_match_by_province_and_city_and_later_groups_overwrite) {
  ClimateCityScope scope("北京", "北京", "北京-北京");
  const struct {
    const char* what;
    std::string groups;
    bool loaded;
    std::vector<std::string> values; // up, S, N, E, W
  } cases[] = {
      {"empty province without cities matches every project", Group("", {}, Coef("iUp", "180.5") + Coef("is", "95")),
       true, {"180.5", "95", "", "", ""}},
      {"empty province with the project's city text", Group("", {"北京-北京"}, Coef("iN", "40")), true,
       {"", "", "40", "", ""}},
      {"empty province with another city", Group("", {"天津-天津"}, Coef("iN", "40")), false, {"", "", "", "", ""}},
      {"the province without cities matches its every city", Group("北京", {}, Coef("IE", "70") + Coef("iW", "71")),
       true, {"", "", "", "70", "71"}},
      {"another province", Group("河北", {}, Coef("iE", "70")), false, {"", "", "", "", ""}},
      {"province and the climate city", Group("北京", {"北京"}, Coef("iS", "1")), true, {"", "1", "", "", ""}},
      {"a later group overwrites what it names",
       Group("", {}, Coef("iUp", "1") + Coef("iS", "2")) + Group("北京", {}, Coef("iS", "3") + Coef("iX", "9")), true,
       {"1", "3", "", "", ""}},
  };
  for (const auto& c : cases) {
    TempFolder root;
    std::filesystem::create_directories(root.File("sys/std"));
    ASSERT_TRUE(WriteFileAtomic(root.File("sys/std/居建采暖（默认）.hcr"),
                                "<QHeatSetings><ModCoefGroupList>" + c.groups + "</ModCoefGroupList></QHeatSetings>"));
    const std::string was = g_sAppRoot;
    SetAppRoot(root.Path());
    CSolarRadiationCoefs coefs;
    EXPECT_EQ(coefs.Load(), c.loaded) << c.what;
    EXPECT_EQ((std::vector<std::string>{coefs.m_sUp, coefs.m_sS, coefs.m_sN, coefs.m_sE, coefs.m_sW}), c.values) << c.what;
    // Read once: a second call answers from the state, even when the file has gone.
    std::filesystem::remove(root.File("sys/std/居建采暖（默认）.hcr"));
    EXPECT_EQ(coefs.Load(), c.loaded) << c.what;
    SetAppRoot(was);
  }
}

TEST(SolarRadiationCoefs, the_settings_file_follows_the_template_name_else_the_default) {
  TempFolder root;
  std::filesystem::create_directories(root.File("sys/std"));
  ASSERT_TRUE(WriteFileAtomic(root.File("sys/std/耗热量.hcr"), "<QHeatSetings/>"));
  const std::string was = g_sAppRoot;
  SetAppRoot(root.Path());
  EXPECT_EQ(CSolarRadiationCoefs::FindSettingsFile("耗热量.xls"), ResolvePath("sys/std/耗热量.hcr"));
  EXPECT_EQ(CSolarRadiationCoefs::FindSettingsFile("耗热量.XLT"), ResolvePath("sys/std/耗热量.hcr"));
  EXPECT_EQ(CSolarRadiationCoefs::FindSettingsFile("其他.xls"), ""); // no default file either
  EXPECT_EQ(CSolarRadiationCoefs::FindSettingsFile("../../耗热量.xls"), "");
  ASSERT_TRUE(WriteFileAtomic(root.File("sys/std/居建采暖（默认）.hcr"), "damaged <"));
  EXPECT_EQ(CSolarRadiationCoefs::FindSettingsFile("其他.xls"), ResolvePath("sys/std/居建采暖（默认）.hcr"));
  CSolarRadiationCoefs coefs; // a damaged file: nothing read, the state says so
  EXPECT_FALSE(coefs.Load());
  EXPECT_EQ(coefs.m_state, -1);
  SetAppRoot(was);
}

TEST_F(BasicInfoReportTest, the_guangdong_form_writes_its_fixed_list) {
  TempFolder dir;
  office::WordApp app;
  auto doc = app.AddDocument();
  office::Selection& sel = doc->GetSelection();
  for (const char* name : {"软件全称", "项目地址", "设计编号", "工程名称", "北向角度", "地上建筑面积", "无此名"}) {
    const size_t at = sel.Start();
    sel.TypeText(std::string("[") + name + "]");
    doc->AddBookmark(name, doc->MakeRange(at, sel.Start()));
    sel.TypeText("\n");
  }
  doc->SaveAs(dir.File("广东.dotx"), 1);
  CReportRule rule;
  QuantityBuilding qb;
  CEnergyReport report(&qb.Building(), &rule, 0);
  ASSERT_TRUE(report.m_writer.Open(dir.File("广东.dotx")));
  CBasicInfoReport(report).WriteGuangdong(); // bookmarks the template lacks are passed over
  office::Document& out = *report.m_writer.GetDocument();
  EXPECT_EQ(Mark(out, "软件全称"), "凯沃" + archSet.m_sNameCn + archSet.m_sNameEn);
  EXPECT_EQ(Mark(out, "项目地址"), "编号-7");
  EXPECT_EQ(Mark(out, "设计编号"), "编号-7");
  EXPECT_EQ(Mark(out, "工程名称"), "测试项目");
  EXPECT_EQ(Mark(out, "北向角度"), "29");
  EXPECT_EQ(Mark(out, "无此名"), "[无此名]");
}

namespace {

// A template with one bookmark per name, each over "[name]".
std::string MakeTemplateOf(const TempFolder& dir, const std::vector<std::string>& names) {
  office::WordApp app;
  auto doc = app.AddDocument();
  office::Selection& sel = doc->GetSelection();
  for (const std::string& name : names) {
    sel.TypeText(name + "：");
    const size_t at = sel.Start();
    sel.TypeText("[" + name + "]");
    doc->AddBookmark(name, doc->MakeRange(at, sel.Start()));
    sel.TypeText("\n");
  }
  doc->SaveAs(dir.File("全部.dotx"), 1);
  return dir.File("全部.dotx");
}

// A report over a building of two storeys above ground and a basement, with a working set of its
// own as the current one.
class BasicInfoWorkSetTest : public writertest::WriterTest {
protected:
  void SetUp() override {
    WriterTest::SetUp();
    m_previous = GetCurWorkSet();
    SetCurWorkSet(&m_ws);
    m_qb.Building().SetWorkSet(&m_ws);
    m_qb.AddStorey(1, 1, 0.0, 3.0);
    m_qb.AddStorey(2, 1, 3.0, 3.3);
    m_qb.AddStorey(-1, 1, -2.8, 2.8);
    CCurEnvSetting& env = m_ws.m_curEnvSetting;
    env.SetPrjName("住宅楼");
    env.SetAddress("设-12");
    env.SetOwner("业主");
    env.SetDesigner("设计者");
    env.SetCityText("北京-北京");
    env.SetAngle(-0.25);
    env._SetWallAbsorbCo(0.7);
    env._SetRoofAbsorbCo(0.65);
    m_ws.SetActiveBldFlg(2);
    m_ws.SetEnclSeriesFlg(1);
    m_ws.SetFrameType("剪力墙结构");
  }
  void TearDown() override {
    SetCurWorkSet(m_previous);
    veskSet.SetTARN(m_tarn);
    office::SetClock({});
    WriterTest::TearDown();
  }
  std::string Mark(office::Document& doc, const std::string& name) { return doc.BookmarkRange(name).Text(); }

  TempFolder m_dir;
  TWorkSet m_ws;
  TWorkSet* m_previous = nullptr;
  QuantityBuilding m_qb;
  int m_tarn = veskSet.IsTARN();
};

} // namespace

// Every name of the table on one template: each value against its own source, the date under a
// fixed clock, the wildcard names, and the names nothing answers left as the template has them.
TEST_F(BasicInfoWorkSetTest, every_bookmark_of_the_table_against_its_source) {
  const std::vector<std::string> names = {
      "软件全称", "软件版本", "地区", "项目名称", "设计编号", "建设单位", "设计单位", "报告日期", "地理位置",
      "工程地点", "工程名称", "建筑主被动类型", "围护结构系列类型", "气候分区", "北向角度", "结构类型", "外墙ρ",
      "屋顶ρ", "地上建筑面积", "地下建筑面积", "地上建筑高度", "地下建筑高度", "地上建筑层数", "地下建筑层数",
      "建筑面积", "建筑体积", "建筑体积1", "外表面积", "外表面积1", "经度", "纬度", "海拔", "水平太阳辐射平均强度",
      "西向太阳辐射平均强度", "计算依据", "设计建筑别名", "参照建筑别名2", "软件中文名称", "软件英文名称x", "未知关键字"};
  ScopedAppRoot root(m_dir.Path()); // no heat-calculation settings here
  office::SetClock([] { return office::CivilDate{2026, 7, 9}; });
  CReportRule rule;
  LoadItems("REFDOC1 = \"《甲》\";\nITEM Plain \"甲\" { }\n");
  SEBuilding& b = m_qb.Building();
  for (const int label : {0, 1}) {
    SCOPED_TRACE(label);
    veskSet.SetTARN(label);
    CEnergyReport report(&b, &rule, 0);
    report.m_bPerformance = true;
    ASSERT_TRUE(report.m_writer.Open(MakeTemplateOf(m_dir, names)));
    CBasicInfoReport(report).FillBookmarks();
    office::Document& doc = *report.m_writer.GetDocument();
    CCurEnvSetting& env = m_ws.m_curEnvSetting;
    const std::string kind = CVesStdSetting::g_stdSet.IsPublicBldg() ? "公共建筑" : "居住建筑";
    EXPECT_EQ(Mark(doc, "地区"), label || HasExtFlag4Or8() ? kind : kind + "－综合权衡");
    EXPECT_EQ(Mark(doc, "软件全称"), archSet.m_sNameCn + archSet.m_sNameEn);
    EXPECT_EQ(Mark(doc, "软件版本"), archSet.m_sVersion);
    EXPECT_EQ(Mark(doc, "项目名称"), "住宅楼");
    EXPECT_EQ(Mark(doc, "工程名称"), "住宅楼");
    EXPECT_EQ(Mark(doc, "设计编号"), "设-12");
    EXPECT_EQ(Mark(doc, "建设单位"), "业主");
    EXPECT_EQ(Mark(doc, "设计单位"), "设计者");
    // The date goes in as text; the bookmark is added again from the start of its line.
    EXPECT_EQ(Mark(doc, "报告日期"), "报告日期：2026年7月9日");
    EXPECT_EQ(Mark(doc, "地理位置"), "北京-北京");
    EXPECT_EQ(Mark(doc, "工程地点"), "北京-北京");
    EXPECT_EQ(Mark(doc, "建筑主被动类型"), "主动建筑II类");
    EXPECT_EQ(Mark(doc, "围护结构系列类型"), "系列一");
    const std::string region = env.GetQXCS().GetFullRegion();
    EXPECT_EQ(Mark(doc, "气候分区"), region.empty() ? "[气候分区]" : region);
    EXPECT_EQ(Mark(doc, "北向角度"), "-14"); // -0.25 rad = -14.3°
    EXPECT_EQ(Mark(doc, "结构类型"), "剪力墙结构");
    double v = 0.0;
    EXPECT_EQ(Mark(doc, "外墙ρ"), StrFormat("%.2f", b.CalAttrib("外墙ρ", v) == 1 ? v : 0.7));
    EXPECT_EQ(Mark(doc, "屋顶ρ"), StrFormat("%.2f", b.CalAttrib("屋顶ρ", v) == 1 ? v : 0.65));
    double above = 0.0, under = 0.0;
    b.CalBudArea(above, under);
    EXPECT_EQ(Mark(doc, "地上建筑面积"), StrFormat("%.2f", above));
    EXPECT_EQ(Mark(doc, "地下建筑面积"), StrFormat("%.2f", under));
    EXPECT_EQ(Mark(doc, "建筑面积"), StrFormat("%.2f", above + under));
    EXPECT_EQ(Mark(doc, "地上建筑高度"), StrFormat("%.1f", b.CalHeightAboveGround()));
    EXPECT_EQ(Mark(doc, "地下建筑高度"), StrFormat("%.1f", b.CalHeightUnderGround()));
    EXPECT_EQ(Mark(doc, "地上建筑层数"), std::to_string(env.GetNumStoreyAboveGround(&b)));
    EXPECT_EQ(Mark(doc, "地下建筑层数"), std::to_string(b.CalNumStoreyUnderGround()));
    EXPECT_EQ(Mark(doc, "地下建筑层数"), "1");
    // Volume and surface of building data the project never stored: "－" and why, never 0.00.
    for (const char* n : {"建筑体积", "建筑体积1"})
      EXPECT_EQ(Mark(doc, n), std::string("－（") + kNoStoredVolumeText + "）");
    for (const char* n : {"外表面积", "外表面积1"})
      EXPECT_EQ(Mark(doc, n), std::string("－（") + kNoStoredSurfaceText + "）");
    // The project's record holds no longitude or latitude: "－" and why, never 0.00.
    ASSERT_EQ(env.GetQXCS().GetFieldText("v4"), "");
    EXPECT_EQ(Mark(doc, "经度"), "－（气象库v4无数据）");
    EXPECT_EQ(Mark(doc, "纬度"), "－（气象库v3无数据）");
    EXPECT_EQ(Mark(doc, "海拔"), StrFormat("%.2f", env.GetQXCS().GetH()));
    // No heat-calculation settings: the radiation keeps the template's text.
    EXPECT_EQ(Mark(doc, "水平太阳辐射平均强度"), "[水平太阳辐射平均强度]");
    EXPECT_EQ(Mark(doc, "西向太阳辐射平均强度"), "[西向太阳辐射平均强度]");
    // The aliases answer in label mode only; outside it the names fall through to the resolver.
    EXPECT_EQ(Mark(doc, "设计建筑别名"), label ? GetDesignBuildTypeName2() : "[设计建筑别名]");
    EXPECT_EQ(Mark(doc, "参照建筑别名2"), label ? GetRefBuildTypeName2() : "[参照建筑别名2]");
    EXPECT_EQ(Mark(doc, "软件中文名称"), archSet.m_sNameCn);
    EXPECT_EQ(Mark(doc, "软件英文名称x"), archSet.m_sNameEn);
    EXPECT_EQ(Mark(doc, "未知关键字"), "[未知关键字]");
    EXPECT_NE(doc.Text().find("《甲》\r"), std::string::npos);
  }
}

// The weather library's cells the table prints: a text that is not one number (as a damaged library
// gives it to the project's record) prints "－" and names the cell, never 0.00 or its leading digits;
// an empty cell is no data.
TEST_F(BasicInfoWorkSetTest, a_weather_cell_that_is_no_number_prints_a_dash_and_names_the_cell) {
  const std::vector<std::string> names = {"经度", "纬度"};
  ScopedAppRoot root(m_dir.Path());
  CReportRule rule;
  SEBuilding& b = m_qb.Building();
  CQxcsItemEx& city = m_ws.m_curEnvSetting.GetQXCS();
  const struct {
    const char* text;
    const char* shown; // after "－（气象库v3"
  } cases[] = {{"nan", "“nan”不是有限数值）"},  {"39.9abc", "“39.9abc”数值后有多余字符）"},
               {"abc", "“abc”不是数值）"},      {"1e400", "“1e400”不是有限数值）"},
               {"39,9", "“39,9”数值后有多余字符）"}, {"30度", "“30度”数值后有多余字符）"},
               {"", "无数据）"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    city.SetFieldText("v3", c.text);
    city.SetFieldText("v4", "116.47");
    city.StrToDbl();
    CEnergyReport report(&b, &rule, 0);
    ASSERT_TRUE(report.m_writer.Open(MakeTemplateOf(m_dir, names)));
    CBasicInfoReport(report).FillBookmarks();
    office::Document& doc = *report.m_writer.GetDocument();
    EXPECT_EQ(Mark(doc, "纬度"), std::string("－（气象库v3") + c.shown);
    EXPECT_EQ(Mark(doc, "经度"), "116.47");
  }
}

// The calculation basis in label mode: the label or green-building standards lead the list unless a
// REFDOC entry names them; outside label mode only the entries.
TEST_F(BasicInfoWorkSetTest, standards_list_by_label_goal_and_refdoc_entries) {
  const std::string label = "1. 《建筑能效标识技术标准》(JGJ/T 288-2012)\r";
  const std::string green = "1. 《绿色建筑评价标准》(GB/T50378-2014)\r2. 《绿色建筑评价技术细则》(2015)\r"
                            "3. 《建筑节能气象参数标准》(JGJ/T346-2014)\r";
  const struct {
    int tarn, goal;
    std::string refdocs, list;
  } cases[] = {
      {1, 0, "", label},
      {1, 0, "REFDOC1 = \"《甲》\"; REFDOC2 = \"《乙》\";", label + "2. 《甲》\r3. 《乙》\r"},
      {1, 0, "REFDOC1 = \"《能效标识规程》\";", "1. 《能效标识规程》\r"},
      {1, 1, "", green},
      {1, 1, "REFDOC1 = \"《甲》\";", green + "4. 《甲》\r"},
      {1, 1, "REFDOC1 = \"《甲》\"; REFDOC2 = \"《绿色建筑规程》\";", "1. 《甲》\r2. 《绿色建筑规程》\r"},
      {1, 2, "", green},
      {0, 1, "REFDOC1 = \"《甲》\";", "1. 《甲》\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refdocs + " goal " + std::to_string(c.goal));
    veskSet.SetTARN(c.tarn);
    m_ws.m_dornOptions.CalcOpt.CalGoal = static_cast<CDornCalcOpt::GoalType>(c.goal);
    CReportRule rule;
    LoadItems(c.refdocs + "\nITEM Plain \"甲\" { }\n");
    CEnergyReport report(&m_qb.Building(), &rule, 0);
    ASSERT_TRUE(report.m_writer.Open(writertest::MakeReportTemplate(m_dir)));
    office::Document& doc = *report.m_writer.GetDocument();
    report.m_writer.GoToEnd();
    const std::string before = doc.Text();
    CBasicInfoReport(report).WriteStandardsList();
    const std::string after = doc.Text();
    ASSERT_GE(after.size(), before.size());
    // The text typed before the document's last paragraph mark.
    EXPECT_EQ(after.substr(before.size() - 1, after.size() - before.size()), c.list);
  }
}

// The Guangdong form's climate zone: with a weather-parameter file the city text split at "-" finds
// its row of the outdoor climate table; otherwise, or without the row, the climate city's region.
TEST_F(BasicInfoWorkSetTest, guangdong_climate_zone_from_the_outdoor_table_by_the_city_text) {
  ScopedValue<CVesStdSetting> savedStd(CVesStdSetting::g_stdSet);
  {
    ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data");
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(std::string(VESK_SOURCE_DIR) +
                                                      "/data/sys/STD/严寒和寒冷区居建2010.std"));
  }
  ASSERT_FALSE(CVesStdSetting::g_stdSet.GetWeatherParamFile().empty());
  const std::string tableWas = COutWeaData::gs_OutWea.GetFileName();
  AdsOutCapture quiet;
  COutWeaData::gs_OutWea.Init(nullptr);
  // HDD18 5600 lies in 严寒B (5000 to 6000), 3000 with CDD26 120 in 寒冷B (JGJ 26-2010 Table 3.0.1).
  COutWeaData::gs_OutWea.ReadText("哈尔滨,230100,5600,10\n北京,110000,3000,120\n");
  const std::string fallback = m_ws.m_curEnvSetting.GetQXCS().GetFullRegion();
  const struct {
    const char* city;
    std::string zone;
  } cases[] = {
      {"黑龙江-哈尔滨", "严寒B区"},
      {"北京-北京", "寒冷B区"},
      {"黑龙江-牡丹江", fallback},       // no row of that city
      {"哈尔滨", fallback},             // no dash
      {"黑龙江-哈尔滨-南岗", fallback}, // three parts
  };
  for (const auto& c : cases) {
    m_ws.m_curEnvSetting.SetCityText(c.city);
    CReportRule rule;
    CEnergyReport report(&m_qb.Building(), &rule, 0);
    ASSERT_TRUE(report.m_writer.Open(MakeTemplateOf(m_dir, {"气候分区", "地理位置"})));
    CBasicInfoReport(report).WriteFixedBookmarks();
    office::Document& doc = *report.m_writer.GetDocument();
    EXPECT_EQ(Mark(doc, "气候分区"), c.zone.empty() ? "[气候分区]" : c.zone) << c.city;
    EXPECT_EQ(Mark(doc, "地理位置"), c.city);
  }
  COutWeaData::gs_OutWea.Init(tableWas.empty() ? nullptr : tableWas.c_str());
}

// The report's climate zone is the project city's as the shipped weather library gives it (GB
// 50176-2016 Table A.0.1: 北京 2B, 深圳 4B) or as the standard states it for its city (a Shenzhen
// standard: 深圳 夏热冬暖); a city with neither (塘沽) keeps the template's mark.
TEST_F(BasicInfoWorkSetTest, climate_zone_from_the_weather_library_or_the_standard_of_the_city) {
  ScopedValue<CVesStdSetting> savedStd(CVesStdSetting::g_stdSet);
  ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data");
  AdsOutCapture quiet;
  g_qel_weather.Unload(); // read the shipped table
  const struct {
    const char* standard;
    const char* city;
    const char* zone; // empty: none
  } cases[] = {
      {"严寒和寒冷区居建2010.std", "北京-北京", "寒冷B区"},
      // GB 50176-2016 Table A.0.1 read column by column: 深圳 4B.
      {"严寒和寒冷区居建2010.std", "广东-深圳", "夏热冬暖B区"},
      {"严寒和寒冷区居建2010.std", "天津-塘沽", ""},
      {"深圳居建2005.std", "广东-深圳", "夏热冬暖"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.standard) + " " + c.city);
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(std::string(VESK_SOURCE_DIR) + "/data/sys/STD/" + c.standard));
    m_ws.m_curEnvSetting.SetCity(c.city);
    ASSERT_EQ(m_ws.m_curEnvSetting.GetQXCS().GetFullCityName(), c.city);
    CReportRule rule;
    CEnergyReport report(&m_qb.Building(), &rule, 0);
    ASSERT_TRUE(report.m_writer.Open(MakeTemplateOf(m_dir, {"气候分区"})));
    CBasicInfoReport(report).FillBookmarks();
    EXPECT_EQ(Mark(*report.m_writer.GetDocument(), "气候分区"), *c.zone ? c.zone : "[气候分区]");
  }
  g_qel_weather.Unload();
}

// A template without bookmarks: nothing is filled and nothing fails.
TEST_F(BasicInfoWorkSetTest, a_template_without_bookmarks_is_left_as_it_is) {
  CReportRule rule;
  CEnergyReport report(&m_qb.Building(), &rule, 0);
  ASSERT_TRUE(report.m_writer.Open(MakeTemplateOf(m_dir, {})));
  office::Document& doc = *report.m_writer.GetDocument();
  const std::string before = doc.Text();
  CBasicInfoReport(report).FillBookmarks();
  EXPECT_EQ(doc.Text(), before);
  EXPECT_EQ(doc.BookmarkCount(), 0);
}
