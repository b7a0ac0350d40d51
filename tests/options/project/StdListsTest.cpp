// StdListsTest.cpp - the standard, label and weather lists over fixture installation folders: the
// region test, comment lines, long lines, the weather file chosen, the calculation targets and the
// label overlay.
#include "project/CStdListPage.h"
#include "project/StdLists.h"

#include "OptionsTestSupport.h"

#include "support/ScopedGlobals.h"

#include "app/CurWorkSet.h"
#include "model/StdPredicates.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <optional>

using optionstest::TempFolder;

namespace {

// Lets the fill functions run without a dialog: they write into plain combo boxes owned by the
// page, and a test reads those back. The inputs (city, building type, target) are fields to set
// before the call, as the functions ask for them through the overrides while filling.
class CTestPage : public CStdListPage {
public:
  std::string GetCity() const override { return city; }
  bool IsPublicBuilding() const override { return publicBuilding; }
  CComboBox& StdCombo() override { return stdCombo; }
  CComboBox& SteCombo() override { return steCombo; }
  CWnd* SteLabel() override { return nullptr; }
  CComboBox& WeaCombo() override { return weaCombo; }
  CComboBox& StructCombo() override { return structCombo; }
  // An optional rather than a plain int, because 0 is itself a target a page can choose; when
  // nothing is set the base class decides, which lets a test compare the two sources.
  int CalcTargetCode() const override { return target ? *target : CStdListPage::CalcTargetCode(); }

  // Copies the entries in index order, so one comparison checks content, order and the absence of
  // extra entries.
  std::vector<std::string> Items(CComboBox& box) const {
    std::vector<std::string> out;
    for (int i = 0; i < box.GetCount(); ++i)
      out.push_back(box.GetLBText(i));
    return out;
  }

  std::string city;
  bool publicBuilding = false;
  std::optional<int> target; // the target chosen on the page; none: the page has no target list
  CComboBox stdCombo, steCombo, weaCombo, structCombo;
};

// The smallest standard file the tests need: one section with its description key. Callers pass
// the text through WriteCp936, so it is written here as an ordinary literal.
std::string StdFile(const std::string& desc) { return "[标准概况]\r\n标准描述=" + desc + "\r\n"; }

// Label mode and a working set of the given calculation goal, put back afterwards.
class LabelScope {
public:
  // The previous mode and working set are read in the initialiser list, before the body changes
  // either. m_ws is declared last and so is built after both have been read.
  LabelScope(int tarn, int goal) : m_tarn(veskSet.IsTARN()), m_previous(GetCurWorkSet()) {
    veskSet.SetTARN(tarn);
    m_ws.m_dornOptions.CalcOpt.CalGoal = static_cast<CDornCalcOpt::GoalType>(goal);
    // The global now points into this object. The destructor body puts the old pointer back before
    // m_ws is destroyed, so the scope has to outlive each call that reads the current working set.
    SetCurWorkSet(&m_ws);
  }
  ~LabelScope() {
    SetCurWorkSet(m_previous);
    veskSet.SetTARN(m_tarn);
  }
  TWorkSet& WorkSet() { return m_ws; }

private:
  int m_tarn;
  TWorkSet* m_previous;
  TWorkSet m_ws;
};

} // namespace

