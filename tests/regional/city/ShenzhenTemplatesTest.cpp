// ShenzhenTemplatesTest.cpp - the three shipped templates of the Shenzhen book: equal to the
// generator's output from their source, holding every bookmark and table the sections fill, and
// found by the run where the installation keeps them.
#include "city/CEnergyReportSZ.h"

#include "../../platform/office/OfficeTestSupport.h"

#include "app/CurWorkSet.h"
#include "model/StdPredicates.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CStdSubPath.h"
#include "settings/CVesStdSetting.h"

#include "base/AppPaths.h"

#include "office/OoxmlPackage.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/WordRange.h"
#include "office/WordTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Paths relative to a data root. The same string is joined to the repository's data folder and to
// the generator's output folder, so both trees must have the same layout below their root.
const char* const kResidential = "sys/STD/深圳市-居住建筑节能计算书.dotx";
const char* const kPublic = "sys/STD/深圳市-公共建筑节能计算书.dotx";
const char* const kPublic2009 = "sys/STD/深圳市-公共建筑节能计算书(SZJG 29—2009).dotx";

std::string Shipped(const char* file) { return std::string((std::string(VESK_SOURCE_DIR) + "/data/")) + file; }

} // namespace

// Compares the unpacked parts of each package, not the raw files, so a difference in the container
// alone, such as compression, does not fail the test, while one changed byte inside a part does.
TEST(ShenzhenTemplates, committed_files_equal_the_generator_output) {
  officetest::TempFolder out;
  std::string log;
  // The output folder tree is created first, and && keeps the generator from running if that
  // fails. Its error stream is merged into the log, which the status check below prints.
  const int status = officetest::RunCommand("mkdir -p '" + out.File("sys/STD") + (std::string("' && '") + REPORT_TEMPLATE_GEN + "' '" + VESK_SOURCE_DIR + "/data/sys/src/ShenzhenTemplates.txt' '") + out.Path() + "' 2>&1",
                                            &log);
  ASSERT_EQ(status, 0) << log;
  for (const char* file : {kResidential, kPublic, kPublic2009}) {
    office::OoxmlPackage made, committed;
    std::string error;
    ASSERT_TRUE(made.Load(out.File(file), error)) << error;
    ASSERT_TRUE(committed.Load(Shipped(file), error)) << file << ": " << error;
    // The loop below walks the generated parts only, so this comparison is what reports a part
    // that exists in the committed file alone.
    EXPECT_EQ(made.PartNames(), committed.PartNames()) << file;
    for (const std::string& part : made.PartNames()) {
      const std::string* a = made.Part(part);
      const std::string* b = committed.Part(part);
      // Both pointers are dereferenced next, so a part absent from either package has to end the
      // test here.
      ASSERT_TRUE(a && b) << file << " " << part;
      EXPECT_EQ(*a, *b) << file << " " << part << " differs: regenerate (data/sys/src/ShenzhenTemplates.txt)";
    }
  }
}

