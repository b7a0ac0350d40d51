// BasicInfoReportTest.cpp - the basic information written into a fixture template that holds the
// bookmarks by name: each value against its source, the wildcard names, the calculation basis and
// names this writer does not know left as the template has them.
#include "report/CBasicInfoReport.h"
#include "report/CEnergyReport.h"

#include "core/model/QuantityFixture.h"
#include "core/rules/ItemTestUtil.h"
#include "report/writer/WriterTestSupport.h"

#include "app/CurWorkSet.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"

#include "draftkernel/SGlobalSetting.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/WordSelection.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "settings/CQxcsItemEx.h"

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
  // Areas as the model gives them with the standard's area flags cleared.
  double above = 0.0, under = 0.0;
  qb.Building().CalBudArea(above, under);
  EXPECT_EQ(Mark(doc, "地上建筑面积"), std::to_string(static_cast<long>(above + 0.5)));
  EXPECT_EQ(Mark(doc, "建筑面积"), std::to_string(static_cast<long>(above + under + 0.5)));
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