TEST(StdLists, region_test_by_restriction_and_city) {
  struct Case {
    const char* restriction;
    const char* city;
    bool offered;
  };
  // "江苏-!南京" takes the province except one city: 苏州 passes, 南京 fails on the city, 杭州 on the
  // province. A bare "江苏" takes the whole province, and "江苏-南京" just that city. The city "江苏"
  // fails "江苏-南京" because its city part is empty, yet passes "江苏-!南京" because empty is not 南京.
  const Case cases[] = {
      {"江苏-!南京", "江苏-苏州", true},  {"江苏-!南京", "江苏-南京", false}, {"江苏-!南京", "浙江-杭州", false},
      {"江苏", "江苏-苏州", true},        {"江苏", "江苏-南京", true},        {"江苏", "浙江-杭州", false},
      {"江苏-南京", "江苏-南京", true},   {"江苏-南京", "江苏-苏州", false},
      // A city without "-" has an empty city part.
      {"江苏-南京", "江苏", false},       {"江苏", "江苏", true},             {"江苏-!南京", "江苏", true},
      // No restriction, and a sub-folder line whose province part is empty.
      {"", "浙江-杭州", true},            {"-全国", "浙江-杭州", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PassRegionTest(c.restriction, c.city), c.offered) << c.restriction << " / " << c.city;
}

TEST(StdLists, a_long_line_is_read_in_pieces_and_comments_are_cut) {
  TempFolder root;
  const std::string longLine(5000, 'x');
  // The first line is cut at its semicolon, so ",a.bin" goes with the comment and "甲" is left. The
  // blank line before 乙 yields no entry, which is why five lines are expected and not six.
  root.WriteCp936("wea.lst", "甲;注释,a.bin\r\n" + longLine + "\r\n\r\n乙,b.bin;说明\r\n");
  std::vector<std::string> lines;
  // A fatal check, as are the size checks after such calls elsewhere: the lines below index the
  // vector.
  ASSERT_TRUE(ReadStdListLines(root.File("wea.lst"), true, lines));
  // 5000 characters: 2046 + 2046 + 908, each piece a line of its own.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "甲");
  EXPECT_EQ(lines[1].size(), 2046u);
  EXPECT_EQ(lines[2].size(), 2046u);
  EXPECT_EQ(lines[3].size(), 908u);
  EXPECT_EQ(lines[4], "乙,b.bin");
  EXPECT_FALSE(ReadStdListLines(root.File("none.lst"), false, lines));
}

TEST(StdLists, standard_list_offers_the_lines_of_the_city) {
  TempFolder root;
  // Besides the regional lines the list holds entries that must vanish: a comment, 缺文件.std, for
  // which the loop below writes no file, and 5000 characters that name no file either.
  root.WriteCp936("SYS/STD/居建标准.lst", "; 注释行\r\n全国.std\r\n苏南.std,江苏-!南京\r\n江苏.std,江苏\r\n"
                                          "南京.std,江苏-南京\r\n杭州.std,浙江-杭州\r\n分目录.std,-地方\r\n缺文件.std\r\n" +
                                              std::string(5000, 'y') + "\r\n");
  for (const char* name : {"全国", "苏南", "江苏", "南京", "杭州", "分目录"})
    root.WriteCp936(std::string("SYS/STD/") + name + ".std", StdFile(std::string(name) + "描述"));
  ScopedAppRoot scope(root.Path());
  LabelScope label(0, 0);
  // The stored standard decides the selection. Its index moves with the region: 2 for 苏州, but 1
  // for 南京, where 苏南.std before it is dropped, and -1 for 杭州, where 江苏.std itself is not offered.
  label.WorkSet().SetStdName("江苏.std");
  struct Case {
    const char* city;
    std::vector<std::string> offered;
    int selected;
  };
  const Case cases[] = {
      {"江苏-苏州", {"全国.std", "苏南.std", "江苏.std", "分目录.std"}, 2},
      {"江苏-南京", {"全国.std", "江苏.std", "南京.std", "分目录.std"}, 1},
      {"浙江-杭州", {"全国.std", "杭州.std", "分目录.std"}, -1},
  };
  for (const Case& c : cases) {
    CTestPage page;
    page.city = c.city;
    FillStdList(page);
    EXPECT_EQ(page.Items(page.stdCombo), c.offered) << c.city;
    EXPECT_EQ(page.stdCombo.GetCurSel(), c.selected) << c.city;
    // Descriptions run parallel to the combo entries, so a line left out of one has to be left out
    // of the other.
    ASSERT_EQ(page.m_arrStdDesc.size(), c.offered.size());
    EXPECT_EQ(page.m_arrStdDesc[0], "全国描述");
  }
  // No city, or no list file: the list stays as it was.
  CTestPage page;
  // An entry from before the call shows whether the list was cleared: both early exits have to
  // leave it in place.
  page.stdCombo.AddString("旧的");
  FillStdList(page);
  EXPECT_EQ(page.Items(page.stdCombo), std::vector<std::string>{"旧的"});
  page.city = "江苏-苏州";
  // Just the residential list was written under this root, so switching the building type is what
  // makes the list file missing.
  page.publicBuilding = true;
  FillStdList(page);
  EXPECT_EQ(page.Items(page.stdCombo), std::vector<std::string>{"旧的"});
}

// The shipped lists: a project in 深圳, 贵州 or 江苏 is offered the national standards of its
// building type and its region's own; a project elsewhere the national ones only. Each offered
// standard loads, with the description its file gives.
TEST(StdLists, shipped_lists_offer_the_regional_standards_in_their_regions) {
  // Runs on the real data folder, so adding, renaming or reordering a shipped standard, or editing
  // its description, means changing the expectations below.
  ScopedAppRoot scope(std::string(VESK_SOURCE_DIR) + "/data");
  LabelScope label(0, 0);
  label.WorkSet().SetStdName("严寒和寒冷区居建2010.std");
  struct Case {
    const char* city;
    bool publicBuilding;
    std::vector<std::string> offered;
    std::vector<std::string> descriptions;
  };
  const std::string jgj26 = "《严寒和寒冷地区居住建筑节能设计标准》(JGJ 26-2010)";
  const std::string jgj26Of2018 = "《严寒和寒冷地区居住建筑节能设计标准》(JGJ 26-2018)";
  const std::string gb50189 = "《公共建筑节能设计标准》(GB 50189-2005)";
  const std::string gb55015 = "《建筑节能与可再生能源利用通用规范》(GB 55015-2021)";
  const std::string res2021 = "居住建筑2021.std", pubA = "公共建筑2021.std", pubB = "公共建筑2021乙类.std";
  // The national residential standards, JGJ 26-2010 and its successor, then a regional one where the
  // city has one, then GB 55015-2021's residential tables: list order.
  const auto residential = [&](const std::string& regional, const std::string& regionalDesc) {
    std::pair<std::vector<std::string>, std::vector<std::string>> r{{"严寒和寒冷区居建2010.std", "严寒和寒冷区居建2018.std"},
                                                                    {jgj26, jgj26Of2018}};
    if (!regional.empty()) {
      r.first.push_back(regional);
      r.second.push_back(regionalDesc);
    }
    r.first.push_back(res2021);
    r.second.push_back(gb55015 + " 居住建筑");
    return r;
  };
  const auto shenzhen = residential("深圳居建2005.std", "深圳市居住建筑节能设计(2005)");
  const auto guizhou = residential("贵州居建2005.std", "贵州省居住建筑节能设计(2005)");
  const auto jiangsu = residential("江苏居建2008.std", "江苏省居住建筑热环境和节能设计(2008)");
  const auto national = residential("", "");
  // 广州 shares its province with 深圳 but gets the national lists, which pins the 深圳 lines to the
  // city and not to 广东. For public buildings the regional standards follow the three national
  // ones, and 江苏 has none.
  const Case cases[] = {
      {"广东-深圳", false, shenzhen.first, shenzhen.second},
      {"贵州-贵阳", false, guizhou.first, guizhou.second},
      {"江苏-南京", false, jiangsu.first, jiangsu.second},
      {"北京-北京", false, national.first, national.second},
      {"广东-广州", false, national.first, national.second},
      {"广东-深圳", true, {"公共建筑2005.std", pubA, pubB, "深圳公建2007.std", "深圳公建细则（SZJG 29—2009）.std"},
       {gb50189, gb55015 + " 甲类公共建筑", gb55015 + " 乙类公共建筑", "深圳市公共建筑节能设计(2007)", "《深圳市公共建筑节能设计规范实施细则》(SZJG 29—2009)"}},
      {"江苏-南京", true, {"公共建筑2005.std", pubA, pubB}, {gb50189, gb55015 + " 甲类公共建筑", gb55015 + " 乙类公共建筑"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.city) + (c.publicBuilding ? " 公建" : " 居建"));
    CTestPage page;
    page.city = c.city;
    page.publicBuilding = c.publicBuilding;
    FillStdList(page);
    EXPECT_EQ(page.Items(page.stdCombo), c.offered);
    EXPECT_EQ(page.m_arrStdDesc, c.descriptions);
  }
}

TEST(StdLists, label_mode_with_a_saving_rate_target_offers_unrestricted_lines_only) {
  TempFolder root;
  root.WriteCp936("SYS/STD/居建标准.lst", "全国.std\r\n江苏.std,江苏\r\n分目录.std,-地方\r\n");
  for (const char* name : {"全国", "江苏", "分目录"})
    root.WriteCp936(std::string("SYS/STD/") + name + ".std", StdFile(name));
  ScopedAppRoot scope(root.Path());
  // The page sets no target, so the stored goal is the one thing that varies. Goal 0 keeps the 江苏
  // line; 1 and 2 drop it although the city matches. "-地方" has an empty province part and counts
  // as unrestricted, so it stays throughout.
  for (int goal : {0, 1, 2}) {
    LabelScope label(1, goal);
    CTestPage page;
    page.city = "江苏-苏州";
    FillStdList(page);
    const std::vector<std::string> all = {"全国.std", "江苏.std", "分目录.std"};
    const std::vector<std::string> unrestricted = {"全国.std", "分目录.std"};
    EXPECT_EQ(page.Items(page.stdCombo), goal == 0 ? all : unrestricted) << goal;
  }
}

// The page's own choice of target decides, whatever the working set has stored.
TEST(StdLists, the_target_chosen_on_the_page_decides_the_regional_exclusion) {
  TempFolder root;
  root.WriteCp936("SYS/STD/居建标准.lst", "全国.std\r\n江苏.std,江苏\r\n");
  for (const char* name : {"全国", "江苏"})
    root.WriteCp936(std::string("SYS/STD/") + name + ".std", StdFile(name));
  ScopedAppRoot scope(root.Path());
  // Each pair sets the stored goal and the page's choice on opposite sides of zero. Reading the
  // stored one would give the wrong list in all four cases: {0, 1} would keep 江苏.std and {1, 0}
  // would lose it.
  const struct {
    int stored, chosen;
    std::vector<std::string> offered;
  } cases[] = {
      {0, 1, {"全国.std"}}, {0, 2, {"全国.std"}}, {1, 0, {"全国.std", "江苏.std"}}, {2, 0, {"全国.std", "江苏.std"}}};
  for (const auto& c : cases) {
    LabelScope label(1, c.stored);
    CTestPage page;
    page.city = "江苏-苏州";
    page.target = c.chosen;
    FillStdList(page);
    EXPECT_EQ(page.Items(page.stdCombo), c.offered) << c.stored << " " << c.chosen;
  }
}

TEST(StdLists, weather_list_skips_short_lines_and_chooses_a_single_file) {
  TempFolder root;
  // The second line has its semicolon before the first comma, so a single field is left and the
  // line is too short to offer. 通用 has no region field and is open to both cities; 缺失 names a file
  // that is not written below and is left out.
  root.WriteCp936("doe2.1e/weather.pack/wea.lst",
                  "; 气象文件\r\n注释在前;南京,nj.bin,江苏-南京\r\n南京,nj.bin,江苏-南京\r\n通用,all.bin\r\n缺失,none.bin\r\n");
  // One byte is enough: the list needs the file to exist, not to hold usable weather data.
  root.WriteBytes("doe2.1e/weather.pack/nj.bin", "x");
  root.WriteBytes("doe2.1e/weather.pack/all.bin", "x");
  ScopedAppRoot scope(root.Path());
  CTestPage suzhou;
  suzhou.city = "江苏-苏州";
  FillWeaList(suzhou);
  EXPECT_EQ(suzhou.Items(suzhou.weaCombo), std::vector<std::string>{"通用"});
  EXPECT_EQ(suzhou.m_sWeaFile, "all.bin") << "the one file listed is chosen";
  EXPECT_EQ(suzhou.weaCombo.GetCurSel(), 0);

  CTestPage nanjing;
  nanjing.city = "江苏-南京";
  // Two files remain for 南京, so the single-file rule does not apply. The file already set on the
  // page is found at index 1 of m_arrWeaFile, which runs parallel to the combo.
  nanjing.m_sWeaFile = "all.bin";
  FillWeaList(nanjing);
  EXPECT_EQ(nanjing.Items(nanjing.weaCombo), (std::vector<std::string>{"南京", "通用"}));
  EXPECT_EQ(nanjing.m_arrWeaFile, (std::vector<std::string>{"nj.bin", "all.bin"}));
  EXPECT_EQ(nanjing.weaCombo.GetCurSel(), 1);
}

TEST(StdLists, calculation_targets_map_to_codes_both_ways) {
  // The combo's order differs from the codes: entries 0, 1, 2 stand for codes 1, 2, 0. No
  // selection (-1) also gives 0, so it does not survive a round trip: code 0 comes back as entry
  // 2.
  const std::pair<int, int> entryToCode[] = {{0, 1}, {1, 2}, {2, 0}, {-1, 0}};
  for (auto [entry, code] : entryToCode)
    EXPECT_EQ(CalcTargetToCode(entry), code) << entry;
  // Code 3 has no entry and gives -1, whereas other unknown codes such as -1 and 7 fall back to
  // entry 2, the same as code 0.
  const std::pair<int, int> codeToEntry[] = {{1, 0}, {2, 1}, {3, -1}, {0, 2}, {-1, 2}, {7, 2}};
  for (auto [code, entry] : codeToEntry)
    EXPECT_EQ(CodeToCalcTarget(code), entry) << code;
}

TEST(StdLists, targets_renamed_from_dorn_ini_keep_their_new_names) {
  TempFolder root;
  // Keys are the current names and values the new ones. The third key equals the first value, so a
  // second run has something to find: 空调系统节能率 becomes 空调节能率, then 再改.
  root.WriteCp936("sys/dorn.ini", "[计算目标]\r\n空调系统节能率=空调节能率\r\n围护结构节能率=\r\n空调节能率=再改\r\n");
  ScopedAppRoot scope(root.Path());
  // The names are globals that outlast the test, so they are copied here and put back at the end.
  // The checks in between are EXPECTs because a failing ASSERT would return before the restore.
  std::string saved[3] = {g_sCalcTargetNames[0], g_sCalcTargetNames[1], g_sCalcTargetNames[2]};
  {
    LabelScope outside(0, 0);
    RenameCalcTargets();
    EXPECT_EQ(g_sCalcTargetNames[0], "空调系统节能率") << "only in label mode";
  }
  {
    LabelScope label(1, 0);
    RenameCalcTargets();
    EXPECT_EQ(g_sCalcTargetNames[0], "空调节能率");
    EXPECT_EQ(g_sCalcTargetNames[1], "围护结构节能率") << "an empty value renames nothing";
    // A later run looks up the name already changed.
    RenameCalcTargets();
    EXPECT_EQ(g_sCalcTargetNames[0], "再改");
  }
  for (int i = 0; i < 3; ++i)
    g_sCalcTargetNames[i] = saved[i];
}

TEST(StdLists, label_standard_lies_over_the_design_standard_in_label_mode) {
  TempFolder root;
  root.WriteCp936("SYS/STD/设计.std", StdFile("设计描述"));
  // Label and design standard set the same key to different texts, so the description read back
  // tells which of them was applied last.
  root.WriteCp936("SYS/STE/标识.ste", StdFile("标识描述"));
  ScopedAppRoot scope(root.Path());
  const std::string design = "设计.std", label = "标识.ste", missing = "没有.ste";
  {
    // With label mode off the label name is passed all the same and has no effect on the
    // description.
    LabelScope off(0, 0);
    CVesStdSetting s;
    ASSERT_TRUE(LoadStdSetting(s, nullptr, &design, &label));
    EXPECT_EQ(s.GetStdDesc(), "设计描述");
  }
  LabelScope on(1, 0);
  CVesStdSetting s;
  ASSERT_TRUE(LoadStdSetting(s, nullptr, &design, &label));
  EXPECT_EQ(s.GetStdDesc(), "标识描述");
  // In label mode both files must load: a missing label fails the call although the design
  // standard is there, and the lines below check the reverse.
  EXPECT_FALSE(LoadStdSetting(s, nullptr, &design, &missing));
  const std::string none = "没有.std";
  EXPECT_FALSE(LoadStdSetting(s, nullptr, &none, &label));
}

TEST(StdLists, structure_types_come_in_file_order_and_errors_go_to_the_command_line) {
  TempFolder root;
  // The first entry has trailing spaces to trim, and the second follows a block comment on its own
  // line. The last line closes a comment never opened, which has to produce a message.
  root.WriteCp936("sys/结构类型.txt", "// 结构类型\r\n砖混结构  \r\n/* 说明 */框架结构\r\n\r\n剪力墙结构 */\r\n");
  ScopedAppRoot scope(root.Path());
  CTestPage page;
  // Has to exist before the fill, since the message is written during that call.
  AdsOutCapture out;
  FillStructList(page);
  const std::vector<std::string> types = page.Items(page.structCombo);
  // At least two, not exactly: what becomes of the line with the unmatched mark is left open, and
  // the two entries before it are what counts.
  ASSERT_GE(types.size(), 2u);
  EXPECT_EQ(types[0], "砖混结构");
  EXPECT_EQ(types[1], "框架结构");
  EXPECT_FALSE(out.Text().empty()) << "the unmatched */ is reported";
}

TEST(StdLists, a_standard_with_its_own_weather_data_is_offered_for_the_cities_it_lists) {
  TempFolder root;
  root.WriteCp936("SYS/STD/居建标准.lst", "有气象.std\r\n省气象.std,江苏\r\n无气象.std\r\n");
  // A standard that names a weather table is offered just for cities in that table, on top of its
  // region test. 省气象.std therefore passes the region test for 南京 but is still dropped, as the
  // table holds 苏州 alone; 无气象.std names no table and stays.
  const std::string withData = "[DOE2]\r\n全年气象数据来源=城市.wd\r\n";
  root.WriteCp936("SYS/STD/有气象.std", withData);
  root.WriteCp936("SYS/STD/省气象.std", withData);
  root.WriteCp936("SYS/STD/无气象.std", StdFile("无"));
  // A test table of one city (name, code, HDD18, CDD26).
  root.WriteCp936("SYS/STD/城市.wd", "苏州,320500,1000,100\r\n");
  ScopedAppRoot scope(root.Path());
  LabelScope label(0, 0);
  struct Case {
    const char* city;
    std::vector<std::string> offered;
  };
  const Case cases[] = {
      {"江苏-苏州", {"有气象.std", "省气象.std", "无气象.std"}},
      {"江苏-南京", {"无气象.std"}},
      // Without a city part the weather data are not asked.
      {"江苏", {"有气象.std", "省气象.std", "无气象.std"}},
  };
  for (const Case& c : cases) {
    CTestPage page;
    page.city = c.city;
    FillStdList(page);
    EXPECT_EQ(page.Items(page.stdCombo), c.offered) << c.city;
  }
  EXPECT_TRUE(g_sStdNameForSubPath.empty()) << "restored after each lookup";
}

TEST(StdLists, label_list_is_hidden_outside_label_mode_and_filtered_by_region_in_it) {
  TempFolder root;
  root.WriteCp936("SYS/STD/设计.std", StdFile("设计"));
  root.WriteCp936("SYS/STE/居建标准.lst", "; 标识标准\r\n全国.ste\r\n江苏.ste,江苏\r\n浙江.ste,浙江\r\n");
  for (const char* name : {"全国", "江苏", "浙江"})
    root.WriteCp936(std::string("SYS/STE/") + name + ".ste", StdFile(std::string(name) + "标识"));
  ScopedAppRoot scope(root.Path());
  {
    LabelScope off(0, 0);
    CTestPage page;
    page.city = "江苏-苏州";
    // The combo gets a real child window because visibility is asked below; it is destroyed at the
    // end of the block, while the page still exists.
    page.steCombo.CreateChild(nullptr, 1093);
    FillSteList(page);
    EXPECT_FALSE(page.steCombo.IsWindowVisible());
    // The list file exists and has lines that fit the city, so an empty combo shows that the mode,
    // not the region, kept them out.
    EXPECT_EQ(page.steCombo.GetCount(), 0);
    page.steCombo.DestroyWindow();
  }
  LabelScope on(1, 0);
  // The stored label name selects the entry, as the stored standard does in the standard list:
  // 浙江.ste is filtered out, and 江苏.ste is at index 1 of the two left.
  on.WorkSet().SetSteName("江苏.ste");
  CTestPage page;
  page.city = "江苏-苏州";
  page.stdCombo.AddString("设计.std");
  page.stdCombo.SetCurSel(0);
  FillSteList(page);
  EXPECT_EQ(page.Items(page.steCombo), (std::vector<std::string>{"全国.ste", "江苏.ste"}));
  EXPECT_EQ(page.steCombo.GetCurSel(), 1);
  EXPECT_EQ(page.m_arrSteDesc, (std::vector<std::string>{"全国标识", "江苏标识"}));
}