TEST(ShenzhenTemplates, every_bookmark_and_table_of_the_sections_is_there) {
  const char* const common[] = {
      "项目名称", "设计编号", "建设单位", "设计单位", "软件全称", "软件版本", "报告日期", "二维码", "鉴定情况",
      "工程名称", "地理位置", "气候分区", "北向角度", "地上建筑面积", "地下建筑面积", "建筑面积", "地上建筑高度",
      "地下建筑高度", "地上建筑层数", "地下建筑层数", "屋顶平均传热系数", "屋顶平均热惰性指标",
      "屋顶平均传热系数结论", "屋顶平均传热系数性能指标结论", "屋顶隔热验算结论", "屋顶隔热验算性能指标结论",
      "外墙平均传热系数", "外墙平均热惰性指标", "外墙平均传热系数结论", "外墙性能指标结论",
      "东面外墙隔热验算结论", "西面外墙隔热验算结论", "东面外墙隔热验算性能指标结论", "西面外墙隔热验算性能指标结论",
      "底部架空楼板平均传热系数", "底部架空楼板平均传热系数结论", "天窗总面积", "天窗平均传热系数",
      "天窗平均遮阳系数", "屋顶面积", "天窗面积占屋顶面积比例", "天窗面积占屋顶面积比结论", "天窗平均传热系数结论",
      "天窗平均遮阳系数结论", "规定性指标结论", "性能性指标结论", "东向窗墙面积比结论", "南向窗墙面积比结论",
      "西向窗墙面积比结论", "北向窗墙面积比结论", "外窗可开启面积比结论", "开启面积表超过最大行数"};
  // Checked in both directions: each name must exist in the residential template and must be
  // absent from both public ones. Moving a name to the common list therefore requires adding it to
  // the public templates too.
  const char* const residentialOnly[] = {"屋顶平均热惰性指标结论", "外墙平均热惰性指标结论", "分户墙传热系数结论",
                                         "户门K结论", "外窗综合遮阳系数结论", "外窗传热系数结论", "外窗K",
                                         "空调年耗电指数方法", "空调年耗电量方法", "对比评定法节能率",
                                         "综合评定指标计算结果", "参照建筑外窗综合遮阳系数"};
  const char* const publicOnly[] = {"东向外窗传热系数结论", "南向外窗传热系数结论", "西向外窗传热系数结论",
                                    "北向外窗传热系数结论", "东向外窗综合遮阳系数结论", "南向外窗综合遮阳系数结论",
                                    "西向外窗综合遮阳系数结论", "北向外窗综合遮阳系数结论", "权衡判断计算结果", "节能率",
                                    "参照建筑耗冷耗热量", "设计建筑耗冷量", "设计建筑外窗传热系数北向"};
  // Table bookmark, columns, rows of the template.
  struct STable {
    const char* name;
    // A cols value of -1 means that the width differs between templates. The shared loop then
    // skips the column check, and the width is compared per file instead; rows are compared for
    // every table that is expected in the file.
    int cols, rows;
    bool residentialOnly;
  } const tables[] = {
      {"屋顶热工参数计算表", 10, 3, false}, {"外墙热工参数计算表", 10, 3, false},
      {"底部架空楼板热工参数计算表", 8, 3, false}, {"分户墙热工参数计算表", 6, 3, true},
      {"户门热工参数表", 2, 2, true},       {"天窗热工参数表", 6, 5, false},
      {"屋面隔热验算表", 5, 2, false},       {"外墙隔热验算表", 6, 3, false},
      {"窗墙面积比计算表", 5, 6, false},     {"外窗材料参数表", 8, 5, false},
      {"外窗热工参数计算表", -1, 4, false}, {"可开启面积统计表", -1, 4, false},
  };
  office::WordApp app;
  for (const char* file : {kResidential, kPublic, kPublic2009}) {
    // The std::string makes this a comparison of contents; two const char pointers would be
    // compared by address.
    const bool residential = std::string(file) == kResidential;
    auto doc = app.OpenDocument(Shipped(file));
    for (const char* name : common)
      EXPECT_TRUE(doc->BookmarkExists(name)) << file << " " << name;
    for (const char* name : residentialOnly)
      EXPECT_EQ(doc->BookmarkExists(name), residential) << file << " " << name;
    for (const char* name : publicOnly)
      EXPECT_EQ(doc->BookmarkExists(name), !residential) << file << " " << name;
    // The window conclusions a book writes from the rule file's items.
    EXPECT_EQ(doc->BookmarkExists("外窗气密性结论"), std::string(file) != kPublic) << file;
    EXPECT_EQ(doc->BookmarkExists("幕墙气密性结论"), std::string(file) == kPublic2009) << file;
    EXPECT_EQ(doc->BookmarkExists("外窗传热系数计算表"), !residential) << file;
    // The width depends on the edition: 12 columns in the 2009 public template, 10 in the other
    // two.
    EXPECT_EQ(doc->BookmarkRange("可开启面积统计表").Tables().front().ColumnCount(),
              std::string(file) == kPublic2009 ? 12 : 10) << file;
    EXPECT_EQ(doc->BookmarkRange("外窗热工参数计算表").Tables().front().ColumnCount(), residential ? 14 : 13) << file;
    // An unfilled bookmark holds the full-width dash, which is a different character from the
    // ASCII hyphen.
    EXPECT_EQ(doc->BookmarkRange("项目名称").Text(), "－");
    for (const STable& t : tables) {
      // A residential-only table must be missing from a public template, and with nothing to
      // measure there the size checks are skipped.
      if (t.residentialOnly && !residential) {
        EXPECT_FALSE(doc->BookmarkExists(t.name)) << file << " " << t.name;
        continue;
      }
      ASSERT_TRUE(doc->BookmarkExists(t.name)) << file << " " << t.name;
      const std::vector<office::Table> found = doc->BookmarkRange(t.name).Tables();
      // front() on an empty vector is undefined, so a bookmark that encloses no table stops the
      // test before the sizes are read.
      ASSERT_FALSE(found.empty()) << file << " " << t.name;
      const office::Table& table = found.front();
      if (t.cols > 0) {
        EXPECT_EQ(table.ColumnCount(), t.cols) << file << " " << t.name;
      }
      EXPECT_EQ(table.RowCount(), t.rows) << file << " " << t.name;
    }
  }
}

// The application root and the project type are process-wide, so both are saved, changed for the
// lookup and put back for the tests that follow.
TEST(ShenzhenTemplates, the_run_finds_the_shipped_template) {
  const std::string root = g_sAppRoot;
  g_sAppRoot = (std::string(VESK_SOURCE_DIR) + "/data/");
  const int type = GetCurEnvSetting().GetProjectType();
  GetCurEnvSetting().SetProjectType(CCurEnvSetting::PT_RESIDENTIAL);
  {
    // The inner block destroys the report while the changed root and project type are still in
    // force; they are restored only afterwards.
    CEnergyReportSZ report(nullptr, nullptr);
    const std::string path = report.FindTemplatePath();
    EXPECT_NE(path.find("深圳市-居住建筑节能计算书.dotx"), std::string::npos) << path;
  }
  GetCurEnvSetting().SetProjectType(type);
  g_sAppRoot = root;
}

// The temporary root holds the template in the sub-folder and nowhere else, so the expected path
// can only come from the lookup through the standard's sub-folder list.
TEST(ShenzhenTemplates, a_template_only_in_the_standards_sub_folder_is_found) {
  officetest::TempFolder root;
  std::filesystem::create_directories(root.File("sys/STD/广东"));
  std::filesystem::copy_file(Shipped(kResidential), root.File("sys/STD/广东/深圳市-居住建筑节能计算书.dotx"));
  // A full copy taken before the list is touched; assigning it back at the end also drops the
  // entry added for this test.
  const CStdSubPath lists = g_stdSubPath;
  g_stdSubPath.GetSubPath("");                           // the lists are read on the first lookup
  g_stdSubPath.AddListText("深圳测试标准.std,广东-深圳\n"); // its files in "SYS\STD\广东\"
  const std::string appRoot = g_sAppRoot;
  const std::string forced = g_sStdNameForSubPath;
  const int type = GetCurEnvSetting().GetProjectType();
  g_sAppRoot = root.Path() + "/";
  // Has to match the standard's name in the added list line exactly, since that line is what ties
  // it to the sub-folder.
  g_sStdNameForSubPath = "深圳测试标准.std";
  GetCurEnvSetting().SetProjectType(CCurEnvSetting::PT_RESIDENTIAL);
  // Declared outside the block so that the result outlives the report and can be compared once the
  // globals are restored.
  std::string path;
  {
    CEnergyReportSZ report(nullptr, nullptr);
    path = report.FindTemplatePath();
  }
  GetCurEnvSetting().SetProjectType(type);
  g_sStdNameForSubPath = forced;
  g_sAppRoot = appRoot;
  g_stdSubPath = lists;
  // The whole path is compared, not just the file name, so the folder, its letter case and the
  // separators all have to match.
  EXPECT_EQ(path, root.File("sys/STD/广东/深圳市-居住建筑节能计算书.dotx"));
}
